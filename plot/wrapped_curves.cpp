/*
 * FilledPolygon gathers points shifted left by XOffset and hatches them inside its own clip
 * rectangle. WrappedCurves owns these polygons under case-insensitive names, draws and empties
 * them all together, and closes each non-empty one at a page end.
 */
#include "plot/wrapped_curves.h"

#include <algorithm>
#include <cmath>

#include "wellfile/file_names.h"

namespace vt::plot {

void FilledPolygon::addPoint(std::int32_t x, std::int32_t y) {
    points_.push_back({x - XOffset, y});
}

void FilledPolygon::createClippingRegion(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    clipX1_ = x1, clipY1_ = y1, clipX2_ = x2, clipY2_ = y2;
}

void FilledPolygon::outputFilledPolygon() {
    if (points_.empty() || !hdc) return;
    std::vector<plot::Point> poly;
    poly.reserve(points_.size());
    for (const PolygonPoint& p : points_)
        poly.push_back({double(p.x), double(p.y)});
    // An out-of-range style is clamped, so 9 draws as style 5.
    const int style = std::clamp(FillStyle, 0, 5);
    // The clip is set for this polygon alone and cleared afterwards, so it does not limit later
    // drawing.
    hdc->setClip({double(clipX1_), double(clipY1_), double(clipX2_), double(clipY2_)});
    hdc->hatchPolygon(poly, plot::HatchStyle(style), Color);
    hdc->clearClip();
}

void WrappedCurves::add(std::unique_ptr<FilledPolygon> polygon) {
    // A null polygon, or one whose name already exists in any case, is dropped and freed.
    if (!polygon || item(polygon->Name)) return;
    items_.push_back(std::move(polygon));
}

FilledPolygon* WrappedCurves::item(std::string_view name) {
    for (const auto& p : items_)
        if (equalsNoCase(p->Name, name)) return p.get();
    return nullptr;
}

void WrappedCurves::remove(std::string_view key) {
    // Removes every polygon whose name matches, ignoring case.
    std::erase_if(items_, [&](const auto& p) { return equalsNoCase(p->Name, key); });
}

void WrappedCurves::outputCurve() {
    for (const auto& p : items_) {
        p->outputFilledPolygon();
        // Only the points are cleared; name, style, offset, canvas and clip stay set for the next
        // page.
        p->clearPoints();
    }
}

void WrappedCurves::doEndPoints(double printerHeightTwips, double twipsPerPixelY) {
    // A zero or negative scale adds nothing.
    if (twipsPerPixelY <= 0) return;
    // For example, 15840 twips at 15 twips per pixel gives (15840 + 770) / 15 = 1107.3, rounded to
    // 1107. addPoint then stores x as -2000 - XOffset.
    const auto y = std::int32_t(std::lround((printerHeightTwips + 770) / twipsPerPixelY));
    for (const auto& p : items_)
        if (p->count() > 0) p->addPoint(-2000, y);
}

} // namespace vt::plot
