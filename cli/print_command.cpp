// veltrum print: one plot job of a log into a PDF file, without a window.

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>

#include <QGuiApplication>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "cli/cli_args.h"
#include "cli/cli_sink.h"
#include "cli/commands.h"
#include "plot/print_job.h"
#include "plot/printed_header.h"
#include "wellfile/numbers.h"
#include "wellfile/program_folder.h"
#include "wellfile/text_fields.h"

namespace vt::cli {

namespace {

// Prints one plot job of a wellfile folder into a PDF without showing a window. runPrint maps the
// flags onto PrintSettings, picks the paper through paperOf and opens the well log or core log. It
// then fills the scale, the depth-label interval and the From/To defaults from the opened model,
// because they depend on its header and data. makeApplication runs before the PdfDocument is made,
// because Qt needs an application object for fonts, and it forces the offscreen platform. The job
// runs with the header hooks installed, and the page count is printed only when both runPrintJob
// and finishPrintJob succeed.
struct Paper {
    double width = 8.5, height = 11;
};

Paper paperOf(const std::string& text, plot::Layout layout) {
    // With no --paper the layout decides: the wide layout gets 11x17 inches and the narrow one
    // gets letter.
    if (text.empty()) return layout == plot::Layout::Wide ? Paper{11, 17} : Paper{8.5, 11};
    if (text == "letter") return {8.5, 11};
    if (text == "a4") return {8.27, 11.69};
    if (text == "legal") return {8.5, 14};
    if (text == "tabloid" || text == "ledger") return {11, 17};
    // A custom size splits at the first 'x', so "11x17" gives width 11 and height 17. Both parts
    // must parse, the width must lie between 0 and 200 and the height between 0 and 2000, both
    // exclusive, or the usage error below is thrown.
    const auto x = text.find('x');
    if (x != std::string::npos) {
        const auto w = parseNumber(std::string_view(text).substr(0, x));
        const auto h = parseNumber(std::string_view(text).substr(x + 1));
        if (w && h && *w > 0 && *h > 0 && *w < 200 && *h < 2000) return {*w, *h};
    }
    throw UsageError("--paper must be letter, a4, legal, tabloid or WxH in inches (for example 11x17)");
}

// Qt needs an application object for fonts; the tool never shows a window.
std::unique_ptr<QGuiApplication> makeApplication() {
    // Returns null when an application already exists; the caller's pointer then owns nothing and
    // the existing object stays in use.
    if (QGuiApplication::instance()) return nullptr;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Without a desktop session there is no runtime folder; give Qt a private
    // one so batch runs print nothing but their own lines.
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        const std::string dir = "/tmp/veltrum-runtime-" + std::to_string(::getuid());
        // EEXIST means the folder is already there from an earlier run. The last setenv argument,
        // 0, leaves any value that is already set untouched.
        if (::mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST) ::setenv("XDG_RUNTIME_DIR", dir.c_str(), 0);
    }
    // Static because the application keeps references to argc and argv, which must outlive it.
    static int argc = 1;
    static char name[] = "veltrum";
    static char* argv[] = {name, nullptr};
    auto app = std::make_unique<QGuiApplication>(argc, argv);
    resetNumericLocale(); // Qt has just set the locale from the environment
    return app;
}

} // namespace

