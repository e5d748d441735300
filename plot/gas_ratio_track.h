// The gas ratios drawn in the gas track, on paper and on screen alike: Wh and
// Bh on one logarithmic scale from 0.1 to 1000, Ch on its own linear scale from
// 0 to 2 (a grid line at 0.5, where wet gas turns to light oil), and a narrow
// strip at the track's right edge coloured by the fluid zone. Values beyond a
// scale are drawn at its edge; a ratio that cannot be computed breaks its line.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "curves/gas_ratios.h"
#include "plot/canvas.h"

namespace vt::wellfile {
struct WellModel;
} // namespace vt::wellfile
namespace vt {
using namespace vt::wellfile;
} // namespace vt

namespace vt::plot {

// The track the gas ratios of a log are drawn in: that of the first displayed
// .C1 to .C5 curve of the log list, else that of a displayed .GAS, else track
// 1; the narrow printed layout has only track 1.
int gasTrackOf(const WellModel& m, bool twoTracks);

enum class GasCurve { Wh = 0, Bh = 1, Ch = 2 };
inline constexpr int kGasCurveCount = 3;

// The curve's pen (colour, or black with its own line style when "Color" is clear).
Pen gasCurvePen(GasCurve curve, bool colour, double width);
Colour gasZoneColour(GasZone zone, bool colour);
// "Wh wetness % (log 0.1 - 1000)" and the like, as the legends show them.
std::string gasCurveLegendText(GasCurve curve);

// Where a value lands across a track of `width` (device pixels).
double gasLogX(double v, double width);    // Wh and Bh: 0.1 .. 1000 over four decades
double gasLinearX(double v, double width); // Ch: 0 .. 2

class GasRatioTrack {
public:
    // `stripWidth`: the zone strip's width; `penWidth` that of the curves.
    GasRatioTrack(bool colour, double penWidth, double stripWidth)
        : colour_(colour), penWidth_(penWidth), stripWidth_(stripWidth) {}

    // Draws consecutive samples, the first spanning y to y + sampleHeight, in the
    // track from `left` of `width` (device pixels). Lines go on from the last
    // samples drawn unless breakLines() came between.
    void drawSamples(Canvas& canvas, double left, double width, double y, double sampleHeight,
                     std::span<const GasRatios> samples);
    // A gap (page end, a window repainted): the next samples start new lines.
    void breakLines() { last_ = {}; }

private:
    bool colour_;
    double penWidth_, stripWidth_;
    std::array<std::optional<Point>, kGasCurveCount> last_{};
};

// The legend: the three curves with their scales and the zone colours, drawn
// from `topLeft` (device pixels) within `width`. Returns its height in pixels.
double drawGasRatioLegend(Canvas& canvas, Point topLeft, double width, const Font& font, bool colour);

// The user's View, Gas Ratios choice, which the plot dialog follows too:
// "GasRatios.txt" in the program folder, "1" when the ratios are shown. A
// missing or unreadable file means not shown.
bool readGasRatiosChoice(const std::filesystem::path& programFolder);
// False when the choice could not be kept.
bool writeGasRatiosChoice(const std::filesystem::path& programFolder, bool shown);

} // namespace vt::plot
