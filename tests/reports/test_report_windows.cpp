// The report windows offscreen, driven by keys and clicks: the AM/PM dialog
// and the well report editor.

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include "report_fixture.h"
#include "reports/create_am_pm_report_dialog.h"
#include "reports/edit_report_window.h"
#include "reports/office_reports.h"
#include "reports/report_menus.h"
#include "wellfile/messages.h"

namespace vt::test {
namespace {

// Never destroyed: the input devices QTest makes must outlive it at exit.
QApplication& app() {
    static int argc = 1;
    static char name[] = "test_report_windows";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

void typeInto(QWidget* w, const QString& text) {
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w, text);
}

class Windows : public ::testing::Test, public ReportFixture {
protected:
    void SetUp() override { app(); }
    RecordingSink sink;
    RecordingOpener opener;
};

QAction* action(QWidget* w, const char* name) {
    return w->findChild<QAction*>(name);
}

} // namespace

// Typed date (the month's "03" kept), spinners by key, PM and Hub by click,
// "Create" by click: the report is made and opened; OK only closes.
TEST_F(Windows, AmPmDialog) {
    CreateAM_PM_Report dlg(well, sink, opener);
    dlg.show();
    auto* month = dlg.findChild<DateBox*>("Text1");
    auto* day = dlg.findChild<DateBox*>("Text2");
    auto* year = dlg.findChild<DateBox*>("Text3");
    ASSERT_TRUE(month && day && year);
    EXPECT_EQ(month->text(), "MM");
    EXPECT_EQ(dlg.windowTitle(), "Create AM/PM Report");

    QTest::keyClick(month, Qt::Key_Down);
    EXPECT_EQ(month->text(), "12");
    QTest::keyClick(month, Qt::Key_Up);
    EXPECT_EQ(month->text(), "1");
    QTest::keyClick(year, Qt::Key_Up);
    EXPECT_EQ(year->text(), "1990");

    // "Create" with the day still "DD" does nothing.
    QTest::mouseClick(dlg.findChild<QPushButton*>("CreateReport"), Qt::LeftButton);
    EXPECT_EQ(dlg.lastResult().outcome, AmPmOutcome::Stopped);
    EXPECT_TRUE(sink.messages.empty());

    typeInto(month, "03");
    typeInto(day, "15");
    typeInto(year, "2002");
    QTest::mouseClick(dlg.findChild<QRadioButton*>("OptionPM"), Qt::LeftButton);
    QTest::mouseClick(dlg.findChild<QRadioButton*>("HubReport"), Qt::LeftButton);
    QTest::mouseClick(dlg.findChild<QPushButton*>("CreateReport"), Qt::LeftButton);
    ASSERT_EQ(dlg.lastResult().outcome, AmPmOutcome::Made) << ::testing::PrintToString(sink.messages);
    const fs::path report = records() / "03-15-2002.hub.PM.xlsx";
    EXPECT_EQ(dlg.lastResult().report, report);
    EXPECT_EQ(opener.opened, std::vector<fs::path>{report});
    EXPECT_EQ(readActiveSheet(report).cells.at({7, 8}), "03-15-2002");
    EXPECT_TRUE(dlg.isVisible());
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
}

// The transfer dialog's preset: the date and Hub chosen.
TEST_F(Windows, AmPmDialogPreset) {
    CreateAM_PM_Report dlg(well, sink, opener);
    dlg.preset({"3", "15", "2002"}, ReportType::Hub, DayHalf::PM);
    EXPECT_EQ(dlg.reportType(), ReportType::Hub);
    EXPECT_EQ(dlg.half(), DayHalf::PM);
    EXPECT_EQ(dlg.date().day, "15");
}

// Formation tops typed through the edit box: Tab to the next column, Enter to
// the next row; closing the window saves the grid file.
TEST_F(Windows, EditorTypesAndSavesOnClose) {
    auto* ed = new EditReportWindow(well, sink);
    QPointer<EditReportWindow> guard(ed);
    ed->show();
    EXPECT_EQ(ed->windowTitle(), "Well report editor");
    action(ed, "MnuDocTypeFormTops")->trigger();
    EXPECT_EQ(ed->windowTitle(), "FORMATION TOPS");
    EXPECT_TRUE(action(ed, "MnuDocTypeFormTops")->isChecked());
    QLineEdit* box = ed->editBox();
    ASSERT_TRUE(box->isVisible());

    QTest::keyClicks(box, "Belly River");
    QTest::keyClick(box, Qt::Key_Tab);
    QTest::keyClicks(box, " 1012 ");
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, "Lea Park");
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, "Colorado");
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(ed->view()->currentIndex().row(), 2);
    EXPECT_EQ(ed->grid()->cell(3, 0), "Colorado");
    EXPECT_EQ(ed->grid()->cell(0, 1), "1012");

    ed->close();
    EXPECT_EQ(fileText(well.directory / "Raw_Report.doc2.grd"),
              "Belly River\t1012\t\t\t\t\t\rLea Park\t\t\t\t\t\t\r\t\t\t\t\t\t\rColorado\t\t\t\t\t\t\r\n");
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

