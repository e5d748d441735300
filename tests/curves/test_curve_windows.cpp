// The curve tool windows driven as a user drives them, offscreen, with real
// key and mouse events: the attribute dialog (the displayed-curve limit met
// through a stale check box, the pickers, the colour box), the scale dialog,
// data entry, the curve adjuster, the range eraser and the HFC calibration.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include "controls/linepick/line_styles.h"
#include "curve_fixture.h"
#include "curves/curve_adjuster_window.h"
#include "curves/curve_attributes_dialog.h"
#include "curves/curve_plotting.h"
#include "curves/data_entry_window.h"
#include "curves/hfc_calibration_window.h"
#include "curves/range_eraser_dialog.h"
#include "curves/scale_change_dialog.h"

using namespace vt;
using namespace vt::test;

namespace {

// Creates the single QApplication the widget tests need before any test runs.
class AppEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // Static because QApplication keeps references to argc and argv for its whole lifetime.
        static int argc = 1;
        static char name[] = "test_curve_windows";
        static char* argv[] = {name, nullptr};
        // Created only once, even if the environment's SetUp runs more than once.
        if (!QApplication::instance()) new QApplication(argc, argv);
    }
};
// Registered at namespace-scope initialisation, so it is in place before the tests run. gtest
// takes ownership of the environment.
const auto* const kApp = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

// The log's colour lookup, as the main window hands it to the dialog.
CurveColourChoice logColour(const std::string& ext, std::int32_t field) {
    const auto c = curveplot::curveColor(ext, field);
    // The flag is true when the colour does not come from the palette. The tests expect the dialog
    // to enable its colour box only then: enabled for .ROP, disabled for .GAMMA.
    return {QColor(c.r, c.g, c.b), !c.fromPalette};
}

