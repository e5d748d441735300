// The undo list: each command restores exactly the bytes its edit changed,
// a paint stroke is one step, and a write that fails leaves the files and the
// list's position as they were.
#include <gtest/gtest.h>

#include <QAction>
#include <QGuiApplication>
#include <QSignalSpy>

#include "curves/curve_adjuster.h"
#include "curves/range_eraser.h"
#include "edit_fixture.h"
#include "editing/depth_column_items.h"
#include "editing/edit_batch.h"
#include "editing/edit_commands.h"
#include "editing/placement.h"
#include "editing/symbol_edits.h"
#include "editing/text_editor.h"

using namespace vt;
using namespace vt::editing;
using namespace vt::test;

namespace {

QGuiApplication& app() {
    static int argc = 1;
    static char name[] = "test_edit_commands";
    static char* argv[] = {name, nullptr};
    static auto* a = new QGuiApplication(argc, argv);
    return *a;
}

} // namespace

TEST(EditCommands, UndoAndRedoWriteTheExactBytes) {
    app();
    TestLog log;
    EditHistory history;
    std::vector<std::pair<std::vector<std::int64_t>, bool>> seen;
    history.onChanged = [&](const Change& c, bool applied) { seen.emplace_back(c.depthRecords(), applied); };
    log.poke(12, 0, {5, 6}); // a lithology that the click replaces

    const ByteList original = log.all();
    EditBatch b(log.m);
    setLithologyAt(b, 12, Half::Upper, 3);
    history.record<SetLithologyCommand>(b.commit());
    ByteList afterClick = original;
    afterClick[12 * 58] = 3;
    EXPECT_EQ(log.all(), afterClick); // pushing did not write again
    EXPECT_EQ(history.stack().undoText(), "Set Lithology");

    EditBatch c(log.m);
    enterIntervalItem(c, IntervalItem::Core, 1020, 1021, 0.5);
    history.record<EnterCoreCommand>(c.commit());
    const ByteList afterCore = log.all();
    EXPECT_EQ(log.field(20, 38, 3), (ByteList{0xF9, 0x57, 0xFF}));

    ASSERT_TRUE(history.undo());
    EXPECT_EQ(log.all(), afterClick);
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(log.all(), original);
    EXPECT_FALSE(history.undo());
    ASSERT_TRUE(history.redo());
    EXPECT_EQ(log.all(), afterClick);
    ASSERT_TRUE(history.redo());
    EXPECT_EQ(log.all(), afterCore);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], (std::pair<std::vector<std::int64_t>, bool>{{20}, false}));
    EXPECT_EQ(seen[3], (std::pair<std::vector<std::int64_t>, bool>{{20}, true}));

    // An edit that changed nothing is not a step.
    EditBatch none(log.m);
    setLithologyAt(none, 12, Half::Upper, 3);
    history.record<SetLithologyCommand>(none.commit());
    EXPECT_EQ(history.count(), 2);

    // Another wellfile opened: the list is empty.
    history.clear();
    EXPECT_FALSE(history.canUndo());
}

// A drag over 20 rows is one step; undo takes all 20 rows back.
TEST(EditCommands, PaintStrokeIsOneStep) {
    app();
    TestLog log;
    EditHistory history;
    SymbolTools tools;
    tools.choose(SymbolFamily::Lithology, 19);
    const ByteList before = log.all();
    PaintStroke stroke(tools, kLithologyColumn);
    Change strokeChange;
    for (std::int64_t k = 30; k < 50; k += 4) {
        // Each pointer move writes its rows at once.
        EditBatch b(log.m);
        stroke.paintTo(b, {kLithologyColumn, k, Half::Upper});
        strokeChange.append(b.commit());
    }
    EditBatch last(log.m);
    stroke.paintTo(last, {kLithologyColumn, 49, Half::Lower});
    strokeChange.append(last.commit());
    history.record<PaintCommand>(std::move(strokeChange));
    const ByteList painted = log.all();
    for (std::int64_t k = 30; k < 50; ++k)
        EXPECT_EQ(log.field(k, 0, 2), (ByteList{19, 19})) << k;
    EXPECT_EQ(history.count(), 1);
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(log.all(), before);
    ASSERT_TRUE(history.redo());
    EXPECT_EQ(log.all(), painted);
}

// A text committed and then undone leaves the pool as it was (the appended
// record is cut off again); redo brings record and row back.
TEST(EditCommands, CommittedTextUndoesToTheOldPool) {
    app();
    TestLog log;
    EditHistory history;
    TextEditorLogic e;
    e.open({TextKind::Engineering, 7, 0, 8, false});
    auto r = e.commit(log.m, {"bit trip", {20, 0, 96, 14}, std::nullopt});
    ASSERT_EQ(r.outcome, TextEditorLogic::Outcome::Stored);
    history.record<CommitTextCommand>(std::move(r.change));
    const ByteList pool = log.all(".etxt"), well = log.all();
    ASSERT_TRUE(history.undo());
    EXPECT_FALSE(fs::exists(log.file(".etxt")));
    EXPECT_EQ(log.record(7), ByteList(58, 0));
    ASSERT_TRUE(history.redo());
    EXPECT_EQ(log.all(".etxt"), pool);
    EXPECT_EQ(log.all(), well);
}

