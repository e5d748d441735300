// The data entry rows: what they show for each points-per-line choice, the
// spinners and "Go To Depth" at both ends, and the store that writes only
// the rows the user changed, rounded to hundredths, never past the file.
#include <gtest/gtest.h>

#include "curve_fixture.h"
#include "curves/data_entry.h"
#include "wellfile/numbers.h"

using namespace vt;
using namespace vt::test;

namespace {

float value(std::size_t s) {
    return float(s) * 0.001f + 1.0f / 3;
} // seven digits that a rewrite would lose

} // namespace

TEST(DataEntry, ChoosingACurve) {
    TestLog log;
    writeCurve(log, ".GAMMA", value);
    DataEntryPositions positions;
    DataEntryRows rows(log.m, positions);
    // "Auto" (4) opens at "10 points per line".
    auto c = rows.chooseCurve(0, ".GAMMA", 4);
    ASSERT_TRUE(c.ok);
    EXPECT_EQ(c.pointsItem, 3);
    EXPECT_EQ(rows.step(), 1);
    EXPECT_EQ(rows.rows()[0].depth, " 1000");
    EXPECT_EQ(rows.rows()[1].depth, " 1000.1");
    EXPECT_EQ(rows.rows()[13].depth, " 1001.3");
    // A curve without a file: said, nothing created.
    c = rows.chooseCurve(1, ".SONIC", 0);
    EXPECT_FALSE(c.ok);
    EXPECT_EQ(c.message, "Database .SONIC does not exist.");
    EXPECT_FALSE(rows.hasCurve());
    EXPECT_FALSE(fs::exists(log.file(".SONIC")));
    // No wellfile open.
    WellModel none;
    DataEntryRows closed(none, positions);
    EXPECT_EQ(closed.chooseCurve(0, ".GAMMA", 0).message, "Please, open or create a well file first.");
}

TEST(DataEntry, RowsOfEachStep) {
    TestLog log;
    writeCurve(log, ".GAS", value);
    DataEntryPositions positions;
    DataEntryRows rows(log.m, positions);
    ASSERT_TRUE(rows.chooseCurve(0, ".GAS", 0).ok); // "1 point per line": every tenth sample
    for (int i = 0; i < kDataEntryRows; ++i) {
        EXPECT_EQ(rows.sampleOfRow(i), 10 * i);
        EXPECT_EQ(rows.rows()[std::size_t(i)].depth, freeNumber(1000 + i));
        EXPECT_EQ(rows.rows()[std::size_t(i)].value, freeNumber(value(std::size_t(10 * i))));
    }
    rows.choosePoints(2); // "5 points per line": every second sample
    EXPECT_EQ(rows.sampleOfRow(13), 26);
    EXPECT_EQ(rows.rows()[13].depth, " 1002.6");
}

// Typed values are rounded to hundredths, a blank stores 0; only the changed
// rows are written and the samples between rows keep their bytes.
TEST(DataEntry, StoresOnlyChangedRows) {
    TestLog log;
    const ByteList before = writeCurve(log, ".GAS", value);
    DataEntryPositions positions;
    DataEntryRows rows(log.m, positions);
    ASSERT_TRUE(rows.chooseCurve(0, ".GAS", 0).ok);
    DataEntryRows::Edits edits;
    edits[1] = "12.345";
    edits[2] = "-12.345";
    edits[3] = "";
    edits[4] = " 7abc";
    const Change c = rows.store(edits);
    ASSERT_EQ(c.writes.size(), 4u);
    ByteList want = before;
    poke(want, 4 * 10, le32(12.35f));
    poke(want, 4 * 20, le32(-12.35f));
    poke(want, 4 * 30, le32(0.0f));
    poke(want, 4 * 40, le32(7.0f));
    EXPECT_EQ(log.all(".GAS"), want);
    EXPECT_EQ(rows.rows()[1].value, " 12.35");
    // Scrolling and Go To store nothing by themselves.
    rows.scrollDown(10);
    rows.scrollUp(1);
    rows.goToDepth(1050);
    EXPECT_TRUE(rows.store({}).empty());
    EXPECT_EQ(log.all(".GAS"), want);
    revertChange(c);
    EXPECT_EQ(log.all(".GAS"), before);
}

TEST(DataEntry, SpinnersAndGoToAtBothEnds) {
    TestLog log; // 1000..1100, 1010 samples, end limit 4005
    writeCurve(log, ".GAS", value);
    DataEntryPositions positions;
    DataEntryRows rows(log.m, positions);
    ASSERT_TRUE(rows.chooseCurve(0, ".GAS", 3).ok); // one sample a row
    EXPECT_EQ(rows.endLimit(), 4005);
    rows.scrollUp(10);
    EXPECT_EQ(rows.position(), (DataEntryPosition{1, 1, 0})) << "the top stays at the start";
    rows.scrollDown(1);
    EXPECT_EQ(rows.sampleOfRow(0), 1);
    EXPECT_EQ(rows.rows()[0].depth, " 1000.1");
    // Above the stop depth: the last row shows the stop-depth sample.
    rows.goToDepth(5000);
    EXPECT_EQ(rows.sampleOfRow(13), 1000);
    EXPECT_EQ(rows.rows()[13].depth, " 1100");
    for (int i = 0; i < 30; ++i)
        rows.scrollDown(10);
    EXPECT_EQ(rows.sampleOfRow(13), 1000);
    // Below the start depth: the start.
    rows.goToDepth(10);
    EXPECT_EQ(rows.sampleOfRow(0), 0);
    rows.goToDepth(1050.7);
    EXPECT_EQ(rows.sampleOfRow(0), 500);
    EXPECT_EQ(rows.rows()[0].depth, " 1050");
    // The position is remembered for the list item and restored.
    DataEntryRows again(log.m, positions);
    ASSERT_TRUE(again.chooseCurve(0, ".GAS", 3).ok);
    EXPECT_EQ(again.sampleOfRow(0), 500);
}

// A curve file shorter than the buffer (a log of a few steps, or a position
// remembered from a longer log): rows past its end show nothing and are never written.
TEST(DataEntry, ShortFileIsNeverWrittenPastItsEnd) {
    TestLog log(1000, 1003, 1); // 4 steps: 40 samples
    const ByteList before = writeCurve(log, ".GAS", value);
    DataEntryPositions positions;
    positions.put(0, {4001, 4001, 0}); // from a longer log
    DataEntryRows rows(log.m, positions);
    ASSERT_TRUE(rows.chooseCurve(0, ".GAS", 0).ok);
    EXPECT_EQ(rows.position(), (DataEntryPosition{1, 1, 0}));
    EXPECT_TRUE(rows.rows()[3].inFile);
    EXPECT_FALSE(rows.rows()[4].inFile);
    EXPECT_EQ(rows.rows()[4].value, "");
    DataEntryRows::Edits edits;
    edits[3] = "5";
    edits[4] = "6";
    edits[13] = "7";
    const Change c = rows.store(edits);
    EXPECT_EQ(c.writes.size(), 1u);
    ByteList want = before;
    poke(want, 4 * 30, le32(5.0f));
    EXPECT_EQ(log.all(".GAS"), want);
}
