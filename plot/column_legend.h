#pragma once
// The printed column legend (the symbol legend with the curve legend in its
// corner, and the strip of column titles over the log body) and the core
// header that stands in for the well header when a core log is printed.

#include "plot/print_run.h"
#include "wellfile/messages.h"

namespace vt::plot {

// Draw from `start` (pagePos) and leave pagePos at the legend's end, 3.375
// inches below its start when no page break intervenes.
void Plot_Narrow_Column_Legend(PrintContext& ctx, double start);
void Plot_Wide_Column_Header(PrintContext& ctx, double start);

// Draw from pagePos and leave it 0.25 inch below the box. The well log's
// header of the core's folder names the well; when it is missing the sink is
// told and nothing is printed.
void Plot_Narrow_Core_Header(PrintContext& ctx, MessageSink& sink);
void Plot_wide_core_header(PrintContext& ctx, MessageSink& sink);

// The core number of a core header path: the whole value of the two
// characters after "hdrc" (0 when there is none).
int CoreNumberOfHeaderPath(const std::string& headerPath);

} // namespace vt::plot
