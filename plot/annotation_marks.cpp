/*
 * Turns the well's curve annotations into marks that can be plotted, then draws and labels them.
 * annotationMarks reads every annotation stored beside the depth record. It keeps only those whose
 * curve type is catalogued and displayed, and copies that curve's track, colour, scales, linearity
 * and units into each mark. drawAnnotationPart draws the part of one mark that lies between depths
 * top and bottom, mapped onto rows y0 to y1. annotationLegendText gives the mark's legend line.
 */
#include "plot/annotation_marks.h"

#include <algorithm>
#include <cmath>

#include "wellfile/curve_catalogue.h"
#include "wellfile/error_log.h"
#include "wellfile/numbers.h"
#include "wellfile/text_fields.h"

namespace vt::plot {

std::vector<AnnotationMark> annotationMarks(const WellModel& m, bool colour, const char* routine) {
    std::vector<AnnotationMark> out;
    if (!m.isOpen()) return out;
    editing::AnnotationList all;
    try {
        // A read failure is logged under the caller's routine name and returns no marks at all,
        // rather than a partial list.
        all.getAllData(m.paths.depthRecord.parent_path());
    } catch (const std::exception& e) {
        writeErrorLog(routine, 0, e.what());
        return out;
    }
    for (int i = 1; i <= all.count(); ++i) {
        const editing::Annotation& a = *all.item(i);
        const int index = catalogueIndex(trimBlanks(a.CurveType));
        if (index < 0) continue;
        const CurvePropertyRecord& p = m.curves.property(index);
        if (!p.displayed()) continue;
        AnnotationMark mark;
        mark.annotation = a;
        // Any track other than 2 is plotted in track 1.
        mark.track = p.track() == 2 ? 2 : 1;
        if (colour) {
            const auto cc = curveplot::curveColor(trimBlanks(a.CurveType), p.colour());
            mark.colour = {cc.r, cc.g, cc.b};
        }
        mark.scales = curveplot::ScaleTable::of(p);
        mark.linear = p.linear();
        mark.units = std::string(p.units());
        out.push_back(std::move(mark));
    }
    return out;
}

void drawAnnotationPart(Canvas& c, const AnnotationMark& mark, const MarkTrack& t, double top, double bottom,
                        double y0, double y1) {
    const editing::Annotation& a = mark.annotation;
    const double from = std::min(a.StartDepth, a.StopDepth), to = std::max(a.StartDepth, a.StopDepth);
    // The mark is drawn only when its depth range overlaps the row's range. A zero-length
    // annotation counts only when it lies exactly at top.
    if (!(bottom > from && top < to) && !(top == from && from == to)) return;
    const double span = bottom - top;
    auto yOf = [&](double d) {
        // Depths are clamped to the row. For example, top 100, bottom 110, y0 0 and y1 50 map
        // depth 104 to 20. A zero span puts everything at y0.
        return span > 0 ? y0 + (std::clamp(d, top, bottom) - top) / span * (y1 - y0) : y0;
    };
    const double ya = yOf(from), yb = yOf(to);
    const curveplot::CurveScale scale =
        mark.linear ? curveplot::CurveScale::linearOf(curveplot::drawingScale(mark.scales, top))
                    : curveplot::CurveScale::logarithmic(curveplot::logMultiplier(
                          trimBlanks(a.CurveType), mark.track, mark.units, t.surface));
    auto xOf = [&](double v) {
        const double x =
            curveplot::valueToX(v, scale, t.width, t.decades, t.unitsPerPixel, t.surface) / t.unitsPerPixel;
        return t.left + std::clamp(x, 0.0, t.width);
    };
    const Pen pen{1, LineStyle::Solid, mark.colour};
    const double xBase = xOf(a.Base);
    // Type 2 is a contour: it is drawn from the track's left edge to Base instead of between Base
    // and Rtop.
    const bool contour = a.AnnotationType == 2;
    const double xOther = contour ? t.left : xOf(a.Rtop);
    // The clip keeps strokes inside the track and this row's band, with a one-unit margin.
    c.setClip(Rect{t.left, std::min(y0, y1) - 1, t.left + t.width + 1, std::max(y0, y1) + 1});
    c.drawLine({xBase, ya}, {xBase, yb}, pen);
    if (!contour) c.drawLine({xOther, ya}, {xOther, yb}, pen);
    // The ends close the shape in the row that holds them.
    if (from >= top && from < bottom) c.drawLine({xBase, ya}, {xOther, ya}, pen);
    if (to > top && to <= bottom) c.drawLine({xBase, yb}, {xOther, yb}, pen);
    c.clearClip();
}

std::string annotationLegendText(const editing::Annotation& a) {
    std::string s = trimBlanks(a.CurveType) + " " + fixedNumber(a.StartDepth, 2) + "-" +
                    fixedNumber(a.StopDepth, 2) + " ";
    // The start and stop depths are given with two decimals, and the values in their shortest
    // form.
    if (a.AnnotationType == 2) return s + "at " + shortestNumber(a.Base);
    return s + shortestNumber(a.Base) + " to " + shortestNumber(a.Rtop);
}

} // namespace vt::plot
