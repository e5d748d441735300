// Symbol vocabularies: what each small code number of a depth record's symbol
// fields means - its menu item, name, tool description and picture file.
// Plain C++; shared by the log window, the printed log and the exporters.
#pragma once

#include <span>
#include <string_view>

namespace vt::wellfile {

// One submenu of "&Symbols" (depth-column items are split into their Left and
// Right submenus, since each side numbers its tools from 1).
enum class SymbolFamily {
    Lithology,
    Accessory,
    StringerTexture,
    Fossil,
    OilStain,
    Rounding,
    Sorting,
    PorosityType,
    RockIndex,
    DepthLeft,
    DepthRight,
};

struct SymbolEntry {
    int code;
    std::string_view menuItem;    // control name of the menu item, e.g. "MnuLitho(3)"
    std::string_view caption;     // menu caption
    std::string_view name;        // full name; empty where the system has none (lithology 37)
    std::string_view description; // what the main window keeps while the code is the current tool
    std::string_view picture;     // picture file in the program folder; empty when none
    bool visible = true;          // hidden rock index items cannot be chosen
};

struct SymbolFamilyInfo {
    SymbolFamily family;
    std::string_view submenuCaption;      // caption of the family's submenu
    int menuPosition;                     // position of that submenu in "&Symbols"
    std::string_view routineLabel;        // error label when its bitmaps are built
    int narrowWidth;                      // bitmap width W with "Symbol Hints" unticked; 0 = no bitmaps
    int wideWidth;                        // bitmap width W with "Symbol Hints" ticked
    int firstCode;                        // code at menu position 0
    std::span<const SymbolEntry> entries; // in code order
};

inline constexpr std::string_view kSymbolsMenu = "MnuSymbols";
inline constexpr std::string_view kSymbolsMenuCaption = "&Symbols";
inline constexpr std::string_view kSymbolHintsCaption = "Symbol Hints";
inline constexpr std::string_view kDepthColumnCaption = "Depth Column";
inline constexpr std::string_view kDeleteItemCaption = "Delete Item";
inline constexpr int kLithologyEraseCode = 37;
inline constexpr int kSymbolBitmapHeight = 10;
inline constexpr int kStringerScreenWidth = 25; // three stringers fill the lithology band
inline constexpr int kSymbolScreenWidth = 10;

std::span<const SymbolFamily> allSymbolFamilies();
const SymbolFamilyInfo& symbolFamilyInfo(SymbolFamily family);

// Entry of a code, or nullptr when the family has no such code.
const SymbolEntry* findSymbol(SymbolFamily family, int code);

// Index into the family's menu and bitmap table (code - first code), or -1
// when the code is outside the family's range.
int symbolMenuIndex(SymbolFamily family, int code);

// Number of menu positions of the family (stringers keep a gap at code 60).
int symbolMenuCount(SymbolFamily family);

// Bitmap width W: the left part of the picture that is kept.
int symbolBitmapWidth(SymbolFamily family, bool hints);

// Family of a symbol slot code of a depth record: accessories up to 50,
// stringers and textures 51 to 100, fossils 101 to 150. Returns false for 0
// and codes above 150.
bool slotFamily(int slotCode, SymbolFamily& family);
bool isStringerCode(int slotCode);

// Names used by the printed legend and the exporters; empty when the code has none.
std::string_view lithologyName(int code);
std::string_view slotSymbolName(int slotCode);
std::string_view rockIndexShortName(int code);

// Letters the printed log writes for the code columns; empty for 0 or unknown codes.
std::string_view roundnessPrintLetter(int code);
std::string_view sortingPrintLetter(int code);
std::string_view porosityTypePrintLetters(int code);

} // namespace vt::wellfile

namespace vt {
using namespace vt::wellfile;
} // namespace vt
