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

#include "curve_steps.h"
#include "curves/curve_adjuster_window.h"
#include "curves/hfc_calibration_window.h"
#include "curves/range_eraser_dialog.h"
#include "support/test_app.h"

using namespace vt;
using namespace vt::test;

namespace {

// Replaces the box's whole text with key events: selectAll first, so the typed keys overwrite the
// old text instead of appending to it.
void type(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

void choose(QComboBox* list, const QString& item) {
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    // Starting from Home, steps down one item at a time until the wanted text shows; stopping at
    // the last index keeps a missing item from looping forever, and the assert below then fails.
    while (list->currentText() != item && list->currentIndex() < list->count() - 1)
        QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(list->currentText(), item);
}

void click(QAbstractButton* b) {
    // Push buttons are clicked at their centre; every other button, such as a check box or radio
    // button, is clicked 8 pixels from its left edge at mid-height.
    const QPoint at = qobject_cast<QPushButton*>(b) ? b->rect().center() : QPoint(8, b->height() / 2);
    QTest::mouseClick(b, Qt::LeftButton, {}, at);
}

void shiftInWindow(WellModel& m, const QString& item, const char* from, const char* to, const char* by) {
    RecordingSink sink;
    // The sink gets one true answer to give when the window asks it something.
    sink.answers = {true};
    QPointer<CurveAdjuster> w = new CurveAdjuster(m, sink);
    w->show();
    choose(w->curveList(), item);
    type(w->fromBox(), from);
    type(w->toBox(), to);
    type(w->shiftBox(), by);
    click(w->okButton());
    EXPECT_EQ(sink.messages, std::vector<std::string>{"Operation done."});
    // Flushing deferred deletes lets the QPointer tell whether the window deleted itself after OK;
    // isNull below then checks that it did.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

} // namespace

TEST(CurvesSameAsWindows, ShiftEraseCalibrate) {
    TempDir tmp;
    ScopedHome home(tmp / "home");
    // Two separate copies of the demo well: A is changed only by the tools and B only through the
    // windows.
    const fs::path toolWell = demoWell(tmp, "A"), windowWell = demoWell(tmp, "B");
    applyCurveStepsByTools(toolWell);

    WellModel m;
    RecordingSink openSink;
    // Opens copy B into the model, and every window below works on that model.
    ASSERT_TRUE(openWellfile(m, OpenRequest{windowWell, LogKind::Well, 1}, openSink));
    shiftInWindow(m, "* .GAMMA", "1500", "1600", "2.5");
    shiftInWindow(m, "Litho", "1700", "1750", "-3");
    shiftInWindow(m, "All", "2000", "2100", "1");
    {
        RecordingSink sink;
        sink.answers = {true};
        DeleteRange dlg(m, sink);
        dlg.show();
        // Checks that box 1 is .GAS before clicking it, so the erase hits the curve the test
        // means.
        ASSERT_EQ(dlg.curveBox(1)->text(), ".GAS");
        click(dlg.curveBox(1));
        click(dlg.kindBox(EraseKind::LithologyAndAccessories));
        click(dlg.kindBox(EraseKind::OilStain));
        click(dlg.kindBox(EraseKind::LithologyText));
        type(dlg.fromBox(), "1000");
        type(dlg.toBox(), "1010");
        click(dlg.okButton());
        // An erase that succeeds reports nothing through the sink.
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
        // Processes the window's pending deletion before the two wellfile folders are compared.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    expectSameWellFiles(toolWell, windowWell);
}
