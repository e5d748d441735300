#pragma once
// How large a file of a well can honestly be, so that outside input (an
// archive, a transfer) that claims more is refused before it fills a disk or
// the memory. A log holds at most kMaxCreateSteps depth steps and no record
// of any file is longer than a lithology text (528 bytes), so no file of the
// log grows past one such record per step; pictures and report documents kept
// with the well get a generous cap of their own.

#include <cstdint>

#include "wellfile/wellfile.h"

namespace vt::wellfile {

inline constexpr std::uint64_t kLongestRecordBytes = 528;
inline constexpr std::uint64_t kMaxWellFileBytes = std::uint64_t(kMaxCreateSteps) * kLongestRecordBytes;
inline constexpr std::uint64_t kMaxPictureBytes = std::uint64_t(256) << 20;

// A text or picture pointer of a depth record is a 16-bit number, so a pool
// never holds more records than this that anything refers to.
inline constexpr std::int64_t kMaxPointedRecords = 32767;

} // namespace vt::wellfile

namespace vt {
using namespace vt::wellfile;
} // namespace vt
