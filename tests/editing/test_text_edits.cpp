// Texts on the log: commit into a text record and the row's depth record,
// the refusals that keep the editor open, moving and deleting, and the
// editor's own rules (sizing, undo key, text size).
#include <gtest/gtest.h>

#include "edit_fixture.h"
#include "editing/edit_batch.h"
#include "editing/text_editor.h"
#include "editing/text_edits.h"

using namespace vt;
using namespace vt::editing;
using namespace vt::test;

namespace {

ByteList int16le(int v) {
    return {std::uint8_t(v & 0xFF), std::uint8_t((v >> 8) & 0xFF)};
}

// A text record written out by hand: flag, font, height, width, then the
// Single (little-endian bytes given) and the text padded with blanks.
ByteList textRecord(std::size_t length, int flag, int font, int height, int width, ByteList single,
                    const std::string& text) {
    ByteList r = int16le(flag) + int16le(font) + int16le(height) + int16le(width) + single;
    r = r + ByteList(text.begin(), text.end());
    r.resize(length, ' ');
    return r;
}

ByteList engRecord(const std::string& text) {
    return textRecord(92, -1, 8, 210, 1800, {0, 0, 0x70, 0x42}, text);
}

TextEditorLogic openEditor(TextKind kind, std::int64_t row, std::int64_t record = 0) {
    TextEditorLogic e;
    e.open({kind, row, record, 8, false});
    return e;
}

} // namespace

// A new description at row 5: record 1 of .ltxt with its interval in front
// of the words, and the row's lithology-text number.
TEST(TextEdits, CommitDescriptionWritesRecordAndRow) {
    TestLog log;
    TextEditorLogic e = openEditor(TextKind::Lithology, 5);
    const auto r =
        e.commit(log.m, {"lt gy, f gr", {503, 100, 207, 14}, std::nullopt}, [](float from, float to) {
            EXPECT_EQ(from, 0.0f);
            EXPECT_EQ(to, 0.0f);
            return std::optional<LithoInterval>({1005, 1007.5f});
        });
    ASSERT_EQ(r.outcome, TextEditorLogic::Outcome::Stored) << r.message;
    EXPECT_EQ(r.record, 1);
    EXPECT_FALSE(e.isOpen());
    // 1005 = 00 40 7B 44, 1007.5 = 00 E0 7B 44 (Singles); height 14 px = 210 twips, width 207 px = 3105.
    const ByteList expected = int16le(-1) + int16le(8) + int16le(210) + int16le(3105) +
                              ByteList{0x00, 0x40, 0x7B, 0x44} + ByteList{0x00, 0xE0, 0x7B, 0x44};
    ByteList want = expected;
    const std::string words = "[1005 - 1007.5] lt gy, f gr";
    want = want + ByteList(words.begin(), words.end());
    want.resize(528, ' ');
    EXPECT_EQ(fileBytes(log.file(".ltxt")), want);
    EXPECT_EQ(log.field(5, 8, 2), (ByteList{1, 0}));
    // The change holds the text record first, then the row.
    ASSERT_EQ(r.change.writes.size(), 2u);
    EXPECT_EQ(r.change.writes[0].target, Target::LithologyText);
    EXPECT_EQ(r.change.writes[1].target, Target::DepthRecord);
}

