// The plot job's arithmetic and its small files: rows, ranges, paper, dates,
// descriptions, the saved printer.

#include <gtest/gtest.h>

#include "plot/print_settings.h"
#include "print_fixture.h"
#include "support/test_files.h"
#include "wellfile/text_records.h"

using namespace vt;
using namespace vt::plot;

TEST(PlotJob, RowHeightFollowsUnitsWellfileScaleAndPrintScale) {
    // A wrong branch or the "less than 3" edge shows up as a wrong row height.
    struct Case {
        bool metric;
        int w, s;
        double h;
    } cases[] = {
        {true, 240, 240, 0.164042}, {true, 240, 600, 0.164042 * 240 / 600}, // 0.0656168
        {true, 240, 48, 0.164042},                                          // 240/48 = 5: not stretched
        {true, 240, 200, 0.164042},                                         // 1.2 < 3: scaled by 1.2
        {true, 600, 600, 0.13123},  {true, 1200, 240, 0.164042},
        {true, 48, 48, 0.164042},   {false, 240, 240, 0.1},
        {false, 48, 48, 0.25},      {false, 600, 1200, 0.05},
    };
    cases[3].h = 0.164042 * 1.2;
    for (const auto& c : cases)
        EXPECT_NEAR(rowHeight(c.metric, c.w, c.s), c.h, 1e-9) << c.metric << " " << c.w << " " << c.s;
    EXPECT_NEAR(rowHeight(true, 240, 600), 0.0656168, 1e-7);
}

TEST(PlotJob, FontFactorAndRowFont) {
    // Each factor is compared with EXPECT_EQ, so the returned double must equal the literal
    // exactly, not just come close to it.
    EXPECT_EQ(fontFactor(true, 240, Layout::Narrow), 1);
    // Feet at scale 48 in the wide layout gives the smallest of these factors, and it is below
    // one.
    EXPECT_EQ(fontFactor(false, 48, Layout::Wide), 0.68);
    EXPECT_EQ(fontFactor(false, 240, Layout::Narrow), 1.33);
    EXPECT_EQ(fontFactor(false, 240, Layout::Wide), 1.38);
    // The row height in inches times 0.683, times 72 points per inch: 0.164042 × 0.683 × 72 ≈
    // 8.067 points at scale 240 with factor 1.
    EXPECT_NEAR(rowFontSize(0.164042, 1, 240, 240), 0.164042 * 0.683 * 72, 1e-9);
    EXPECT_EQ(depthLabelInterval(10), 10);
    EXPECT_EQ(depthLabelInterval(25), 25);
    EXPECT_EQ(depthLabelInterval(50), 50);
    // 10, 25 and 50 pass through unchanged, and a zero interval falls back to 50.
    EXPECT_EQ(depthLabelInterval(0), 50);
}

TEST(PlotJob, PaperChecksRefuseWithTheirMessages) {
    struct Case {
        double width, length;
        Layout layout;
        const char* text;
        const char* title;
    } cases[] = {
        {8.45, 11, Layout::Narrow, "", ""}, // 8.4 is the real limit, not 8.5
        {8.35, 11, Layout::Narrow, "Paper width should be 8.5 inches or greater.", ""},
        {8.5, 2.9, Layout::Narrow, "paper length should be greater than 3 inches.", ""},
        {10.8, 11, Layout::Wide, "", ""},
        {10.7, 17, Layout::Wide, "Paper width should be greater than 11.5 inch wide.", "Paper Size Error"},
    };
    for (const auto& c : cases) {
        // Each case goes through checkPaper once, and the refusal's text and title are both
        // compared.
        const PaperRefusal r = checkPaper(c.width, c.length, c.layout);
        EXPECT_EQ(r.text, c.text) << c.width;
        EXPECT_EQ(r.title, c.title) << c.width;
    }
}

TEST(PlotJob, RangeSnapsToTheDepthGridInsideTheLog) {
    vt::test::PrintFixture f;
    struct Case {
        const char *from, *to;
        double wantFrom, wantTo;
        std::int64_t start;
    } cases[] = {
        {"1010.4", "1050.6", 1010, 1051, 10},
        {"900", "2000", 1000, 1100, 0},   // above the top, beyond the bottom
        {"1200", "1000", 1099, 1000, 99}, // From past the bottom: one step above it
        {"", "", 1000, 1001, 0},
    };
    for (const auto& c : cases) {
        // The range is resolved against the fixture's log, whose top lies at 1000 and whose last
        // step is 1099 to 1100.
        const PrintRange r = resolveRange(f.model, c.from, c.to, Layout::Narrow);
        EXPECT_DOUBLE_EQ(r.from, c.wantFrom) << c.from;
        EXPECT_DOUBLE_EQ(r.to, c.wantTo) << c.to;
        EXPECT_EQ(r.startIndex, c.start) << c.from;
    }
}

