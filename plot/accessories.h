// Accessories: the small vector symbols drawn over the printed lithology column
// (accessories, stringers, textures and fossils).
#pragma once

#include <array>
#include <cstdint>

#include "plot/canvas.h"

namespace vt::plot::accessories {

// Draws the six symbol codes of one row: the first three along the row's top,
// the other three staggered along its middle. X0 is the column origin, y the
// row bottom and h the row height, in inches; colour 1 fills stringer strips.
void defAccs(Canvas& canvas, const std::array<std::uint8_t, 6>& codes, double X0, double y, double h,
             int colour);

// Reference point (x, t) of a slot 1..6, in inches.
Point slotReference(int slot, double X0, double y, double h);

// Draws one symbol with its reference point at (x, t) inches. Codes without a
// symbol draw nothing.
void drawSymbol(Canvas& canvas, int code, double x, double t, bool colour);

bool hasSymbol(int code);

} // namespace vt::plot::accessories
