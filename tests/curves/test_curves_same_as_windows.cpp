// The curve windows give the same bytes as the curve tools they front: the
// same shifts, erase and calibration done once by calling the tools directly
// (as veltrum curves does) on one copy of the demo well and once through the
// windows, with real key and mouse events, on another; afterwards the two
// wellfile folders are equal file for file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "curves/curve_adjuster.h"
#include "curves/curve_adjuster_window.h"
#include "curves/hfc_calibration.h"
#include "curves/hfc_calibration_window.h"
#include "curves/range_eraser.h"
#include "curves/range_eraser_dialog.h"
#include "demo/demo_well.h"
#include "support/test_app.h"
#include "support/tree_snapshot.h"
#include "wellfile/curve_set.h"
#include "wellfile/numbers.h"
#include "wellfile/wellfile.h"

using namespace vt;
using namespace vt::test;

namespace {

void type(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

void choose(QComboBox* list, const QString& item) {
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    while (list->currentText() != item && list->currentIndex() < list->count() - 1)
        QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(list->currentText(), item);
}

void click(QAbstractButton* b) {
    const QPoint at = qobject_cast<QPushButton*>(b) ? b->rect().center() : QPoint(8, b->height() / 2);
    QTest::mouseClick(b, Qt::LeftButton, {}, at);
}

// The demo well written into {tmp}/{name}.
fs::path demoWell(const TempDir& tmp, const std::string& name) {
    RecordingSink sink;
    const fs::path dir = tmp / name;
    demo::writeDemoWell(dir, sink);
    return dir;
}

// Each tool opens the well afresh, as each run of the command line does.
WellModel openWell(const fs::path& dir) {
    WellModel m;
    RecordingSink sink;
    EXPECT_TRUE(OpenWellfile(m, OpenRequest{dir, LogKind::Well, 1}, sink));
    return m;
}

void shiftByTools(const fs::path& dir, ShiftKind kind, const std::string& ext, double from, double to,
                  const std::string& by) {
    const WellModel m = openWell(dir);
    const auto tenths = sliderValueOfTyped(by);
    ASSERT_TRUE(tenths);
    const auto range = shiftRange(m, from, to, *tenths);
    ASSERT_TRUE(range);
    EXPECT_TRUE(shiftData(m, kind, ext, *range).done);
}

void eraseByTools(const fs::path& dir) {
    const WellModel m = openWell(dir);
    EraseRequest r;
    r.fromBox = 1000;
    r.toBox = 1010;
    r.curves = {".GAS"};
    for (const EraseKind k :
         {EraseKind::LithologyAndAccessories, EraseKind::OilStain, EraseKind::LithologyText})
        r.kinds[std::size_t(k)] = true;
    EXPECT_TRUE(eraseRange(m, r).done);
}

// .C1 calibrated by 0.5; .C2 to .C4 keep the stored calibrations, taken as
// the decimals the window shows.
void calibrateByTools(const fs::path& dir) {
    const WellModel m = openWell(dir);
    HfcRequest r;
    r.from = 1500;
    r.to = 1600;
    r.attenuation = 10;
    r.dilution = 5;
    HfcCalibration stored;
    if (auto c = readHfcCalibration(m.paths)) stored = *c;
    for (std::size_t n = 0; n < 4; ++n)
        r.calibration[n] = ReadLeadingNumber(ShortestSingle(stored.ppmPerDivision[n]));
    r.calibration[0] = 0.5;
    EXPECT_TRUE(runHfcCalibration(m, r).done);
}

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

TEST(CurvesSameAsWindows, ShiftEraseCalibrate) {
    TempDir tmp;
    ScopedHome home(tmp / "home");
    const fs::path toolWell = demoWell(tmp, "A"), windowWell = demoWell(tmp, "B");
    shiftByTools(toolWell, ShiftKind::Curve, ".GAMMA", 1500, 1600, "2.5");
    shiftByTools(toolWell, ShiftKind::Litho, "", 1700, 1750, "-3");
    shiftByTools(toolWell, ShiftKind::All, "", 2000, 2100, "1");
    eraseByTools(toolWell);
    calibrateByTools(toolWell);

    WellModel m;
    RecordingSink openSink;
    ASSERT_TRUE(OpenWellfile(m, OpenRequest{windowWell, LogKind::Well, 1}, openSink));
    shiftInWindow(m, "* .GAMMA", "1500", "1600", "2.5");
    shiftInWindow(m, "Litho", "1700", "1750", "-3");
    shiftInWindow(m, "All", "2000", "2100", "1");
    {
        RecordingSink sink;
        sink.answers = {true};
        DeleteRange dlg(m, sink);
        dlg.show();
        ASSERT_EQ(dlg.curveBox(1)->text(), ".GAS");
        click(dlg.curveBox(1));
        click(dlg.kindBox(EraseKind::LithologyAndAccessories));
        click(dlg.kindBox(EraseKind::OilStain));
        click(dlg.kindBox(EraseKind::LithologyText));
        type(dlg.fromBox(), "1000");
        type(dlg.toBox(), "1010");
        click(dlg.okButton());
        EXPECT_TRUE(sink.messages.empty());
    }
    {
        RecordingSink sink;
        QPointer<HfcCalibrationWindow> w = new HfcCalibrationWindow(m, sink);
        w->show();
        type(w->fromBox(), "1500");
        type(w->toBox(), "1600");
        choose(w->attenuationList(), "x 10");
        click(w->dilutionOption(1));
        type(w->calibrationBox(0), "0.5");
        click(w->calculateButton());
        EXPECT_EQ(sink.messages, std::vector<std::string>{"Good job, the HFC calculations are done."});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    const Snapshot byTools = snapshot(toolWell), byWindows = snapshot(windowWell);
    ASSERT_EQ(byTools.size(), byWindows.size());
    for (const auto& [name, bytes] : byTools) {
        if (name.back() == '/') continue; // a folder, such as Records/
        std::string other = name;
        other.replace(0, 1, "B"); // A.well.GAMMA -> B.well.GAMMA
        ASSERT_TRUE(byWindows.count(other)) << other;
        if (name.rfind("A.hdr", 0) == 0) continue; // the headers name their well
        EXPECT_EQ(bytes, byWindows.at(other)) << name;
    }
}
