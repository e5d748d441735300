// The printed depth column's items of one row: on the left side cores,
// sidewall cores and faults; on the right side drill-stem tests, slides,
// casing points, wireline test zones and prifted intervals.
#pragma once

#include <string_view>

#include "wellfile/depth_items.h"

namespace vt::plot {

class Canvas;

enum class DepthSide { Left, Right };

// A lost core interval (left) or a drill-stem test (right) may run over
// several rows, pages and logs, so each side's open interval is kept by the
// plot job from call to call; a fresh job starts with both closed.
struct DepthColumnWalkers {
    depthitems::TenthWalker left, right;
    depthitems::TenthWalker& of(DepthSide side) { return side == DepthSide::Left ? left : right; }
};

// code: the side's item field as stored, or "SI" on the left for a sidewall
// core of the header's lists. x: the column's left edge on the left side, its
// right edge on the right side; w the item width, h the row height, yb the
// row's lower edge, all inches. Errors go to the error log, labelled "defLS"
// or "defRS" by side.
void printDepthItem(Canvas& canvas, std::string_view code, double x, double w, double h, double yb,
                    DepthSide side, DepthColumnWalkers& walkers);

} // namespace vt::plot
