/*
 * Writes two Geolog formats from a well's logs. GeologAsciiExport writes one loader file for each
 * log of the well. Its *CONSTANTS/SET blocks hold accessory intervals, GAS and ROP curves when
 * their files exist, half-step lithology rows, and drilling, lithology and extra comments.
 * exportLog builds each block as a string during the step walks and then writes the blocks in a
 * fixed order. GeologDatExport builds a single DAT file for the well log: a header, one curve
 * track per ticked curve, and the choice and text tracks that datDepthSteps and datIntervals fill.
 * Both reject a log without a positive depth step and write the finished text through AtomicFile,
 * committing only after all of it is assembled.
 */
#include "export/geolog_export.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>

#include "export/export_records.h"
#include "export/export_tables.h"
#include "export/export_text.h"
#include "export/ppdm_export.h"
#include "wellfile/atomic_file.h"
#include "wellfile/cp1252.h"
#include "wellfile/curve_catalogue.h"
#include "wellfile/curve_file.h"
#include "wellfile/file_io.h"
#include "wellfile/messages.h"
#include "wellfile/numbers.h"
#include "wellfile/text_fields.h"
#include "wellfile/text_records.h"
#include "wellfile/version.h"
#include "wellfile/well_location.h"
#include "wellfile/wellfile.h"

namespace vt::exports {

using namespace exporttext;

namespace geologtext {

namespace {
// Bytes 0..12 are dropped, which removes tabs and line feeds, while a carriage return becomes a
// literal backslash-n marker, so a CR LF break turns into one marker. A double quote becomes two
// apostrophes and a blank unless the caller keeps it; bytes 14 and up other than quotes pass
// through unchanged.
std::string clean(std::string_view s, bool keepDoubleQuote) {
    std::string out;
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 12) continue;
        if (c == '\r')
            out += " \\n ";
        else if (c == '"' && !keepDoubleQuote)
            out += "'' ";
        else if (c == '\'')
            out += "''"; // the text is quoted with apostrophes
        else
            out += ch;
    }
    // The loader files are Windows-1252 like every text file the program writes.
    return utf8ToCp1252(trimBlanks(out));
}
} // namespace

std::string commentText(std::string_view s) {
    return clean(s, false);
}

std::string descriptionText(std::string_view s) {
    // Skips a leading depth prefix made of brackets, digits, dots, dashes and blanks, e.g.
    // "[1200.0-1205.5] Sandstone" becomes "Sandstone"; a text made only of those characters
    // becomes empty. Double quotes are kept here.
    const auto first = s.find_first_not_of("[]0123456789.- ");
    return clean(first == std::string_view::npos ? std::string_view() : s.substr(first), true);
}

// A code outside the rock classes writes an empty ROCK_TYPE.
std::string rockType(int c) {
    const auto rock = exporttables::rockClassOf(c);
    return rock ? std::string(rock->geolog) : std::string();
}

} // namespace geologtext