// Refusals keep the editor open and write nothing.
TEST(TextEdits, RefusalsKeepTheEditorAndWriteNothing) {
    TestLog log;
    // Row 3 holds description record 1; row 4 four engineering texts; row 6 an extra text.
    writeBytes(log.file(".ltxt"), textRecord(528, -1, 8, 210, 3105, {0, 0, 0, 0, 0, 0, 0, 0}, "sh, dk gy"));
    writeBytes(log.file(".etxt"), engRecord(".La") + engRecord(".Lb") + engRecord(".Lc") + engRecord(".Ld"));
    writeBytes(log.file(".extxt"), textRecord(268, -1, 8, 210, 1800, {0, 0, 0x38, 0x46}, ".Lnote"));
    log.poke(3, 8, {1, 0});
    log.poke(4, 10, {1, 0, 2, 0, 3, 0, 4, 0});
    log.poke(6, 48, {1, 0});
    struct Case {
        TextKind kind;
        std::int64_t row;
        EditorBox box;
        const char* message;
    };
    const Case cases[] = {
        {TextKind::Lithology, 3, {503, 60, 207, 14}, "Delete lithology text first at depth=1003"},
        {TextKind::Engineering, 4, {50, 80, 100, 14}, "Sorry, no more text allowed at this depth."},
        {TextKind::Extra, 6, {720, 120, 100, 14}, "Please delete extra text at depth=1006"},
    };
    for (const auto& c : cases) {
        const ByteList well = log.all(), l = log.all(".ltxt"), en = log.all(".etxt"), ex = log.all(".extxt");
        TextEditorLogic e = openEditor(c.kind, c.row);
        const auto r = e.commit(log.m, {"fifth", c.box, std::nullopt});
        EXPECT_EQ(r.outcome, TextEditorLogic::Outcome::Refused);
        EXPECT_EQ(r.message, c.message);
        EXPECT_TRUE(e.isOpen());
        EXPECT_EQ(log.all(), well);
        EXPECT_EQ(log.all(".ltxt"), l);
        EXPECT_EQ(log.all(".etxt"), en);
        EXPECT_EQ(log.all(".extxt"), ex);
    }
    // A row number pointing at a free record is an empty place.
    writeBytes(log.file(".etxt"), engRecord(".La") + textRecord(92, 0, 8, 0, 0, {0, 0, 0, 0}, ".Lold") +
                                      engRecord(".Lc") + engRecord(".Ld"));
    TextEditorLogic e = openEditor(TextKind::Engineering, 4);
    const auto r = e.commit(log.m, {"fifth", {50, 80, 100, 14}, std::nullopt});
    EXPECT_EQ(r.outcome, TextEditorLogic::Outcome::Stored);
    EXPECT_EQ(r.record, 2);
    EXPECT_EQ(log.field(4, 10, 8), (ByteList{1, 0, 2, 0, 3, 0, 4, 0}));
}

// Deleting a text and placing another elsewhere: the freed record is taken
// again and only the new row names it, so it is shown once.
TEST(TextEdits, DeleteThenPlaceElsewhereShowsOnce) {
    TestLog log;
    TextEditorLogic e = openEditor(TextKind::Engineering, 10);
    e.setRightJustified(true);
    ASSERT_EQ(e.commit(log.m, {"gas peak", {40, 0, 96, 14}, std::nullopt}).outcome,
              TextEditorLogic::Outcome::Stored);
    EXPECT_EQ(log.all(".etxt"), textRecord(92, -1, 8, 210, 1440, {0, 0, 0x16, 0x44}, ".Rgas peak"));
    EXPECT_EQ(log.field(10, 10, 2), (ByteList{1, 0}));

    // An empty commit over the selected label deletes it.
    TextEditorLogic del = openEditor(TextKind::Engineering, 10, 1);
    const auto d = del.commit(log.m, {"  ", {40, 0, 96, 14}, SelectedText{TextKind::Engineering, 1, 10}});
    EXPECT_EQ(d.outcome, TextEditorLogic::Outcome::Deleted);
    EXPECT_EQ(log.field(10, 10, 2), (ByteList{0, 0}));
    EXPECT_EQ(log.all(".etxt"), textRecord(92, 0, 8, 210, 1440, {0, 0, 0x16, 0x44}, ".Rgas peak"));

    TextEditorLogic again = openEditor(TextKind::Engineering, 30);
    EXPECT_EQ(again.commit(log.m, {"trip", {40, 0, 96, 14}, std::nullopt}).record, 1);
    int rowsNamingIt = 0;
    for (std::int64_t k = 0; k <= log.m.steps(); ++k)
        for (int s = 0; s < 4; ++s)
            if (log.field(k, 10 + 2 * std::size_t(s), 2) == ByteList{1, 0}) ++rowsNamingIt;
    EXPECT_EQ(rowsNamingIt, 1);

    // An empty commit with nothing selected only closes the editor.
    TextEditorLogic none = openEditor(TextKind::Engineering, 40);
    EXPECT_EQ(none.commit(log.m, {"", {40, 0, 96, 14}, std::nullopt}).outcome,
              TextEditorLogic::Outcome::Closed);
    EXPECT_FALSE(none.isOpen());
}

