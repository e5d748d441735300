/*
 * Writes the XML export in one streamed pass through an AtomicFile. First come the well facts as
 * XML comments and seven lookup tables that map symbol codes to words. Then a WELL element holds
 * one WELL_DATA row per depth step, with its symbols and texts. Last comes one element per export
 * column with depth and value pairs. Every value passes through the xmltext helpers before it is
 * written. Progress counts the well pass and each curve pass as one run of steps each. commit is
 * reached only after the closing root element is written.
 */
#include "export/xml_export.h"

#include <algorithm>
#include <array>

#include "export/export_records.h"
#include "export/export_tables.h"
#include "export/export_text.h"
#include "wellfile/atomic_file.h"
#include "wellfile/curve_file.h"
#include "wellfile/file_io.h"
#include "wellfile/numbers.h"
#include "wellfile/text_fields.h"
#include "wellfile/well_location.h"
#include "wellfile/wellfile.h"

namespace vt::exports {

using namespace exporttext;
namespace tb = exporttables;

namespace xmltext {

namespace {
// Bytes that may not stand in XML 1.0 character data (the C0 controls other
// than tab, and DEL) are the ones no export writes; line breaks and tabs are
// dropped too, so every value stays on its line.
bool dropped(unsigned char c) {
    return exporttext::isControlByte(char(c));
}
} // namespace

// Only '&', '<' and '>' are escaped, and dropped bytes vanish rather than turning into blanks. For
// example "a<b\n" becomes "a&lt;b". Quotes pass through, since every escaped value in this file
// lands in element content, not in an attribute.
std::string escape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (!dropped(c))
            out += ch;
    }
    return out;
}

std::string elementText(std::string_view s) {
    std::string t(s);
    // Any leading '.' removes its next character too, whatever that is: ".R  text" keeps "  text",
    // which trims to "text", and a lone "." becomes empty.
    if (!t.empty() && t[0] == '.') t.erase(0, std::min<std::size_t>(2, t.size()));
    std::string kept;
    for (char ch : t)
        if (!dropped(static_cast<unsigned char>(ch))) kept += ch;
    // Control bytes are dropped before trimming, so a line break cannot sit between blanks and
    // keep them from being trimmed; escape then finds nothing left to drop.
    return escape(trimBlanks(kept));
}

std::string comment(std::string_view s) {
    std::string out;
    for (char ch : s)
        if (!dropped(static_cast<unsigned char>(ch))) out += ch;
    // A space goes after the first '-' of each "--" found, and the search repeats on the grown
    // text: "a---b" becomes "a- --b" and then "a- - -b".
    for (std::size_t p; (p = out.find("--")) != std::string::npos;)
        out.insert(p + 1, 1, ' ');
    // A trailing '-' would join the caller's "-->" into "--->", so it is followed by a blank.
    if (!out.empty() && out.back() == '-') out += ' ';
    return out;
}

std::string tagName(std::string_view s) {
    std::string t;
    for (char ch : cleanText(s)) {
        const auto c = static_cast<unsigned char>(ch);
        // Bytes below 14 and every byte above 127 are skipped, so each byte of a multi-byte UTF-8
        // character disappears rather than becoming '_'.
        if (c < 14 || c > 127) continue;
        t += (c == ' ' || c == '/' || c == '\\') ? '_' : ch;
    }
    t = trimBlanks(t);
    // The second pass turns anything else outside letters, digits, '_', '-' and '.' into '_', so
    // "12/34 AB" gives "12_34_AB". An empty input gives "", which leaves the root as "VT_".
    for (char& c : t) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == '.';
        if (!ok) c = '_';
    }
    return t;
}

} // namespace xmltext

namespace {

// The XML writer considers export curve list entries 0 to 60.
constexpr std::size_t kXmlCurveLimit = 61;

// Every integer value is written with one trailing blank, so 7 is written as "7 ".
std::string num(std::int64_t v) {
    return signedInteger(v) + " ";
}

// The value is inserted as given; callers pass text that is already escaped or numeric.
void element(std::string& out, const char* tabs, std::string_view name, std::string_view value) {
    out += tabs;
    out += '<';
    out += name;
    out += '>';
    out += value;
    out += "</";
    out += name;
    out += '>';
    out += kEol;
}

// x names the LOOKUP_ wrapper, d the per-code _DATA element, and id and v the elements holding the
// code and its escaped word. Codes are written in the order the container gives them.
template <typename Codes, typename Text>
void lookup(std::string& out, std::string_view x, std::string_view d, std::string_view v, std::string_view id,
            const Codes& codes, Text text) {
    out += "\t<LOOKUP_" + std::string(x) + ">" + kEol;
    for (int n : codes) {
        out += "\t\t<" + std::string(d) + "_DATA>" + kEol;
        element(out, "\t\t\t", id, num(n));
        element(out, "\t\t\t", v, xmltext::escape(text(n)));
        out += "\t\t</" + std::string(d) + "_DATA>" + kEol;
    }
    out += "\t</LOOKUP_" + std::string(x) + ">" + kEol;
}

// Both ends are inclusive, so range(0, 42) yields 43 codes; from greater than to yields an empty
// list.
std::vector<int> range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i)
        v.push_back(i);
    return v;
}

