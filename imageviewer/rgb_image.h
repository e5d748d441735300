#pragma once
// A picture as plain pixels: row by row, top row first, each pixel 0xFFRRGGBB
// (the byte order of a 32-bit RGB QImage, so the two share their rows).

#include <cstdint>
#include <vector>

namespace vt::imageviewer {

inline constexpr std::uint32_t rgb(int r, int g, int b) {
    return 0xFF000000u | (std::uint32_t(r & 0xFF) << 16) | (std::uint32_t(g & 0xFF) << 8) |
           std::uint32_t(b & 0xFF);
}
inline constexpr int redOf(std::uint32_t p) {
    return int((p >> 16) & 0xFF);
}
inline constexpr int greenOf(std::uint32_t p) {
    return int((p >> 8) & 0xFF);
}
inline constexpr int blueOf(std::uint32_t p) {
    return int(p & 0xFF);
}

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // width * height

    RgbImage() = default;
    RgbImage(int w, int h, std::uint32_t fill = rgb(0, 0, 0))
        : width(w), height(h), pixels(std::size_t(w) * std::size_t(h), fill) {}
    bool empty() const { return width <= 0 || height <= 0; }
    std::uint32_t at(int x, int y) const {
        return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }
    std::uint32_t& at(int x, int y) { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

} // namespace vt::imageviewer
