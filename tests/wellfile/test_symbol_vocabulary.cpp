// Symbol vocabularies: the system's own captions, names, descriptions and
// picture names, the menu positions of codes and the bitmap widths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wellfile/symbol_vocabulary.h"

using namespace vt;
using F = SymbolFamily;

namespace {

// One expected symbol row: its code, menu item name, caption, name, description and picture file,
// compared field by field with what findSymbol returns.
struct EntryCase {
    F family;
    int code;
    const char* menuItem;
    const char* caption;
    const char* name;
    const char* description;
    const char* picture;
};

} // namespace

// Spot checks across every table, chosen where a transcription slip is most
// likely: names that differ from captions, doubled blanks, trailing blanks,
// odd capitals and file names, the items of the small submenus.
TEST(SymbolVocabulary, EntriesKeepTheSystemsTexts) {
    // The menu items show the per-family numbering. Lithology 39 is MnuMoreShales(0), stringer 59
    // is MnuStr(9) and fossil 125 is MnuFos(25). The Delete row and the depth rows have empty
    // names, and some rows have no picture.
    const EntryCase cases[] = {
        {F::Lithology, 1, "MnuLitho(1)", "Breccia", "Breccia", "Lithology:  Brec", "brec_litho.bmp"},
        {F::Lithology, 15, "MnuLitho(15)", "Marlst. Calc", "Marlstone Calcareous", "Lithology:  Marl. Ca.",
         "Marl_calc.bmp"},
        {F::Lithology, 37, "MnuLitho(37)", "Delete", "", "lithology:  Delete", "DeleteLitho.bmp"},
        {F::Lithology, 39, "MnuMoreShales(0)", "Shale Colored", "Shale Colored", "Lithology:  Shale Cld",
         "shale_clrd.bmp"},
        {F::Lithology, 42, "MnuMoreClaystone(1)", "Claystone Brown", "Claystone Brown",
         "Lithology:  Clayst. Brn.", "claystone_brown.bmp"},
        {F::Accessory, 5, "MnuMin(5)", "Bitumenous", "Cemented Bituminous Subst.", "Mineral:  Bitum.",
         "acccembitsub.bmp"},
        {F::Accessory, 28, "MnuMin(28)", "Siliceous", "Siliceous", "Mineral:  Siltstone", "siliceous.bmp"},
        {F::Accessory, 34, "MnuMin(34)", "Micaceous", "Micaceous", "Mineral:  Micaceous", "micaceous.bmp"},
        {F::StringerTexture, 59, "MnuStr(9)", "Siderite", "Siderite stringers", "Stringer:  Sid.",
         "sid_string.bmp"},
        {F::StringerTexture, 61, "MnuStr(11)", "Earthy", "Earthy", "Texture: Earthy", "earthy.bmp"},
        {F::Fossil, 125, "MnuFos(25)", "Non Decript", "Non Descript", "Fossils:  Non Descript", "n.desc.bmp"},
        {F::Fossil, 127, "MnuFos(27)", "Plant Spores", "Plant Spores", "Fossils:  Plant Spores",
         "plant_spores.bmp"},
        {F::OilStain, 2, "MnuOSQuest", "Questionable", "Questionable", "Oil Stain:  Ques.",
         "questionable.bmp"},
        {F::Rounding, 4, "MnuRoundSubRnd", "SubRounded", "Sub Rounded", "Roundness: sub. Rnd.",
         "subrounded.bmp"},
        {F::Sorting, 2, "MnuSortMed", "Medium", "Moderate", "Sorting:  Mod.", "medium.bmp"},
        {F::PorosityType, 1, "MnuPor(1)", "Inter(c)(g)(f)", "Intercrystalline", "Porosity: X  ",
         "intercx.bmp"},
        {F::PorosityType, 4, "MnuPor(4)", "PinPoint", "Pinpoint", "Porosity: PP ", "pinpoint.bmp"},
        {F::PorosityType, 7, "MnuPor(7)", "Fracture", "Fracture", "Porosity: Frac", "fracture.bmp"},
        {F::RockIndex, 4, "MnuFrmWrktty", "IC", "IC", "Sneider Rock type: IC", ""},
        {F::DepthLeft, 1, "MnuDpthLeftFrmTop", "Formation Top", "", "Formation tops", "tops.bmp"},
        {F::DepthLeft, 6, "MnuDpthLeftInsertBitmap", "Insert Bitmap", "", "Insert Bitmap", ""},
        {F::DepthRight, 2, "MnuDpthRightCSG", "CSG", "", "Casing", "casing.bmp"},
        {F::DepthRight, 5, "MnuDepthRightSlRot", "Slide", "", "Slide/Rotate", ""},
    };
    for (const EntryCase& c : cases) {
        // All rows run in one loop, so the menu item labels any failure with the row it came from.
        SCOPED_TRACE(std::string(c.menuItem));
        const SymbolEntry* e = findSymbol(c.family, c.code);
        // ASSERT ends the test before a null entry could be dereferenced below.
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->code, c.code);
        EXPECT_EQ(e->menuItem, c.menuItem);
        EXPECT_EQ(e->caption, c.caption);
        EXPECT_EQ(e->name, c.name);
        EXPECT_EQ(e->description, c.description);
        EXPECT_EQ(e->picture, c.picture);
    }
}

