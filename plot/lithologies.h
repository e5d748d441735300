// Lithologies: the vector patterns of the printed lithology column.
#pragma once

#include <cstdint>

#include "plot/canvas.h"

namespace vt::plot::Lithologies {

// Paints one row of the lithology column: the upper half with the upper code,
// then the lower half with the lower code. h is the row height, y the row's
// bottom and X the column origin, all in inches; colour 1 prints the coloured
// backgrounds. Codes without a pattern (0, 37, above 42) leave their half blank.
void defLitho(Canvas& canvas, std::uint8_t upperCode, std::uint8_t lowerCode, int colour, double h, double y,
              double X);

// One half of a row (band top T, band height h/2), as defLitho paints it; the
// lower band shifts some patterns so that stacked rows interlock.
void paintLithologyBand(Canvas& canvas, int code, bool lowerBand, bool colour, double h, double T, double X);

// Whether a code has a pattern of its own.
bool hasLithologyPattern(int code);

} // namespace vt::plot::Lithologies
