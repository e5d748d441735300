// The five fonts of the printed log's text primitive, by number.
#pragma once

#include "plot/canvas.h"

namespace vt::plot {

// 1 body text, 2 small text of symbols and legends, 3 bold labels, 4 and 5 titles.
// Any other number falls back to font 1.
inline Font printerFont(int number) {
    switch (number) {
    case 2:
        return Font{"Arial", 8, false, false};
    case 3:
        return Font{"Arial", 13.5, true, false};
    case 4:
        return Font{"Arial", 31.5, false, false};
    case 5:
        return Font{"Arial", 23.625, false, false};
    default:
        return Font{"Arial", 13.5, false, false};
    }
}

} // namespace vt::plot
