/*
 * Prints the body of a well log row by row onto the print context's canvas, in the narrow or the
 * wide layout. plotLog builds a LogBody. Its run reads scale, row height and column positions,
 * sets up the curve plotter, gas ratios and annotation marks, then walks depth indices from the
 * start of the range to its end. Each row draws marks, curves, lithology, accessories, symbols,
 * texts and the depth column, then its depth line. A page end backs up eleven rows and restarts
 * the page grid. Depth records come through a windowed reader, and job.pagePos tells the next
 * printed item where this log stopped.
 */
#include "plot/log_body.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <numbers>
#include <optional>

#include "plot/accessories.h"
#include "plot/annotation_marks.h"
#include "plot/depth_column_print.h"
#include "plot/gas_ratio_print.h"
#include "plot/lithologies.h"
#include "plot/plot_points.h"
#include "plot/printer_fonts.h"
#include "plot/text_box.h"
#include "wellfile/depth_items.h"
#include "wellfile/depth_lookups.h"
#include "wellfile/error_log.h"
#include "wellfile/header_record.h"
#include "wellfile/numbers.h"
#include "wellfile/text_fields.h"
#include "wellfile/text_records.h"

namespace vt::plot {

// All positions are in inches. The narrow layout places every column at a fixed offset from the
// left margin L. The wide layout puts the depth column items at fixed page positions, the symbol
// columns after B and the second curve track at T. The narrow layout has no second track, so its
// bounds are zero.
BodyColumns bodyColumns(Layout layout, double L, double B, double T) {
    BodyColumns c{};
    if (layout == Layout::Narrow) {
        c.trackLeft = L;
        c.trackRight = L + 3.125;
        c.track2Left = c.track2Right = 0;
        c.depthLabelX = L + 3.163;
        c.leftItemX = L + 3.125;
        c.rightItemX = L + 3.641;
        c.cameraX = L + 3.325;
        c.labelBoxLeft = L + 3.175;
        c.labelBoxRight = L + 3.591;
        c.oilStainX = L + 3.7;
        c.porosityTypeX = L + 3.791;
        c.porosityRight = L + 4.22;
        c.lithologyX = L + 4.12;
        c.grainLeft = L + 4.999;
        c.roundnessX = L + 5.32;
        c.sortingX = L + 5.42;
        c.rockIndexX = L + 5.6;
        c.descriptionLeft = L + 5.79;
        c.descriptionRight = L + 8.0;
        c.grainCell = 0.295 / 6;
        c.porosityCell = 0.313 / 5;
    } else {
        c.trackLeft = L;
        c.trackRight = L + 2.825;
        c.track2Left = T;
        c.track2Right = T + 2.685;
        c.depthLabelX = 2.85;
        c.leftItemX = 2.825;
        c.rightItemX = 3.325;
        c.cameraX = 3.0;
        c.labelBoxLeft = 2.875;
        c.labelBoxRight = 3.271;
        c.oilStainX = B + 0.06;
        c.porosityTypeX = B + 0.16;
        c.porosityRight = B + 0.59;
        c.lithologyX = B + 0.49;
        c.grainLeft = B + 1.369;
        c.roundnessX = B + 1.68;
        c.sortingX = B + 1.79;
        c.rockIndexX = B + 1.97;
        c.descriptionLeft = B + 2.15;
        c.descriptionRight = B + 4.36;
        c.grainCell = 0.298 / 6;
        c.porosityCell = 0.313 / 5;
    }
    return c;
}

std::string depthLabelText(double depth) {
    // The depth is rounded to one decimal before formatting. Positive values get a leading space,
    // which negative values do not.
    const double r = std::round(depth * 10) / 10;
    std::string s = shortestNumber(r);
    return r > 0 ? " " + s : s;
}

namespace {

constexpr Colour kGrey{50, 50, 50};
// Records are read in windows of this many, so a long log takes a few large reads instead of one
// read per row.
constexpr int kRecordWindow = 1024; // depth records read at once

// Depth records of the log in windows, so a long log is read in a few large reads.
class RecordWindow {
public:
    explicit RecordWindow(fs::path file) : file_(std::move(file)) {}
    // On a miss, the window is reloaded to start 16 records before k (never before 0). The step
    // back of up to eleven rows at a page end then stays inside the window and needs no new read.
    const DepthRecord& at(std::int64_t k) {
        if (k < first_ || k >= first_ + std::int64_t(records_.size())) {
            first_ = std::max<std::int64_t>(0, k - 16);
            records_ = readDepthRecords(file_, first_, kRecordWindow);
        }
        return records_[std::size_t(k - first_)];
    }

private:
    fs::path file_;
    std::int64_t first_ = 0;
    std::vector<DepthRecord> records_;
};

class LogBody {
public:
    LogBody(PrintContext& ctx, Layout layout, const PrintRange& range)
        : ctx_(ctx), layout_(layout), wide_(layout == Layout::Wide), range_(range),
          records_(ctx.copy.paths.depthRecord) {}

