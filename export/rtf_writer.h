#pragma once
// A small rich-text writer: plain text in a fixed-pitch font with chosen
// ranges set in bold (or underlined), optional tab stops and centred
// paragraphs. '\', '{' and '}' are escaped, a tab character becomes a tab,
// every character outside ASCII is written as a Unicode escape, so the file
// itself is pure ASCII.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vt::exports {

struct RtfBold {
    std::size_t offset = 0; // byte offset into the text
    std::size_t length = 0;
};

// A styled range of the text.
struct RtfSpan {
    std::size_t offset = 0; // byte offset into the text
    std::size_t length = 0;
    bool bold = false;
    bool underline = false;
};

// Page, font and paragraph settings of a whole document (twips, half points).
struct RtfLayout {
    RtfLayout() = default; // set field by field (and never mistaken for a list of bold ranges)
    std::string font = "Courier New";
    int halfPoints = 18;
    int paperWidth = 11906;
    int paperHeight = 16838;
    int marginLeft = 1134;
    int marginRight = 1134;
    int marginTop = 1134;
    int marginBottom = 1134;
    bool landscape = false;
    std::vector<int> tabStops; // from the left margin
    std::vector<RtfSpan> spans;
    std::vector<std::size_t> centredParagraphs; // paragraph numbers, from 0
};

// The whole document. Line ends (CR LF or LF) become paragraph ends.
std::string rtfDocument(std::string_view utf8Text, const std::vector<RtfBold>& bold);
std::string rtfDocument(std::string_view utf8Text, const RtfLayout& layout);

} // namespace vt::exports

namespace vt {
using namespace vt::exports;
} // namespace vt
