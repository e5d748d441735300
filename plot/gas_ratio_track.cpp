/*
 * Places the three gas ratios on a log track, draws its legend, and keeps a saved show/hide
 * choice. Wh and Bh go on a four-decade log scale from 0.1, Ch on a linear scale from 0 to 2. Each
 * sample's zone fills a strip at the track's right edge. GasRatioTrack keeps each curve's last
 * point between calls, so successive rows join into one line; a sample with no ratio breaks it.
 * The choice is a one-line file in the program folder, where a first character '1' means shown.
 */
#include "plot/gas_ratio_track.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <fstream>
#include <vector>

#include "wellfile/atomic_file.h"
#include "wellfile/curve_catalogue.h"
#include "wellfile/text_fields.h"
#include "wellfile/wellfile.h"

namespace vt::plot {

namespace {

// Wh solid, Bh dashed, Ch dash-dotted: told apart on a black-and-white print too.
constexpr Colour kCurveColours[kGasCurveCount] = {{0, 128, 0}, {0, 110, 200}, {230, 100, 0}};
constexpr LineStyle kCurveStyles[kGasCurveCount] = {LineStyle::Solid, LineStyle::Dash, LineStyle::DashDot};
constexpr const char* kCurveLegends[kGasCurveCount] = {"Wh wetness % (log 0.1 - 1000)",
                                                       "Bh balance (log 0.1 - 1000)", "Ch character (0 - 2)"};

// Gas reds, through the wet yellows, to oil greens and residual brown.
constexpr Colour kZoneColours[kGasZoneCount] = {{255, 190, 190}, {255, 120, 120}, {220, 0, 0},
                                                {255, 165, 0},   {200, 220, 0},   {0, 170, 0},
                                                {170, 170, 170}, {130, 90, 40}};
// Grey levels for each zone in a print without colour, in the same order as the zone colours.
constexpr std::uint8_t kZoneGreys[kGasZoneCount] = {235, 210, 185, 160, 135, 105, 250, 70};

constexpr double kLogLow = 0.1;
constexpr double kLogDecades = 4; // 0.1 .. 1000
constexpr double kCharacterRight = 2;
constexpr double kCharacterGrid = 0.5;
const char* const kChoiceFile = "GasRatios.txt";

// Any curve index other than 0 or 1 reads Ch.
std::optional<double> valueOf(const GasRatios& r, int curve) {
    return curve == 0 ? r.wh : curve == 1 ? r.bh : r.ch;
}

} // namespace

// Without two tracks the answer is 1. Otherwise the first displayed component curve in the log
// list decides; a displayed .GAS curve is tried only when no component curve is displayed. Track 2
// passes through, while any other track, or finding nothing, gives 1. Curves missing from the
// catalogue are skipped.
int gasTrackOf(const WellModel& m, bool twoTracks) {
    if (!twoTracks) return 1;
    // The chromatograph's own track first: the ratios are made of its curves.
    for (bool total : {false, true})
        for (const auto& e : m.curves.logList.curves()) {
            const std::string ext = trimBlanks(e.extension);
            const bool wanted =
                total ? equalsNoCase(ext, ".GAS")
                      : std::any_of(std::begin(kGasComponentCurves), std::end(kGasComponentCurves),
                                    [&](const char* g) { return equalsNoCase(ext, g); });
            const int index = catalogueIndex(ext);
            if (!wanted || index < 0) continue;
            const CurvePropertyRecord& p = m.curves.property(index);
            if (p.displayed()) return p.track() == 2 ? 2 : 1;
        }
    return 1;
}

Pen gasCurvePen(GasCurve curve, bool colour, double width) {
    const int c = int(curve);
    return Pen{width, kCurveStyles[c], colour ? kCurveColours[c] : kBlack};
}

Colour gasZoneColour(GasZone zone, bool colour) {
    const int z = int(zone);
    if (colour) return kZoneColours[z];
    return {kZoneGreys[z], kZoneGreys[z], kZoneGreys[z]};
}

std::string gasCurveLegendText(GasCurve curve) {
    return kCurveLegends[int(curve)];
}

double gasLogX(double v, double width) {
    // Values at or below 0.1, and NaN, give 0, and 1000 or more gives the full width. Example: v
    // 10 and width 200 give log10(100) / 4 * 200 = 100.
    if (!(v > kLogLow)) return 0;
    return std::min(1.0, std::log10(v / kLogLow) / kLogDecades) * width;
}

double gasLinearX(double v, double width) {
    // Ch 0.5 lands a quarter across; negative values pin to 0 and values above 2 pin to the full
    // width.
    return std::clamp(v / kCharacterRight, 0.0, 1.0) * width;
}

void GasRatioTrack::drawSamples(Canvas& canvas, double left, double width, double y, double sampleHeight,
                                std::span<const GasRatios> samples) {
    if (samples.empty()) return;
    const double bottom = y + sampleHeight * double(samples.size());
    // y is the top of the first sample; the clip reaches one sample above and below the samples.
    canvas.setClip(Rect{left, y - sampleHeight, left + width, bottom + sampleHeight});
    // The Ch grid line, thin, in the Ch colour.
    const double gridX = left + gasLinearX(kCharacterGrid, width);
    canvas.drawLine({gridX, y}, {gridX, bottom},
                    Pen{1, LineStyle::Solid, colour_ ? kCurveColours[2] : kBlack});

    // The zone strip: one box for each run of samples in the same zone.
    const double stripLeft = left + width - stripWidth_;
    for (std::size_t i = 0; i < samples.size();) {
        std::size_t j = i + 1;
        while (j < samples.size() && samples[j].zone == samples[i].zone)
            ++j;
        // Samples with no zone leave gaps in the strip, and a run of empty zones counts as one
        // run.
        if (samples[i].zone)
            canvas.fillBox(
                Rect{stripLeft, y + sampleHeight * double(i), left + width, y + sampleHeight * double(j)},
                gasZoneColour(*samples[i].zone, colour_));
        i = j;
    }

    // The curves: a point in the middle of each sample, lines broken where a ratio is empty.
    for (int c = 0; c < kGasCurveCount; ++c) {
        const Pen pen = gasCurvePen(GasCurve(c), colour_, penWidth_);
        std::vector<Point> line;
        // Starting from the previous call's last point joins this row to the one above.
        if (last_[std::size_t(c)]) line.push_back(*last_[std::size_t(c)]);
        auto flush = [&] {
            // A run of a single point draws nothing.
            if (line.size() >= 2) canvas.drawPolyline(line, pen);
            line.clear();
        };
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const auto v = valueOf(samples[i], c);
            if (!v) {
                flush();
                continue;
            }
            const double x = left + (c == 2 ? gasLinearX(*v, width) : gasLogX(*v, width));
            line.push_back({x, y + sampleHeight * (double(i) + 0.5)});
        }
        // The point is kept only if the final sample has a value; an empty final sample ends the
        // line at this row.
        last_[std::size_t(c)] = valueOf(samples.back(), c) ? std::optional<Point>(line.back()) : std::nullopt;
        flush();
    }
    canvas.clearClip();
}

