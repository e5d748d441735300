/*
 * Builds the synopsis of one log: a column of headed items taken from the header and its second
 * header part, with each heading's byte range kept so it can be set in bold. SynopsisWriter::write
 * calls its sections in a fixed order, each feeding the shared Builder, whose doc collects text
 * and bold ranges. A log whose depth units read METER is shown in m and mm; any other is shown in
 * ft and inch, with dates shown month first. exportSynopsis writes the result as Windows-1252 text
 * and as RTF into the log's records folder, and the same RTF into the destination.
 */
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

namespace vt::exports {
namespace {

// Continuation lines start here so they line up with values written after a 24-character heading.
const std::string kIndent(24, ' ');

class Builder {
public:
    SynopsisText doc;

    // A heading padded to 24 characters ("TOTAL DEPTH" to 23), set in bold.
    void heading(std::string_view word, std::size_t width = 24) {
        // The bold range covers the word only, not its padding, and its offset is the byte size
        // before appending, matching the byte offsets rtfDocument expects.
        doc.bold.push_back({doc.text.size(), word.size()});
        doc.text += exporttext::padRight(word, width);
    }
    void add(std::string_view s) { doc.text += s; }
    void end() { doc.text += kEol; }
    void line(std::string_view s) {
        add(s);
        end();
    }
    // An empty line holds two spaces.
    void empty() { line("  "); }
};

// Feet wellfiles show their dd/mm/yyyy dates month first, by the same rule
// as the printed header.
std::string presentDate(const std::string& date, bool swap) {
    // A date that monthFirstDate cannot read is logged and shown unchanged; an empty one is
    // returned without logging.
    if (!swap) return date;
    if (std::optional<std::string> shown = monthFirstDate(date)) return *shown;
    if (!date.empty()) writeErrorLog("ExportDatabase.PresentDates", 0, "not a dd/mm/yyyy date: " + date);
    return date;
}

bool positive(const std::string& text) {
    // A blank or zero size ends a size table.
    return readLeadingNumber(text) > 0;
}

// The synopsis of one log, written section by section.
class SynopsisWriter {
public:
    // The members are declared in the order they are initialised, so unit_, size_ and swapDates_
    // can use metres_ and h_.
    explicit SynopsisWriter(const WellModel& m)
        : m_(m), h_(m.header), metres_(toUpperAscii(h_.depthUnits()) == "METER"), unit_(metres_ ? "m" : "ft"),
          size_(metres_ ? "mm" : "inch"), swapDates_(!metres_ && h_.text(hdr::DepthUnits) != "meter") {}

    SynopsisText write() {
        // 28 spaces, then "SYNOPSIS" with width 8, so no padding after it.
        b_.add("                            ");
        b_.heading("SYNOPSIS", 8);
        b_.end();
        b_.empty();
        b_.empty();
        wellItems();
        sizeRows("HOLE SIZE", hdr::HoleSizes);
        b_.heading("COLLARS");
        b_.end();
        b_.empty();
        sizeRows("CASING", hdr::Casing);
        mud();
        cores();
        drillStemTests();
        wirelineRuns();
        supervision();
        totalDepth();
        return b_.doc;
    }

private:
    const WellModel& m_;
    const HeaderRecord& h_;
    const bool metres_;
    const std::string unit_, size_;
    const bool swapDates_;
    Builder b_;

    std::string t(TextSpan f) const { return h_.text(f); }
    std::string t2(TextSpan f) const { return m_.v2.text(f); }
    void item(std::string_view heading, const std::string& value) {
        b_.heading(heading);
        b_.line(value);
        b_.empty();
    }

