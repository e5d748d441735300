// Drawing on the log in the editor edition, driven by real mouse and key
// events on the log picture: a click, a paint drag, Shift selection and
// "Delete Selection", undo and redo, a core through its dialog, a typed
// description, a write that fails, and the undo list and curve tools
// following the open wellfile. Every result is checked in the bytes on disk.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <functional>

#include "curves/curve_plotting.h"
#include "curves/data_entry_window.h"
#include "curves/scale_change_dialog.h"
#include "editing/depth_column_items.h"
#include "editing/edit_commands.h"
#include "logview/log_geometry.h"
#include "logview/log_layers.h"
#include "logview/log_view.h"
#include "mainscreen/item_dialogs.h"
#include "mainscreen/log_editor.h"
#include "mainscreen/main_screen.h"
#include "mainscreen/symbol_menus.h"
#include "mainscreen/text_editor_widget.h"
#include "support/test_app.h"
#include "support/test_files.h"
#include "wellfile/curve_catalogue.h"
#include "wellfile/file_io.h"
#include "wellfile/text_records.h"

using namespace vt;
namespace fs = std::filesystem;
using vt::test::TempDir;
using ByteList = std::vector<std::uint8_t>;

namespace {

constexpr int kSandstone = 3;
constexpr int kShaleGray = 5;
// x of the lithology column, the lithology text band and the left depth column
// in the log picture.
int columnX(int id) {
    const logview::ColumnBand b = logview::columnBand(id);
    return b.left + b.width() / 2;
}
constexpr int kLithoX = 340;
QPoint upperHalf(int x, int row) {
    return {x, row * logview::kRowHeight + 4};
}
QPoint lowerHalf(int x, int row) {
    return {x, row * logview::kRowHeight + 14};
}

ByteList diskRecord(const fs::path& file, std::int64_t k) {
    const ByteList all = test::fileBytes(file);
    return ByteList(all.begin() + k * 58, all.begin() + k * 58 + 58);
}

// Runs `answer` on the next modal dialog as soon as it shows; a dialog that
// is still up afterwards is rejected, so a test that goes wrong never hangs.
void answerModal(std::function<void(QWidget*)> answer, int triesLeft = 500) {
    QTimer::singleShot(triesLeft == 500 ? 0 : 10, [answer, triesLeft] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            if (triesLeft > 0)
                answerModal(answer, triesLeft - 1);
            else
                ADD_FAILURE() << "no dialog came up";
            return;
        }
        QPointer<QWidget> guard(modal);
        answer(modal);
        if (guard && guard->isVisible())
            if (auto* dlg = qobject_cast<QDialog*>(guard.data())) {
                ADD_FAILURE() << "the dialog stayed open: " << dlg->metaObject()->className();
                dlg->reject();
            }
    });
}

// An editor edition with a well from 1000 to 1500 (step 1) open and shown.
struct Editor : ::testing::Test {
    TempDir home;
    test::ScopedHome scoped{home.path()};
    TempDir wells;
    std::unique_ptr<MainScreen> w;
    RecordingSink sink;
    fs::path depthRecord;

    void SetUp() override {
        test::testApp();
        depthRecord = makeWell(wells / "A-12");
        StartupOptions o;
        o.editorProfile = true;
        w = std::make_unique<MainScreen>(o);
        w->setMessageSink(&sink);
        w->resize(1000, 700);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        openLog(wells / "A-12");
    }
    void TearDown() override {
        if (w) w->shutdown();
        w.reset();
    }

    fs::path makeWell(const fs::path& dir) {
        fs::create_directories(dir);
        WellModel m;
        RecordingSink quiet;
        CreateRequest r;
        r.directory = dir;
        r.fromText = "1000";
        r.toText = "1500";
        r.curves[0] = r.curves[1] = true;
        EXPECT_EQ(createWellfile(m, r, quiet), CreateOutcome::Created);
        return m.paths.depthRecord;
    }
    void openLog(const fs::path& dir) {
        OpenRequest r;
        r.directory = dir;
        ASSERT_TRUE(w->openLog(r, sink));
        ASSERT_EQ(w->model().step, 1.0);
        QApplication::processEvents();
    }

