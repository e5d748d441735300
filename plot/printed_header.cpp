/*
 * Draws the printed well header for a plot job. The identification, elevation and depth boxes come
 * first, then a run of line-by-line blocks, the core, drill stem test and wireline summaries, the
 * lithology and accessory legends, and the flow-recorded block. HeaderPainter keeps a running
 * vertical position r_ in inches. Each block opens with beginBlock, adds rows through nextRow,
 * which moves any row that would cross the page end onto the next page, and closes with endBlock,
 * which boxes the rows. printHeader checks the page, starts a new page for a later job, and logs
 * any exception; installHeaderHooks chooses the narrow or wide painters by layout.
 */
#include "plot/printed_header.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string>
#include <vector>

#include "header/header_fields.h"
#include "plot/accessories.h"
#include "plot/block_flow.h"
#include "plot/column_legend.h"
#include "plot/header_logos.h"
#include "plot/lithologies.h"
#include "plot/printer_fonts.h"
#include "wellfile/error_log.h"
#include "wellfile/header_record.h"
#include "wellfile/numbers.h"
#include "wellfile/symbol_vocabulary.h"
#include "wellfile/text_fields.h"
#include "wellfile/well_location.h"

namespace vt::plot {

namespace {

// Inches from one row's running position to the next; nextRow adds it before placing a row, and
// the identification rows step by it.
constexpr double kPitch = 0.4063;   // row pitch
// nextRow returns the running position minus this as the y at which a row's text is written.
constexpr double kRowText = 0.3;    // a row's text stands this far above its running position
// The height handed to keepRowOnPage when deciding whether a default row still fits above the page
// end.
constexpr double kRowHeight = 0.28; // what a row of font 1 or 3 takes on the page
// Space left under a block's box before the next block may open.
constexpr double kBlockGap = 0.25;

// A field counts as filled only when its leading number is above zero, so "1500" passes while "0"
// does not.
bool positive(const std::string& s) {
    return readLeadingNumber(s) > 0;
}

// One line of a summary entry: its label, its value and any further texts on
// the same row, at x offsets for the narrow layout and for the wide layout's
// left and right columns.
struct Extra {
    // Offsets in inches that are added to the left margin: narrowX in the narrow layout, and leftX
    // or rightX in the wide layout, depending on which column the entry falls in.
    double narrowX, leftX, rightX;
    std::string text;
    // The printer font index, passed to writeToPrinter as it stands.
    int font;
};
// One printed row of an entry: the label goes at the label x, the value at the value x, and each
// extra at its own offset.
struct EntryRow {
    std::string label, value;
    std::vector<Extra> extras;
};
using Entry = std::vector<EntryRow>;

// Lays out one header page by page, drawing through a RecordedBlock built on the caller's print
// context, with positions kept in inches and turned into device pixels only when written.
class HeaderPainter {
public:
    // The constructor takes the three header records from the context's wellfile copy and fixes
    // every layout measure before draw runs.
    HeaderPainter(PrintContext& real, const std::filesystem::path& programFolder, bool narrow)
        : real_(real), block_(real), ctx_(block_.ctx()), folder_(programFolder), narrow_(narrow) {
        const WellModel& m = real.copy;
        h_ = &m.header;
        v2_ = &m.v2;
        v3_ = &m.v3;
        metric_ = real.metric();
        u_ = metric_ ? "m" : "ft";
        lm_ = narrow ? 0.01 : 0;
        // Right box edge: 0.01 + 7.98 = 7.99 inches narrow, 0 + 10.4 = 10.4 inches wide.
        right_ = lm_ + (narrow ? 7.98 : 10.4);
        dpiX_ = real.doc.dpiX();
        dpiY_ = real.doc.dpiY();
        // Box line thickness of 0.025 inch in device pixels; at 600 dpi this is 15.
        thick_ = 0.025 * dpiY_;
        // The page length that every keepRowOnPage call in this class measures against.
        length_ = usablePageLength(real);
    }