// The keys of the edit box at the edges of the grid.
TEST_F(Windows, EditorKeys) {
    EditReportWindow ed(well, sink);
    ed.show();
    ed.prepareDocument(2); // 38 data rows, 7 data columns
    QLineEdit* box = ed.editBox();
    auto at = [&] { return std::pair(ed.view()->currentIndex().row(), ed.view()->currentIndex().column()); };
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        std::pair<int, int> to;
    } steps[] = {
        {Qt::Key_Up, {}, {0, 0}},
        {Qt::Key_Backtab, Qt::ShiftModifier, {0, 0}},
        {Qt::Key_Return, Qt::ShiftModifier, {0, 0}},
        {Qt::Key_PageDown, {}, {10, 0}},
        {Qt::Key_Tab, {}, {10, 1}},
        {Qt::Key_PageDown, {}, {20, 1}},
        {Qt::Key_PageDown, {}, {30, 1}},
        {Qt::Key_PageDown, {}, {37, 1}},
        {Qt::Key_Down, {}, {37, 1}},
        {Qt::Key_Return, {}, {37, 1}},
        {Qt::Key_PageUp, {}, {27, 1}},
        {Qt::Key_Return, Qt::ShiftModifier, {26, 0}},
        {Qt::Key_PageUp, {}, {16, 0}},
        {Qt::Key_PageUp, {}, {6, 0}},
        {Qt::Key_PageUp, {}, {0, 0}},
    };
    for (const auto& s : steps) {
        QTest::keyClick(box, s.key, s.mods);
        EXPECT_EQ(at(), s.to) << s.key;
    }
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(at(), std::pair(0, 6));
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(at(), std::pair(0, 6));
}

// Choosing Bit Record while Formation Tops is open saves the tops first, then
// shows the stored bit record with the metric headings.
TEST_F(Windows, SwitchingDocumentsSavesFirst) {
    writeText(well.directory / "Raw_Report.doc3.grd", "1\tPDC\t222\r\n");
    EditReportWindow ed(well, sink);
    ed.show();
    action(&ed, "MnuDocTypeFormTops")->trigger();
    QTest::keyClicks(ed.editBox(), "Viking");
    action(&ed, "MnuDocTypeBitRec")->trigger();
    EXPECT_EQ(fileText(well.directory / "Raw_Report.doc2.grd"), "Viking\t\t\t\t\t\t\r\n");
    EXPECT_FALSE(action(&ed, "MnuDocTypeFormTops")->isChecked());
    EXPECT_EQ(ed.windowTitle(), "BIT RECORD");
    EXPECT_EQ(ed.editBox()->text(), "1");
    EXPECT_EQ(ed.grid()->cell(0, 1), "PDC");
    const QAbstractItemModel* m = ed.view()->model();
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), "Size\n(mm)");
    EXPECT_EQ(m->headerData(7, Qt::Horizontal).toString(), "FOB\n(daN)");
    EXPECT_EQ(m->headerData(0, Qt::Vertical).toString(), " 1");
}

// Insert Row: refused without a document, and while the last row holds data;
// rows move down otherwise.
TEST_F(Windows, InsertAndDeleteRow) {
    EditReportWindow ed(well, sink);
    ed.show();
    action(&ed, "MnuInsertRow")->trigger();
    EXPECT_EQ(sink.messages, std::vector<std::string>{"Please select (click) a row."});

    action(&ed, "MnuDocTypeFormTops")->trigger();
    QTest::keyClicks(ed.editBox(), "A");
    QTest::keyClick(ed.editBox(), Qt::Key_Return);
    QTest::keyClicks(ed.editBox(), "B");
    action(&ed, "MnuInsertRow")->trigger();
    EXPECT_EQ(ed.grid()->cell(1, 0), "");
    EXPECT_EQ(ed.grid()->cell(2, 0), "B");
    EXPECT_TRUE(ed.editBox()->isVisible());
    action(&ed, "MnuDeleteRow")->trigger();
    EXPECT_EQ(ed.grid()->cell(1, 0), "B");

    QTest::keyClick(ed.editBox(), Qt::Key_PageDown);
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(ed.editBox(), Qt::Key_PageDown);
    QTest::keyClicks(ed.editBox(), "last");
    QTest::keyClick(ed.editBox(), Qt::Key_Up);
    action(&ed, "MnuInsertRow")->trigger();
    EXPECT_NE(sink.messages.back().find("The last row holds data"), std::string::npos);
    EXPECT_EQ(ed.grid()->cell(37, 0), "last");
}

