// Symbol edits of depth records: each writes only the 58 bytes of its record,
// returns exactly what it changed, and a change reverts and re-applies byte
// for byte. A failing write leaves every file as it was.
#include <gtest/gtest.h>

#include "edit_fixture.h"
#include "editing/delete_selection.h"
#include "editing/edit_batch.h"
#include "editing/placement.h"
#include "editing/symbol_edits.h"

using namespace vt;
using namespace vt::editing;
using namespace vt::test;

namespace {

template <class F> Change edit(const WellModel& m, F f) {
    EditBatch b(m);
    f(b);
    return b.commit();
}

} // namespace

// One field per case, checked at its offset in the record on disk.
TEST(SymbolEdits, EachWritesItsFieldOfItsRecord) {
    struct Case {
        const char* what;
        std::function<void(EditBatch&)> edit;
        std::size_t offset;
        ByteList bytes;
    };
    const Case cases[] = {
        {"lithology, lower half", [](EditBatch& b) { setLithologyAt(b, 7, Half::Lower, 3); }, 1, {3}},
        {"slot 3 of the lower half", [](EditBatch& b) { setSlot(b, 7, Half::Lower, 2, 104); }, 7, {104}},
        {"oil stain", [](EditBatch& b) { setCode(b, 7, CodeField::OilStain, 4); }, 18, {4}},
        {"porosity type", [](EditBatch& b) { setCode(b, 7, CodeField::PorosityType, 9); }, 21, {9}},
        {"sorting", [](EditBatch& b) { setCode(b, 7, CodeField::Sorting, 3); }, 24, {3}},
        {"rounding", [](EditBatch& b) { setCode(b, 7, CodeField::Rounding, 2); }, 25, {2}},
        {"rock index", [](EditBatch& b) { setCode(b, 7, CodeField::RockIndex, 10); }, 26, {10}},
        {"percent porosity class 5, upper",
         [](EditBatch& b) { setClass(b, 7, Half::Upper, ClassColumn::PercentPorosity, 4, true); },
         19,
         {0x10}},
        {"grain size class 0, lower",
         [](EditBatch& b) { setClass(b, 7, Half::Lower, ClassColumn::GrainSize, 0, true); },
         23,
         {0x01}},
    };
    for (const auto& c : cases) {
        TestLog log;
        const ByteList file = log.all();
        const Change ch = edit(log.m, c.edit);
        ASSERT_EQ(ch.writes.size(), 1u) << c.what;
        const RecordWrite& w = ch.writes[0];
        EXPECT_EQ(w.target, Target::DepthRecord);
        EXPECT_EQ(w.record, 7);
        EXPECT_EQ(w.offset, 7u * 58) << c.what;
        EXPECT_EQ(w.before, ByteList(58, 0));
        ByteList expected(58, 0);
        poke(expected, c.offset, c.bytes);
        EXPECT_EQ(w.after, expected) << c.what;
        EXPECT_EQ(log.record(7), expected) << c.what;
        // Every other byte of the file is as it was.
        ByteList now = log.all();
        std::copy(file.begin() + 7 * 58, file.begin() + 8 * 58, now.begin() + 7 * 58);
        EXPECT_EQ(now, file) << c.what;
    }
}

// The reserved text fields and the item fields are carried along unchanged,
// whatever bytes they hold.
TEST(SymbolEdits, KeepsTheRestOfTheRecord) {
    TestLog log;
    log.poke(3, 27, {0x00, 0x0A, 0x0C, 'x', 0xFF});
    log.poke(3, 38, {0xF9, 0x57, 0xFF, 0x20, 0x20, 0x20, 0x20});
    log.poke(3, 51, {1, 2, 3, 4, 5, 6, 7});
    ByteList expected = log.record(3);
    edit(log.m, [](EditBatch& b) { setLithologyAt(b, 3, Half::Upper, 19); });
    expected[0] = 19;
    EXPECT_EQ(log.record(3), expected);
}