    QWidget* picture() const { return w->logView()->picture2(); }
    mainscreen::LogEditor& editor() const { return *w->logEditor(); }
    void chooseTool(SymbolFamily f, int code) {
        QAction* a = w->symbolMenus()->item(f, code);
        ASSERT_NE(a, nullptr);
        a->trigger();
    }
    std::int64_t recordOfRow(int row) const { return w->logView()->scrollValue() + row; }
    ByteList record(std::int64_t k) const { return diskRecord(depthRecord, k); }
    // The record as the window shows it (from its cache).
    std::uint8_t shownLithology(std::int64_t k, Half h) const {
        const auto& cache = w->logView()->windowCache();
        const std::int64_t i = k - cache.range().firstCachedRecord();
        EXPECT_GE(i, 0);
        EXPECT_LT(i, std::int64_t(cache.records().size()));
        return cache.records()[std::size_t(i)].lithology(h);
    }
    QString statusTool() const {
        for (QLabel* l : w->statusBar()->findChildren<QLabel*>())
            if (l->objectName() == "Panel2") return l->text();
        return {};
    }
    // A point of the row inside `column` that no text label covers.
    QPoint freeSpot(int column, int row) const {
        const logview::ColumnBand band = logview::columnBand(column);
        for (int x = band.left + 4; x < band.right - 20; x += 4)
            if (w->logView()->layers().texts.labelAt(upperHalf(x, row)) < 0) return upperHalf(x, row);
        ADD_FAILURE() << "no room on row " << row;
        return {};
    }
    // Double click at `at`, type `text`, double click the editor to commit.
    void typeText(QPoint at, const QString& text) {
        QTest::mouseDClick(picture(), Qt::LeftButton, {}, at);
        mainscreen::TextEditor* ed = editor().textEditor();
        ASSERT_TRUE(ed->isEditing());
        QTest::keyClicks(ed, text);
        QTest::mouseDClick(ed->viewport(), Qt::LeftButton, {}, QPoint(3, 3));
        QApplication::processEvents(); // the labels are laid out as the picture repaints
    }
    int labelsShowing(const QString& caption) const {
        QApplication::processEvents();
        int n = 0;
        for (const auto& l : w->logView()->layers().texts.labels())
            n += l.visible && l.caption == caption;
        return n;
    }
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers mods = {}) {
        QTest::mousePress(picture(), Qt::LeftButton, mods, from);
        const int steps = std::max(1, std::abs(to.y() - from.y()) / 5);
        for (int i = 1; i <= steps; ++i) {
            const QPoint p(from.x() + (to.x() - from.x()) * i / steps,
                           from.y() + (to.y() - from.y()) * i / steps);
            QMouseEvent move(QEvent::MouseMove, p, picture()->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                             mods);
            QApplication::sendEvent(picture(), &move);
        }
        QTest::mouseRelease(picture(), Qt::LeftButton, mods, to);
    }
};

// A click sets the half's lithology in the record on disk; the window shows
// it after scrolling away and back and after the wellfile is opened again,
// and the status bar names the tool.
TEST_F(Editor, ClickSetsALithologyThatPersists) {
    chooseTool(SymbolFamily::Lithology, kSandstone);
    EXPECT_TRUE(statusTool().contains("Sandst")) << statusTool().toStdString();
    const std::int64_t k = recordOfRow(3);
    const ByteList before = record(k);

    QTest::mouseClick(picture(), Qt::LeftButton, {}, upperHalf(kLithoX, 3));
    ByteList expected = before;
    expected[0] = kSandstone;
    EXPECT_EQ(record(k), expected);
    EXPECT_EQ(shownLithology(k, Half::Upper), kSandstone);

    QTest::mouseClick(picture(), Qt::LeftButton, {}, lowerHalf(kLithoX, 3));
    expected[1] = kSandstone;
    EXPECT_EQ(record(k), expected);
    EXPECT_TRUE(sink.messages.empty());

    ASSERT_TRUE(w->scrollToDepth(1300));
    ASSERT_TRUE(w->scrollToDepth(1000));
    EXPECT_EQ(shownLithology(k, Half::Upper), kSandstone);
    EXPECT_EQ(shownLithology(k, Half::Lower), kSandstone);

    openLog(wells / "A-12");
    EXPECT_EQ(shownLithology(k, Half::Upper), kSandstone);
    EXPECT_EQ(record(k), expected);
}

// The editor starts with no tool: the status bar asks for one, no Symbols
// item is ticked, and a click into the log only selects its row (nothing is
// written, nothing goes on the undo list) until a tool is picked.
TEST_F(Editor, TheFirstClickOnlySelects) {
    EXPECT_EQ(statusTool(), "No tool: pick one from the Symbols menu");
    for (QAction* a : w->symbolMenus()->findChildren<QAction*>())
        EXPECT_FALSE(a->isChecked()) << a->objectName().toStdString();
    const ByteList before = test::fileBytes(depthRecord);
    for (int column : {kLithologyColumn, kOilStainColumn, kLeftDepthColumn}) {
        QTest::mouseClick(picture(), Qt::LeftButton, {}, upperHalf(columnX(column), 3));
        EXPECT_EQ(editor().selection().firstRow, recordOfRow(3));
        EXPECT_EQ(statusTool(), "No tool: pick one from the Symbols menu");
    }
    EXPECT_EQ(test::fileBytes(depthRecord), before);
    EXPECT_EQ(w->history().count(), 0);
    EXPECT_TRUE(sink.messages.empty());

    chooseTool(SymbolFamily::Lithology, kSandstone);
    EXPECT_TRUE(statusTool().contains("Sandst")) << statusTool().toStdString();
    QTest::mouseClick(picture(), Qt::LeftButton, {}, upperHalf(kLithoX, 3));
    EXPECT_EQ(record(recordOfRow(3))[0], kSandstone);
}

