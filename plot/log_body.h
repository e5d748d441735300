// The printed log body: row by row from From to To, the curve tracks, the
// depth column, the symbol columns, the text items and the sample
// descriptions, in the narrow or the wide layout, breaking pages as it goes.
#pragma once

#include "plot/print_job.h"
#include "plot/print_settings.h"

namespace vt::plot {

// Draws the log of ctx.copy over `range` from ctx.job.pagePos onward and leaves
// pagePos a quarter inch below its last row.
void plotLog(PrintContext& ctx, Layout layout, const PrintRange& range);

inline void plotNarrowLog(PrintContext& ctx, const PrintRange& range) {
    plotLog(ctx, Layout::Narrow, range);
}
inline void plotWideLog(PrintContext& ctx, const PrintRange& range) {
    plotLog(ctx, Layout::Wide, range);
}

// Column positions of the two layouts, inches (narrow ones from leftMargin).
struct BodyColumns {
    double trackLeft, trackRight;   // curve track 1
    double track2Left, track2Right; // wide only
    double depthLabelX, leftItemX, rightItemX, cameraX;
    double labelBoxLeft, labelBoxRight; // row label between the item zones
    double oilStainX, porosityTypeX, porosityRight, lithologyX, grainLeft;
    double roundnessX, sortingX, rockIndexX;
    double descriptionLeft, descriptionRight;
    double grainCell, porosityCell;
};
BodyColumns bodyColumns(Layout layout, double leftMargin, double symbolBlockX, double trackBlockX);

// The depth label of a row: its depth to one decimal in the shortest form, a
// leading blank when positive.
std::string depthLabelText(double depth);

} // namespace vt::plot
