/*
 * Writes a well log as a LAS 2.0 or 3.0 file. writeLasFile hands an AtomicFile to createLAS, which
 * writes the header for the chosen version and then walks the log step by step with forEachStep
 * over one sample file per exported column. appendRow turns each step into rows of a depth and the
 * largest sample of each column over the row's share of the step. Version 3.0 also puts the depth
 * column's data sets before ~ASCII and fourteen quoted text columns from the depth records on each
 * row. It then appends Core sections for every core log whose header exists. The header lines,
 * columnFiles and appendRow share one column order, so a column's index means the same curve
 * throughout.
 */
#include "export/las_writer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "export/export_records.h"
#include "export/export_tables.h"
#include "export/export_text.h"
#include "export/gas_ratio_columns.h"
#include "export/las_item_sets.h"
#include "wellfile/atomic_file.h"
#include "wellfile/cp1252.h"
#include "wellfile/curve_catalogue.h"
#include "wellfile/curve_file.h"
#include "wellfile/error_log.h"
#include "wellfile/file_io.h"
#include "wellfile/numbers.h"
#include "wellfile/text_fields.h"
#include "wellfile/well_location.h"
#include "wellfile/wellfile.h"

namespace vt::exports {

using namespace exporttext;
namespace tb = exporttables;

namespace {

// The LAS writer considers export curve list entries 0 to 34.
constexpr std::size_t kLasCurveLimit = 35;

std::string cp(std::string_view utf8) {
    return utf8ToCp1252(utf8);
}

// Nine comment lines written into both headers: after ~WELL INFORMATION BLOCK in LAS 2.0, before
// it in LAS 3.0.
const char* const kProducerLines[9] = {
    "#-----------------------------------------------------------------",
    "# Written by Veltrum, the well-log editor, viewer and plotter",
    "# for well-site geologists and mud loggers.",
    "# Depths are those of the wellfile; -999.25 marks no data.",
    "# Curve values are the largest sample of each row's interval,",
    "# rounded to two decimals.",
    "# Questions about this file go to the geologist who wrote it;",
    "# the program's README names where Veltrum is looked after.",
    "#-----------------------------------------------------------------",
};

void line(std::string& out, std::string_view s) {
    out.append(s);
    out.append(kEol);
}

// Used as a column's name when its catalogue label is empty: cleaned, upper-cased ASCII, one
// leading dot removed, e.g. ".gr" gives "GR".
std::string extensionName(std::string_view ext) {
    std::string s = toUpperAscii(cleanText(ext));
    if (!s.empty() && s[0] == '.') s.erase(0, 1);
    return s;
}

struct CurveLabel {
    std::string label; // cleaned, as typed (UTF-8)
    std::string units;
};
// Label and unit are read from the well model's curve catalogue at the column's catalogue index.
CurveLabel labelOf(const WellModel& m, const ExportColumn& c) {
    const auto& p = m.curves.property(c.catalogueIndex);
    return {cleanText(p.label()), cleanText(p.units())};
}

// The mnemonic a column has in the data line and the curve section.
std::string mnemonicOf(const WellModel& m, const ExportColumn& c) {
    const CurveLabel l = labelOf(m, c);
    // Must match the mnemonic createLAS2header writes in the curve lines, since the ~A line's
    // names have to agree with them.
    return l.label.empty() ? extensionName(c.extension) : lasMnemonic(cp(toUpperAscii(l.label)));
}

struct TextCurve {
    const char* mnemonic;
    const char* description;
};
// One entry per quoted column las3TEXT writes, in the same order; a text column added there needs
// an entry here.
constexpr TextCurve kTextCurves[14] = {
    {"LITHO", " LITHOLOGY                {S}"}, {"AC1", " ACCESSORY 1              {S}"},
    {"AC2", " ACCESSORY 2              {S}"},   {"AC3", " ACCESSORY 3              {S}"},
    {"GRNSZ", " GRAINSIZE                {S}"}, {"RND", " ROUNDNESS                {S}"},
    {"SRT", " SORTING                  {S}"},   {"OS ", " OIL STAIN                {S}"},
    {"PPOR", " PERCENT POROSITY         {S}"},  {"PORT", " POROSITY TYPE            {S}"},
    {"SNDR", " SNEIDER ROCK INDEX       {S}"},  {"LTXT", " LITHOLOGY DESCRIPTION    {S}"},
    {"ETXT", " ENGINEERING TEXT         {S}"},  {"XTXT", " EXTRA TEXT               {S}"},
};

// The definition lines of a LAS 3.0 data section: depth, curves, text columns.
void definitionLines(std::string& out, const WellModel& m, const std::vector<ExportColumn>& columns,
                     const std::string& units, const GasRatioColumns* gas = nullptr) {
    // toColumn places the dot and unit at column 15 and the description at column 57, padded to 30
    // and tagged {F}; curve lines below follow the same layout.
    std::string l = "DEPT";
    toColumn(l, 15);
    l += "." + units;
    toColumn(l, 57);
    l += padRight(":  1 DEPTH", 30) + "{F}";
    line(out, l);
    // n numbers columns as written: depth is 1, curves from 2, then the gas ratio lines, then the
    // text curves.
    int n = 1;
    for (const auto& c : columns) {
        ++n;
        const CurveLabel lab = labelOf(m, c);
        if (!lab.label.empty()) {
            l = lasMnemonic(cp(toUpperAscii(lab.label)));
            toColumn(l, 15);
            l.append(1, '.').append(lasMnemonic(cp(toUpperAscii(lab.units))));
            toColumn(l, 57);
            l += padRight(": " + signedInteger(n) + " " + cp(lab.label), 30) + "{F}";
        } else {
            const std::string name = extensionName(c.extension);
            l = name;
            toColumn(l, 15);
            l += ".NA";
            toColumn(l, 57);
            l += ": " + signedInteger(n) + " " + name;
        }
        line(out, l);
    }
    // Gas ratio definitions follow the curve columns, as appendRow adds their values after the
    // curve values in each row.
    if (gas) out += gas->las3DefinitionLines(n);
    for (const auto& t : kTextCurves) {
        ++n;
        l = t.mnemonic;
        toColumn(l, 15);
        l += ".";
        toColumn(l, 57);
        l += ": " + signedInteger(n) + t.description;
        line(out, l);
    }
}

// The sample files of the columns, for the step walk.
std::vector<fs::path> columnFiles(const LogPaths& log, const std::vector<ExportColumn>& columns) {
    // The c-th file here feeds column c in step.largest; gas ratio files are appended after these,
    // so they never shift a curve's index.
    std::vector<fs::path> files;
    for (const auto& c : columns)
        files.push_back(log.file(c.extension));
    return files;
}

// One row appended to `out`: the depth, then per column the largest of
// samples o..o+w-1 of the step (rounded to hundredths as it is written).
// Made in a buffer of its own and appended whole: a long export formats
// millions of values.
constexpr char kSixteenBlanks[17] = "                ";

void appendRow(std::string& out, LasVersion version, double depth, const ExportStep& step,
               std::size_t columns, int o, int w, const GasRatioColumns* gas = nullptr) {
    // Room per value is a 14-character print zone, the value's digits and a separator; the buffer
    // is sized for the whole row before any value is written.
    constexpr std::size_t kRoom = 14 + kHundredthsRoom + 3; // a value with its zone padding and separator
    // One buffer per thread, kept between calls and only ever grown, so rows are formatted without
    // a fresh allocation each.
    static thread_local std::vector<char> buffer;
    buffer.resize(std::max(buffer.size(), (columns + 1) * kRoom));
    char* const line = buffer.data();
    char* p = writeFixedHundredths(line, depth, false);
    // In LAS 3.0 the depth and every value are followed by two blanks and a tab, the delimiter the
    // header declares.
    if (version == LasVersion::V30) p = std::copy_n("  \t", 3, p);
    if (version == LasVersion::V20) {
        // Each value starts at the next print zone of 14 characters, as
        // nextZone pads a line: sixteen blanks are copied whole (the row has
        // room) and the value written over them where the zone starts.
        std::size_t zone = (std::size_t(p - line) / 14 + 1) * 14;
        for (std::size_t c = 0; c < columns; ++c) {
            // The gap from the previous value to the next zone is at most 14 characters, so the
            // sixteen blanks always cover it before the value overwrites the zone's start.
            std::memcpy(p, kSixteenBlanks, 16);
            p = writeSignedHundredthsOfSingle(line + zone, step.largest(c, o, w), false);
            *p++ = ' ';
            const auto end = std::size_t(p - line);
            zone = end < zone + 14 ? zone + 14 : (end / 14 + 1) * 14;
        }
    } else {
        for (std::size_t c = 0; c < columns; ++c) {
            p = writeSignedHundredthsOfSingle(p, step.largest(c, o, w), false);
            p = std::copy_n("  \t", 3, p);
        }
    }
    if (!gas) {
        out.append(line, std::size_t(p - line));
        return;
    }
    // The ratio columns continue the row's print zones, so they are laid out
    // after the row made so far.
    std::string row(line, std::size_t(p - line));
    if (version == LasVersion::V20) gas->las2Values(row, step, o, w);
    if (version == LasVersion::V30) gas->las3Values(row, step, o, w);
    out += row;
}

std::string header(const WellModel& m, TextSpan f) {
    return exporttext::lineText(m.header.text(f));
}

// Appends LAS 3.0 sections for each core log 1..15 whose header file exists. The bracketed index
// counts only cores written, so cores 1 and 3 become [1] and [2].
void coreSections(const WellModel& m, const ExportCurveList& curves, const LasOptions& o, AtomicFile& out) {
    const std::string units = lasUnits(m);
    const bool metres = units == "M";
    // Core rows use a fixed step of 0.2 m or 1 ft, not the well log's step.
    const double coreStep = metres ? 0.2 : 1.0;
    // With low porosity set, las3TEXT divides each porosity by 2 before looking it up.
    const double factor = o.lowPorosity ? 2 : 1;
    const fs::path dir = m.paths.depthRecord.parent_path();
    int written = 0;
    for (int j = 1; j <= 15; ++j) {
        const LogPaths core = LogPaths::forDirectory(dir, LogKind::Core, j).resolved();
        if (!fileExists(core.header)) continue;
        HeaderRecord ch;
        ch.assign(readAt(core.header, 0, HeaderRecord::kSize));
        ++written;
        const std::string mm = std::to_string(written);
        // Parameter values come from the core's entry in the well log's header. The start depth
        // and the data come from the core log's own files.
        const auto entry = hdr::core(j);
        std::string s;
        line(s, " ");
        line(s, " ");
        line(s, "~Core_Parameter[" + mm + "]");
        line(s, "C_TY .   " + formatLAS(header(m, entry.type)) + ": CORE TYPE                 {S}");
        line(s,
             "C_TP ." + units + "  " + formatLAS(header(m, entry.from)) + ": TOP DEPTH                 {F}");
        line(s, "C_BS ." + units + "  " + formatLAS(header(m, entry.to)) + ": BASE DEPTH                {F}");
        line(s, "C_RC ." + units + "  " + formatLAS(header(m, entry.recovered)) +
                    ": RECOVERED AMOUNT (LENGTH) {F}");
        line(s, "C_FM .   " + formatLAS(header(m, entry.formation)) + ": FORMATION CORED           {S}");
        line(s, " ");
        line(s, " ");
        line(s, "~Core_Definition[" + mm + "]");
        const auto columns = exportColumns(curves, core, kLasCurveLimit);
        std::optional<GasRatioColumns> gas;
        if (o.gasRatios) gas.emplace(core, columns.size(), true);
        definitionLines(s, m, columns, units, gas ? &*gas : nullptr);
        line(s, "~Core_Data[" + mm + "] | Core_Definition[" + mm + "]");
        out << s;

        const double start = ch.startDepth();
        const std::int64_t steps = exportStepCount(core, start, ch.stopDepth(), coreStep);
        ExportRecords records(core);
        std::string row;
        auto files = columnFiles(core, columns);
        if (gas) files.insert(files.end(), gas->walkFiles().begin(), gas->walkFiles().end());
        forEachStep({start, coreStep, 0, steps, &records, files}, [&](const ExportStep& st) {
            // Each step gives two rows: the upper half reads samples 0..4 at the step's depth, the
            // lower half samples 5..9 half a step deeper, e.g. 1500.0 and 1500.1 in metres.
            for (Half h : {Half::Upper, Half::Lower}) {
                const double depth = h == Half::Upper ? st.depth : st.depth + coreStep / 2;
                row.clear();
                appendRow(row, LasVersion::V30, depth, st, columns.size(), h == Half::Upper ? 0 : 5, 5,
                          gas ? &*gas : nullptr);
                row += las3TEXT(st.record, h, factor, records);
                row += ' ';
                row += kEol;
                out << row;
            }
        });
    }
}

} // namespace

std::string lasUnits(const WellModel& m) {
    // Any depth unit other than METER, compared upper-cased, is written as feet.
    return toUpperAscii(m.header.depthUnits()) == "METER" ? "M" : "FT";
}

std::string formatLAS(std::string_view text) {
    std::string s = cp(cleanText(text));
    // A value over 65 characters gets an error log entry; every value is padded to 65 so the colon
    // after it lines up.
    if (s.size() > 65)
        writeErrorLog("ExportDataBase.FormatLAS", 0,
                      "a header value is longer than 65 characters: written whole");
    return padRight(s, 65);
}

std::string formatLASNumber(std::string_view numberText) {
    return padRight(cleanText(numberText), 23);
}

// Fits a text into one quoted LAS value. A carriage return becomes the literal " \n ", a double
// quote becomes two apostrophes and a blank, other control bytes are dropped and the ends are
// trimmed.
std::string createOneLine(std::string_view text) {
    const std::string clean = cleanText(text);
    std::string out;
    out.reserve(clean.size());
    for (char ch : clean) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\r')
            out += " \\n ";
        else if (c == '"')
            out += "'' ";
        else if (!exporttext::isControlByte(ch))
            out += ch;
    }
    return trimBlanks(out);
}