void type(QLineEdit* box, const QString& text) {
    // Select-all makes the typed text replace the box's contents instead of being appended to
    // them.
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

// A push button in its middle; a check box or option on its indicator (a
// short caption leaves the middle of a wide box outside what it takes as a click).
void click(QAbstractButton* b) {
    const QPoint at = qobject_cast<QPushButton*>(b) ? b->rect().center() : QPoint(8, b->height() / 2);
    QTest::mouseClick(b, Qt::LeftButton, {}, at);
}

void deleteClosed() {
    // Windows released with deleteLater are destroyed only when their DeferredDelete event is
    // processed. Flushing those events lets the QPointer checks see the deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

const std::vector<std::string> kNine = {".ROP",   ".GAS", ".GAS2", ".GAMMA", ".TVD",
                                        ".SONIC", ".SP",  ".CAL",  ".C1"};

} // namespace

// Seven curves displayed. .CAL is switched on, then .C1 chosen: its box was
// shown before the list counted eight, so it can still be checked; OK then
// refuses the store, writes nothing and stays open.
TEST(CurveWindows, AttributesLimitMetAtStore) {
    TestLog log;
    // The first seven of kNine are displayed, leaving .CAL and .C1 off.
    setCurves(log, kNine, 7);
    RecordingSink sink;
    DataCurveAttributes dlg(log.m, sink, logColour);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_EQ(dlg.curveList()->currentText(), "* .ROP");
    EXPECT_TRUE(dlg.colourBox()->isEnabled()) << ".ROP takes the record's colour";
    EXPECT_FALSE(dlg.plotAnnotationBox()->isVisible());

    dlg.curveList()->setFocus();
    // The displayed curves are listed first, so three steps down from .ROP pass .GAS and .GAS2 to
    // reach .GAMMA.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(dlg.curveList(), Qt::Key_Down);
    EXPECT_EQ(dlg.curveList()->currentText(), "* .GAMMA");
    EXPECT_FALSE(dlg.colourBox()->isEnabled()) << ".GAMMA has a palette colour";
    // Four more steps pass .TVD, .SONIC and .SP, then reach .CAL, the first curve that is not
    // displayed.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(dlg.curveList(), Qt::Key_Down);
    ASSERT_EQ(dlg.curveList()->currentText(), "  .CAL");
    ASSERT_TRUE(dlg.plotBox()->isEnabled());
    click(dlg.plotBox());
    // Moving the selection stores the curve being left, which makes .CAL the eighth displayed
    // curve.
    QTest::keyClick(dlg.curveList(), Qt::Key_Down); // stores .CAL: eight displayed
    ASSERT_EQ(dlg.curveList()->currentText(), "  .C1");
    EXPECT_TRUE(log.m.curves.property(catalogueIndex(".CAL")).displayed());
    const ByteList eight = log.all(".DBProp");
    ASSERT_TRUE(dlg.plotBox()->isEnabled()) << "shown before the list counted eight";
    click(dlg.plotBox());
    type(dlg.unitsBox(), "ppm");
    // The refusal reaches the user through the sink. The dialog stays open and the file keeps the
    // eight-curve bytes taken above.
    click(dlg.okButton());
    EXPECT_EQ(sink.messages,
              std::vector<std::string>{"Sorry, you cannot display more than 8 curves simultaneously."});
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(log.all(".DBProp"), eight);
    EXPECT_FALSE(log.m.curves.property(catalogueIndex(".C1")).displayed());

    // Unchecked again, OK stores and closes.
    click(dlg.plotBox());
    click(dlg.okButton());
    EXPECT_FALSE(dlg.isVisible());
    CurveSet reread;
    loadCurveSet(log.m.paths, reread);
    EXPECT_EQ(reread.property(catalogueIndex(".C1")).units(), "ppm");
    // Units are stored even though the plot box was unchecked again.
    EXPECT_FALSE(reread.property(catalogueIndex(".C1")).displayed());
}

TEST(CurveWindows, AttributesPickersAndColour) {
    TestLog log;
    setCurves(log, {".ROP", ".GAS"}, 2);
    RecordingSink sink;
    // The answer to the printer-sample question asked below.
    sink.answers = {true};
    DataCurveAttributes dlg(log.m, sink, logColour);
    QColor printed;
    dlg.printColourSample = [&](const QColor& c) { printed = c; };
    // These hooks stand in for the printer and the colour dialog, so the double-click on the
    // colour box yields 10, 20, 30.
    dlg.chooseColour = [](const QColor&) { return QColor(10, 20, 30); };
    QSignalSpy grids(&dlg, &DataCurveAttributes::gridsChosen);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));

    // The line picker's list, moved one picture down with the keyboard.
    auto* pictures = dlg.lineStylePicker()->findChild<QComboBox*>();
    ASSERT_TRUE(pictures);
    pictures->setFocus();
    QTest::keyClick(pictures, Qt::Key_Down);
    EXPECT_EQ(dlg.lineStylePicker()->SelectedIndex(), 1);
    click(dlg.logarithmicOption());
    QTest::mouseDClick(dlg.colourBox(), Qt::LeftButton, {}, QPoint(5, 5));
    click(dlg.applyButton());
    EXPECT_FALSE(grids.isEmpty());
    // The first signal argument is the left track's logarithmic state.
    EXPECT_TRUE(grids.last().at(0).toBool()) << "a displayed left-track curve made logarithmic";
    const ByteList props = log.all(".DBProp");
    // The offsets count from the start of .DBProp: the line style is at 24, the scale type at 12
    // (0 for logarithmic), and the colour at 484 as red, green, blue, 0.
    EXPECT_EQ(ByteList(props.begin() + 24, props.begin() + 26), (ByteList{1, 0})) << "line style";
    EXPECT_EQ(ByteList(props.begin() + 12, props.begin() + 14), (ByteList{0, 0})) << "logarithmic";
    EXPECT_EQ(ByteList(props.begin() + 484, props.begin() + 488), (ByteList{10, 20, 30, 0})) << "colour";

    // A right press asks the question. The yes answer from the sink sends the record's colour to
    // printColourSample.
    QTest::mousePress(dlg.colourBox(), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(sink.questions, std::vector<std::string>{"Do you want a sample of this color on the printer?"});
    EXPECT_EQ(printed, QColor(10, 20, 30));
}

