#pragma once
// The program's version, from the project's version in the build; written
// into the error log and shown in the About box.

namespace vt::wellfile {

#ifndef VT_VERSION_MAJOR
#define VT_VERSION_MAJOR 0
#define VT_VERSION_MINOR 0
#define VT_VERSION_PATCH 0
#endif

constexpr int kVersionMajor = VT_VERSION_MAJOR;
constexpr int kVersionMinor = VT_VERSION_MINOR;
constexpr int kVersionRevision = VT_VERSION_PATCH;

} // namespace vt::wellfile

namespace vt {
using namespace vt::wellfile;
} // namespace vt