    // The order matters: identification may shift T past a page end, and every block after it
    // stacks on r_, which is the previous block's end plus the gap.
    void draw() {
        // Sets the job's left margin to the header's own margin, so the rest of the job uses the
        // same margin.
        real_.job.leftMargin = lm_;
        logos();
        double T = 1.9;
        identification(T); // moves T with the boxes it had to carry over a page end
        // The depth box ends at T + 7.9668, so the first line-by-line block opens about a quarter
        // inch (0.253) below it.
        r_ = T + 8.2198;
        coordinates();
        mud();
        dates();
        sampleData();
        gasData();
        sampleQuality();
        staff();
        sizes();
        formations();
        // Each summary is left out when it has no entries; the heading x depends on the layout,
        // since the wide page is about 2.4 inches wider.
        summary(cores(), "Core Summary", narrow_ ? 3.25 : 4.3, false);
        summary(tests(), "Drill Stem Test Summary", narrow_ ? 2.5 : 3.7, false);
        summary(runs(), "Wireline Log Summary", narrow_ ? 3.0 : 4.2, true);
        lithologyLegend();
        accessoryLegend();
        // The flow-recorded block carries on from the final running position.
        flowRecordedBlock(real_, block_, r_);
    }

private:
    // The header's stored texts are passed through cleanText before they are printed; the company
    // line in identification is the only raw exception.
    std::string hText(TextSpan f) const { return cleanText(h_->text(f)); }
    std::string v2Text(TextSpan f) const { return cleanText(v2_->text(f)); }
    std::string v3Text(TextSpan f) const { return cleanText(v3_->text(f)); }
    // Dates are shown month first for feet wellfiles and as stored for metric ones.
    std::string date(const std::string& s) const { return presentDates(s, metric_); }

    // Converts inches to device pixels; for example, x = 2.0 at 600 dpi lands at pixel 1200.
    void text(double x, double y, const std::string& s, int font) {
        writeToPrinter(ctx_, x * dpiX_, y * dpiY_, s, font);
    }
    // A value that may be longer than its box (the well's name and location)
    // is set smaller to end inside the box, so it is printed whole.
    void fittedText(double x, double y, const std::string& s, int font) {
        // The fitted width ends 0.1 inch inside the narrower of the box edge and the layout's
        // limit; in the narrow layout that is min(7.99, 7.9) − 0.1 = 7.8 inches.
        const double across = narrow_ ? 7.9 : 10.2;
        writeToPrinter(ctx_, x * dpiX_, y * dpiY_, s, printerFont(font),
                       (std::min(right_, across) - 0.1) * dpiX_);
    }
    // Boxes span the full header width from lm_ to right_, between the given tops and bottoms in
    // inches.
    void box(double top, double bottom) { drawPrintBox(ctx_, lm_, top, right_, bottom, thick_); }

    void logos() {
        Canvas& c = block_.canvas();
        c.drawPoint(Inches(c).at(0.05, 0.05), Pen{1, LineStyle::Solid, kWhite});
        const double credit = narrow_ ? 3.0 : 6.4;
        text(credit, 0.1, "Printed with Veltrum", 2);
        // With a client logo, the picture is placed flush against the right edge at 0.18 inch from
        // the top; without one, "SAMPLE LOG" is written there instead.
        if (auto img = clientLogo(folder_, ctx_.settings.clientLogo)) {
            const double w = pictureWidthInches(*img), h = pictureHeightInches(*img);
            const double rightEdge = narrow_ ? 7.73 : 10.15;
            // For example, a 1.5-inch-wide picture in the narrow layout spans 6.23 to 7.73 inches.
            c.drawImage(Inches(c).box(rightEdge - w, 0.18, rightEdge, 0.18 + h), *img);
        } else {
            text(lm_ + (narrow_ ? 5.0 : 6.4), lm_ + 0.7, "SAMPLE LOG", 4);
        }
        // The logo choice text gives a file and a position; an empty file name means no logo, and
        // a picture that fails to load is skipped.
        const LogoPlacement logo = logoFor(ctx_.settings.logo);
        if (!logo.file.empty()) {
            ensureLogoPictures(folder_);
            if (auto img = loadPicture(folder_ / logo.file))
                c.drawImage(Inches(c).box(logo.x, logo.y, logo.x + pictureWidthInches(*img),
                                          logo.y + pictureHeightInches(*img)),
                            *img);
        }
    }