// Table sizes and code order: a dropped or doubled row shifts every menu
// position after it.
TEST(SymbolVocabulary, FamiliesAreCompleteAndInCodeOrder) {
    struct SizeCase {
        F family;
        std::size_t entries;
        int menuCount;
    };
    // Stringers have 13 entries but 14 menu places, because the separator at code 60 takes a place
    // without having an entry. Every other family has as many places as entries.
    const SizeCase cases[] = {
        {F::Lithology, 42, 42}, {F::Accessory, 34, 34}, {F::StringerTexture, 13, 14}, {F::Fossil, 27, 27},
        {F::OilStain, 4, 4},    {F::Rounding, 4, 4},    {F::Sorting, 3, 3},           {F::PorosityType, 9, 9},
        {F::RockIndex, 10, 10}, {F::DepthLeft, 6, 6},   {F::DepthRight, 5, 5},
    };
    for (const SizeCase& c : cases) {
        const SymbolFamilyInfo& info = symbolFamilyInfo(c.family);
        EXPECT_EQ(info.family, c.family);
        EXPECT_EQ(info.entries.size(), c.entries);
        EXPECT_EQ(symbolMenuCount(c.family), c.menuCount);
        // Strictly rising codes also rule out a code that appears twice.
        for (std::size_t i = 1; i < info.entries.size(); ++i)
            EXPECT_LT(info.entries[i - 1].code, info.entries[i].code);
    }
    EXPECT_EQ(allSymbolFamilies().size(), 11u);
}

TEST(SymbolVocabulary, SubmenusAndBitmapWidths) {
    struct WidthCase {
        F family;
        const char* caption;
        int position;
        int narrow, wide;
    };
    // Left and Right share menu position 10. The rock index has no bitmap in either width, and
    // fossils are the one family narrower than 50 when wide.
    const WidthCase cases[] = {
        {F::Lithology, "&Lithology", 1, 75, 115},
        {F::Accessory, "&Accessories", 2, 10, 50},
        {F::StringerTexture, "&Stringers + Textures", 3, 10, 50},
        {F::Fossil, "&Fossil", 4, 10, 45},
        {F::OilStain, "Oil Stain", 5, 10, 50},
        {F::Rounding, "Rounding", 6, 10, 50},
        {F::Sorting, "Sorting", 7, 10, 50},
        {F::PorosityType, "Porosity", 8, 10, 50},
        {F::RockIndex, "Sneider Rock Index", 9, 0, 0},
        {F::DepthLeft, "Left", 10, 10, 50},
        {F::DepthRight, "Right", 10, 10, 50},
    };
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(c.caption);
        const SymbolFamilyInfo& info = symbolFamilyInfo(c.family);
        EXPECT_EQ(info.submenuCaption, c.caption);
        EXPECT_EQ(info.menuPosition, c.position);
        EXPECT_EQ(symbolBitmapWidth(c.family, false), c.narrow);
        EXPECT_EQ(symbolBitmapWidth(c.family, true), c.wide);
    }
    // These labels are checked only as fixed strings.
    EXPECT_EQ(symbolFamilyInfo(F::Lithology).routineLabel, "InitLithoMenuBMP");
    EXPECT_EQ(symbolFamilyInfo(F::OilStain).routineLabel, "InitOilStainMenuBMP");
}

