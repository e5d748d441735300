/*
 * Small routines for cleaning stored text, taking the folder part of a path and looking up depths.
 * The two depth lookups compare a depth with the numbers read from the header's 60 sidewall core
 * or pressure point slots.
 */
#include "wellfile/convert_string_to_num.h"

#include <cctype>
#include <cmath>

namespace vt {

std::string CleanText(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (char c : text)
        if (c != '\n' && c != '\f' && c != '\0') kept += c;
    return TrimBlanks(kept);
}

// Only the space character counts as a blank, so tabs survive. An empty or all-blank text gives
// "".
std::string TrimBlanks(std::string_view text) {
    auto b = text.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    auto e = text.find_last_not_of(' ');
    return std::string(text.substr(b, e - b + 1));
}

std::string DirectoryOfPath(std::string_view path) {
    auto p = path.rfind('/');
    return p == std::string_view::npos ? std::string() : std::string(path.substr(0, p));
}

std::string SidewallCoreAt(float depth, float tolerance, const SidewallDepths& depths) {
    // Both sides are compared in whole hundredths: depth 1234.56 with tolerance 0.5 matches a slot
    // reading 1234.9, since |123490 - 123456| = 34 < 50. Slots reading 0 or less are skipped.
    const double target = std::floor(double(depth) * 100 + 0.5);
    for (const auto& text : depths) {
        double c = ReadLeadingNumber(text);
        if (c > 0 && std::fabs(std::floor(c * 100 + 0.5) - target) < double(tolerance) * 100) return "SI";
    }
    return "";
}

std::string PressurePointAt(float depth, float step, const std::array<std::string, 60>& depths) {
    if (step <= 0) return "";
    for (const auto& text : depths) {
        double p = ReadLeadingNumber(text);
        // Snaps the point down to a multiple of the step unless it lies less than 0.05 of a step
        // below the next one. With step 0.5 and point 1000.48, trunc(2001.01) = 2001 gives 1000.5,
        // and a depth matches when its floored hundredths lie within half a step of that.
        double q = double(step) * std::trunc(p / step + 0.05);
        if (q > 0 && std::fabs(std::floor(double(depth) * 100) - q * 100) <= 0.5 * step * 100) return "MDT";
    }
    return "";
}

// Cores share blocks in pairs: cores 1 and 2 give 11, 3 and 4 give 12, and 19 and 20 give 20.
int CoreCommentBlock(int n) { return n / 2 + 10 + n % 2; }

int PositionValue(std::string_view c) {
    if (c.size() == 1 && c[0] >= '0' && c[0] <= '9') return c[0] - '0';
    if (c == "A") return 10;
    return 0;
}

} // namespace vt