    // T comes in as the top of the identification text and leaves moved by any page-end shifts
    // that the elevation and depth boxes needed.
    void identification(double& T) {
        const double lx = lm_ + 0.1875, vx = lm_ + 2.0;
        text(lx, T + 0.25, "WELL NAME:", 3);
        fittedText(vx, T + 0.12, hText(hdr::WellName), 5);
        text(lx, T + 0.75, "LOCATION:", 3);
        fittedText(vx, T + 0.625, wellLocationText(*h_), 5);
        // Everything from the company row down sits a quarter inch lower than the name and
        // location.
        T += 0.25;
        // The company is printed as stored, leading blanks and all.
        text(lx, T + 0.9688, "COMPANY:", 3);
        text(vx, T + 0.9688, h_->text(hdr::Company), 1);
        const std::pair<const char*, std::string> rows[] = {
            {"UWI:", hText(hdr::Uwi)},
            {"LICENSE:", hText(hdr::Licence)},
            {"FIELD/POOL:", hText(hdr::FieldName)},
            {"WELLTYPE:", hText(hdr::WellType)},
        };
        // The four rows step by kPitch from T + 1.3751: UWI at 1.3751, licence at 1.7814, field at
        // 2.1877, well type at 2.594.
        double y = T + 1.3751;
        for (const auto& [label, value] : rows) {
            text(lx, y, label, 3);
            text(vx, y, value, 1);
            y += kPitch;
        }
        const std::string province = hText(hdr::Province);
        const std::string code = toUpperAscii(hText(hdr::RegionCode));
        const std::string provinceUpper = toUpperAscii(province);
        // A territory is recognised from either the province text or the region code, compared in
        // upper case.
        const bool territory =
            provinceUpper == "NWT" || provinceUpper == "YK" || code == "NWT" || code == "YK";
        // Feet wellfiles take a state label; metric ones take TERRITORY or PROVINCE.
        text(lx, T + 3.0, !metric_ ? "STATE/COUNTY:" : territory ? "TERRITORY:" : "PROVINCE:", 3);
        text(vx, T + 3.0, province, 1);
        text(lx, T + 3.4066, "COUNTRY:", 3);
        text(vx, T + 3.4066, hText(hdr::Country), 1);
        text(lx, T + 3.8132, "COMMENTS:", 3);
        // Three comment lines at 0.4066-inch spacing, even when some are empty.
        for (std::size_t i = 0; i < 3; ++i)
            text(vx, T + 3.8132 + double(i) * 0.4066, v2Text(hdrv2::Comments.at(i)), 1);
        // The file name is written on the country row, on the right-hand side.
        if (ctx_.settings.printFilename)
            text(lm_ + (narrow_ ? 5.0 : 6.4), T + 3.4066, "FILE: " + trimBlanks(real_.copy.wellName), 3);
        // With T = 2.15 after the quarter-inch shift, the box runs from 0.06 to 7.1798 inches.
        box(T - 2.09, T + 5.0298);

        // Elevations. The elevation and depth boxes stand at fixed places below the
        // identification box; on a short band (cut sheets) a box that would cross
        // the page end goes to the next page whole.
        T += keepRowOnPage(T + 5.2798, 6.0624 - 5.2798 + 0.05, length_) - (T + 5.2798);
        // The step above shifts T by exactly as far as keepRowOnPage moved the box top, with 0.05
        // added to the box's 0.7826-inch height. The right-hand column here holds K.B.-CSG and RT.
        const double rx = lm_ + (narrow_ ? 3.5 : 5.2), rvx = lm_ + (narrow_ ? 5.5 : 7.2);
        text(lx, T + 5.3798, "G.L.:", 3);
        text(vx, T + 5.3798, hText(hdr::GroundElevation) + " " + u_, 1);
        // The right-hand pairs are printed only when their field has text.
        if (const std::string csg = hText(hdr::KbToCasing); !csg.empty()) {
            text(rx, T + 5.3798, "K.B.-CSG ", 3);
            text(rvx, T + 5.3798, csg, 1);
        }
        text(lx, T + 5.7831, "K.B.:", 3);
        text(vx, T + 5.7831, hText(hdr::KbElevation) + " " + u_, 1);
        if (const std::string rt = hText(hdr::RotaryTable); !rt.empty()) {
            text(rx, T + 5.7861, "RT:", 3);
            text(rvx, T + 5.7861, rt, 1);
        }
        // The elevation box is drawn at its shifted place, whether or not any optional row
        // printed.
        box(T + 5.2798, T + 6.0624);

        // Depths.
        T += keepRowOnPage(T + 6.3424, 7.9668 - 6.3424 + 0.05, length_) - (T + 6.3424);
        // Builds, for example, "1200 m MD 1150 m TVD" when md is "1200" and tvd is "1150"; the TVD
        // part is left off when its field is empty.
        auto mdTvd = [&](TextSpan md, TextSpan tvd) {
            std::string s = hText(md) + " " + u_ + " MD ";
            if (const std::string v = hText(tvd); !v.empty()) s += v + " " + u_ + " TVD";
            return s;
        };
        // The top rows keep fixed y positions, so a missing row leaves a gap rather than pulling
        // later rows up.
        if (!hText(hdr::TopOfData.at(0)).empty()) {
            text(lx, T + 6.4424, "Top of Data:", 3);
            text(vx, T + 6.4424, mdTvd(hdr::TopOfData.at(0), hdr::TopOfData.at(1)), 1);
        }
        if (!hText(hdr::TopOfSamples.at(0)).empty()) {
            text(lx, T + 6.8487, "Top of Samples:", 3);
            text(vx, T + 6.8487, mdTvd(hdr::TopOfSamples.at(0), hdr::TopOfSamples.at(1)), 1);
        }
        // Unlike mdTvd, both parts are printed here even when the TVD text is empty.
        auto td = [&](TextSpan f, const char* what) {
            return hText(f.at(0)) + " " + u_ + " MD " + hText(f.at(1)) + " " + u_ + " TVD " + what;
        };
        text(lx, T + 7.255, "Total Depth:", 3);
        text(vx, T + 7.255, td(hdr::TdSamples, "SAMPLES"), 1);
        text(lx, T + 7.6613, "Total Depth:", 3);
        text(vx, T + 7.6613, td(hdr::TdLogs, "LOGS"), 1);
        // The bottom of the depth box is the reference from which draw starts r_.
        box(T + 6.3424, T + 7.9668);
    }

