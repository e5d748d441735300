#pragma once
// The clean-up of stored fixed-width texts, shared by every part of the
// program: what a field holds once its padding and stray control characters
// are gone, and the folder part of a stored path.

#include <string>
#include <string_view>

namespace vt::wellfile {

// Removes line feeds, form feeds and NULs, keeps everything else in order, then
// trims blanks at both ends. A never-written field (all NUL) cleans to "".
std::string cleanText(std::string_view text);

// Blanks trimmed at both ends only.
std::string trimBlanks(std::string_view text);

// The text before the last '/' of a path. Wellfile paths on this system use
// '/' only; a path without one gives "".
std::string directoryOfPath(std::string_view path);

} // namespace vt::wellfile

namespace vt {
using namespace vt::wellfile;
} // namespace vt