std::string raw(const WellModel& m, TextSpan f) {
    return getRawText(m.header.raw, f);
}

} // namespace

std::uint64_t XmlExport::createXML(const ExportProgressFn& progress) {
    const WellModel& m = model_;
    // An empty Well falls back to the model's depth-record path, and an empty OutFile to Well.xml
    // in that path's folder.
    const fs::path well = Well.empty() ? m.paths.depthRecord : Well;
    const fs::path target = OutFile.empty() ? well.parent_path() / "Well.xml" : OutFile;
    AtomicFile out(target);

    const std::string root = "VT_" + xmltext::tagName(m.header.text(hdr::Uwi));
    std::string s;
    s += "<?xml version='1.0' encoding='UTF-8' standalone='yes' ?>";
    s += kEol;
    s += "<" + root + ">" + kEol;
    auto comment = [&](std::string_view text) { s += "<!--" + xmltext::comment(text) + "-->" + kEol; };
    comment("Well Name " + m.header.text(hdr::WellName));
    comment("Location " + wellLocationText(m.header));
    comment("License  " + xmltext::tagName(m.header.text(hdr::Licence)));
    comment("Spud Date " + raw(m, hdr::SpudDate));
    comment("Drilling Completed " + raw(m, hdr::TdDate));
    comment("Surface Coordinates " + m.header.text(hdr::SurfaceCoordinates) +
            m.v2.text(hdrv2::SurfaceCoordinates2.at(0)));
    comment("Ground Elevation " + raw(m, hdr::GroundElevation));
    comment("K.B. Elevation " + raw(m, hdr::KbElevation));
    comment("Total Depth   " + raw(m, hdr::TdSamples.at(0)));
    comment("Units  " + toUpperAscii(m.header.depthUnits()));
    comment("Depth Range " + fixedNumber(m.header.startDepth(), 2) + "  " +
            fixedNumber(m.header.stopDepth(), 2));
    comment("Depth Scale " + signedInteger(m.header.scale()) + " ");
    // This line bypasses the comment helper and is written literally.
    s += "<!--Null   -999.25  -->";
    s += kEol;

    lookup(s, "LITHO", "LITHO", "LITHO", "LITHO_ID", range(0, 42), tb::xmlLithology);
    lookup(s, "ACCESSORY", "ACC", "ACC", "ACC_ID", tb::xmlAccessoryCodes(), tb::xmlAccessory);
    lookup(s, "OS", "OS", "OS", "OS_ID", range(0, 4), tb::oilStainWord);
    lookup(s, "POR_TYPE", "POR_T", "POR_TYPE", "POR_TYPE_ID", range(0, 9), tb::xmlPorosityType);
    lookup(s, "ROUNDING", "RND", "RND", "RND_ID", range(0, 4), tb::xmlRounding);
    lookup(s, "SORTING", "SRT", "SRT", "SRT_ID", range(0, 3), tb::xmlSorting);
    lookup(s, "GRN_SZ", "GRNSZ", "GRNSZ", "GRNSZ_ID", range(0, 6), tb::xmlGrainSize);
    // The whole header and the lookup tables are built in s and written once, before the per-step
    // streaming reuses s.
    out << s;

    const double start = m.header.startDepth();
    const double step = m.step;
    const std::int64_t steps = exportStepCount(m.paths, start, m.header.stopDepth(), step);
    const auto columns = exportColumns(curves_, m.paths, kXmlCurveLimit);
    // One pass over the steps for WELL plus one per column. For example, 100 steps and 3 columns
    // give a total of 400; step 50 of column 1 reports (100 * 2 + 50) / 400. The total > 0 guard
    // keeps a run with no steps from dividing by zero.
    const double total = double(steps) * double(1 + columns.size());
    auto report = [&](double done) {
        if (progress && total > 0) progress(done / total);
    };

    // Only the well pass reads depth records; the curve passes below give nullptr and a data file
    // instead.
    ExportRecords records(m.paths);
    out << "\t<WELL>" << kEol;
    const char* t3 = "\t\t\t";
    forEachStep(
        {start, step, 0, steps, &records, {}},
        [&](const ExportStep& st) {
            const DepthRecord& r = st.record;
            // s is cleared and refilled for each step, so only one row is held at a time.
            s.clear();
            s += "\t\t<WELL_DATA>";
            s += kEol;
            element(s, t3, "Depth", fixedNumber(st.depth, 2));
            element(s, t3, "Up_Ac1", num(r.symbol(Half::Upper, 1)));
            element(s, t3, "Up_Ac2", num(r.symbol(Half::Upper, 2)));
            element(s, t3, "Up_Ac3", num(r.symbol(Half::Upper, 3)));
            element(s, t3, "Lo_Ac1", num(r.symbol(Half::Lower, 1)));
            element(s, t3, "Lo_Ac2", num(r.symbol(Half::Lower, 2)));
            element(s, t3, "Lo_Ac3", num(r.symbol(Half::Lower, 3)));
            element(s, t3, "Sn_Index", xmltext::escape(tb::rockIndexText(r.rockIndex())));
            element(s, t3, "Up_Grn_Sz", num(tb::grainSizeClass(r.grainSize(Half::Upper))));
            element(s, t3, "Lo_Grn_Sz", num(tb::grainSizeClass(r.grainSize(Half::Lower))));
            element(s, t3, "Up_lith_ID", num(r.lithology(Half::Upper)));
            element(s, t3, "Lo_lith_ID", num(r.lithology(Half::Lower)));
            element(s, t3, "OS_ID", num(r.oilStain()));
            element(s, t3, "Up_Prcnt_Por", num(tb::percentPorosity(r.porosity(Half::Upper), lowPorosity_)));
            element(s, t3, "Lo_Prcnt_Por", num(tb::percentPorosity(r.porosity(Half::Lower), lowPorosity_)));
            element(s, t3, "Por_Type_ID", num(r.porosityType()));
            element(s, t3, "RND_ID", num(r.rounding()));
            element(s, t3, "SRT_ID", num(r.sorting()));
            element(s, t3, "Xtxt", xmltext::elementText(records.extraText(r)));
            element(s, t3, "Litho_txt", xmltext::elementText(records.lithoText(r)));
            // Only text slots whose code is nonzero are added, each followed by a blank. The
            // result is already escaped by elementText, so element gets it unchanged.
            std::string eng;
            for (int e = 1; e <= 4; ++e)
                if (r.engText(e) != 0) eng += xmltext::elementText(records.engText(r, e)) + " ";
            element(s, t3, "Eng_txt", eng);
            s += "\t\t</WELL_DATA>";
            s += kEol;
            out << s;
        },
        [&](std::int64_t done) { report(double(done)); });
    out << "\t</WELL>" << kEol;

    for (std::size_t c = 0; c < columns.size(); ++c) {
        const auto& col = columns[c];
        // The tag name comes from the extension with one leading '.' removed, so ".gr" becomes the
        // element GR with GR_LABEL, GR_UNITS and GR_DATA children.
        std::string name = toUpperAscii(col.extension);
        if (!name.empty() && name[0] == '.') name.erase(0, 1);
        name = xmltext::tagName(name);
        const auto& prop = m.curves.property(col.catalogueIndex);
        s.clear();
        s += "\t<" + name + ">" + kEol;
        element(s, "\t\t", name + "_LABEL", xmltext::escape(cleanText(prop.label())));
        element(s, "\t\t", name + "_UNITS", xmltext::escape(cleanText(prop.units())));
        element(s, "\t\t", name + "_STEP", fixedNumber(step, 2));
        out << s;
        const fs::path file = m.paths.file(col.extension);
        const std::string dataOpen = "\t\t<" + name + "_DATA>" + kEol;
        const std::string dataClose = "\t\t</" + name + "_DATA>" + kEol;
        const std::string depthTag = name + "_DEPTH";
        const std::string valueTag = name + "_VALUE";
        forEachStep(
            {start, step, 0, steps, nullptr, {file}},
            [&](const ExportStep& st) {
                s.clear();
                s += dataOpen;
                element(s, t3, depthTag, fixedNumber(st.depth, 2));
                // The column's value at this step is the largest(0) result, written with two
                // decimals.
                element(s, t3, valueTag, fixedNumber(double(st.largest(0)), 2));
                s += dataClose;
                out << s;
            },
            [&](std::int64_t done) { report(double(steps) * double(c + 1) + double(done)); });
        out << "\t</" << name << ">" << kEol;
    }
    out << "</" << root << ">" << kEol;
    // The byte count is read before commit.
    const std::uint64_t bytes = out.bytesWritten();
    out.commit();
    return bytes;
}

} // namespace vt::exports