// The core dialog starts at the row clicked last; a click on that core with
// the Core tool shows the core as it is (recovery kept) and asks before it is
// replaced; "No" leaves it, "Yes" replaces it in one undo step.
TEST_F(Editor, PlacingDialogsStartAtTheClickedRowOrTheItemThere) {
    QTest::mouseClick(picture(), Qt::LeftButton, {}, upperHalf(columnX(kLeftDepthColumn), 5));
    const std::int64_t k = recordOfRow(5);
    const std::string from = integerText(1000 + k), to = integerText(1000 + k + 3);
    answerModal([&](QWidget* modal) {
        auto* dlg = qobject_cast<mainscreen::EnterCore*>(modal);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->text1->text().toStdString(), from);
        EXPECT_EQ(dlg->text2->text().toStdString(), integerText(1000 + k + 1));
        for (auto [box, text] : {std::pair{dlg->text2, to}, {dlg->Text3, std::string("1.5")}}) {
            box->selectAll();
            QTest::keyClicks(box, QString::fromStdString(text));
        }
        QTest::mouseClick(dlg->OKButton, Qt::LeftButton);
    });
    chooseTool(SymbolFamily::DepthLeft, editing::kCoreTool);
    const ByteList entered = test::fileBytes(depthRecord);
    ASSERT_NE(record(k)[38], 0);
    ASSERT_EQ(w->history().count(), 1);

    for (bool yes : {false, true}) {
        answerModal([&](QWidget* modal) {
            auto* dlg = qobject_cast<mainscreen::EnterCore*>(modal);
            ASSERT_NE(dlg, nullptr);
            EXPECT_EQ(dlg->text1->text().toStdString(), from);
            EXPECT_EQ(dlg->text2->text().toStdString(), to);
            EXPECT_EQ(dlg->Text3->text().toStdString(), "1.5");
            dlg->Text3->selectAll();
            QTest::keyClicks(dlg->Text3, "3");
            QTest::mouseClick(dlg->OKButton, Qt::LeftButton);
        });
        sink.answers = {yes};
        QTest::mouseClick(picture(), Qt::LeftButton, {}, upperHalf(columnX(kLeftDepthColumn), 6));
        ASSERT_EQ(sink.questions.size(), yes ? 2u : 1u);
        EXPECT_EQ(sink.questions.back(), "Replace the core from " + from + " to " + to +
                                             " with the one from " + from + " to " + to + "?");
        if (!yes) {
            EXPECT_EQ(test::fileBytes(depthRecord), entered);
        }
    }
    EXPECT_NE(test::fileBytes(depthRecord), entered);
    EXPECT_EQ(w->history().count(), 2);
    w->menuItem("MnuEditUndo")->trigger();
    EXPECT_EQ(test::fileBytes(depthRecord), entered) << "the old core comes back in one step";
}

// Scale Changes through the Edit menu: an interval added inside the default
// one is in force over its depths at once; the change is one step of the undo
// list, and Undo brings back the stored bytes and the scale drawn.
TEST_F(Editor, ScaleChangesShowAtOnceAndAreUndone) {
    const fs::path props = w->model().file(".DBProp");
    const ByteList before = test::fileBytes(props);
    std::string ext;
    answerModal([&](QWidget* modal) {
        auto* dlg = qobject_cast<ScaleChange*>(modal);
        ASSERT_NE(dlg, nullptr);
        for (auto [box, text] : {std::pair{dlg->fromBox(), "1100"},
                                 {dlg->toBox(), "1200"},
                                 {dlg->lowBox(), "0"},
                                 {dlg->highBox(), "7"}}) {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, text);
        }
        ext = dlg->currentExtension();
        QTest::mouseClick(dlg->button("Add"), Qt::LeftButton);
        QTest::mouseClick(dlg->button("OK"), Qt::LeftButton);
    });
    w->menuItem("mnuEditScaleChanges")->trigger();
    ASSERT_FALSE(ext.empty());
    EXPECT_TRUE(sink.messages.empty()) << sink.messages.front();
    auto drawnAt = [&](double depth) {
        const auto& prop = w->model().curves.property(catalogueIndex(ext));
        const auto range = curveplot::drawingScale(curveplot::ScaleTable::of(prop), depth);
        return range ? range->right : -1.0;
    };
    EXPECT_EQ(drawnAt(1150), 7);
    EXPECT_NE(drawnAt(1050), 7);
    const ByteList after = test::fileBytes(props);
    ASSERT_NE(after, before);
    ASSERT_EQ(w->history().count(), 1);
    EXPECT_EQ(w->menuItem("MnuEditUndo")->text(), "&Undo Scale Changes");

    w->menuItem("MnuEditUndo")->trigger();
    EXPECT_EQ(test::fileBytes(props), before);
    EXPECT_NE(drawnAt(1150), 7);
    w->menuItem("MnuEditRedo")->trigger();
    EXPECT_EQ(test::fileBytes(props), after);
    EXPECT_EQ(drawnAt(1150), 7);
}