    // Operator to contractor: the well, where it is and when it was drilled.
    void wellItems() {
        item("OPERATOR", t(hdr::Company));
        item("WELLNAME", t(hdr::WellName));
        item("UWI", t(hdr::Uwi));
        item("LOCATION", cleanText(wellLocationText(h_)));
        b_.heading("SURF. CO-ORDINATES");
        b_.line(t(hdr::SurfaceCoordinates));
        if (const std::string second = t2(hdrv2::SurfaceCoordinates2.at(0)); !second.empty())
            b_.line(kIndent + second);
        b_.empty();
        item("FIELD", t(hdr::FieldName));
        if (metres_) {
            const std::string code = toUpperAscii(t(hdr::RegionCode));
            // Metric wells with region code NWT or YK label the province field TERRITORY.
            item(code == "NWT" || code == "YK" ? "TERRITORY" : "PROVINCE", t(hdr::Province));
        } else {
            item("STATE/COUNTY", t(hdr::Province));
        }
        item("AFE NUMBER", t2(hdrv2::AfeNumber));
        item("LICENSE NUMBER", t(hdr::Licence));

        b_.heading("ELEVATIONS");
        // K.B. is always written; G.L. and R.T. only when filled in.
        std::string elev = "K.B. " + t(hdr::KbElevation) + unit_ + "  ";
        if (const std::string gl = t(hdr::GroundElevation); !gl.empty()) elev += "G.L. " + gl + unit_ + "  ";
        if (const std::string rt = t(hdr::RotaryTable); !rt.empty()) elev += "R.T. " + rt + unit_;
        b_.line(elev + "  ");
        b_.empty();
        item("SPUD DATE", presentDate(t(hdr::SpudDate), swapDates_));
        item("T.D. DATE", presentDate(t(hdr::TdDate), swapDates_));
        b_.heading("CONTRACTOR");
        b_.end();
        b_.empty();
    }

    // The rows of a hole-size or casing table up to the first without a size.
    void sizeRows(std::string_view heading, TextSpan first) {
        // Column 0 of a row is the size, 1 the top and 2 the bottom, e.g. 311, 0 and 300 in a
        // metric log give "0m to 300m  311mm"; at most five rows.
        for (int r = 1; r <= 5; ++r) {
            const std::string sz = t(hdr::grid(first, r, 0));
            if (!positive(sz)) break;
            if (r == 1)
                b_.heading(heading);
            else
                b_.add(kIndent);
            b_.line(t(hdr::grid(first, r, 1)) + unit_ + " to " + t(hdr::grid(first, r, 2)) + unit_ + "  " +
                    sz + size_);
        }
        b_.empty();
    }

    void mud() {
        item("MUD COMPANY", t2(hdrv2::MudCompany));
        // At most three mud rows, ending at the first without a positive bottom depth.
        for (int r = 1; r <= 3; ++r) {
            const std::string to = t(hdr::grid(hdr::Mud, r, 2));
            if (!positive(to)) break;
            if (r == 1)
                b_.heading("MUD TYPE");
            else
                b_.add(kIndent);
            b_.line(t(hdr::grid(hdr::Mud, r, 1)) + unit_ + " to " + to + unit_ +
                    "  type: " + t(hdr::grid(hdr::Mud, r, 0)));
        }
        b_.empty();
    }

    void cores() {
        b_.heading("CORE COMPANY");
        b_.line("  ");
        b_.empty();
        // At most 20 cores, ending at the first without a formation.
        for (int n = 1; n <= 20; ++n) {
            const auto c = hdr::core(n);
            if (t(c.formation).empty()) break;
            if (n == 1)
                b_.heading("CORE RECORD");
            else
                b_.add(kIndent);
            b_.line("Core type: " + t(c.type));
            b_.line(kIndent + std::to_string(n) + ") " + t(c.formation) + "  From  " + t(c.from) + " " +
                    unit_ + "  to " + t(c.to) + " " + unit_);
            b_.line(kIndent + "Cut " + t(c.cut) + " " + unit_ + "  Recovered " + t(c.recovered) + " " +
                    unit_);
        }
        b_.empty();
    }

