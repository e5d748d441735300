// veltrum report as a user runs it: the AM/PM report and the RTF documents of
// the demo well, exit codes and what is printed.

#include <gtest/gtest.h>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli_run.h"
#include "reports/xlsx_cells.h"
#include "support/test_files.h"

using namespace vt::cli;

namespace vt::test {

// The AM report for one date is written into the well's records folder; a second run with the same
// arguments keeps that file and exits 1, and only --overwrite lets it replace the file.
TEST(ReportCommand, MorningReport) {
    TempDir tmp;
    ScopedHome home(tmp / "home");
    const std::string dir = (tmp / "A-12").string();
    // Every report below reads the demo well, so it must be written first.
    ASSERT_EQ(runCli(runDemo, {dir}).code, 0);

    const vt::test::CliRun made = runCli(runReport, {"ampm", dir, "--date", "03-15-2002", "--fax", "--am"});
    ASSERT_EQ(made.code, 0) << made.err;
    // The name comes from the arguments: --date 03-15-2002 with --fax and --am gives
    // 03-15-2002.fax.AM.xlsx.
    const fs::path report = tmp / "A-12" / "records" / "03-15-2002.fax.AM.xlsx";
    // Standard output holds nothing but the written path and a newline.
    EXPECT_EQ(made.out, report.string() + "\n");
    const SheetCells cells = readActiveSheet(report).cells;
    // Row 7 holds the demo well's name, its location and the date given by --date.
    EXPECT_EQ(cells.at({7, 2}), "KESTREL ET AL KESTREL LK 6-12-48-8");
    EXPECT_EQ(cells.at({7, 5}), "100/06-12-048-08 W5");
    EXPECT_EQ(cells.at({7, 8}), "03-15-2002");

    // The report now exists and no --overwrite is given, so the overwrite question is answered No.
    const vt::test::CliRun kept = runCli(runReport, {"ampm", dir, "--date", "03-15-2002", "--fax", "--am"});
    EXPECT_EQ(kept.code, 1);
    EXPECT_EQ(kept.err, "Do you want to overwrite existing report? No\n"
                        "The existing report was kept (give --overwrite to replace it).\n");
    EXPECT_EQ(runCli(runReport, {"ampm", dir, "--date", "03-15-2002", "--fax", "--am", "--overwrite"}).code,
              0);
}

TEST(ReportCommand, WellReportDocuments) {
    TempDir tmp;
    ScopedHome home(tmp / "home");
    const std::string dir = (tmp / "A-12").string();
    ASSERT_EQ(runCli(runDemo, {dir}).code, 0);
    // The demo well has no grid files for these documents yet, so nothing is written and the run
    // exits 1.
    const vt::test::CliRun none = runCli(runReport, {"rtf", dir});
    EXPECT_EQ(none.code, 1);
    EXPECT_NE(none.err.find("nothing was written"), std::string::npos);

    // Each grid file has tab-separated rows ending in CRLF, and once both exist the run writes two
    // documents.
    writeText(tmp / "A-12" / "Raw_Report.doc2.grd", "Belly River\t1012\r\n");
    writeText(tmp / "A-12" / "Raw_Report.doc3.grd", "1\tPDC\r\n");
    const vt::test::CliRun made = runCli(runReport, {"rtf", dir, "--to", (tmp / "out").string()});
    ASSERT_EQ(made.code, 0) << made.err;
    // Both documents go into the --to folder, and their paths are printed one per line in this
    // order.
    EXPECT_EQ(made.out, (tmp / "out" / "FormationTops.rtf").string() + "\n" +
                            (tmp / "out" / "BitRecord.rtf").string() + "\n");
    EXPECT_NE(fileText(tmp / "out" / "FormationTops.rtf").find("FORMATION TOPS (m)"), std::string::npos);
}

// The expense sheet the new well received gets the well's identification.
TEST(ReportCommand, ExpenseSheet) {
    TempDir tmp;
    ScopedHome home(tmp / "home");
    const std::string dir = (tmp / "A-12").string();
    ASSERT_EQ(runCli(runDemo, {dir}).code, 0);
    const vt::test::CliRun r = runCli(runReport, {"expenses", dir});
    ASSERT_EQ(r.code, 0) << r.err;
    // Unlike the AM report, this sheet's name does not depend on any argument.
    const fs::path sheet = tmp / "A-12" / "records" / "Expenses.xlsx";
    EXPECT_EQ(r.out, sheet.string() + "\n");
    const SpreadsheetView v = readActiveSheet(sheet);
    EXPECT_EQ(v.cells.at({2, 7}), "Kestrel Ridge Energy Ltd.");
    EXPECT_EQ(v.cells.at({3, 3}), "A-12");
    // Once the sheet is removed, the same command answers with this one line instead of a path.
    fs::remove(sheet);
    EXPECT_EQ(runCli(runReport, {"expenses", dir}).err, "Expense sheet not available.\n");
}

// Wrong usage exits 2 with one line saying why; a missing well exits 1.
TEST(ReportCommand, UsageErrors) {
    TempDir tmp;
    ScopedHome home(tmp / "home");
    const std::string dir = (tmp / "A-12").string();
    // Each case holds the arguments, the exit code they must give, and a piece of text that
    // standard error must contain.
    const struct {
        CommandArgs args;
        int code;
        const char* says;
    } cases[] = {
        {{"ampm", dir, "--fax", "--am"}, 2, "--date"},
        {{"ampm", dir, "--date", "3-15", "--fax", "--am"}, 2, "M-D-YYYY"},
        {{"ampm", dir, "--date", "3/..-15-2002", "--fax", "--am"}, 2, "digits"},
        {{"ampm", dir, "--date", "MM-15-2002", "--fax", "--am"}, 2, "digits"},
        {{"ampm", dir, "--date", "3-15-2002", "--fax", "--hub", "--am"}, 2, "--fax and --hub"},
        {{"ampm", dir, "--date", "3-15-2002", "--fax"}, 2, "--am and --pm"},
        {{"rtf", dir, "--am"}, 2, "belongs to report ampm"},
        {{"pdf", dir}, 2, "unknown report"},
        {{"rtf"}, 2, "ampm, rtf or expenses"},
        {{"expenses", dir, "--to", "x"}, 2, "belongs to report rtf"},
        {{"ampm", dir, "--date", "3-15-2002", "--fax", "--am"}, 1, "Please, create a blank new file first."},
    };
    // The well folder is never created here, so only the last case, whose arguments are all valid,
    // gets past the usage checks and fails with 1 instead.
    for (const auto& c : cases) {
        const vt::test::CliRun r = runCli(runReport, c.args);
        EXPECT_EQ(r.code, c.code) << c.says;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    // --help alone exits 0 even though no report is named.
    EXPECT_EQ(runCli(runReport, {"--help"}).code, 0);
}

} // namespace vt::test