namespace {

// The open array has kSymbolCodes + 1 slots so that component code c indexes it directly for
// 1..200; slot 0 is never used.
constexpr int kSymbolCodes = 200;

std::string d2(double v) {
    return fixedNumber(v, 2, false);
}

// Turns a 1-based code into one letter of `letters`, e.g. letter(2, "WMP") gives "M"; 0 and codes
// past the end of the string give empty.
std::string letter(int c, std::string_view letters) {
    return c >= 1 && c <= int(letters.size()) ? std::string(1, letters[std::size_t(c - 1)]) : "";
}

struct OpenInterval {
    double top = 0, bottom = 0, percent = 0;
};

// An empty value is written as a blank-padded empty quoted field rather than being left out.
std::string quotedOrEmpty(const std::string& v) {
    return v.empty() ? " '' " : "'" + v + "'  ";
}

// `U` is the depth unit text written into each DEPTH name line, and `low` selects the low-porosity
// scale for the grade column.
void exportLog(const WellModel& m, const std::string& uwi, const std::string& U, bool low,
               const fs::path& target) {
    const double start = m.header.startDepth();
    const double stop = m.header.stopDepth();
    const double step = m.step;
    // The negated test also rejects a NaN step.
    if (!(step > 0)) throw IoError("The depth step of the log cannot be determined");
    const std::int64_t steps = exportStepCount(m.paths, start, stop, step);

    std::string access =
        "*CONSTANTS\r\nSET = LITH_ACCESSORY\r\n*NAMES\r\nDEPTH_FROM        " + U +
        " Real\r\nDEPTH_TO          " + U +
        " Real\r\nACCESSORY         text   Alpha*12\r\nACCESSORY_PERCENT DECMAL Real\r\n*DATA\r\n";
    std::string lith = "*CONSTANTS\r\nSET = LITH\r\n*NAMES\r\nDEPTH_FROM      " + U +
                       "  Real\r\nDEPTH_TO        " + U +
                       "  Real\r\nROCK_TYPE       Text    ALPHA*12\r\nGRAIN_SIZE      DECMAL  Real\r\n"
                       "ROUNDNESS       Text    Alpha*5\r\nSORTING         Text    Alpha*5\r\n"
                       "OILSTAIN        Text    Alpha*5\r\nPOROS_GRADE     DECMAL  Real\r\n"
                       "POROS_TYPE      Text    Alpha*12\r\n*DATA\r\n";
    std::string eng = "*CONSTANTS\r\nSET = DRILL_COMMENTS\r\n*NAMES\r\nDEPTH             " + U +
                      " Real\r\nDRILL_TEXT        text   Alpha*100\r\n*DATA\r\n";
    std::string xtra = "*CONSTANTS\r\nSET = EXTRA_COMMENTS\r\n*NAMES\r\nDEPTH           " + U +
                       " Real\r\nEXTRA_COMMENTS  text   Alpha*300\r\n*DATA\r\n";
    std::string litho = "*CONSTANTS\r\nSET = LITH_COMMENTS\r\n*NAMES\r\nDEPTH_FROM          " + U +
                        " Real\r\nDEPTH_TO            " + U +
                        " Real\r\nLITH_COMMENTS       text   Alpha*600\r\n*DATA\r\n";
    // Returns an empty string when the curve file is absent, so the whole SET block, its header
    // included, is left out of the file. Each step writes its depth and the largest sample of that
    // step's interval.
    auto curveSet = [&](const char* ext, const char* set, const char* nameLine) -> std::string {
        const fs::path file = m.paths.file(ext);
        if (!fileExists(file)) return {};
        std::string s = std::string("*CONSTANTS\r\nSET = ") + set + "\r\n*NAMES\r\nDEPTH                " +
                        U + "   Real\r\n" + nameLine + "\r\n*DATA\r\n";
        forEachStep({start, step, 0, steps, nullptr, {file}}, [&](const ExportStep& st) {
            s += d2(st.depth) + "  " + fixedNumber(double(st.largest(0)), 2, false) + kEol;
        });
        return s;
    };
    const std::string gas = curveSet(".GAS", "MUD_LOG", "GAS                  Units    Real");
    const std::string rop = curveSet(".ROP", "LITH_ROP", "ROP                  Min      Real");

    // Holds what ppdm::componentPercents gives for the current half, indexed by component code.
    ppdm::ComponentPercents running{};
    // One optional interval per component code. It opens at the first half with a positive
    // percent, extends its bottom over each following such half and takes that half's percent, and
    // is written and cleared at the first half where the percent is zero. Example with step 1: a
    // code present in the lower half at 100 and the upper half at 101 runs from 100.5 to 101.5.
    std::array<std::optional<OpenInterval>, kSymbolCodes + 1> open{};
    // The entry text loses its last character before it is quoted. The bottom is capped at
    // bottomLimit, which is the interval's own bottom during the walk and the stop depth at the
    // end.
    auto closeInterval = [&](int c, double bottomLimit) {
        const OpenInterval& iv = *open[std::size_t(c)];
        const std::string entry = ppdm::componentEntry(c);
        access += d2(iv.top) + " " + d2(std::min(iv.bottom, bottomLimit)) + "  '" +
                  entry.substr(0, entry.size() - 1) + "'  " + fixedNumber(iv.percent, 2, false) + kEol;
        open[std::size_t(c)].reset();
    };

    ExportRecords records(m.paths);
    const fs::path lithoFile = m.paths.file(".ltxt");
    forEachStep({start, step, 0, steps, &records, {}}, [&](const ExportStep& st) {
        const DepthRecord& r = st.record;
        const double d = st.depth;
        int h = 0;
        for (Half half : {Half::Upper, Half::Lower}) {
            // h is 0 for the upper half and 1 for the lower, e.g. depth 1000 with step 1 gives the
            // rows 1000-1000.5 and 1000.5-1001.
            const double top = d + double(h) * step / 2;
            const double base = top + step / 2;
            ppdm::componentPercents(r, half, running);
            for (int c = 1; c <= kSymbolCodes; ++c) {
                auto& iv = open[std::size_t(c)];
                if (running[std::size_t(c)] > 0) {
                    if (!iv) iv = OpenInterval{top, base, 0};
                    iv->bottom = base;
                    iv->percent = running[std::size_t(c)];
                } else if (iv) {
                    closeInterval(c, iv->bottom);
                }
            }

            std::string line =
                d2(top) + "  " + d2(base) + "  '" + geologtext::rockType(r.lithology(half)) + "'  ";
            const std::string gs(exporttables::grainSizeCode(r.grainSize(half)));
            // A grain size with no code is written as an unquoted dash; the porosity grade below
            // does the same.
            line += gs.empty() ? std::string("-  ") : gs + "  ";
            // Rounding, sorting, oil stain and porosity type belong to the step, not to a half, so
            // both half rows repeat them.
            line += quotedOrEmpty(letter(r.rounding(), "1234"));
            line += quotedOrEmpty(letter(r.sorting(), "WMP"));
            line += quotedOrEmpty(letter(r.oilStain(), "DQMG"));
            const std::string po(exporttables::porosityGrade(r.porosity(half), low));
            line += po.empty() ? std::string(" - ") : po + "  ";
            line += quotedOrEmpty(letter(r.porosityType(), "XLVPMRFEH"));
            lith += line + kEol;
            ++h;
        }
        const std::string depth = d2(d);
        // Each of the four drilling text slots that is set gives its own row at the step depth.
        for (int e = 1; e <= 4; ++e)
            if (r.engText(e) > 0)
                eng += depth + "  '" + geologtext::commentText(records.engText(r, e)) + "' " + kEol;
        if (r.extraText() > 0)
            xtra += depth + "  '" + geologtext::commentText(records.extraText(r)) + "' " + kEol;
        if (r.lithoText() > 0) {
            // The lithology comment takes its interval from its text record rather than from the
            // step depth.
            const TextRecord t = readTextRecord(lithoFile, TextKind::Lithology, r.lithoText());
            litho += d2(t.intervalTop()) + "  " + d2(t.intervalBottom()) + "  '" +
                     geologtext::descriptionText(records.lithoText(r)) + "'  " + kEol;
        }
    });
    // Intervals still open after the last step end at the stop depth.
    for (int c = 1; c <= kSymbolCodes; ++c)
        if (open[std::size_t(c)]) closeInterval(c, stop);

    // The file is opened only once every block is assembled, and commit() follows the last write.
    AtomicFile out(target);
    out << "*HEADER GEOLOG LOG GEOLOG DUMP FILE" << kEol << "*CONSTANTS" << kEol;
    // HOLE is the well location text; it and the UWI are converted to Windows-1252, like the block
    // texts.
    out << "HOLE = " << utf8ToCp1252(cleanText(wellLocationText(m.header))) << kEol;
    out << "PROJECT = OPERATIONS" << kEol;
    out << "UWI =" << utf8ToCp1252(uwi) << kEol;
    // Blocks are written in this order, not the order they were built in: accessories, gas,
    // lithology, ROP, drilling comments, lithology comments, extra comments.
    out << access << gas << lith << rop << eng << litho << xtra;
    out.commit();
}

} // namespace

