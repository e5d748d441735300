// Depth-column items: cores, DSTs and slides written as packed tenths into
// the item fields, their free checks and deletion, point items, "Delete
// Item" by tool, and camera pictures.
#include <gtest/gtest.h>

#include "edit_fixture.h"
#include "editing/camera_pictures.h"
#include "editing/depth_column_items.h"
#include "editing/edit_batch.h"

using namespace vt;
using namespace vt::editing;
using namespace vt::test;

namespace {

constexpr std::size_t kLeft = 38, kRight = 45, kTop = 32;

template <class F> Change edit(const WellModel& m, F f) {
    EditBatch b(m);
    f(b);
    return b.commit();
}

ByteList pattern(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::size_t width) {
    return ByteList{a, b, c} + blanks(width - 3);
}

} // namespace

// The worked examples, step 1 from 1000: a core from 1000 to 1001 recovered
// whole fills all ten tenths (3); recovered 0.5, tenths 0..4 are 3, 5..8 are
// 1 and the last is 2. A DST from 1200 to 1201 is 2, 1 x 8, 2.
TEST(IntervalItems, WorkedExamples) {
    struct Case {
        IntervalItem item;
        double from, to, recovered;
        std::int64_t record;
        std::size_t offset, width;
        ByteList expected;
    };
    const Case cases[] = {
        {IntervalItem::Core, 1000, 1001, 1, 0, kLeft, 7, pattern(0xFF, 0xFF, 0xFF, 7)},
        {IntervalItem::Core, 1000, 1001, 0.5, 0, kLeft, 7, pattern(0xF9, 0x57, 0xFF, 7)},
        {IntervalItem::Dst, 1200, 1201, 0, 200, kRight, 3, pattern(0xF9, 0x55, 0x56, 3)},
        {IntervalItem::Slide, 1200, 1201, 0, 200, kRight, 3, pattern(0xFF, 0xFF, 0xFF, 3)},
    };
    for (const auto& c : cases) {
        TestLog log(1000, 1500, 1);
        const ByteList before = log.all();
        const Change ch =
            edit(log.m, [&](EditBatch& b) { enterIntervalItem(b, c.item, c.from, c.to, c.recovered); });
        ASSERT_EQ(ch.writes.size(), 1u);
        EXPECT_EQ(ch.writes[0].record, c.record);
        EXPECT_EQ(log.field(c.record, c.offset, c.width), c.expected);
        // Only that record changed.
        ByteList now = log.all();
        std::copy(before.begin() + c.record * 58, before.begin() + c.record * 58 + 58,
                  now.begin() + c.record * 58);
        EXPECT_EQ(now, before);
    }
}

// A core from 1000.5 to 1002 fills tenths 5..9 of 1000 and all of 1001, and
// keeps tenths 0..4 of 1000 as they were (here an earlier short core:
// 3, 3, 1, 1, 2).
TEST(IntervalItems, NewTenthsMergeIntoAPattern) {
    TestLog log;
    edit(log.m, [](EditBatch& b) { fillInCore(b, 1000, 1000.5, 0.2); });
    EXPECT_EQ(log.field(0, kLeft, 3), (ByteList{0xF0, 0x02, 0x5F}));
    edit(log.m, [](EditBatch& b) { fillInCore(b, 1000.5, 1002, 1.5); });
    EXPECT_EQ(log.field(0, kLeft, 7), pattern(0xFF, 0xFE, 0x5F, 7));
    EXPECT_EQ(log.field(1, kLeft, 7), pattern(0xFF, 0xFF, 0xFF, 7));
    EXPECT_EQ(log.field(2, kLeft, 7), ByteList(7, 0));

    // Two slides in one step merge; deleting either removes the pattern whole.
    edit(log.m, [](EditBatch& b) {
        fillInSlRot(b, 1010, 1010.3);
        fillInSlRot(b, 1010.6, 1010.9);
    });
    EXPECT_EQ(log.field(10, kRight, 3), (ByteList{0xF3, 0xF0, 0x3F}));
    edit(log.m, [](EditBatch& b) { deleteIntervalItem(b, IntervalItem::Slide, 1010, 1010.3); });
    EXPECT_EQ(log.field(10, kRight, 3), blanks(3));
}

