// LeftDepthColmn: the left side of the printed depth column (cores, sidewall
// cores and faults) for one row.
#pragma once

#include <string_view>

#include "plot/canvas.h"

namespace vt::plot::LeftDepthColmn {

// code: the left item field as stored, or "SI" for a sidewall core of the
// header's lists; x the column's left edge, w the item width, h the row height,
// yb the row's lower edge, all inches. A lost core interval opened in one row
// stays open into the following calls until a row closes it.
void DefLS(Canvas& canvas, std::string_view code, double x, double w, double h, double yb);

// Whether a lost core interval is open after the last tenth drawn.
bool openInterval();
void resetOpenInterval();

} // namespace vt::plot::LeftDepthColmn