// The title row names the columns over the log and stays where it is while
// Page Down and the wheel scroll the log under it.
TEST_F(Editor, ColumnTitlesStayAtTheTop) {
    QWidget* titles = w->logView()->columnTitles();
    ASSERT_TRUE(titles->isVisible());
    EXPECT_EQ(logview::columnTitleAt(columnX(kLithologyColumn)), "LITHOLOGY");
    EXPECT_EQ(logview::columnTitleAt(columnX(kLithologyTextColumn)), "SAMPLE DESCRIPTION");
    EXPECT_EQ(logview::columnTitleAt(columnX(kLeftDepthColumn)), "DEPTH");
    const QPoint at = titles->mapTo(w.get(), QPoint(0, 0));
    EXPECT_LE(titles->geometry().bottom(), w->logView()->picture1()->geometry().top());
    const QImage before = titles->grab().toImage();
    QTest::mouseClick(picture(), Qt::LeftButton, {}, upperHalf(kLithoX, 2));
    const int v = w->logView()->scrollValue();
    QTest::keyClick(w->logView(), Qt::Key_PageDown);
    EXPECT_GT(w->logView()->scrollValue(), v);
    EXPECT_EQ(titles->mapTo(w.get(), QPoint(0, 0)), at);
    EXPECT_EQ(titles->grab().toImage(), before);
}

// Data Entry opens at the depth the log shows, not at the top of the log.
TEST_F(Editor, DataEntryOpensAtTheDepthOnScreen) {
    QTest::mouseClick(picture(), Qt::LeftButton, {}, upperHalf(kLithoX, 2));
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(w->logView(), Qt::Key_PageDown);
    const int v = w->logView()->scrollValue();
    ASSERT_GT(v, 20);
    w->menuItem("mnuEditCurves")->trigger();
    QApplication::processEvents();
    DataEntry* entry = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<DataEntry*>(t); d && d->isVisible()) entry = d;
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->depthLabel(0)->text().trimmed().toStdString(), integerText(1000 + v));
    entry->close();
}

// A press-drag over 20 rows paints every half-row it passes and is one undo
// step; Undo puts back the bytes that were there and Redo the new ones, from
// the Edit menu and from Ctrl+Z / Ctrl+Y.
TEST_F(Editor, DragPaintsTwentyRowsAsOneUndoStep) {
    chooseTool(SymbolFamily::Lithology, kShaleGray);
    const ByteList before = test::fileBytes(depthRecord);
    drag(upperHalf(kLithoX, 1), lowerHalf(kLithoX, 20));
    const std::int64_t first = recordOfRow(1);
    for (std::int64_t k = 0; k < 30; ++k) {
        const bool painted = k >= first && k < first + 20;
        const ByteList r = record(k);
        EXPECT_EQ(r[0], painted ? kShaleGray : 0) << "record " << k;
        EXPECT_EQ(r[1], painted ? kShaleGray : 0) << "record " << k;
    }
    const ByteList after = test::fileBytes(depthRecord);
    ASSERT_EQ(w->history().count(), 1);

    w->menuItem("MnuEditUndo")->trigger();
    EXPECT_EQ(test::fileBytes(depthRecord), before);
    EXPECT_EQ(shownLithology(first + 5, Half::Upper), 0);
    w->menuItem("MnuEditRedo")->trigger();
    EXPECT_EQ(test::fileBytes(depthRecord), after);
    EXPECT_EQ(shownLithology(first + 5, Half::Upper), kShaleGray);

    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QTest::keyClick(w.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(test::fileBytes(depthRecord), before);
    QTest::keyClick(w.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(test::fileBytes(depthRecord), after);
}

// Another program changes a record the painted stroke wrote: Undo would put
// old bytes over its work, so it is refused in so many words, nothing is
// written, the list empties (it no longer matches the disk) and the screen
// shows what is on disk.
TEST_F(Editor, UndoOverAnotherProgramsWriteIsRefusedAndTheWellReloaded) {
    chooseTool(SymbolFamily::Lithology, kShaleGray);
    drag(upperHalf(kLithoX, 1), lowerHalf(kLithoX, 6));
    const std::int64_t k = recordOfRow(3);
    ASSERT_EQ(w->history().count(), 1);
    ByteList theirs = record(k);
    theirs[0] = kSandstone;
    vt::writeAt(depthRecord, std::uint64_t(k) * 58, theirs);
    const ByteList onDisk = test::fileBytes(depthRecord);

    w->menuItem("MnuEditUndo")->trigger();
    EXPECT_EQ(test::fileBytes(depthRecord), onDisk);
    ASSERT_FALSE(sink.messages.empty());
    EXPECT_EQ(sink.messages.back(),
              "The well was changed by another program; nothing was written. Please try again.");
    EXPECT_EQ(w->history().count(), 0);
    EXPECT_FALSE(w->menuItem("MnuEditUndo")->isEnabled());
    EXPECT_EQ(shownLithology(k, Half::Upper), kSandstone);
}

// Shift-drag selects rows without drawing; "Delete Selection" (Ctrl+D)
// clears the column over them and is undone as one step.
TEST_F(Editor, ShiftDragSelectsRowsForDeleteSelection) {
    constexpr int kLive = 4;
    constexpr std::size_t kOilStainByte = 18;
    const int x = columnX(kOilStainColumn);
    chooseTool(SymbolFamily::OilStain, kLive);
    EXPECT_TRUE(statusTool().contains("Live")) << statusTool().toStdString();
    drag(upperHalf(x, 2), lowerHalf(x, 11));
    const ByteList painted = test::fileBytes(depthRecord);
    drag(upperHalf(x, 4), lowerHalf(x, 7), Qt::ShiftModifier);
    EXPECT_EQ(test::fileBytes(depthRecord), painted) << "a Shift drag only selects";
    EXPECT_EQ(editor().selection().firstRow, recordOfRow(4));
    EXPECT_EQ(editor().selection().lastRow, recordOfRow(7));

    w->menuItem("mnuEditDelete")->trigger();
    for (int row = 1; row <= 12; ++row) {
        const bool kept = row >= 2 && row <= 11 && !(row >= 4 && row <= 7);
        EXPECT_EQ(record(recordOfRow(row))[kOilStainByte], kept ? kLive : 0) << "row " << row;
    }
    w->menuItem("MnuEditUndo")->trigger();
    EXPECT_EQ(test::fileBytes(depthRecord), painted);
}

// A core entered through its dialog: 1000 to 1001 recovered whole fills the
// left item field of record 0 with FF FF FF; half recovered gives F9 57 FF.
TEST_F(Editor, CoreThroughItsDialog) {
    struct Case {
        const char* recovered;
        ByteList field;
    };
    for (const Case& c : {Case{"1", {0xFF, 0xFF, 0xFF}}, Case{"0.5", {0xF9, 0x57, 0xFF}}}) {
        answerModal([&](QWidget* modal) {
            auto* dlg = qobject_cast<mainscreen::EnterCore*>(modal);
            ASSERT_NE(dlg, nullptr);
            for (auto [box, text] :
                 {std::pair{dlg->text1, "1000"}, {dlg->text2, "1001"}, {dlg->Text3, c.recovered}}) {
                box->selectAll();
                QTest::keyClicks(box, text);
            }
            QTest::mouseClick(dlg->OKButton, Qt::LeftButton);
        });
        chooseTool(SymbolFamily::DepthLeft, editing::kCoreTool);
        const ByteList r = record(0);
        EXPECT_EQ(ByteList(r.begin() + 38, r.begin() + 41), c.field) << c.recovered;
        EXPECT_EQ(ByteList(r.begin() + 41, r.begin() + 45), ByteList(4, ' '));
        // Undone, the next case starts from the empty record again.
        w->menuItem("MnuEditUndo")->trigger();
        EXPECT_EQ(record(0), ByteList(58, 0));
    }
    // A DST from 1200 to 1201 through its dialog: F9 55 56 in the right item
    // field of record 200.
    answerModal([](QWidget* modal) {
        auto* dlg = qobject_cast<mainscreen::EnterDST*>(modal);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), "Enter DST");
        for (auto [box, text] : {std::pair{dlg->text1, "1200"}, {dlg->text2, "1201"}}) {
            box->selectAll();
            QTest::keyClicks(box, text);
        }
        QTest::mouseClick(dlg->OKButton, Qt::LeftButton);
    });
    chooseTool(SymbolFamily::DepthRight, editing::kDstTool);
    const ByteList r = record(200);
    EXPECT_EQ(ByteList(r.begin() + 45, r.begin() + 48), (ByteList{0xF9, 0x55, 0x56}));
    EXPECT_TRUE(sink.messages.empty()) << sink.messages.front();
}

