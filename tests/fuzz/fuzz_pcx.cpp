// Arbitrary bytes read as a PCX picture and as a DCX file (each of its first
// pages); a decoded picture is written back and must read again unchanged.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "imageviewer/pcx_file.h"

using namespace vt::imageviewer;

namespace {

void checkRoundTrip(const RgbImage& image) {
    if (image.empty() || std::size_t(image.width) * std::size_t(image.height) > (1u << 16)) return;
    const auto bytes = encodePcx(image);
    const DecodedPicture again = decodePcx(bytes);
    if (!again.ok() || again.image.pixels != image.pixels) std::abort();
}

void checkDecoded(const DecodedPicture& d) {
    if (d.ok() && d.image.pixels.size() != std::size_t(d.image.width) * std::size_t(d.image.height))
        std::abort();
    if (!d.ok() && (d.error.empty() || !d.image.pixels.empty())) std::abort();
    if (d.ok()) checkRoundTrip(d.image);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    looksLikePcx(bytes);
    checkDecoded(decodePcx(bytes));
    const int pages = dcxPageCount(bytes);
    for (int page = 0; page < pages && page < 4; ++page)
        checkDecoded(decodeDcx(bytes, page));
    checkDecoded(decodeDcx(bytes, pages)); // one past the last page is refused
    return 0;
}
