/*
 * Carries out the toolkit-free drawing rules for curves. It covers the colour lookup, the
 * logarithmic multiplier and the points-per-line choice. It reads a curve's ten scale intervals
 * into a ScaleTable and picks the interval in force at a depth. It also finds a line's scale
 * label, decides when a value is off scale, and sets the order in which curves are drawn.
 */
#include "curves/curve_plotting.h"

#include <algorithm>
#include <cmath>

#include "wellfile/bytes.h"
#include "wellfile/curve_catalogue.h"
#include "wellfile/file_names.h"
#include "wellfile/numbers.h"
#include "wellfile/text_fields.h"

namespace vt::curves::curveplot {
namespace {

struct PaletteEntry {
    const char* extension;
    std::uint8_t r, g, b;
};

// .FDC, .DENSE and .MICLOG are no catalogue entries but keep their colours.
constexpr PaletteEntry kPalette[] = {
    {".GAMMA", 128, 0, 128},  {".TVD", 0, 0, 0},      {".OI", 0, 0, 0},           {".DILM", 0, 0, 0},
    {".SONIC", 255, 0, 255},  {".CNL", 255, 0, 255},  {".C3", 255, 0, 255},       {".SP", 128, 128, 255},
    {".DILD", 128, 128, 255}, {".C5", 128, 128, 255}, {".MICLOG", 128, 128, 255}, {".DILS", 255, 128, 64},
    {".C7", 255, 128, 64},    {".CAL", 255, 128, 64}, {".C1", 255, 0, 0},         {".C2", 0, 255, 0},
    {".GAS2", 0, 255, 0},     {".FDC", 0, 255, 0},    {".C4", 255, 128, 192},     {".C6", 200, 200, 0},
    {".DENSE", 200, 200, 0},  {".C8", 64, 64, 0},
};

// ORed into value() for palette colours only, above the three colour bytes.
constexpr std::int32_t kPaletteFlag = 0x02000000;

// Case-insensitive membership test against a short list of extensions.
bool isOneOf(std::string_view ext, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (equalsNoCase(ext, n)) return true;
    return false;
}

// Depth intervals name whole depth units in their label tests.
double truncated(double d) {
    return std::trunc(d);
}

} // namespace

std::int32_t CurveColour::value() const {
    // Red goes in the low byte. For example, r=255, g=128, b=0 gives 0x0080FF, or 0x020080FF when
    // the colour comes from the palette.
    const std::int32_t rgb = std::int32_t(r) | (std::int32_t(g) << 8) | (std::int32_t(b) << 16);
    return fromPalette ? (rgb | kPaletteFlag) : rgb;
}

CurveColour curveColor(std::string_view extension, std::int32_t colourField) {
    const std::string ext = trimBlanks(extension);
    // The palette is checked before the catalogue, so palette extensions that are not catalogue
    // entries still get their colours.
    for (const PaletteEntry& e : kPalette)
        if (equalsNoCase(ext, e.extension)) return {e.r, e.g, e.b, true};
    // An extension outside the catalogue returns the default: black, with fromPalette false.
    if (catalogueIndex(ext) < 0) return {};
    CurveColour c{std::uint8_t(colourField & 0xFF), std::uint8_t((colourField >> 8) & 0xFF),
                  std::uint8_t((colourField >> 16) & 0xFF), false};
    // Only pure black is replaced, and only for .ROP and .GAS. Every other black stays black.
    if (c.r == 0 && c.g == 0 && c.b == 0) {
        if (equalsNoCase(ext, ".ROP"))
            c.r = 255;
        else if (equalsNoCase(ext, ".GAS"))
            c.b = 255;
    }
    return c;
}

// The first matching branch sets P. The PPM test then overrides any of them, so .GAS in track 2
// with units "ppm" gives 0.1, not 10.
double logMultiplier(std::string_view extension, int track, std::string_view units, Surface surface) {
    const std::string ext = trimBlanks(extension);
    double p = 1;
    if (equalsNoCase(ext, ".OI"))
        p = 1000;
    else if (isOneOf(ext, {".DILS", ".DILM", ".DILD", ".ROP"}))
        p = 10;
    else if (isOneOf(ext, {".C1", ".C2", ".C3", ".C4", ".C5", ".C6"}))
        p = 0.1;
    else if (isOneOf(ext, {".C7", ".C8"}))
        p = surface == Surface::Screen ? 0.1 : 1;
    else if (isOneOf(ext, {".DIL", ".GAS", ".GAS2"}))
        p = track == 2 ? 10 : 1;
    if (toUpperAscii(units).find("PPM") != std::string::npos) p = 0.1;
    return p;
}

// Thresholds on the count of positive samples: 3 gives 2 points, and 6 gives 5.
int autoPointsPerLine(int positiveSamples) {
    if (positiveSamples <= 1) return 1;
    if (positiveSamples <= 4) return 2;
    if (positiveSamples <= 8) return 5;
    return 10;
}

// Setting 0 ("1") falls through to the default and yields 1 point. Auto counts only samples above
// 0.
int pointsPerLine(int samplesPerLineSetting, std::span<const float> lineSamples) {
    switch (samplesPerLineSetting) {
    case 1:
        return 2;
    case 2:
        return 5;
    case 3:
        return 10;
    case kAutoSamplesPerLine:
        return autoPointsPerLine(
            int(std::count_if(lineSamples.begin(), lineSamples.end(), [](float s) { return s > 0; })));
    default:
        return 1;
    }
}

std::vector<float> linePoints(std::span<const float> lineSamples, int samplesPerLineSetting, int plotMode) {
    // At most ten points fit. The vector keeps just the n that were written.
    std::array<float, kSamplesPerLine> points{};
    const int n = linePoints(lineSamples, samplesPerLineSetting, plotMode, points);
    return std::vector<float>(points.begin(), points.begin() + n);
}

ScaleTable ScaleTable::of(const CurvePropertyRecord& property) {
    ScaleTable t;
    // Interval j (1..10) fills slot j-1. A range text that does not parse leaves range empty,
    // which makes the interval invisible to every search below.
    for (int j = 1; j <= 10; ++j) {
        ScaleInterval& in = t.intervals[std::size_t(j - 1)];
        in.from = readLeadingNumber(property.scaleFrom(j));
        in.to = readLeadingNumber(property.scaleTo(j));
        in.range = parseScaleRange(property.scaleRange(j));
    }
    return t;
}

namespace {

// An interval inside another (a new one over the default "0 to 99999") is
// the one in force over its depths: the narrowest holding the depth wins,
// the later of two equal ones.
template <class Holds> std::optional<ScaleRange> narrowest(const ScaleTable& table, Holds&& holds) {
    // The `<=` lets a later interval of equal width replace an earlier one. For example, with
    // 0..99999 and 1000..2000, depth 1500 picks 1000..2000.
    const ScaleInterval* best = nullptr;
    for (const ScaleInterval& in : table.intervals)
        if (in.range && holds(in) && (!best || in.to - in.from <= best->to - best->from)) best = &in;
    return best ? best->range : std::nullopt;
}

} // namespace

std::optional<ScaleRange> startScale(const ScaleTable& table, double depth) {
    // Closed at both ends, so a depth equal to an interval's to value still starts with that
    // interval.
    return narrowest(table, [&](const ScaleInterval& in) { return in.from <= depth && depth <= in.to; });
}

std::optional<ScaleRange> drawingScale(const ScaleTable& table, double lineTop) {
    // Half-open: a line whose top equals an interval's to value is drawn with the next interval.
    return narrowest(table, [&](const ScaleInterval& in) { return in.from <= lineTop && lineTop < in.to; });
}

bool isFiftyMultiple(double depth) {
    // Rounding depth*10 absorbs float drift. For example, 149.99999 gives 1500, and 1500 % 500 ==
    // 0.
    return std::llround(depth * 10) % 500 == 0;
}

double lineDepth(double top, double step, int n) {
    // Top 100, step 0.2, n=3 gives exactly 100.6, so equality tests against interval depths hold.
    return std::round((top + n * step) * 1e6) / 1e6;
}

LabelScale labelScaleAt(const ScaleTable& table, double lineTop, double step) {
    LabelScale label;
    const double bottom = lineDepth(lineTop, step, 1);
    const double half = step / 2;
    for (const ScaleInterval& in : table.intervals) {
        if (!in.range) continue;
        // A scale ending here wins at once and stops the search, taken in table order.
        if (std::fabs(truncated(in.to) - bottom) < half) {
            label.scale = in.range;
            label.scaleChange = true;
            label.ending = true;
            return label;
        }
        if (std::fabs(truncated(in.from) - lineTop) < half) {
            label.scale = in.range;
            // A start on a multiple of 50 records the scale but keeps searching. If an interval
            // also holds the top strictly inside, the narrowest such interval then replaces it.
            if (!isFiftyMultiple(lineTop)) {
                label.scaleChange = true;
                return label;
            }
            continue;
        }
    }
    // Inside an interval: the one the line is drawn with.
    if (auto inside = narrowest(table, [&](const ScaleInterval& in) {
            return truncated(in.from) < lineTop && lineTop < truncated(in.to);
        }))
        label.scale = inside;
    return label;
}

int nextLabelOffset(int offset, bool ending) {
    // Ending labels go 0 → 1 → -10. Starting labels go 0 → -4 → 7.
    if (ending) return (offset == 0 ? 12 : offset) - 11;
    return (offset == 0 ? -15 : offset) + 11;
}

CurveScale CurveScale::linearOf(const std::optional<ScaleRange>& range) {
    CurveScale s;
    // Without a range, left and right both stay -1. valueToX then returns v unchanged, since left
    // == right.
    if (range) s.left = range->left, s.right = range->right;
    return s;
}

CurveScale CurveScale::logarithmic(double p) {
    CurveScale s;
    s.linear = false;
    s.multiplier = p;
    return s;
}

bool isOffScale(double v, const CurveScale& scale, int track, Surface surface) {
    if (scale.linear) {
        // Values below -15 are never off scale.
        if (v < -15) return false;
        const double lo = std::min(scale.left, scale.right), hi = std::max(scale.left, scale.right);
        return v < lo || v > hi;
    }
    // On screen, a logarithmic curve in track 1 is never off scale.
    if (track != 2 && surface == Surface::Screen) return false;
    // In track 2 with P=10, the limit is 10^5/10 = 10000.
    return v > std::pow(10.0, trackDecades(track)) / scale.multiplier;
}

LabelValues labelValues(const LabelScale& label, bool linear, double multiplier, int track) {
    // Logarithmic label values ignore the label. For example, P=10 in track 1 gives 0.1 and 1000.
    if (!linear) return {1 / multiplier, std::pow(10.0, trackDecades(track)) / multiplier};
    if (!label.scale) return {};
    return {label.scale->left, label.scale->right};
}

std::string scaleLabelText(const CurvePropertyRecord& property) {
    std::string units = getRawText(property.raw, CurvePropertyRecord::Units);
    // The units field is not trimmed, so its padding blanks appear inside the parentheses.
    std::replace(units.begin(), units.end(), '\0', ' ');
    return trimBlanks(property.label()) + "(" + units + ")";
}

// A stable split. For example, [.SP, .GAS, .CAL, .ROP] gives [1, 3, 0, 2].
std::vector<std::size_t> curveDrawingOrder(std::span<const std::string> extensions) {
    std::vector<std::size_t> first, rest;
    for (std::size_t i = 0; i < extensions.size(); ++i) {
        const std::string ext = trimBlanks(extensions[i]);
        (isOneOf(ext, {".ROP", ".GAS", ".GAS2", ".GAMMA"}) ? first : rest).push_back(i);
    }
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

} // namespace vt::curves::curveplot
