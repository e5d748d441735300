// The log type selection dialog: its boxes and tabs, red boxes of displayed
// curves, the count label, and OK and Cancel answered from a script.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>

#include "curves/log_type_selection.h"
#include "support/test_app.h"
#include "support/test_files.h"

using namespace vt;
using vt::test::TempDir;

namespace {

// Clearing the log list means no box starts checked, so the count label opens at "Log count:0
// ,Displayed:0".
CurveSet freshSet() {
    CurveSet s;
    s.logList.clear();
    return s;
}

} // namespace

// The box numbers run on across both tabs: 27 and 31 are Auxiliary boxes, so box(i) takes the
// catalogue index, not a place on a tab.
TEST(LogTypeSelection, ShowsTabsAndBoxes) {
    CurveSet s = freshSet();
    RecordingSink sink;
    LogTypeSelection dlg(s, LogPaths{}, LogTypeMode::Collect, sink);
    EXPECT_EQ(dlg.windowTitle(), "Please Select Up to 8 Log Types");
    ASSERT_EQ(dlg.tabs()->count(), 2);
    EXPECT_EQ(dlg.tabs()->tabText(0), "Wireline");
    EXPECT_EQ(dlg.tabs()->tabText(1), "Auxiliary");
    EXPECT_EQ(dlg.tabs()->currentIndex(), 0) << "the Wireline tab is shown first";
    EXPECT_EQ(dlg.box(0)->text(), "ROP");
    EXPECT_EQ(dlg.box(27)->text(), "PR (Poisson's ratio)");
    EXPECT_EQ(dlg.box(31)->text(), "PE");
    EXPECT_EQ(dlg.countLabel()->text(), "Log count:0  ,Displayed:0");
}

TEST(LogTypeSelection, CountsAndColoursDisplayedCurves) {
    CurveSet s = freshSet();
    // Entries 1 and 2 place .GAS at catalogue index 1 and .C2 at index 19; only property 1 is
    // marked displayed, so the label counts two logs and one displayed curve.
    s.logList.entries[1] = {".GAS", 1};
    s.logList.entries[2] = {".C2", 19};
    s.property(1).setDisplayed(true);
    RecordingSink sink;
    LogTypeSelection dlg(s, LogPaths{}, LogTypeMode::Collect, sink);
    EXPECT_TRUE(dlg.box(1)->isChecked());
    EXPECT_TRUE(dlg.box(19)->isChecked());
    EXPECT_EQ(dlg.countLabel()->text(), "Log count:2  ,Displayed:1");
    // A displayed curve's box is marked twice: the "displayedCurve" property and a red Window
    // colour in its palette.
    EXPECT_TRUE(dlg.box(1)->property("displayedCurve").toBool());
    EXPECT_EQ(dlg.box(1)->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_FALSE(dlg.box(19)->property("displayedCurve").toBool());

    // Unchecking a displayed curve lowers both counts and drops its mark; checking box 5, which is
    // not displayed, raises only the log count.
    dlg.box(1)->setChecked(false);
    EXPECT_EQ(dlg.countLabel()->text(), "Log count:1  ,Displayed:0");
    EXPECT_FALSE(dlg.box(1)->property("displayedCurve").toBool());
    dlg.box(5)->setChecked(true);
    EXPECT_EQ(dlg.countLabel()->text(), "Log count:2  ,Displayed:0");
}

TEST(LogTypeSelection, OkNeedsOneLog) {
    CurveSet s = freshSet();
    RecordingSink sink;
    LogTypeSelection dlg(s, LogPaths{}, LogTypeMode::Collect, sink);
    // With no box checked, OK leaves the dialog unaccepted and sends exactly one message through
    // the sink.
    dlg.pressOk();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0], "Please select at least 1 log.");

    // Box 0 is on Wireline and box 30 on Auxiliary, and selection() is indexed by catalogue index,
    // so one OK gathers checks from both tabs.
    dlg.box(0)->setChecked(true);
    dlg.box(30)->setChecked(true);
    dlg.pressOk();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(dlg.selection()[0]);
    EXPECT_TRUE(dlg.selection()[30]);
    EXPECT_FALSE(dlg.selection()[1]);
}

TEST(LogTypeSelection, CancelWhileCreatingAsksToExit) {
    CurveSet s = freshSet();
    RecordingSink sink;
    LogTypeSelection dlg(s, LogPaths{}, LogTypeMode::Collect, sink);
    int quits = 0;
    // The quit hook is swapped for a counter so a Yes answer can be seen without ending the test
    // program.
    dlg.quitProgram = [&] { ++quits; };

    // The answers are scripted. A No to the exit question is followed by the hint message, and
    // nothing quits. The later Yes sets exitRequested and calls the hook once.
    sink.answers = {false};
    dlg.pressCancel();
    ASSERT_EQ(sink.questions.size(), 1u);
    EXPECT_EQ(sink.questions[0], "Do you want to exit the program?");
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0], "You must select at least one log, then press 'OK'");
    EXPECT_FALSE(dlg.exitRequested());
    EXPECT_EQ(quits, 0);

    sink.answers = {true};
    dlg.pressCancel();
    EXPECT_TRUE(dlg.exitRequested());
    EXPECT_EQ(quits, 1);
    EXPECT_NE(dlg.result(), QDialog::Accepted);
}

TEST(LogTypeSelection, CancelOnALogWithCurvesCloses) {
    TempDir tmp;
    LogPaths log = LogPaths::forDirectory(tmp.path(), LogKind::Well);
    // In Apply mode with a .dbases that names one curve, Cancel asks nothing, shows nothing and
    // rejects the dialog.
    vt::test::writeText(log.file(".dbases"), ".GAS\r\n");
    CurveSet s = freshSet();
    RecordingSink sink;
    LogTypeSelection dlg(s, log, LogTypeMode::Apply, sink);
    dlg.pressCancel();
    EXPECT_TRUE(sink.questions.empty());
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(dlg.result(), QDialog::Rejected);

    // The sink is shared with the first dialog, which added no messages, so the hint from the
    // empty .dbases is message 0.
    vt::test::writeText(log.file(".dbases"), "");
    LogTypeSelection empty(s, log, LogTypeMode::Apply, sink);
    empty.pressCancel();
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0], "You must select at least one log, then press 'OK'");
}