    // --- Line-by-line blocks ------------------------------------------------------

    void beginBlock() {
        // A block does not open in the last half inch of a page.
        r_ = keepRowOnPage(r_, 0.5, length_);
        // Recorded so that endBlock can tell whether any row was added.
        start_ = r_;
    }
    void endBlock() {
        // A block that added no rows draws no box and takes no gap.
        if (r_ == start_) return;
        box(start_, r_);
        r_ += kBlockGap;
    }
    // Advances to the next row and returns the top of its text.
    double nextRow(double height = kRowHeight, double pitch = kPitch, double above = kRowText) {
        // For example, with r_ = 10 and the default pitch, r_ becomes 10.4063 and the text top
        // 10.1063; if that row is pushed onto the next page, r_ moves by the same shift, so the
        // text stays 0.3 above it.
        r_ += pitch;
        const double top = r_ - above;
        r_ += keepRowOnPage(top, height, length_) - top;
        return r_ - above;
    }
    // A negative valueX means the standard value column at 2.0 inches past the margin.
    void row(const std::string& label, const std::string& value, double valueX = -1) {
        const double y = nextRow();
        text(lm_ + 0.1875, y, label, 3);
        text(valueX < 0 ? lm_ + 2.0 : valueX, y, value, 1);
    }
    void heading(const std::string& caption, double x) { text(lm_ + x, nextRow(), caption, 3); }

    void coordinates() {
        beginBlock();
        // Continuation lines print only when the first line has text; then up to two more
        // non-empty lines follow, unlabelled.
        auto lines = [&](const char* label, TextSpan first, TextSpan more) {
            const std::string line1 = hText(first);
            if (line1.empty()) return;
            row(label, line1, lm_ + 3.0);
            for (std::size_t i = 0; i < 2; ++i)
                if (const std::string s = v2Text(more.at(i)); !s.empty()) row("", s, lm_ + 3.0);
        };
        lines("Well Location Coordinates:", hdr::SurfaceCoordinates, hdrv2::SurfaceCoordinates2);
        lines("Bottom Hole Coordinates:", hdr::BottomHoleCoordinates, hdrv2::BottomHoleCoordinates2);
        endBlock();
    }

    void mud() {
        bool any = false;
        // The block is left out entirely unless at least one of the three mud type fields has
        // text.
        for (int r = 1; r <= 3; ++r)
            any = any || !hText(hdr::grid(hdr::Mud, r, 0)).empty();
        if (!any) return;
        beginBlock();
        heading("Mud Type Summary", narrow_ ? 3.25 : 4.31);
        row("Mud Company:", v2Text(hdrv2::MudCompany));
        bool first = true;
        for (int r = 1; r <= 3; ++r) {
            const std::string type = hText(hdr::grid(hdr::Mud, r, 0));
            if (type.empty()) continue;
            // A row reads type, from depth and to depth, for example "Gel 0 m to 800 m"; only the
            // first row carries the label.
            row(first ? "Mud type:" : "", type + " " + hText(hdr::grid(hdr::Mud, r, 1)) + " " + u_ + " to " +
                                              hText(hdr::grid(hdr::Mud, r, 2)) + " " + u_);
            first = false;
        }
        endBlock();
    }

    void dates() {
        beginBlock();
        if (const std::string s = hText(hdr::SpudDate); !s.empty()) row("Spud Date:", date(s));
        if (const std::string s = hText(hdr::TdDate); !s.empty()) row("TD Date:", date(s));
        // Service dates are stored as two froms followed by two tos, so the to for pair p sits at
        // p + 2; a pair whose from is empty is skipped.
        for (std::size_t p = 0; p < 2; ++p) {
            const std::string from = hText(hdr::ServiceDates.at(p)), to = hText(hdr::ServiceDates.at(p + 2));
            if (from.empty()) continue;
            row(p == 0 ? "Consulting From:" : "", date(from) + " to " + date(to));
        }
        endBlock();
    }

    // Sample data intervals 1..6: from, to, interval; the first three in the
    // header, the others in the third record.
    std::string sampleValue(std::size_t i) const {
        // Indices 0 to 8 are in the header and 9 onward in the third record; for example, interval
        // 4's from (index 9) is the third record's index 0.
        return i < 9 ? hText(hdr::SampleIntervals.at(i)) : v3Text(hdrv3::SampleIntervals2.at(i - 9));
    }