    void run();

private:
    Canvas& canvas() { return ctx_.canvas(); }
    // Converts inches to device pixels with the resolution read in run().
    Point at(double x, double y) const { return {x * dpiX_, y * dpiY_}; }
    void vline(double x, double y1, double y2, double widthPx, bool dotted) {
        canvas().drawLine(at(x, y1), at(x, y2),
                          Pen{widthPx, dotted ? LineStyle::Dot : LineStyle::Solid, kBlack});
    }
    void hline(double y, double x1, double x2, double widthPx, bool dotted) {
        canvas().drawLine(at(x1, y), at(x2, y),
                          Pen{widthPx, dotted ? LineStyle::Dot : LineStyle::Solid, kBlack});
    }
    void text(double x, double top, std::string_view s, const Font& f) {
        canvas().drawText(at(x, top), s, f, kBlack);
    }
    Font rowFont() const { return Font{"Arial", rowPoints_, false, false}; }
    double textPoints(int storedSize, bool narrowItem);

    void pageStart(double y);
    void curveGrid(double x0, double width, int decades, bool logarithmic, double yTop);
    void drawRow(std::int64_t k, double d, double y, const DepthRecord& r);
    void texts(double y, const DepthRecord& r);
    void symbols(double y, const DepthRecord& r);
    void oilStain(int code, double y);
    void textItem(const TextRecord& t, double x, double width, double y, bool extra);
    void description(const TextRecord& t, double y);
    void depthColumn(double d, double y, const DepthRecord& r);
    void depthLine(double d, double y);
    void pageEnd(std::int64_t& k, double& d, double& y);
    // Rounded to hundredths so that repeated steps do not drift. For example, with top 1000 and
    // step 0.1, index 3 gives 1000.3.
    double depthOf(std::int64_t k) const { return std::round((top_ + double(k) * step_) * 100) / 100; }