std::vector<fs::path> GeologAsciiExport::exportWell(const fs::path& wellfile) {
    const fs::path dir = wellfile.parent_path();
    std::vector<fs::path> written;
    // A directory without a well header yields an empty list and writes no files.
    if (!fileExists(LogPaths::forDirectory(dir, LogKind::Well).resolved().header)) return written;
    forEachLogOfWell(dir, [&](int n, const WellModel& m) {
        // Every file carries the well's identifier, the core logs' too.
        const std::string uwi = cleanText(n == 0 ? m.header.text(hdr::Uwi) : UWI);
        // The output goes under Drive and is named after the log's depth-record file with ".GASC"
        // appended.
        const fs::path target = Drive / (m.paths.depthRecord.filename().string() + ".GASC");
        exportLog(m, uwi, units, lowPorosity_, target);
        written.push_back(target);
    });
    return written;
}

} // namespace vt::exports

namespace vt::exports {

namespace {

// Counts list entries whether ticked or not: only the first 61 entries are looked at.
constexpr std::size_t kDatCurveLimit = 61;

// Pads on the left; a longer text is returned whole, so a wide number pushes the later fields to
// the right.
std::string rightAligned(std::string s, std::size_t width) {
    return s.size() < width ? std::string(width - s.size(), ' ') + s : s;
}
// F fills 10 characters and G fills 14; F is used for depths and G for curve values.
std::string F(double v) {
    return rightAligned(fixedNumber(v, 2), 10);
}
std::string G(double v) {
    return rightAligned(fixedNumber(v, 2), 14);
}

// Indexed by lithology code 0..42, with several codes sharing one lithology choice; any other code
// gives empty, which still becomes a run value in datDepthSteps.
std::string datLithology(int c) {
    static const std::array<const char*, 43> t = {
        "1220", "1202", "1206", "1218", "1217", "1216", "1214", "1214", "1214", "1215", "1204",
        "1204", "1201", "1203", "1203", "1212", "1212", "1210", "1210", "1207", "1207", "1221",
        "1200", "1200", "1208", "1213", "1205", "1205", "1209", "1209", "1222", "1222", "1211",
        "1223", "1220", "1220", "1220", "1220", "1220", "1215", "1215", "1204", "1204"};
    return c >= 0 && c < int(t.size()) ? t[std::size_t(c)] : "";
}

// Arithmetic ranges cover codes 1..25, e.g. 1 gives 1600, 12 gives 1610 and 20 gives 1619, with 11
// mapped on its own; the rest come from the pair table. Code 0 and unlisted codes give empty, and
// datSymbols skips them.
std::string datSymbol(int c) {
    if (c >= 1 && c <= 10) return std::to_string(1599 + c);
    if (c == 11) return "1608";
    if (c >= 12 && c <= 19) return std::to_string(1598 + c);
    if (c >= 20 && c <= 25) return std::to_string(1599 + c);
    static const std::pair<int, const char*> rest[] = {
        {26, "1624"},  {27, "1629"},  {28, "1626"},  {29, "1625"},  {30, "1628"},  {31, "1630"},
        {32, "1631"},  {33, "1632"},  {34, "1633"},  {51, "1800"},  {52, "1804"},  {53, "1805"},
        {54, "1806"},  {55, "1807"},  {56, "1807"},  {57, "1808"},  {58, "1809"},  {59, "1810"},
        {61, "2003"},  {62, "2001"},  {63, "2006"},  {64, "2002"},  {101, "1401"}, {102, "1402"},
        {103, "1403"}, {104, "1404"}, {105, "1405"}, {106, "1407"}, {107, "1408"}, {108, "1409"},
        {109, "1410"}, {110, "1411"}, {111, "1412"}, {112, "1413"}, {113, "1421"}, {114, "1414"},
        {115, "1422"}, {116, "1415"}, {117, "1416"}, {118, "1417"}, {119, "1418"}, {120, "1419"},
        {121, "1423"}, {122, "1424"}, {123, "1420"}, {124, "1406"}, {125, "1425"}, {126, "1426"},
        {127, "1427"}};
    for (const auto& [code, text] : rest)
        if (code == c) return text;
    return "";
}

// A 1-based pick from the list, e.g. pick(2, {"2400", "2401", "2402"}) gives "2401"; 0 or a code
// past the end of the list gives empty.
std::string pick(int c, std::initializer_list<const char*> codes) {
    return c >= 1 && c <= int(codes.size()) ? *(codes.begin() + (c - 1)) : "";
}

// Integer halving on the low scale: 6, 12, 18 and 24 become 3, 6, 9 and 12. Bits 8 through 32 all
// give 24; 0 and other values give 0.
int datPercentPorosity(int bits, bool low) {
    int v = bits == 1                 ? 6
            : bits >= 2 && bits <= 3  ? 12
            : bits >= 4 && bits <= 7  ? 18
            : bits >= 8 && bits <= 32 ? 24
                                      : 0;
    return low ? v / 2 : v;
}

// Larger bits give smaller values, matching the GrainSize track's choices 1..16: e.g. bits 5 give
// 4, and bits 0 give 0.
int datGrainSize(int b) {
    return b == 1               ? 16
           : b >= 2 && b <= 3   ? 8
           : b >= 4 && b <= 7   ? 4
           : b >= 8 && b <= 15  ? 2
           : b >= 16 && b <= 64 ? 1
                                : 0;
}

// A text of a depth step: the alignment marker and characters outside 14..127 dropped.
std::string datText(std::string_view s) {
    // A leading '.' and the character after it are removed, e.g. ".1Sand" gives "Sand". Bytes
    // above 127 are also dropped, so non-ASCII letters vanish from the text.
    std::string t(s);
    if (!t.empty() && t[0] == '.') t.erase(0, std::min<std::size_t>(2, t.size()));
    std::string out;
    for (char ch : t) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 14 && c <= 127) out += ch;
    }
    return out;
}