    // Intervals two to a row; an interval whose from is not above 0 is left out.
    void pairedRows(const std::string& label, const std::vector<std::string>& intervals,
                    const std::vector<bool>& printed) {
        bool first = true;
        // Rows are grouped by slot pairs, not by printed intervals; with printed flags {true,
        // false, true} the rows are "a" and then "c", not "a; c".
        for (std::size_t i = 0; i < intervals.size(); i += 2) {
            std::string line;
            for (std::size_t j = i; j < i + 2 && j < intervals.size(); ++j) {
                if (!printed[j]) continue;
                if (!line.empty()) line += "; ";
                line += intervals[j];
            }
            if (line.empty()) continue;
            row(first ? label : "", line);
            first = false;
        }
    }

    void sampleData() {
        // The whole block is skipped unless the first interval's from is positive.
        if (!positive(sampleValue(0))) return;
        std::vector<std::string> intervals;
        std::vector<bool> printed;
        for (std::size_t k = 0; k < 6; ++k) {
            const std::string from = sampleValue(3 * k), to = sampleValue(3 * k + 1),
                              step = sampleValue(3 * k + 2);
            intervals.push_back(from + " " + u_ + " to " + to + " " + u_ + " " + step + " " + u_);
            // Each of the six intervals is built from its from, to and step, but printed only when
            // its from is positive.
            printed.push_back(positive(from));
        }
        beginBlock();
        pairedRows("Sample Data:", intervals, printed);
        endBlock();
    }

    void gasData() {
        if (!positive(hText(hdr::GasIntervals.at(0)))) return;
        std::vector<std::string> intervals;
        std::vector<bool> printed;
        for (std::size_t k = 0; k < 3; ++k) {
            // The gas intervals are stored as from/to pairs, so interval k uses slots 2k and 2k +
            // 1.
            const std::string from = hText(hdr::GasIntervals.at(2 * k)),
                              to = hText(hdr::GasIntervals.at(2 * k + 1));
            intervals.push_back(from + " " + u_ + " to " + to + " " + u_);
            printed.push_back(positive(from));
        }
        beginBlock();
        pairedRows("Gas Data: ", intervals, printed);
        endBlock();
    }

    // The first quality row comes from the header and up to two more from the second record; each
    // needs a positive from.
    void sampleQuality() {
        const std::string from = hText(hdr::SampleQuality1.at(0));
        if (!positive(from)) return;
        beginBlock();
        auto line = [&](const std::string& f, const std::string& t, const std::string& q) {
            return f + " " + u_ + " to " + t + " " + u_ + "  " + q;
        };
        row("Sample Quality: ",
            line(from, hText(hdr::SampleQuality1.at(1)), hText(hdr::SampleQuality1.at(2))));
        for (std::size_t k = 0; k < 2; ++k) {
            const std::string f = v2Text(hdrv2::SampleQualityRows.at(3 * k));
            if (!positive(f)) continue;
            row("", line(f, v2Text(hdrv2::SampleQualityRows.at(3 * k + 1)),
                         v2Text(hdrv2::SampleQualityRows.at(3 * k + 2))));
        }
        endBlock();
    }

    void staff() {
        beginBlock();
        if (const std::string firm = hText(hdr::ConsultingFirm); !firm.empty())
            row("Wellsite Consulting Firm:", firm, lm_ + 3.0);
        // Geologists are numbered by the order in which they are shown, so empty slots leave no
        // gap in the numbering.
        int number = 0;
        for (int n = 0; n <= 4; ++n) {
            const auto p = hdr::personnel(n);
            const std::string name = hText(p.name);
            if (name.empty()) continue;
            ++number;
            const double y = nextRow();
            if (number == 1) text(lm_ + 0.1875, y, "Wellsite Geologist:", 3);
            text(lm_ + 2.2, y, std::to_string(number) + ") " + name, 1);
            const std::string from = hText(p.from), to = hText(p.to);
            // The depth range is written only when its to depth is positive.
            if (positive(to))
                text(lm_ + 4.5, y, "From " + from + " " + u_ + " to " + to + " " + u_ + " MD", 1);
        }
        if (const std::string remarks = hText(hdr::PersonnelRemarks); !remarks.empty())
            row("Remarks: ", remarks);
        endBlock();
    }

