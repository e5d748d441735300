// HFC calibration: x25 and back with nulls kept, the ranges of the two
// buttons, the refused Calculate, the sample range, and a curve that cannot
// be written named while the others are done.
#include <gtest/gtest.h>

#include "curve_fixture.h"
#include "curves/hfc_calibration.h"

#include <limits>

using namespace vt;
using namespace vt::test;

namespace {

HfcRequest request(std::array<double, 4> c, bool undo = false) {
    HfcRequest r;
    r.from = 1010;
    r.to = 1020;
    r.dilution = 5;
    r.attenuation = attenuationOf("x 10");
    r.calibration = c;
    r.undo = undo;
    return r;
}

float value(std::size_t s) {
    return s % 7 == 0 ? -999.25f : float(s % 50) * 0.25f;
}

} // namespace

// Attenuation x 10, dilution 5, C1 = 0.5: samples 100..200 times 25, nulls kept;
// UnDo with the same settings divides by 25 again.
TEST(HfcCalibration, TimesTwentyFiveAndBack) {
    TestLog log;
    const ByteList c1 = writeCurve(log, ".C1", value);
    EXPECT_EQ(attenuationOf("x 500"), 500);
    const HfcOutcome out = runHfcCalibration(log.m, request({0.5f, 0, 0, 0}));
    ASSERT_TRUE(out.done);
    EXPECT_EQ(out.message, "Good job, the HFC calculations are done.");
    EXPECT_EQ(out.curvesChanged, std::vector<std::string>{".C1"});
    const ByteList after = log.all(".C1");
    for (std::size_t s = 0; s < 300; ++s) {
        if (s < 100 || s > 200 || value(s) == -999.25f)
            EXPECT_EQ(sampleBytes(after, s), sampleBytes(c1, s)) << s;
        else
            EXPECT_EQ(sampleAt(after, s), value(s) * 25) << s;
    }
    const HfcOutcome back = runHfcCalibration(log.m, request({0.5f, 0, 0, 0}, true));
    EXPECT_EQ(back.message, "HFC undo calculations done.");
    EXPECT_EQ(log.all(".C1"), c1);
    // The undo list's way back: the change written.
    runHfcCalibration(log.m, request({0.5f, 0, 0, 0}));
    EXPECT_NE(log.all(".C1"), c1);
}

// One chart division at 0.3 ppm, x 10, dilution 5 is 15 ppm: the factor is
// worked out in double and rounded once, so the stored Single is 15 exactly
// (0x41700000), not the 15.000001 a single-precision calibration gives.
TEST(HfcCalibration, FactorIsRoundedOnceWhenStored) {
    TestLog log;
    writeCurve(log, ".C1", [](std::size_t) { return 1.0f; });
    const HfcRequest r = request({0.3, 0, 0, 0});
    EXPECT_DOUBLE_EQ(*hfcFactor(r, 0.3), 15.0);
    runHfcCalibration(log.m, r);
    EXPECT_EQ(sampleBytes(log.all(".C1"), 105), (ByteList{0x00, 0x00, 0x70, 0x41}));
}

TEST(HfcCalibration, WhichComponentsEachButtonTakes) {
    // C2 = 3 is applied by Calculate, ignored by UnDo; C3 = 6 and C4 = 0 by both.
    const HfcRequest calc = request({1.5f, 3, 6, 0}), undo = request({1.5f, 3, 6, 0}, true);
    EXPECT_EQ(hfcFactor(calc, 1.5f), 75);
    EXPECT_EQ(hfcFactor(calc, 3), 150);
    EXPECT_EQ(hfcFactor(calc, 5), 250);
    EXPECT_EQ(hfcFactor(calc, 6), std::nullopt);
    EXPECT_EQ(hfcFactor(calc, 0), std::nullopt);
    EXPECT_EQ(hfcFactor(undo, 1.5f), 75);
    EXPECT_EQ(hfcFactor(undo, 3), std::nullopt);
    EXPECT_EQ(hfcFactor(undo, 2), std::nullopt);
    // UnDo without an attenuation divides by the dilution alone, at least 1.
    HfcRequest none = undo;
    none.attenuation.reset();
    EXPECT_EQ(hfcFactor(none, 0.5f), 0.5);

    TestLog log;
    const ByteList c2 = writeCurve(log, ".C2", value), c3 = writeCurve(log, ".C3", value),
                   c4 = writeCurve(log, ".C4", value);
    runHfcCalibration(log.m, undo);
    EXPECT_EQ(log.all(".C2"), c2);
    runHfcCalibration(log.m, calc);
    EXPECT_NE(log.all(".C2"), c2);
    EXPECT_EQ(log.all(".C3"), c3);
    EXPECT_EQ(log.all(".C4"), c4);
    EXPECT_FALSE(fs::exists(log.file(".C1"))) << "a missing curve is skipped, not made";
}

