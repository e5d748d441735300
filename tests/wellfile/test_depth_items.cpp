// The depth-column items decoded from the bytes of a depth record's fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_files.h"
#include "wellfile/depth_items.h"

using namespace vt::depthitems;

namespace {

std::string bytes(std::initializer_list<int> codes) {
    std::string s;
    for (int c : codes)
        s += char(c);
    return s;
}

TEST(PackedTenths, StatesFromTheThreeBytes) {
    struct Case {
        std::string field;
        bool pattern;
        Tenths states;
    } cases[] = {
        {bytes({0xFF, 0xFF, 0xFF}), true, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3}},
        // The last tenth (bits 18-19) is empty: nine tenths of core.
        {bytes({0xF3, 0xFF, 0xFF}), true, {3, 3, 3, 3, 3, 3, 3, 3, 3, 0}},
        // A DST inside one row: 2, then 1 ... 1, then 2 (tenth 0 in the low bits).
        {bytes({0xF9, 0x55, 0x56}), true, {2, 1, 1, 1, 1, 1, 1, 1, 1, 2}},
        // Hexadecimal "F" of code 15 is a marker too.
        {bytes({0x0F, 0x00, 0x00}), true, {0, 0, 0, 0, 0, 0, 0, 0, 3, 3}},
        {bytes({0xEF, 0xFF, 0xFF}), false, {}},
        {"CO1055 ", false, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isPackedPattern(c.field), c.pattern);
        if (c.pattern) {
            EXPECT_EQ(packedTenths(c.field), c.states);
        }
    }
    const Tenths dst{2, 1, 1, 1, 1, 1, 1, 1, 1, 2};
    EXPECT_EQ(packTenths(dst), bytes({0xF9, 0x55, 0x56}));
    EXPECT_EQ(packedTenths(packTenths(dst)), dst);
    // Zero bytes inside the pattern are part of it, not an end of text.
    EXPECT_EQ(packedTenths(bytes({0xF0, 0x00, 0x03}))[0], 3);
}

// The open flag runs across rows: a lost interval opened in the last tenth of
// one row closes in a later row, with its edge drawn in between.
TEST(PackedTenths, WalkerCarriesTheOpenIntervalAcrossRows) {
    TenthWalker w;
    EXPECT_EQ(w.step(0), TenthMark::None);
    EXPECT_EQ(w.step(3), TenthMark::Fill);
    EXPECT_EQ(w.step(2), TenthMark::EdgeAndOpenHigh);
    EXPECT_TRUE(w.open());
    EXPECT_EQ(w.step(1), TenthMark::Edge); // next row
    EXPECT_EQ(w.step(1), TenthMark::Edge);
    EXPECT_EQ(w.step(2), TenthMark::EdgeAndCloseLow);
    EXPECT_FALSE(w.open());
    // A state 1 without an opening still opens (a DST begun above the window).
    EXPECT_EQ(w.step(1), TenthMark::Edge);
    EXPECT_EQ(w.step(2), TenthMark::EdgeAndCloseLow);
}

TEST(DepthItems, LeftForms) {
    struct Case {
        std::string field;
        LetterCase letters;
        LeftForm form;
    } cases[] = {
        {"SI     ", LetterCase::Ignore, LeftForm::SidewallCore},
        {"nf     ", LetterCase::Ignore, LeftForm::NormalFault},
        {"nf     ", LetterCase::Exact, LeftForm::None},
        {"RF     ", LetterCase::Exact, LeftForm::ReverseFault},
        {"CO1055 ", LetterCase::Ignore, LeftForm::OlderCore},
        {"       ", LetterCase::Ignore, LeftForm::None},
        {bytes({0xFF, 0xFF, 0xFF, ' ', ' ', ' ', ' '}), LetterCase::Ignore, LeftForm::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decodeLeftItem(c.field, c.letters).form, c.form) << c.field;

    const LeftItem core = decodeLeftItem("CO205A ");
    EXPECT_EQ(core.core.state, '2');
    EXPECT_EQ(core.core.offset, 0);
    EXPECT_EQ(core.core.recovered, 5);
    EXPECT_EQ(core.core.lost, 10);
    EXPECT_FALSE(core.tenths.has_value());
    EXPECT_TRUE(decodeLeftItem(bytes({0xF3, 0xFF, 0xFF})).tenths.has_value());
}

TEST(DepthItems, RightForms) {
    struct Case {
        std::string field;
        RightForm form;
        char state;
        int offset, length;
    } cases[] = {
        {"10A", RightForm::OlderDst, '1', 0, 10},
        {"209", RightForm::OlderDst, '2', 0, 9},
        {"s37", RightForm::OlderSlide, 'S', 3, 7},
        {"C  ", RightForm::Casing, ' ', 0, 0},
        {"W  ", RightForm::WirelineTestZone, ' ', 0, 0},
        {"P  ", RightForm::PriftedInterval, ' ', 0, 0},
        {"   ", RightForm::None, ' ', 0, 0},
        {"1xz", RightForm::OlderDst, '1', 0, 0},
    };
    for (const Case& c : cases) {
        const RightItem item = decodeRightItem(c.field);
        EXPECT_EQ(item.form, c.form) << c.field;
        EXPECT_EQ(item.interval.state, c.state) << c.field;
        EXPECT_EQ(item.interval.offset, c.offset) << c.field;
        EXPECT_EQ(item.interval.length, c.length) << c.field;
    }
    EXPECT_EQ(decodeRightItem("s37", LetterCase::Exact).form, RightForm::None);
    const RightItem dst = decodeRightItem(bytes({0xF9, 0x55, 0x56}));
    EXPECT_EQ(dst.form, RightForm::None);
    ASSERT_TRUE(dst.tenths.has_value());
    EXPECT_EQ((*dst.tenths)[0], TenthBoundary);
}

TEST(DepthItems, FormationTopText) {
    EXPECT_EQ(formationTopText("BELLY "), "BELLY");
    EXPECT_EQ(formationTopText("-MISS "), "-MISS");
    EXPECT_EQ(formationTopText("2WS   "), "2WS");
    EXPECT_EQ(formationTopText("      "), "");
    EXPECT_EQ(formationTopText(std::string(6, '\0')), "");
}

// A stored picture name is a plain file name inside the wellfile's picture
// folder; a name that climbs out of it shows nothing.
TEST(CameraPictures, PlainNamesInsideThePictureFolderOnly) {
    vt::test::TempDir tmp;
    const auto well = tmp / "A-12";
    vt::test::writeText(well / "Bitmaps" / "Core1.PNG", "x");
    vt::test::writeText(tmp / "secret.png", "x");
    EXPECT_EQ(cameraPicturePath(well, "core1.png  "), well / "Bitmaps" / "Core1.PNG");
    for (const char* bad :
         {"../secret.png", "..\\secret.png", "/etc/passwd", "sub/core1.png", "", "missing.png"})
        EXPECT_TRUE(cameraPicturePath(well, bad).empty()) << bad;
}

} // namespace
