/*
 * Draws the right-hand symbol of one depth-column row from a stored item code. The code is decoded
 * into a form, an interval given in tenths of the row, and optional per-tenth states. The form
 * picks one drawing; the tenth states are then fed in order through a walker that every call
 * shares. Because that walker is a function-local static, an open interval carries over from row
 * to row and page to page until a tenth closes it or resetOpenInterval clears it, and openInterval
 * reports its state. Any std::exception thrown while drawing is written to the error log rather
 * than passed to the caller.
 */
#include "plot/right_depth_colmn.h"

#include <exception>

#include "wellfile/depth_items.h"
#include "wellfile/error_log.h"

namespace vt::plot::RightDepthColmn {
namespace {

// Fills the slide boxes and tenth bands, and colours the grey pen used for tenth edges.
constexpr Colour kDarkGrey{50, 50, 50};
constexpr double kLineWidth = 2;

// A drill-stem test may run over several rows, pages and logs.
depthitems::TenthWalker& walker() {
    // Built on first use and shared by every call in the program, so one drill-stem test can span
    // many calls.
    static depthitems::TenthWalker w;
    return w;
}

} // namespace

bool openInterval() {
    return walker().open();
}
void resetOpenInterval() {
    walker().reset();
}

// Coordinates are inches, with y growing downward: the row runs from yb - h at the top to yb at
// the bottom.
void DefRS(Canvas& canvas, std::string_view code, double x, double w, double h, double yb) {
    try {
        const Inches in(canvas);
        const Pen black{kLineWidth, LineStyle::Solid, kBlack};
        const Pen grey{kLineWidth, LineStyle::Solid, kDarkGrey};
        auto line = [&](double x1, double y1, double x2, double y2, const Pen& pen) {
            canvas.drawLine(in.at(x1, y1), in.at(x2, y2), pen);
        };
        auto point = [&](double px, double py) { canvas.drawPoint(in.at(px, py), black); };
        const double top = yb - h;
        const depthitems::RightItem item = depthitems::decodeRightItem(code, depthitems::LetterCase::Exact);
        // The interval's offset and end, converted from tenths of the row to inches below its top;
        // for example offset 2, length 5 and h = 0.5 give A = 0.1 and B = 0.35.
        const double A = item.interval.offset * h / 10,
                     B = (item.interval.offset + item.interval.length) * h / 10;
        switch (item.form) {
        case depthitems::RightForm::Casing: {
            // The same 0.1-inch triangle at every scale: one line per printer pixel column.
            const double dpi = canvas.dpiX();
            // The width is rounded to whole printer pixels; for example w = 0.1 at 600 dpi gives
            // 60, so 61 lines are drawn whose heights rise from 0 to w and together form a solid
            // right triangle.
            const int columns = int(w * dpi + 0.5);
            for (int i = 0; i <= columns; ++i) {
                const double cx = x - w + i / dpi;
                line(cx, yb, cx, yb - i / dpi, black);
            }
            break;
        }
        case depthitems::RightForm::OlderDst:
            line(x - w, top + A, x - w, top + B, black);
            // State '1' closes the interval's top; state '2', or an interval ending above 95% of
            // the row height, closes its bottom (with h = 1 and B = 0.9, the bottom line is
            // drawn).
            if (item.interval.state == '1') line(x - w, top + A, x, top + A, black);
            if (item.interval.state == '2' || B < 0.95 * h) line(x - w, top + B, x, top + B, black);
            // Each dot is drawn only where the interval spans it: the 30% dot needs A below 0.3h
            // and B above 0.5h.
            if (0.3 * h > A && B > 0.5 * h) point(x - 2 * w / 3, top + 0.3 * h);
            if (0.5 * h >= A && B > 0.7 * h) point(x - w / 3, top + 0.6 * h);
            break;
        case depthitems::RightForm::OlderSlide:
            canvas.fillBox(in.box(x - w, top + A, x, top + B), kDarkGrey);
            break;
        case depthitems::RightForm::WirelineTestZone: {
            // The triangle's size comes from h, not w: its apex is on the right edge at mid-row
            // and its base spans the full row height at x - h/2. The polygon is outlined in black
            // with no fill.
            const Point pts[] = {in.at(x, yb - h / 2), in.at(x - h / 2, yb), in.at(x - h / 2, top)};
            canvas.drawPolygon(pts, black, std::nullopt);
            point(x - h / 4, yb - h / 2);
            break;
        }
        case depthitems::RightForm::PriftedInterval:
            // Vertical lines are stacked 0.005 in apart, each with half-length t, shrinking from
            // h/2 at x - h/2 down to zero at x. The -1e-9 bound keeps the last line even after the
            // repeated subtraction drifts below zero.
            for (double t = h / 2; t >= -1e-9; t -= 0.005)
                line(x - t, yb - h / 2 - t, x - t, yb - h / 2 + t, black);
            break;
        case depthitems::RightForm::None:
            break;
        }
        // Without tenth states the walker is not stepped, so any open interval stays open.
        if (!item.tenths) return;
        const double edge = x - w;
        for (int j = 0; j < 10; ++j) {
            const double y0 = top + j * h / 10, y1 = top + (j + 1) * h / 10;
            const std::uint8_t state = (*item.tenths)[std::size_t(j)];
            // Each step both returns this tenth's mark and moves the shared open state, so the
            // tenths must be stepped top to bottom, once each.
            switch (walker().step(state)) {
            case depthitems::TenthMark::Fill:
                canvas.fillBox(in.box(x - w, y0, x, y1), kDarkGrey);
                break;
            case depthitems::TenthMark::Edge:
                line(edge, y0, edge, y1, grey);
                // The dots go only on plain edge tenths, at the tops of the fourth and sixth
                // bands.
                if (j == 3) point(x - 0.66 * w, y0);
                if (j == 5) point(x - 0.33 * w, y0);
                break;
            case depthitems::TenthMark::EdgeAndCloseLow:
                line(edge, y0, edge, y1, grey);
                line(x - w, y1, x, y1, grey);
                break;
            case depthitems::TenthMark::EdgeAndOpenHigh:
                // The interval opens here, so the top edge y0 gets the horizontal line.
                line(edge, y1, edge, y0, grey);
                line(x - w, y0, x, y0, grey);
                break;
            case depthitems::TenthMark::None:
                break;
            }
        }
    } catch (const std::exception& e) {
        // Whatever was drawn before the throw stays on the canvas, and the function returns
        // normally.
        WriteErrorLog("DefRS", 0, e.what());
    }
}

} // namespace vt::plot::RightDepthColmn
