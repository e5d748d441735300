#pragma once
// The symbol tool state of the main window: the current code of each symbol
// family with its description, the tool family the lithology column works
// with, and the current column. Plain C++; the symbol menus change it.

#include <array>
#include <string>

#include "wellfile/symbol_vocabulary.h"

namespace vt::editing {

// Column identifiers of the log (the bands of the log window).
enum Column : int {
    kNoColumn = 0,
    kOilStainColumn = 1,
    kPorosityTypeColumn = 2,
    kLithologyColumn = 3,
    kGrainSizeColumn = 4,
    kRoundingColumn = 5,
    kSortingColumn = 6,
    kPercentPorosityColumn = 7,
    kLithologyTextColumn = 8,
    kEngineeringTextColumn = 9,
    kLeftDepthColumn = 10,
    kRightDepthColumn = 11,
    kRockIndexColumn = 12,
    kExtraTextColumn = 13,
};

// The four tool families of the lithology column.
enum class ToolFamily : int { Lithology = 1, Accessories = 2, StringersTexture = 3, Fossil = 4 };

class SymbolTools {
public:
    // The initial tools: lithology 37 (the erase tool), every other family 1,
    // tool family Lithology, no current column, and none picked yet: until the
    // user picks one, a click on the log only selects.
    SymbolTools();

    // A pick of a symbol menu: `code` as the vocabulary numbers it (stringers
    // 51..64, fossils 101..127, the rest from 1). Sets the family's tool, its
    // description and the current column; rock index leaves the column as it was.
    // Returns false (and changes nothing) for a code the family's menu cannot choose.
    bool choose(SymbolFamily family, int code);
    void chooseToolFamily(ToolFamily f) {
        toolFamily_ = f;
        picked_ = true;
    }
    // Whether the user has picked a tool from the Symbols menu yet.
    bool picked() const { return picked_; }

    // The menu index the handler stores (stringers and fossils count from 1).
    int tool(SymbolFamily family) const { return tools_[std::size_t(family)]; }
    // The vocabulary code of the current tool of a family.
    int code(SymbolFamily family) const;
    const std::string& description(SymbolFamily family) const { return descriptions_[std::size_t(family)]; }
    ToolFamily toolFamily() const { return toolFamily_; }
    int currentColumn() const { return currentColumn_; }
    void setCurrentColumn(int c) { currentColumn_ = c; }

private:
    std::array<int, 11> tools_{};
    std::array<std::string, 11> descriptions_{};
    ToolFamily toolFamily_ = ToolFamily::Lithology;
    int currentColumn_ = kNoColumn;
    bool picked_ = false;
};

// What the status bar says before a tool is picked.
inline constexpr const char* kNoToolText = "No tool: pick one from the Symbols menu";

} // namespace vt::editing

namespace vt {
using namespace vt::editing;
} // namespace vt