TEST(SymbolEdits, EraseToolAndRepeatsAndRanges) {
    TestLog log;
    log.poke(2, 0, {5, 6});
    const Change erase = edit(log.m, [](EditBatch& b) { setLithologyAt(b, 2, Half::Lower, 37); });
    EXPECT_EQ(log.field(2, 0, 2), (ByteList{5, 0}));
    EXPECT_EQ(erase.writes.size(), 1u);

    // Setting what is there already writes nothing.
    const Change same = edit(log.m, [](EditBatch& b) { setLithologyAt(b, 2, Half::Upper, 5); });
    EXPECT_TRUE(same.empty());

    EditBatch b(log.m);
    EXPECT_THROW(setCode(b, 1, CodeField::OilStain, 5), std::invalid_argument);
    EXPECT_THROW(setSlot(b, 1, Half::Upper, 0, 60), std::invalid_argument);
    EXPECT_THROW(setLithologyAt(b, 1, Half::Upper, 46), std::invalid_argument);
    // Never past the end of the log.
    EXPECT_THROW(setLithologyAt(b, log.m.steps() + 1, Half::Upper, 3), std::out_of_range);
}

TEST(SymbolEdits, FillSlotTakesTheFirstEmptySlotOnce) {
    TestLog log;
    log.poke(4, 5, {0, 23, 0}); // lower half: slot 2 holds pyrite
    EditBatch b(log.m);
    EXPECT_EQ(fillSlot(b, 4, Half::Lower, 110), FillResult::Placed);
    EXPECT_EQ(fillSlot(b, 4, Half::Lower, 110), FillResult::AlreadyThere);
    EXPECT_EQ(fillSlot(b, 4, Half::Lower, 51), FillResult::Placed);
    EXPECT_EQ(fillSlot(b, 4, Half::Lower, 7), FillResult::Full);
    b.commit();
    EXPECT_EQ(log.field(4, 2, 6), (ByteList{0, 0, 0, 110, 23, 51}));
}

TEST(SymbolEdits, ToggleFlipsOneBit) {
    TestLog log;
    log.poke(1, 22, {0x05});
    EditBatch b(log.m);
    EXPECT_FALSE(toggleClass(b, 1, Half::Upper, ClassColumn::GrainSize, 2));
    EXPECT_TRUE(toggleClass(b, 1, Half::Upper, ClassColumn::GrainSize, 5));
    b.commit();
    EXPECT_EQ(log.field(1, 22, 1), ByteList{0x21});
}

// A change is reverted and applied again exactly, also when it made a file
// longer (the new records are cut off again) or made the file itself.
TEST(Change, RevertsAndReappliesExactly) {
    TestLog log;
    const fs::path pool = log.file(".etxt");
    writeBytes(pool, ByteList(92, 7)); // one record
    EditBatch b(log.m);
    setCode(b, 9, CodeField::RockIndex, 3);
    TextRecord rec(TextKind::Engineering);
    rec.storeText(".Lnote");
    b.putTextRecord(3, rec); // past the end: the file grows by two records
    TextRecord extra(TextKind::Extra);
    extra.storeText(".Lx");
    b.putTextRecord(1, extra); // a pool that does not exist yet
    const ByteList wellBefore = log.all();
    const Change c = b.commit();
    ASSERT_EQ(c.writes.size(), 3u);
    EXPECT_EQ(fileBytes(pool).size(), 3u * 92);
    const ByteList wellAfter = log.all(), poolAfter = fileBytes(pool),
                   extraAfter = fileBytes(log.file(".extxt"));

    revertChange(c);
    EXPECT_EQ(log.all(), wellBefore);
    EXPECT_EQ(fileBytes(pool), ByteList(92, 7));
    EXPECT_FALSE(fs::exists(log.file(".extxt")));

    applyChange(c);
    EXPECT_EQ(log.all(), wellAfter);
    EXPECT_EQ(fileBytes(pool), poolAfter);
    EXPECT_EQ(fileBytes(log.file(".extxt")), extraAfter);
}

