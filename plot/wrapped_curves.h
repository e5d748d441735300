#pragma once
// The fill polygons of wrapped curves, shared by the log window and the
// printed log (each keeps its own collection).
//
// A wrapped curve runs on beyond the right edge of its track. Every point of
// its polygon is stored shifted left by the track width (XOffset) and the
// polygon is closed along the shifted left edge, so the hatched area that
// the track's clip lets through is the overflow folded back into the track,
// drawn from its left edge.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "plot/canvas.h"

namespace vt::plot {

class FilledPolygon {
public:
    struct PolygonPoint {
        std::int32_t x = 0, y = 0; // pixels
        friend bool operator==(PolygonPoint, PolygonPoint) = default;
    };

    std::string Name; // the curve's extension
    plot::Colour Color;
    std::int32_t FillStyle = 0;  // hatch style 0..5
    std::int32_t XOffset = 0;    // pixels, the track width
    plot::Canvas* hdc = nullptr; // where outputFilledPolygon draws

    std::int32_t count() const { return std::int32_t(points_.size()); }
    const std::vector<PolygonPoint>& points() const { return points_; }

    // Stores (x - XOffset, y). Points are never dropped: a long printed log
    // page collects many thousands of them and the fill must still close.
    void addPoint(std::int32_t x, std::int32_t y);
    void clearPoints() { points_.clear(); }
    void createClippingRegion(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    // Hatches the polygon (odd-even rule) in Color with FillStyle inside the
    // clip rectangle; nothing when it holds no points or has no canvas.
    void outputFilledPolygon();

private:
    std::vector<PolygonPoint> points_;
    std::int32_t clipX1_ = 0, clipY1_ = 0, clipX2_ = 0, clipY2_ = 0;
};

// The polygons of one surface, keyed by name.
class WrappedCurves {
public:
    // Adds under the polygon's Name; a name already present is ignored.
    void add(std::unique_ptr<FilledPolygon> polygon);
    // The polygon of that name, or nullptr.
    FilledPolygon* item(std::string_view name);
    void remove(std::string_view key);
    std::int32_t count() const { return std::int32_t(items_.size()); }
    void clearCurves() { items_.clear(); }
    // Draws every polygon, then empties its points.
    void outputCurve();
    // The printed log closes each polygon that holds points at the page end:
    // the point (-2000, (page height in twips + 770) / twips per pixel).
    void doEndPoints(double printerHeightTwips, double twipsPerPixelY);

private:
    // Kept in the order they were added, so overlapping fills stack the same
    // way on every surface.
    std::vector<std::unique_ptr<FilledPolygon>> items_;
};

} // namespace vt::plot

namespace vt {
using namespace vt::plot;
} // namespace vt
