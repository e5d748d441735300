// The lithology interval table: what a row may look like, the refusals
// with line numbers, and what the rows put into the log.
#include <gtest/gtest.h>

#include "edit_fixture.h"
#include "editing/edit_batch.h"
#include "editing/interval_table.h"

using namespace vt;
using namespace vt::editing;
using namespace vt::test;

TEST(IntervalTable, RowsAsSpreadsheetsWriteThem) {
    const auto rows = readIntervalTable("\xEF\xBB\xBFTop,Base,Lithology,Percent,Description\r\n"
                                        "1000,1002.5,Sandstone,,\"lt gy, f gr\"\r\n"
                                        "\r\n"
                                        "1002.5,1004,5,60%,\"sh, dk gy, \"\"frm\"\"\"\r\n"
                                        "1002.5,1004,shale light,40\r\n"
                                        "1004,1006,LIMESTONE MUD SUPPORTED,lime mud, 3-5% vuggy\n");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].line, 2);
    EXPECT_EQ(rows[0].lithology, 3);
    EXPECT_FALSE(rows[0].percent);
    EXPECT_EQ(rows[0].description, "lt gy, f gr");
    EXPECT_EQ(rows[1].line, 4);
    EXPECT_DOUBLE_EQ(*rows[1].percent, 60);
    EXPECT_EQ(rows[1].description, "sh, dk gy, \"frm\"");
    EXPECT_EQ(rows[2].lithology, 7);
    EXPECT_EQ(rows[2].description, "");
    EXPECT_EQ(rows[3].lithology, 17);
    EXPECT_EQ(rows[3].description, "lime mud, 3-5% vuggy");

    // Semicolons, with decimal commas in the depths.
    const auto semi = readIntervalTable("1200,5;1201;Dolomite;lt brn, xln\n");
    ASSERT_EQ(semi.size(), 1u);
    EXPECT_DOUBLE_EQ(semi[0].top, 1200.5);
    EXPECT_EQ(semi[0].lithology, 19);
    EXPECT_EQ(semi[0].description, "lt brn, xln");

    EXPECT_EQ(lithologyCodeOf(" marlst. calc "), 15);
    EXPECT_EQ(lithologyCodeOf("Delete"), 37);
    EXPECT_EQ(lithologyCodeOf("43"), std::nullopt);
    EXPECT_EQ(lithologyCodeOf("granite"), std::nullopt);
}

// A lithology is found by its caption, its full name or its status words, in
// any case; a name none has is answered with the nearest ones, those holding
// it first.
TEST(IntervalTable, LithologyNamesAndTheClosestOnes) {
    const struct {
        const char* name;
        int code;
    } found[] = {{"limestone mud", 17},
                 {"LIMESTONE MUD SUPPORTED", 17},
                 {"Limestone grain supported", 18},
                 {"lime. grn", 18},
                 {"17", 17}};
    for (const auto& f : found)
        EXPECT_EQ(lithologyCodeOf(f.name), f.code) << f.name;
    EXPECT_EQ(closestLithologies("Limestone", 2),
              (std::vector<std::string>{"LimeStone Mud", "LimeStone Grn"}));
    try {
        readIntervalTable("1000,1001,Limestone\n");
        ADD_FAILURE();
    } catch (const IntervalTableError& e) {
        EXPECT_STREQ(e.what(), "line 1: no lithology is called \"Limestone\"; the closest are \"LimeStone "
                               "Mud\", \"LimeStone Grn\", "
                               "\"SiltStone\"");
    }
}