    PrintContext& ctx_;
    Layout layout_;
    bool wide_;
    PrintRange range_;
    RecordWindow records_;
    std::unique_ptr<PlotPoints> curves_;
    std::unique_ptr<GasRatioRows> gas_; // only when the job asks for the gas ratios
    int gasTrack_ = 1;
    std::vector<AnnotationMark> marks_;
    BodyColumns col_{};
    double dpiX_ = 600, dpiY_ = 600;
    // Defaults hold only until run() overwrites them from the well and the print settings.
    double top_ = 0, step_ = 1, h_ = 0.1, pageHeight_ = 11, usable_ = 11;
    double rowPoints_ = 8, e_ = 1, textPoints_ = 8;
    // s_ is the print scale and w_ the well header's scale; their ratio scales text. b_ is the
    // depth label interval in depth units.
    int s_ = 240, w_ = 240, b_ = 50;
    bool metric_ = true, coreLog_ = false;
    SidewallDepths sidewalls_{};
    std::array<std::string, 60> pressurePoints_{};
};

// Stored sizes map to a fraction of the row height. With h_ 0.1, e_ 1, a size of 7 (factor 0.683)
// and equal scales, the result is 0.1 × 0.683 × 72 ≈ 4.92 points.
double LogBody::textPoints(int size, bool narrowItem) {
    double f = 0;
    if (size >= 6 && size <= 8)
        f = 0.683;
    else if (size >= 9 && size <= 12)
        f = 0.78;
    else if (size >= 13 && size <= 16)
        f = narrowItem ? 1.194 : 1.192;
    // Any other stored size keeps the size last set.
    if (f > 0) textPoints_ = h_ * e_ * f * 72 * std::sqrt(double(s_) / w_);
    return textPoints_;
}

void LogBody::curveGrid(double x0, double width, int decades, bool logarithmic, double yTop) {
    // Grid lines run slightly past the page bottom, so that they meet the next page. The blank
    // area below the last row is whited out at the end of run.
    const double yEnd = pageHeight_ + 0.02;
    if (!logarithmic) {
        // 21 lines divide the track into twentieths; every fifth line is solid and 2 px wide, the
        // rest dotted and 1 px.
        for (int i = 0; i <= 20; ++i) {
            const bool heavy = i % 5 == 0;
            vline(x0 + i * width / 20, yTop, yEnd, heavy ? 2 : 1, !heavy);
        }
        return;
    }
    // Each decade gets lines at log10(1..10). The n=10 line of one decade lies on the n=1 line of
    // the next. With width 3.125 and 4 decades, a decade is 0.78125 in, and the n=2 line sits
    // 0.235 in into it.
    const double decade = width / decades;
    int count = 0;
    for (int k = 0; k < decades; ++k)
        for (int n = 1; n <= 10; ++n, ++count) {
            const bool heavy = n == 1 || n == 10;
            vline(x0 + (std::log10(double(n)) + k) * decade, yTop, yEnd, heavy ? 2 : 1, !heavy);
        }
}

void LogBody::pageStart(double y) {
    // The reported page number is never below 1.
    if (ctx_.hooks.progress) ctx_.hooks.progress(std::max(1, ctx_.doc.pageNumber()));
    if (ctx_.hooks.keepAlive) ctx_.hooks.keepAlive();
    const double yTop = y - h_, yEnd = pageHeight_ + 0.02;
    const CurveSet& cs = ctx_.copy.curves;
    if (!wide_) {
        // The narrow layout has one four-decade track. The wide layout adds a second five-decade
        // track.
        curveGrid(col_.trackLeft, 3.125, 4, cs.trackIsLogarithmic(1), yTop);
        for (double x : {3.641, 3.766, 3.906})
            vline(ctx_.job.leftMargin + x, yTop, yEnd, 4, false);
        for (double x : {5.3905, 5.547, 5.7625, 7.98})
            vline(ctx_.job.leftMargin + x, yTop, yEnd, 3, false);
    } else {
        const double B = ctx_.job.symbolBlockX;
        curveGrid(col_.trackLeft, 2.825, 4, cs.trackIsLogarithmic(1), yTop);
        curveGrid(col_.track2Left, 2.684, 5, cs.trackIsLogarithmic(2), yTop);
        vline(0.01, yTop, yEnd, 3, false);
        for (double x : {B, B + 0.125})
            vline(x, yTop, yEnd, 4, false);
        for (double x : {B + 1.7605, B + 1.917, B + 2.13, 10.4})
            vline(x, yTop, yEnd, 3, false);
    }
    // Porosity and grain size grids, their outer lines heavy.
    const double poroLeft = col_.porosityRight - (wide_ ? 0.312 : 0.314);
    const double poroStep = wide_ ? 0.0622 : 0.0626;
    for (int i = 1; i < 5; ++i)
        vline(poroLeft + i * poroStep, yTop, yEnd, 1, true);
    vline(poroLeft, yTop, yEnd, 3, false);
    vline(col_.porosityRight, yTop, yEnd, 3, false);
    const double grainStep = 0.04916667;
    for (int i = 1; i < 6; ++i)
        vline(col_.grainLeft + i * grainStep, yTop, yEnd, 1, true);
    vline(col_.grainLeft, yTop, yEnd, 3, false);
    vline(col_.grainLeft + (wide_ ? 0.298 : 0.298), yTop, yEnd, 3, false);
}

void LogBody::oilStain(int code, double y) {
    // Codes outside 1 to 4 draw nothing.
    if (code < 1 || code > 4) return;
    const double r = h_ / 3.3;
    const Point c = at(col_.oilStainX, y - h_ / 2);
    const double rx = r * dpiX_, ry = r * dpiY_;
    const Pen pen{1, LineStyle::Solid, kBlack};
    // Builds 25 points along an arc from angle from to angle to. y is subtracted because page y
    // grows downward.
    auto half = [&](double from, double to) {
        std::vector<Point> pts;
        for (int i = 0; i <= 24; ++i) {
            const double a = from + (to - from) * i / 24;
            pts.push_back({c.x + rx * std::cos(a), c.y - ry * std::sin(a)});
        }
        return pts;
    };
    switch (code) {
    case 1: { // dead: the right half, closed by the vertical diameter
        // The arc from -pi/2 to pi/2 is the right half; as a polygon it is closed along the
        // vertical diameter.
        auto pts = half(-std::numbers::pi / 2, std::numbers::pi / 2);
        canvas().drawPolygon(pts, pen, std::nullopt);
        break;
    }
    case 2:
        canvas().drawEllipse(c, rx, ry, pen, std::nullopt);
        break;
    case 3: { // spotty: a disc whose left half is white again
        canvas().drawEllipse(c, rx, ry, pen, kBlack);
        // The left half is filled white with no outline, over the black disc drawn first.
        auto pts = half(std::numbers::pi / 2, 3 * std::numbers::pi / 2);
        canvas().drawPolygon(pts, std::nullopt, kWhite);
        break;
    }
    case 4:
        canvas().drawEllipse(c, rx, ry, pen, kBlack);
        break;
    }
}

void LogBody::symbols(double y, const DepthRecord& r) {
    const double top = y - h_;
    const Font f = rowFont();
    if (int code = r.rounding(); code >= 1 && code <= 4)
        text(col_.roundnessX, top, std::string(1, "AaRr"[code - 1]), f);
    if (int code = r.sorting(); code >= 1 && code <= 3)
        text(col_.sortingX, top, std::string(1, "wmp"[code - 1]), f);
    if (int code = r.porosityType(); code >= 1 && code <= 9) {
        static constexpr std::string_view kTypes = "x iov p m o f e fn";
        // Each type takes two characters: code 1 reads "x " at 0 and code 9 reads "fn" at 16. The
        // bounds check guards the index.
        const std::size_t at = std::size_t(2 * code - 2);
        if (at < kTypes.size()) text(col_.porosityTypeX, top, kTypes.substr(at, 2), f);
    }
    // Porosity cells counted from the column's right edge, grain size from the left.
    auto cells = [&](int count, double edge, double width, bool fromRight, std::uint8_t upper,
                     std::uint8_t lower) {
        for (int n = 1; n <= count; ++n) {
            const double x1 = fromRight ? edge - n * width : edge + (n - 1) * width;
            const unsigned bit = 1u << (n - 1);
            if (upper & bit)
                canvas().fillBox(Rect{x1 * dpiX_, top * dpiY_, (x1 + width) * dpiX_, (y - h_ / 2) * dpiY_},
                                 kGrey);
            if (lower & bit)
                canvas().fillBox(Rect{x1 * dpiX_, (y - h_ / 2) * dpiY_, (x1 + width) * dpiX_, y * dpiY_},
                                 kGrey);
        }
    };
    auto porosity = [&] {
        cells(5, col_.porosityRight, col_.porosityCell, true, r.porosity(Half::Upper),
              r.porosity(Half::Lower));
    };
    auto grain = [&] {
        cells(6, col_.grainLeft, col_.grainCell, false, r.grainSize(Half::Upper), r.grainSize(Half::Lower));
    };
    if (wide_) {
        grain();
        porosity();
    } else {
        porosity();
        grain();
    }
    // Ten labels for codes 1 to 10; other codes print nothing.
    static constexpr const char* kRockIndex[] = {"I",  "IA",  "IB",  "IC",  "ID",
                                                 "II", "IIA", "IIB", "III", "IV"};
    if (int code = r.rockIndex(); code >= 1 && code <= 10)
        text(col_.rockIndexX, top, kRockIndex[code - 1], f);
    oilStain(r.oilStain(), y);
}

void LogBody::textItem(const TextRecord& t, double x, double width, double y, bool extra) {
    const double top = y - h_;
    // The box height is stored in twips, 1440 to the inch. On cut sheets the box is cut at the
    // usable length so it does not run into the page end.
    double bottom = top + t.heightTwips() / 1440.0;
    if (ctx_.settings.cutSheet) bottom = std::min(bottom, usable_);
    std::string s = t.storedText();
    Align align = Align::Left;
    // A leading ".L" or ".R" sets left or right alignment and is not printed.
    if (s.rfind(".L", 0) == 0)
        s = s.substr(2);
    else if (s.rfind(".R", 0) == 0) {
        s = s.substr(2);
        align = Align::Right;
    }
    s = cleanText(s);
    // The narrow size variant applies only to engineering items in the narrow layout.
    const Font f{"Arial", textPoints(t.fontSize(), !wide_ && !extra), false, false};
    drawTextBox(canvas(), Rect{x * dpiX_, top * dpiY_, (x + width) * dpiX_, bottom * dpiY_}, s, f, align);
}

void LogBody::description(const TextRecord& t, double y) {
    // The stored text as typed: its line breaks count, so it is not cleaned.
    const std::string raw = getRawText(t.raw, textKindInfo(TextKind::Lithology).text);
    const std::string s = formatLithoText(t.intervalTop(), t.intervalBottom(), raw);
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // Any byte from 0 to 9 ends the text, so nothing after it is printed.
        if (c <= 9) break;
        if (c == '\r' || c == '\n') {
            // A Windows line end is one break, not two.
            if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
            out.push_back('\n');
            continue;
        }
        out.push_back(char(c));
    }
    const double top = y - h_;
    // A description may hang down up to twenty rows below its anchor row.
    double bottom = top + 20 * h_;
    if (ctx_.settings.cutSheet) bottom = std::min(bottom, usable_);
    const Font f{"Arial", textPoints(t.fontSize(), false), false, false};
    drawTextBox(
        canvas(),
        Rect{col_.descriptionLeft * dpiX_, top * dpiY_, col_.descriptionRight * dpiX_, bottom * dpiY_},
        trimBlanks(out), f, Align::Left);
}

void LogBody::depthColumn(double d, double y, const DepthRecord& r) {
    Canvas& c = canvas();
    const double openStep = ctx_.copy.step;
    // Sidewall cores and pressure points are looked up at one open-file step above the row depth.
    const double lookup = d - openStep;
    if (!sidewallCoreAt(float(lookup), float(step_), sidewalls_).empty())
        printDepthItem(c, "SI", col_.leftItemX, 0.1, h_, y, DepthSide::Left, ctx_.job.depthColumn);
    if (!pressurePointAt(float(lookup), float(step_), pressurePoints_).empty())
        text(col_.leftItemX, y - h_, "P", printerFont(1));

    const std::string left = r.leftItemBytes(), right = r.rightItemBytes();
    bool leftPattern = false, rightPattern = false;
    auto startsWith = [](const std::string& s, std::string_view p) { return s.compare(0, p.size(), p) == 0; };
    // Only these left prefixes, or a packed pattern, are printed. A packed pattern is remembered
    // so that the formation top bar on that side is not drawn over it.
    if (startsWith(left, "CO") || startsWith(left, "NF") || startsWith(left, "RF") ||
        startsWith(left, "SI") || depthitems::isPackedPattern(left)) {
        printDepthItem(c, left, col_.leftItemX, 0.1, h_, y, DepthSide::Left, ctx_.job.depthColumn);
        leftPattern = depthitems::isPackedPattern(left);
    }
    // The right item prints when it starts with one of these letters or is a packed pattern.
    if (!right.empty() && (std::string_view("C012WPS").find(right[0]) != std::string_view::npos ||
                           depthitems::isPackedPattern(right))) {
        printDepthItem(c, right, col_.rightItemX, 0.1, h_, y, DepthSide::Right, ctx_.job.depthColumn);
        rightPattern = depthitems::isPackedPattern(right);
    }
    if (r.cameraPicture() != 0) {
        // A small camera: body, lens and viewfinder, as wide as a row is tall.
        const double s = std::min(0.12, h_ * 0.8), x0 = col_.cameraX, y0 = y - h_ + (h_ - s * 0.7) / 2;
        const Pen pen{1, LineStyle::Solid, kBlack};
        c.drawBox(Rect{x0 * dpiX_, (y0 + s * 0.15) * dpiY_, (x0 + s) * dpiX_, (y0 + s * 0.7) * dpiY_}, pen);
        c.fillBox(Rect{(x0 + s * 0.15) * dpiX_, y0 * dpiY_, (x0 + s * 0.4) * dpiX_, (y0 + s * 0.15) * dpiY_},
                  kBlack);
        c.drawCircle(at(x0 + s / 2, y0 + s * 0.42), s * 0.18 * dpiX_, pen);
    }

    const std::string label = depthitems::formationTopText(r.formationTopBytes());
    const std::string trimmed = trimBlanks(label);
    const double top = y - h_;
    // A formation top takes the row's label space. Black bars mark the zone edges, except on a
    // side that holds a packed pattern, and the early return leaves the depth label out.
    if (!trimmed.empty()) {
        const double zoneLeft = wide_ ? 2.825 : ctx_.job.leftMargin + 3.125;
        const double zoneRight = wide_ ? 3.271 : ctx_.job.leftMargin + 3.591;
        if (!leftPattern)
            c.fillBox(Rect{zoneLeft * dpiX_, top * dpiY_, (zoneLeft + 0.05) * dpiX_, y * dpiY_}, kBlack);
        if (!rightPattern)
            c.fillBox(Rect{zoneRight * dpiX_, top * dpiY_, (zoneRight + 0.05) * dpiX_, y * dpiY_}, kBlack);
        const Font f{"Arial", 6, false, false};
        drawTextBox(
            c, Rect{col_.labelBoxLeft * dpiX_, top * dpiY_, col_.labelBoxRight * dpiX_, (y + 0.06) * dpiY_},
            trimmed, f, Align::Centre, /*verticalCentre=*/true);
        return;
    }
    // Core logs label every 5 depth units (llround(d*10) divisible by 50). Other logs label depths
    // whose rounded value is divisible by b_; for example, with b_ 50, depth 1050 is labelled.
    const bool labelled = coreLog_ ? std::llround(d * 10) % 50 == 0 : std::llround(d) % b_ == 0;
    if (labelled) text(col_.depthLabelX, top, depthLabelText(d), Font{"Arial", 8, true, false});
}

void LogBody::drawRow(std::int64_t k, double d, double y, const DepthRecord& r) {
    // Annotations lie behind the curves: drawn first.
    if (!marks_.empty())
        drawAnnotationRow(canvas(), marks_, d, d + step_, y * dpiY_, (y + h_) * dpiY_, [&](int track) {
            // The narrow layout has no second track, so marks for track 2 get an empty track.
            if (!wide_ && track == 2) return MarkTrack{};
            const PlotPoints::Track t = curves_->track(track, ctx_.job.leftMargin, wide_);
            return MarkTrack{t.left, t.width, t.decades, 1, curveplot::Surface::Paper};
        });
    curves_->plotDataPoints(canvas(), k, ctx_.job.leftMargin, d, y, h_, wide_);
    // Gas ratios are drawn in the track chosen in run, over the curves.
    if (gas_) {
        const PlotPoints::Track t = curves_->track(gasTrack_, ctx_.job.leftMargin, wide_);
        gas_->plotRow(canvas(), k, t.left, t.width, y, h_);
    }
    const int colour = ctx_.settings.colour ? 1 : 0;
    Lithologies::defLitho(canvas(), r.lithology(Half::Upper), r.lithology(Half::Lower), colour, h_, y,
                          col_.lithologyX);
    // Indices 0–2 hold upper symbols 1–3 and indices 3–5 hold lower symbols 1–3.
    std::array<std::uint8_t, 6> codes{};
    for (int s = 1; s <= 3; ++s) {
        codes[std::size_t(s - 1)] = r.symbol(Half::Upper, s);
        codes[std::size_t(s + 2)] = r.symbol(Half::Lower, s);
    }
    accessories::defAccs(canvas(), codes, col_.lithologyX, y, h_, colour);
    symbols(y, r);
    texts(y, r);
    depthColumn(d, y, r);
}

void LogBody::texts(double y, const DepthRecord& r) {
    auto readIfUsed = [&](TextKind kind, std::int16_t number) -> std::optional<TextRecord> {
        // Numbers of zero or less mean no text. Only records whose in-use flag is -1 are printed.
        if (number <= 0) return std::nullopt;
        try {
            TextRecord t = readTextRecord(ctx_.copy.file(textKindInfo(kind).extension), kind, number);
            if (t.inUseFlag() != -1) return std::nullopt;
            return t;
        } catch (const std::exception& e) {
            writeErrorLog(wide_ ? "PrinterOutputForm.Plot_wide_log" : "PrinterOutputForm.Plot_narrow_log", 9,
                          e.what());
            return std::nullopt;
        }
    };
    if (wide_) {
        // Extra texts exist only in the wide layout, placed in the second track.
        if (auto t = readIfUsed(TextKind::Extra, r.extraText())) {
            const double x = col_.track2Left + (t->leftTwips() - 710 * 15) / 1440 * 1.035;
            textItem(*t, x, t->widthTwips() / 1440.0 * 1.036, y, true);
        }
    }
    for (int slot = 1; slot <= 4; ++slot) {
        if (auto t = readIfUsed(TextKind::Engineering, r.engText(slot))) {
            const double factor = wide_ ? 1.36 : 1.5;
            textItem(*t, ctx_.job.leftMargin + t->leftTwips() / 1440 * factor,
                     t->widthTwips() / 1440.0 * factor, y, false);
        }
    }
    if (auto t = readIfUsed(TextKind::Lithology, r.lithoText())) description(*t, y);
}

void LogBody::depthLine(double d, double y) {
    const long long tenths = std::llround(d * 10);
    // Both intervals are in tenths and are kept at least 1 to avoid modulo zero. With step 0.1,
    // fifty is 5 and fiveHundred is 50. Depth 1000.5 (10005 tenths) gets a solid 2 px line and a
    // tick; depth 1005.0 (10050 tenths) gets a 4 px line.
    const long long fifty = std::max<long long>(1, std::llround(50 * step_));
    const long long fiveHundred = std::max<long long>(1, std::llround(500 * step_));
    double width = 1;
    bool dotted = true;
    // Core logs also make every whole depth unit solid and 2 px.
    if (coreLog_ && tenths % 10 == 0) {
        width = 2;
        dotted = false;
    }
    if (tenths % fifty == 0) {
        width = 2;
        dotted = false;
        const double x = wide_ ? 2.825 : ctx_.job.leftMargin + 3.125;
        hline(y, x, x + 0.1, 2, false);
    }
    if (tenths % fiveHundred == 0) {
        width = 4;
        dotted = false;
    }
    hline(y, col_.trackLeft, col_.trackRight, width, dotted);
    if (wide_) hline(y, col_.track2Left, col_.track2Left + 2.685, width, dotted);
}

void LogBody::pageEnd(std::int64_t& k, double& d, double& y) {
    curves_->endPage(canvas());
    if (gas_) gas_->endPage();
    // On cut sheets everything drawn below the current row is whited out, so the page ends cleanly
    // at the cut.
    if (ctx_.settings.cutSheet) {
        const double right = wide_ ? 12.0 : 9.0;
        const double from = y + (wide_ ? 0.015 : 0.014);
        canvas().fillBox(Rect{-0.1 * dpiX_, from * dpiY_, right * dpiX_, (pageHeight_ + 0.02) * dpiY_},
                         kWhite);
    }
    // Eleven rows are drawn again above the new page, so that what began above
    // the page end and reaches down (descriptions, text items, curve lines)
    // continues on it.
    const std::int64_t backTo = k < 12 ? std::min<std::int64_t>(1, k) : k - 11;
    const std::int64_t back = k - backTo;
    k -= back;
    d = depthOf(k);
    // The rows drawn again start above the page top, so only what hangs down from them lands on
    // the new page.
    if (ctx_.settings.cutSheet)
        y = -double(back) * h_;
    else
        y = y - pageHeight_ - double(back) * h_;
    ctx_.pageBreak();
    pageStart(y);
}

void LogBody::run() {
    const WellModel& m = ctx_.copy;
    PlotJob& job = ctx_.job;
    dpiX_ = ctx_.doc.dpiX();
    dpiY_ = ctx_.doc.dpiY();
    job.dpiX = dpiX_;
    job.dpiY = dpiY_;
    top_ = m.start();
    step_ = m.step > 0 ? m.step : 1;
    metric_ = isMetric(m);
    coreLog_ = m.kind == LogKind::Core;
    w_ = m.header.scale();
    s_ = ctx_.settings.scale;
    b_ = depthLabelInterval(ctx_.settings.depthIndicator);
    job.pageHeight = pageHeight_ = ctx_.doc.pageHeight();
    usable_ = job.usableLength(ctx_.settings.cutSheet);
    h_ = rowHeight(metric_, w_, s_);
    // A non-positive row height would make the loop never advance down the page, so nothing is
    // printed.
    if (h_ <= 0) return;
    e_ = fontFactor(metric_, w_, layout_);
    // Both sizes start at the row font size; textPoints later changes only the text size.
    rowPoints_ = textPoints_ = rowFontSize(h_, e_, s_, w_);
    col_ = bodyColumns(layout_, job.leftMargin, job.symbolBlockX, job.trackBlockX);
    sidewalls_ = sidewallDepths(m.header, m.v2, m.v3);
    pressurePoints_ = pressurePointDepths(m.v3);

    PlotPointsSetup setup;
    setup.copy = &m;
    setup.dpiX = dpiX_;
    setup.dpiY = dpiY_;
    setup.pageHeight = pageHeight_;
    setup.trackBlockX = job.trackBlockX;
    setup.colour = ctx_.settings.colour;
    setup.printScale = s_;
    setup.fontPoints = rowPoints_;
    curves_ = std::make_unique<PlotPoints>(setup);
    if (ctx_.settings.gasRatios) {
        gas_ = std::make_unique<GasRatioRows>(m, ctx_.settings.colour, dpiX_, dpiY_);
        gasTrack_ = gasTrackOf(m, wide_);
        // The gas ratio legend and the column legend print only once per job, guarded by
        // job.legendPrinted.
        if (!job.legendPrinted) printGasRatioLegend(ctx_);
    }
    marks_ = annotationMarks(m, ctx_.settings.colour,
                             wide_ ? "PrinterOutputForm.Plot_wide_log" : "PrinterOutputForm.Plot_narrow_log");

    if (!job.legendPrinted && ctx_.hooks.columnLegend) ctx_.hooks.columnLegend(ctx_);
    job.legendPrinted = true;

    std::int64_t k = range_.startIndex;
    double d = depthOf(k);
    double y = job.pagePos;
    const DepthRecord empty{};
    const DepthRecord* rec = &empty; // the first row shows only curves, depth line and label
    // The last index is inclusive: the loop breaks only after k passes it.
    const std::int64_t lastIndex = clampToIndex(std::round((range_.to - top_) / step_));
    pageStart(y);
    for (;;) {
        drawRow(k, d, y, *rec);
        // Texts hang down from the row they are anchored at: one anchored at
        // the first printed row starts on this page, so it is printed too.
        if (k == range_.startIndex && k >= 0) texts(y, records_.at(k));
        // The page end check comes after the row is drawn, so the row that crosses the bottom
        // appears on both pages. The depth line then goes at the new y.
        if (y >= pageHeight_) pageEnd(k, d, y);
        depthLine(d, y);
        // On cut sheets the page also ends once y passes the usable length, before the physical
        // page height.
        if (ctx_.settings.cutSheet && y > usable_) pageEnd(k, d, y);
        ++k;
        d = depthOf(k);
        y += h_;
        if (k > lastIndex) break;
        rec = &records_.at(k);
    }
    curves_->finish(canvas());
    // Whites out below the last row, hiding the grid lines that pageStart extended to the page
    // bottom.
    const double right = wide_ ? 12.0 : 9.0;
    const double from = wide_ ? y : y - h_ + 0.014;
    canvas().fillBox(Rect{-0.1 * dpiX_, from * dpiY_, right * dpiX_, (pageHeight_ + 0.02) * dpiY_}, kWhite);
    // Leaves a quarter-inch gap before whatever prints next, carried onto a new page when it
    // passes the page height.
    job.pagePos = y + 0.25;
    if (job.pagePos >= pageHeight_) {
        job.pagePos -= pageHeight_;
        ctx_.pageBreak();
    }
}

} // namespace

void plotLog(PrintContext& ctx, Layout layout, const PrintRange& range) {
    // Any std::exception is logged with code 0 and not rethrown, so output drawn before the
    // failure stays on the page.
    try {
        LogBody body(ctx, layout, range);
        body.run();
    } catch (const std::exception& e) {
        writeErrorLog(layout == Layout::Wide ? "PrinterOutputForm.Plot_wide_log"
                                             : "PrinterOutputForm.Plot_narrow_log",
                      0, e.what());
    }
}

} // namespace vt::plot