TEST(CurveWindows, ScaleChangeAddAndDelete) {
    TestLog log(1000, 2000, 2);
    setCurves(log, {".GAS"}, 1);
    RecordingSink sink;
    ScaleChange dlg(log.m, sink);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    // The depth boxes start at the log's start and stop depths.
    EXPECT_EQ(dlg.fromBox()->text(), "1000");
    EXPECT_EQ(dlg.toBox()->text(), "2000");
    type(dlg.fromBox(), "1003");
    type(dlg.toBox(), "1005");
    type(dlg.lowBox(), "-1");
    type(dlg.highBox(), "20");
    // With step 2 the depths round to five-step multiples: 1003 becomes 1000 and 1005 becomes
    // 1010.
    click(dlg.button("Add"));
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(dlg.fromBox()->text(), " 1000");
    EXPECT_EQ(dlg.toBox()->text(), " 1010");
    ASSERT_EQ(dlg.intervalList()->count(), 1);
    EXPECT_EQ(dlg.intervalList()->item(0)->text(), " 1000          " + QString(10, ' ') + " 1010          " +
                                                       QString(10, ' ') + "-1-20          ");
    // The .GAS record starts at 1512 bytes times its catalogue index. Interval 1's range text is
    // at 332.
    const std::size_t rec = 1512 * std::size_t(catalogueIndex(".GAS"));
    ByteList props = log.all(".DBProp");
    EXPECT_EQ(
        std::string(props.begin() + std::ptrdiff_t(rec + 332), props.begin() + std::ptrdiff_t(rec + 347)),
        "-1-20          ");

    type(dlg.lowBox(), ".125");
    type(dlg.highBox(), ".13");
    click(dlg.button("Add"));
    EXPECT_EQ(dlg.lowBox()->text(), " .13");
    // .125 and .13 both round to .13, so the range is empty and refused. The low box still shows
    // the rounded value.
    EXPECT_EQ(sink.messages, std::vector<std::string>{"Please enter valid scales."});

    // Clicking the row selects it, which Delete needs.
    QTest::mouseClick(dlg.intervalList()->viewport(), Qt::LeftButton, {},
                      dlg.intervalList()->visualItemRect(dlg.intervalList()->item(0)).center());
    click(dlg.button("Delete"));
    EXPECT_EQ(dlg.intervalList()->count(), 0);
    // The log is left without a scale for the curve: the dialog says so and what to do.
    EXPECT_EQ(sink.messages.back(), "No scale covers .GAS from 1000 to 2000, so it shows \"No Scale\" there. "
                                    "Add an interval for those depths.");
    props = log.all(".DBProp");
    // Slot 2 (never written) moved up; slot 10 holds "0".
    EXPECT_EQ(ByteList(props.begin() + std::ptrdiff_t(rec + 332), props.begin() + std::ptrdiff_t(rec + 347)),
              ByteList(15, 0));
    // Slot 10's range lies 135 bytes, nine slots of 15, past slot 1's.
    EXPECT_EQ(std::string(props.begin() + std::ptrdiff_t(rec + 332 + 135),
                          props.begin() + std::ptrdiff_t(rec + 347 + 135)),
              "0              ");
}

// A value typed into a row and confirmed with Enter and "Apply": only that
// sample changes, rounded to hundredths; the row below has the focus.
TEST(CurveWindows, DataEntryTypesOneValue) {
    TestLog log;
    setCurves(log, {".GAS"}, 1);
    // Values of s/3 have long decimals, so a change to any other sample would show in the
    // comparison.
    const ByteList before = writeCurve(log, ".GAS", [](std::size_t s) { return float(s) / 3; });
    RecordingSink sink;
    DataEntryPositions positions;
    DataEntry w(log.m, sink, positions);
    QSignalSpy stored(&w, &DataEntry::stored);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.pointsList()->currentText(), "1 point per line");
    // Rows are one depth unit apart, so row 2 reads 1002.
    EXPECT_EQ(w.depthLabel(2)->text(), " 1002");
    EXPECT_FALSE(w.applyButton()->isEnabled());
    QTest::mouseClick(w.valueBox(2), Qt::LeftButton);
    // Gives the event loop a turn after the click so the box has focus before the keys arrive.
    QTest::qWait(1);
    QTest::keyClicks(w.valueBox(2), "12.345");
    QTest::keyClick(w.valueBox(2), Qt::Key_Return);
    // Enter moves the focus to the next row and enables Apply, but writes nothing yet.
    EXPECT_TRUE(w.valueBox(3)->hasFocus());
    EXPECT_TRUE(w.applyButton()->isEnabled());
    click(w.applyButton());
    ASSERT_EQ(stored.count(), 1);
    ByteList want = before;
    // Row 2 at depth 1002 is sample 20, with ten samples per depth unit (sample 100 is 1010 in
    // these logs). At four bytes each that is byte 80. 12.345 rounds to 12.35.
    poke(want, 4 * 20, le32(12.35f));
    EXPECT_EQ(log.all(".GAS"), want);
    EXPECT_EQ(w.valueBox(2)->text(), " 12.35");

    // The large spinner and the down arrow on the last row scroll; nothing is written.
    click(w.largeDown());
    // The large spinner moves the top row from 1000 down to 1010.
    EXPECT_EQ(w.depthLabel(0)->text(), " 1010");
    w.valueBox(13)->setFocus();
    // Down on the last row, 13 of 14, scrolls one row and keeps the focus there.
    QTest::keyClick(w.valueBox(13), Qt::Key_Down);
    EXPECT_EQ(w.depthLabel(0)->text(), " 1011");
    EXPECT_TRUE(w.valueBox(13)->hasFocus());
    EXPECT_EQ(log.all(".GAS"), want);
    EXPECT_EQ(stored.count(), 1);

    // Replaces the input dialog. The prompt and the proposed depth are checked as they are handed
    // over.
    w.askText = [](const QString& prompt, const QString& proposed) -> std::optional<QString> {
        EXPECT_EQ(prompt, "Enter depth to go to");
        EXPECT_EQ(proposed, "1000");
        return QStringLiteral("1050");
    };
    click(w.goToButton());
    EXPECT_EQ(w.depthLabel(0)->text(), " 1050");
}