// Header texts go through lineText so that a stored line break or tab cannot split a header line.
std::string fieldText(const HeaderRecord& h, TextSpan f) {
    return exporttext::lineText(cleanText(h.text(f)));
}

// The well's header lines of the file, each at the start depth.
std::string datHeader(const WellModel& m, double start, double stop) {
    // S is the formatted start depth; it and three blanks begin every header line.
    const std::string S = F(start);
    const HeaderRecord& h = m.header;
    std::string header;
    auto hline = [&](const std::string& s) { header += S + "   " + s + kEol; };
    hline("SOURCE  VT windows " + signedInteger(kVersionMajor) + "." + std::to_string(kVersionMinor) + "." +
          std::to_string(kVersionRevision));
    const std::string hd = "HEADER_DATUM       TEXT   ";
    hline(hd + "Well name   " + padRight(fieldText(h, hdr::WellName), 40));
    hline(hd + "Location    " + exporttext::lineText(cleanText(wellLocationText(h))));
    hline(hd + "License Number   " + padRight(fieldText(h, hdr::Licence), 20));
    hline(hd + "Spud Date   " + padRight(fieldText(h, hdr::SpudDate), 25));
    hline(hd + "Drilling Completed   " + padRight(fieldText(h, hdr::TdDate), 25));
    // The second surface coordinates field is appended directly after the first, with no
    // separator.
    hline(hd + "Surface Coordinates   " + fieldText(h, hdr::SurfaceCoordinates) +
          cleanText(m.v2.text(hdrv2::SurfaceCoordinates2.at(0))));
    hline(hd + "Ground Elevation   " + padRight(fieldText(h, hdr::GroundElevation), 10));
    hline(hd + "K.B. Elevation   " + padRight(fieldText(h, hdr::KbElevation), 10));
    hline(hd + "Total Depth   " + padRight(fieldText(h, hdr::TdSamples.at(0)), 6));
    // Any unit other than feet is written as metres.
    hline("DEPTH_UNIT   " + std::string(m.units == DepthUnits::Feet ? "F" : "M"));
    hline("DEPTH_RANGE   " + F(start) + "  " + F(stop));
    hline("DEPTH_SCALE   " + signedInteger(h.scale()) + " ");
    hline("NULL_NUMBER   -999.25");
    return header;
}

