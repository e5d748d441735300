#pragma once
// The demo well: a made-up but believable well log (metric, 1:240) written into
// a wellfile folder through the store, so that a new user, the tests and the
// screenshots always have the same well to look at. The well and its data are
// fictitious; the same well is written byte for byte on every run.

#include <filesystem>

#include "wellfile/file_names.h"
#include "wellfile/messages.h"

namespace vt::demo {

namespace fs = std::filesystem;

// The shape of the demo well, in metres below the kelly bushing.
constexpr double kStart = 1000;        // start depth of the log
constexpr double kStop = 2500;         // stop depth of the log
constexpr double kTotalDepth = 2487;   // drillers' depth: no data below it
constexpr double kLoggersDepth = 2485; // the wireline curves end here

struct DemoOptions {
    fs::path programFolder; // blank documents are copied from its blanks/; empty: none
    bool replace = false;   // replace a well log the folder holds already
};

enum class DemoOutcome { Written, Kept, Failed };

struct DemoWellReport {
    DemoOutcome outcome = DemoOutcome::Failed;
    LogPaths paths; // the files of the written log
    int formationTops = 0;
    int lithologyTexts = 0;
    int engineeringTexts = 0;
    int extraTexts = 0;
};

// Writes the demo well log into the wellfile folder `dir` (made when missing).
// An existing well log is kept (outcome Kept, nothing said: the caller knows
// how to offer the replacement) unless options.replace is set.
// Failures are told to the sink and leave no half-written log behind.
DemoWellReport writeDemoWell(const fs::path& dir, MessageSink& sink, const DemoOptions& options = {});

} // namespace vt::demo
