/*
 * Matches a depth against 60 header depth texts, giving "SI" for a sidewall core or "MDT" for a
 * pressure point, and maps a core to its comment block.
 */
#include "wellfile/depth_lookups.h"

#include <cmath>

#include "wellfile/numbers.h"

namespace vt::wellfile {

std::string sidewallCoreAt(float depth, float tolerance, const SidewallDepths& depths) {
    const long long target = hundredthsOf(depth);
    for (const auto& text : depths) {
        double c = readLeadingNumber(text);
        if (c > 0 && std::fabs(double(hundredthsOf(c) - target)) < double(tolerance) * 100) return "SI";
    }
    return "";
}

std::string pressurePointAt(float depth, float step, const std::array<std::string, 60>& depths) {
    if (step <= 0) return "";
    for (const auto& text : depths) {
        double p = readLeadingNumber(text);
        // Snaps p to the step: step 0.5 and p 10.48 give trunc(21.01) = 21, so q is 10.5.
        double q = double(step) * std::trunc(p / step + 0.05);
        if (q > 0 && std::fabs(std::floor(double(depth) * 100) - q * 100) <= 0.5 * step * 100) return "MDT";
    }
    return "";
}

int coreCommentBlock(int n) {
    return n / 2 + 10 + n % 2;
}

} // namespace vt::wellfile
