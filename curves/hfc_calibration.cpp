#include "curves/hfc_calibration.h"

#include <algorithm>
#include <cmath>

#include "wellfile/bytes.h"
#include "wellfile/curve_file.h"
#include "wellfile/error_log.h"
#include "wellfile/file_io.h"
#include "wellfile/numbers.h"

namespace vt {

double attenuationOf(const std::string& item) { return item.size() > 1 ? ReadLeadingNumber(item.substr(1)) : 0; }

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

Change hfcCurveChange(const WellModel& m, const fs::path& file, double from, double to, double factor, bool divide) {
    Change c;
    const std::int64_t count = sampleCount(file);
    if (count <= 0) return c;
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
    if (auto w = blockWrite(Target::CurveSamples, i1, file, off, std::move(before), std::move(after)))
        c.writes.push_back(std::move(*w));
    return c;
}

HfcOutcome runHfcCalibration(const WellModel& m, const HfcRequest& r, FileOps& ops) {
    HfcOutcome out;
    if (!r.undo && !r.attenuation) {
        out.message = kHfcNoAttenuation;
        return out;
    }
    for (std::size_t n = 0; n < 4; ++n) {
        const auto factor = hfcFactor(r, r.calibration[n]);
        const fs::path file = m.file(kHfcCurves[n]);
        if (!factor || !fileExists(file)) continue; // missing curve files are skipped
        try {
            Change c = hfcCurveChange(m, file, r.from, r.to, *factor, r.undo);
            applyChange(c, ops);
            if (!c.empty()) out.curvesChanged.push_back(kHfcCurves[n]);
            out.change.append(std::move(c));
        } catch (const IoError& e) {
            WriteErrorLog(r.undo ? "HFCCalibration.UnDo" : "HFCCalibration.Calculate", 0, e.what());
            out.curvesFailed.push_back(kHfcCurves[n]);
        }
    }
    out.done = true;
    if (out.curvesFailed.empty()) {
        out.message = r.undo ? kHfcUndone : kHfcDone;
    } else {
        std::string names;
        for (const auto& f : out.curvesFailed) names += (names.empty() ? "" : ", ") + f;
        out.message = "The HFC calculations could not be written to " + names +
                      (out.curvesChanged.empty() ? "." : "; the other curves are done.");
    }
    return out;
}

} // namespace vt
