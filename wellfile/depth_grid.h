#pragma once
// The depth grid of a log: depth step D from log kind, units and scale; the
// depth of record k is S + k*D, its byte offset 58*k; curve sample s lies at
// S + s*D/10.

#include <cmath>
#include <cstdint>
#include <string_view>

#include "wellfile/file_names.h"

namespace vt::wellfile {

enum class DepthUnits { Meter, Feet };

// Scales other than 48, 240, 600 and 1200 are taken as 1:240.
double depthStepFor(LogKind kind, DepthUnits units, int scale);
// The scale a stored value is shown (and stepped) as.
int effectiveScale(int stored);
// "meter" and "feet" (trimmed) are recognised; anything else is metres.
DepthUnits parseDepthUnits(std::string_view field, bool* recognised = nullptr);
inline const char* unitsText(DepthUnits u) {
    return u == DepthUnits::Feet ? "feet" : "meter";
}

// A whole number of steps or samples from a computed value. Damaged headers can
// hold any Single (huge, infinite, NaN); the result is kept inside what any
// file could hold instead of overflowing.
inline std::int64_t clampToIndex(double v) {
    constexpr double kLimit = 1e15;
    if (!(v > -kLimit)) return v != v ? 0 : -static_cast<std::int64_t>(kLimit);
    if (v > kLimit) return static_cast<std::int64_t>(kLimit);
    return static_cast<std::int64_t>(v);
}

// Index of depth record describing depth d (rounded to the grid).
inline std::int64_t recordIndexOf(double d, double start, double step) {
    return clampToIndex(std::trunc((d - start) / step + 0.5));
}
inline double depthOfRecord(std::int64_t k, double start, double step) {
    return start + double(k) * step;
}
inline std::uint64_t recordOffset(std::int64_t k) {
    return std::uint64_t(k) * 58;
}
// Sample index of depth d on the grid of tenths.
inline std::int64_t sampleIndexOf(double d, double start, double step) {
    return clampToIndex(std::trunc((d - start) * 10 / step + 0.5));
}
// Depth inputs are rounded to the grid: trunc(value/D + 0.5)*D.
inline double roundToGrid(double value, double step) {
    return std::trunc(value / step + 0.5) * step;
}

} // namespace vt::wellfile

namespace vt {
using namespace vt::wellfile;
} // namespace vt
