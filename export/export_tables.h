#pragma once
// The code tables of the export files: what the LAS 3.0 text columns and the
// XML lookup blocks write for each code of a depth record. Every lookup is
// bounds-checked: a code outside a table reads as empty, never past its end.

#include <optional>
#include <span>
#include <string_view>

namespace vt::exports::exporttables {

// LAS 3.0 text columns.
std::string_view lasLithology(int code);       // 0..42; 0 and unknown codes ""
std::string_view lasAccessory(int slotCode);   // 1..34, 51..59, 61..64, 101..127
std::string_view lasGrainSize(int bits);       // "VC" .. "SLT"
std::string_view lasRoundness(int code);       // 1..4: "A" "a" "R" "r"
std::string_view lasSorting(int code);         // 1..3: "W" "M" "P"
std::string_view oilStainWord(int code);       // 1..4: "DEAD" .. "LIVE"
std::string_view lasPercentPorosity(double e); // "8" "7" "4" "2" "1"
std::string_view lasPorosityType(int code);    // 1..9: "X" .. "H"
std::string_view rockIndexText(int code);      // 0..13; " " for 0 and 11..13

// XML lookup tables.
std::string_view xmlLithology(int code); // 0..42
std::string_view xmlAccessory(int slotCode);
std::string_view xmlPorosityType(int code); // 0..9
std::string_view xmlRounding(int code);     // 0..4
std::string_view xmlSorting(int code);      // 0..3
std::string_view xmlGrainSize(int cls);     // 0..6
// The accessory codes the XML lists: 0..34, 51..59, 61..64, 101..127.
std::span<const int> xmlAccessoryCodes();

// Data-base exports (PPDM, Geolog). The rock class a lithology code belongs
// to, with the code each format writes for it (" " for the codes that name no
// rock, 32..36); nothing for a code outside the classes.
struct RockClass {
    std::string_view ppdm;
    std::string_view geolog;
};
std::optional<RockClass> rockClassOf(int lithology);
// The porosity grade digit of a half's bits, halved on the low-porosity scale:
// "8" 16..31, "7" 8..15, "4" 4..7, "2" 2..3, "1" 1, else "".
std::string_view porosityGrade(int bits, bool lowPorosity);
// The grain size code of a half's bits: "C" 32..63, "9" 16..31, "8" 8..15,
// "6" 4..7, "4" 2..3, "2" 1, else "".
std::string_view grainSizeCode(int bits);

// Grain-size class of a half's bits: 1 for 1, 2 for 2-3, 3 for 4-7, 4 for
// 8-15, 5 for 16-31, 6 for 32-64, else 0.
int grainSizeClass(int bits);
// Percent porosity of a half's bits: 6, 12, 18, 24, 30 for 1, 2-3, 4-7, 8-15,
// 16-32, halved on the low-porosity scale; else 0.
int percentPorosity(int bits, bool lowPorosity);

} // namespace vt::exports::exporttables

namespace vt {
namespace exporttables = exports::exporttables;
}
