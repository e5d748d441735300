// XXH3 compiled for AVX2 (see page_check.h). This file includes nothing of
// the C++ library: an inline function it made would be built for AVX2 too,
// and the linker could keep that copy for callers on any processor. The
// hash's own functions are file-local here.
#define XXH_INLINE_ALL
#include <xxhash.h>

namespace vt::wellfile {

uint64_t pageCheckAvx2(const uint8_t* bytes, size_t size);

uint64_t pageCheckAvx2(const uint8_t* bytes, size_t size) {
    return XXH3_64bits(bytes, size);
}

} // namespace vt::wellfile
