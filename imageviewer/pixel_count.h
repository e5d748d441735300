#pragma once
// The pixel count: how many pixels of a picture have a colour inside a range
// of red, green and blue, as a count and a percentage (the visual porosity
// estimate of a sample picture stained with coloured resin).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt::imageviewer {

// Each bound pair is inclusive and may be given in either order.
struct ColourRange {
    int redFrom = 0, redTo = 0;
    int greenFrom = 0, greenTo = 0;
    int blueFrom = 0, blueTo = 0;

    bool contains(int r, int g, int b) const;
    bool operator==(const ColourRange&) const = default;
};

// The presets of the dialog's list, in its order.
enum class Preset { None, Blue, Pink };
const std::vector<std::string>& presetNames(); // "None", "Blue", "Pink"
// The range a preset puts into the boxes; nothing for a preset that leaves them as they are.
std::optional<ColourRange> presetRange(Preset p);
// A preset by its name, without regard to case.
std::optional<Preset> presetByName(std::string_view name);

// "R1-R2,G1-G2,B1-B2" (each bound 0 to 255, either order); nothing when malformed.
std::optional<ColourRange> parseRangeText(std::string_view text);
std::string rangeText(const ColourRange& r);

struct PixelTally {
    std::uint64_t counted = 0;
    std::uint64_t visited = 0;
    // counted / visited * 100; 0 for no pixels at all.
    double percent() const;
};

// Counts the pixels (0xFFRRGGBB) of a width x height block whose rows lie
// `stride` pixels apart. With `mark`, each counted pixel is painted yellow.
PixelTally countPixels(std::uint32_t* pixels, int width, int height, std::ptrdiff_t stride,
                       const ColourRange& range, bool mark);
PixelTally countPixels(const std::uint32_t* pixels, int width, int height, std::ptrdiff_t stride,
                       const ColourRange& range);

// The figures as the dialog shows them: the count with a leading blank
// (" 1234") and the percentage in the "###.##" form ("12.5", ".37", "100").
std::string countText(std::uint64_t count);
std::string percentText(const PixelTally& t);

// A whole number from a dialog box, read leniently (blanks ignored, the
// leading number taken, rounded; 0 when there is none).
int readBound(std::string_view text);

} // namespace vt::imageviewer
