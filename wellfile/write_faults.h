#pragma once
// Tests only: a full disk on demand. After `bytes` more bytes have gone to
// atomic files, every further write fails as a full disk would (ENOSPC);
// a negative value turns the fault off again.

#include <cstdint>

namespace vt::wellfile {

void failWritesAfterForTests(std::int64_t bytes);

} // namespace vt::wellfile

namespace vt {
using namespace vt::wellfile;
} // namespace vt