double drawGasRatioLegend(Canvas& canvas, Point topLeft, double width, const Font& font, bool colour) {
    const double ix = canvas.dpiX(), iy = canvas.dpiY();
    auto at = [&](double x, double y) { return Point{topLeft.x + x * ix, topLeft.y + y * iy}; };
    // The legend box is always 0.95 inch tall; this height is returned in pixels.
    const double height = 0.95 * iy;
    canvas.drawBox(Rect{topLeft.x, topLeft.y, topLeft.x + width, topLeft.y + height},
                   Pen{std::round(0.025 * ix), LineStyle::Solid, kBlack});
    canvas.drawText(at(0.1, 0.06), "GAS RATIOS (Haworth; zone strip at the track's right edge)", font,
                    kBlack);
    const double across = width / ix - 0.2;
    const double curveStep = across / kGasCurveCount;
    for (int c = 0; c < kGasCurveCount; ++c) {
        const double x = 0.1 + curveStep * c;
        canvas.drawLine(at(x, 0.33), at(x + 0.3, 0.33), gasCurvePen(GasCurve(c), colour, 4));
        canvas.drawText(at(x + 0.4, 0.26), gasCurveLegendText(GasCurve(c)), font, kBlack);
    }
    const double zoneStep = across / 4;
    for (int z = 0; z < kGasZoneCount; ++z) {
        // Eight zones in two rows of four, e.g. zone 5 goes in column 1 of the second row, at y
        // 0.7 inch.
        const double x = 0.1 + zoneStep * (z % 4), y = 0.5 + 0.2 * (z / 4);
        const Point a = at(x, y), b = at(x + 0.25, y + 0.11);
        canvas.fillBox(Rect{a.x, a.y, b.x, b.y}, gasZoneColour(GasZone(z), colour));
        canvas.drawBox(Rect{a.x, a.y, b.x, b.y}, Pen{1, LineStyle::Solid, kBlack});
        canvas.drawText(at(x + 0.35, y - 0.01), std::string(gasZoneName(GasZone(z))), font, kBlack);
    }
    return height;
}

bool readGasRatiosChoice(const std::filesystem::path& programFolder) {
    std::ifstream in(programFolder / kChoiceFile, std::ios::binary);
    std::string line;
    // A missing, unreadable or empty file means hidden.
    return in && std::getline(in, line) && !line.empty() && line[0] == '1';
}

bool writeGasRatiosChoice(const std::filesystem::path& programFolder, bool shown) {
    const std::string text = shown ? "1\r\n" : "0\r\n";
    try {
        // A failed write returns false instead of throwing.
        writeWholeFile(programFolder / kChoiceFile, text);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace vt::plot
