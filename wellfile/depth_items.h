#pragma once
// The depth-column items of a depth record, decoded from the stored bytes of
// its fields, free of any toolkit: the log window and the printed depth
// columns read the same forms.
//
// Left item field (7 bytes): "SI" sidewall core, "NF" normal fault, "RF"
// reverse fault, the older core form "CO" + state + offset, recovered and lost
// tenths, or a packed tenths pattern. Right item field (3 bytes): "C" casing,
// "W" wireline test zone, "P" prifted interval, the older DST form ("0", "1"
// or "2" + offset + length), the older slide form ("S" + offset + length), or
// a packed tenths pattern. A lettered form and a pattern are tested
// independently of each other.
//
// Packed tenths pattern: the codes of the first three bytes form
// v = c1*65536 + c2*256 + c3; the field is a pattern when the hexadecimal form
// of c1 begins with "F" (0xF0..0xFF, and 0x0F); tenth j (0 at the top of the
// row) has the state (v >> 2j) & 3.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vt::wellfile::depthitems {

// Screen: the letters compare in upper case. Paper: exactly as stored.
enum class LetterCase { Ignore, Exact };

// Value of a position character of an item field: "0".."9" their value, "A"
// 10, anything else 0.
int positionValue(std::string_view c);

// --- Packed tenths pattern ------------------------------------------------------

using Tenths = std::array<std::uint8_t, 10>; // states 0..3, tenth 0 at the top

enum TenthState : std::uint8_t {
    TenthEmpty = 0,
    TenthInside = 1,   // cored but lost / inside a DST
    TenthBoundary = 2, // first or last tenth of a lost interval or a DST
    TenthFilled = 3,   // recovered core / slide
};

bool isPackedPattern(std::string_view field);
// The ten states of a pattern field (fields shorter than 3 bytes read as zero bytes).
Tenths packedTenths(std::string_view field);
// The three bytes of a pattern of ten states, marker included (the inverse).
std::string packTenths(const Tenths& states);

// What a tenth draws, given whether an interval (a lost core interval on the
// left, a DST on the right) is open when the tenth begins.
enum class TenthMark {
    None,
    Fill,            // state 3: the tenth filled over the item's width
    Edge,            // state 1: the edge line through the tenth; the interval is open
    EdgeAndCloseLow, // state 2 while open: edge through the tenth, a line across at its bottom; closes
    EdgeAndOpenHigh, // state 2 while closed: edge through the tenth, a line across at its top; opens
};

// Walks the tenths of consecutive rows; the open flag carries over from row
// to row (and, on paper, from call to call).
class TenthWalker {
public:
    TenthMark step(std::uint8_t state);
    bool open() const { return open_; }
    void reset() { open_ = false; }

private:
    bool open_ = false;
};

// --- Left item ---------------------------------------------------------------------

enum class LeftForm { None, SidewallCore, NormalFault, ReverseFault, OlderCore };

struct OlderCore {
    char state = ' ';  // '1' in the row where the core starts, '2' where it ends
    int offset = 0;    // tenths from the top of the row
    int recovered = 0; // tenths
    int lost = 0;      // tenths below the recovered part
};

struct LeftItem {
    LeftForm form = LeftForm::None;
    OlderCore core;               // form OlderCore
    std::optional<Tenths> tenths; // the field holds a packed pattern
};

LeftItem decodeLeftItem(std::string_view field, LetterCase letters = LetterCase::Ignore);

// --- Right item --------------------------------------------------------------------

enum class RightForm { None, Casing, WirelineTestZone, PriftedInterval, OlderDst, OlderSlide };

struct OlderInterval {
    char state = ' '; // DST: '1' starting row, '2' ending row, '0' between; slide: 'S'
    int offset = 0;   // tenths from the top of the row
    int length = 0;   // tenths
};

struct RightItem {
    RightForm form = RightForm::None;
    OlderInterval interval;       // forms OlderDst and OlderSlide
    std::optional<Tenths> tenths; // the field holds a packed pattern
};

RightItem decodeRightItem(std::string_view field, LetterCase letters = LetterCase::Ignore);

// --- Formation top -----------------------------------------------------------------

// The 6-byte field is written when its first byte is a digit, a letter or
// above ('0' or higher), or '-'. Returns the text to write, empty for none.
std::string formationTopText(std::string_view field);

// --- Camera pictures ------------------------------------------------------------

// The file of a camera picture record: the stored name (blanks trimmed) as a
// plain file name inside the wellfile's picture folder ("bitmaps" in any
// case), matched without regard to case. Empty when the name is blank, holds
// a path separator or "..", or names no file there: a stored name must never
// reach outside the wellfile.
std::filesystem::path cameraPicturePath(const std::filesystem::path& wellDirectory,
                                        std::string_view storedName);

} // namespace vt::wellfile::depthitems

namespace vt {
namespace depthitems = wellfile::depthitems;
}
