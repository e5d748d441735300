#pragma once
// The check the journal keeps of each page of a moved block: XXH3 (64 bits,
// seed 0), the same value on every processor. A processor with AVX2
// computes it twice as fast as the library's portable code does, which is
// most of what the journal of a shift of every curve costs beyond its writes.

#include <cstddef>
#include <cstdint>

namespace vt::wellfile {

std::uint64_t pageCheck(const std::uint8_t* bytes, std::size_t size);

} // namespace vt::wellfile
