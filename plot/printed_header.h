#pragma once
// The printed well header: logos, identification, elevations and depths, then
// the line-by-line blocks (coordinates, mud, dates, sample and gas data, staff,
// sizes, formations, cores, tests, wireline runs) and the lithology and
// accessory legends, each block in its box. The hooks hand it, the column
// legend and the core header to the print job.

#include <filesystem>

#include "plot/print_job.h"
#include "wellfile/messages.h"

namespace vt::plot {

// Draws from the top of the current page and leaves pagePos below the header.
// A header longer than a page continues page after page until all of it is
// printed; no row of text is split by a page end.
void plotNarrowHeader(PrintContext& ctx, const std::filesystem::path& programFolder);
void plotWideHeader(PrintContext& ctx, const std::filesystem::path& programFolder);

// Sets the well header, core header and column legend hooks. The program
// folder holds the logos; messages (a missing well log header) go to the sink,
// which must outlive the hooks.
void installHeaderHooks(PrintHooks& hooks, const std::filesystem::path& programFolder, MessageSink& sink);

} // namespace vt::plot
