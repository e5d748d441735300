// The shared routines and the error log line format.

#include <gtest/gtest.h>

#include "support/test_files.h"
#include "wellfile/depth_items.h"
#include "wellfile/depth_lookups.h"
#include "wellfile/error_log.h"
#include "wellfile/numbers.h"
#include "wellfile/present_dates.h"
#include "wellfile/text_fields.h"

using namespace vt;

TEST(SharedRoutines, CleanText) {
    EXPECT_EQ(CleanText("  Shale,\r\ngrey  "), "Shale,\rgrey");
    EXPECT_EQ(CleanText(std::string(6, '\0')), "");
    EXPECT_EQ(CleanText(std::string("a\0b\fc", 5)), "abc");
}

TEST(SharedRoutines, ReadLeadingNumber) {
    const std::pair<const char*, double> cases[] = {
        {"1002", 1002}, {" 1 002 ", 1002}, {"12.5m", 12.5}, {"-3.25", -3.25}, {".5", 0.5},  {"abc", 0},
        {"", 0},        {"1e3", 1000},     {"1e", 1},       {"7-", 7},        {"1e999", 0},
    };
    for (auto [text, want] : cases)
        EXPECT_DOUBLE_EQ(ReadLeadingNumber(text), want) << text;
}

TEST(SharedRoutines, FreeNumberForm) {
    const std::pair<double, const char*> cases[] = {
        {1250, " 1250"}, {0.5, " .5"}, {-0.25, "-.25"}, {0, " 0"}, {1000.5, " 1000.5"}, {-12, "-12"},
    };
    for (auto [v, want] : cases)
        EXPECT_EQ(FreeNumber(v), want);
    EXPECT_EQ(ShortestNumber(1000), "1000");
    EXPECT_EQ(ShortestNumber(1000.5), "1000.5");
}

TEST(SharedRoutines, DirectoryOfPathSplitsOnSlashOnly) {
    EXPECT_EQ(DirectoryOfPath("/wells/A-12/A-12.well"), "/wells/A-12");
    EXPECT_EQ(DirectoryOfPath("/wells/C:A\\B.well"), "/wells") << "no backslash or colon splits";
    EXPECT_EQ(DirectoryOfPath("/A-12"), "");
}

TEST(SharedRoutines, SidewallCoreAt) {
    SidewallDepths d{};
    d[0] = "1000.5";
    d[45] = "0";
    EXPECT_EQ(SidewallCoreAt(1000, 1, d), "SI");
    EXPECT_EQ(SidewallCoreAt(1001, 1, d), "SI");
    EXPECT_EQ(SidewallCoreAt(1002, 1, d), "");
    SidewallDepths e{};
    e[59] = "1000.0";
    EXPECT_EQ(SidewallCoreAt(1000, 1, e), "SI") << "slot 60 is searched too";
    EXPECT_EQ(SidewallCoreAt(1001, 1, e), "");
    EXPECT_EQ(SidewallCoreAt(0, 1, SidewallDepths{}), "") << "blank slots never match";
}

TEST(SharedRoutines, PressurePointAt) {
    std::array<std::string, 60> p{};
    p[0] = "1000.96";
    EXPECT_EQ(PressurePointAt(1001, 1, p), "MDT");
    EXPECT_EQ(PressurePointAt(1000, 1, p), "");
    p[0] = "1000.94";
    EXPECT_EQ(PressurePointAt(1000, 1, p), "MDT");
    EXPECT_EQ(PressurePointAt(1001, 1, p), "");
}

TEST(SharedRoutines, CoreCommentBlockAndPositionValue) {
    EXPECT_EQ(CoreCommentBlock(1), 11);
    EXPECT_EQ(CoreCommentBlock(2), 11);
    EXPECT_EQ(CoreCommentBlock(19), 20);
    EXPECT_EQ(CoreCommentBlock(20), 20);
    EXPECT_EQ(depthitems::PositionValue("7"), 7);
    EXPECT_EQ(depthitems::PositionValue("A"), 10);
    EXPECT_EQ(depthitems::PositionValue("a"), 0);
    EXPECT_EQ(depthitems::PositionValue("B"), 0);
    EXPECT_EQ(depthitems::PositionValue(" "), 0);
}

class ErrorLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& log = ErrorLog::instance();
        log.setFile(dir / "errorlog.txt");
        log.setVersion(1, 4, 12);
        log.resetLastDescription();
        // 14:22:07 on 5 March 2002, local time.
        log.setClock([] {
            std::tm tm{};
            tm.tm_year = 102;
            tm.tm_mon = 2;
            tm.tm_mday = 5;
            tm.tm_hour = 14;
            tm.tm_min = 22;
            tm.tm_sec = 7;
            tm.tm_isdst = -1;
            return std::mktime(&tm);
        });
    }
    void TearDown() override {
        auto& log = ErrorLog::instance();
        log.setContextProvider(nullptr);
        log.setClock(nullptr);
        log.setFile({});
        log.resetLastDescription();
    }
    vt::test::TempDir dir;
};

TEST_F(ErrorLogTest, EntryFormat) {
    ErrorLog::instance().setContextProvider([] { return ErrorLogContext{"/WELLS/A-12/A-12.well", 1250}; });
    WriteErrorLog("InitAll", 120, "File not found");
    EXPECT_EQ(vt::test::fileText(dir / "errorlog.txt"),
              "Date=05 03 02 14:22:07 Version= 1. 4. 12 Well=/WELLS/A-12/A-12.wellDepth= 1250\r\n"
              "Routine=InitAll linenumber= 120   Description=File not found\r\n");
}

TEST_F(ErrorLogTest, NoWellfileOpen) {
    EXPECT_EQ(ErrorLog::instance().formatEntry("X", 0, "y").substr(0, 62),
              "Date=05 03 02 14:22:07 Version= 1. 4. 12 Well=Depth= 0\r\nRoutin");
}

// The same description twice in a row is one entry; another in between lets it through again.
TEST_F(ErrorLogTest, RepeatedDescriptionsAreWrittenOnce) {
    WriteErrorLog("", 0, "   ");
    EXPECT_FALSE(std::filesystem::exists(dir / "errorlog.txt")) << "a blank first description writes nothing";
    WriteErrorLog("A.one", 1, "Disk full");
    WriteErrorLog("B.two", 2, "  Disk full ");
    WriteErrorLog("C.three", 3, "Path not found");
    WriteErrorLog("D.four", 4, "Disk full");
    std::string text = vt::test::fileText(dir / "errorlog.txt");
    std::size_t entries = 0;
    for (std::size_t p = text.find("Routine="); p != std::string::npos; p = text.find("Routine=", p + 1))
        ++entries;
    EXPECT_EQ(entries, 3u);
    EXPECT_EQ(text.find("B.two"), std::string::npos);
    EXPECT_NE(text.find("Routine=D.four linenumber= 4   Description=Disk full\r\n"), std::string::npos);
}

// Only a text that begins as a day-first date is swapped; one that stops
// short of the year, however short, is no date.
TEST(SharedRoutines, MonthFirstDate) {
    EXPECT_EQ(MonthFirstDate("14/01/2024  06:30 hrs"), "01/14/2024  06:30 hrs");
    EXPECT_EQ(MonthFirstDate("31/12/99"), "12/31/99");
    for (const char* no : {"", "1", "14", "14/", "14/01", "14/01/", "14-01-2024", " 14/01/2024", "1/1/2024"})
        EXPECT_FALSE(MonthFirstDate(no)) << no;
}