TEST(TextEdits, MoveByKind) {
    TestLog log;
    writeBytes(log.file(".ltxt"), textRecord(528, -1, 8, 210, 3105, {0, 0, 0, 0, 0, 0, 0, 0}, "a") +
                                      textRecord(528, -1, 8, 210, 3105, {0, 0, 0, 0, 0, 0, 0, 0}, "b"));
    writeBytes(log.file(".extxt"), textRecord(268, -1, 8, 210, 1800, {0, 0, 0x38, 0x46}, ".Lnote"));
    log.poke(2, 8, {1, 0});
    log.poke(5, 8, {2, 0});
    log.poke(7, 48, {1, 0});
    // Extra text within its row: only its left edge is rewritten; the row keeps it.
    EditBatch b(log.m);
    moveText(b, TextKind::Extra, 1, 7, 7, 735 * 15);
    const Change c = b.commit();
    ASSERT_EQ(c.writes.size(), 1u);
    EXPECT_EQ(c.writes[0].target, Target::ExtraText);
    EXPECT_EQ(log.all(".extxt"), textRecord(268, -1, 8, 210, 1800, {0x00, 0x44, 0x2C, 0x46}, ".Lnote"));
    // A description onto a row holding another is refused; onto a free row it moves.
    EditBatch r(log.m);
    try {
        moveText(r, TextKind::Lithology, 1, 2, 5);
        ADD_FAILURE();
    } catch (const EditRefused& e) {
        EXPECT_STREQ(e.what(), "Delete lithology text first at depth=1005");
    }
    EditBatch m(log.m);
    moveText(m, TextKind::Lithology, 1, 2, 9);
    m.commit();
    EXPECT_EQ(log.field(2, 8, 2), (ByteList{0, 0}));
    EXPECT_EQ(log.field(9, 8, 2), (ByteList{1, 0}));
    // Deleting a description its row does not hold changes nothing.
    EditBatch d(log.m);
    EXPECT_THROW(deleteText(d, TextKind::Lithology, 1, 2), EditRefused);
    // Record 2 is in use but no row names it (row 5 lost its number): deleting
    // it frees it and leaves the rows alone.
    log.poke(5, 8, {0, 0});
    const ByteList rows = log.all();
    EditBatch o(log.m);
    deleteText(o, TextKind::Lithology, 2, 2);
    o.commit();
    EXPECT_EQ(log.all(), rows);
    const ByteList texts = log.all(".ltxt");
    EXPECT_EQ(ByteList(texts.begin() + 528, texts.begin() + 530), (ByteList{0, 0}))
        << "the in-use flag of record 2 is cleared";
}

// A description dragged three rows down takes its "[from - to]" bracket
// along: the interval Singles and the bracket in front of the words move by
// the same three metres; one without an interval is left as it was.
TEST(TextEdits, MovedDescriptionMovesItsBracket) {
    TestLog log;
    writeBytes(log.file(".ltxt"),
               textRecord(528, -1, 8, 210, 3105, {0, 128, 122, 68, 0, 128, 124, 68}, "[1002 - 1010] sand") +
                   textRecord(528, -1, 8, 210, 3105, ByteList(8, 0), "shale"));
    log.poke(2, 8, {1, 0});
    log.poke(20, 8, {2, 0});
    EditBatch b(log.m);
    moveText(b, TextKind::Lithology, 1, 2, 5);
    moveText(b, TextKind::Lithology, 2, 20, 23);
    b.commit();
    EXPECT_EQ(log.all(".ltxt"),
              textRecord(528, -1, 8, 210, 3105, {0, 64, 123, 68, 0, 64, 125, 68}, "[1005 - 1013] sand") +
                  textRecord(528, -1, 8, 210, 3105, ByteList(8, 0), "shale"));
    EXPECT_EQ(log.field(5, 8, 2), (ByteList{1, 0}));
}

