#pragma once
// Pictures written into the program folder (symbol, grid and logo bitmaps):
// encoded in memory and replaced whole through the atomic file, so a failure
// never leaves a torn picture.

#include <QImage>

#include <filesystem>

namespace vt::plot {

// False when the picture cannot be encoded or the file cannot be written.
bool writeImageFile(const QImage& image, const std::filesystem::path& file, const char* format = "BMP");

} // namespace vt::plot