TEST(HfcCalibration, CalculateWithoutAttenuationIsRefused) {
    TestLog log;
    const ByteList c1 = writeCurve(log, ".C1", value);
    HfcRequest r = request({0.5f, 0, 0, 0});
    r.attenuation.reset();
    const HfcOutcome out = runHfcCalibration(log.m, r);
    EXPECT_FALSE(out.done);
    EXPECT_EQ(out.message, "Please choose an attenuation.");
    EXPECT_EQ(log.all(".C1"), c1);
}

TEST(HfcCalibration, SampleRangeIsClampedAndOrdered) {
    TestLog log; // samples 0..1009
    const ByteList c1 = writeCurve(log, ".C1", [](std::size_t) { return 1.0f; });
    HfcRequest r = request({0.5f, 0, 0, 0});
    r.from = 1099.9;
    r.to = 2000; // past the end: up to the last sample
    runHfcCalibration(log.m, r);
    ByteList after = log.all(".C1");
    EXPECT_EQ(sampleAt(after, 998), 1.0f);
    EXPECT_EQ(sampleAt(after, 999), 25.0f);
    EXPECT_EQ(sampleAt(after, 1009), 25.0f);
    EXPECT_EQ(after.size(), c1.size()) << "never written past the end";
    writeBytes(log.file(".C1"), c1);
    r.from = 1020;
    r.to = 1010; // from after to: nothing
    runHfcCalibration(log.m, r);
    EXPECT_EQ(log.all(".C1"), c1);
    r.from = r.to = 1010; // one sample
    runHfcCalibration(log.m, r);
    after = log.all(".C1");
    EXPECT_EQ(sampleAt(after, 100), 25.0f);
    EXPECT_EQ(sampleAt(after, 99), 1.0f);
    EXPECT_EQ(sampleAt(after, 101), 1.0f);
}

// The write of C2 fails: the curves and the stored calibration are one
// change, so none of them is written and a retry never converts twice.
TEST(HfcCalibration, AFailedWriteChangesNothing) {
    TestLog log;
    const ByteList c1 = writeCurve(log, ".C1", value), c2 = writeCurve(log, ".C2", value),
                   c3 = writeCurve(log, ".C3", value);
    FailingOps ops(2);
    const HfcOutcome out = runHfcCalibration(log.m, request({0.5f, 0.5f, 0.5f, 0}), ops);
    EXPECT_FALSE(out.done);
    EXPECT_NE(out.message.find("nothing was changed"), std::string::npos) << out.message;
    EXPECT_EQ(log.all(".C1"), c1);
    EXPECT_EQ(log.all(".C2"), c2);
    EXPECT_EQ(log.all(".C3"), c3);
    EXPECT_FALSE(fs::exists(log.file(".HFCCalibration")));

    // Done: the calibration used is stored with the curves, byte for byte.
    const HfcOutcome done = runHfcCalibration(log.m, request({0.5f, 0.5f, 0.5f, 0}));
    ASSERT_TRUE(done.done);
    EXPECT_EQ(log.all(".HFCCalibration"),
              (ByteList{0, 0, 0, 0x3F, 0, 0, 0, 0x3F, 0, 0, 0, 0x3F, 0, 0, 0, 0}));
    // The undo list takes back the curves only.
    revertChange(done.change);
    EXPECT_EQ(log.all(".C1"), c1);
    EXPECT_EQ(log.all(".C3"), c3);
}

// Values no detector has are refused before anything is read or written.
TEST(HfcCalibration, ImpossibleCalibrationsAreRefused) {
    TestLog log;
    const ByteList c1 = writeCurve(log, ".C1", value);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    for (float bad : {-1.0f, 1000.5f, 1e38f, nan, inf}) {
        const HfcOutcome out = runHfcCalibration(log.m, request({bad, 0, 0, 0}));
        EXPECT_FALSE(out.done) << bad;
        EXPECT_NE(out.message.find("The calibration of C1"), std::string::npos) << out.message;
        EXPECT_EQ(log.all(".C1"), c1);
        EXPECT_FALSE(fs::exists(log.file(".HFCCalibration")));
    }
    EXPECT_TRUE(runHfcCalibration(log.m, request({1000, 0, 0, 0})).done);
}