TEST(CurveWindows, DataEntryCurveWithoutFile) {
    TestLog log;
    setCurves(log, {".SONIC"}, 1);
    RecordingSink sink;
    DataEntryPositions positions;
    DataEntry w(log.m, sink, positions);
    // The message is given at construction. Rows and Go To stay disabled, and no curve file is
    // created.
    EXPECT_EQ(sink.messages, std::vector<std::string>{"Database .SONIC does not exist."});
    EXPECT_FALSE(w.valueBox(0)->isEnabled());
    EXPECT_FALSE(w.goToButton()->isEnabled());
    EXPECT_FALSE(fs::exists(log.file(".SONIC")));
}

TEST(CurveWindows, CurveAdjusterShiftsAfterTheQuestion) {
    TestLog log;
    setCurves(log, {".GAS"}, 1);
    const ByteList before = writeCurve(log, ".GAS", [](std::size_t s) { return float(s); });
    RecordingSink sink;
    // Held through a QPointer because the window deletes itself after a shift, which the end of
    // the test checks.
    QPointer<CurveAdjuster> w = new CurveAdjuster(log.m, sink);
    QSignalSpy shifted(w.data(), &CurveAdjuster::shifted);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    // The displayed curve is listed first, followed by Litho and All.
    EXPECT_EQ(w->curveList()->count(), 3);
    EXPECT_EQ(w->curveList()->itemText(1), "Litho");
    EXPECT_EQ(w->curveList()->itemText(2), "All");

    click(w->okButton()); // no shift yet
    EXPECT_EQ(sink.messages, std::vector<std::string>{"Please enter a valid depth range or shift amount."});
    type(w->fromBox(), "1010");
    type(w->toBox(), "1020");
    // 2.5 typed is 25 tenths on the slider. Halves round away from zero, giving a move of 3.
    type(w->shiftBox(), "2.5");
    EXPECT_EQ(w->slider()->value(), 25);
    EXPECT_EQ(w->moveLabel()->text(), "Move =  3");
    // The sink answers no to the confirmation, so the data must stay unchanged and the window
    // open.
    sink.answers = {false};
    click(w->okButton());
    EXPECT_EQ(log.all(".GAS"), before) << "No writes nothing";
    EXPECT_TRUE(w->isVisible());
    sink.answers = {true};
    click(w->okButton());
    ASSERT_EQ(shifted.count(), 1);
    EXPECT_EQ(sink.messages.back(), "Operation done.");
    // Samples 100 to 200, depths 1010 to 1020, move 3 depth units, that is 30 samples, to 130 to
    // 230. So sample 230 holds the old sample 200, and the uncovered samples from 101 become null.
    EXPECT_EQ(sampleAt(log.all(".GAS"), 230), 200.0f);
    EXPECT_EQ(sampleAt(log.all(".GAS"), 101), -999.25f);
    deleteClosed();
    EXPECT_TRUE(w.isNull()) << "closed after the shift";
}

