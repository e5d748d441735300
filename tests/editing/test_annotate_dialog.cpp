// AnnotateDialog driven with real key and mouse events: rows sorted by start
// depth per curve, "Delete" and "Apply" on the row the user picked, contour
// tops, "OK" writing Annot.txt and "Cancel" leaving it; the entries that open
// the curve tools keep data entry and the adjuster apart and put their
// changes on the undo list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include "../curves/curve_fixture.h"
#include "curves/curve_adjuster_window.h"
#include "curves/data_entry_window.h"
#include "editing/annotate_dialog.h"
#include "editing/curve_tool_windows.h"
#include "editing/edit_commands.h"

using namespace vt;
using namespace vt::editing;
using namespace vt::test;

namespace {

class AppEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // These are static because QApplication keeps references to argc and argv, so both must
        // outlive the application object.
        static int argc = 1;
        static char name[] = "test_annotate_dialog";
        static char* argv[] = {name, nullptr};
        // Created only if none exists and never deleted, so one application serves every test in
        // the process.
        if (!QApplication::instance()) new QApplication(argc, argv);
    }
};
// Registering during static initialisation makes gtest run SetUp before the first test; the
// pointer is kept only so the call happens.
const auto* const kApp = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

// Selecting all and then typing replaces the box's text. For empty text, keyClicks types nothing,
// so Backspace clears the selection instead.
void type(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    if (text.isEmpty()) QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

// Starts from the first item and steps down. If the item is absent, the box ends on the last entry
// without failing.
void choose(QComboBox* list, const QString& item) {
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    while (list->currentText() != item && list->currentIndex() < list->count() - 1)
        QTest::keyClick(list, Qt::Key_Down);
}

// Clicking at the centre lands the press and release inside the button, so it emits clicked.
void click(QAbstractButton* b) {
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
}

// visualItemRect is in viewport coordinates, so the click goes to the viewport rather than the
// list widget.
void clickRow(QListWidget* list, int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

QStringList rows(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// A null top leaves the Top box as it is, as needed for a contour, whose box is disabled and holds
// -1.
void enter(AnnotateDialog& d, const char* from, const char* to, const char* base, const char* top) {
    type(d.txtFrom(), from);
    type(d.txtTo(), to);
    type(d.txtBase(), base);
    if (top) type(d.txtTop(), top);
}

} // namespace

TEST(AnnotateDialog, AddSortDeleteApplyAndOk) {
    TempDir tmp;
    const fs::path well = tmp / "A-12";
    fs::create_directories(well);
    RecordingSink sink;
    AnnotateDialog d(well, sink);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.windowTitle(), "Annotation details");
    // A new dialog starts on .ROP with no annotation type chosen (index -1).
    EXPECT_EQ(d.cmbCurve()->currentText(), ".ROP");
    EXPECT_EQ(d.cmbAnnotationType()->currentIndex(), -1);

    choose(d.cmbCurve(), ".GAMMA");
    enter(d, "1200", "1250", "20", "35");
    click(d.button("Add"));
    EXPECT_EQ(d.collection().count(), 0) << "no type chosen yet";
    choose(d.cmbAnnotationType(), "Rectangular");
    // With Rectangular chosen, the entries still in the boxes (1200 to 1250, base 20, top 35)
    // become the first annotation.
    click(d.button("Add"));
    enter(d, "1000", "1050", "", nullptr);
    click(d.button("Add"));
    EXPECT_EQ(d.collection().count(), 1) << "an empty Base box";
    enter(d, "1000", "1050", "5", nullptr);
    click(d.button("Add"));
    // The list is sorted by start depth, so 1000 to 1050, added second, comes before 1200 to 1250.
    EXPECT_EQ(rows(d.lstAllAnnot()), (QStringList{"1000.00-1050.00;.GAMMA", "1200.00-1250.00;.GAMMA"}));

    // The first row is the one added second: Apply and Delete work on it.
    clickRow(d.lstAllAnnot(), 0);
    // Clicking a row loads that annotation back into the boxes.
    EXPECT_EQ(d.txtFrom()->text(), "1000");
    EXPECT_EQ(d.txtBase()->text(), "5");
    type(d.txtTo(), "1060");
    click(d.button("Apply"));
    EXPECT_EQ(rows(d.lstAllAnnot()), (QStringList{"1000.00-1060.00;.GAMMA", "1200.00-1250.00;.GAMMA"}));
    // item(1) is the annotation added first, so the collection keeps insertion order and counts
    // from 1, unlike the sorted list.
    EXPECT_EQ(d.collection().item(1)->StopDepth, 1250) << "the annotation added first is untouched";
    clickRow(d.lstAllAnnot(), 0);
    click(d.button("Delete"));
    EXPECT_EQ(rows(d.lstAllAnnot()), (QStringList{"1200.00-1250.00;.GAMMA"}));

    // A contour of the total gas: top -1, and .ROP's list does not show it.
    choose(d.cmbCurve(), ".GAS");
    choose(d.cmbAnnotationType(), "Contour");
    // Choosing Contour disables the Top box and fills it with -1.
    EXPECT_FALSE(d.txtTop()->isEnabled());
    EXPECT_EQ(d.txtTop()->text(), "-1");
    enter(d, "1300", "1310.5", "0.5", nullptr);
    click(d.button("Add"));
    choose(d.cmbCurve(), ".ROP");
    // The list shows only the chosen curve's annotations, so the .GAS contour is hidden under
    // .ROP.
    EXPECT_EQ(d.lstAllAnnot()->count(), 0);

    click(d.button("OK"));
    EXPECT_FALSE(d.isVisible());
    // OK writes the two remaining annotations in collection order, with CRLF line ends. The base
    // 0.5 is written as .5, and the type is 1 for rectangular and 2 for contour.
    EXPECT_EQ(fileText(well / "ann" / "Annot.txt"), " 1200 , 1250 , 20 , 35 , 1 ,.GAMMA\r\n"
                                                    " 1300 , 1310.5 , .5 ,-1 , 2 ,.GAS\r\n");
}

TEST(AnnotateDialog, CancelWritesNothingAndAnotherWellCloses) {
    TempDir tmp;
    const fs::path well = tmp / "A-12";
    writeText(well / "ann" / "Annot.txt", " 1 , 2 , 3 , 4 , 1 ,.ROP\r\n");
    RecordingSink sink;
    QPointer<AnnotateDialog> d = new AnnotateDialog(well, sink);
    d->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    EXPECT_EQ(rows(d->lstAllAnnot()), (QStringList{"1.00-2.00;.ROP"}));
    choose(d->cmbAnnotationType(), "Rectangular");
    enter(*d, "10", "20", "1", "2");
    click(d->button("Add"));
    click(d->button("Cancel"));
    // Cancel leaves the file as it was, even after an annotation was added.
    EXPECT_EQ(fileText(well / "ann" / "Annot.txt"), " 1 , 2 , 3 , 4 , 1 ,.ROP\r\n");
    // Flushing deferred deletes shows that Cancel deletes the dialog; the QPointer then reads
    // null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(d.isNull());

    QPointer<AnnotateDialog> e = new AnnotateDialog(well, sink);
    e->show();
    // Reopening the same wellfile keeps the dialog open, while opening another well hides it.
    e->logOpened(well);
    EXPECT_TRUE(e->isVisible()) << "the same wellfile opened again";
    e->logOpened(tmp / "B-7");
    EXPECT_FALSE(e->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(CurveToolEntries, ExclusiveWindowsAndUndo) {
    TestLog log;
    setCurves(log, {".GAS"}, 1);
    // The curve holds its step index as a float at each step; the bytes are kept to check undo.
    const ByteList gas = writeCurve(log, ".GAS", [](std::size_t s) { return float(s); });
    RecordingSink sink;
    EditHistory history;
    int reloads = 0;
    CurveToolHost host{nullptr, &log.m, &sink, &history, [&] { ++reloads; }};

    QPointer<DataEntry> entry = openDataEntry(host);
    ASSERT_TRUE(entry);
    QPointer<CurveAdjuster> adjuster = openCurveAdjuster(host);
    // Deferred deletes must be flushed before the QPointer shows that data entry was destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(entry.isNull()) << "the adjuster closes data entry";
    ASSERT_TRUE(adjuster);

    type(adjuster->fromBox(), "1010");
    type(adjuster->toBox(), "1020");
    adjuster->slider()->setFocus();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(adjuster->slider(), Qt::Key_Down); // +1 step each (10 tenths)
    // Three key steps of 10 tenths each give the slider a value of 30.
    EXPECT_EQ(adjuster->slider()->value(), 30);
    sink.answers = {true};
    click(adjuster->okButton());
    // The shift is one undoable entry; undoing it restores the curve file byte for byte.
    EXPECT_EQ(history.count(), 1);
    EXPECT_EQ(history.stack().undoText(), "Shift Curve");
    EXPECT_NE(log.all(".GAS"), gas);
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(log.all(".GAS"), gas);

    // The exclusion works both ways: opening data entry closes the adjuster.
    entry = openDataEntry(host);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(adjuster.isNull());
    closeCurveTools();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(entry.isNull());

    WellModel none;
    // With no log open in the model, no window is opened.
    EXPECT_EQ(openDataEntry(CurveToolHost{nullptr, &none, &sink, &history, {}}), nullptr) << "no log open";
}