// The editor belongs to the wellfile it was opened on: opening it for another
// wellfile saves the first one's document into the first one's folder.
// "Create .RTF Reports" saves first and writes into the records folder.
TEST_F(Windows, EditorIsTiedToItsWellfile) {
    EditReportWindow* ed = showEditReport(nullptr, well, sink);
    ASSERT_TRUE(ed);
    action(ed, "MnuDocTypeDevSurRec")->trigger();
    QTest::keyClicks(ed->editBox(), "1000");
    action(ed, "MnuDocTypeGenReport")->trigger();
    EXPECT_EQ(fileText(well.directory / "Raw_Report.doc4.grd"), "1000\t\t\t\t\t\t\t\r\n");
    EXPECT_TRUE(fs::exists(records() / "DeviationSurvey.rtf"));
    EXPECT_NE(sink.messages.back().find("DeviationSurvey.rtf"), std::string::npos);
    QTest::keyClick(ed->editBox(), Qt::Key_Return);
    QTest::keyClicks(ed->editBox(), "1100");

    ReportWell other = well;
    other.directory = tmp / "W" / "B-7";
    fs::create_directories(other.directory);
    EditReportWindow* second = showEditReport(nullptr, other, sink);
    ASSERT_TRUE(second);
    EXPECT_NE(second, ed);
    EXPECT_EQ(fileText(well.directory / "Raw_Report.doc4.grd"), "1000\t\t\t\t\t\t\t\r1100\t\t\t\t\t\t\t\r\n");
    EXPECT_FALSE(fs::exists(other.directory / "Raw_Report.doc4.grd"));
    EXPECT_EQ(showEditReport(nullptr, other, sink), second);
    EXPECT_TRUE(closeReportWindows());
    EXPECT_TRUE(fs::exists(other.directory / "records"));

    RecordingSink none;
    EXPECT_EQ(showEditReport(nullptr, ReportWell{}, none), nullptr);
    EXPECT_EQ(none.messages, std::vector<std::string>{"Please, open or create a well file first."});
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// "Report   Word" and "Expenses" through the opener the tests put in place.
TEST_F(Windows, OfficeCommands) {
    setReportDocumentOpener(&opener);
    fs::create_directories(records());
    fs::copy_file(well.programFolder / "blanks" / "Wellfile.docx", records() / "A-12_Wellfile.docx");
    fs::copy_file(well.programFolder / "blanks" / "Expenses.xlsx", records() / "Expenses.xlsx");
    showWordReport(well, sink);
    showExpenses(well, sink);
    setReportDocumentOpener(nullptr);
    EXPECT_EQ(opener.opened,
              (std::vector<fs::path>{records() / "A-12_Wellfile.docx", records() / "Expenses.xlsx"}));
    EXPECT_EQ(readActiveSheet(records() / "Expenses.xlsx").cells.at({3, 3}), "A-12");
    EXPECT_TRUE(sink.messages.empty());
}

} // namespace vt::test

namespace vt::test {

// Keys as the window system delivers them (to the window, then to the focus):
// Tab moves one column and Enter starts the next row in its first column, so
// every value lands under its own heading; a row typed only from its second
// column is kept on close.
TEST_F(Windows, KeysThroughTheWindowLandInTheirColumns) {
    auto* ed = new EditReportWindow(well, sink);
    ed->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ed));
    ed->activateWindow();
    action(ed, "MnuDocTypeFormTops")->trigger();
    EXPECT_LE(ed->frameGeometry().height(), 1000) << "fits a screen 1000 pixels high";
    QWindow* win = ed->windowHandle();
    auto typeKeys = [](QWindow* w, const char* text) {
        for (const char* c = text; *c; ++c)
            QTest::keyClick(w, *c);
    };
    auto at = [&] {
        return std::pair(ed->view()->currentIndex().row(), ed->view()->currentIndex().column());
    };
    typeKeys(win, "Viking");
    QTest::keyClick(win, Qt::Key_Tab);
    EXPECT_EQ(at(), std::pair(0, 1));
    typeKeys(win, "1012");
    QTest::keyClick(win, Qt::Key_Tab);
    EXPECT_EQ(at(), std::pair(0, 2));
    QTest::keyClick(win, Qt::Key_Return);
    EXPECT_EQ(at(), std::pair(1, 0));
    QTest::keyClick(win, Qt::Key_Tab);
    typeKeys(win, "1100");
    QTest::keyClick(win, Qt::Key_Return);
    EXPECT_EQ(at(), std::pair(2, 0));
    EXPECT_EQ(ed->grid()->cell(0, 1), "1012");
    EXPECT_EQ(ed->grid()->cell(1, 1), "1100");
    ed->close();
    EXPECT_EQ(fileText(well.directory / "Raw_Report.doc2.grd"),
              "Viking\t1012\t\t\t\t\t\r\t1100\t\t\t\t\t\r\n");
}

} // namespace vt::test