TEST(CurveWindows, DeleteRangeWithItsBoxes) {
    TestLog log;
    setCurves(log, {".GAS", ".ROP"}, 1);
    writeCurve(log, ".GAS", [](std::size_t s) { return float(s); });
    for (int k = 0; k < 12; ++k)
        log.poke(k, 18, {7});
    RecordingSink sink;
    DeleteRange dlg(log.m, sink);
    QSignalSpy erased(&dlg, &DeleteRange::erased);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_EQ(dlg.curveBox(0)->text(), ".GAS");
    // Only displayed curves get a visible box.
    EXPECT_FALSE(dlg.curveBox(1)->isVisible()) << ".ROP is not displayed";
    click(dlg.curveBox(0));
    click(dlg.kindBox(EraseKind::OilStain));
    type(dlg.fromBox(), "1000");
    type(dlg.toBox(), "1010");
    sink.answers = {true};
    click(dlg.applyButton());
    EXPECT_EQ(sink.questions.back(), "Caution: Last chance to abort changes. Do you want to continue?");
    ASSERT_EQ(erased.count(), 1);
    // Within 1000 to 1010, sample 50 (1005) is erased, but sample 100 (1010) keeps its value.
    // Likewise record 9 is cleared and record 10 is kept.
    EXPECT_EQ(sampleAt(log.all(".GAS"), 50), -999.25f);
    EXPECT_EQ(sampleAt(log.all(".GAS"), 100), 100.0f);
    EXPECT_EQ(log.record(9)[18], 0);
    EXPECT_EQ(log.record(10)[18], 7);
}

TEST(CurveWindows, HfcCalibrationTimesTwentyFive) {
    TestLog log;
    // Every third sample is null and the others are 2, so the test can check both that values are
    // scaled and that nulls are left alone.
    const ByteList c1 = writeCurve(log, ".C1", [](std::size_t s) { return s % 3 ? 2.0f : -999.25f; });
    RecordingSink sink;
    QPointer<HfcCalibrationWindow> w = new HfcCalibrationWindow(log.m, sink);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_EQ(w->windowTitle(), "Calculate ppm from the HFC chart units");
    EXPECT_EQ(w->calibrationBox(0)->text(), "0");
    // No attenuation is chosen at first, and Calculate refuses until one is.
    EXPECT_EQ(w->attenuationList()->currentIndex(), -1);
    type(w->fromBox(), "1010");
    type(w->toBox(), "1020");
    type(w->calibrationBox(0), "0.5");
    click(w->calculateButton());
    EXPECT_EQ(sink.messages, std::vector<std::string>{"Please choose an attenuation."});
    EXPECT_TRUE(w->isVisible());

    w->attenuationList()->setFocus();
    QTest::keyClick(w->attenuationList(), Qt::Key_Down);
    while (w->attenuationList()->currentText() != "x 10")
        QTest::keyClick(w->attenuationList(), Qt::Key_Down);
    click(w->dilutionOption(1));
    ASSERT_TRUE(w->dilutionOption(1)->isChecked());
    QSignalSpy calibrated(w.data(), &HfcCalibrationWindow::calibrated);
    click(w->calculateButton());
    EXPECT_EQ(sink.messages.back(), "Good job, the HFC calculations are done.");
    ASSERT_EQ(calibrated.count(), 1);
    const ByteList after = log.all(".C1");
    // Sample 101 lies inside 1010 to 1020 and goes from 2 to 50.
    EXPECT_EQ(sampleAt(after, 101), 50.0f);
    EXPECT_EQ(sampleAt(after, 102), -999.25f) << "no value stays no value";
    EXPECT_EQ(sampleAt(after, 98), 2.0f) << "outside the range";
    deleteClosed();
    EXPECT_TRUE(w.isNull());
    // The file holds the four calibration boxes as four-byte floats, saved when the window closes
    // after the calculation.
    EXPECT_EQ(log.all(".HFCCalibration"), le32(0.5f) + le32(0) + le32(0) + le32(0));

    // Shown again the next time; Cancel stores what was typed.
    QPointer<HfcCalibrationWindow> again = new HfcCalibrationWindow(log.m, sink);
    // A new window reads the saved values back into its boxes.
    EXPECT_EQ(again->calibrationBox(0)->text(), "0.5");
    again->show();
    type(again->calibrationBox(1), "3");
    // Cancel also saves the boxes, so the 3 typed into box 1 is written.
    click(again->cancelButton());
    EXPECT_EQ(log.all(".HFCCalibration"), le32(0.5f) + le32(3) + le32(0) + le32(0));
    deleteClosed();
}
