#pragma once
// The rules a curve is drawn by, free of any toolkit, shared by the log window
// and the printed log: the curve colour, the logarithmic multiplier, how many
// points a depth line of ten samples yields and how a point's samples combine,
// which scale is in force at a depth, where a value lands across its track and
// when it is annotated as lying off scale.
//
// Depths are always the unrounded depths of the depth grid, so a core log
// (step 0.2) switches scales at the depth the interval names.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "wellfile/curve_properties.h"

namespace vt::curves::curveplot {

// The two surfaces differ in a few details: the printed log gives .C7 and .C8
// no logarithmic multiplier, measures decades with log10 instead of the
// screen's ln/2.3026, and annotates logarithmic values off scale in both tracks.
enum class Surface { Screen, Paper };

// --- Colour -----------------------------------------------------------------------

struct CurveColour {
    std::uint8_t r = 0, g = 0, b = 0;
    bool fromPalette = false; // the fixed palette of the extension was used
    // As a Windows colour value (red in the low byte), with the palette-relative
    // flag 0x02000000 set for palette colours.
    std::int32_t value() const;
    friend bool operator==(const CurveColour&, const CurveColour&) = default;
};

// Palette colour of the extension; otherwise the colour field of the curve's
// property record; black there turns .ROP red and .GAS blue; an extension
// outside the catalogue and the palette is black. Case is ignored.
CurveColour curveColor(std::string_view extension, std::int32_t colourField);

// --- Logarithmic multiplier ----------------------------------------------------------

// P of a logarithmic curve: value v lands at log10(P*v) decades, so 1/P sits at
// the left edge of the track. Units holding "PPM" (any case) make P 0.1.
double logMultiplier(std::string_view extension, int track, std::string_view units,
                     Surface surface = Surface::Screen);

// Decades a logarithmic track spans: 4 in track 1, 5 in track 2.
inline int trackDecades(int track) {
    return track == 2 ? 5 : 4;
}

// --- Points of a depth line -------------------------------------------------------

inline constexpr int kSamplesPerLine = 10;
inline constexpr int kAutoSamplesPerLine = 4; // the "Auto" setting
inline constexpr float kNoPoint = -1000.0f;   // a point without a value: never drawn

// Points a line of ten samples yields for the "samples per line" setting
// (0 "1", 1 "2", 2 "5", 3 "10", 4 "Auto"; anything else 1). "Auto" chooses
// from the number of positive samples of the line.
int pointsPerLine(int samplesPerLineSetting, std::span<const float> lineSamples);
// The same for "Auto" alone: c positive samples give 1, 2, 5 or 10 points.
int autoPointsPerLine(int positiveSamples);

// Combines a point's samples by the plot mode: 1 the largest (not below
// -1000), 2 the mean of the samples that hold data (-15 or more), 3 the last;
// any other mode, and an average without a sample holding data, give kNoPoint.
// Inline, with linePoints: every point of every curve drawn goes through them.
inline float reducePoint(std::span<const float> samples, int plotMode) {
    switch (plotMode) {
    case 1: {
        float m = kNoPoint;
        for (float s : samples)
            m = std::max(m, s);
        return m;
    }
    case 2: {
        // A null sample (-999.25) averaged in would pull the point down, or
        // turn a line without data into a point drawn as data.
        double sum = 0;
        int n = 0;
        for (float s : samples)
            if (s >= -15.0f) sum += s, ++n;
        return n == 0 ? kNoPoint : float(sum / n);
    }
    case 3:
        return samples.empty() ? kNoPoint : samples.back();
    default:
        return kNoPoint;
    }
}

// The points of one line: ten samples split into pointsPerLine groups.
std::vector<float> linePoints(std::span<const float> lineSamples, int samplesPerLineSetting, int plotMode);
// The same into `out`, for a caller that draws every line of a long log;
// returns how many points were written.
// The largest of each group of `Per` samples of a whole line (plot mode 1,
// the usual one), in straight code for each size of group.
template <std::size_t Per>
void largestOfGroups(std::span<const float, kSamplesPerLine> line, std::span<float, kSamplesPerLine> out) {
    for (std::size_t k = 0; k < kSamplesPerLine / Per; ++k) {
        float m = kNoPoint;
        for (std::size_t i = 0; i < Per; ++i)
            m = std::max(m, line[k * Per + i]);
        out[k] = m;
    }
}

inline int linePoints(std::span<const float> lineSamples, int samplesPerLineSetting, int plotMode,
                      std::span<float, kSamplesPerLine> out) {
    const int points = pointsPerLine(samplesPerLineSetting, lineSamples);
    if (plotMode == 1 && lineSamples.size() == kSamplesPerLine) {
        const std::span<const float, kSamplesPerLine> line(lineSamples.data(), kSamplesPerLine);
        switch (points) {
        case 1:
            largestOfGroups<10>(line, out);
            return points;
        case 2:
            largestOfGroups<5>(line, out);
            return points;
        case 5:
            largestOfGroups<2>(line, out);
            return points;
        case 10:
            largestOfGroups<1>(line, out);
            return points;
        default:
            break;
        }
    }
    const std::size_t per = std::size_t(kSamplesPerLine / points);
    for (int k = 0; k < points; ++k) {
        const std::size_t first = std::size_t(k) * per;
        out[std::size_t(k)] =
            first >= lineSamples.size()
                ? kNoPoint
                : reducePoint(lineSamples.subspan(first, std::min(per, lineSamples.size() - first)),
                              plotMode);
    }
    return points;
}

// --- Scale intervals ---------------------------------------------------------------

struct ScaleInterval {
    double from = 0;
    double to = 0;
    std::optional<ScaleRange> range; // empty when the range text does not parse
};

// The ten scale intervals of a curve, read once per paint.
struct ScaleTable {
    std::array<ScaleInterval, 10> intervals{};
    static ScaleTable of(const CurvePropertyRecord& property);
};

// The scale a curve starts the window with: the narrowest interval with
// from <= depth <= to (an interval added inside the default one is in force
// over its depths; of two as narrow, the later).
std::optional<ScaleRange> startScale(const ScaleTable& table, double depth);
// The scale a line is drawn with: the narrowest interval with from <= top < to.
std::optional<ScaleRange> drawingScale(const ScaleTable& table, double lineTop);

// The scale label of a line.
struct LabelScale {
    std::optional<ScaleRange> scale; // empty: "No Scale"
    bool scaleChange = false;        // a scale ends or starts on this line
    bool ending = false;             // labelled as a scale that ends here
};
// The label search over the intervals: a scale ending at the line's bottom
// (its truncated to depth within step/2 of it), else one starting at its top
// (truncated from depth within step/2; a start on a multiple of 50 is no
// change and lets the search go on), else one the top lies inside.
LabelScale labelScaleAt(const ScaleTable& table, double lineTop, double step);
// Labels of ending scales stack upwards, those of starting scales downwards.
// Applied to the line's label offset (pixels) when the label is a scale change.
int nextLabelOffset(int offset, bool ending);
// Depth labels every 50 depth units: depth*10, rounded, divisible by 500.
bool isFiftyMultiple(double depth);
// The line is labelled: a scale change or a multiple of 50 at its top.
inline bool labelsLine(const LabelScale& label, double lineTop) {
    return label.scaleChange || isFiftyMultiple(lineTop);
}

// Depth of line n of a window whose top line lies at `top`: kept to a
// millionth so that a step of 0.2 meets the interval depths exactly.
double lineDepth(double top, double step, int n);

// The words between the two values of a scale label, on screen and on paper
// alike: the print label trimmed, then "(", the units as stored (all eight
// characters, blanks kept; a never-written NUL shows as a blank) and ")".
std::string scaleLabelText(const CurvePropertyRecord& property);

// --- Mapping -------------------------------------------------------------------------

struct CurveScale {
    bool linear = true;
    double left = -1, right = -1; // -1 and -1: no scale in force
    double multiplier = 1;        // P, logarithmic curves only
    static CurveScale linearOf(const std::optional<ScaleRange>& range);
    static CurveScale logarithmic(double p);
};

// Where a value lands, counted from the track's left edge in output units
// (twips on screen, printer pixels on paper), truncated to a whole unit.
// Linear: (v - left)/(right - left) of the width, at least 1; a value below -15
// or a curve without scale keeps v itself (below -15: negative, not drawn).
// Logarithmic: one decade is width/decades; P*v below 1 gives -1.
// unitsPerPixel converts the track width (pixels) to output units.
// Inline: every point of every curve drawn goes through it.
inline double valueToX(double v, const CurveScale& scale, double trackWidthPixels, int decades,
                       double unitsPerPixel, Surface surface = Surface::Screen) {
    if (scale.linear) {
        if (v >= -15 && scale.left != scale.right) {
            const double x =
                std::trunc((v - scale.left) / (scale.right - scale.left) * trackWidthPixels * unitsPerPixel);
            return x <= 0 ? 1 : x;
        }
        return v;
    }
    const double pv = scale.multiplier * v;
    if (!(pv >= 1)) return -1;
    const double decadesOut = surface == Surface::Screen ? std::log(pv) / 2.3026 : std::log10(pv);
    return std::trunc(decadesOut * trackWidthPixels / std::max(1, decades) * unitsPerPixel);
}

// A value that lies outside the scale and is written beside the track:
// linear values of -15 or more outside left..right (either order);
// logarithmic values above 10^decades / P in the right track (both tracks on paper).
bool isOffScale(double v, const CurveScale& scale, int track, Surface surface = Surface::Screen);

// The values printed at the ends of a scale label: the interval's, or for a
// logarithmic curve 1/P and 10^decades/P.
struct LabelValues {
    std::optional<double> left, right; // empty: "No Scale" / nothing
};
LabelValues labelValues(const LabelScale& label, bool linear, double multiplier, int track);

// The drawing order of the log list: .ROP, .GAS, .GAS2 and .GAMMA first (the
// drilling curves lie underneath), then the others, each in list order.
// Returns positions into `extensions`.
std::vector<std::size_t> curveDrawingOrder(std::span<const std::string> extensions);

} // namespace vt::curves::curveplot

namespace vt {
namespace curveplot = curves::curveplot;
}
