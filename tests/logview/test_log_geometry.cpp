// The log window's geometry: bands, rows and records, the cache range, the
// size rules, the scrolling backgrounds and the drag status text.

#include <gtest/gtest.h>

#include "logview/log_geometry.h"

namespace vt::logview {
namespace {

// The cache range at the edges of the first eleven rows: a fault here shows
// the wrong record in a row or reads before the start of the file.
TEST(LogGeometry, CacheRangeAtTheTopOfTheLog) {
    struct Case {
        int v;
        std::int64_t first;
        int base;
        std::int64_t position;
    };
    const Case cases[] = {
        {0, 0, 0, 1},                      // cache starts at record 0, row 0 is element 0
        {5, 0, 5, 1},    {10, 0, 10, 1},   // 58*10 - 637 is negative: position 1
        {11, 0, 11, 1},                    // row 0 is element 11
        {12, 1, 11, 59}, {20, 9, 11, 523}, // record 9 at byte 523
    };
    for (const Case& c : cases) {
        const WindowRange w{c.v, 25};
        SCOPED_TRACE(c.v);
        EXPECT_EQ(w.firstCachedRecord(), c.first);
        EXPECT_EQ(w.base(), c.base);
        EXPECT_EQ(newScrollPosition(c.v), c.position);
        EXPECT_EQ(recordAtPosition(newScrollPosition(c.v)), c.first);
        // Row i shows record v + i from element b + i, whatever v is.
        for (int i : {0, 7, 24})
            EXPECT_EQ(w.firstCachedRecord() + w.cacheIndexOfRow(i), w.recordOfRow(i));
    }
    EXPECT_EQ(WindowRange({0, 25}).cacheUpperBound(), 35);
    EXPECT_EQ(WindowRange({0, 25}).cacheSize(), 36);
    EXPECT_DOUBLE_EQ(depthOfRow(1000, 2, 20, 3), 1046);
}

TEST(LogGeometry, ColumnBandsAndCellPositions) {
    struct Case {
        int x;
        int id;
    };
    const Case cases[] = {{0, 9},   {200, 9},  {201, 10}, {230, 10}, {231, 11}, {246, 1}, {262, 0},
                          {266, 2}, {285, 7},  {325, 7},  {326, 3},  {327, 3},  {399, 3}, {400, 4},
                          {441, 4}, {442, 0},  {443, 5},  {463, 6},  {483, 12}, {502, 0}, {503, 8},
                          {709, 8}, {710, 13}, {961, 13}, {962, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(columnAt(c.x), c.id) << "x=" << c.x;
    EXPECT_EQ(columnBand(PercentPorosityColumn).width(), 43);
    EXPECT_EQ(columnBand(99).width(), 0);

    // Percent porosity: class 1 rightmost, class 5 leftmost.
    EXPECT_EQ(percentPorosityCellX(1), 317);
    EXPECT_EQ(percentPorosityCellX(3), 301);
    EXPECT_EQ(percentPorosityCellX(5), 285);
    EXPECT_EQ(grainSizeCellX(0), 400);
    EXPECT_EQ(grainSizeCellX(5) + kGrainCellWidth, 442);
    // Symbol slots: three stringers fill 326..400; the lower half stands 7 to the right.
    EXPECT_EQ(stringerX(2) + 25, 401);
    EXPECT_EQ(slotSymbolX(0, 0), 331);
    EXPECT_EQ(slotSymbolX(2, 1), 388);
    EXPECT_EQ(halfRowTop(3, 1), 70);
    EXPECT_EQ(rowAtY(-1), -1);
    EXPECT_EQ(rowAtY(39), 1);
}

// The resize rules: the rounding of the row count, the ten-row floor, the
// shrinking to a short log and the scroll maximum.
TEST(LogGeometry, RowsFromTheWindowSize) {
    EXPECT_EQ(initialWindowHeight(1080), 614);
    EXPECT_EQ(windowWidthFor(800), 800);
    EXPECT_EQ(windowWidthFor(1920), 994);
    EXPECT_EQ(visibleRowsForWindowHeight(614, 0), 25); // the start-up window holds 25 rows
    for (int r : {10, 11, 25, 30, 47}) {
        EXPECT_EQ(visibleRowsForWindowHeight(windowHeightForRows(r), 35), r);
        EXPECT_EQ(visibleRowsForPictureHeight(pictureHeightForRows(r), 35), r);
        // Nine pixels either way still give the same row count.
        EXPECT_EQ(visibleRowsForPictureHeight(pictureHeightForRows(r) + 9, 35), r);
        EXPECT_EQ(visibleRowsForPictureHeight(pictureHeightForRows(r) - 9, 35), r);
    }
    // Below ten rows the previous count stays, unless there was none.
    EXPECT_EQ(visibleRowsForWindowHeight(windowHeightForRows(9), 35), 25);
    EXPECT_EQ(visibleRowsForWindowHeight(windowHeightForRows(9), 0), 9);
    EXPECT_EQ(visibleRowsForPictureHeight(20, 42), 32);

    struct Case {
        int rows, steps, expectRows, expectMax;
        bool shrunk;
    };
    const Case cases[] = {
        {25, 250, 25, 225, false},
        {25, 25, 25, 0, false},
        {25, 8, 8, 0, true}, // a short log shrinks the window, nothing to scroll
        {25, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        const RowLayout l = layoutRows(c.rows, c.steps);
        EXPECT_EQ(l.rows, c.expectRows);
        EXPECT_EQ(l.scrollMaximum, c.expectMax);
        EXPECT_EQ(l.shrunk, c.shrunk);
    }
    EXPECT_EQ(logSteps(1000, 1500, 2), 250);
    EXPECT_EQ(logSteps(1000, 1500.9, 2), 250); // the difference is truncated first
    EXPECT_EQ(logSteps(1000, 1000, 0.2), 0);
    EXPECT_EQ(horizontalScrollMaximum(962, 700), 262);
    EXPECT_EQ(horizontalScrollMaximum(962, 1000), 0);
}

// The grid moves up 20 pixels per row and repeats every five rows.
TEST(LogGeometry, GridCopiesScrollWithTheRows) {
    EXPECT_EQ(gridCopyY(0, 0), 0);
    EXPECT_EQ(gridCopyY(0, 3), 300);
    EXPECT_EQ(gridCopyY(1, 0), -20);
    EXPECT_EQ(gridCopyY(1, 1), 80);
    EXPECT_EQ(gridCopyY(4, 0), -80);
    EXPECT_EQ(gridCopyY(5, 0), 0);
    EXPECT_EQ(gridCopyY(37, 2), 160); // 740 mod 100 = 40
    // 507 pixels: copies at 0..500 cover it, the one at 600 is the last made.
    EXPECT_EQ(gridCopyCount(0, 507), 7);
    EXPECT_EQ(gridCopyCount(1, 507), 7); // -20 .. 580
    EXPECT_EQ(gridCopyCount(0, 100000), 31);

    EXPECT_EQ(gridBackgroundFor(false, false), GridBackground::LinLin);
    EXPECT_EQ(gridBackgroundFor(true, false), GridBackground::LogLin);
    EXPECT_EQ(gridBackgroundFor(false, true), GridBackground::LinLog);
    EXPECT_EQ(gridBackgroundFor(true, true), GridBackground::LogLog);
    EXPECT_STREQ(gridBackgroundFile(GridBackground::LogLin), "LogLin.bmp");
}

TEST(LogGeometry, DragStatusText) {
    struct Case {
        double start, step;
        int v;
        const char* text;
    };
    const Case cases[] = {
        {1000, 2, 37, " 1074  "},    {0, 0.2, 1, " .2  "}, // no zero before the point
        {-10, 1, 3, "-7  "},                               // no blank before a negative depth
        {2500, 0.2, 7, " 2501.4  "}, {0, 1, 0, " 0  "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dragStatusText(c.start, c.step, c.v), c.text);
}

} // namespace
} // namespace vt::logview
