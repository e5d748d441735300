#pragma once
// The form of a curve extension: one '.' and then ASCII letters and digits
// (".GAMMA", ".C1", ".CUSTOM3"). A curve's file name is the depth-record file
// name with its extension appended, so an extension read from a file or typed
// by the user is checked against this form before any path is built from it.

#include <string_view>

namespace vt::wellfile {

// The longest extension accepted: room for every catalogue and custom name.
constexpr std::size_t kMaxCurveExtension = 16;

bool isCurveExtension(std::string_view ext);

} // namespace vt::wellfile

namespace vt {
using namespace vt::wellfile;
} // namespace vt