// An engineering or extra text stored with a blank caption keeps its
// alignment marker, so its record is in use: the pool never hands it out again
// while a row still points at it. 30 twips = 00 00 F0 41 (Single).
TEST(TextEdits, ABlankCaptionKeepsTheRecordInUse) {
    struct Case {
        TextKind kind;
        const char* ext;
        std::size_t length;
        bool right;
        const char* stored;
    } cases[] = {
        {TextKind::Engineering, ".etxt", 92, false, ".L"},
        {TextKind::Extra, ".extxt", 268, true, ".R"},
    };
    for (const Case& c : cases) {
        TestLog log;
        TextLabel label;
        label.kind = c.kind;
        label.text = "   ";
        label.rightJustified = c.right;
        label.leftTwips = 30;
        label.widthTwips = 1800;
        label.heightTwips = 210;
        EditBatch b(log.m);
        storeTextRecord(b, 1, label, std::nullopt);
        b.commit();
        EXPECT_EQ(log.all(c.ext), textRecord(c.length, -1, 8, 210, 1800, {0x00, 0x00, 0xF0, 0x41}, c.stored))
            << c.ext;
        EXPECT_EQ(getNextAvailableRecord(log.file(c.ext), c.kind), 2) << c.ext;
    }
}

// The sizing rules of the editor, in pixels (margin 2 px per point).
TEST(TextEditor, Sizing) {
    struct Case {
        TextKind kind;
        EditorBox box;
        double textWidth;
        EditorBox expected;
    };
    const Case cases[] = {
        // An engineering text at 150 px grows left so that it ends at 200 px.
        {TextKind::Engineering, {150, 0, 30, 0}, 60, {124, 0, 76, 0}},
        // Wider than 195 px: held at 2 px, 195 px wide.
        {TextKind::Engineering, {150, 0, 30, 0}, 250, {2, 0, 195, 0}},
        // Short: unchanged; at an inch and more the width follows the text.
        {TextKind::Engineering, {10, 0, 30, 0}, 40, {10, 0, 30, 0}},
        {TextKind::Engineering, {10, 0, 30, 0}, 90, {10, 0, 106, 0}},
        // An extra text shorter than an inch keeps its width; a long one is capped at 240 px.
        {TextKind::Extra, {720, 0, 50, 0}, 40, {720, 0, 50, 0}},
        {TextKind::Extra, {720, 0, 50, 0}, 100, {720, 0, 116, 0}},
        {TextKind::Extra, {800, 0, 50, 0}, 400, {711, 0, 240, 0}},
        {TextKind::Lithology, {600, 0, 10, 0}, 400, {503, 0, 207, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sizeEditor(c.kind, c.box, c.textWidth, 8), c.expected) << c.textWidth;
    EXPECT_DOUBLE_EQ(measuringWidth(207, 10), 195);
    EXPECT_DOUBLE_EQ(editorHeight(30, 8), 46);
    EXPECT_EQ(textKindAtLeft(710), TextKind::Extra);
    EXPECT_EQ(textKindAtLeft(250), TextKind::Engineering);
    EXPECT_EQ(textKindAtLeft(251), TextKind::Lithology);
    // Dropping: extra texts on a 25 px grid from 710 px, engineering texts inside 0..200 px.
    EXPECT_DOUBLE_EQ(dropLeftEdge(TextKind::Extra, 790, 10, 720, 100), 760);
    EXPECT_DOUBLE_EQ(dropLeftEdge(TextKind::Extra, 700, 0, 720, 100), 711);
    EXPECT_DOUBLE_EQ(dropLeftEdge(TextKind::Extra, 900, 0, 720, 100), 858);
    EXPECT_DOUBLE_EQ(dropLeftEdge(TextKind::Engineering, 180, 5, 40, 60), 140);
    EXPECT_DOUBLE_EQ(dropLeftEdge(TextKind::Engineering, 3, 5, 40, 60), 0);
    EXPECT_DOUBLE_EQ(snappedLeftEdge(TextKind::Engineering, 139), 120);
    EXPECT_EQ(rowAt(30), 2);
    EXPECT_EQ(rowAt(29), 1);
}

TEST(TextEditor, UndoKeyAndTextSize) {
    TextEditorLogic e = openEditor(TextKind::Engineering, 1);
    // Ctrl+Z with an empty list leaves the text as it is; blanks are never kept.
    EXPECT_EQ(e.keyDown(true, ""), std::nullopt);
    EXPECT_EQ(e.keyDown(false, "   "), std::nullopt);
    EXPECT_TRUE(e.undoList().empty());
    e.keyDown(false, "sa");
    e.keyDown(false, "san");
    EXPECT_EQ(e.keyDown(true, "sand"), std::optional<std::string>("san"));
    EXPECT_EQ(e.keyDown(true, "san"), std::optional<std::string>("sa"));
    EXPECT_EQ(e.keyDown(true, "sa"), std::nullopt);

    e.textMenu(2);
    EXPECT_EQ(e.fontSize(), 14);
    e.textMenu(5);
    EXPECT_TRUE(e.rightJustified());
    EXPECT_EQ(e.nextTextSize(), 8);
    EXPECT_EQ(e.nextTextSize(), 11);
    EXPECT_EQ(e.nextTextSize(), 14);
    EXPECT_EQ(e.nextTextSize(), 8);
    TextEditorLogic l = openEditor(TextKind::Lithology, 1);
    l.textMenu(5);
    EXPECT_FALSE(l.rightJustified());
}

// The editor commits at the row it was opened on, also once scrolled out of
// view; a failed write keeps it open with nothing written.
TEST(TextEditor, CommitAtTheAnchorRowAndFailedWrite) {
    TestLog log;
    TextEditorLogic e = openEditor(TextKind::Extra, 42);
    FailingOps ops(1);
    const auto failed = e.commit(log.m, {"mud wt 1150", {-220, -220, 100, 14}, std::nullopt}, {}, ops);
    EXPECT_EQ(failed.outcome, TextEditorLogic::Outcome::Refused);
    EXPECT_NE(failed.message.find("No space left"), std::string::npos);
    EXPECT_TRUE(e.isOpen());
    EXPECT_FALSE(fs::exists(log.file(".extxt")));
    EXPECT_EQ(log.record(42), ByteList(58, 0));

    const auto ok = e.commit(log.m, {"mud wt 1150", {720, -220, 100, 14}, std::nullopt});
    EXPECT_EQ(ok.outcome, TextEditorLogic::Outcome::Stored);
    EXPECT_EQ(log.field(42, 48, 2), (ByteList{1, 0}));
    // Too long for the record: refused, the words kept by the editor.
    TextEditorLogic l = openEditor(TextKind::Engineering, 43);
    const auto longText = l.commit(log.m, {std::string(79, 'x'), {10, 0, 100, 14}, std::nullopt});
    EXPECT_EQ(longText.outcome, TextEditorLogic::Outcome::Refused);
    EXPECT_EQ(longText.message, "The text is too long: an engineering text holds 78 characters.");
    // A description shares its 512 characters with the interval in front of
    // it: the limit told is the one enforced, and a description of exactly
    // that length is stored.
    auto interval = [](float, float) { return std::optional<LithoInterval>({1000, 1010}); };
    const int room = 512 - int(std::string("[1000 - 1010] ").size());
    TextEditorLogic d = openEditor(TextKind::Lithology, 44);
    const auto longDescription =
        d.commit(log.m, {std::string(room + 1, 'x'), {503, 0, 207, 14}, std::nullopt}, interval);
    EXPECT_EQ(longDescription.outcome, TextEditorLogic::Outcome::Refused);
    EXPECT_EQ(longDescription.message, "The text is too long: a lithology text holds " +
                                           std::to_string(room) + " characters after its interval.");
    const auto fits = d.commit(log.m, {std::string(room, 'x'), {503, 0, 207, 14}, std::nullopt}, interval);
    EXPECT_EQ(fits.outcome, TextEditorLogic::Outcome::Stored) << fits.message;
}
