#pragma once
// The depth lookups in the well header's tables: whether a sidewall core or a
// pressure point lies at a depth, and where the comments of a core are kept.

#include <array>
#include <string>

namespace vt::wellfile {

// One sidewall core slot: the 60 slots are searched as one list (header 1..20,
// .hdrV2 21..40, .hdrV3 41..60).
using SidewallDepths = std::array<std::string, 60>;
// "SI" when a sidewall core lies within `tolerance` of `depth` (in hundredths).
std::string sidewallCoreAt(float depth, float tolerance, const SidewallDepths& depths);

// "MDT" when a pressure point, snapped to the depth step, falls on `depth`.
std::string pressurePointAt(float depth, float step, const std::array<std::string, 60>& depths);

// The .hdrV2 text block that holds the two comment lines of core n (1..20).
int coreCommentBlock(int n);

} // namespace vt::wellfile

namespace vt {
using namespace vt::wellfile;
} // namespace vt
