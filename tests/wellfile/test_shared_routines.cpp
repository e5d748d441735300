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

// cleanText trims outer blanks and drops NUL, form feed and line feed from anywhere in the text,
// but it keeps the carriage return. So "  Shale,\r\ngrey  " comes out as "Shale,\rgrey", and six
// NULs come out empty.
TEST(SharedRoutines, cleanText) {
    EXPECT_EQ(cleanText("  Shale,\r\ngrey  "), "Shale,\rgrey");
    EXPECT_EQ(cleanText(std::string(6, '\0')), "");
    EXPECT_EQ(cleanText(std::string("a\0b\fc", 5)), "abc");
}

// readLeadingNumber skips blanks inside the digits, so " 1 002 " reads as 1002. It stops at the
// first character that cannot continue the number ("12.5m" gives 12.5, "7-" gives 7) and ignores a
// bare "e" ("1e" gives 1). It gives 0 for no digits and for an exponent too large to hold
// ("1e999").
TEST(SharedRoutines, readLeadingNumber) {
    const std::pair<const char*, double> cases[] = {
        {"1002", 1002}, {" 1 002 ", 1002}, {"12.5m", 12.5}, {"-3.25", -3.25}, {".5", 0.5},  {"abc", 0},
        {"", 0},        {"1e3", 1000},     {"1e", 1},       {"7-", 7},        {"1e999", 0},
    };
    // The text is streamed after each check so a failure names its own case.
    for (auto [text, want] : cases)
        EXPECT_DOUBLE_EQ(readLeadingNumber(text), want) << text;
}

// freeNumber puts a blank before a value that is not negative and a minus sign before one that is.
// It drops the zero before the point: 0.5 becomes " .5" and -0.25 becomes "-.25". shortestNumber
// writes the same positive values with no blank in front.
TEST(SharedRoutines, FreeNumberForm) {
    const std::pair<double, const char*> cases[] = {
        {1250, " 1250"}, {0.5, " .5"}, {-0.25, "-.25"}, {0, " 0"}, {1000.5, " 1000.5"}, {-12, "-12"},
    };
    for (auto [v, want] : cases)
        EXPECT_EQ(freeNumber(v), want);
    EXPECT_EQ(shortestNumber(1000), "1000");
    EXPECT_EQ(shortestNumber(1000.5), "1000.5");
}

// Only the last "/" splits the path. A path whose only slash is its first character gives the
// empty string, not "/".
TEST(SharedRoutines, DirectoryOfPathSplitsOnSlashOnly) {
    EXPECT_EQ(directoryOfPath("/wells/A-12/A-12.well"), "/wells/A-12");
    EXPECT_EQ(directoryOfPath("/wells/C:A\\B.well"), "/wells") << "no backslash or colon splits";
    EXPECT_EQ(directoryOfPath("/A-12"), "");
}

// With step 1, a slot holding 1000.5 matches depths 1000 and 1001 but not 1002. A slot holding
// 1000.0 matches only 1000.
TEST(SharedRoutines, sidewallCoreAt) {
    SidewallDepths d{};
    d[0] = "1000.5";
    d[45] = "0";
    EXPECT_EQ(sidewallCoreAt(1000, 1, d), "SI");
    EXPECT_EQ(sidewallCoreAt(1001, 1, d), "SI");
    EXPECT_EQ(sidewallCoreAt(1002, 1, d), "");
    SidewallDepths e{};
    // Index 59 is the sixtieth slot, so a match here shows the search reaches the end of the
    // array.
    e[59] = "1000.0";
    EXPECT_EQ(sidewallCoreAt(1000, 1, e), "SI") << "slot 60 is searched too";
    EXPECT_EQ(sidewallCoreAt(1001, 1, e), "");
    EXPECT_EQ(sidewallCoreAt(0, 1, SidewallDepths{}), "") << "blank slots never match";
}

// A stored point counts at one whole depth only. 1000.96 is found at 1001 and not at 1000, while
// 1000.94 is found at 1000 and not at 1001.
TEST(SharedRoutines, pressurePointAt) {
    std::array<std::string, 60> p{};
    p[0] = "1000.96";
    EXPECT_EQ(pressurePointAt(1001, 1, p), "MDT");
    EXPECT_EQ(pressurePointAt(1000, 1, p), "");
    p[0] = "1000.94";
    EXPECT_EQ(pressurePointAt(1000, 1, p), "MDT");
    EXPECT_EQ(pressurePointAt(1001, 1, p), "");
}

