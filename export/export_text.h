#pragma once
// Text pieces every exporter writes: print zones and padding. Numbers are
// written through wellfile/numbers.h, files through wellfile/atomic_file.h.

#include <string>
#include <string_view>

namespace vt::exports::exporttext {

// Moves to the next print zone of 14 characters (the first item of a line
// starts at column 1 and needs no move).
void nextZone(std::string& line);
// Pads to 1-based column `col`; a line already past it gets one blank.
void toColumn(std::string& line, std::size_t col);
// Pads with blanks to `width` characters (longer text is kept whole).
std::string padRight(std::string_view text, std::size_t width);
// The bytes no export writes: the C0 controls (tab and line breaks among
// them; each writer turns a line break into its own form first) and DEL. An
// escape in a stored text must never reach a terminal, a script or a reader.
bool isControlByte(char c);
// A header field as one line of an output file: control bytes (carriage
// returns, tabs, escapes) dropped, so a damaged or hostile field cannot break
// the file's line structure.
std::string lineText(std::string_view text);

} // namespace vt::exports::exporttext

namespace vt {
namespace exporttext = exports::exporttext;
}