// A core log steps 0.2: the walk counts whole tenths of the step (0.02), so
// an interval from 1000.1 to 1000.3 fills tenths 5..9 of the first record and
// 0..4 of the second, and a DST of two tenths is written in full.
TEST(IntervalItems, CoreLogStepUsesWholeTenths) {
    TestLog log(1000, 1010, 0.2, LogKind::Core);
    edit(log.m, [](EditBatch& b) { enterIntervalItem(b, IntervalItem::Core, 1000.1, 1000.3, 0.2); });
    EXPECT_EQ(log.field(0, kLeft, 3), (ByteList{0xFF, 0xFC, 0x00}));
    EXPECT_EQ(log.field(1, kLeft, 3), (ByteList{0xF0, 0x03, 0xFF}));
    edit(log.m, [](EditBatch& b) { enterIntervalItem(b, IntervalItem::Dst, 1000.62, 1000.66); });
    // 1000.62 is tenth 31: record 3, tenths 1 and 2.
    EXPECT_EQ(log.field(3, kRight, 3), (ByteList{0xF0, 0x00, 0x28}));
    // Slides are entered in well logs only.
    EditBatch b(log.m);
    EXPECT_THROW(enterIntervalItem(b, IntervalItem::Slide, 1001, 1002), EditRefused);
    EXPECT_FALSE(slideAllowed(log.m));
}

// The log type decides, not a "CORE" somewhere in the folder names.
TEST(IntervalItems, SlidesInAWellLogUnderACoreFolder) {
    TestLog log;
    const fs::path dir = log.tmp / "CORE-STORE" / "A-12";
    fs::create_directories(dir);
    log.m.paths = LogPaths::forDirectory(dir, LogKind::Well);
    writeBytes(log.m.paths.depthRecord, ByteList(101 * 58, 0));
    EXPECT_TRUE(slideAllowed(log.m));
    edit(log.m, [](EditBatch& b) { enterIntervalItem(b, IntervalItem::Slide, 1001, 1002); });
    EXPECT_EQ(log.field(1, kRight, 3), (ByteList{0xFF, 0xFF, 0xFF}));
}