// A double click in the lithology text band opens the text editor there; the
// typed description is committed by a double click on the editor into a
// record of the lithology pool and the row's text record number.
// Ctrl+Z in the editor steps back its own text and leaves the log's undo
// list alone.
TEST_F(Editor, TypedDescriptionIsCommitted) {
    chooseTool(SymbolFamily::Lithology, kSandstone);
    QTest::mouseClick(picture(), Qt::LeftButton, {}, upperHalf(kLithoX, 5));
    ASSERT_EQ(w->history().count(), 1);
    const QPoint at = upperHalf(columnX(kLithologyTextColumn), 5);
    QTest::mouseDClick(picture(), Qt::LeftButton, {}, at);
    mainscreen::TextEditor* ed = editor().textEditor();
    ASSERT_TRUE(ed->isEditing());
    ASSERT_TRUE(ed->isVisible());
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QTest::keyClicks(ed, "Sandstone, fines");
    QTest::keyClick(ed, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ed->toPlainText(), "Sandstone, fine");
    EXPECT_EQ(record(recordOfRow(5))[0], kSandstone) << "the log's undo list was not used";
    // The interval question is answered with no interval.
    answerModal([](QWidget* modal) {
        auto* dlg = qobject_cast<mainscreen::EnterDST*>(modal);
        ASSERT_NE(dlg, nullptr);
        QTest::mouseClick(dlg->CancelButton, Qt::LeftButton);
    });
    QTest::mouseDClick(ed->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(ed->isEditing());
    EXPECT_TRUE(sink.messages.empty()) << sink.messages.front();

    const ByteList r = record(recordOfRow(5));
    EXPECT_EQ(r[8], 1);
    EXPECT_EQ(r[9], 0);
    const fs::path pool = depthRecord.string() + ".ltxt";
    const ByteList text = test::fileBytes(pool);
    ASSERT_EQ(text.size(), 528u);
    EXPECT_EQ(text[0], 0xFF);
    EXPECT_EQ(text[1], 0xFF);
    const std::string stored(text.begin() + 16, text.begin() + 16 + 15);
    EXPECT_EQ(stored, "Sandstone, fine");
    EXPECT_EQ(w->history().count(), 2);
}

// A row holds four engineering texts: the fifth is refused with a message,
// nothing is written and the editor keeps the typed text. A text deleted and
// another placed elsewhere shows once, in its record taken over.
TEST_F(Editor, EngineeringTextsFillARowAndMove) {
    // Four narrow texts on row 6, 30 px wide at 2, 40, 80 and 120 px.
    const fs::path pool = depthRecord.string() + ".etxt";
    const std::int64_t k = recordOfRow(6);
    const char* texts[] = {"a1", "b2", "c3", "d4"};
    for (int i = 0; i < 4; ++i) {
        TextRecord t(TextKind::Engineering);
        t.setFontSize(8);
        t.setHeightTwips(300);
        t.setWidthTwips(450);
        t.setLeftTwips(float(i == 0 ? 30 : 600 * i));
        t.storeText(std::string(".L") + texts[i]);
        writeTextRecord(pool, i + 1, t);
    }
    ByteList bytes = test::fileBytes(depthRecord);
    const ByteList numbers{1, 0, 2, 0, 3, 0, 4, 0};
    std::copy(numbers.begin(), numbers.end(), bytes.begin() + k * 58 + 10);
    test::writeBytes(depthRecord, bytes);
    openLog(wells / "A-12"); // opens at the deepest data: back to the top
    ASSERT_TRUE(w->scrollToDepth(1000));
    EXPECT_EQ(labelsShowing("a1"), 1);
    EXPECT_EQ(labelsShowing("d4"), 1);
    const ByteList full = test::fileBytes(depthRecord);
    const ByteList fullPool = test::fileBytes(pool);
    ASSERT_EQ(fullPool.size(), 4u * 92);

    const QPoint spot = freeSpot(kEngineeringTextColumn, 6);
    typeText(spot, "e5");
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0], "Sorry, no more text allowed at this depth.");
    EXPECT_TRUE(editor().textEditor()->isEditing());
    EXPECT_EQ(editor().textEditor()->toPlainText(), "e5");
    EXPECT_EQ(test::fileBytes(depthRecord), full);
    EXPECT_EQ(test::fileBytes(pool), fullPool);
    editor().textEditor()->closeEditor();

    // "b2" selected with a click and deleted; "f6" on row 12 takes its record.
    int b2 = -1;
    const auto& labels = w->logView()->layers().texts.labels();
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (labels[i].visible && labels[i].caption == "b2") b2 = int(i);
    ASSERT_GE(b2, 0);
    QTest::mouseClick(picture(), Qt::LeftButton, {}, labels[std::size_t(b2)].rect.center());
    w->menuItem("mnuEditDelete")->trigger();
    EXPECT_EQ(labelsShowing("b2"), 0);
    typeText(freeSpot(kEngineeringTextColumn, 12), "f6");
    EXPECT_EQ(labelsShowing("f6"), 1);
    const ByteList row6 = record(k);
    EXPECT_EQ(ByteList(row6.begin() + 10, row6.begin() + 18), (ByteList{1, 0, 0, 0, 3, 0, 4, 0}));
    const ByteList row12 = record(recordOfRow(12));
    EXPECT_EQ(ByteList(row12.begin() + 10, row12.begin() + 12), (ByteList{2, 0}));
    // "a1" dragged down to row 15 leaves row 6 and takes the first place there.
    int a1 = -1;
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (labels[i].visible && labels[i].caption == "a1") a1 = int(i);
    ASSERT_GE(a1, 0);
    const QPoint grab = labels[std::size_t(a1)].rect.center();
    drag(grab, grab + QPoint(0, 9 * logview::kRowHeight));
    EXPECT_EQ(record(k)[10], 0);
    const ByteList row15 = record(recordOfRow(15));
    EXPECT_EQ(ByteList(row15.begin() + 10, row15.begin() + 12), (ByteList{1, 0}));
    EXPECT_EQ(labelsShowing("a1"), 1);
    // Scrolled away and back, still once.
    ASSERT_TRUE(w->scrollToDepth(1200));
    ASSERT_TRUE(w->scrollToDepth(1000));
    EXPECT_EQ(labelsShowing("f6"), 1);
    EXPECT_EQ(labelsShowing("b2"), 0);
    EXPECT_EQ(labelsShowing("a1"), 1);
}