std::string lasMnemonic(std::string_view text) {
    std::string s(text);
    // Dot and colon delimit mnemonic, unit and description in a LAS header line, so they and
    // blanks become underscores, e.g. "TOTAL GAS" becomes "TOTAL_GAS".
    for (char& c : s)
        if (c == ' ' || c == '.' || c == ':') c = '_';
    return s;
}

std::string createLAS2header(const WellModel& m, const std::vector<ExportColumn>& columns, int r,
                             const GasRatioColumns* gas) {
    const std::string u = lasUnits(m);
    std::string out;
    line(out, "~VERSION INFORMATION");
    line(out, " VERS.                    2.0:      CWLS LOG ASCII STANDARD  - VERSION 2.0");
    line(out, " WRAP.                     NO:      ONE LINE PER DEPTH STEP ");
    line(out, "~WELL INFORMATION BLOCK");
    for (const char* l : kProducerLines)
        line(out, l);
    line(out, "#MNEM.UNIT          DATA                DESCRIPTION OF MNEMONIC");
    line(out, "#---------      ------------            -----------------------");
    const std::string gap(11, ' ');
    // Start and stop carry their decimals, as the data lines do: readers that
    // split values on runs of blanks lose a bare whole number.
    line(out,
         "STRT." + u + gap + formatLASNumber(fixedNumber(m.header.startDepth(), 2)) + ":" + "START DEPTH");
    line(out,
         "STOP." + u + gap + formatLASNumber(fixedNumber(m.header.stopDepth(), 2)) + ":" + "STOP DEPTH  ");
    // The header step is the row spacing: with r rows per log step, a step of 1.0 gives 0.50 at r
    // = 2.
    line(out, "STEP." + u + gap + formatLASNumber(fixedNumber(m.step / r, 2)) + ":" + "STEPVALUE");
    line(out, "NULL.             -999.25                :NULL VALUE");
    line(out, "COMP.    " + formatLAS(header(m, hdr::Company)) + ":COMPANY NAME");
    line(out, "WELL.    " + formatLAS(header(m, hdr::WellName)) + ":WELLNAME");
    line(out, "FLD.     " + formatLAS(header(m, hdr::FieldName)) + ":FIELDNAME");
    line(out, "LOC.     " + formatLAS(wellLocationText(m.header)) + ":LOCATION");
    line(out, "PROV.    " + formatLAS(header(m, hdr::Province)) + ":PROVINCE");
    line(out, "SRVC.    " + formatLAS(header(m, hdr::ConsultingFirm)) + ":SERVICE COMPANY NAME");
    line(out, "DATE.    " + formatLAS(header(m, hdr::SpudDate)) + ":DATE");
    line(out, "UWI.     " + formatLAS(header(m, hdr::Uwi)) + ":UNIQUE WELL IDENTIFIER");
    line(out, "~CURVE INFORMATION");
    line(out, "#MNEM.UNIT           APICODE             CURVE DESCRIPTION");
    line(out, "#---------         -----------           ------------------");
    std::string l = "DEPT." + u;
    // Three print zones move the colon past the mnemonic and unit.
    for (int z = 0; z < 3; ++z)
        nextZone(l);
    line(out, l + ": 1 DEPTH");
    int n = 1;
    for (const auto& c : columns) {
        ++n;
        const CurveLabel lab = labelOf(m, c);
        std::string name;
        if (!lab.label.empty()) {
            name = cp(lab.label);
            l = lasMnemonic(cp(toUpperAscii(lab.label))) + "." + lasMnemonic(cp(toUpperAscii(lab.units)));
        } else {
            name = extensionName(c.extension);
            l = name + ".NA";
        }
        for (int z = 0; z < 3; ++z)
            nextZone(l);
        line(out, l + ":" + signedInteger(n) + " " + name);
    }
    if (gas) out += gas->las2CurveLines(n);
    // The ~A line names the columns in data order, each at its next print zone, matching the curve
    // lines above one for one.
    l = "~A DEPTH";
    for (const auto& c : columns) {
        nextZone(l);
        l += mnemonicOf(m, c);
    }
    if (gas) gas->las2Mnemonics(l);
    line(out, l + " ");
    return out;
}

