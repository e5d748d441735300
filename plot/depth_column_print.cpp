/*
 * Draws one row's item of the printed depth column, in inches, on a canvas. printDepthItem wraps
 * the canvas in a Row and decodes the code with the left or right decoder, chosen by side. It
 * draws the lettered form the code names. If the decode also yields a packed pattern of tenths, it
 * draws that too, through the side's TenthWalker held by the caller, so an open interval carries
 * on from row to row. Any exception from decoding or drawing goes to the error log and is not
 * passed up, so the page keeps printing.
 */
#include "plot/depth_column_print.h"

#include <exception>

#include "plot/canvas.h"
#include "wellfile/error_log.h"

namespace vt::plot {
namespace {

// Fill colour for recovered core, older slides and packed fills, and the right side's edge pen in
// packed patterns.
constexpr Colour kDarkGrey{50, 50, 50};
// The painters draw with the solid 2-pixel line the lithology painters leave.
constexpr double kLineWidth = 2;
constexpr Pen kBlackPen{kLineWidth, LineStyle::Solid, kBlack};

// One row of the column in inches: top = yb - h.
struct Row {
    Canvas& canvas;
    Inches in;
    // x is the column edge the caller gives: the left edge on the left side, the right edge on the
    // right. So left-side items grow rightward from x and right-side items grow leftward.
    double x, w, h, yb;

