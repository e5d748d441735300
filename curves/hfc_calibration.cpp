/*
 * Converts C1 to C4 between two depths from HFC chart units to ppm, or back. runHfcCalibration
 * validates the request and gets each component's factor from hfcFactor. It builds each curve's
 * before and after bytes through hfcCurveChange, adds the rewrite of .HFCCalibration, and applies
 * everything as one Change through the given FileOps. Nothing goes to FileOps before that last
 * applyChange, and an IoError anywhere returns an outcome that holds only the message.
 */
#include "curves/hfc_calibration.h"

#include <algorithm>
#include <cmath>

#include "wellfile/bytes.h"
#include "wellfile/curve_file.h"
#include "wellfile/error_log.h"
#include "wellfile/file_io.h"
#include "wellfile/numbers.h"

namespace vt::curves {

// A one-character or empty item gives 0, the same value as no attenuation chosen.
double attenuationOf(const std::string& item) {
    return item.size() > 1 ? readLeadingNumber(item.substr(1)) : 0;
}

// Calculate with attenuation 20, dilution 5 and t = 2 gives 20 x 5 x 2 = 200. UnDo raises a
// product below 1 to 1, so an UnDo without an attenuation divides by t alone: t = 1.5 gives 1.5.
std::optional<double> hfcFactor(const HfcRequest& r, double t) {
    if (!r.undo) {
        if (!(t > 0 && t <= 5)) return std::nullopt;
        return r.attenuation.value_or(0) * r.dilution * t;
    }
    if (!(t > 0 && t < 2)) return std::nullopt;
    double c = r.attenuation.value_or(0) * r.dilution;
    if (c < 1) c = 1;
    return c * t; // divided by
}

Change hfcCurveChange(const WellModel& m, const fs::path& file, double from, double to, double factor,
                      bool divide) {
    Change c;
    const std::int64_t count = sampleCount(file);
    if (count <= 0) return c;
    // Depths become sample indices, clamped to the file. A request for indices -3 to 10 on a
    // 5-sample curve covers samples 0 to 4, which is bytes 0 to 19 at four bytes per float.
    std::int64_t i1 = sampleIndexOf(from, m.start(), m.step);
    std::int64_t i2 = sampleIndexOf(to, m.start(), m.step);
    if (i1 > i2) return c;
    i1 = std::max<std::int64_t>(i1, 0);
    i2 = std::min<std::int64_t>(i2, count - 1);
    if (i1 > i2) return c;
    const std::uint64_t off = std::uint64_t(i1) * 4;
    auto before = readAt(file, off, std::size_t(i2 - i1 + 1) * 4);
    auto after = before;
    for (std::size_t i = 0; i < after.size(); i += 4) {
        const float v = getSingle(after, i);
        if (!isDrawnValue(v) || std::isnan(v)) continue; // no value stays no value
        putSingle(after, i, float(divide ? double(v) / factor : double(v) * factor));
    }
    // Only a write that blockWrite returns is kept, so the returned Change can be empty.
    if (auto w = blockWrite(Target::CurveSamples, i1, file, off, std::move(before), std::move(after)))
        c.writes.push_back(std::move(*w));
    return c;
}

// Only the first bad component is reported. NaN and infinity fail the isfinite test, and 0 passes.
std::string hfcCalibrationProblem(const std::array<double, 4>& calibration) {
    for (std::size_t n = 0; n < 4; ++n) {
        const double t = calibration[n];
        if (std::isfinite(t) && t >= 0 && t <= kHfcMaxCalibration) continue;
        return "The calibration of C" + std::to_string(n + 1) + " (" + shortestNumber(t) +
               ") must be a number of ppm per chart division from 0 to " +
               shortestNumber(kHfcMaxCalibration) + "; nothing was changed.";
    }
    return {};
}

HfcOutcome runHfcCalibration(const WellModel& m, const HfcRequest& r, FileOps& ops) {
    HfcOutcome out;
    // UnDo may run without an attenuation; hfcFactor then uses a product of 1.
    if (!r.undo && !r.attenuation) {
        out.message = kHfcNoAttenuation;
        return out;
    }
    if (std::string problem = hfcCalibrationProblem(r.calibration); !problem.empty()) {
        out.message = problem;
        return out;
    }
    // The curves and the calibration they were converted with are one
    // change: a failure or a kill leaves neither, so a retry never converts twice.
    Change c;
    try {
        for (std::size_t n = 0; n < 4; ++n) {
            const auto factor = hfcFactor(r, r.calibration[n]);
            const fs::path file = m.file(kHfcCurves[n]);
            // A component whose calibration is outside its range, or whose curve file is absent,
            // is passed over without a message.
            if (!factor || !fileExists(file)) continue; // missing curve files are skipped
            Change curve = hfcCurveChange(m, file, r.from, r.to, *factor, r.undo);
            if (!curve.empty()) out.curvesChanged.push_back(kHfcCurves[n]);
            c.append(std::move(curve));
        }
        // This copy is taken before the calibration write is appended, so the caller's Change
        // holds only curve writes.
        out.change = c; // the undo list takes the curves back, not the stored calibration
        const fs::path stored = m.file(".HFCCalibration");
        // The stored calibration is four 4-byte floats. When the file's size cannot be read, the
        // before image is 16 zero bytes.
        std::vector<std::uint8_t> bytes(16);
        for (std::size_t i = 0; i < 4; ++i)
            putSingle(bytes, i * 4, r.calibration[i]);
        const auto length = fileSize(stored);
        if (auto w = blockWrite(Target::WholeFile, 0, stored, 0,
                                length ? readAt(stored, 0, 16) : std::vector<std::uint8_t>(16, 0), bytes))
            c.writes.push_back(std::move(*w));
        applyChange(c, ops);
    } catch (const IoError& e) {
        writeErrorLog(r.undo ? "HFCCalibration.UnDo" : "HFCCalibration.Calculate", 0, e.what());
        // The outcome is reset so that no partial change or curve list is reported. A WellChanged
        // error is shown with its own text.
        out = HfcOutcome{};
        out.message = dynamic_cast<const WellChanged*>(&e)
                          ? std::string(e.what())
                          : "The HFC calculations could not be written (" + std::string(e.what()) +
                                "); nothing was changed.";
        return out;
    }
    out.done = true;
    out.message = r.undo ? kHfcUndone : kHfcDone;
    return out;
}

} // namespace vt::curves
