#pragma once
// The page of a log: one HTML file that draws the well log as the screen does
// (depth column and its items, the lithology column in the program's own
// patterns, the symbol columns, the curves with their scales, the
// descriptions) under a header block, with zoom, scroll and printing of the
// range in view, and needs nothing but a browser: no file is loaded from
// anywhere else.

#include <cstdint>
#include <filesystem>
#include <string>

namespace vt::wellfile {
class AtomicFile;
struct WellModel;
} // namespace vt::wellfile
namespace vt {
using namespace vt::wellfile;
} // namespace vt

namespace vt::plot {

namespace fs = std::filesystem;

// Writes the page into `out`. Throws IoError.
void createHtmlPage(const WellModel& m, AtomicFile& out);
// Writes `folder`/<well>.html and returns its path. Throws IoError.
fs::path writeHtmlPage(const WellModel& m, const fs::path& folder);

} // namespace vt::plot
