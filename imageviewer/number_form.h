#pragma once
// Numbers of the viewer's status bar and count dialog in the "#####.##" form:
// at most two decimals, rounded half away from zero, trailing zeros and a bare
// point dropped, no zero before the point ("1000", "12.5", ".37", "-3.25").
// Zero is "0" (the bare form would leave nothing but the point). Never locale-dependent.

#include <string>

namespace vt::imageviewer {

std::string hashForm(double value);

} // namespace vt::imageviewer