std::string createLAS3header(const WellModel& m, const std::vector<ExportColumn>& columns,
                             const GasRatioColumns* gas) {
    const std::string u = lasUnits(m);
    std::string out;
    line(out, "~VERSION INFORMATION");
    line(out, " VERS.                    3.0 :      CWLS LOG ASCII STANDARD  - VERSION 3.0");
    line(out, " WRAP.                     NO :      ONE LINE PER DEPTH STEP ");
    line(out, " DLM .                    TAB :      DELIMITING CHARACTER BETWEEN DATA COLUMNS");
    line(out, "# Acceptable delimiting characters: SPACE (default), TAB, OR COMMA");
    for (const char* l : kProducerLines)
        line(out, l);
    line(out, "~WELL INFORMATION BLOCK");
    line(out, "#MNEM.UNIT          DATA                DESCRIPTION OF MNEMONIC");
    line(out, "#---------      ------------            -----------------------");
    const std::string gap(11, ' ');
    line(out, "STRT ." + u + gap + formatLASNumber(fixedNumber(m.header.startDepth(), 2)) + ":START DEPTH");
    line(out, "STOP ." + u + gap + formatLASNumber(fixedNumber(m.header.stopDepth(), 2)) + ":STOP DEPTH  ");
    line(out, "STEP ." + u + gap + formatLASNumber(fixedNumber(m.step / 2, 2)) + ":STEPVALUE");
    std::string l = "NULL .             -999.25";
    toColumn(l, 43);
    line(out, l + ":NULL VALUE");
    auto item = [&](const char* field, std::string_view value, const char* description) {
        line(out, std::string(field) + formatLAS(value) + description);
    };
    item("COMP .   ", header(m, hdr::Company), ":COMPANY NAME");
    item("WELL .   ", header(m, hdr::WellName), ":WELLNAME");
    item("FLD  .   ", header(m, hdr::FieldName), ":FIELDNAME");
    item("LOC  .   ", wellLocationText(m.header), ":LOCATION");
    item("SRVC .   ", header(m, hdr::ConsultingFirm), ":SERVICE COMPANY NAME");
    item("CTRY .   ", "", ":COUNTRY");
    item("DATE .   ", "", ":DATE   {DD/MM/YYYY}");
    item("PROV .   ", header(m, hdr::Province), ":PROVINCE");
    item("UWI  .   ", header(m, hdr::Uwi), ":UNIQUE WELL IDENTIFIER");
    item("LIC  .   ", header(m, hdr::Licence), ":LICENSE NUMBER");
    item("API  .   ", "", ":API NUMBER");
    item("LATI .DEG", "", ":LATITUDE {F}");
    item("LONG .DEG", "", ":LONGITUDE {F}");
    item("GDAT .   ", "", ":GEODETIC DATUM");
    line(out, "~CURVE INFORMATION");
    line(out, "#MNEM.UNIT           APICODE             CURVE DESCRIPTION");
    line(out, "#---------         -----------           ------------------");
    line(out, "# Format of value in data section F=float, E=0.00E00, S=string");
    definitionLines(out, m, columns, u, gas);
    line(out, " ");
    // createLAS inserts the depth column's data sets just before the last two lines, so this
    // header must keep ending with a blank line and ~ASCII.
    line(out, "~ASCII");
    return out;
}

