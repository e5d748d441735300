/*
 * Derives gas ratios and a zone for each depth sample from five gas component curves.
 * forEachGasSample reads the component files in blocks, fills missing files and samples past a
 * file's end with the null sample, and runs each sample through computeGasRatios. computeGasRatios
 * works out wetness, balance, character and Pixler ratios from the readings it can use, then
 * classifies them with haworthZone. readGasSamples gathers the visited samples into a vector.
 */
#include "curves/gas_ratios.h"

#include <algorithm>
#include <cmath>

#include "wellfile/curve_file.h"
#include "wellfile/file_io.h"
#include "wellfile/wellfile.h"

namespace vt::curves {

namespace {

// gasZoneName indexes this array by the GasZone value, so its order has to follow the enum's.
constexpr std::string_view kZoneNames[kGasZoneCount] = {
    "very dry gas", "dry gas", "gas",          "wet gas or condensate",
    "light oil",    "oil",     "unclassified", "residual oil",
};

// NaN and infinities count as missing readings, just like the null sample value.
bool isNull(double v) {
    return !std::isfinite(v) || v == double(kNullSample);
}

// Samples read from the curve files at a time.
constexpr std::int64_t kBlockSamples = 65536;

} // namespace

std::string_view gasZoneName(GasZone zone) {
    return kZoneNames[std::size_t(zone)];
}

std::string GasRatios::flagsText() const {
    std::string s;
    if (pixlerSlopeFalls) s = kPixlerSlopeFalls;
    if (negativeReading) s += std::string(s.empty() ? "" : "; ") + kNegativeReading;
    return s;
}

std::optional<GasZone> haworthZone(std::optional<double> wh, std::optional<double> bh, bool balanceUnbounded,
                                   std::optional<double> ch) {
    // Wetness is required, and so is balance unless it is unbounded. For w = 10, bh = 8 and ch =
    // 0.3 the result is wet gas or condensate; without ch there is no zone.
    if (!wh || (!bh && !balanceUnbounded)) return std::nullopt;
    const double w = *wh;
    // An unbounded balance is larger than any wetness and than 100.
    auto bhAbove = [&](double limit) { return !bh || *bh > limit; };
    if (w < 0.5) return bhAbove(100) ? GasZone::VeryDryGas : GasZone::DryGas;
    if (w <= 17.5) {
        if (bhAbove(w)) return GasZone::Gas;
        if (!ch) return std::nullopt;
        return *ch < 0.5 ? GasZone::WetGasOrCondensate : GasZone::LightOil;
    }
    if (w <= 40) return bhAbove(w) ? GasZone::Unclassified : GasZone::Oil;
    return GasZone::ResidualOil;
}

GasRatios computeGasRatios(const GasComponents& sample) {
    GasRatios r;
    std::array<bool, 5> usable{};
    bool allUsable = true;
    // A component is usable when it is finite, not the null value and not negative; the first
    // positive usable reading clears noGas.
    for (std::size_t i = 0; i < 5; ++i) {
        const double v = sample.c[i];
        if (isNull(v)) {
            allUsable = false;
            continue;
        }
        if (v < 0) {
            r.negativeReading = true;
            allUsable = false;
            continue;
        }
        usable[i] = true;
        if (v > 0) r.noGas = false;
    }
    // A negative reading is not gas, but it is a reading the row must show.
    if (r.noGas) return r;
    const auto& c = sample.c;
    // Wetness and balance need all five components, so one missing or negative reading leaves both
    // unset. Readings 80, 10, 5, 3 and 2 give wh 20, bh 9 and ch 1, which haworthZone rates as
    // oil.
    if (allUsable) {
        const double total = c[0] + c[1] + c[2] + c[3] + c[4];
        if (total > 0) r.wh = 100 * (c[1] + c[2] + c[3] + c[4]) / total;
        const double heavy = c[2] + c[3] + c[4];
        if (heavy > 0) r.bh = (c[0] + c[1]) / heavy;
    }
    if (usable[2] && usable[3] && usable[4] && c[2] > 0) r.ch = (c[3] + c[4]) / c[2];
    // Each Pixler ratio divides the first component by one of the next four and needs that divisor
    // positive; 80, 10, 5, 3, 2 give 8, 16, 26.7 and 40. pixlerSlopeFalls is set when two
    // neighbouring ratios both exist and the later one is smaller.
    for (std::size_t n = 0; n < 4; ++n)
        if (usable[0] && usable[n + 1] && c[n + 1] > 0) r.pixler[n] = c[0] / c[n + 1];
    for (std::size_t n = 0; n + 1 < 4; ++n)
        if (r.pixler[n] && r.pixler[n + 1] && *r.pixler[n + 1] < *r.pixler[n]) r.pixlerSlopeFalls = true;
    // With every reading usable and gas present, the total is positive, so bh is missing only when
    // the three heavy components are all zero.
    const bool balanceUnbounded = allUsable && !r.bh;
    r.zone = haworthZone(r.wh, r.bh, balanceUnbounded, r.ch);
    return r;
}

void forEachGasSample(const WellModel& m, double from, double to, bool everySample,
                      const std::function<void(const GasSample&)>& visit) {
    // A step that is not positive is treated as 1, so depths still advance.
    const double start = m.start(), step = m.step > 0 ? m.step : 1;
    const std::int64_t total = 10 * m.steps();
    if (total <= 0) return;
    const std::int64_t first = std::clamp<std::int64_t>(sampleIndexOf(from, start, step), 0, total - 1);
    const std::int64_t last = std::clamp<std::int64_t>(sampleIndexOf(to, start, step), 0, total - 1);
    if (last < first) return;

    std::array<fs::path, 5> files;
    std::array<std::int64_t, 5> held{};
    for (std::size_t i = 0; i < 5; ++i) {
        if (!curveExists(m.paths, kGasComponentCurves[i])) continue;
        files[i] = m.file(kGasComponentCurves[i]);
        held[i] = sampleCount(files[i]);
    }
    std::array<std::vector<float>, 5> block;
    for (std::int64_t b = first; b <= last; b += kBlockSamples) {
        const std::int64_t n = std::min(kBlockSamples, last - b + 1);
        for (std::size_t i = 0; i < 5; ++i) {
            // A missing file, and samples past the end of a file, hold no data.
            block[i].assign(std::size_t(n), kNullSample);
            // available is zero or less once the block starts past a file's end, which leaves that
            // component null for the whole block.
            const std::int64_t available = std::min(n, held[i] - b);
            if (!files[i].empty() && available > 0) {
                const auto read = readSamples(files[i], b, std::size_t(available));
                std::copy(read.begin(), read.end(), block[i].begin());
            }
        }
        for (std::int64_t j = 0; j < n; ++j) {
            GasSample s;
            s.index = b + j;
            s.depth = start + double(s.index) * step / 10;
            for (std::size_t i = 0; i < 5; ++i)
                s.components.c[i] = double(block[i][std::size_t(j)]);
            s.ratios = computeGasRatios(s.components);
            // Samples without gas are skipped unless everySample is set, but a sample with a
            // negative reading is always passed on.
            if (everySample || !s.ratios.noGas || s.ratios.negativeReading) visit(s);
        }
    }
}

std::vector<GasSample> readGasSamples(const WellModel& m, double from, double to, bool everySample) {
    std::vector<GasSample> out;
    forEachGasSample(m, from, to, everySample, [&](const GasSample& s) { out.push_back(s); });
    return out;
}

} // namespace vt::curves