// Point items of the left depth column by a click: a formation top asked
// once, a fault; "Insert Bitmap" copies the chosen picture into the
// wellfile's picture folder and numbers it in the row; undo takes the copy away.
TEST_F(Editor, DepthColumnItemsByClick) {
    const int x = columnX(kLeftDepthColumn);
    answerModal([](QWidget* modal) {
        EXPECT_EQ(modal->objectName(), "FormationTopBox");
        auto* box = modal->findChild<QLineEdit*>();
        ASSERT_NE(box, nullptr);
        box->selectAll();
        QTest::keyClicks(box, "CARDIUM");
        QTest::keyClick(box, Qt::Key_Return);
    });
    chooseTool(SymbolFamily::DepthLeft, editing::kFormationTopTool);
    EXPECT_TRUE(statusTool().endsWith(": CARDI")) << statusTool().toStdString();
    QTest::mouseClick(picture(), Qt::LeftButton, {}, upperHalf(x, 8));
    ByteList r = record(recordOfRow(8));
    EXPECT_EQ(ByteList(r.begin() + 32, r.begin() + 38), (ByteList{'C', 'A', 'R', 'D', 'I', ' '}));

    chooseTool(SymbolFamily::DepthLeft, editing::kReverseFaultTool);
    QTest::mouseClick(picture(), Qt::LeftButton, {}, upperHalf(x, 9));
    r = record(recordOfRow(9));
    EXPECT_EQ(ByteList(r.begin() + 38, r.begin() + 45), (ByteList{'R', 'F', ' ', ' ', ' ', ' ', ' '}));

    // With a row selected (a Shift click) the menu asks for the picture at
    // once; otherwise a click with the tool does.
    auto pickFile = [&](const fs::path& photo) {
        test::writeBytes(photo, ByteList{1, 2, 3, 4});
        answerModal([photo](QWidget* modal) {
            auto* name = modal->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr) << modal->metaObject()->className();
            name->setText(QString::fromStdString(photo.string()));
            QTest::keyClick(name, Qt::Key_Return);
        });
    };
    QTest::mouseClick(picture(), Qt::LeftButton, Qt::ShiftModifier, upperHalf(x, 12));
    pickFile(wells / "camera" / "chips 1012.png");
    chooseTool(SymbolFamily::DepthLeft, editing::kInsertBitmapTool);
    pickFile(wells / "camera" / "chips 1014.png");
    QTest::mouseClick(picture(), Qt::LeftButton, {}, upperHalf(x, 14));
    const fs::path folder = wells / "A-12" / "Bitmaps";
    EXPECT_EQ(test::fileBytes(folder / "chips 1012.png"), (ByteList{1, 2, 3, 4}));
    EXPECT_EQ(test::fileBytes(folder / "chips 1014.png"), (ByteList{1, 2, 3, 4}));
    EXPECT_EQ(record(recordOfRow(12))[50], 1);
    EXPECT_EQ(record(recordOfRow(14))[50], 2);
    EXPECT_TRUE(sink.messages.empty()) << sink.messages.front();

    w->menuItem("MnuEditUndo")->trigger();
    EXPECT_FALSE(fs::exists(folder / "chips 1014.png"));
    EXPECT_EQ(record(recordOfRow(14))[50], 0);
    EXPECT_EQ(w->history().count(), 4);
}

