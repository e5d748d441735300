// The curve adjuster's rules and shifts: the slider and the whole steps, the
// range checks, a curve moved 3 steps down sample by sample, the depth
// records and their lithology descriptions moved both ways, and undo.
#include <gtest/gtest.h>

#include "curve_fixture.h"
#include "curves/curve_adjuster.h"

using namespace vt;
using namespace vt::test;

TEST(CurveAdjuster, SliderAndSteps) {
    // Slider tenths -> label and whole steps; halves go away from zero.
    struct Case {
        int tenths;
        double step;
        const char* label;
        int steps;
    };
    const Case cases[] = {
        {25, 1, "Move =  3", 3},    {-25, 1, "Move = -3", -3}, {0, 1, "Move =  0", 0},
        {14, 1, "Move =  1", 1},    {15, 0.5, "Move =  2", 3}, {-4, 0.2, "Move =  0", -2},
        {200, 1, "Move =  20", 20}, {4, 1, "Move =  0", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(moveLabel(c.tenths), c.label) << c.tenths;
        EXPECT_EQ(shiftSteps(c.tenths, c.step), c.steps) << c.tenths << " at D " << c.step;
    }
    EXPECT_EQ(sliderValueOfTyped("2.5"), 25);
    EXPECT_EQ(sliderValueOfTyped("-20"), -200);
    EXPECT_EQ(sliderValueOfTyped("20.1"), std::nullopt) << "beyond the slider";
    EXPECT_EQ(sliderValueOfTyped("abc"), std::nullopt);
}

TEST(CurveAdjuster, RangeChecks) {
    TestLog log; // 1000..1100, D = 1
    auto r = shiftRange(log.m, 1010.4, 1020.6, 30);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->from, 1010);
    EXPECT_EQ(r->to, 1021);
    EXPECT_EQ(r->steps, 3);
    EXPECT_EQ(r->shift, 3);
    // Carried past the stop depth: shortened at its bottom so the moved data ends there.
    r = shiftRange(log.m, 1090, 1100, 50);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->to, 1095);
    // Carried above the start depth: shortened at its top.
    r = shiftRange(log.m, 900, 1010, -30);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->from, 1003);
    // Invalid: no shift, from after to, a range outside the log.
    EXPECT_FALSE(shiftRange(log.m, 1010, 1020, 0));
    EXPECT_FALSE(shiftRange(log.m, 1020, 1010, 10));
    EXPECT_FALSE(shiftRange(log.m, 1200, 1300, 10));
    EXPECT_FALSE(shiftRange(log.m, 800, 900, 10));
}

// Samples 100..200 moved 3 steps down (D = 1): they lie at 130..230; 101..129
// become null; sample 100 keeps its value; the rest of the file is untouched.
TEST(CurveAdjuster, CurveShiftByThreeSteps) {
    TestLog log;
    const ByteList before = writeCurve(log, ".GAMMA", [](std::size_t s) { return float(s) + 0.5f; });
    // From 1010 (sample 100) to 1020 (sample 200).
    const auto range = shiftRange(log.m, 1010, 1020, 30);
    ASSERT_TRUE(range);
    const ShiftOutcome out = shiftData(log.m, ShiftKind::Curve, ".GAMMA", *range);
    ASSERT_TRUE(out.done) << out.message;
    const ByteList after = log.all(".GAMMA");
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t s = 0; s < before.size() / 4; ++s) {
        ByteList want = sampleBytes(before, s);
        if (s >= 130 && s <= 230)
            want = le32(float(s - 30) + 0.5f);
        else if (s >= 101 && s <= 129)
            want = kNullBytes;
        ASSERT_EQ(sampleBytes(after, s), want) << "sample " << s;
    }
    // One block write, and undo gives the file back byte for byte.
    ASSERT_EQ(out.change.writes.size(), 1u);
    EXPECT_EQ(out.change.writes[0].target, Target::CurveSamples);
    EXPECT_EQ(out.change.writes[0].record, 100);
    revertChange(out.change);
    EXPECT_EQ(log.all(".GAMMA"), before);
}

TEST(CurveAdjuster, CurveShiftUpKeepsBothEndsWhereNotOverwritten) {
    TestLog log;
    const ByteList before = writeCurve(log, ".ROP", [](std::size_t s) { return float(s); });
    const auto range = shiftRange(log.m, 1010, 1020, -20); // up 2 steps: samples 100..200 to 80..180
    ASSERT_TRUE(range);
    ASSERT_TRUE(shiftData(log.m, ShiftKind::Curve, ".ROP", *range).done);
    const ByteList after = log.all(".ROP");
    for (std::size_t s = 70; s < 220; ++s) {
        float want = float(s);
        if (s >= 80 && s <= 180)
            want = float(s + 20);
        else if (s > 180 && s < 200)
            want = -999.25f;
        EXPECT_EQ(sampleAt(after, s), want) << s;
    }
}

