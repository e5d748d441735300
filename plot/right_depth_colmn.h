// RightDepthColmn: the right side of the printed depth column (drill-stem
// tests, slides, casing points, wireline test zones, prifted intervals).
#pragma once

#include <string_view>

#include "plot/canvas.h"

namespace vt::plot::RightDepthColmn {

// code: the right item field as stored; x the column's right edge, w the item
// width, h the row height, yb the row's lower edge, all inches. A drill-stem
// test stays open from call to call until a row closes it.
void DefRS(Canvas& canvas, std::string_view code, double x, double w, double h, double yb);

bool openInterval();
void resetOpenInterval();

} // namespace vt::plot::RightDepthColmn
