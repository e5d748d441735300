#include "wellfile/page_check.h"

#include <xxhash.h>

namespace vt::wellfile {

#ifdef VT_PAGE_CHECK_AVX2
// page_check_avx2.cpp, compiled for AVX2: called only where the processor has it.
std::uint64_t pageCheckAvx2(const std::uint8_t* bytes, std::size_t size);
#endif

std::uint64_t pageCheck(const std::uint8_t* bytes, std::size_t size) {
#ifdef VT_PAGE_CHECK_AVX2
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) return pageCheckAvx2(bytes, size);
#endif
    return XXH3_64bits(bytes, size);
}

} // namespace vt::wellfile
