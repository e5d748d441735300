#pragma once
// Gas interpretation from the chromatograph components C1 to C5: the wetness,
// balance and character ratios, the Pixler ratios C1/C2 to C1/C5 and the fluid
// zone they point to, for one sample and for a range of a log's stored .C1 to
// .C5 curves. C4 and C5 are the iso and normal butanes and pentanes together,
// as the curve files hold them; all five must be in one unit (ppm or percent
// give the same ratios).
//
// A ratio that cannot be computed is empty, never a tiny floor value: a
// component without data (the null value) or with a negative reading empties
// every ratio that uses it, a zero denominator empties its ratio.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt::wellfile {
struct WellModel;
} // namespace vt::wellfile
namespace vt {
using namespace vt::wellfile;
} // namespace vt
namespace vt::curves {

// The fluid zones in the order they are tried, and the names they are shown by.
enum class GasZone { VeryDryGas, DryGas, Gas, WetGasOrCondensate, LightOil, Oil, Unclassified, ResidualOil };
inline constexpr int kGasZoneCount = 8;
std::string_view gasZoneName(GasZone zone);
// The zone's code in exports: 1 to 8 in the order above.
inline int gasZoneCode(GasZone zone) {
    return int(zone) + 1;
}

inline constexpr const char* kPixlerSlopeFalls = "Pixler slope falls";
inline constexpr const char* kNegativeReading = "negative reading";

struct GasComponents {
    std::array<double, 5> c{}; // C1 .. C5
};

struct GasRatios {
    std::optional<double> wh;                    // wetness, percent
    std::optional<double> bh;                    // balance
    std::optional<double> ch;                    // character
    std::array<std::optional<double>, 4> pixler; // C1/C2, C1/C3, C1/C4, C1/C5
    std::optional<GasZone> zone;
    bool pixlerSlopeFalls = false; // a Pixler ratio smaller than the one before it
    bool negativeReading = false;  // a component below zero that is not the null value
    // No component holds gas: every one is zero or without data.
    bool noGas = true;

    // The flags as shown: "Pixler slope falls", "negative reading", joined by "; ".
    std::string flagsText() const;
};

// The ratios and the zone of one sample.
GasRatios computeGasRatios(const GasComponents& sample);

// The zone of a Wh, Bh and Ch. An empty Bh counts as larger than any Wh when
// `balanceUnbounded` (its denominator C3 + C4 + C5 was zero); empty otherwise
// means no zone, as does an empty Wh or an empty Ch where it decides.
std::optional<GasZone> haworthZone(std::optional<double> wh, std::optional<double> bh, bool balanceUnbounded,
                                   std::optional<double> ch);

// One sample of a log's gas curves.
struct GasSample {
    std::int64_t index = 0; // sample index from the log's start depth
    double depth = 0;       // start + index * step / 10
    GasComponents components;
    GasRatios ratios;
};

// The samples from depth `from` to depth `to` (both on the grid of tenths,
// held inside the log) read from the log's .C1 to .C5 files; a missing file
// reads as no data. Samples whose five components hold no gas and no negative
// reading are left out unless `everySample`. Throws IoError.
std::vector<GasSample> readGasSamples(const WellModel& m, double from, double to, bool everySample = false);
// The same, one sample at a time, so a long log is never held whole.
void forEachGasSample(const WellModel& m, double from, double to, bool everySample,
                      const std::function<void(const GasSample&)>& visit);

// The five curve extensions the ratios are read from.
inline constexpr std::array<const char*, 5> kGasComponentCurves = {".C1", ".C2", ".C3", ".C4", ".C5"};

} // namespace vt::curves

namespace vt {
using namespace vt::curves;
} // namespace vt
