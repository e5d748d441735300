#pragma once
// The one write through a descriptor the wellfile layer already holds open.
// It is for the layer's own guarded writers only: the change and the journal
// (under the well lock) and the atomic file. Everything else changes a well
// through applyChange and makes a whole file through AtomicFile;
// scripts/check-includes keeps this header inside wellfile/.

#include <cstddef>
#include <cstdint>

namespace vt::wellfile {

// Writes all `size` bytes at `offset`, going on after a short or interrupted
// write. False when the system refuses (errno says why; a write that takes
// nothing is ENOSPC).
bool writeAllAt(int fd, const void* data, std::size_t size, std::uint64_t offset);

} // namespace vt::wellfile