// The text and choice tracks of the file, each begun with its definition.
struct DatTracks {
    // Each string starts with its track definition from datTrackHeads. datDepthSteps, datSymbols
    // and datIntervals append data lines, and createDATFile writes the strings in its own fixed
    // order.
    std::string eng, dpthcol, sdwall, portype, percentpor, litho, fossil, mineral, stringer, texture, grnsz,
        rnd, srt, os, ltext;
};

// The track definitions, each at the start depth S: the file's fixed choice lists.
DatTracks datTrackHeads(const std::string& S) {
    // Each definition line is the start depth, three blanks, the track kind and number, three
    // blanks and then the definition text.
    auto track = [&](const char* kind, const char* number, const char* definition) {
        return S + "   " + kind + number + "   " + definition + kEol;
    };
    DatTracks t;
    t.eng = track("TEXT_TRACK   ", "4404", "Eng.  Data    DEPTH");
    t.dpthcol = track("CHOICE_TRACK   ", "4428", "Intervals  RANGE  1   3   2800=NONE   2801=CORE  2802=DST");
    t.sdwall = track("CHOICE_TRACK   ", "4429", "Events  DEPTH  1   2    3000=RFT   3001=SIDEWALL");
    t.portype = track("CHOICE_TRACK   ", "4406",
                      "Porosity Type  DEPTH 1   9   1000=EARTHY  1001=FENEST  1002=FRACTURE  1003=INTER  "
                      "1004=MOLDIC  1005=ORGANIC  1006=PINPOINT  1007=VUGGY   1008=OOL");
    t.percentpor = track("CHOICE_TRACK   ", "4407",
                         "Porosity RANGE 1   9   24=24%   21=21%   18=18%   15=15%   12=12%   9=9%   6=6%   "
                         "3=3%   0=0%");
    t.litho = track(
        "CHOICE_TRACK   ", "4408",
        "Lithology RANGE 1   24  1200=ANHY   1201=BENT   1202=BREC   1203=CHT   1204=CLYST   1205=COAL   "
        "1206=CONGL  "
        "1207=DOL   1208=GYP   1209=IGNE   1210=LMST   1211=META   1212=MRLST   1213=SALT   1214=SHALE   "
        "1215=SHCOL   "
        "1216=SHGY   1217=SLTST   1218=SS   1219=TILL   1220=BLANK   1221=SID   1222=TUFF   1223=KARST");
    t.fossil = track("CHOICE_TRACK   ", "4410",
                     "Fossil    DEPTH 1   28 1400=ALGEA   1401=AMPH   1402=BELM   1403=BIOCLST   "
                     "1404=BRACH   1405=BRYOZOA   "
                     "1406=CEPHAL   1407=CORAL   1408=CRIN   1409=ECHIN   1410=FISH   1411=FORAM   "
                     "1412=FOSSIL  1413=GASTRO   "
                     "1414=OOLITE   1415=OSTRA   1416=PELEC   1417=PELLET   1418=PISOLITE   "
                     "1419=PLANT   1420=STROM   1421=INTRA   "
                     "1422=OOT   1423=SCAPH   1424=SKEL   1425=NONDESC   1426=LAM   1427=PLSP");
    t.mineral = track("CHOICE_TRACK   ", "4411",
                      "Mineral  DEPTH  1   34  1600=ANHY   1601=ARGGRN   1602=ARG   1603=BENT   "
                      "1604=BIT   1605=BRECFRAC  1606=CALC   "
                      "1607=CARB  1608=CHTDK   1609=CHTLT   1610=DOL   1611=FELDSPAR   "
                      "1612=FERRPEL   1613=FERR   1614=GLAU   "
                      "1615=GYP   1616=HVYMIN   1617=KAOL   1618=MARL   1619=MINXL   1620=NODULE   "
                      "1621=PHOS   1622=PYR   1623=SALT   "
                      "1624=SANDY   1625=SILT   1626=SIL   1627=SULPHUR    1628=TUFF   1629=LAMSH  "
                      " 1630=PEBB   1631=COAL   "
                      "1632=SID   1633=MICA");
    t.stringer =
        track("CHOICE_TRACK   ", "4412",
              "Stringer   DEPTH  1    11   1800=ANHY   1801=ARG   1802=BENT   1803=COAL   1804=DOL   "
              "1805=GYP   1806=LS   1807=MRST   1808=SLTSTRG   1809=SSSTRG   1810=SIDSTRG");
    t.texture =
        track("CHOICE_TRACK   ", "4413",
              "Texture   DEPTH  1    11   2000=ROUNDST   2001=CHALKY   2002=CRYXLN   2003=EARTHY   "
              "2004=FINEXLN   2005=GRAINST   2006=LITHOGR   2007=MICROXLN   2008=MUDST   2009=PACKST   "
              "2010=WACKST");
    t.grnsz = track("CHOICE_TRACK   ", "4414",
                    "GrainSize  RANGE  1   5   1=1mm   2=1/2mm   4=1/4mm   8=1/8mm   16=1/16mm");
    t.rnd = track("CHOICE_TRACK   ", "4416",
                  "Rounding   DEPTH  1   4   2600=ROUNDED   2601=SUBRND   2602=SUBANG   2603=ANGULAR");
    t.srt = track("CHOICE_TRACK   ", "4415", "Sorting DEPTH   1   3   2400=WELL   2401=MODERATE   2402=POOR");
    t.os = track("CHOICE_TRACK   ", "4417",
                 "Oil Shows   DEPTH  1   4  2200=EVEN   2201=SPOTTED   2202=QUES   2203=DEAD");
    t.ltext = track("TEXT_TRACK   ", "4418", "Geol.  Descrs.     DEPTH");

    return t;
}

