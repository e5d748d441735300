#pragma once
// The printed column legend (the symbol legend with the curve legend in its
// corner, and the strip of column titles over the log body) and the core
// header that stands in for the well header when a core log is printed.

#include "plot/print_job.h"
#include "wellfile/messages.h"

namespace vt::plot {

// Draw from `start` (pagePos) and leave pagePos at the legend's end, 3.375
// inches below its start when no page break intervenes.
void plotNarrowColumnLegend(PrintContext& ctx, double start);
void plotWideColumnHeader(PrintContext& ctx, double start);

// Draw from pagePos and leave it 0.25 inch below the box. The well log's
// header of the core's folder names the well; when it is missing the sink is
// told and nothing is printed.
void plotNarrowCoreHeader(PrintContext& ctx, MessageSink& sink);
void plotWideCoreHeader(PrintContext& ctx, MessageSink& sink);

// The core number of a core header path: the whole value of the two
// characters after "hdrc" (0 when there is none).
int coreNumberOfHeaderPath(const std::string& headerPath);

} // namespace vt::plot