// An item in the way refuses the entry with its depth; nothing is written.
TEST(IntervalItems, FreeCheckRefusesAndWritesNothing) {
    struct Case {
        IntervalItem item;
        std::size_t offset;
        const char* field;
        const char* message;
    };
    const Case cases[] = {
        {IntervalItem::Core, kLeft, "RF", "Interval not free to enter core at depth=1002"},
        {IntervalItem::Core, kLeft, "si", "Interval not free to enter core at depth=1002"},
        {IntervalItem::Core, kLeft, "CO1000", "Erase core starting at depth=1002"},
        {IntervalItem::Dst, kRight, "C", "Not free to enter DST at depth=1002"},
        {IntervalItem::Dst, kRight, "105", "Not free to enter DST at depth=1002"},
        {IntervalItem::Slide, kRight, "W", "Not free to enter SLIDE at depth=1002"},
    };
    for (const auto& c : cases) {
        TestLog log;
        log.pokeText(2, c.offset, c.field);
        const ByteList before = log.all();
        EditBatch b(log.m);
        try {
            enterIntervalItem(b, c.item, 1000, 1002, 0);
            ADD_FAILURE() << c.message;
        } catch (const EditRefused& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(log.all(), before);
    }
}

TEST(IntervalItems, EntryAndDialogChecks) {
    TestLog log(1000, 1100, 1);
    EXPECT_EQ(coreDialogProblem(1000, 1001, 2),
              "'From' should be less than 'to' \nand 2should be less than or equal to 1");
    EXPECT_EQ(coreDialogProblem(1000, 1001, 0.5), "");
    EXPECT_EQ(intervalDialogProblem(5, 5), "'From' should be less than 'to'.");
    EXPECT_EQ(entryProblem(log.m, IntervalItem::Core, 990, 1001, 0), "Illegal Depth Entry, please re-enter.");
    EXPECT_EQ(entryProblem(log.m, IntervalItem::Core, 1000, 1001, -1),
              "Illegal Depth Entry, please re-enter.");
    EXPECT_EQ(entryProblem(log.m, IntervalItem::Dst, 1090, 1101),
              "Data entry error in DST, please re-enter.");
    EXPECT_EQ(entryProblem(log.m, IntervalItem::Slide, 1050, 1050),
              "Depth entry error in Slide/Rotate, please re-enter.");
    EXPECT_EQ(deletionProblem(log.m, IntervalItem::Dst, 999, 1001), "Illegal Data Entry, please re-enter.");
    EXPECT_EQ(deletionProblem(log.m, IntervalItem::Slide, 1002, 1001),
              "Illegal data entry, please re-enter.");
    EXPECT_EQ(entryProblem(log.m, IntervalItem::Dst, 1000, 1100), "");
}

// Deleting clears the records the interval covers, and no record beyond it:
// a core starting where the deleted one ends stays.
TEST(IntervalItems, DeleteStopsAtTheEndOfTheInterval) {
    TestLog log;
    edit(log.m, [](EditBatch& b) {
        fillInCore(b, 1000, 1001, 1);
        fillInCore(b, 1001, 1003, 2);
    });
    log.pokeText(6, kLeft, "CO2000"); // an older-form core ending in the record of To
    edit(log.m, [](EditBatch& b) { deleteIntervalItem(b, IntervalItem::Core, 1000, 1001); });
    EXPECT_EQ(log.field(0, kLeft, 7), blanks(7));
    EXPECT_EQ(log.field(1, kLeft, 3), (ByteList{0xFF, 0xFF, 0xFF}));
    edit(log.m, [](EditBatch& b) { deleteCore(b, 1005, 1006); });
    EXPECT_EQ(log.field(6, kLeft, 7), blanks(7));

    // DST deletion leaves casing markers and the items of the other side alone.
    log.pokeText(20, kRight, "C");
    edit(log.m, [](EditBatch& b) { fillInDST(b, 1021, 1023); });
    log.pokeText(21, kLeft, "SI");
    edit(log.m, [](EditBatch& b) { deleteDST(b, 1020, 1023); });
    EXPECT_EQ(log.field(20, kRight, 3), (ByteList{'C', 0, 0}));
    EXPECT_EQ(log.field(21, kRight, 3), blanks(3));
    EXPECT_EQ(log.field(22, kRight, 3), blanks(3));
    EXPECT_EQ(log.field(21, kLeft, 2), (ByteList{'S', 'I'}));
}

TEST(PointItems, TopsAndMarkers) {
    TestLog log;
    EXPECT_EQ(formationTopAbbreviation("  CARDIUM "), "CARDI");
    EXPECT_EQ(formationTopAbbreviation(" Böse "), "Böse");
    edit(log.m, [](EditBatch& b) {
        placeFormationTop(b, 3, "CARDIUM");
        placeLeftMarker(b, 4, LeftMarker::ReverseFault);
        placeRightMarker(b, 4, RightMarker::PriftedInterval);
    });
    EXPECT_EQ(log.field(3, kTop, 6), (ByteList{'C', 'A', 'R', 'D', 'I', ' '}));
    EXPECT_EQ(log.field(4, kLeft, 7), (ByteList{'R', 'F'} + blanks(5)));
    EXPECT_EQ(log.field(4, kRight, 3), (ByteList{'P', ' ', ' '}));

    // A top the column would not show is refused; a blank answer places nothing.
    EditBatch b(log.m);
    EXPECT_THROW(placeFormationTop(b, 3, "(x)"), EditRefused);
    placeFormationTop(b, 5, "   ");
    EXPECT_TRUE(b.pending().empty());

    // A marker never cuts a core, DST or slide.
    edit(log.m, [](EditBatch& e) {
        fillInCore(e, 1010, 1011, 1);
        fillInDST(e, 1010, 1011);
    });
    EditBatch c(log.m);
    try {
        placeLeftMarker(c, 10, LeftMarker::SidewallCore);
        ADD_FAILURE();
    } catch (const EditRefused& e) {
        EXPECT_STREQ(e.what(), "Delete core first at depth=1010");
    }
    EXPECT_THROW(placeRightMarker(c, 10, RightMarker::Casing), EditRefused);
}

// "Delete Item" by the side's current tool.
TEST(PointItems, DeleteItemByTool) {
    TestLog log;
    log.pokeText(1, kTop, "-BASE ");
    log.pokeText(2, kTop, " X    ");
    log.pokeText(2, kLeft, "SI");
    log.pokeText(3, kRight, "C");
    log.pokeText(4, kRight, "1");
    auto left = [&](std::int64_t k, int tool) {
        EditBatch b(log.m);
        const auto r = deleteLeftItem(b, k, tool);
        b.commit();
        return r;
    };
    auto right = [&](std::int64_t k, int tool) {
        EditBatch b(log.m);
        const auto r = deleteRightItem(b, k, tool);
        b.commit();
        return r;
    };
    // Formation Top clears a top starting with "-", not one starting with a
    // blank; there the left item (the sidewall core) goes instead.
    left(1, kFormationTopTool);
    EXPECT_EQ(log.field(1, kTop, 6), blanks(6));
    left(2, kFormationTopTool);
    EXPECT_EQ(log.field(2, kTop, 6), (ByteList{' ', 'X', ' ', ' ', ' ', ' '}));
    EXPECT_EQ(log.field(2, kLeft, 7), blanks(7));
    // A casing marker goes whatever the right tool.
    right(3, kSlideTool);
    EXPECT_EQ(log.field(3, kRight, 3), blanks(3));
    // An older-form DST asks for the interval with the DST tool, nothing otherwise.
    EXPECT_EQ(right(4, kCasingTool).followUp, DeleteItemResult::FollowUp::None);
    EXPECT_EQ(log.field(4, kRight, 1), ByteList{'1'});
    EXPECT_EQ(right(4, kDstTool).followUp, DeleteItemResult::FollowUp::DeleteDst);

    // The core tool on a core proposes the whole core for the delete dialog.
    edit(log.m, [](EditBatch& b) { fillInCore(b, 1020.3, 1023.5, 2); });
    const auto r = left(21, kCoreTool);
    EXPECT_EQ(r.followUp, DeleteItemResult::FollowUp::DeleteCore);
    EXPECT_DOUBLE_EQ(r.from, 1020.3);
    EXPECT_DOUBLE_EQ(r.to, 1023.5);
    EXPECT_EQ(log.field(21, kLeft, 3), (ByteList{0xFF, 0xFF, 0xFF}));
}

namespace {

ByteList pictureRecord(const std::string& name, bool inUse = true) {
    ByteList r = inUse ? ByteList{0xFF, 0xFF} : ByteList{0, 0};
    r = r + ByteList(name.begin(), name.end());
    r.resize(82, ' ');
    return r;
}

} // namespace

// "Insert Bitmap" copies the chosen picture into the wellfile's picture
// folder, writes a .CBitmap record and the row's picture number.
TEST(CameraPictures, InsertCopiesIntoThePictureFolder) {
    TestLog log;
    const fs::path photo = log.tmp / "camera" / "chips 1602.png";
    writeBytes(photo, ByteList{1, 2, 3, 4});
    writeBytes(log.file(".CBitmap"), pictureRecord("old.bmp", false) + pictureRecord("kept.bmp"));
    EditBatch b(log.m);
    EXPECT_EQ(insertCameraPicture(b, 8, photo), InsertResult::Inserted);
    const Change c = b.commit();
    EXPECT_EQ(fileBytes(log.dir / "Bitmaps" / "chips 1602.png"), (ByteList{1, 2, 3, 4}));
    EXPECT_EQ(fileBytes(log.file(".CBitmap")), pictureRecord("chips 1602.png") + pictureRecord("kept.bmp"));
    EXPECT_EQ(log.field(8, 50, 1), ByteList{1});
    ASSERT_EQ(c.created.size(), 1u);

    // Undone, the copy goes again; redone, it is back.
    revertChange(c);
    EXPECT_FALSE(fs::exists(log.dir / "Bitmaps" / "chips 1602.png"));
    EXPECT_EQ(log.field(8, 50, 1), ByteList{0});
    applyChange(c);
    EXPECT_EQ(fileBytes(log.dir / "Bitmaps" / "chips 1602.png"), (ByteList{1, 2, 3, 4}));

    // A row that has a picture keeps it.
    EditBatch again(log.m);
    EXPECT_EQ(insertCameraPicture(again, 8, photo), InsertResult::RowHasPicture);
    EXPECT_TRUE(again.pending().empty());
}

// The folder is found without regard to case; a different picture of the
// same name there is kept and the copy is renamed.
TEST(CameraPictures, FolderInAnyCaseAndNameClash) {
    TestLog log;
    writeBytes(log.dir / "BITMAPS" / "core.jpg", ByteList{9});
    const fs::path photo = log.tmp / "core.jpg";
    writeBytes(photo, ByteList{7, 7});
    EXPECT_EQ(pictureFolder(log.dir), log.dir / "BITMAPS");
    edit(log.m, [&](EditBatch& b) { insertCameraPicture(b, 1, photo); });
    EXPECT_EQ(fileBytes(log.dir / "BITMAPS" / "core.jpg"), ByteList{9});
    EXPECT_EQ(fileBytes(log.dir / "BITMAPS" / "core-2.jpg"), (ByteList{7, 7}));
    EXPECT_EQ(fileBytes(log.file(".CBitmap")), pictureRecord("core-2.jpg"));
    EXPECT_EQ(pictureFiles(log.dir), (std::vector<std::string>{"core-2.jpg", "core.jpg"}));
    // A picture already in the folder is not copied.
    EditBatch b(log.m);
    insertCameraPicture(b, 2, log.dir / "BITMAPS" / "core.jpg");
    EXPECT_TRUE(b.pending().created.empty());
}

TEST(CameraPictures, NamesAndLimits) {
    struct Case {
        const char* name;
        bool plain;
    };
    const Case cases[] = {{"tray 3.png", true},    {"a..b.png", false}, {"x\\y.bmp", false},
                          {" lead.bmp", false},    {"..", false},       {"", false},
                          {"Ölschiefer.bmp", true}};
    for (const auto& c : cases)
        EXPECT_EQ(isPlainPictureName(c.name), c.plain) << c.name;
    EXPECT_TRUE(isPlainPictureName(std::string(76, 'p') + ".bmp"));
    EXPECT_FALSE(isPlainPictureName(std::string(77, 'p') + ".bmp"));

    TestLog log;
    const fs::path photo = log.tmp / (std::string(77, 'p') + ".bmp");
    writeBytes(photo, ByteList{1});
    EditBatch b(log.m);
    EXPECT_THROW(insertCameraPicture(b, 1, photo), EditRefused);
    EXPECT_THROW(insertCameraPicture(b, 1, log.tmp / "missing.png"), EditRefused);

    // The 256th picture of a wellfile is refused.
    ByteList pool;
    for (int i = 0; i < 255; ++i)
        pool = pool + pictureRecord("p.png");
    writeBytes(log.file(".CBitmap"), pool);
    writeBytes(log.tmp / "q.png", ByteList{2});
    try {
        insertCameraPicture(b, 1, log.tmp / "q.png");
        ADD_FAILURE();
    } catch (const EditRefused& e) {
        EXPECT_STREQ(e.what(), "No more bitmaps allowed.");
    }
}

TEST(CameraPictures, MoveAndDelete) {
    TestLog log;
    writeBytes(log.file(".CBitmap"),
               pictureRecord("a.png") + pictureRecord("b.png") + pictureRecord("c.png", false));
    log.poke(1, 50, {1});
    log.poke(2, 50, {2});
    log.poke(3, 50, {3}); // a free record: the row shows no picture
    EditBatch b(log.m);
    EXPECT_FALSE(moveBitmap(b, 1, 2));
    EXPECT_TRUE(moveBitmap(b, 1, 3));
    b.commit();
    EXPECT_EQ(log.field(1, 50, 1), ByteList{0});
    EXPECT_EQ(log.field(3, 50, 1), ByteList{1});
    edit(log.m, [](EditBatch& e) { deleteLeftItem(e, 2, kInsertBitmapTool); });
    EXPECT_EQ(log.field(2, 50, 1), ByteList{0});
    EXPECT_EQ(fileBytes(log.file(".CBitmap")),
              pictureRecord("a.png") + pictureRecord("b.png", false) + pictureRecord("c.png", false));
}