    void drillStemTests() {
        for (int n = 1; n <= 20; ++n) {
            const auto d = hdr::dst(n);
            if (t(d.company).empty()) break;
            // The company and RECORD heading are written once, from the first test.
            if (n == 1) {
                item("DST COMPANY", t(d.company));
                b_.heading("DST RECORD");
                b_.end();
            }
            b_.line(kIndent + "Type: " + t(d.type) + "  Formation: " + t(d.formation) +
                    "  From: " + t(d.from) + " " + unit_ + "  to: " + t(d.to) + " " + unit_);
            b_.line(kIndent + "Flow: " + t(d.flow));
            for (int l : {0, 1})
                if (const std::string more = t2(hdrv2::dstLine(n, l)); !more.empty())
                    b_.line(kIndent + "      " + more);
            b_.line(kIndent + "Recovery:  " + t(d.recovery));
            for (int l : {5, 6})
                if (const std::string more = t2(hdrv2::dstLine(n, l)); !more.empty())
                    b_.line(std::string(35, ' ') + more);
        }
        b_.empty();
    }

    void wirelineRuns() {
        for (int n = 1; n <= 20; ++n) {
            const auto w = hdr::loggingRun(n);
            if (t(w.company).empty()) break;
            if (n == 1)
                b_.heading("WIRELINE RECORD");
            else
                b_.add(kIndent);
            b_.line("Company: " + t(w.company) + "  Run " + std::to_string(n));
            b_.line(kIndent + "Interval:  From " + t(w.from) + " " + unit_ + " to " + t(w.to) + " " + unit_);
            b_.line(kIndent + "Log Suite: " + t(w.suite));
        }
        b_.empty();
    }

    // The geologists on the well, with their intervals unless one covered it all.
    void supervision() {
        b_.empty();
        b_.heading("DRILLING SUPERVISION");
        b_.end();
        b_.empty();
        // When the flag is set only the first named geologist is printed, without an interval.
        const bool allFlag = h_.int16(hdr::AllFlagOffset) != 0;
        bool first = true;
        for (int n = 1; n <= 4; ++n) {
            const auto p = hdr::personnel(n);
            const std::string name = t(p.name);
            // A blank name is skipped without ending the list.
            if (name.empty()) continue;
            if (first)
                b_.heading("GEOLOGICAL SUPERVISION");
            else
                b_.add(kIndent);
            first = false;
            if (allFlag) {
                b_.line(name);
                break;
            }
            b_.line(name + "  " + t(p.from) + unit_ + " to " + t(p.to) + unit_);
        }
        b_.empty();
    }

    void totalDepth() {
        b_.heading("TOTAL DEPTH", 23);
        const float stop = h_.stopDepth();
        // A non-negative depth gets a leading space, so its digits line up with those of a
        // negative one.
        std::string total(stop < 0 ? 0 : 1, ' ');
        total.append(shortestSingle(stop)).append(1, ' ').append(unit_);
        b_.line(total);
    }
};

} // namespace

SynopsisText synopsisOf(const WellModel& m) {
    return SynopsisWriter(m).write();
}

SynopsisFiles exportSynopsis(const WellModel& m, const fs::path& destination) {
    const SynopsisText doc = synopsisOf(m);
    // The records folder beside the depth-record file, matched without regard to case and created
    // if missing.
    const fs::path records = resolveNoCase(m.paths.depthRecord.parent_path() / "records");
    fs::create_directories(records);
    SynopsisFiles files{records / "Synopsis.txt", records / "Synopsis.rtf", destination / "Synopsis.rtf"};
    // Only the text file is converted to Windows-1252; the RTF is built from the UTF-8 text and
    // the same bytes go to both RTF files.
    writeWholeFile(files.text, utf8ToCp1252(doc.text));
    const std::string rtf = rtfDocument(doc.text, doc.bold);
    writeWholeFile(files.rtf, rtf);
    writeWholeFile(files.destinationRtf, rtf);
    return files;
}

} // namespace vt::exports
