#pragma once
// PCX pictures and DCX (multi-page PCX) files, read and written without any
// toolkit. Every count and offset in the file is checked against the bytes
// present before it is used, so a damaged file gives an error, never a read
// outside the input or an allocation the input cannot fill.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "imageviewer/rgb_image.h"

namespace vt::imageviewer {

struct DecodedPicture {
    RgbImage image;
    std::string error; // why the bytes are not a picture; "" when decoded
    bool ok() const { return error.empty(); }
};

// Largest picture the decoder will build (pixels, and bytes of its stored
// scan lines), far above any camera's.
inline constexpr std::uint64_t kMaxPcxPixels = std::uint64_t(1) << 28;

// The first bytes look like a PCX header (maker byte 10, a known version and encoding).
bool looksLikePcx(std::span<const std::uint8_t> bytes);
// The first four bytes are the DCX mark (987654321, little-endian).
bool looksLikeDcx(std::span<const std::uint8_t> bytes);

// Monochrome, 2/4/8-bit palette, 1-bit planar (up to 16 colours) and 24-bit
// (three 8-bit planes, a fourth ignored) pictures, run-length coded or not.
DecodedPicture decodePcx(std::span<const std::uint8_t> bytes);

// The pages listed in a DCX file (0 when the bytes are not one).
int dcxPageCount(std::span<const std::uint8_t> bytes);
// Page `page` (0-based) of a DCX file.
DecodedPicture decodeDcx(std::span<const std::uint8_t> bytes, int page = 0);

// A 24-bit, run-length coded PCX (version 5) of a non-empty picture; empty
// when the picture has no pixels or is wider or higher than 65535.
std::vector<std::uint8_t> encodePcx(const RgbImage& image);
// A DCX file holding that PCX as its only page.
std::vector<std::uint8_t> encodeDcx(const RgbImage& image);

} // namespace vt::imageviewer
