#pragma once
// Windows-1252 <-> UTF-8. Wellfiles were written on Windows, so every text
// field on disk is in that code page; in memory the program holds UTF-8.

#include <string>
#include <string_view>

namespace vt::wellfile {

// Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D are unassigned in the code page; they
// are carried through as the C1 control of the same number so nothing is lost.
std::string cp1252ToUtf8(std::string_view bytes);

// Appends one character as UTF-8 (the imports decode UTF-16 through it too).
void appendUtf8(std::string& out, char32_t c);

// True when `s` is well-formed UTF-8.
bool isUtf8(std::string_view s);

// Characters outside the code page become '?'. Malformed UTF-8 bytes are taken
// as Latin-1, which is what a user pasting old text most likely meant.
std::string utf8ToCp1252(std::string_view utf8);

} // namespace vt::wellfile

namespace vt {
using namespace vt::wellfile;
} // namespace vt
