#pragma once
// The shifts, erase and calibration the curve windows and veltrum curves are
// checked against, done by calling the curve tools directly on a copy of the
// demo well, and a wellfile folder's bytes to compare the results by.

#include <gtest/gtest.h>

#include <string>

#include "curves/curve_adjuster.h"
#include "curves/hfc_calibration.h"
#include "curves/range_eraser.h"
#include "demo/demo_well.h"
#include "support/tree_snapshot.h"
#include "wellfile/curve_set.h"
#include "wellfile/numbers.h"
#include "wellfile/wellfile.h"

namespace vt::test {

// The demo well written into {tmp}/{name}.
inline fs::path demoWell(const TempDir& tmp, const std::string& name) {
    RecordingSink sink;
    const fs::path dir = tmp / name;
    demo::writeDemoWell(dir, sink);
    return dir;
}

// Each tool opens the well afresh, as each run of the command line does.
inline WellModel openWell(const fs::path& dir) {
    WellModel m;
    RecordingSink sink;
    EXPECT_TRUE(openWellfile(m, OpenRequest{dir, LogKind::Well, 1}, sink));
    return m;
}

inline void shiftByTools(const fs::path& dir, ShiftKind kind, const std::string& ext, double from, double to,
                         const std::string& by) {
    const WellModel m = openWell(dir);
    const auto tenths = sliderValueOfTyped(by);
    ASSERT_TRUE(tenths);
    const auto range = shiftRange(m, from, to, *tenths);
    ASSERT_TRUE(range);
    EXPECT_TRUE(shiftData(m, kind, ext, *range).done);
}

inline void eraseByTools(const fs::path& dir) {
    const WellModel m = openWell(dir);
    EraseRequest r;
    r.fromBox = 1000;
    r.toBox = 1010;
    r.curves = {".GAS"};
    for (const EraseKind k :
         {EraseKind::LithologyAndAccessories, EraseKind::OilStain, EraseKind::LithologyText})
        r.kinds[std::size_t(k)] = true;
    EXPECT_TRUE(eraseRange(m, r).done);
}

// .C1 calibrated by 0.5; .C2 to .C4 keep the stored calibrations, taken as
// the decimals the window shows.
inline void calibrateByTools(const fs::path& dir) {
    const WellModel m = openWell(dir);
    HfcRequest r;
    r.from = 1500;
    r.to = 1600;
    r.attenuation = 10;
    r.dilution = 5;
    HfcCalibration stored;
    if (auto c = readHfcCalibration(m.paths)) stored = *c;
    for (std::size_t n = 0; n < 4; ++n)
        r.calibration[n] = readLeadingNumber(shortestSingle(stored.ppmPerDivision[n]));
    r.calibration[0] = 0.5;
    EXPECT_TRUE(runHfcCalibration(m, r).done);
}

// .GAMMA shifted 2.5 from 1500 to 1600, the depth records -3 from 1700 to
// 1750, every curve 1 from 2000 to 2100; .GAS and three kinds of depth-record
// data erased from 1000 to 1010; the gas calibrated from 1500 to 1600.
inline void applyCurveStepsByTools(const fs::path& dir) {
    shiftByTools(dir, ShiftKind::Curve, ".GAMMA", 1500, 1600, "2.5");
    shiftByTools(dir, ShiftKind::Litho, "", 1700, 1750, "-3");
    shiftByTools(dir, ShiftKind::All, "", 2000, 2100, "1");
    eraseByTools(dir);
    calibrateByTools(dir);
}

// Every file of two copies of the demo well, `a` named A..., `b` named B...,
// holds the same bytes (the headers, which name their well, aside).
inline void expectSameWellFiles(const fs::path& a, const fs::path& b) {
    const Snapshot inA = snapshot(a), inB = snapshot(b);
    ASSERT_EQ(inA.size(), inB.size());
    for (const auto& [name, bytes] : inA) {
        if (name.back() == '/') continue; // a folder, such as Records/
        std::string other = name;
        other.replace(0, 1, "B"); // A.well.GAMMA -> B.well.GAMMA
        ASSERT_TRUE(inB.count(other)) << other;
        if (name.rfind("A.hdr", 0) == 0) continue;
        EXPECT_EQ(bytes, inB.at(other)) << name;
    }
}

} // namespace vt::test