TEST(CurveAdjuster, MissingCurveFileIsSaidAndNothingWritten) {
    TestLog log;
    const auto range = shiftRange(log.m, 1010, 1020, 10);
    const ShiftOutcome out = shiftData(log.m, ShiftKind::Curve, ".SONIC", *range);
    EXPECT_FALSE(out.done);
    EXPECT_EQ(out.message, log.file(".SONIC").string() + "is not present");
    EXPECT_FALSE(fs::exists(log.file(".SONIC")));
}

namespace {

// Lithology text record r with an interval, written by hand: in-use -1, font
// 8, then the two depths and the text.
ByteList lithoText(float top, float bottom, const std::string& text) {
    ByteList r = {0xFF, 0xFF, 8, 0, 0, 0, 0, 0};
    r = r + le32(top) + le32(bottom);
    ByteList t(512, ' ');
    std::copy(text.begin(), text.end(), t.begin());
    return r + t;
}

} // namespace

// Rows 1010..1014 hold sandstone (code 3); row 1010 names description 1 of
// 1010-1015. Moved 3 steps down and 2 steps up, the rows and the
// description's depths go along; the rows left behind are zero.
TEST(CurveAdjuster, LithologyShiftBothWays) {
    struct Case {
        int tenths;
        int k;
    };
    for (const Case c : {Case{30, 3}, Case{-20, -2}}) {
        TestLog log;
        for (int r = 10; r < 15; ++r)
            log.poke(r, 0, {3, 3, std::uint8_t(r)}); // codes, and a marker in slot 1
        log.poke(10, 8, {1, 0});
        writeBytes(log.file(".ltxt"), lithoText(1010, 1015, "ss, f-gr"));
        writeBytes(log.file(".etxt"), {});
        const ByteList wellBefore = log.all(), textBefore = log.all(".ltxt");

        const auto range = shiftRange(log.m, 1010, 1015, c.tenths);
        ASSERT_TRUE(range);
        const ShiftOutcome out = shiftData(log.m, ShiftKind::Litho, "", *range);
        ASSERT_TRUE(out.done) << out.message;
        EXPECT_EQ(out.recordsMoved, 5);
        EXPECT_EQ(out.textsMoved, 1);
        for (int r = 0; r < 30; ++r) {
            const int from = r - c.k;
            ByteList want(58, 0);
            if (from >= 10 && from < 15) {
                want[0] = want[1] = 3;
                want[2] = std::uint8_t(from);
                if (from == 10) want[8] = 1;
            }
            EXPECT_EQ(log.record(r), want) << "k " << c.k << " record " << r;
        }
        const ByteList text = log.all(".ltxt");
        EXPECT_EQ(ByteList(text.begin() + 8, text.begin() + 16), le32(1010.0f + c.k) + le32(1015.0f + c.k));
        EXPECT_EQ(ByteList(text.begin() + 16, text.end()),
                  ByteList(textBefore.begin() + 16, textBefore.end()));

        revertChange(out.change);
        EXPECT_EQ(log.all(), wellBefore);
        EXPECT_EQ(log.all(".ltxt"), textBefore);
    }
}

// "All": every curve file and the depth records in one change; a failing
// write leaves every file as it was.
TEST(CurveAdjuster, AllIsOneChangeAndAllOrNothing) {
    TestLog log;
    const ByteList gas = writeCurve(log, ".GAS", [](std::size_t s) { return float(s); });
    const ByteList rop = writeCurve(log, ".ROP", [](std::size_t s) { return float(s) * 2; });
    log.poke(20, 0, {5, 5});
    const ByteList well = log.all();
    const auto range = shiftRange(log.m, 1020, 1030, 10);
    for (int failAt = 1; failAt <= 3; ++failAt) {
        FailingOps ops(failAt);
        const ShiftOutcome out = shiftData(log.m, ShiftKind::All, "", *range, ops);
        EXPECT_FALSE(out.done);
        EXPECT_NE(out.message.find("No space left"), std::string::npos) << out.message;
        EXPECT_EQ(log.all(".GAS"), gas);
        EXPECT_EQ(log.all(".ROP"), rop);
        EXPECT_EQ(log.all(), well);
    }
    const ShiftOutcome out = shiftData(log.m, ShiftKind::All, "", *range);
    ASSERT_TRUE(out.done);
    EXPECT_EQ(out.curvesShifted, 2);
    EXPECT_EQ(sampleAt(log.all(".GAS"), 210), 200.0f);
    EXPECT_EQ(sampleAt(log.all(".ROP"), 210), 400.0f);
    EXPECT_EQ(log.record(21)[0], 5);
    EXPECT_EQ(log.record(20)[0], 0);
}

TEST(CurveAdjuster, AllWithoutDepthRecordFileWritesNothing) {
    TestLog log;
    const ByteList gas = writeCurve(log, ".GAS", [](std::size_t s) { return float(s); });
    fs::remove(log.m.paths.depthRecord);
    const ShiftOutcome out = shiftData(log.m, ShiftKind::All, "", *shiftRange(log.m, 1020, 1030, 10));
    EXPECT_FALSE(out.done);
    EXPECT_EQ(out.message, log.m.paths.depthRecord.string() + "is not present,");
    EXPECT_EQ(log.all(".GAS"), gas);
}
