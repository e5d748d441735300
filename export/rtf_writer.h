#pragma once
// A small rich-text writer: plain text in a fixed-pitch font with chosen
// ranges set in bold. '\', '{' and '}' are escaped, every character outside
// ASCII is written as a Unicode escape, so the file itself is pure ASCII.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

struct RtfBold {
    std::size_t offset = 0; // byte offset into the text
    std::size_t length = 0;
};

// The whole document. Line ends (CR LF or LF) become paragraph ends.
std::string RtfDocument(std::string_view utf8Text, const std::vector<RtfBold>& bold);

} // namespace vt
