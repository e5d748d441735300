/*
 * Paints the left item of the depth column for one row: fault slants, an older core's recovered
 * and lost parts, or a sidewall wedge, followed by any per-tenth core marks. The tenth marks come
 * from one static walker shared by every call. A lost interval opened in one row therefore keeps
 * drawing in later rows until a tenth closes it. openInterval reads that state and
 * resetOpenInterval clears it.
 */
#include "plot/left_depth_colmn.h"

#include <exception>

#include "wellfile/depth_items.h"
#include "wellfile/error_log.h"

namespace vt::plot::LeftDepthColmn {
namespace {

constexpr Colour kDarkGrey{50, 50, 50};
// The painters draw with the solid 2-pixel line the lithology painters leave.
constexpr double kLineWidth = 2;

// A lost core interval may run over several rows, pages and logs.
depthitems::TenthWalker& walker() {
    // A function-local static, so it is built on first use and keeps its state across every call
    // to DefLS.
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

void DefLS(Canvas& canvas, std::string_view code, double x, double w, double h, double yb) {
    try {
        const Inches in(canvas);
        const Pen black{kLineWidth, LineStyle::Solid, kBlack};
        auto line = [&](double x1, double y1, double x2, double y2) {
            canvas.drawLine(in.at(x1, y1), in.at(x2, y2), black);
        };
        const double top = yb - h;
        const depthitems::LeftItem item = depthitems::decodeLeftItem(code, depthitems::LetterCase::Exact);
        switch (item.form) {
        case depthitems::LeftForm::NormalFault:
        case depthitems::LeftForm::ReverseFault:
            // Three parallel slants, each offset by a third of the item width, run from the row's
            // lower edge up to its top.
            for (int k = 0; k < 3; ++k)
                line(x + 0.02 + k * w / 3, yb, x + 0.02 + w + k * w / 3, top);
            if (item.form == depthitems::LeftForm::NormalFault) {
                line(x + 0.02 + 5 * w / 3, top, x + 0.02 + 5 * w / 3, top + 0.05);
                line(x + 0.02, yb, x + 0.02, yb - 0.05);
            } else {
                line(x + 0.02 + 2 * w / 3, yb, x + 0.02 + 2 * w / 3 + 0.05, yb);
                line(x + 0.02 + w, top, x + 0.02 + w - 0.05, top);
            }
            break;
        case depthitems::LeftForm::OlderCore: {
            const auto& c = item.core;
            // Offset, recovered and lost are in tenths of the row. With h 0.1, offset 2, recovered
            // 5 and lost 1, this gives a0 0.02, a1 0.07 and a2 0.08: a dark fill from 0.02 to 0.07
            // below the top, an edge line down to 0.08, and a closing line there because a2 < h.
            const double a0 = c.offset * h / 10, a1 = (c.offset + c.recovered) * h / 10,
                         a2 = (c.offset + c.recovered + c.lost) * h / 10;
            if (a0 == a1 && c.state == '1') line(x, top + a0, x + w, top + a0);
            if (a0 != a1) canvas.fillBox(in.box(x, top + a0, x + w, top + a1), kDarkGrey);
            line(x + w, top + a0, x + w, top + a2);
            if (c.state == '2' || a2 < h) line(x, top + a2, x + w, top + a2);
            break;
        }
        case depthitems::LeftForm::SidewallCore:
            // A wedge pointing left, its apex at the column edge mid-row.
            for (double t = 0; t <= h / 2 + 1e-9; t += 0.005)
                line(x + t, yb - h / 2 - t, x + t, yb - h / 2 + t);
            break;
        case depthitems::LeftForm::None:
            break;
        }
        // Only items that carry tenths advance the shared walker. Other rows leave an open
        // interval untouched.
        if (!item.tenths) return;
        const double edge = x + w;
        for (int j = 0; j < 10; ++j) {
            const double y0 = top + j * h / 10, y1 = top + (j + 1) * h / 10;
            // Tenths are stepped top to bottom, because each mark depends on the walker state left
            // by the tenth before it.
            switch (walker().step((*item.tenths)[std::size_t(j)])) {
            case depthitems::TenthMark::Fill:
                canvas.fillBox(in.box(x, y0, x + w, y1), kDarkGrey);
                break;
            case depthitems::TenthMark::Edge:
                line(edge, y0, edge, y1);
                break;
            case depthitems::TenthMark::EdgeAndCloseLow:
                line(edge, y0, edge, y1);
                line(x, y1, x + w, y1);
                break;
            case depthitems::TenthMark::EdgeAndOpenHigh:
                line(edge, y1, edge, y0);
                line(x, y0, x + w, y0);
                break;
            case depthitems::TenthMark::None:
                break;
            }
        }
    } catch (const std::exception& e) {
        // A failure is logged and the row is left partly drawn; it is not rethrown to the caller.
        WriteErrorLog("DefLS", 0, e.what());
    }
}

} // namespace vt::plot::LeftDepthColmn
