// The AM/PM report: its name from the boxes, the spinners, and "Create" with
// each of its refusals, the overwrite question and the header cells.

#include <gtest/gtest.h>

#include "report_fixture.h"
#include "reports/ampm_report.h"
#include "wellfile/messages.h"

namespace vt::test {

// Names from the boxes as typed, the fixed words and nothing else.
TEST(AmPmReport, NameTable) {
    const struct {
        AmPmDate date;
        ReportType type;
        DayHalf half;
        const char* name;
    } cases[] = {
        {{"3", "15", "2002"}, ReportType::Fax, DayHalf::AM, "3-15-2002.fax.AM.xlsx"},
        {{"03", "15", "2002"}, ReportType::Fax, DayHalf::AM, "03-15-2002.fax.AM.xlsx"},
        {{" 12 ", "1", "2024 "}, ReportType::Hub, DayHalf::PM, "12-1-2024.hub.PM.xlsx"},
        {{"7", "04", "1999"}, ReportType::Hub, DayHalf::AM, "7-04-1999.hub.AM.xlsx"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(checkAmPmDate(c.date), DateCheck::Ok) << c.name;
        EXPECT_EQ(amPmReportName(c.date, c.type, c.half), c.name);
    }
    EXPECT_EQ(amPmReportName({"3", "15", "2002"}, ReportType::Fax, DayHalf::PM, ".xls"),
              "3-15-2002.fax.PM.xls");
    EXPECT_EQ(amPmTemplateStem(ReportType::Fax), "report.blank.fax");
    EXPECT_EQ(amPmTemplateStem(ReportType::Hub), "report.blank.hub");
}

// A box that reads as 0 stops silently; a box with anything but its digits is
// refused, so that no typed text can reach a path.
TEST(AmPmReport, DateBoxes) {
    const struct {
        AmPmDate date;
        DateCheck check;
    } cases[] = {
        {{"MM", "15", "2002"}, DateCheck::Unset},       {{"3", "DD", "2002"}, DateCheck::Unset},
        {{"3", "15", "YYYY"}, DateCheck::Unset},        {{"", "15", "2002"}, DateCheck::Unset},
        {{"0", "15", "2002"}, DateCheck::Unset},        {{"../3", "15", "2002"}, DateCheck::Unset},
        {{"3/..", "15", "2002"}, DateCheck::NotDigits}, {{"3a", "15", "2002"}, DateCheck::NotDigits},
        {{"3", "1 5", "2002"}, DateCheck::NotDigits},   {{"3", "15", "2002/x"}, DateCheck::NotDigits},
        {{"-3", "15", "2002"}, DateCheck::NotDigits},   {{"3.5", "15", "2002"}, DateCheck::NotDigits},
        {{"003", "15", "2002"}, DateCheck::NotDigits},  {{"3", "15", "20021"}, DateCheck::NotDigits},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkAmPmDate(c.date), c.check) << c.date.month << "|" << c.date.day << "|" << c.date.year;
}

// Up adds one, down takes one; outside the range up gives the first value and
// down the last; the box never shows a leading zero.
TEST(AmPmReport, Spinners) {
    const struct {
        const char* text;
        int step;
        SpinRange range;
        const char* shows;
    } cases[] = {
        {"MM", -1, kMonthRange, "12"},    {"MM", 1, kMonthRange, "1"},     {"12", 1, kMonthRange, "1"},
        {"1", -1, kMonthRange, "12"},     {"07", 1, kMonthRange, "8"},     {" 3 ", -1, kMonthRange, "2"},
        {"DD", 1, kDayRange, "1"},        {"31", 1, kDayRange, "1"},       {"YYYY", 1, kYearRange, "1990"},
        {"YYYY", -1, kYearRange, "2099"}, {"2025", 1, kYearRange, "2026"}, {"1e400", 1, kYearRange, "1990"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(spinDateBox(c.text, c.step, c.range.low, c.range.high), c.shows) << c.text << " " << c.step;
}

class CreateReport : public ::testing::Test, public ReportFixture {
protected:
    RecordingSink sink;
    RecordingOpener opener;
    AmPmRequest request(AmPmDate date = {"3", "15", "2002"}, ReportType type = ReportType::Fax,
                        DayHalf half = DayHalf::AM) {
        return {well, date, type, half};
    }
};

// Month 3, day 15, year 2002, fax, AM for A-12: records/3-15-2002.fax.AM.xlsx,
// the header in row 7, the cursor on C8, the rest of the blank unchanged,
// opened once.
TEST_F(CreateReport, MakesTheReportFromTheBlank) {
    const AmPmResult r = createAmPmReport(request(), sink, &opener);
    ASSERT_EQ(r.outcome, AmPmOutcome::Made) << ::testing::PrintToString(sink.messages);
    EXPECT_EQ(r.report, records() / "3-15-2002.fax.AM.xlsx");
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(opener.opened, std::vector<fs::path>{r.report});

    const SpreadsheetView blank = readActiveSheet(well.programFolder / "blanks" / "report.blank.fax.xlsx");
    const SpreadsheetView made = readActiveSheet(r.report);
    SheetCells expected = blank.cells;
    expected[{7, 2}] = "KESTREL 6-12";
    expected[{7, 5}] = "100/06-12-048-08 W5";
    expected[{7, 8}] = "3-15-2002";
    EXPECT_EQ(made.cells, expected);
    EXPECT_EQ(made.active, (CellRef{8, 3}));
    // The boxes written are the boxes the blank labels.
    EXPECT_EQ(blank.cells.at({6, 2}), "Well name");
    EXPECT_EQ(blank.cells.at({6, 5}), "Location");
    EXPECT_EQ(blank.cells.at({6, 8}), "Date");
}

// Each refusal speaks (or, for an unset box, stays silent) and writes nothing.
TEST_F(CreateReport, Refusals) {
    struct Case {
        const char* what;
        std::function<void(AmPmRequest&)> change;
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases = {
        {"no wellfile",
         [](AmPmRequest& r) { r.well.directory.clear(); },
         {"Please open or create a well file."}},
        {"no blanks folder",
         [](AmPmRequest& r) { r.well.programFolder = r.well.programFolder / "missing"; },
         {"Cannot find blanks directory."}},
        {"month still MM", [](AmPmRequest& r) { r.date.month = "MM"; }, {}},
        {"path in the day box", [](AmPmRequest& r) { r.date.day = "15/../../x"; }, {kDateDigitsMessage}},
    };
    for (const auto& c : cases) {
        RecordingSink s;
        AmPmRequest r = request();
        c.change(r);
        EXPECT_EQ(createAmPmReport(r, s, &opener).outcome, AmPmOutcome::Stopped) << c.what;
        EXPECT_EQ(s.messages, c.messages) << c.what;
    }
    fs::remove(well.programFolder / "blanks" / "report.blank.hub.xlsx");
    EXPECT_EQ(createAmPmReport(request({"3", "15", "2002"}, ReportType::Hub), sink, &opener).outcome,
              AmPmOutcome::Stopped);
    EXPECT_EQ(sink.messages, std::vector<std::string>{"Cannot find blank report."});
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_TRUE(!fs::exists(records()) || fs::is_empty(records()));
}

// No leaves the existing report as it was; Yes replaces it, unless an office
// program holds it open.
TEST_F(CreateReport, OverwriteQuestion) {
    ASSERT_EQ(createAmPmReport(request(), sink, nullptr).outcome, AmPmOutcome::Made);
    const fs::path report = records() / "3-15-2002.fax.AM.xlsx";
    writeText(report, "the user's own report");

    sink.answers = {false};
    EXPECT_EQ(createAmPmReport(request(), sink, &opener).outcome, AmPmOutcome::Stopped);
    EXPECT_EQ(sink.questions, std::vector<std::string>{"Do you want to overwrite existing report?"});
    EXPECT_EQ(fileText(report), "the user's own report");

    writeText(records() / ".~lock.3-15-2002.fax.AM.xlsx#", "user,host");
    sink.answers = {true};
    EXPECT_EQ(createAmPmReport(request(), sink, &opener).outcome, AmPmOutcome::Stopped);
    EXPECT_EQ(sink.messages.back(), openElsewhereMessage(report));
    EXPECT_EQ(fileText(report), "the user's own report");
    EXPECT_TRUE(opener.opened.empty());

    fs::remove(records() / ".~lock.3-15-2002.fax.AM.xlsx#");
    sink.answers = {true};
    EXPECT_EQ(createAmPmReport(request(), sink, &opener).outcome, AmPmOutcome::Made);
    EXPECT_EQ(readActiveSheet(report).cells.at({7, 8}), "3-15-2002");
}

// A blank that cannot be filled stops with a message before anything is
// written or opened; an existing report stays.
TEST_F(CreateReport, DamagedBlankStopsBeforeWriting) {
    writeText(well.programFolder / "blanks" / "report.blank.fax.xlsx", "PK damaged");
    const AmPmResult r = createAmPmReport(request(), sink, &opener);
    EXPECT_EQ(r.outcome, AmPmOutcome::Failed);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].rfind("Cannot make the report 3-15-2002.fax.AM.xlsx: ", 0), 0u)
        << sink.messages[0];
    EXPECT_FALSE(fs::exists(records() / "3-15-2002.fax.AM.xlsx"));
    EXPECT_TRUE(opener.opened.empty());
}

// An older .xls blank kept in the folder is copied and opened, not filled,
// and the user is told so; a "Records" folder from elsewhere is the records folder.
TEST_F(CreateReport, OlderBlankIsCopiedNotFilled) {
    fs::remove(well.programFolder / "blanks" / "report.blank.hub.xlsx");
    writeText(well.programFolder / "blanks" / "report.blank.hub.xls", "\xD0\xCF\x11\xE0 old workbook");
    fs::create_directories(well.directory / "Records");
    const AmPmResult r =
        createAmPmReport(request({"3", "15", "2002"}, ReportType::Hub, DayHalf::PM), sink, &opener);
    EXPECT_EQ(r.outcome, AmPmOutcome::MadeUnfilled);
    EXPECT_EQ(r.report, well.directory / "Records" / "3-15-2002.hub.PM.xls");
    EXPECT_EQ(fileText(r.report), "\xD0\xCF\x11\xE0 old workbook");
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_NE(sink.messages[0].find("older .xls format"), std::string::npos);
    EXPECT_EQ(opener.opened, std::vector<fs::path>{r.report});
    EXPECT_EQ(hubReportsOf(well.directory, {"3", "15", "2002"}), std::vector<fs::path>{r.report});
}

// The hub reports of a date, as the transfer archive takes them: AM before PM,
// .xlsx or an older .xls, names compared without regard to case.
TEST_F(CreateReport, HubReportsOfADate) {
    const AmPmDate date{"3", "15", "2002"};
    EXPECT_TRUE(hubReportsOf(well.directory, date).empty());
    ASSERT_EQ(createAmPmReport(request(date, ReportType::Hub, DayHalf::PM), sink, nullptr).outcome,
              AmPmOutcome::Made);
    writeText(records() / "3-15-2002.HUB.am.XLS", "old");
    ASSERT_EQ(createAmPmReport(request(date, ReportType::Fax, DayHalf::AM), sink, nullptr).outcome,
              AmPmOutcome::Made);
    EXPECT_EQ(
        hubReportsOf(well.directory, date),
        (std::vector<fs::path>{records() / "3-15-2002.HUB.am.XLS", records() / "3-15-2002.hub.PM.xlsx"}));
    EXPECT_TRUE(hubReportsOf(well.directory, {"3", "16", "2002"}).empty());
}

// A desktop without a spreadsheet program: the report is made, the user told.
TEST_F(CreateReport, NoSpreadsheetApplication) {
    opener.works = false;
    EXPECT_EQ(createAmPmReport(request(), sink, &opener).outcome, AmPmOutcome::Made);
    EXPECT_EQ(sink.messages, std::vector<std::string>{"The report is written to " +
                                                      (records() / "3-15-2002.fax.AM.xlsx").string() +
                                                      ", but no spreadsheet application could open it."});
    EXPECT_TRUE(fs::exists(records() / "3-15-2002.fax.AM.xlsx"));
}

} // namespace vt::test