// A write that fails leaves the file, the window and the undo list as they
// were and says so.
TEST_F(Editor, FailedWriteChangesNothing) {
    struct FailingOps : FileOps {
        void writeAt(const fs::path&, std::uint64_t, const std::vector<std::uint8_t>&) override {
            throw IoError("Cannot write: No space left on device");
        }
    } failing;
    editor().setFileOps(&failing);
    chooseTool(SymbolFamily::Lithology, kSandstone);
    const ByteList before = test::fileBytes(depthRecord);
    QTest::mouseClick(picture(), Qt::LeftButton, {}, upperHalf(kLithoX, 2));
    drag(upperHalf(kLithoX, 4), upperHalf(kLithoX, 9));
    EXPECT_EQ(test::fileBytes(depthRecord), before);
    EXPECT_EQ(shownLithology(recordOfRow(2), Half::Upper), 0);
    EXPECT_EQ(shownLithology(recordOfRow(6), Half::Upper), 0);
    EXPECT_EQ(w->history().count(), 0);
    ASSERT_EQ(sink.messages.size(), 2u);
    EXPECT_NE(sink.messages[0].find("No space left on device"), std::string::npos);
    editor().setFileOps(&diskFileOps());

    // An undo that cannot be written keeps the edit on disk, on screen and on the list.
    QTest::mouseClick(picture(), Qt::LeftButton, {}, upperHalf(kLithoX, 2));
    const ByteList edited = test::fileBytes(depthRecord);
    ASSERT_NE(edited, before);
    w->history().setFileOps(&failing);
    w->menuItem("MnuEditUndo")->trigger();
    EXPECT_EQ(test::fileBytes(depthRecord), edited);
    EXPECT_EQ(shownLithology(recordOfRow(2), Half::Upper), kSandstone);
    EXPECT_EQ(w->history().index(), 1);
    ASSERT_EQ(sink.messages.size(), 3u);
    EXPECT_NE(sink.messages[2].find("No space left on device"), std::string::npos) << sink.messages[2];
    w->history().setFileOps(&diskFileOps());
}

// Opening another wellfile empties the undo list and closes the curve tools
// of the old one; the Edit menu opens them for the log that is open.
TEST_F(Editor, AnotherWellfileClearsTheUndoListAndTheTools) {
    chooseTool(SymbolFamily::Lithology, kSandstone);
    QTest::mouseClick(picture(), Qt::LeftButton, {}, upperHalf(kLithoX, 1));
    ASSERT_EQ(w->history().count(), 1);
    EXPECT_TRUE(w->menuItem("MnuEditUndo")->isEnabled());
    w->menuItem("mnuEditCurves")->trigger();
    QPointer<DataEntry> entry = w->findChild<DataEntry*>();
    ASSERT_FALSE(entry.isNull());
    EXPECT_TRUE(entry->isVisible());

    makeWell(wells / "B-7");
    openLog(wells / "B-7");
    EXPECT_EQ(w->history().count(), 0);
    EXPECT_FALSE(w->menuItem("MnuEditUndo")->isEnabled());
    QApplication::processEvents();
    EXPECT_TRUE(entry.isNull() || !entry->isVisible());
    // The edit of the first well stays on its disk.
    EXPECT_EQ(diskRecord(wells / "A-12" / depthRecord.filename(), 1)[0], kSandstone);
}

