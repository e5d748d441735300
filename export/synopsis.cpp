#include "export/synopsis.h"

#include "export/export_records.h"
#include "export/export_text.h"
#include "wellfile/atomic_file.h"
#include "wellfile/cp1252.h"
#include "wellfile/error_log.h"
#include "wellfile/file_io.h"
#include "wellfile/numbers.h"
#include "wellfile/present_dates.h"
#include "wellfile/text_fields.h"
#include "wellfile/well_location.h"
#include "wellfile/wellfile.h"

namespace vt {
namespace {

const std::string kIndent(24, ' ');

class Builder {
public:
    SynopsisText doc;

    // A heading padded to 24 characters ("TOTAL DEPTH" to 23), set in bold.
    void heading(std::string_view word, std::size_t width = 24) {
        doc.bold.push_back({doc.text.size(), word.size()});
        doc.text += exporttext::padRight(word, width);
    }
    void add(std::string_view s) { doc.text += s; }
    void end() { doc.text += kEol; }
    void line(std::string_view s) {
        add(s);
        end();
    }
    void empty() { line("  "); }
};

// Feet wellfiles show their dd/mm/yyyy dates month first, by the same rule
// as the printed header.
std::string presentDate(const std::string& date, bool swap) {
    if (!swap) return date;
    if (std::optional<std::string> shown = MonthFirstDate(date)) return *shown;
    if (!date.empty()) WriteErrorLog("ExportDatabase.PresentDates", 0, "not a dd/mm/yyyy date: " + date);
    return date;
}

bool positive(const std::string& text) {
    return ReadLeadingNumber(text) > 0;
}

} // namespace

SynopsisText SynopsisOf(const WellModel& m) {
    const HeaderRecord& h = m.header;
    auto t = [&](TextSpan f) { return h.text(f); };
    auto t2 = [&](TextSpan f) { return m.v2.text(f); };
    const bool metres = toUpperAscii(h.depthUnits()) == "METER";
    const std::string unit = metres ? "m" : "ft";
    const std::string size = metres ? "mm" : "inch";
    const bool swapDates = !metres && h.text(hdr::DepthUnits) != "meter";

    Builder b;
    b.add("                            ");
    b.heading("SYNOPSIS", 8);
    b.end();
    b.empty();
    b.empty();
    auto item = [&](std::string_view heading, const std::string& value) {
        b.heading(heading);
        b.line(value);
        b.empty();
    };
    item("OPERATOR", t(hdr::Company));
    item("WELLNAME", t(hdr::WellName));
    item("UWI", t(hdr::Uwi));
    item("LOCATION", CleanText(WellLocationText(h)));
    b.heading("SURF. CO-ORDINATES");
    b.line(t(hdr::SurfaceCoordinates));
    if (const std::string second = t2(hdrv2::SurfaceCoordinates2.at(0)); !second.empty())
        b.line(kIndent + second);
    b.empty();
    item("FIELD", t(hdr::FieldName));
    if (metres) {
        const std::string code = toUpperAscii(t(hdr::RegionCode));
        item(code == "NWT" || code == "YK" ? "TERRITORY" : "PROVINCE", t(hdr::Province));
    } else {
        item("STATE/COUNTY", t(hdr::Province));
    }
    item("AFE NUMBER", t2(hdrv2::AfeNumber));
    item("LICENSE NUMBER", t(hdr::Licence));

    b.heading("ELEVATIONS");
    std::string elev = "K.B. " + t(hdr::KbElevation) + unit + "  ";
    if (const std::string gl = t(hdr::GroundElevation); !gl.empty()) elev += "G.L. " + gl + unit + "  ";
    if (const std::string rt = t(hdr::RotaryTable); !rt.empty()) elev += "R.T. " + rt + unit;
    b.line(elev + "  ");
    b.empty();
    item("SPUD DATE", presentDate(t(hdr::SpudDate), swapDates));
    item("T.D. DATE", presentDate(t(hdr::TdDate), swapDates));
    b.heading("CONTRACTOR");
    b.end();
    b.empty();

    auto sizeRows = [&](std::string_view heading, TextSpan first) {
        for (int r = 1; r <= 5; ++r) {
            const std::string sz = t(hdr::grid(first, r, 0));
            if (!positive(sz)) break;
            if (r == 1)
                b.heading(heading);
            else
                b.add(kIndent);
            b.line(t(hdr::grid(first, r, 1)) + unit + " to " + t(hdr::grid(first, r, 2)) + unit + "  " + sz +
                   size);
        }
        b.empty();
    };
    sizeRows("HOLE SIZE", hdr::HoleSizes);
    b.heading("COLLARS");
    b.end();
    b.empty();
    sizeRows("CASING", hdr::Casing);

    item("MUD COMPANY", t2(hdrv2::MudCompany));
    for (int r = 1; r <= 3; ++r) {
        const std::string to = t(hdr::grid(hdr::Mud, r, 2));
        if (!positive(to)) break;
        if (r == 1)
            b.heading("MUD TYPE");
        else
            b.add(kIndent);
        b.line(t(hdr::grid(hdr::Mud, r, 1)) + unit + " to " + to + unit +
               "  type: " + t(hdr::grid(hdr::Mud, r, 0)));
    }
    b.empty();

    b.heading("CORE COMPANY");
    b.line("  ");
    b.empty();
    for (int n = 1; n <= 20; ++n) {
        const auto c = hdr::core(n);
        if (t(c.formation).empty()) break;
        if (n == 1)
            b.heading("CORE RECORD");
        else
            b.add(kIndent);
        b.line("Core type: " + t(c.type));
        b.line(kIndent + std::to_string(n) + ") " + t(c.formation) + "  From  " + t(c.from) + " " + unit +
               "  to " + t(c.to) + " " + unit);
        b.line(kIndent + "Cut " + t(c.cut) + " " + unit + "  Recovered " + t(c.recovered) + " " + unit);
    }
    b.empty();

    for (int n = 1; n <= 20; ++n) {
        const auto d = hdr::dst(n);
        if (t(d.company).empty()) break;
        if (n == 1) {
            item("DST COMPANY", t(d.company));
            b.heading("DST RECORD");
            b.end();
        }
        b.line(kIndent + "Type: " + t(d.type) + "  Formation: " + t(d.formation) + "  From: " + t(d.from) +
               " " + unit + "  to: " + t(d.to) + " " + unit);
        b.line(kIndent + "Flow: " + t(d.flow));
        for (int l : {0, 1})
            if (const std::string more = t2(hdrv2::dstLine(n, l)); !more.empty())
                b.line(kIndent + "      " + more);
        b.line(kIndent + "Recovery:  " + t(d.recovery));
        for (int l : {5, 6})
            if (const std::string more = t2(hdrv2::dstLine(n, l)); !more.empty())
                b.line(std::string(35, ' ') + more);
    }
    b.empty();

    for (int n = 1; n <= 20; ++n) {
        const auto w = hdr::loggingRun(n);
        if (t(w.company).empty()) break;
        if (n == 1)
            b.heading("WIRELINE RECORD");
        else
            b.add(kIndent);
        b.line("Company: " + t(w.company) + "  Run " + std::to_string(n));
        b.line(kIndent + "Interval:  From " + t(w.from) + " " + unit + " to " + t(w.to) + " " + unit);
        b.line(kIndent + "Log Suite: " + t(w.suite));
    }
    b.empty();

    b.empty();
    b.heading("DRILLING SUPERVISION");
    b.end();
    b.empty();
    const bool allFlag = h.int16(hdr::AllFlagOffset) != 0;
    bool first = true;
    for (int n = 1; n <= 4; ++n) {
        const auto p = hdr::personnel(n);
        const std::string name = t(p.name);
        if (name.empty()) continue;
        if (first)
            b.heading("GEOLOGICAL SUPERVISION");
        else
            b.add(kIndent);
        first = false;
        if (allFlag) {
            b.line(name);
            break;
        }
        b.line(name + "  " + t(p.from) + unit + " to " + t(p.to) + unit);
    }
    b.empty();
    b.heading("TOTAL DEPTH", 23);
    const float stop = h.stopDepth();
    std::string total(stop < 0 ? 0 : 1, ' ');
    total.append(ShortestSingle(stop)).append(1, ' ').append(unit);
    b.line(total);
    return b.doc;
}

SynopsisFiles Exportsynopsis(const WellModel& m, const fs::path& destination) {
    const SynopsisText doc = SynopsisOf(m);
    const fs::path records = resolveNoCase(m.paths.depthRecord.parent_path() / "records");
    fs::create_directories(records);
    SynopsisFiles files{records / "Synopsis.txt", records / "Synopsis.rtf", destination / "Synopsis.rtf"};
    writeWholeFile(files.text, utf8ToCp1252(doc.text));
    const std::string rtf = RtfDocument(doc.text, doc.bold);
    writeWholeFile(files.rtf, rtf);
    writeWholeFile(files.destinationRtf, rtf);
    return files;
}

} // namespace vt