    void sizes() {
        beginBlock();
        const std::string sizeUnit = metric_ ? "mm" : "inch";
        // value(r, c) gives size (c = 0), from (c = 1) or to (c = 2) for row r; a row is skipped
        // when its size is not positive.
        auto list = [&](const char* label, bool& labelled, auto value) {
            for (int r = 0; r < 5; ++r) {
                const std::string size = value(r, 0);
                if (!positive(size)) continue;
                const double y = nextRow();
                if (!labelled) text(lm_ + 0.1875, y, label, 3);
                labelled = true;
                text(lm_ + 2.0, y, size + " " + sizeUnit, 1);
                text(lm_ + 3.5, y, "From " + value(r, 1) + " " + u_ + " to " + value(r, 2) + " " + u_ + " MD",
                     1);
            }
        };
        // Each flag is shared by the header call and the second-record call, so the label appears
        // once on the first printed row of its kind.
        bool hole = false, casing = false;
        list("Hole Size:", hole, [&](int r, int c) { return hText(hdr::grid(hdr::HoleSizes, r + 1, c)); });
        list("Hole Size:", hole,
             [&](int r, int c) { return v2Text(hdrv2::HoleSizes6to8.at(std::size_t(r * 3 + c))); });
        list("Casing:", casing, [&](int r, int c) { return hText(hdr::grid(hdr::Casing, r + 1, c)); });
        list("Casing:", casing,
             [&](int r, int c) { return v2Text(hdrv2::Casing6to8.at(std::size_t(r * 3 + c))); });
        endBlock();
    }

    void formations() {
        beginBlock();
        if (const std::string f = hText(hdr::BottomFormation.at(0)); !f.empty())
            row("Bottom Formation:", f + " (" + hText(hdr::BottomFormation.at(1)) + ")");
        if (const std::string s = hText(hdr::WellStatus); !s.empty()) row("Well Status:", s);
        int shown = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            const std::string name = hText(hdr::ProducingFormations.at(i));
            if (name.empty()) continue;
            // The number shows the slot (i + 1), not the count shown, so an empty middle slot
            // leaves a gap in the numbering; the text in brackets is stored three slots later.
            row(shown++ == 0 ? "Producing zones/formations:" : "",
                std::to_string(i + 1) + ") " + name + " (" + hText(hdr::ProducingFormations.at(i + 3)) + ")",
                lm_ + 3.0);
        }
        endBlock();
    }

    // --- Summaries ----------------------------------------------------------------

    std::vector<Entry> cores() const {
        std::vector<Entry> out;
        for (int n = 1; n <= 20; ++n) {
            const auto c = hdr::core(n);
            const std::string type = hText(c.type), formation = hText(c.formation), from = hText(c.from),
                              to = hText(c.to), cut = hText(c.cut), rec = hText(c.recovered);
            // An entry is made only when a field other than the type has text; a core with only a
            // type is left out.
            if (formation.empty() && from.empty() && to.empty() && cut.empty() && rec.empty()) continue;
            Entry e;
            e.push_back({"Core type:", type, {}});
            e.push_back({"Formation:",
                         std::to_string(n) + ") " + formation + "  From  " + from + " " + u_ + "  to " + to +
                             " " + u_,
                         {}});
            // The extras put the recovered label and value on the cut row, at offsets that depend
            // on the layout and the column.
            e.push_back({"Cut:",
                         cut + " " + u_,
                         {{3.5, 3.0, 8.0, "Recovered:", 3}, {5.0, 4.2, 9.2, rec + " " + u_, 1}}});
            // The comment lines for a core come from a block and two line indices in the second
            // record; only non-empty lines are added.
            const CoreCommentLines lines = coreCommentLines(n);
            for (int l : {lines.first, lines.second})
                if (const std::string s = v2Text(hdrv2::dstLine(lines.block, l)); !s.empty())
                    e.push_back({"", s, {}});
            out.push_back(std::move(e));
        }
        return out;
    }

    std::vector<Entry> tests() const {
        std::vector<Entry> out;
        for (int n = 1; n <= 10; ++n) {
            const auto d = hdr::dst(n);
            const std::string company = hText(d.company), formation = hText(d.formation),
                              type = hText(d.type), from = hText(d.from), to = hText(d.to),
                              flow = hText(d.flow), recovery = hText(d.recovery);
            if (company.empty() && formation.empty() && type.empty() && from.empty() && to.empty() &&
                flow.empty() && recovery.empty())
                continue;
            Entry e;
            e.push_back({"Company:", company, {{4.0, 3.5, 8.25, "Type:", 3}, {5.0, 4.2, 8.95, type, 1}}});
            e.push_back({"Formation:",
                         narrow_ ? formation + "  From: " + from + " " + u_ + "  to: " + to + " " + u_
                                 : formation + " From: " + from + " " + u_ + " to: " + to + " " + u_,
                         {}});
            e.push_back({"Flow:", flow, {}});
            for (int l : {0, 1})
                if (const std::string s = v2Text(hdrv2::dstLine(n, l)); !s.empty()) e.push_back({"", s, {}});
            e.push_back({"Recovery:", recovery, {}});
            for (int l : {5, 6})
                if (const std::string s = v2Text(hdrv2::dstLine(n, l)); !s.empty()) e.push_back({"", s, {}});
            out.push_back(std::move(e));
        }
        return out;
    }