// A short drawing session as a geologist works: sandstone over shale, an
// accessory in three rows, oil stain, grain size, a core and a description.
// With VT_SCREENSHOT set, the window is saved there as a picture.
TEST_F(Editor, ScriptedSession) {
    chooseTool(SymbolFamily::Lithology, kSandstone);
    drag(upperHalf(kLithoX, 2), lowerHalf(kLithoX, 9));
    chooseTool(SymbolFamily::Lithology, kShaleGray);
    drag(upperHalf(kLithoX, 10), lowerHalf(kLithoX, 16));
    w->toolbarButton(22)->trigger(); // the lithology column places accessories
    chooseTool(SymbolFamily::Accessory, 3);
    for (int row = 4; row <= 6; ++row)
        QTest::mouseClick(picture(), Qt::LeftButton, {}, upperHalf(kLithoX, row));
    chooseTool(SymbolFamily::OilStain, 4);
    drag(upperHalf(columnX(kOilStainColumn), 3), lowerHalf(columnX(kOilStainColumn), 7));
    for (int row = 2; row <= 9; ++row)
        QTest::mouseClick(picture(), Qt::LeftButton, {}, upperHalf(logview::grainSizeCellX(2) + 3, row));
    answerModal([](QWidget* modal) {
        auto* dlg = qobject_cast<mainscreen::EnterCore*>(modal);
        ASSERT_NE(dlg, nullptr);
        for (auto [box, text] : {std::pair{dlg->text1, "1003"}, {dlg->text2, "1008"}, {dlg->Text3, "4.5"}}) {
            box->selectAll();
            QTest::keyClicks(box, text);
        }
        QTest::mouseClick(dlg->OKButton, Qt::LeftButton);
    });
    chooseTool(SymbolFamily::DepthLeft, editing::kCoreTool);
    EXPECT_TRUE(statusTool().contains("Core")) << statusTool().toStdString();
    answerModal([](QWidget* modal) {
        auto* dlg = qobject_cast<mainscreen::EnterDST*>(modal);
        ASSERT_NE(dlg, nullptr);
        for (auto [box, text] : {std::pair{dlg->text1, "1002"}, {dlg->text2, "1010"}}) {
            box->selectAll();
            QTest::keyClicks(box, text);
        }
        QTest::mouseClick(dlg->OKButton, Qt::LeftButton);
    });
    typeText(upperHalf(columnX(kLithologyTextColumn), 2),
             "Sandstone: lt gry, f-m gr, sbrnd, wl srt, calc cmt, gd vis por, dull yel fluor");
    EXPECT_TRUE(sink.messages.empty()) << sink.messages.front();

    const ByteList r4 = record(recordOfRow(4));
    EXPECT_EQ(r4[0], kSandstone);
    EXPECT_EQ(r4[2], 3) << "the accessory in the first slot of the upper half";
    EXPECT_EQ(r4[18], 4);
    EXPECT_EQ(record(recordOfRow(12))[1], kShaleGray);
    EXPECT_EQ(ByteList(r4.begin() + 38, r4.begin() + 41), (ByteList{0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(labelsShowing("[1002 - 1010] Sandstone: lt gry, f-m gr, sbrnd, wl srt, calc cmt, gd vis por, "
                            "dull yel fluor"),
              1);

    if (const char* file = std::getenv("VT_SCREENSHOT")) w->grab().save(QString::fromLocal8Bit(file));
}

} // namespace

namespace {

// The viewer edition stays read-only: clicks and drags on the log change no byte.
TEST(ViewerEdition, TheLogDoesNotRespondToThePointer) {
    test::testApp();
    TempDir home;
    test::ScopedHome scoped{home.path()};
    TempDir wells;
    fs::create_directories(wells / "V-1");
    WellModel m;
    RecordingSink sink;
    CreateRequest c;
    c.directory = wells / "V-1";
    c.fromText = "1000";
    c.toText = "1100";
    c.curves[0] = true;
    ASSERT_EQ(createWellfile(m, c, sink), CreateOutcome::Created);
    const ByteList before = test::fileBytes(m.paths.depthRecord);

    MainScreen w;
    w.setMessageSink(&sink);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_TRUE(w.openLog(OpenRequest{wells / "V-1", LogKind::Well, 1}, sink));
    EXPECT_EQ(w.logEditor(), nullptr);
    QWidget* picture = w.logView()->picture2();
    QTest::mouseClick(picture, Qt::LeftButton, {}, upperHalf(kLithoX, 2));
    QTest::mouseDClick(picture, Qt::LeftButton, {}, upperHalf(columnX(kLithologyTextColumn), 3));
    EXPECT_EQ(test::fileBytes(m.paths.depthRecord), before);
    EXPECT_FALSE(fs::exists(m.paths.depthRecord.string() + ".ltxt"));
    w.shutdown();
}

} // namespace