// Undo on a wellfile that cannot be written: the files, the list's position
// and the window's copy stay as they were, and the failure is reported.
TEST(EditCommands, FailedUndoChangesNothing) {
    app();
    TestLog log;
    EditHistory history;
    int notified = 0;
    history.onChanged = [&](const Change&, bool) { ++notified; };
    QSignalSpy failed(&history, &EditHistory::failed);
    EditBatch b(log.m);
    setCode(b, 3, CodeField::Sorting, 2);
    setCode(b, 4, CodeField::Sorting, 2);
    history.record<DeleteSelectionCommand>(b.commit());
    const ByteList after = log.all();

    FailingOps ops(2);
    history.setFileOps(&ops);
    EXPECT_FALSE(history.undo());
    EXPECT_EQ(log.all(), after);
    EXPECT_EQ(history.index(), 1);
    EXPECT_EQ(notified, 0);
    ASSERT_EQ(failed.count(), 1);
    EXPECT_TRUE(history.lastError().contains("No space left"));

    history.setFileOps(&diskFileOps());
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(log.record(3), ByteList(58, 0));
    // Redo failing likewise keeps the position.
    FailingOps redoOps(1);
    history.setFileOps(&redoOps);
    EXPECT_FALSE(history.redo());
    EXPECT_EQ(history.index(), 0);
    EXPECT_EQ(log.record(3), ByteList(58, 0));
}

TEST(EditCommands, MenuActionsFollowTheList) {
    app();
    TestLog log;
    EditHistory history;
    QObject owner;
    QAction* undo = history.createUndoAction(&owner);
    QAction* redo = history.createRedoAction(&owner);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(redo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Y));
    EditBatch b(log.m);
    placeFormationTop(b, 2, "VIK");
    history.record<PlaceItemCommand>(b.commit());
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_EQ(undo->text(), "&Undo Place Item");
    undo->trigger();
    EXPECT_EQ(log.record(2), ByteList(58, 0));
    EXPECT_TRUE(redo->isEnabled());
    redo->trigger();
    EXPECT_EQ(log.field(2, 32, 6), (ByteList{'V', 'I', 'K', ' ', ' ', ' '}));
}

// The curve tools' changes on the same list: a lithology shift (one block of
// depth records and a description) and a range erase go back and forth
// exactly, and the window's cached records follow every block.
TEST(EditCommands, CurveToolsUndoAndRedo) {
    app();
    TestLog log;
    EditHistory history;
    std::vector<DepthRecord> cache(30);
    history.onChanged = [&](const Change& c, bool applied) { patchDepthRecords(c, applied, cache, 0); };
    for (int r = 10; r < 15; ++r)
        log.poke(r, 0, {3, 3});
    log.poke(12, 18, {7});
    const ByteList original = log.all();

    const ShiftOutcome shift = shiftData(log.m, ShiftKind::Litho, "", *shiftRange(log.m, 1010, 1015, 20));
    ASSERT_TRUE(shift.done);
    EXPECT_EQ(shift.change.depthRecords(), (std::vector<std::int64_t>{10, 11, 12, 13, 14, 15, 16}));
    history.record<ShiftLithologyCommand>(shift.change);
    const ByteList shifted = log.all();
    EraseRequest erase;
    erase.fromBox = 1000;
    erase.toBox = 1020;
    erase.kinds[std::size_t(EraseKind::OilStain)] = true;
    const EraseOutcome erased = eraseRange(log.m, erase);
    ASSERT_TRUE(erased.done);
    history.record<EraseRangeCommand>(erased.change);
    EXPECT_EQ(history.stack().undoText(), "Delete Range");
    EXPECT_EQ(log.record(14)[18], 0);

    ASSERT_TRUE(history.undo());
    EXPECT_EQ(log.all(), shifted);
    EXPECT_EQ(cache[14].oilStain(), 7);
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(log.all(), original);
    EXPECT_EQ(cache[12].oilStain(), 7);
    EXPECT_EQ(cache[14].oilStain(), 0);
    ASSERT_TRUE(history.redo());
    ASSERT_TRUE(history.redo());
    EXPECT_EQ(log.record(14)[18], 0);
    EXPECT_EQ(log.record(16)[0], 3);
    EXPECT_EQ(cache[16].lithology(Half::Upper), 3);
    EXPECT_EQ(cache[10].lithology(Half::Upper), 0);
}
