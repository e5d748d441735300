// The symbol tool state: initial tools, what a menu pick stores and which
// column it makes current.
#include <gtest/gtest.h>

#include "editing/symbol_tools.h"

using namespace vt;

// A fresh SymbolTools already holds a tool for every family, and no column is current. Stringer
// textures show code 51 for tool 1 and fossils start at code 101.
TEST(SymbolTools, InitialTools) {
    SymbolTools t;
    EXPECT_EQ(t.code(SymbolFamily::Lithology), 37);
    EXPECT_EQ(t.description(SymbolFamily::Lithology), "lithology:  Delete");
    EXPECT_EQ(t.tool(SymbolFamily::StringerTexture), 1);
    EXPECT_EQ(t.code(SymbolFamily::StringerTexture), 51);
    EXPECT_EQ(t.code(SymbolFamily::Fossil), 101);
    EXPECT_EQ(t.code(SymbolFamily::RockIndex), 1);
    EXPECT_EQ(t.code(SymbolFamily::DepthRight), 1);
    EXPECT_EQ(t.toolFamily(), ToolFamily::Lithology);
    EXPECT_EQ(t.currentColumn(), kNoColumn);
}

// A pick per family: the stored tool, its description and the current column.
TEST(SymbolTools, PicksSetToolAndColumn) {
    // code is what choose is given; tool is what tool() must then report. For stringer textures
    // the tool is code − 50 (53 → 3), and for fossils it is code − 100 (104 → 4).
    struct Case {
        SymbolFamily family;
        int code;
        int tool;
        const char* description;
        int column;
    };
    const Case cases[] = {
        {SymbolFamily::Lithology, 40, 40, "Lithology:  Shale Brn", kLithologyColumn},
        {SymbolFamily::Accessory, 23, 23, "Mineral:  Pyrite", kLithologyColumn},
        {SymbolFamily::StringerTexture, 53, 3, "Stringer:  Gyp", kLithologyColumn},
        {SymbolFamily::Fossil, 104, 4, "Fossils:  Brach", kLithologyColumn},
        {SymbolFamily::OilStain, 4, 4, "Oil Stain:  Live", kOilStainColumn},
        {SymbolFamily::Rounding, 2, 2, "Roundness: Sub. Ang.", kRoundingColumn},
        {SymbolFamily::Sorting, 3, 3, "Sorting:  Poor", kSortingColumn},
        {SymbolFamily::PorosityType, 7, 7, "Porosity: Frac", kPorosityTypeColumn},
        {SymbolFamily::DepthLeft, 2, 2, "Core", kLeftDepthColumn},
        {SymbolFamily::DepthRight, 5, 5, "Slide/Rotate", kRightDepthColumn},
    };
    // Each case starts from a fresh object, so the column set by one pick cannot carry into the
    // next.
    for (const auto& c : cases) {
        SymbolTools t;
        // ASSERT ends the test at the first refused pick, since the checks after it would be
        // meaningless.
        ASSERT_TRUE(t.choose(c.family, c.code)) << c.description;
        EXPECT_EQ(t.tool(c.family), c.tool) << c.description;
        EXPECT_EQ(t.code(c.family), c.code) << c.description;
        EXPECT_EQ(t.description(c.family), c.description);
        // Lithology, accessory, stringer texture and fossil picks all make kLithologyColumn
        // current; each other family has its own column.
        EXPECT_EQ(t.currentColumn(), c.column) << c.description;
    }
}

TEST(SymbolTools, RockIndexLeavesTheColumnAndUnknownCodesChangeNothing) {
    SymbolTools t;
    // A sorting pick first makes kSortingColumn current, so the rock-index pick can be seen to
    // leave that column alone.
    t.choose(SymbolFamily::Sorting, 1);
    ASSERT_TRUE(t.choose(SymbolFamily::RockIndex, 9));
    EXPECT_EQ(t.currentColumn(), kSortingColumn);
    EXPECT_EQ(t.description(SymbolFamily::RockIndex), "Sneider Rock type: III");

    // choose returns false for a code with no entry and changes nothing. The stringer code stays
    // at its initial 51, and the current column is unchanged.
    EXPECT_FALSE(t.choose(SymbolFamily::StringerTexture, 60)) << "code 60 does not exist";
    EXPECT_FALSE(t.choose(SymbolFamily::Accessory, 35));
    EXPECT_EQ(t.code(SymbolFamily::StringerTexture), 51);
    EXPECT_EQ(t.currentColumn(), kSortingColumn);
}
