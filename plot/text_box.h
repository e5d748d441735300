// Word-wrapped text in a box, clipped to it: the text items and sample
// descriptions of the printed log.
#pragma once

#include <string_view>

#include "plot/canvas.h"

namespace vt::plot {

enum class Align { Left, Right, Centre };

// Lines break at "\n" and between words where the next word would pass the
// box's right edge; a word wider than the box stands alone on its line.
void drawTextBox(Canvas& canvas, Rect box, std::string_view utf8, const Font& font, Align align,
                 bool verticalCentre = false);

} // namespace vt::plot
