/*
 * Maps the small integer codes of a depth record to the text that the LAS 3.0 columns, the XML
 * lookup blocks and the PPDM and Geolog data-base exports write. Most lookups index a fixed array
 * through at(), which turns a code outside the array into an empty view. The accessory codes are
 * sparse, so they sit in one pair table that is searched linearly, and the XML code list is copied
 * from that same table at compile time. The bit functions sort a half's value into bands by powers
 * of two (1, 2-3, 4-7, 8-15, and so on), each function with its own output per band.
 */
#include "export/export_tables.h"

#include <initializer_list>

#include <array>
#include <cmath>
#include <utility>

namespace vt::exports::exporttables {
namespace {

// Negative codes and codes at or past N both give an empty view, so a damaged record cannot read
// outside a table; e.g. at(kLasSorting, 4) is empty because that table holds only codes 0..3.
template <std::size_t N> std::string_view at(const std::array<std::string_view, N>& table, int code) {
    return code >= 0 && std::size_t(code) < N ? table[std::size_t(code)] : std::string_view();
}

// Indexed directly by lithology code 0..42; lasLithology never reads entry 0, so code 0 writes an
// empty column rather than this entry.
constexpr std::array<std::string_view, 43> kLasLithology = {
    " ",      "BR",     "CG",    "SS",    "SLT",     "SH G",    "SH BL", "SH LT", "SH DK", "SH C",   "C G",
    "C C",    "B",      "CH LT", "CH DK", "MRL CAL", "MRL DOL", "LS M",  "LS G",  "DOL P", "DOL S",  "SD",
    "ANHY P", "ANHY S", "GYP",   "S",     "COAL",    "COAL I",  "IGN B", "IGN A", "TUFF",  "W TUFF", "META",
    "KARST",  "NS",     "N/I",   "Q",     "",        "UN",      "SH C",  "SH B",  "C C",   "C B"};

// The same 43 codes as kLasLithology in the XML spelling; unlike the LAS lookup, xmlLithology
// returns entry 0 for code 0.
constexpr std::array<std::string_view, 43> kXmlLithology = {
    "NS",     "BREC",     "CG",       "SS",     "SLT",    "SH G",     "SH BL",   "SH LT",   "SH DK",
    "SH C",   "CLST GRY", "CLST COL", "BENT",   "CH LT",  "CH DK",    "MRL CAL", "MRL DOL", "LS M",
    "LS G",   "DOL P",    "DOL S",    "SID",    "ANHY P", "ANHY S",   "GYP",     "SALT",    "COAL",
    "COAL I", "IGN B",    "IGN A",    "TUFF",   "W TUFF", "META",     "KARST",   "NS",      "NS",
    "NS",     "NS",       "UN",       "SH COL", "SH BRN", "CLST COL", "CLST BRN"};

using Pair = std::pair<int, std::string_view>;
// Accessory codes are sparse (0..34, 51..59, 61..64, 101..127), so they are kept as code/text
// pairs rather than an array; accessory() searches them linearly and kXmlAccessoryCodes copies
// their codes in this order.
constexpr Pair kAccessories[] = {{0, " "},
                                 {1, "AnTic"},
                                 {2, "Argillite"},
                                 {3, "Argillaceous"},
                                 {4, "Bent"},
                                 {5, "Cem Bit Subst."},
                                 {6, "Brec"},
                                 {7, "Calca"},
                                 {8, "Carbo"},
                                 {9, "Ch D"},
                                 {10, "Ch L"},
                                 {11, "Ch T"},
                                 {12, "Dol"},
                                 {13, "Feld"},
                                 {14, "Ferr Pell"},
                                 {15, "Ferr"},
                                 {16, "Glau"},
                                 {17, "Gyps"},
                                 {18, "Hvy Min"},
                                 {19, "Kao"},
                                 {20, "Min"},
                                 {21, "Nod"},
                                 {22, "Phos"},
                                 {23, "Pyr"},
                                 {24, "Salt"},
                                 {25, "Sdy Grns"},
                                 {26, "Sdy"},
                                 {27, "Lam Sh"},
                                 {28, "Sil"},
                                 {29, "Silty"},
                                 {30, "Tuff"},
                                 {31, "Pebb"},
                                 {32, "Coal"},
                                 {33, "Sid"},
                                 {34, "Mic"},
                                 {51, "Anhy str"},
                                 {52, "Dol str"},
                                 {53, "Gyp str"},
                                 {54, "Lime str"},
                                 {55, "Marl Cal str"},
                                 {56, "Marl Dol str"},
                                 {57, "Silt str"},
                                 {58, "Sand str"},
                                 {59, "Sid str"},
                                 {61, "Earthy"},
                                 {62, "Chalky"},
                                 {63, "Lithographic"},
                                 {64, "Cryptocrystalline"},
                                 {101, "Amph"},
                                 {102, "Belem"},
                                 {103, "Bio"},
                                 {104, "Brach"},
                                 {105, "Bryozoa"},
                                 {106, "Coral"},
                                 {107, "Crin"},
                                 {108, "Echi"},
                                 {109, "Fish Rem"},
                                 {110, "Foram"},
                                 {111, "Fossil"},
                                 {112, "Gastro"},
                                 {113, "Intra"},
                                 {114, "Ool"},
                                 {115, "Oot"},
                                 {116, "Ostr"},
                                 {117, "Pele"},
                                 {118, "Pellet"},
                                 {119, "Piso"},
                                 {120, "Pl Rem"},
                                 {121, "Scaph"},
                                 {122, "Skel"},
                                 {123, "Strom"},
                                 {124, "Ceph"},
                                 {125, "Non Des"},
                                 {126, "Lam"},
                                 {127, "Pl Sp"}};

// Built at compile time from kAccessories, so the 75 must equal that table's entry count: a longer
// table would index past the array during constant evaluation, and a shorter one would leave
// trailing codes of 0.
constexpr std::array<int, 75> kXmlAccessoryCodes = [] {
    std::array<int, 75> codes{};
    std::size_t i = 0;
    for (const auto& p : kAccessories)
        codes[i++] = p.first;
    return codes;
}();

// Linear search; a code missing from the table, e.g. 40 or 128, gives an empty view.
std::string_view accessory(int code) {
    for (const auto& p : kAccessories)
        if (p.first == code) return p.second;
    return {};
}

constexpr std::array<std::string_view, 5> kOilStain = {"", "DEAD", "QUEST", "SPOTTY", "LIVE"};
constexpr std::array<std::string_view, 14> kRockIndex = {" ",   "I",   "IA",  "IB", "IC", "ID", "II",
                                                         "IIA", "IIB", "III", "IV", " ",  " ",  " "};
constexpr std::array<std::string_view, 5> kLasRoundness = {"", "A", "a", "R", "r"};
constexpr std::array<std::string_view, 4> kLasSorting = {"", "W", "M", "P"};
constexpr std::array<std::string_view, 10> kLasPorosityType = {"",  "X", "L", "V", "P",
                                                               "M", "R", "F", "E", "H"};
constexpr std::array<std::string_view, 10> kXmlPorosityType = {
    "", "INTRX", "INTROOL", "VUGGY", "PINPNT", "MOLDIC", "ORG", "FRAC", "EARTHY", "FENEST"};
constexpr std::array<std::string_view, 5> kXmlRounding = {"", "ANG", "SBANG", "RND", "SBRND"};
constexpr std::array<std::string_view, 4> kXmlSorting = {"", "WELL", "MODERATE", "POOR"};
constexpr std::array<std::string_view, 7> kXmlGrainSize = {"",       "Silty",  "Very fine",  "Fine",
                                                           "Medium", "Coarse", "Very Coarse"};

} // namespace

// Code 0 is excluded here rather than read from the table, so an unset lithology leaves the LAS
// column empty.
std::string_view lasLithology(int code) {
    return code == 0 ? std::string_view() : at(kLasLithology, code);
}
// Code 0 is the unset slot and writes nothing in LAS, although the pair table holds a blank for
// it.
std::string_view lasAccessory(int code) {
    return code == 0 ? std::string_view() : accessory(code);
}

// Bands by powers of two: e.g. 12 falls in 8..15 and gives "M"; 0, negatives and values above 63
// give empty.
std::string_view lasGrainSize(int g) {
    if (g >= 32 && g <= 63) return "VC";
    if (g >= 16 && g <= 31) return "C";
    if (g >= 8 && g <= 15) return "M";
    if (g >= 4 && g <= 7) return "F";
    if (g == 2 || g == 3) return "VF";
    if (g == 1) return "SLT";
    return {};
}
std::string_view lasRoundness(int code) {
    return at(kLasRoundness, code);
}
std::string_view lasSorting(int code) {
    return at(kLasSorting, code);
}
std::string_view oilStainWord(int code) {
    return at(kOilStain, code);
}
// Compares a double, so only values inside a band match; e.g. 5 gives "4", while 3.5 or 0 give
// empty.
std::string_view lasPercentPorosity(double e) {
    if (e >= 16 && e <= 31) return "8";
    if (e >= 8 && e <= 15) return "7";
    if (e >= 4 && e <= 7) return "4";
    if (e >= 2 && e <= 3) return "2";
    if (e == 1) return "1";
    return {};
}
std::string_view lasPorosityType(int code) {
    return at(kLasPorosityType, code);
}
std::string_view rockIndexText(int code) {
    return at(kRockIndex, code);
}

std::string_view xmlLithology(int code) {
    return at(kXmlLithology, code);
}
// Code 34 is written as "Mica" in the XML; every other code takes the text of the shared accessory
// table.
std::string_view xmlAccessory(int code) {
    return code == 34 ? std::string_view("Mica") : accessory(code);
}
std::string_view xmlPorosityType(int code) {
    return at(kXmlPorosityType, code);
}
std::string_view xmlRounding(int code) {
    return at(kXmlRounding, code);
}
std::string_view xmlSorting(int code) {
    return at(kXmlSorting, code);
}
std::string_view xmlGrainSize(int cls) {
    return at(kXmlGrainSize, cls);
}
std::span<const int> xmlAccessoryCodes() {
    return kXmlAccessoryCodes;
}

// Example: bits 20 lie in 16..31 and give class 5, which xmlGrainSize turns into "Coarse".
int grainSizeClass(int g) {
    if (g == 1) return 1;
    if (g >= 2 && g <= 3) return 2;
    if (g >= 4 && g <= 7) return 3;
    if (g >= 8 && g <= 15) return 4;
    if (g >= 16 && g <= 31) return 5;
    if (g >= 32 && g <= 64) return 6;
    return 0;
}

// The band value is halved with rounding on the low-porosity scale, and every band value is even,
// so the halving is exact; e.g. bits 5 give 18 normally and 9 when low. Bits 0, negatives or
// values above 32 give 0.
int percentPorosity(int p, bool low) {
    int v = 0;
    if (p == 1)
        v = 6;
    else if (p >= 2 && p <= 3)
        v = 12;
    else if (p >= 4 && p <= 7)
        v = 18;
    else if (p >= 8 && p <= 15)
        v = 24;
    else if (p >= 16 && p <= 32)
        v = 30;
    return low ? int(std::lround(v / 2.0)) : v;
}

// Codes 0, 37, 38 and anything above 42 belong to no row and give nothing; codes 32..36 give the
// blank class.
std::optional<RockClass> rockClassOf(int c) {
    // The grouping of the lithology codes, one row a class.
    struct Row {
        std::initializer_list<int> codes;
        RockClass rock;
    };
    static const Row kClasses[] = {
        {{1}, {"F", "BR"}},
        {{2}, {"E", "CG"}},
        {{3}, {"J", "SS"}},
        {{4}, {"I", "ST"}},
        {{5, 6, 7, 8, 9, 39, 40}, {"S", "SH"}},
        {{10, 11, 41, 42}, {"C", "C"}},
        {{12}, {"B", "B"}},
        {{13, 14}, {"H", "CH"}},
        {{15, 16}, {"M", "M"}},
        {{17, 18}, {"L", "LS"}},
        {{19, 20}, {"D", "DOL"}},
        {{21}, {"R", "SD"}},
        {{22, 23}, {"A", "ANHY"}},
        {{24}, {"G", "GYP"}},
        {{25}, {"T", "HAL"}},
        {{26, 27}, {"Q", "CO"}},
        {{28, 29}, {"X", "X"}},
        {{30, 31}, {"V", "VR"}},
        {{32, 33, 34, 35, 36}, {" ", " "}},
    };
    // Searches the rows in order and returns the first row holding c; no code appears in two rows.
    for (const Row& row : kClasses)
        for (int code : row.codes)
            if (code == c) return row.rock;
    return std::nullopt;
}

// The bits are divided as a double, so a halved value between bands matches none: e.g. bits 5 low
// give 2.5 and grade "2", but bits 3 low give 1.5 and an empty grade.
std::string_view porosityGrade(int bits, bool lowPorosity) {
    const double v = double(bits) / (lowPorosity ? 2.0 : 1.0);
    if (v >= 16 && v <= 31) return "8";
    if (v >= 8 && v <= 15) return "7";
    if (v >= 4 && v <= 7) return "4";
    if (v >= 2 && v <= 3) return "2";
    if (v == 1) return "1";
    return "";
}

// Example: bits 40 give "C", and bits 64 give empty because the top band stops below 64.
std::string_view grainSizeCode(int b) {
    if (b >= 32 && b < 64) return "C";
    if (b >= 16 && b < 32) return "9";
    if (b >= 8 && b <= 15) return "8";
    if (b >= 4 && b <= 7) return "6";
    if (b >= 2 && b <= 3) return "4";
    if (b == 1) return "2";
    return "";
}

} // namespace vt::exports::exporttables
