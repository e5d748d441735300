// The window cache: which records one load brings, the byte positions it
// keeps, the check of the loaded copy and a failed read.

#include <gtest/gtest.h>

#include "logview/window_cache.h"
#include "test_log_fixture.h"

namespace vt::logview {
namespace {

using test::HandLog;
namespace rec = test::rec;

// 40 records; record k carries k + 1 as its upper lithology so every cache
// element names the record it came from.
struct NumberedLog : HandLog {
    NumberedLog() : HandLog(1000, 1080, 2, 40) {
        for (std::size_t k = 0; k < 40; ++k)
            at(k, rec::LithoUpper) = std::uint8_t(k + 1);
        write();
    }
};

TEST(WindowCache, LoadsTheRowsAboveAndOnScreenInOneBlock) {
    NumberedLog log;
    WindowCache cache;
    struct Case {
        int v;
        int firstRecord;
        int base;
        std::int64_t position;
    };
    const Case cases[] = {
        {0, 0, 0, 1},
        {11, 0, 11, 1},
        {20, 9, 11, 523},
        {3, 0, 3, 1},
    };
    std::int64_t previous = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        ASSERT_TRUE(cache.load(log.model.paths, c.v, 35));
        ASSERT_EQ(cache.records().size(), 36u);
        EXPECT_EQ(cache.records()[0].lithology(Half::Upper), c.firstRecord + 1);
        EXPECT_EQ(cache.base(), c.base);
        EXPECT_EQ(cache.newScrollPosition, c.position);
        EXPECT_EQ(cache.LastPosition, previous);
        // Row 0 shows record v.
        EXPECT_EQ(cache.row(0).lithology(Half::Upper), c.v + 1);
        previous = cache.newScrollPosition;
    }
}

TEST(WindowCache, RecordsPastTheEndAreEmpty) {
    NumberedLog log;
    WindowCache cache;
    ASSERT_TRUE(cache.load(log.model.paths, 20, 35)); // records 9 .. 44 of 40
    EXPECT_EQ(cache.records()[30].lithology(Half::Upper), 40);
    for (int e = 31; e <= 35; ++e)
        EXPECT_TRUE(cache.records()[std::size_t(e)].isAllZero()) << e;
}

// The loaded copy is checked; the file keeps its bytes.
TEST(WindowCache, ChecksTheLoadedCopyOnly) {
    HandLog log(1000, 1080, 2, 40);
    log.at(2, rec::LithoUpper) = 200;     // above 45: No Sample
    log.at(2, rec::SlotsUpper + 0) = 60;  // no stringer 60
    log.at(2, rec::SlotsLower + 2) = 127; // a fossil, kept
    log.at(2, rec::PorUpper) = 32;        // above 31
    log.at(2, rec::GrainLower) = 63;
    log.at(2, rec::RockIndex) = 11;
    log.at(2, 8) = 5; // lithology text 5 of an empty pool
    log.write();
    WindowCache cache;
    ASSERT_TRUE(cache.load(log.model.paths, 0, 35));
    const DepthRecord& r = cache.records()[2];
    EXPECT_EQ(r.lithology(Half::Upper), 34);
    EXPECT_EQ(r.symbol(Half::Upper, 1), 0);
    EXPECT_EQ(r.symbol(Half::Lower, 3), 127);
    EXPECT_EQ(r.porosity(Half::Upper), 0);
    EXPECT_EQ(r.grainSize(Half::Lower), 63);
    EXPECT_EQ(r.rockIndex(), 0);
    EXPECT_EQ(r.lithoText(), 0);
    EXPECT_EQ(test::fileBytes(log.model.paths.depthRecord), log.bytes);
}

TEST(WindowCache, AFailedReadIsLoggedAndLeavesEmptyRows) {
    NumberedLog log;
    WindowCache cache;
    ASSERT_TRUE(cache.load(log.model.paths, 0, 35));
    std::filesystem::remove(log.model.paths.depthRecord);
    EXPECT_FALSE(cache.load(log.model.paths, 12, 40));
    EXPECT_EQ(cache.records().size(), 41u);
    for (const DepthRecord& r : cache.records())
        EXPECT_TRUE(r.isAllZero());
    EXPECT_EQ(cache.newScrollPosition, 59);
    EXPECT_NE(log.errorLog().find("Routine=MainScreen.Vscroll1_change"), std::string::npos) << log.errorLog();
}

} // namespace
} // namespace vt::logview
