#pragma once
// Stored line styles (a curve's line style, the line picker's SelectedIndex) as
// Qt pen styles, for whoever draws a curve. Needs only Qt Core's enumerations,
// so a painter includes it without linking the picker.

#include <QtCore/qnamespace.h>

#include <array>

namespace vt::controls {

// Position = stored line style: solid, dash, dot, dash-dot, dash-dot-dot. Qt
// counts its pen styles from "no pen", so the numbers never pass through unchanged.
inline constexpr std::array<Qt::PenStyle, 5> kLinePenStyles{Qt::SolidLine, Qt::DashLine, Qt::DotLine,
                                                            Qt::DashDotLine, Qt::DashDotDotLine};

// A number outside the table (a damaged record) draws solid, as style 0 does.
constexpr Qt::PenStyle linePenStyle(int lineStyle) noexcept {
    if (lineStyle < 0 || lineStyle >= int(kLinePenStyles.size())) return kLinePenStyles[0];
    return kLinePenStyles[lineStyle];
}

} // namespace vt::controls

namespace vt {
using namespace vt::controls;
} // namespace vt
