// veltrum: the main jobs of the program without a window.

#include <exception>
#include <iostream>

#include "cli/cli_args.h"
#include "cli/commands.h"
#ifdef VT_HAVE_PRINT
#include "plot/html_page.h"
#endif

namespace vt::cli {

// Each command's name, summary line and handler, in the order the usage lists them. print, wits
// and pixels exist only when their build macros are defined.
const std::vector<Command>& commands() {
    static const std::vector<Command> kCommands = {
        {"create", "create an empty well or core log", runCreate},
        {"info", "show a log's header, depth range, curves and records", runInfo},
        {"wells", "list the wells in the subfolders of a folder", runWells},
        {"import", "import curve data (LAS, ASCII, gas detector) or lithology intervals", runImport},
        {"demo", "write the demo wellfile", runDemo},
        {"export", "export a log to LAS, synopsis or XML files", runExport},
        {"report", "make the AM/PM report, the well report's RTF documents, the expense sheet", runReport},
        {"backup", "make an editor or viewer backup archive of a wellfile", runBackup},
        {"restore", "restore a backup archive into the program folder", runRestore},
        {"xmt", "send or receive a depth interval as an XMT transfer archive", runXmt},
        {"saveas", "copy a wellfile under a new well name", runSaveAs},
        {"extend", "extend a log down to a new stop depth", runExtend},
        {"curves", "shift, erase or calibrate curve data", runCurves},
        {"items", "list the depth-column items (tops, cores, DSTs, ...) of a log", runItems},
        {"gas", "show the gas ratios and fluid zones of the C1 to C5 curves", runGas},
#ifdef VT_HAVE_PRINT
        {"print", "print a log to a PDF file", runPrint},
#endif
#ifdef VT_HAVE_WITS
        {"wits", "read the rig's data feed (WITS) into a log's curves, or send a log as one", runWits},
#endif
#ifdef VT_HAVE_PIXELS
        {"pixels", "count the pixels of pictures inside a colour range", runPixels},
#endif
    };
    return kCommands;
}

} // namespace vt::cli

namespace {

void printUsage(std::ostream& out) {
    out << "usage: veltrum COMMAND [ARGS]   (veltrum COMMAND --help for its options)\n\ncommands:\n";
    for (const auto& c : vt::cli::commands()) {
        std::string name = c.name;
        // Pads or cuts the name to 10 characters, so the summaries line up.
        name.resize(10, ' ');
        out << "  " << name << c.summary << "\n";
    }
}

} // namespace

// Exit codes are 0 for help, 2 for a missing or unknown command or a UsageError, and 1 for any
// other exception; otherwise the handler's own code is returned.
int main(int argc, char** argv) {
#ifdef VT_HAVE_PRINT
    // Registered before any command runs, so export --html can find the page writer. Without print
    // support the slot stays null.
    vt::cli::setHtmlPageWriter(&vt::plot::writeHtmlPage);
#endif
    if (argc < 2) {
        printUsage(std::cerr);
        return 2;
    }
    const std::string cmd = argv[1];
    if (cmd == "--help" || cmd == "-h" || cmd == "help") {
        printUsage(std::cout);
        return 0;
    }
    // The command name must match exactly, in the same case.
    for (const auto& c : vt::cli::commands()) {
        if (cmd != c.name) continue;
        try {
            // The handler gets only the arguments after the command name.
            return c.run(vt::cli::CommandArgs(argv + 2, argv + argc));
        } catch (const vt::cli::UsageError& e) {
            // Usage errors point to the command's own --help.
            std::cerr << "veltrum " << cmd << ": " << e.what() << " (see veltrum " << cmd << " --help)\n";
            return 2;
        } catch (const std::exception& e) {
            std::cerr << "veltrum " << cmd << ": " << e.what() << "\n";
            return 1;
        }
    }
    std::cerr << "veltrum: unknown command \"" << cmd << "\"\n";
    printUsage(std::cerr);
    return 2;
}