// A write that fails part-way leaves every file as it was and says why;
// nothing is shown that is not on disk.
TEST(Change, FailedWriteLeavesFilesAsTheyWere) {
    for (int failAt = 1; failAt <= 3; ++failAt) {
        TestLog log;
        const ByteList before = log.all();
        EditBatch b(log.m);
        setLithologyAt(b, 1, Half::Upper, 3);
        setLithologyAt(b, 2, Half::Upper, 3);
        setLithologyAt(b, 3, Half::Upper, 3);
        FailingOps ops(failAt);
        EXPECT_THROW(b.commit(ops), IoError) << failAt;
        EXPECT_EQ(log.all(), before) << failAt;
    }
    // Undo that fails half-way leaves the edit in place.
    TestLog log;
    const Change c = edit(log.m, [](EditBatch& b) {
        setLithologyAt(b, 1, Half::Upper, 3);
        setLithologyAt(b, 2, Half::Upper, 3);
    });
    const ByteList after = log.all();
    FailingOps ops(2);
    EXPECT_THROW(revertChange(c, ops), IoError);
    EXPECT_EQ(log.all(), after);
}

// A click with the current tools, column by column.
TEST(Placement, ClickPlacesTheCurrentTool) {
    TestLog log;
    SymbolTools tools;
    tools.choose(SymbolFamily::Lithology, 3);
    tools.choose(SymbolFamily::OilStain, 4);
    tools.choose(SymbolFamily::Fossil, 110);
    tools.choose(SymbolFamily::DepthLeft, 4);  // normal fault
    tools.choose(SymbolFamily::DepthRight, 2); // casing
    EditBatch b(log.m);
    EXPECT_EQ(placeTool(b, tools, {kLithologyColumn, 5, Half::Lower}), PlaceOutcome::Changed);
    EXPECT_EQ(placeTool(b, tools, {kLithologyColumn, 5, Half::Lower}), PlaceOutcome::Unchanged);
    EXPECT_EQ(placeTool(b, tools, {kOilStainColumn, 5, Half::Lower}), PlaceOutcome::Changed);
    tools.chooseToolFamily(ToolFamily::Fossil);
    EXPECT_EQ(placeTool(b, tools, {kLithologyColumn, 5, Half::Upper}), PlaceOutcome::Changed);
    EXPECT_EQ(placeTool(b, tools, {kPercentPorosityColumn, 5, Half::Upper, 0}), PlaceOutcome::Changed);
    EXPECT_EQ(placeTool(b, tools, {kGrainSizeColumn, 5, Half::Lower, 5}), PlaceOutcome::Changed);
    EXPECT_EQ(placeTool(b, tools, {kLeftDepthColumn, 5}), PlaceOutcome::Changed);
    EXPECT_EQ(placeTool(b, tools, {kRightDepthColumn, 5}), PlaceOutcome::Changed);
    EXPECT_EQ(placeTool(b, tools, {kEngineeringTextColumn, 5}), PlaceOutcome::OpenText);
    tools.choose(SymbolFamily::DepthLeft, 2);
    EXPECT_EQ(placeTool(b, tools, {kLeftDepthColumn, 5}), PlaceOutcome::AskCore);
    b.commit();
    ByteList expected(58, 0);
    expected[1] = 3;
    expected[2] = 110;
    expected[18] = 4;
    expected[19] = 0x01;
    expected[23] = 0x20;
    pokeText(expected, 38, "NF     ");
    pokeText(expected, 45, "C  ");
    EXPECT_EQ(log.record(5), expected);
}

// A drag paints every half row it passes, once, even when the pointer jumps
// rows between two moves; per-row codes are set once per row.
TEST(Placement, PaintStrokeCoversEveryRowPassed) {
    TestLog log;
    SymbolTools tools;
    tools.choose(SymbolFamily::Lithology, 3);
    PaintStroke stroke(tools, kLithologyColumn);
    EditBatch b(log.m);
    stroke.paintTo(b, {kLithologyColumn, 10, Half::Lower});
    stroke.paintTo(b, {kLithologyColumn, 14, Half::Upper}); // jumped
    stroke.paintTo(b, {kLithologyColumn, 29, Half::Lower});
    stroke.paintTo(b, {kLithologyColumn, 29, Half::Lower});
    const Change c = b.commit();
    EXPECT_EQ(c.depthRecords().size(), 20u);
    EXPECT_EQ(log.field(10, 0, 2), (ByteList{0, 3}));
    for (int k = 11; k <= 29; ++k)
        EXPECT_EQ(log.field(k, 0, 2), (ByteList{3, 3})) << k;
    EXPECT_EQ(log.field(30, 0, 2), (ByteList{0, 0}));

    // A class column sets the class the way the press toggled it.
    log.poke(41, 19, {0x01});
    PaintStroke por(tools, kPercentPorosityColumn);
    EditBatch p(log.m);
    por.paintTo(p, {kPercentPorosityColumn, 40, Half::Upper, 0}); // off -> on
    por.paintTo(p, {kPercentPorosityColumn, 41, Half::Lower, 0});
    p.commit();
    EXPECT_EQ(log.field(40, 19, 2), (ByteList{0x01, 0x01}));
    EXPECT_EQ(log.field(41, 19, 2), (ByteList{0x01, 0x01}));
}