// The curve tracks of the ticked curves (at most kDatCurveLimit of the list).
std::string datCurves(const WellModel& m, const ExportCurveList& curves, double start, double step,
                      std::int64_t steps) {
    // Track ids append nn, formatted by zeroPadded with width 2, so they count only the curves
    // actually written, not their list positions.
    const std::string S = F(start);
    std::string numbers;
    int nn = 0;
    for (std::size_t i = 0; i < curves.size() && i < kDatCurveLimit; ++i) {
        const auto& entry = curves[i];
        const fs::path file = m.paths.file(entry.extension);
        const int idx = catalogueIndex(entry.extension);
        // Unticked entries, extensions outside the catalogue and missing data files are skipped,
        // but each still uses up one of the 61 list places.
        if (!entry.selected || idx < 0 || !fileExists(file)) continue;
        const auto& prop = m.curves.property(idx);
        const std::string id = "4401" + zeroPadded(nn++, 2);
        numbers += S + "   CURVE_TRACK   " + id + "   " + cleanText(prop.label()) + "   " +
                   cleanText(prop.units()) + "   " + fixedNumber(step, 2) + kEol;
        forEachStep({start, step, 0, steps, nullptr, {file}}, [&](const ExportStep& st) {
            const double d = st.depth;
            // A curve scale line is written only where one of the ten scale-change depths lies
            // within 0.1 of the step depth, and only the first such change per step.
            for (int j = 1; j <= 10; ++j) {
                const std::string from = trimBlanks(prop.scaleFrom(j));
                if (from.empty() || std::abs(readLeadingNumber(from) - d) > 0.1) continue;
                // The range splits at its first '-' after the first character,
                // so a negative left end keeps its sign.
                std::string range = cleanText(prop.scaleRange(j));
                // Example: "-10-50" becomes "-10 50".
                if (const auto dash = range.find('-', 1); dash != std::string::npos && !range.empty())
                    range[dash] = ' ';
                numbers += F(d) + "   CURVE_SCALE   " + id + "   " + F(d) + "   " + range + kEol;
                break;
            }
            // Each step's datum is the largest sample of that step's interval.
            numbers +=
                F(d) + "   CURVE_DATUM   " + id + "   " + F(d) + "    " + G(double(st.largest(0))) + kEol;
        });
        // Two lines that hold only blanks close each curve track.
        numbers += std::string("  ") + kEol + "  " + kEol;
    }
    return numbers;
}

