/*
 * Keeps the current tool of each symbol family as a 1-based menu index, converting to and from
 * vocabulary codes with the family's first code, and moves the current column to where a newly
 * chosen family's tool applies.
 */
#include "editing/symbol_tools.h"

namespace vt::editing {
namespace {

int columnAfterChoice(SymbolFamily f, int current) {
    switch (f) {
    case SymbolFamily::Lithology:
    case SymbolFamily::Accessory:
    case SymbolFamily::StringerTexture:
    case SymbolFamily::Fossil:
        return kLithologyColumn;
    case SymbolFamily::OilStain:
        return kOilStainColumn;
    case SymbolFamily::Rounding:
        return kRoundingColumn;
    case SymbolFamily::Sorting:
        return kSortingColumn;
    case SymbolFamily::PorosityType:
        return kPorosityTypeColumn;
    case SymbolFamily::RockIndex:
        return current;
    case SymbolFamily::DepthLeft:
        return kLeftDepthColumn;
    case SymbolFamily::DepthRight:
        return kRightDepthColumn;
    }
    return current;
}

} // namespace

SymbolTools::SymbolTools() {
    for (SymbolFamily f : allSymbolFamilies()) {
        const auto& info = symbolFamilyInfo(f);
        // Each choose call marks a pick and moves the column, so the fields below are reset
        // afterwards; their order matters.
        choose(f, f == SymbolFamily::Lithology ? kLithologyEraseCode : info.firstCode);
    }
    toolFamily_ = ToolFamily::Lithology;
    currentColumn_ = kNoColumn;
    picked_ = false;
}

bool SymbolTools::choose(SymbolFamily family, int code) {
    const SymbolEntry* e = findSymbol(family, code);
    if (!e) return false;
    const auto& info = symbolFamilyInfo(family);
    // Stored relative to the family's first code: if that is 101, code 105 is kept as 5.
    tools_[std::size_t(family)] = code - info.firstCode + 1;
    descriptions_[std::size_t(family)] = std::string(e->description);
    currentColumn_ = columnAfterChoice(family, currentColumn_);
    picked_ = true;
    return true;
}

int SymbolTools::code(SymbolFamily family) const {
    return symbolFamilyInfo(family).firstCode + tools_[std::size_t(family)] - 1;
}

} // namespace vt::editing
