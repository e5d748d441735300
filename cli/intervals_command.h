#pragma once
// veltrum import intervals: lithology intervals and their descriptions from a
// table, through the same edit operations as the editor.

#include <filesystem>

#include "cli/cli_sink.h"
#include "wellfile/wellfile.h"

namespace vt::cli {

// Reads and checks the whole table, then writes it in one go. Returns the
// exit code; a refused table (its line named on stderr) changes nothing.
int importIntervals(const WellModel& m, const std::filesystem::path& table, CliSink& sink);

} // namespace vt::cli