// A choice track whose value runs over depths: one datum from where a value
// starts to where the next begins.
struct DatRun {
    // out is the track string the run appends to, track is its number, and sep is the text between
    // the range and the value.
    std::string* out;
    const char* track;
    const char* sep;
    bool started = false;
    double top = 0;
    std::string value;
    // The first call only opens a run; a repeated value extends it; a new value writes the open
    // run from top to the new depth and opens the next run. Example: A at 100, A at 100.5 and B at
    // 101 write A for 100 to 101 and open B at 101.
    void see(double at, const std::string& v) {
        if (!started) {
            started = true;
            top = at;
            value = v;
            return;
        }
        if (v == value) return;
        write(at);
        top = at;
        value = v;
    }
    // The two depths come from F with no separator between them; F's padding keeps them apart.
    void write(double to) const {
        *out += F(top) + "   CHOICE_DATUM   " + track + "   " + F(top) + F(to) + sep + value + kEol;
    }
};

// A single-depth choice datum, used for the values that are not merged into runs.
void datChoice(std::string& out, const char* trackNo, double at, const std::string& code) {
    out += F(at) + "   CHOICE_DATUM   " + trackNo + "   " + F(at) + "   " + code + kEol;
}

// The accessory symbols of each half step, each in the track of its kind.
void datSymbols(const DepthRecord& r, double d, double step, DatTracks& t) {
    // Each half has three symbol slots, and the code range picks the track: up to 34 is mineral,
    // 35..59 stringer, 60..64 texture and above 64 fossil. Only codes that datSymbol knows are
    // written.
    int hIndex = 0;
    for (Half half : {Half::Upper, Half::Lower}) {
        const double at = d + double(hIndex++) * step / 2;
        for (int s = 1; s <= 3; ++s) {
            const int c = r.symbol(half, s);
            const std::string code = datSymbol(c);
            if (code.empty()) continue;
            if (c <= 34)
                datChoice(t.mineral, "4411", at, code);
            else if (c <= 59)
                datChoice(t.stringer, "4412", at, code);
            else if (c <= 64)
                datChoice(t.texture, "4413", at, code);
            else
                datChoice(t.fossil, "4410", at, code);
        }
    }
}

// The depth records' choices and texts, step by step.
void datDepthSteps(const WellModel& m, double start, double stop, double step, std::int64_t steps,
                   bool lowPorosity, DatTracks& t) {
    // These runs follow lithology, percent porosity and grain size for each half; the other
    // choices below are written as single data at the step depth.
    DatRun lithRun{&t.litho, "4408", "  ", false, 0, {}};
    DatRun porRun{&t.percentpor, "4407", "  ", false, 0, {}};
    DatRun grainRun{&t.grnsz, "4414", "   ", false, 0, {}};
    ExportRecords records(m.paths);
    forEachStep({start, step, 0, steps, &records, {}}, [&](const ExportStep& st) {
        const DepthRecord& r = st.record;
        const double d = st.depth;
        datSymbols(r, d, step, t);
        // A zero choice means none and writes nothing; these four choices belong to the step, not
        // to a half.
        if (r.oilStain()) datChoice(t.os, "4417", d, pick(r.oilStain(), {"2203", "2202", "2201", "2200"}));
        if (r.porosityType())
            datChoice(t.portype, "4406", d,
                      pick(r.porosityType(),
                           {"1003", "1008", "1007", "1006", "1004", "1005", "1002", "1000", "1001"}));
        if (r.rounding()) datChoice(t.rnd, "4416", d, pick(r.rounding(), {"2603", "2602", "2600", "2601"}));
        if (r.sorting()) datChoice(t.srt, "4415", d, pick(r.sorting(), {"2400", "2401", "2402"}));

        int hIndex = 0;
        for (Half half : {Half::Upper, Half::Lower}) {
            const double at = d + double(hIndex++) * step / 2;
            // Halves are fed in depth order, so a run can change at a half-step boundary, e.g. at
            // 1000.5 with step 1.
            lithRun.see(at, datLithology(r.lithology(half)));
            porRun.see(at, signedInteger(datPercentPorosity(r.porosity(half), lowPorosity)));
            grainRun.see(at, signedInteger(datGrainSize(r.grainSize(half))));
        }

        if (r.lithoText() > 0)
            t.ltext += F(d) + "   TEXT_DATUM   4418   " + F(d) + "  " + datText(records.lithoText(r)) + kEol;
        // All the step's set drilling texts are joined into one datum, each trimmed and followed
        // by a blank.
        std::string joined;
        for (int e = 1; e <= 4; ++e)
            if (r.engText(e) > 0) joined += trimBlanks(datText(records.engText(r, e))) + " ";
        if (!joined.empty()) t.eng += F(d) + "   TEXT_DATUM   4404   " + F(d) + "   " + joined + kEol;
    });
    // Runs still open at the end reach the stop depth.
    for (const DatRun* run : {&lithRun, &porRun, &grainRun})
        if (run->started && run->top < stop) run->write(stop);
}