TEST(PlotJob, FindEndOfDataGivesSamplesTheirRealDepth) {
    vt::test::PrintFixture f;
    // No sample has a value yet, so the end of data falls back to the log's top depth.
    EXPECT_DOUBLE_EQ(findEndOfData(f.model), 1000); // nothing: the top depth
    // Sample 503 lies at 1000 + 503/10 = 1050.3 m.
    writeSamples(f.model.file(".GAMMA"), 503, {42.0f});
    EXPECT_NEAR(findEndOfData(f.model), 1050.3, 1e-6);
}

// A day-first date swaps wherever it is followed by a time or a note; a text
// that is not one stays as typed.
TEST(PlotJob, PresentDatesSwapsOnlyADate) {
    struct Case {
        const char* text;
        bool metric;
        const char* want;
    } cases[] = {
        {"25/12/2020", false, "12/25/2020"},
        {"25/12/2020", true, "25/12/2020"},
        {"Dec 25, 2020", false, "Dec 25, 2020"},
        {"5/12/2020", false, "5/12/2020"},
        {"", false, ""},
        {"25/12/2020 spud", false, "12/25/2020 spud"},
        {"14/01/2024  06:30 hrs", false, "01/14/2024  06:30 hrs"},
        {"14/01/2024  06:30 hrs", true, "14/01/2024  06:30 hrs"},
        {"1a/01/2024", false, "1a/01/2024"},
    };
    // Only a two-digit day-first date is swapped, and only when metric is false. A one-digit day,
    // a month name, a non-digit and an empty text come back unchanged.
    for (const auto& c : cases)
        EXPECT_EQ(presentDates(c.text, c.metric), c.want) << c.text;
}

TEST(PlotJob, FormatLithoTextPrefixesTheInterval) {
    // With a zero interval the text is returned with no bracketed prefix.
    EXPECT_EQ(formatLithoText(0, 0, "SS: vf gr"), "SS: vf gr");
    // Each depth is printed as short as it stands: 1042.5 keeps its fraction and 1021 has none.
    EXPECT_EQ(formatLithoText(1021, 1042.5, "SH 60%"), "[1021 - 1042.5] SH 60%");
    // An older prefix is replaced, not repeated.
    EXPECT_EQ(formatLithoText(1021, 1042, "[1000 - 1010] SH"), "[1021 - 1042] SH");
}

TEST(PlotJob, SavedPrinterPrefersTheExactName) {
    const std::vector<std::string> names = {"HP-Office-2", "HP", "Brother"};
    // Index 0 also contains "HP", but the exact entry at index 1 wins.
    EXPECT_EQ(matchSavedPrinter(names, "HP"), 1);     // exact before "contains"
    EXPECT_EQ(matchSavedPrinter(names, "office"), 0); // contains, case ignored
    EXPECT_EQ(matchSavedPrinter(names, "brother"), 2);
    // The blank name would otherwise be "contained" in every entry. It is refused and -1 returned.
    EXPECT_EQ(matchSavedPrinter(names, "   "), -1); // a blank line selects nothing
    EXPECT_EQ(matchSavedPrinter(names, "Canon"), -1);

    vt::test::TempDir tmp;
    // With no file in the folder, the saved printer is an empty string.
    EXPECT_EQ(readDefaultPrinter(tmp.path()), "");
    EXPECT_TRUE(writeDefaultPrinter(tmp.path(), "HP"));
    // The name is written with a CR LF line end, and reading it back strips the line end.
    EXPECT_EQ(vt::test::fileText(tmp / "DefaultPrinter.txt"), "HP\r\n");
    EXPECT_EQ(readDefaultPrinter(tmp.path()), "HP");
    // A blank name is refused and the write reports false.
    EXPECT_FALSE(writeDefaultPrinter(tmp.path(), " "));
    // The source literal is \\server/HP: both backslashes and the slash become underscores in the
    // file name.
    EXPECT_EQ(docSettingsFile(tmp.path(), "\\\\server/HP").filename(), "__server_HP.DocSettings");
}

TEST(PlotJob, CopiesAndCoreFiles) {
    EXPECT_EQ(copiesOf(""), 1);
    // An empty or zero count still gives one copy, and "2.7" is cut to 2, not rounded to 3.
    EXPECT_EQ(copiesOf("0"), 1);
    EXPECT_EQ(copiesOf("3"), 3);
    EXPECT_EQ(copiesOf("2.7"), 2);
    vt::test::TempDir tmp;
    vt::test::writeText(tmp / "w.hdrc1", "");
    vt::test::writeText(tmp / "w.HDRC3", "");
    vt::test::writeText(tmp / "w.hdrc12", "");
    // The core numbers come from the hdrcN extensions with case ignored, two-digit numbers
    // included, and are compared in the order 1, 3, 12.
    EXPECT_EQ(detectCoreFiles(tmp.path()), (std::vector<int>{1, 3, 12}));
}
