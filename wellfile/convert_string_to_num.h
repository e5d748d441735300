#pragma once
// Small routines shared by every part of the program (the ConvertStringToNum
// module): the clean-up of stored fixed-width texts, the lenient number reader,
// the free number form, the directory of a path and the depth lookups in the
// header's sidewall core and pressure point tables.

#include <array>
#include <string>
#include <string_view>

#include "wellfile/numbers.h"

namespace vt {

// Removes line feeds, form feeds and NULs, keeps everything else in order, then
// trims blanks at both ends. A never-written field (all NUL) cleans to "".
std::string CleanText(std::string_view text);

// Blanks trimmed at both ends only.
std::string TrimBlanks(std::string_view text);

// The text before the last '/' of a path. Wellfile paths on this system use
// '/' only; a path without one gives "".
std::string DirectoryOfPath(std::string_view path);

// One sidewall core slot: the 60 slots are searched as one list (header 1..20,
// .hdrV2 21..40, .hdrV3 41..60).
using SidewallDepths = std::array<std::string, 60>;
// "SI" when a sidewall core lies within `tolerance` of `depth` (in hundredths).
std::string SidewallCoreAt(float depth, float tolerance, const SidewallDepths& depths);

// "MDT" when a pressure point, snapped to the depth step, falls on `depth`.
std::string PressurePointAt(float depth, float step, const std::array<std::string, 60>& depths);

// The .hdrV2 text block that holds the two comment lines of core n (1..20).
int CoreCommentBlock(int n);

// Value of a position character of the depth column: "0".."9" their value,
// "A" 10, anything else 0.
int PositionValue(std::string_view c);

} // namespace vt