// Each column is quoted and followed by a tab, an empty value written as a quoted blank; the last
// column has no tab after it. Roundness, sorting, oil stain, porosity type, rock index and the
// three texts belong to the upper half only, so lower-half rows write them as quoted blanks.
std::string las3TEXT(const DepthRecord& rec, Half half, double factor, const ExportRecords& texts) {
    const bool upper = half == Half::Upper;
    std::string out;
    auto column = [&](std::string_view text) {
        out += '"';
        out += text.empty() ? std::string_view(" ") : text;
        out += "\"\t";
    };
    column(tb::lasLithology(rec.lithology(half)));
    for (int s = 1; s <= 3; ++s)
        column(tb::lasAccessory(rec.symbol(half, s)));
    column(tb::lasGrainSize(rec.grainSize(half)));
    column(upper ? tb::lasRoundness(rec.rounding()) : "");
    column(upper ? tb::lasSorting(rec.sorting()) : "");
    column(upper ? tb::oilStainWord(rec.oilStain()) : "");
    // The factor > 0 check keeps a zero or negative factor out of the division; with factor 2 a
    // stored 20 is passed on as 10.
    column(tb::lasPercentPorosity(rec.porosity(half) / (factor > 0 ? factor : 1)));
    column(upper ? tb::lasPorosityType(rec.porosityType()) : "");
    column(upper ? tb::rockIndexText(rec.rockIndex()) : "");
    if (!upper) {
        column("");
        column("");
        out += "\" \"";
        return out;
    }
    column(cp(createOneLine(texts.lithoText(rec))));
    std::string eng;
    for (int s = 1; s <= 4; ++s) {
        std::string t = texts.engText(rec, s);
        // An engineering text starting with a dot loses its first two characters, or just the dot
        // when that is all it holds.
        if (!t.empty() && t[0] == '.') t.erase(0, std::min<std::size_t>(2, t.size()));
        t = createOneLine(t);
        // The four engineering texts are joined with a blank after each non-empty one; when all
        // are empty the column is a single blank.
        if (!t.empty()) eng += t + " ";
    }
    column(cp(eng.empty() ? std::string(" ") : eng));
    const std::string extra = cp(createOneLine(texts.extraText(rec)));
    if (extra.empty())
        out += "\" \"";
    else
        out += '"' + extra + "\" ";
    return out;
}