// Menu position = code - first code; stringers keep the separator's place at 60.
TEST(SymbolVocabulary, MenuIndexOfCodes) {
    struct IndexCase {
        F family;
        int code;
        int index;
    };
    // Fossil 127 sits at 127 - 101 = 26, and stringer 64 at 64 - 51 = 13. A code on either side of
    // a family's range gives -1, for example Lithology 0 and 43.
    const IndexCase cases[] = {
        {F::Lithology, 1, 0},         {F::Lithology, 42, 41},       {F::Lithology, 43, -1},
        {F::Lithology, 0, -1},        {F::StringerTexture, 51, 0},  {F::StringerTexture, 61, 10},
        {F::StringerTexture, 64, 13}, {F::StringerTexture, 50, -1}, {F::StringerTexture, 65, -1},
        {F::Fossil, 101, 0},          {F::Fossil, 127, 26},         {F::Fossil, 128, -1},
        {F::DepthRight, 5, 4},        {F::DepthRight, 6, -1},
    };
    for (const IndexCase& c : cases)
        EXPECT_EQ(symbolMenuIndex(c.family, c.code), c.index) << c.code;
    // Code 60 has a menu place (61 maps to 10, not 9) but no entry of its own.
    EXPECT_EQ(findSymbol(F::StringerTexture, 60), nullptr);
    EXPECT_EQ(findSymbol(F::Lithology, 44), nullptr);
}

TEST(SymbolVocabulary, SlotCodesChooseTheirFamily) {
    struct SlotCase {
        int code;
        bool valid;
        F family;
        bool stringer;
    };
    // Slot codes 1 to 50 are accessories, 51 to 100 stringers and textures, and 101 to 150
    // fossils. Codes 0 and 151 and above are refused. Only 51 to 59 count as stringers, so 60 and
    // above are textures.
    const SlotCase cases[] = {
        {0, false, F::Accessory, false},       {1, true, F::Accessory, false},
        {50, true, F::Accessory, false},       {51, true, F::StringerTexture, true},
        {59, true, F::StringerTexture, true},  {60, true, F::StringerTexture, false},
        {61, true, F::StringerTexture, false}, {100, true, F::StringerTexture, false},
        {101, true, F::Fossil, false},         {150, true, F::Fossil, false},
        {151, false, F::Accessory, false},     {255, false, F::Accessory, false},
    };
    for (const SlotCase& c : cases) {
        // No valid slot code gives RockIndex, so a success that left this value unchanged would
        // fail the family check.
        F family = F::RockIndex;
        EXPECT_EQ(slotFamily(c.code, family), c.valid) << c.code;
        if (c.valid) {
            EXPECT_EQ(family, c.family) << c.code;
        }
        EXPECT_EQ(isStringerCode(c.code), c.stringer) << c.code;
    }
}

TEST(SymbolVocabulary, NamesAndPrintedLetters) {
    // Lithology 9 and 39 share a name, as do 11 and 41. The Delete code 37 and code 45, past the
    // table, both give an empty name.
    EXPECT_EQ(lithologyName(9), lithologyName(39));
    EXPECT_EQ(lithologyName(11), lithologyName(41));
    EXPECT_EQ(lithologyName(37), "");
    EXPECT_EQ(lithologyName(45), "");
    // One slot code reaches into whichever family its range picks: 21 is an accessory, 58 a
    // stringer and 110 a fossil. The separator 60 and code 0 give empty text.
    EXPECT_EQ(slotSymbolName(21), "Nodules");
    EXPECT_EQ(slotSymbolName(58), "Sandstone stringers");
    EXPECT_EQ(slotSymbolName(110), "Foraminifera");
    EXPECT_EQ(slotSymbolName(60), "");
    EXPECT_EQ(slotSymbolName(0), "");
    EXPECT_EQ(rockIndexShortName(10), "IV");
    EXPECT_EQ(rockIndexShortName(0), "");

    // Only codes 2 to 6 and 9 of the rock index can be chosen.
    std::vector<int> visible;
    // Only entries marked visible can be chosen. The loop collects their codes in table order.
    for (const SymbolEntry& e : symbolFamilyInfo(F::RockIndex).entries)
        if (e.visible) visible.push_back(e.code);
    EXPECT_EQ(visible, (std::vector<int>{2, 3, 4, 5, 6, 9}));

    // The last index in each of these arrays is one past its family's codes: 5 for 4 roundings, 4
    // for 3 sortings and 10 for 9 porosity types. That code and 0 both print as empty text.
    const char* roundness[] = {"", "A", "a", "R", "r", ""};
    for (int c = 0; c <= 5; ++c)
        EXPECT_EQ(roundnessPrintLetter(c), roundness[c]) << c;
    const char* sorting[] = {"", "w", "m", "p", ""};
    for (int c = 0; c <= 4; ++c)
        EXPECT_EQ(sortingPrintLetter(c), sorting[c]) << c;
    // Porosity letters always fill two characters, padded with a blank, such as "x " for code 1.
    const char* porosity[] = {"", "x ", "io", "v ", "p ", "m ", "o ", "f ", "e ", "fn", ""};
    for (int c = 0; c <= 10; ++c)
        EXPECT_EQ(porosityTypePrintLetters(c), porosity[c]) << c;
}