TEST(IntervalTable, BadRowsNameTheirLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"1000,1001,3\n1001,1002\n", "line 2: give top, base and lithology"},
        {"top,base,lith\n1000,x,3\n", "line 2: the base \"x\" is not a number"},
        {"1000,1001,3\ntop,base,lith\n", "line 2: the top \"top\" is not a number"},
        {"1001,1000,3\n", "line 1: the base must lie below the top"},
        {"1000,1001,granite\n", "line 1: no lithology is called \"granite\"; the closest are \"Bentonite\", "
                                "\"Dolomite\", \"Siderite\""},
        {"1000,1001,3,0\n", "line 1: the percent must be 1 to 100"},
        {"1000,1001,3,\"open\n", "line 1: a quote is not closed"},
        {"\n\n", "line 3: the table holds no intervals"},
    };
    for (const auto& c : cases) {
        try {
            readIntervalTable(c.text);
            ADD_FAILURE() << c.text;
        } catch (const IntervalTableError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

// Every half row from top to base gets the lithology; several lithologies of
// one interval are mixed in proportion; the description is committed at the
// top with the interval in front.
TEST(IntervalTable, PlanSetsHalfRowsAndDescriptions) {
    TestLog log;
    const auto rows = readIntervalTable("1002.5,1004,sandstone,,lt gy\n"
                                        "1010,1012,3,50,ss & sh interbedded\n"
                                        "1010,1012,5,50\n"
                                        "1020,1022,19,25\n");
    EditBatch b(log.m);
    const IntervalImport done = planIntervals(b, rows);
    EXPECT_EQ(done.intervals, 3);
    EXPECT_EQ(done.halfRows, 3 + 4 + 1);
    EXPECT_EQ(done.descriptions, 2);
    b.commit();
    EXPECT_EQ(log.field(2, 0, 2), (ByteList{0, 3}));
    EXPECT_EQ(log.field(3, 0, 2), (ByteList{3, 3}));
    EXPECT_EQ(log.field(4, 0, 2), (ByteList{0, 0}));
    EXPECT_EQ(log.field(10, 0, 2), (ByteList{3, 5}));
    EXPECT_EQ(log.field(11, 0, 2), (ByteList{3, 5}));
    // A quarter share: one half row in four, the rest left as it was.
    EXPECT_EQ(log.field(20, 0, 2), (ByteList{0, 19}));
    EXPECT_EQ(log.field(21, 0, 2), (ByteList{0, 0}));
    // The descriptions sit at the rows of the tops (1002.5 lies in row 1002).
    EXPECT_EQ(log.field(2, 8, 2), (ByteList{1, 0}));
    EXPECT_EQ(log.field(10, 8, 2), (ByteList{2, 0}));
    const ByteList pool = log.all(".ltxt");
    ASSERT_EQ(pool.size(), 2u * 528);
    const std::string first(pool.begin() + 16, pool.begin() + 16 + 22);
    EXPECT_EQ(first, "[1002.5 - 1004] lt gy ");
    // Interval 1002.5 to 1004 as Singles.
    EXPECT_EQ(ByteList(pool.begin() + 8, pool.begin() + 16),
              (ByteList{0x00, 0xA0, 0x7A, 0x44, 0x00, 0x00, 0x7B, 0x44}));
}

TEST(IntervalTable, RowsThatDoNotFitTheLog) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"1000,1001,3\n990,1001,3\n", "line 2: the interval 990-1001 lies outside the log (1000 to 1100)"},
        {"1000,1000.2,3\n", "line 1: the interval 1000-1000.2 is thinner than half a depth step"},
        {"1000,1002,3,60\n1000,1002,5,50\n",
         "line 2: the lithologies of the interval 1000-1002 add up to more than 100 percent"},
        {"1000,1002,3,,one\n1000.5,1003,4,,two\n", "line 2: Delete lithology text first at depth=1000"},
    };
    for (const auto& c : cases) {
        TestLog log;
        EditBatch b(log.m);
        try {
            planIntervals(b, readIntervalTable(c.text));
            ADD_FAILURE() << c.text;
        } catch (const IntervalTableError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // A description where the log has one already.
    TestLog log;
    log.poke(5, 8, {1, 0});
    ByteList rec = {0xFF, 0xFF, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 's', 'h'};
    rec.resize(528, ' ');
    writeBytes(log.file(".ltxt"), rec);
    EditBatch b(log.m);
    EXPECT_THROW(planIntervals(b, readIntervalTable("1005,1006,3,,x\n")), IntervalTableError);
}
