// The gas ratios on the printed log, when the plot job asks for them: the
// track's samples read a window at a time beside the printed curves, and the
// legend block printed above the column legend.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "plot/gas_ratio_track.h"
#include "plot/print_job.h"
#include "wellfile/wellfile.h"

namespace vt::plot {

class GasRatioRows {
public:
    GasRatioRows(const WellModel& copy, bool colour, double dpiX, double dpiY);

    // One row, as the printed curves draw it: the ten samples that follow the
    // step's first sample, from the row's lower edge y (inches) down one row
    // height h, in the track from `left` of `width` (device pixels).
    void plotRow(Canvas& canvas, std::int64_t k, double left, double width, double y, double h);
    // The page ends: lines start again on the next page.
    void endPage() { track_.breakLines(); }

private:
    const WellModel& m_;
    double dpiY_;
    GasRatioTrack track_;
    std::int64_t first_ = 0; // the window of ratios held
    std::vector<GasRatios> window_;
};

// The legend block (curves with their scales, zone colours) from pagePos,
// leaving pagePos below it.
void printGasRatioLegend(PrintContext& ctx);

} // namespace vt::plot
