/*
 * Reads, writes and applies colour ranges. Range text is split at its two commas and each
 * "from-to" pair is read by readPair. Presets are found by their index in presetNames. countPixels
 * first builds three 256-entry tables from the range, then tests each pixel with three look-ups.
 * With mark set, it paints counted pixels yellow in place, and the const overload only reads.
 */
#include "imageviewer/pixel_count.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "imageviewer/number_form.h"
#include "imageviewer/rgb_image.h"
#include "wellfile/numbers.h"
#include "wellfile/text_fields.h"

namespace vt::imageviewer {
namespace {

// Bounds may come in either order: between(5, 10, 0) is true, just like between(5, 0, 10).
bool between(int v, int a, int b) {
    return v >= std::min(a, b) && v <= std::max(a, b);
}

constexpr std::uint32_t kMarkColour = rgb(255, 255, 0);

// One "from-to" pair of whole numbers 0..255.
bool readPair(std::string_view text, int& from, int& to) {
    // The text is split at the first dash, so a negative bound such as "-5-10" fails, because its
    // first part is empty. Blanks around each number are allowed: " 10 - 200" gives 10 and 200.
    const auto dash = text.find('-');
    if (dash == std::string_view::npos) return false;
    auto one = [](std::string_view t, int& v) {
        while (!t.empty() && t.front() == ' ')
            t.remove_prefix(1);
        while (!t.empty() && t.back() == ' ')
            t.remove_suffix(1);
        // The trimmed text must be consumed whole and lie in 0..255, so "1x", "" and "300" all
        // fail.
        auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        return !t.empty() && ec == std::errc() && p == t.data() + t.size() && v >= 0 && v <= 255;
    };
    return one(text.substr(0, dash), from) && one(text.substr(dash + 1), to);
}

} // namespace

bool ColourRange::contains(int r, int g, int b) const {
    return between(r, redFrom, redTo) && between(g, greenFrom, greenTo) && between(b, blueFrom, blueTo);
}

const std::vector<std::string>& presetNames() {
    // The order matches the Preset enum, because presetByName and the dialog turn an index
    // straight into a Preset.
    static const std::vector<std::string> names = {"None", "Blue", "Pink"};
    return names;
}

std::optional<ColourRange> presetRange(Preset p) {
    // Blue-stained resin fills the pore space of a blue-impregnated sample.
    if (p == Preset::Blue) return ColourRange{0, 170, 50, 255, 120, 255};
    // Every preset but Blue reaches this line and leaves the boxes unchanged.
    return std::nullopt;
}

std::optional<Preset> presetByName(std::string_view name) {
    const auto& names = presetNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The lengths are compared before the letters, and letters are compared without case:
        // "BLUE" and "blue" both give Preset::Blue.
        if (names[i].size() != name.size()) continue;
        bool same = true;
        for (std::size_t k = 0; k < name.size() && same; ++k)
            same = std::tolower(static_cast<unsigned char>(name[k])) ==
                   std::tolower(static_cast<unsigned char>(names[i][k]));
        if (same) return static_cast<Preset>(i);
    }
    return std::nullopt;
}

std::optional<ColourRange> parseRangeText(std::string_view text) {
    ColourRange r;
    // Exactly two commas are required. For example, "0-170,50-255,120-255" gives Blue's range, and
    // a third comma gives nothing.
    const auto c1 = text.find(',');
    if (c1 == std::string_view::npos) return std::nullopt;
    const auto c2 = text.find(',', c1 + 1);
    if (c2 == std::string_view::npos || text.find(',', c2 + 1) != std::string_view::npos) return std::nullopt;
    if (!readPair(text.substr(0, c1), r.redFrom, r.redTo) ||
        !readPair(text.substr(c1 + 1, c2 - c1 - 1), r.greenFrom, r.greenTo) ||
        !readPair(text.substr(c2 + 1), r.blueFrom, r.blueTo))
        return std::nullopt;
    return r;
}

std::string rangeText(const ColourRange& r) {
    auto pair = [](int a, int b) { return std::to_string(a) + "-" + std::to_string(b); };
    return pair(r.redFrom, r.redTo) + "," + pair(r.greenFrom, r.greenTo) + "," + pair(r.blueFrom, r.blueTo);
}

double PixelTally::percent() const {
    // For example, 250 counted of 1000 visited gives 25.0.
    return visited == 0 ? 0.0 : double(counted) / double(visited) * 100.0;
}

PixelTally countPixels(std::uint32_t* pixels, int width, int height, std::ptrdiff_t stride,
                       const ColourRange& range, bool mark) {
    PixelTally t;
    if (width <= 0 || height <= 0 || !pixels) return t;
    // A table per component turns the range test into three look-ups.
    bool inR[256], inG[256], inB[256];
    for (int v = 0; v < 256; ++v) {
        inR[v] = between(v, range.redFrom, range.redTo);
        inG[v] = between(v, range.greenFrom, range.greenTo);
        inB[v] = between(v, range.blueFrom, range.blueTo);
    }
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = pixels + std::ptrdiff_t(y) * stride;
        std::uint64_t n = 0;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = row[x];
            // Bitwise & on the three bools evaluates all three look-ups with no branch. Each row's
            // hits are summed into n, then added to the tally.
            const bool in = inR[redOf(p)] & inG[greenOf(p)] & inB[blueOf(p)];
            n += in;
            if (mark && in) row[x] = kMarkColour;
        }
        t.counted += n;
    }
    // The product is taken in 64 bits, because width times height can exceed int, as with 100000 x
    // 100000.
    t.visited = std::uint64_t(width) * std::uint64_t(height);
    return t;
}

PixelTally countPixels(const std::uint32_t* pixels, int width, int height, std::ptrdiff_t stride,
                       const ColourRange& range) {
    // Passing mark as false means the pixels are only read, never written.
    return countPixels(const_cast<std::uint32_t*>(pixels), width, height, stride, range, false);
}

std::string countText(std::uint64_t count) {
    return " " + std::to_string(count);
}

std::string percentText(const PixelTally& t) {
    return hashForm(t.percent());
}

int readBound(std::string_view text) {
    const double v = readLeadingNumber(text);
    // A NaN fails this test, as does any magnitude of 1e9 or more, and both give 0. A value that
    // passes is rounded half away from zero, so 12.5 becomes 13.
    if (!(std::fabs(v) < 1e9)) return 0;
    return int(std::lround(v));
}

} // namespace vt::imageviewer