// "Delete Selection" by the current column.
TEST(deleteSelectedItems, ByColumn) {
    TestLog log;
    log.poke(6, 0, {3, 4, 1, 51, 101, 2, 52, 102});
    log.poke(6, 18, {4, 0x1F, 0x1F, 9, 0x3F, 0x3F, 3, 4, 10});
    SymbolTools tools;
    Selection sel;
    sel.firstRow = sel.lastRow = 6;
    sel.half = Half::Lower;
    sel.slot = 1;
    auto run = [&](SymbolFamily f, int code) {
        tools.choose(f, code);
        EditBatch b(log.m);
        deleteSelectedItems(b, tools, sel);
        b.commit();
    };
    run(SymbolFamily::OilStain, 1);
    EXPECT_EQ(log.field(6, 18, 1), ByteList{0});
    run(SymbolFamily::Rounding, 1);
    EXPECT_EQ(log.field(6, 25, 1), ByteList{0});
    // The lithology column with the tool family Lithology deletes nothing...
    run(SymbolFamily::Lithology, 3);
    EXPECT_EQ(log.field(6, 0, 8), (ByteList{3, 4, 1, 51, 101, 2, 52, 102}));
    // ... with another family the selected slot of the selected half.
    tools.chooseToolFamily(ToolFamily::Accessories);
    run(SymbolFamily::Lithology, 3);
    EXPECT_EQ(log.field(6, 0, 8), (ByteList{3, 4, 1, 51, 101, 2, 0, 102}));
    // Grain size and percent porosity: nothing.
    tools.setCurrentColumn(kGrainSizeColumn);
    EditBatch b(log.m);
    deleteSelectedItems(b, tools, sel);
    EXPECT_TRUE(b.commit().empty());

    // Several rows: the symbols of the tool family from both halves.
    log.poke(7, 2, {101, 1, 102, 103, 2, 0});
    tools.setCurrentColumn(kLithologyColumn);
    tools.chooseToolFamily(ToolFamily::Fossil);
    sel.lastRow = 7;
    EditBatch r(log.m);
    deleteSelectedItems(r, tools, sel);
    r.commit();
    EXPECT_EQ(log.field(6, 2, 6), (ByteList{1, 51, 0, 2, 0, 0}));
    EXPECT_EQ(log.field(7, 2, 6), (ByteList{0, 1, 0, 0, 2, 0}));
}

// The window's copy of the records follows a change both ways; rows outside
// the copy are left alone.
TEST(Change, PatchesACopyOfTheRecords) {
    TestLog log;
    const Change c = edit(log.m, [](EditBatch& b) {
        setLithologyAt(b, 4, Half::Upper, 3);
        setLithologyAt(b, 4, Half::Lower, 5);
        setLithologyAt(b, 9, Half::Upper, 3);
    });
    EXPECT_EQ(c.depthRecords(), (std::vector<std::int64_t>{4, 9}));
    std::vector<DepthRecord> cache(4); // records 2..5
    patchDepthRecords(c, true, cache, 2);
    EXPECT_EQ(cache[2].lithology(Half::Upper), 3);
    EXPECT_EQ(cache[2].lithology(Half::Lower), 5);
    patchDepthRecords(c, false, cache, 2);
    EXPECT_TRUE(cache[2].isAllZero());
}