    std::vector<Entry> runs() const {
        std::vector<Entry> out;
        for (int n = 1; n <= 20; ++n) {
            const auto w = hdr::loggingRun(n);
            const std::string company = hText(w.company), from = hText(w.from), to = hText(w.to),
                              suite = hText(w.suite), remarks = hText(w.remarks);
            if (company.empty() && from.empty() && to.empty() && suite.empty() && remarks.empty()) continue;
            Entry e;
            const std::string run = freeNumber(n);
            // The narrow layout puts the company before the run number; the wide layout puts the
            // run number first.
            e.push_back(
                {"Company: ", narrow_ ? company + "  Run " + run : " Run " + run + "  " + company, {}});
            e.push_back({"Interval:",
                         narrow_ ? "From " + from + " " + u_ + " to " + to + " " + u_
                                 : " From: " + from + " " + u_ + " to: " + to + " " + u_,
                         {}});
            e.push_back({"Log Suite:", suite, {}});
            e.push_back({"Remarks:", remarks, {}});
            out.push_back(std::move(e));
        }
        return out;
    }

    // Narrow: one entry after another. Wide: odd entries on the left, even
    // entries on the same rows on the right.
    void summary(const std::vector<Entry>& entries, const std::string& caption, double headingX,
                 bool wireline) {
        // No entries means no block, no heading and no gap.
        if (entries.empty()) return;
        beginBlock();
        heading(caption, headingX);
        const double lx = lm_ + 0.1875;
        auto put = [&](const EntryRow& er, double y, double labelX, double valueX, bool rightColumn) {
            text(labelX, y, er.label, 3);
            text(valueX, y, er.value, 1);
            for (const Extra& x : er.extras)
                text(lm_ + (narrow_ ? x.narrowX : rightColumn ? x.rightX : x.leftX), y, x.text, x.font);
        };
        if (narrow_) {
            for (const Entry& e : entries)
                for (const EntryRow& er : e)
                    put(er, nextRow(), lx, lm_ + 2.0, false);
        } else {
            // For example, a 4-row entry beside a 6-row entry takes 6 rows, and the left column
            // stays blank on the last two; an odd final entry stands alone on the left.
            for (std::size_t i = 0; i < entries.size(); i += 2) {
                const Entry& left = entries[i];
                const Entry* right = i + 1 < entries.size() ? &entries[i + 1] : nullptr;
                const std::size_t rows = std::max(left.size(), right ? right->size() : 0);
                for (std::size_t k = 0; k < rows; ++k) {
                    const double y = nextRow();
                    if (k < left.size()) put(left[k], y, lx, lm_ + 1.5, false);
                    if (right && k < right->size())
                        put((*right)[k], y, lm_ + 5.25, lm_ + (wireline ? 6.6 : 6.25), true);
                }
            }
        }
        endBlock();
    }

    // --- Legends ------------------------------------------------------------------

    void lithologyLegend() {
        beginBlock();
        heading("LITHOLOGY SYMBOLS", narrow_ ? 2.75 : 4.14);
        std::vector<int> codes;
        // 39 codes, 1 to 36 plus 38, 40 and 42, laid out three to a row in 13 rows; a code with no
        // name keeps its slot empty.
        for (int c = 1; c <= 36; ++c)
            codes.push_back(c);
        for (int c : {38, 40, 42})
            codes.push_back(c);
        Canvas& canvas = block_.canvas();
        const int colour = ctx_.settings.colour ? 1 : 0;
        for (std::size_t i = 0; i < codes.size(); i += 3) {
            // The row's lower edge; the swatch stands 0.164 above it.
            const double y = nextRow(0.2, 0.35, 0.18) + 0.18;
            for (std::size_t col = 0; col < 3 && i + col < codes.size(); ++col) {
                const int code = codes[i + col];
                const std::string_view name = lithologyName(code);
                if (name.empty()) continue;
                // Swatches stand at 0.625 + 2.3·col and names at 1.625 + 2.3·col, measured from
                // the page edge rather than from lm_.
                Lithologies::defLitho(canvas, std::uint8_t(code), std::uint8_t(code), colour, 0.164, y,
                                      0.625 + 2.3 * double(col));
                text(1.625 + 2.3 * double(col), y - 0.15, std::string(name), 2);
            }
        }
        // An extra 0.1 inch below the last row keeps the box clear of the swatches.
        r_ += 0.1;
        endBlock();
    }

