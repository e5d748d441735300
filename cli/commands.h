#pragma once
// The subcommands of veltrum. Each takes its own arguments (after the command
// name), prints its result to stdout and one-line messages to stderr, and
// returns the exit code: 0 done, 1 failed, 2 wrong usage.

#include <filesystem>
#include <string>
#include <vector>

namespace vt::wellfile {
struct WellModel;
} // namespace vt::wellfile
namespace vt {
using namespace vt::wellfile;
} // namespace vt

namespace vt::cli {

using CommandArgs = std::vector<std::string>;

struct Command {
    const char* name;
    const char* summary;
    int (*run)(const CommandArgs&);
};

const std::vector<Command>& commands();

int runCreate(const CommandArgs& args);
int runInfo(const CommandArgs& args);
int runWells(const CommandArgs& args);
int runImport(const CommandArgs& args);
int runDemo(const CommandArgs& args);
int runExport(const CommandArgs& args);
// The page of a log (export --html) is drawn by the print library: a build
// with it hands its writer over before any command runs.
using HtmlPageWriter = std::filesystem::path (*)(const WellModel& m, const std::filesystem::path& folder);
void setHtmlPageWriter(HtmlPageWriter writer);
int runReport(const CommandArgs& args);
int runCurves(const CommandArgs& args);
int runPrint(const CommandArgs& args);  // built with Qt only (VT_HAVE_PRINT)
int runPixels(const CommandArgs& args); // built with Qt only (VT_HAVE_PIXELS)
int runWits(const CommandArgs& args);   // built with Qt only (VT_HAVE_WITS)
int runBackup(const CommandArgs& args);
int runRestore(const CommandArgs& args);
int runXmt(const CommandArgs& args);
int runSaveAs(const CommandArgs& args);
int runExtend(const CommandArgs& args);
int runItems(const CommandArgs& args);
int runGas(const CommandArgs& args);

} // namespace vt::cli
