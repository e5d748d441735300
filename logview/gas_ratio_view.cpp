/*
 * Draws the gas ratios of the rows in view. It gathers the samples covering the window into one
 * array indexed from the window's first sample, then hands that array to the plot library's gas
 * ratio painter through a QPainter canvas, at the gas track's origin and width. A read failure is
 * written to the error log and the ratios are left out.
 */
#include "logview/gas_ratio_view.h"

#include <exception>
#include <vector>

#include <QPainter>

#include "curves/gas_ratios.h"
#include "logview/curve_painter.h"
#include "logview/log_painter.h"
#include "plot/canvas.h"
#include "plot/gas_ratio_track.h"
#include "wellfile/error_log.h"
#include "wellfile/wellfile.h"

namespace vt::logview {

namespace {
constexpr int kSamplePixels = 2; // a line of ten samples is 20 pixels high
constexpr double kScreenPen = 3; // the screen's curves are three pixels thick
constexpr double kStripPixels = 6;
} // namespace

void paintGasRatios(QPainter& p, const LogFrame& frame) {
    if (!frame.model || !frame.model->isOpen() || frame.r <= 0 || frame.step <= 0) return;
    const WellModel& m = *frame.model;
    try {
        // Each row holds ten samples, so v = 37 and r = 25 give first = 371 and count = 250,
        // covering samples 371 to 620.
        const std::int64_t first = 10 * std::int64_t(frame.v) + 1;
        const std::int64_t count = 10 * std::int64_t(frame.r);
        const double D = frame.step;
        std::vector<GasRatios> ratios(static_cast<std::size_t>(count));
        // The range runs from sample first to sample first + count - 1 in tenths of a step;
        // samples whose index falls outside the window are dropped, and slots with no sample keep
        // a default GasRatios.
        forEachGasSample(m, frame.start + double(first) * D / 10,
                         frame.start + double(first + count - 1) * D / 10, true, [&](const GasSample& s) {
                             const std::int64_t i = s.index - first;
                             if (i >= 0 && i < count) ratios[std::size_t(i)] = s.ratios;
                         });
        const CurveTrack& track = CurveTrack::of(plot::gasTrackOf(m, true));
        p.save();
        plot::QPainterCanvas canvas(p);
        plot::GasRatioTrack painter(true, kScreenPen, kStripPixels);
        // Each sample takes kSamplePixels lines from y = 0, so ten samples fill one 20-pixel row.
        painter.drawSamples(canvas, track.origin, track.width, 0, kSamplePixels, ratios);
        p.restore();
    } catch (const std::exception& e) {
        // Curve files that cannot be read leave the ratios out; the log is still shown.
        writeErrorLog("MainScreen.PlotGasRatios", 0, e.what());
    }
}

} // namespace vt::logview
