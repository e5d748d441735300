/*
 * Feeds the printed gas-ratio track and prints its legend block. GasRatioRows holds a window of
 * ratios read from the well model and refills it whenever a requested row falls outside it. It
 * then hands the row's ten samples to a GasRatioTrack, whose lines carry on between rows until
 * endPage breaks them.
 */
#include "plot/gas_ratio_print.h"

#include <algorithm>

#include "plot/printer_fonts.h"

namespace vt::plot {

namespace {
constexpr std::int64_t kWindowSamples = 10 * 2048; // samples read at once, as the printed curves do
} // namespace

GasRatioRows::GasRatioRows(const WellModel& copy, bool colour, double dpiX, double dpiY)
    : m_(copy), dpiY_(dpiY), track_(colour, 4, 0.08 * dpiX) {}

void GasRatioRows::plotRow(Canvas& canvas, std::int64_t k, double left, double width, double y, double h) {
    // Row k needs samples 10k+1 to 10k+10. A refill starts 40 samples earlier, so stepping back a
    // little stays inside the window: k 100 gives from 1001 and first_ 961.
    const std::int64_t from = 10 * k + 1;
    if (from < first_ || from + 10 > first_ + std::int64_t(window_.size())) {
        first_ = std::max<std::int64_t>(0, from - 40);
        window_.clear();
        const double step = m_.step > 0 ? m_.step : 1;
        // Window sample i lies i * step / 10 below the log start, ten samples to a step.
        const double fromDepth = m_.start() + double(first_) * step / 10;
        const double toDepth = m_.start() + double(first_ + kWindowSamples - 1) * step / 10;
        // Samples beyond the log hold no data.
        window_.assign(std::size_t(kWindowSamples), GasRatios{});
        forEachGasSample(m_, fromDepth, toDepth, true, [&](const GasSample& s) {
            const std::int64_t i = s.index - first_;
            if (i >= 0 && i < kWindowSamples) window_[std::size_t(i)] = s.ratios;
        });
    }
    const std::span<const GasRatios> row(window_.data() + (from - first_), 10);
    // y and h come in inches and are turned into device pixels here; each sample is a tenth of the
    // row.
    track_.drawSamples(canvas, left, width, y * dpiY_, h / 10 * dpiY_, row);
}

void printGasRatioLegend(PrintContext& ctx) {
    const bool wide = ctx.settings.layout == Layout::Wide;
    const double lm = ctx.job.leftMargin;
    const double width = wide ? 10.4 : 7.98;
    printBlock(ctx, [&](double start) {
        Canvas& c = ctx.canvas();
        const double height = drawGasRatioLegend(c, Inches(c).at(lm, start), width * c.dpiX(), printerFont(2),
                                                 ctx.settings.colour);
        // The new pagePos is the legend's pixel height in inches plus a 0.15-inch gap.
        return start + height / c.dpiY() + 0.15;
    });
}

} // namespace vt::plot
