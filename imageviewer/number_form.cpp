/*
 * Rounds the magnitude to whole hundredths, then writes the integer and fraction digits by hand.
 */
#include "imageviewer/number_form.h"

#include <cmath>
#include <cstdint>

namespace vt::imageviewer {

std::string hashForm(double value) {
    if (!std::isfinite(value)) return "0";
    const double hundredths = std::round(std::fabs(value) * 100.0); // std::round: halves away from zero
    if (hundredths == 0) return "0";
    // Magnitudes from 9e15 up are clamped, which keeps the uint64_t cast below in range.
    if (hundredths >= 9.0e17) return value < 0 ? "-9999999999999999" : "9999999999999999";
    const auto h = static_cast<std::uint64_t>(hundredths);
    std::string out = value < 0 ? "-" : "";
    // Below one whole unit no integer digits are written, so 0.37 gives h 37 and ".37".
    if (h >= 100) out += std::to_string(h / 100);
    const unsigned frac = unsigned(h % 100);
    if (frac != 0) {
        out += '.';
        out += char('0' + frac / 10);
        if (frac % 10 != 0) out += char('0' + frac % 10);
    }
    return out;
}

} // namespace vt::imageviewer