int runPrint(const CommandArgs& argv) {
    static const char* usage =
        "usage: veltrum print DIR --pdf OUT.pdf [--core N] [--from D] [--to D]\n"
        "                     [--scale 48|200|240|480|500|600|1200] [--wide] [--wysiwyg] [--cut-sheet]\n"
        "                     [--no-header] [--no-log] [--cores] [--mono] [--paper letter|a4|legal|WxH]\n"
        "                     [--gas-ratios]\n"
        "Prints the well log (or core log N) in DIR into a PDF file, as the plot dialog's \"Go\" and\n"
        "\"Output\" would: the well header (or core header) unless --no-header, the column legend and\n"
        "the log body in the narrow (default) or wide layout, and the sidewall core and MDT lists;\n"
        "--cores appends every core of the well at 1:48. From defaults to the top of the log, To to\n"
        "the deepest depth holding data; both are taken to the nearest row. The paper is\n"
        "letter for the narrow layout and 11x17 inches for the wide one unless --paper says otherwise.\n"
        "--gas-ratios draws the gas ratios Wh, Bh and Ch and the fluid zone strip in the gas track, with\n"
        "their legend above the column legend.\n";
    Args a =
        parseArgs(argv, {"pdf", "core", "from", "to", "scale", "paper", "depth-labels"},
                  {"wide", "wysiwyg", "cut-sheet", "no-header", "no-log", "cores", "mono", "gas-ratios"});
    if (a.flags.count("help")) {
        std::cout << usage;
        return 0;
    }
    if (a.positional.size() != 1) throw UsageError("give one wellfile folder");
    const auto out = a.value("pdf");
    if (!out || out->empty()) throw UsageError("--pdf OUT.pdf is required");

    plot::PrintSettings settings;
    settings.layout = a.flags.count("wide") ? plot::Layout::Wide : plot::Layout::Narrow;
    settings.wysiwyg = a.flags.count("wysiwyg") > 0;
    settings.cutSheet = a.flags.count("cut-sheet") > 0;
    // Header and log printing are on by default; the negative flags switch them off.
    settings.headers = !a.flags.count("no-header");
    settings.log = !a.flags.count("no-log");
    settings.appendCores = a.flags.count("cores") > 0;
    settings.colour = !a.flags.count("mono");
    settings.gasRatios = a.flags.count("gas-ratios") > 0;
    const Paper paper = paperOf(a.value("paper", ""), settings.layout);

    // 0 selects the well log; core logs are numbered 1 to 15.
    int core = a.intValue("core", 0);
    if (core < 0 || core > 15) throw UsageError("--core must be 1 to 15");

    const fs::path programFolder = ensureProgramFolder();
    auto app = makeApplication();
    CliSink sink;
    WellModel model;
    if (!openWellfile(
            model,
            OpenRequest{a.positional[0], core == 0 ? LogKind::Well : LogKind::Core, core == 0 ? 1 : core},
            sink))
        return 1;

    const bool metric = plot::isMetric(model);
    // The default scale comes from the log header, so it can only be read after the log is opened.
    // An explicit --scale must still be one of the print scales.
    settings.scale = a.intValue("scale", plot::defaultPrintScale(model.header.scale()));
    if (!plot::isPrintScale(settings.scale))
        throw UsageError("--scale must be 48, 200, 240, 480, 500, 600 or 1200");
    // Depth labels default to every 10 units for a metric log and every 50 otherwise.
    settings.depthIndicator = a.intValue("depth-labels", metric ? 10 : 50);
    // From and To default to whole numbers: the truncated log start and the truncated deepest
    // depth with data. For example, 1234.7 gives "1234".
    settings.fromText = a.value("from", integerText(static_cast<long long>(std::trunc(model.start()))));
    settings.toText =
        a.value("to", integerText(static_cast<long long>(std::trunc(plot::findEndOfData(model)))));

    // Paper size in inches, with the trimmed well name as the document title. A failure to open
    // shows up as error text, not as an exception.
    plot::PdfDocument doc(*out, paper.width, paper.height, 600, trimBlanks(model.wellName));
    if (!doc.errorText().empty()) {
        std::cerr << "veltrum print: " << doc.errorText() << "\n";
        return 1;
    }
    plot::PlotJob job;
    plot::PrintHooks hooks;
    plot::installHeaderHooks(hooks, programFolder, sink);
    const plot::GoOutcome outcome = plot::runPrintJob(job, settings, model, doc, sink, hooks);
    // Any outcome other than Printed gives exit status 1 and no summary line.
    if (outcome != plot::GoOutcome::Printed) return 1;
    const int pages = doc.pageNumber();
    if (!plot::finishPrintJob(job, doc)) {
        std::cerr << "veltrum print: " << doc.errorText() << "\n";
        return 1;
    }
    std::cout << *out << ": " << pages << (pages == 1 ? " page" : " pages") << "\n";
    return 0;
}

} // namespace vt::cli
