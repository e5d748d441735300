// "Expenses" and "Report   Word": the identification cells, the documents
// found, the refusals.

#include <gtest/gtest.h>

#include "report_fixture.h"
#include "reports/office_reports.h"
#include "wellfile/messages.h"

namespace vt::test {

class OfficeReports : public ::testing::Test, public ReportFixture {
protected:
    RecordingSink sink;
    RecordingOpener opener;
    fs::path copyBlank(const std::string& blank, const std::string& as) {
        fs::create_directories(records());
        fs::copy_file(well.programFolder / "blanks" / blank, records() / as);
        return records() / as;
    }
};

// Expenses for A-12: well name, company and identifier in G1, G2 and G3, the
// wellfile's folder name in C3, the cursor on A1, every other cell as before;
// pressing it twice writes the same again.
TEST_F(OfficeReports, ExpensesHeader) {
    const fs::path sheet = copyBlank("Expenses.xlsx", "Expenses.xlsx");
    const SheetCells before = readActiveSheet(sheet).cells;
    for (int press = 0; press < 2; ++press) {
        EXPECT_EQ(openExpenses(well, sink, opener), OfficeOutcome::Opened);
        const SpreadsheetView v = readActiveSheet(sheet);
        SheetCells expected = before;
        expected[{1, 7}] = "KESTREL 6-12";
        expected[{2, 7}] = "Kestrel Ridge Energy Ltd.";
        expected[{3, 7}] = "100/06-12-048-08W5/00";
        expected[{3, 3}] = "A-12";
        EXPECT_EQ(v.cells, expected);
        EXPECT_EQ(v.active, (CellRef{1, 1}));
    }
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(opener.opened, (std::vector<fs::path>{sheet, sheet}));
    // The labels beside the boxes.
    EXPECT_EQ(before.at({1, 6}), "Well name");
    EXPECT_EQ(before.at({3, 2}), "Wellfile");
}

TEST_F(OfficeReports, ExpensesRefusals) {
    EXPECT_EQ(openExpenses(ReportWell{}, sink, opener), OfficeOutcome::NotAvailable);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(openExpenses(well, sink, opener), OfficeOutcome::NotAvailable);
    EXPECT_EQ(sink.messages, std::vector<std::string>{"Expense sheet not available."});

    // Open in an office program: nothing written, nothing opened a second time.
    const fs::path sheet = copyBlank("Expenses.xlsx", "expenses.XLSX");
    const std::string bytes = fileText(sheet);
    writeText(records() / "~$expenses.XLSX", "owner");
    EXPECT_EQ(openExpenses(well, sink, opener), OfficeOutcome::Refused);
    EXPECT_EQ(sink.messages.back(), openElsewhereMessage(sheet));
    EXPECT_EQ(fileText(sheet), bytes);
    EXPECT_TRUE(opener.opened.empty());
}

// An expense sheet made elsewhere as .xls is opened as it is, with a word why.
TEST_F(OfficeReports, OlderExpenseSheetIsOpenedNotFilled) {
    writeText(records() / "Expenses.xls", "old");
    EXPECT_EQ(openExpenses(well, sink, opener), OfficeOutcome::Opened);
    EXPECT_EQ(fileText(records() / "Expenses.xls"), "old");
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_NE(sink.messages[0].find("older .xls format"), std::string::npos);
    EXPECT_EQ(opener.opened, std::vector<fs::path>{records() / "Expenses.xls"});
}

// The first word-processor document by name, .docx or .doc; office lock and
// owner files are not documents.
TEST_F(OfficeReports, WordReport) {
    EXPECT_EQ(openWordReport(well, sink, opener), OfficeOutcome::NotAvailable);
    EXPECT_EQ(sink.messages, std::vector<std::string>{"Word report not available"});

    copyBlank("Wellfile.docx", "b_notes.docx");
    writeText(records() / "A-12_Wellfile.doc", "old");
    writeText(records() / ".~lock.A-12_Wellfile.doc#", "lock");
    writeText(records() / "~$12_Wellfile.docx", "owner");
    writeText(records() / "Synopsis.rtf", "{\\rtf1}");
    EXPECT_EQ(openWordReport(well, sink, opener), OfficeOutcome::Opened);
    EXPECT_EQ(opener.opened, std::vector<fs::path>{records() / "A-12_Wellfile.doc"});
    EXPECT_EQ(lastPathPart("C:\\WELLS\\A-12"), "A-12");
    EXPECT_EQ(lastPathPart("/wells/A-12"), "A-12");
    EXPECT_EQ(lastPathPart("A-12"), "A-12");
}

} // namespace vt::test
