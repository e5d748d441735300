#pragma once
// Stored fill styles (a curve's fill style byte, the fill picker's SelectedIndex)
// as Qt brush styles, for whoever draws a hatched fill. Needs only Qt Core's
// enumerations, so a painter includes it without linking the picker.

#include <QtCore/qnamespace.h>

#include <array>

namespace vt::controls {

// Position = stored fill style: horizontal, vertical, lines falling to the
// right, lines rising to the right, cross, diagonal cross. Qt numbers its
// patterns in another order, so the numbers never pass through unchanged.
inline constexpr std::array<Qt::BrushStyle, 6> kHatchBrushStyles{Qt::HorPattern,   Qt::VerPattern,
                                                                 Qt::FDiagPattern, Qt::BDiagPattern,
                                                                 Qt::CrossPattern, Qt::DiagCrossPattern};

// A number outside the table (a damaged record) hatches horizontally, as style 0 does.
constexpr Qt::BrushStyle hatchBrushStyle(int fillStyle) noexcept {
    if (fillStyle < 0 || fillStyle >= int(kHatchBrushStyles.size())) return kHatchBrushStyles[0];
    return kHatchBrushStyles[fillStyle];
}

} // namespace vt::controls

namespace vt {
using namespace vt::controls;
} // namespace vt