TEST(SharedRoutines, CoreCommentBlockAndPositionValue) {
    // Pages 1 and 2 both give block 11, and 19 and 20 both give 20.
    EXPECT_EQ(coreCommentBlock(1), 11);
    EXPECT_EQ(coreCommentBlock(2), 11);
    EXPECT_EQ(coreCommentBlock(19), 20);
    EXPECT_EQ(coreCommentBlock(20), 20);
    // A digit gives its value and "A" gives 10. A lowercase letter, "B" and a blank all give 0.
    EXPECT_EQ(depthitems::positionValue("7"), 7);
    EXPECT_EQ(depthitems::positionValue("A"), 10);
    EXPECT_EQ(depthitems::positionValue("a"), 0);
    EXPECT_EQ(depthitems::positionValue("B"), 0);
    EXPECT_EQ(depthitems::positionValue(" "), 0);
}

// ErrorLog is one shared instance that outlives each test. SetUp points it at a fresh file and
// fixes its version and clock so entries are exact, and TearDown undoes each setting.
class ErrorLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& log = ErrorLog::instance();
        log.setFile(dir / "errorlog.txt");
        log.setVersion(1, 4, 12);
        // This clears the remembered description so a test's first entry is not dropped as a
        // repeat of the previous test's last one.
        log.resetLastDescription();
        // 14:22:07 on 5 March 2002, local time.
        log.setClock([] {
            std::tm tm{};
            // tm_year counts from 1900 and tm_mon from 0, so 102 and 2 mean 2002 and March. A
            // tm_isdst of -1 lets mktime decide on daylight time itself.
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
    writeErrorLog("InitAll", 120, "File not found");
    // The well path runs straight into "Depth=" with no separator, and each of the two lines ends
    // in CR LF.
    EXPECT_EQ(vt::test::fileText(dir / "errorlog.txt"),
              "Date=05 03 02 14:22:07 Version= 1. 4. 12 Well=/WELLS/A-12/A-12.wellDepth= 1250\r\n"
              "Routine=InitAll linenumber= 120   Description=File not found\r\n");
}

TEST_F(ErrorLogTest, NoWellfileOpen) {
    // With no context provider the well is blank and the depth is 0. Cutting at 62 characters
    // covers the whole first line and the start of the second.
    EXPECT_EQ(ErrorLog::instance().formatEntry("X", 0, "y").substr(0, 62),
              "Date=05 03 02 14:22:07 Version= 1. 4. 12 Well=Depth= 0\r\nRoutin");
}

// The same description twice in a row is one entry; another in between lets it through again.
TEST_F(ErrorLogTest, RepeatedDescriptionsAreWrittenOnce) {
    writeErrorLog("", 0, "   ");
    EXPECT_FALSE(std::filesystem::exists(dir / "errorlog.txt")) << "a blank first description writes nothing";
    writeErrorLog("A.one", 1, "Disk full");
    // The trimmed text equals the previous description, so this one is dropped. Only A, C and D
    // are written, which gives the three entries counted below.
    writeErrorLog("B.two", 2, "  Disk full ");
    writeErrorLog("C.three", 3, "Path not found");
    writeErrorLog("D.four", 4, "Disk full");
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
TEST(SharedRoutines, monthFirstDate) {
    // The day and month swap places and the rest of the text, time included, is kept. A two-digit
    // year is accepted too.
    EXPECT_EQ(monthFirstDate("14/01/2024  06:30 hrs"), "01/14/2024  06:30 hrs");
    EXPECT_EQ(monthFirstDate("31/12/99"), "12/31/99");
    // A one-digit day, a leading blank and dashes are all refused, as is every text cut short of
    // the year.
    for (const char* no : {"", "1", "14", "14/", "14/01", "14/01/", "14-01-2024", " 14/01/2024", "1/1/2024"})
        EXPECT_FALSE(monthFirstDate(no)) << no;
}
