// veltrum curves and the windows give the same bytes: the same shifts, erase
// and calibration done once through the command line on one copy of the demo
// well and once through the windows, with real key and mouse events, on
// another; afterwards the two wellfile folders are equal file for file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "cli/commands.h"
#include "cli_run.h"
#include "curves/curve_adjuster_window.h"
#include "curves/hfc_calibration_window.h"
#include "curves/range_eraser_dialog.h"
#include "curves_fixture.h"
#include "wellfile/wellfile.h"

using namespace vt;
using namespace vt::test;
using vt::cli::runCurves;

namespace {

// Qt widgets need one QApplication before any window is built, so this global gtest environment
// makes it once, before the first test runs, unless one already exists.
class AppEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // QApplication keeps a reference to argc and the argv pointer for its whole life, so both
        // must outlive SetUp; locals here would dangle.
        static int argc = 1;
        static char name[] = "test_curves_same_as_windows";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
    }
};
// Registering at namespace scope runs during static initialisation, before main; gtest owns the
// environment and kApp only forces the call.
const auto* const kApp = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

// Select-all first so the typed keys replace whatever the box held instead of being appended to
// it.
void type(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

// Home moves to the first item, then Down steps until the text matches or the last item is
// reached; an absent item fails the assertion, which returns from choose only, not from the test.
void choose(QComboBox* list, const QString& item) {
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    while (list->currentText() != item && list->currentIndex() < list->count() - 1)
        QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(list->currentText(), item);
}

// Push buttons are clicked at their centre; other buttons at 8 pixels from the left edge, half way
// down, not at the centre of their whole width.
void click(QAbstractButton* b) {
    const QPoint at = qobject_cast<QPushButton*>(b) ? b->rect().center() : QPoint(8, b->height() / 2);
    QTest::mouseClick(b, Qt::LeftButton, {}, at);
}

// The single true answer says yes to the window's one question; after OK the window reports
// "Operation done." and schedules its own deletion, which the DeferredDelete flush carries out, so
// the QPointer turning null shows the window closed.
void shiftInWindow(WellModel& m, const QString& item, const char* from, const char* to, const char* by) {
    RecordingSink sink;
    sink.answers = {true};
    QPointer<CurveAdjuster> w = new CurveAdjuster(m, sink);
    w->show();
    choose(w->curveList(), item);
    type(w->fromBox(), from);
    type(w->toBox(), to);
    type(w->shiftBox(), by);
    click(w->okButton());
    EXPECT_EQ(sink.messages, std::vector<std::string>{"Operation done."});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

} // namespace

// Well A takes the steps through runCurves and well B through the windows, then the two folders
// must match byte for byte.
TEST(CurvesSameAsWindows, ShiftEraseCalibrate) {
    TempDir tmp;
    ScopedHome home(tmp / "home");
    const fs::path cliWell = demoWell(tmp, "A"), windowWell = demoWell(tmp, "B");
    const std::string a = cliWell.string();
    const std::vector<std::vector<std::string>> commands = {
        {"shift", a, "--curve", ".GAMMA", "--from", "1500", "--to", "1600", "--by", "2.5"},
        {"shift", a, "--curve", "litho", "--from", "1700", "--to", "1750", "--by", "-3"},
        {"shift", a, "--curve", "all", "--from", "2000", "--to", "2100", "--by", "1"},
        {"erase", a, "--from", "1000", "--to", "1010", "--curves", ".GAS", "--kinds",
         "lithology,oil-stain,lithology-text"},
        {"calibrate", a, "--from", "1500", "--to", "1600", "--attenuation", "10", "--dilution", "5", "--c1",
         "0.5"},
    };
    for (const auto& c : commands) {
        const auto r = runCli(runCurves, c);
        ASSERT_EQ(r.code, 0) << r.err;
    }

    WellModel m;
    RecordingSink openSink;
    ASSERT_TRUE(OpenWellfile(m, OpenRequest{windowWell, LogKind::Well, 1}, openSink));
    // The list shows .GAMMA as "* .GAMMA"; the three shifts mirror the three shift commands in the
    // same order.
    shiftInWindow(m, "* .GAMMA", "1500", "1600", "2.5");
    shiftInWindow(m, "Litho", "1700", "1750", "-3");
    shiftInWindow(m, "All", "2000", "2100", "1");
    {
        RecordingSink sink;
        sink.answers = {true};
        DeleteRange dlg(m, sink);
        dlg.show();
        // Box 1 is checked by its label first, so the erase hits .GAS just as --curves .GAS does;
        // the three kind boxes match the --kinds list.
        ASSERT_EQ(dlg.curveBox(1)->text(), ".GAS");
        click(dlg.curveBox(1));
        click(dlg.kindBox(EraseKind::LithologyAndAccessories));
        click(dlg.kindBox(EraseKind::OilStain));
        click(dlg.kindBox(EraseKind::LithologyText));
        type(dlg.fromBox(), "1000");
        type(dlg.toBox(), "1010");
        click(dlg.okButton());
        // The dialog lives on the stack here, and a successful erase leaves no message.
        EXPECT_TRUE(sink.messages.empty());
    }
    {
        RecordingSink sink;
        QPointer<HfcCalibrationWindow> w = new HfcCalibrationWindow(m, sink);
        w->show();
        type(w->fromBox(), "1500");
        type(w->toBox(), "1600");
        // "x 10", dilution option 1 and calibration box 0 stand for --attenuation 10, --dilution 5
        // and --c1 0.5.
        choose(w->attenuationList(), "x 10");
        click(w->dilutionOption(1));
        type(w->calibrationBox(0), "0.5");
        click(w->calculateButton());
        EXPECT_EQ(sink.messages, std::vector<std::string>{"Good job, the HFC calculations are done."});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Each snapshot maps a file name to its bytes; equal sizes plus a match for every name pair
    // the files one to one.
    const FolderBytes byCli = snapshot(cliWell), byWindows = snapshot(windowWell);
    ASSERT_EQ(byCli.size(), byWindows.size());
    for (const auto& [name, bytes] : byCli) {
        std::string other = name;
        // File names start with the well's one-letter name, so swapping the first letter finds the
        // partner file.
        other.replace(0, 1, "B"); // A.well.GAMMA -> B.well.GAMMA
        ASSERT_TRUE(byWindows.count(other)) << other;
        if (name.rfind("A.hdr", 0) == 0) continue; // the headers name their well
        EXPECT_EQ(bytes, byWindows.at(other)) << name;
    }
}