// The cores and drill stem tests of the header as intervals, the sidewall
// cores as events.
void datIntervals(const WellModel& m, DatTracks& t) {
    const HeaderRecord& h = m.header;
    // Cores 1..20 are read from the header, and a core whose top reads as 0 or less is left out;
    // the test and sidewall loops below filter in the same way.
    for (int i = 1; i <= 20; ++i) {
        const auto c = hdr::core(i);
        const double top = readLeadingNumber(cleanText(h.text(c.from)));
        if (top > 0)
            t.dpthcol += F(top) + "   CHOICE_DATUM   4428     " + F(top) + "  " +
                         F(readLeadingNumber(cleanText(h.text(c.to)))) + "  2801" + kEol;
    }
    for (int i = 1; i <= 20; ++i) {
        const auto d = hdr::dst(i);
        const double from = readLeadingNumber(cleanText(h.text(d.from)));
        if (from > 0)
            t.dpthcol += F(from) + "   CHOICE_DATUM   4428     " + F(from) + "  " +
                         F(readLeadingNumber(cleanText(h.text(d.to)))) + "  2802" + kEol;
    }
    // Each sidewall depth becomes a single-depth event; depths that read as 0 or less are left
    // out.
    for (const std::string& text : sidewallDepths(h, m.v2, m.v3)) {
        const double depth = readLeadingNumber(cleanText(text));
        if (depth > 0) t.sdwall += F(depth) + "   CHOICE_DATUM   4429   " + F(depth) + "   3001" + kEol;
    }
}

} // namespace

// The well log is opened with a local RecordingSink for its messages, and a failed open throws.
std::uint64_t GeologDatExport::createDATFile() {
    RecordingSink quiet;
    WellModel m;
    if (!openWellfile(m, OpenRequest{Well.parent_path(), LogKind::Well, 1}, quiet))
        throw IoError("Cannot open the well log in " + Well.parent_path().string());
    const double start = m.header.startDepth();
    const double stop = m.header.stopDepth();
    const double step = m.step;
    if (!(step > 0)) throw IoError("The depth step of the log cannot be determined");
    const std::int64_t steps = exportStepCount(m.paths, start, stop, step);

    // All parts are assembled before the output is opened; the order of the loop below, not of
    // these calls, sets the order in the file.
    std::string header = datHeader(m, start, stop);
    DatTracks t = datTrackHeads(F(start));
    std::string numbers = datCurves(m, curves_, start, step, steps);
    datDepthSteps(m, start, stop, step, steps, lowPorosity_, t);
    datIntervals(m, t);

    AtomicFile out(OutFile);
    // Every part, the last one included, is followed by two lines that each hold one blank.
    const std::string gap = std::string(" ") + kEol + " " + kEol;
    for (std::string* part :
         {&header, &numbers, &t.eng, &t.dpthcol, &t.sdwall, &t.portype, &t.percentpor, &t.litho, &t.fossil,
          &t.mineral, &t.stringer, &t.texture, &t.grnsz, &t.rnd, &t.srt, &t.os, &t.ltext})
        out << *part << gap;
    // The byte count is read before commit() and covers every part and gap.
    const std::uint64_t bytes = out.bytesWritten();
    out.commit();
    return bytes;
}

} // namespace vt::exports