    void accessoryLegend() {
        beginBlock();
        heading("ACCESSORY SYMBOLS", narrow_ ? 2.75 : 3.95);
        Canvas& canvas = block_.canvas();
        const int colour = ctx_.settings.colour ? 1 : 0;
        auto group = [&](int from, int to) {
            std::vector<int> codes;
            for (int c = from; c <= to; ++c)
                if (!slotSymbolName(c).empty()) codes.push_back(c);
            for (std::size_t i = 0; i < codes.size(); i += 4) {
                // The first row of each group takes a pitch of 0.27 and later rows 0.17; y again
                // works out to r_.
                const double y = nextRow(0.2, 0.17 + (i == 0 ? 0.1 : 0), 0.2) + 0.2;
                for (std::size_t col = 0; col < 4 && i + col < codes.size(); ++col) {
                    const int code = codes[i + col];
                    accessories::defAccs(canvas, {std::uint8_t(code), 0, 0, 0, 0, 0},
                                         0.625 + 1.75 * double(col), y, 0.164, colour);
                    text(1.0 + 1.75 * double(col), y - 0.2, std::string(slotSymbolName(code)), 2);
                }
            }
        };
        // Only codes with a symbol name are drawn, four to a row, in three ranges with a heading
        // before each of the last two.
        group(1, 34);
        heading("STRINGERS", narrow_ ? 3.45 : 4.45);
        group(51, 59);
        heading("FOSSIL SYMBOLS", narrow_ ? 3.125 : 4.2);
        group(101, 127);
        r_ += 0.1;
        endBlock();
    }

    PrintContext& real_;
    // block_ is declared ahead of ctx_ because ctx_ is initialised from block_.ctx(), and members
    // are initialised in declaration order.
    RecordedBlock block_;
    PrintContext& ctx_;
    std::filesystem::path folder_;
    bool narrow_;
    const HeaderRecord* h_ = nullptr;
    const HeaderV2Record* v2_ = nullptr;
    const HeaderV3Record* v3_ = nullptr;
    bool metric_ = true;
    std::string u_;
    // These defaults are overwritten in the constructor before any drawing.
    double lm_ = 0, right_ = 0, dpiX_ = 600, dpiY_ = 600, thick_ = 15, length_ = 11;
    // r_ is the running position in inches down the pages; start_ is the top of the open block.
    double r_ = 0, start_ = 0;
};

void printHeader(PrintContext& ctx, const std::filesystem::path& folder, bool narrow) {
    const char* label =
        narrow ? "PrinterOutputForm.Plot_Narrow_Header" : "PrinterOutputForm.Plot_wide_header";
    try {
        // A page under 2 inches is logged with code 1 and nothing is printed.
        if (ctx.doc.pageHeight() < 2) {
            writeErrorLog(label, 1, "Page size should be greater than 2 inches.");
            return;
        }
        // A second job in the same document starts its header on a page of its own
        // rather than over what the first job printed.
        if (ctx.job.pagePos > 0 && ctx.doc.pageNumber() > 0) {
            // The page break comes first, and pagePos is set back to 0 after it.
            ctx.pageBreak();
            ctx.job.pagePos = 0;
        }
        // A new painter is built for each header, so no layout state carries from one header to
        // the next.
        HeaderPainter(ctx, folder, narrow).draw();
    } catch (const std::exception& e) {
        // Any exception from the drawing is logged with code 0, and the header stops where it
        // failed.
        writeErrorLog(label, 0, e.what());
    }
}

} // namespace

void plotNarrowHeader(PrintContext& ctx, const std::filesystem::path& programFolder) {
    printHeader(ctx, programFolder, true);
}

void plotWideHeader(PrintContext& ctx, const std::filesystem::path& programFolder) {
    printHeader(ctx, programFolder, false);
}

void installHeaderHooks(PrintHooks& hooks, const std::filesystem::path& programFolder, MessageSink& sink) {
    // The program folder is copied into the hook, but the sink below is captured by reference, so
    // it must outlive the hooks.
    hooks.wellHeader = [programFolder](PrintContext& ctx) {
        if (ctx.settings.layout == Layout::Narrow)
            plotNarrowHeader(ctx, programFolder);
        else
            plotWideHeader(ctx, programFolder);
    };
    hooks.coreHeader = [&sink](PrintContext& ctx) {
        if (ctx.settings.layout == Layout::Narrow)
            plotNarrowCoreHeader(ctx, sink);
        else
            plotWideCoreHeader(ctx, sink);
    };
    hooks.columnLegend = [](PrintContext& ctx) {
        if (ctx.settings.layout == Layout::Narrow)
            plotNarrowColumnLegend(ctx, ctx.job.pagePos);
        else
            plotWideColumnHeader(ctx, ctx.job.pagePos);
    };
}

} // namespace vt::plot