    double top() const { return yb - h; }
    void line(double x1, double y1, double x2, double y2, const Pen& pen = kBlackPen) {
        canvas.drawLine(in.at(x1, y1), in.at(x2, y2), pen);
    }
    void point(double px, double py) { canvas.drawPoint(in.at(px, py), kBlackPen); }
    void fill(double x1, double y1, double x2, double y2) {
        canvas.fillBox(in.box(x1, y1, x2, y2), kDarkGrey);
    }
};

// Draws three parallel diagonals, w/3 apart, each rising from the row's lower edge to its top w
// further right. NormalFault adds 0.05-inch vertical ticks, hanging down from the top of the last
// diagonal and rising from the foot of the first. Any other form adds horizontal ticks instead.
void faults(Row& r, depthitems::LeftForm form) {
    const double x = r.x, w = r.w, yb = r.yb, top = r.top();
    for (int k = 0; k < 3; ++k)
        r.line(x + 0.02 + k * w / 3, yb, x + 0.02 + w + k * w / 3, top);
    if (form == depthitems::LeftForm::NormalFault) {
        r.line(x + 0.02 + 5 * w / 3, top, x + 0.02 + 5 * w / 3, top + 0.05);
        r.line(x + 0.02, yb, x + 0.02, yb - 0.05);
    } else {
        r.line(x + 0.02 + 2 * w / 3, yb, x + 0.02 + 2 * w / 3 + 0.05, yb);
        r.line(x + 0.02 + w, top, x + 0.02 + w - 0.05, top);
    }
}

void olderCore(Row& r, const depthitems::OlderCore& c) {
    const double x = r.x, w = r.w, h = r.h, top = r.top();
    // Offset, recovered and lost are in tenths of the row. Example: h 0.5 with 2, 3 and 1 gives a0
    // 0.1, a1 0.25 and a2 0.3. The fill runs from top+0.1 to top+0.25, the right edge from top+0.1
    // to top+0.3, and a closing line at top+0.3 because a2 is less than h.
    const double a0 = c.offset * h / 10, a1 = (c.offset + c.recovered) * h / 10,
                 a2 = (c.offset + c.recovered + c.lost) * h / 10;
    // With nothing recovered, state '1' still marks where the interval opens.
    if (a0 == a1 && c.state == '1') r.line(x, top + a0, x + w, top + a0);
    if (a0 != a1) r.fill(x, top + a0, x + w, top + a1);
    r.line(x + w, top + a0, x + w, top + a2);
    if (c.state == '2' || a2 < h) r.line(x, top + a2, x + w, top + a2);
}

// The lettered forms of the left field; returns its packed pattern, if any.
std::optional<depthitems::Tenths> leftForm(Row& r, std::string_view code) {
    const depthitems::LeftItem item = depthitems::decodeLeftItem(code, depthitems::LetterCase::Exact);
    switch (item.form) {
    case depthitems::LeftForm::NormalFault:
    case depthitems::LeftForm::ReverseFault:
        faults(r, item.form);
        break;
    case depthitems::LeftForm::OlderCore:
        olderCore(r, item.core);
        break;
    case depthitems::LeftForm::SidewallCore:
        // A wedge pointing left, its apex at the column edge mid-row.
        for (double t = 0; t <= r.h / 2 + 1e-9; t += 0.005)
            r.line(r.x + t, r.yb - r.h / 2 - t, r.x + t, r.yb - r.h / 2 + t);
        break;
    case depthitems::LeftForm::None:
        break;
    }
    return item.tenths;
}

void casing(Row& r) {
    // The same 0.1-inch triangle at every scale: one line per printer pixel column.
    const double dpi = r.canvas.dpiX();
    // Rounded to whole pixels. Example: w 0.1 at 300 dpi gives 30 columns. Column i is i pixels
    // tall, so the triangle rises from zero height at x - w to height w at x.
    const int columns = int(r.w * dpi + 0.5);
    for (int i = 0; i <= columns; ++i) {
        const double cx = r.x - r.w + i / dpi;
        r.line(cx, r.yb, cx, r.yb - i / dpi);
    }
}

// A and B are the interval's top and bottom offsets below the row top. The outer edge is at x - w.
// State '1' opens with a line across at A. State '2', or an end above 95% of the row, closes with
// a line at B. The dots at 30% and 60% of the row appear only when the interval spans past them.
void olderDst(Row& r, const depthitems::OlderInterval& iv, double A, double B) {
    const double x = r.x, w = r.w, h = r.h, top = r.top();
    r.line(x - w, top + A, x - w, top + B);
    if (iv.state == '1') r.line(x - w, top + A, x, top + A);
    if (iv.state == '2' || B < 0.95 * h) r.line(x - w, top + B, x, top + B);
    if (0.3 * h > A && B > 0.5 * h) r.point(x - 2 * w / 3, top + 0.3 * h);
    if (0.5 * h >= A && B > 0.7 * h) r.point(x - w / 3, top + 0.6 * h);
}

// The lettered forms of the right field; returns its packed pattern, if any.
std::optional<depthitems::Tenths> rightForm(Row& r, std::string_view code) {
    const depthitems::RightItem item = depthitems::decodeRightItem(code, depthitems::LetterCase::Exact);
    const double x = r.x, h = r.h, yb = r.yb;
    // Offset and length are in tenths of the row, e.g. offset 3 and length 4 with h 0.5 give A
    // 0.15 and B 0.35. Only OlderDst and OlderSlide use them.
    const double A = item.interval.offset * h / 10,
                 B = (item.interval.offset + item.interval.length) * h / 10;
    switch (item.form) {
    case depthitems::RightForm::Casing:
        casing(r);
        break;
    case depthitems::RightForm::OlderDst:
        olderDst(r, item.interval, A, B);
        break;
    case depthitems::RightForm::OlderSlide:
        r.fill(x - r.w, r.top() + A, x, r.top() + B);
        break;
    case depthitems::RightForm::WirelineTestZone: {
        // The base sits h/2 inside the column edge, so the triangle's size follows the row height,
        // not w.
        const Point pts[] = {r.in.at(x, yb - h / 2), r.in.at(x - h / 2, yb), r.in.at(x - h / 2, r.top())};
        r.canvas.drawPolygon(pts, kBlackPen, std::nullopt);
        r.point(x - h / 4, yb - h / 2);
        break;
    }
    case depthitems::RightForm::PriftedInterval:
        // Counts t down from h/2 to 0, so the vertical lines shrink toward x and form a wedge
        // whose apex touches x mid-row. The -1e-9 keeps the final t = 0 line despite rounding.
        for (double t = h / 2; t >= -1e-9; t -= 0.005)
            r.line(x - t, yb - h / 2 - t, x - t, yb - h / 2 + t);
        break;
    case depthitems::RightForm::None:
        break;
    }
    return item.tenths;
}

// A packed pattern: the item spans x to x + w on the left side and x - w to x
// on the right, its edge on the side toward the depth labels.
void tenths(Row& r, const depthitems::Tenths& states, DepthSide side, depthitems::TenthWalker& walker) {
    const bool left = side == DepthSide::Left;
    const double x = r.x, w = r.w, h = r.h, top = r.top();
    const double from = left ? x : x - w, to = left ? x + w : x;
    const double edge = left ? x + w : x - w;
    const Pen pen{kLineWidth, LineStyle::Solid, left ? kBlack : kDarkGrey};
    for (int j = 0; j < 10; ++j) {
        const double y0 = top + j * h / 10, y1 = top + (j + 1) * h / 10;
        // The walker sees each tenth's state together with any interval left open by earlier
        // tenths, rows or calls, and returns which mark to draw.
        switch (walker.step(states[std::size_t(j)])) {
        case depthitems::TenthMark::Fill:
            r.fill(from, y0, to, y1);
            break;
        case depthitems::TenthMark::Edge:
            r.line(edge, y0, edge, y1, pen);
            // On the right side, two dots at tenths 3 and 5 match the dots of an older drill-stem
            // test.
            if (!left && j == 3) r.point(x - 0.66 * w, y0);
            if (!left && j == 5) r.point(x - 0.33 * w, y0);
            break;
        case depthitems::TenthMark::EdgeAndCloseLow:
            r.line(edge, y0, edge, y1, pen);
            r.line(from, y1, to, y1, pen);
            break;
        case depthitems::TenthMark::EdgeAndOpenHigh:
            r.line(edge, y1, edge, y0, pen);
            r.line(from, y0, to, y0, pen);
            break;
        case depthitems::TenthMark::None:
            break;
        }
    }
}

} // namespace

void printDepthItem(Canvas& canvas, std::string_view code, double x, double w, double h, double yb,
                    DepthSide side, DepthColumnWalkers& walkers) {
    const bool left = side == DepthSide::Left;
    try {
        Row r{canvas, Inches(canvas), x, w, h, yb};
        // The form is drawn first and any packed pattern over it.
        const std::optional<depthitems::Tenths> pattern = left ? leftForm(r, code) : rightForm(r, code);
        if (pattern) tenths(r, *pattern, side, walkers.of(side));
    } catch (const std::exception& e) {
        // The error log entry gets code 0 and the exception's message; anything drawn before the
        // throw stays on the canvas.
        writeErrorLog(left ? "DefLS" : "DefRS", 0, e.what());
    }
}

} // namespace vt::plot