void createLAS(const WellModel& m, const ExportCurveList& curves, const LasOptions& o, AtomicFile& out,
               const ExportProgressFn& progress) {
    const LasVersion v = o.version;
    // LAS 3.0 always uses rowsPerStep(1); LAS 2.0 uses the chosen interval. w is samples per row,
    // so with r = 2 rows read samples 0..4 and 5..9.
    const int r = rowsPerStep(v == LasVersion::V30 ? 1 : o.intervalIndex);
    const int w = 10 / r;
    const auto columns = exportColumns(curves, m.paths, kLasCurveLimit);
    std::optional<GasRatioColumns> gasColumns;
    if (o.gasRatios) gasColumns.emplace(m.paths, columns.size(), v == LasVersion::V30);
    const GasRatioColumns* gas = gasColumns ? &*gasColumns : nullptr;
    if (v == LasVersion::V20) {
        out << createLAS2header(m, columns, r, gas);
    } else {
        // The depth column's data sets go before the log data: readers that
        // take the log data to run to the end of the file still read it whole.
        std::string h = createLAS3header(m, columns, gas);
        const std::string ascii = std::string(" ") + kEol + "~ASCII" + kEol;
        // h ends with the blank and ~ASCII lines, so the item sets land just before them.
        h.insert(h.size() - ascii.size(), las3ItemSets(m));
        out << h;
    }

    const double start = m.header.startDepth();
    const double step = m.step;
    const std::int64_t steps = exportStepCount(m.paths, start, m.header.stopDepth(), step);
    const double factor = o.lowPorosity ? 2 : 1;
    std::optional<ExportRecords> records;
    // Depth records are opened only for LAS 3.0, which needs them for the text columns; the LAS
    // 2.0 walk gets none.
    if (v == LasVersion::V30) records.emplace(m.paths);
    // Rows are gathered into blocks of about a megabyte, which go to the file whole.
    constexpr std::size_t kBlock = std::size_t(1) << 20;
    std::string block;
    block.reserve(kBlock + 8192);
    auto files = columnFiles(m.paths, columns);
    if (gas) files.insert(files.end(), gas->walkFiles().begin(), gas->walkFiles().end());
    const StepWalk walk{start, step, 0, steps, records ? &*records : nullptr, files};
    forEachStep(
        walk,
        [&](const ExportStep& st) {
            // Rows run from the start to the stop depth: the last step gives only its first row.
            const int rowsHere = st.index == steps - 1 ? 1 : r;
            for (int j = 0; j < rowsHere; ++j) {
                const int offset = j * w;
                // Row j lies j*step/r below the step's depth, e.g. 1500.0 and 1500.5 for step 1.0
                // and r = 2.
                const double d = st.depth + double(j) * step / r;
                appendRow(block, v, d, st, columns.size(), offset, w, gas);
                if (records)
                    block += las3TEXT(st.record, offset <= 4 ? Half::Upper : Half::Lower, factor, *records);
                block += ' ';
                block += kEol;
            }
            // The block is flushed only between steps, so it can pass kBlock by one step's rows;
            // what remains is written after the walk.
            if (block.size() >= kBlock) {
                out << block;
                block.clear();
            }
        },
        [&](std::int64_t done) {
            // Progress is the fraction of steps done, reported as the walk calls back.
            if (progress) progress(double(done) / double(steps));
        });
    out << block;
    // Core sections follow the well log's data, after its last block is written.
    if (v == LasVersion::V30) coreSections(m, curves, o, out);
}

std::uint64_t writeLasFile(const WellModel& m, const ExportCurveList& curves, const LasOptions& o,
                           const fs::path& file, const ExportProgressFn& progress) {
    // commit is reached only when createLAS returns normally; the byte count is taken before it.
    AtomicFile out(file);
    createLAS(m, curves, o, out, progress);
    const std::uint64_t bytes = out.bytesWritten();
    out.commit();
    return bytes;
}

} // namespace vt::exports
