// veltrum export: the export dialog's run without a window - LAS 2.0 or 3.0,
// the synopsis and XML of a well log into a folder.

#include <iostream>
#include <sstream>

#include "cli/cli_args.h"
#include "cli/cli_sink.h"
#include "cli/commands.h"
#include "export/export_run.h"
#include "wellfile/text_fields.h"
#include "wellfile/wellfile.h"

namespace vt::cli {
namespace {

// The LAS part of this text ties --interval 0 to 3 to rows per depth step; runExport checks only
// that the index lies in 0..3 and passes it on unchanged as intervalIndex.
constexpr const char* kUsage =
    "usage: veltrum export DIR --to FOLDER [--las 2.0|3.0] [--interval 0..3] [--name FILE]\n"
    "                      [--curves .EXT,...|all] [--synopsis] [--xml] [--sql] [--ppdm]\n"
    "                      [--geolog-ascii] [--geolog-dat] [--client-litho] [--low-porosity] [--gas-ratios]\n"
    "                      [--witsml] [--html]\n"
    "Exports the well log in DIR into FOLDER. --las writes a LAS file (FILE, default the log's name\n"
    "+ .las) of the curves given by --curves (all: every curve the log holds); --interval gives the rows\n"
    "per depth step (0: 1, 1: 2, 2: 5, 3: 10; LAS 3.0 always writes 2). --synopsis writes Synopsis.rtf\n"
    "(and Synopsis.txt/.rtf in the wellfile's records folder), --xml writes Well.XML, --sql the database\n"
    "script sql.ddl, --ppdm the seven PPDM files (interval.txt, ...), --geolog-ascii one .GASC loader\n"
    "file for the well log and each core log, --geolog-dat WELL.DAT, --client-litho Brisco.txt, the "
    "descriptions in long hand\n"
    "from the dictionary vt.dic of the program folder. --low-porosity\n"
    "answers Yes to \"Was well entered on a low porosity scale?\". --gas-ratios adds the gas ratio columns "
    "WH,\n"
    "BH and CH (and the zone code ZONE in LAS 3.0) to the LAS file.\n"
    "--witsml writes the WITSML 1.4.1.1 documents WELL.log.xml (the displayed curves) and WELL.mudlog.xml\n"
    "(lithology, shows and chromatograph by interval); --html writes WELL.html, the log as one page that\n"
    "opens in any browser without anything else.\n";

// Answers the export run's questions from the command line rather than from dialogs. The
// destination folder is fixed at construction, and the curve choice comes from the --curves text.
class OptionQuestions : public ExportQuestions {
public:
    OptionQuestions(fs::path folder, std::string curves)
        : folder_(std::move(folder)), curves_(std::move(curves)) {}
    std::optional<fs::path> destinationFolder() override { return folder_; }
    // "all" (the whole value, trimmed, any case) selects every entry of the list. Otherwise each
    // comma item, trimmed, must match the extension of some choice in any case, or the run stops
    // with a UsageError before any entry changes. An entry is then selected when its extension
    // matches a wanted item: ".gamma, .SP" selects .GAMMA and .SP. It always returns true, so the
    // run never sees a cancel.
    bool chooseCurves(const std::vector<ExportCurveChoice>& choices, ExportCurveList& list) override {
        // "all,.GR" is not "all": it is split into two items, and "all" must then match a curve
        // itself.
        const bool all = equalsNoCase(trimBlanks(curves_), "all");
        std::vector<std::string> wanted;
        std::stringstream in(curves_);
        for (std::string item; std::getline(in, item, ',');)
            if (!trimBlanks(item).empty()) wanted.push_back(trimBlanks(item));
        for (const auto& w : wanted) {
            // With "all", wanted holds only "all", so the check stops at once and "all" never has
            // to name a curve.
            if (all) break;
            bool found = false;
            for (const auto& c : choices)
                found = found || equalsNoCase(c.extension, w);
            if (!found) throw UsageError("the log has no curve " + w + " to export");
        }
        for (auto& e : list) {
            e.selected = all;
            for (const auto& w : wanted)
                e.selected = e.selected || equalsNoCase(e.extension, w);
        }
        return true;
    }

private:
    fs::path folder_;
    std::string curves_;
};

// One process-wide slot for the HTML page writer. It starts null and changes only through
// setHtmlPageWriter.
HtmlPageWriter& htmlWriter() {
    static HtmlPageWriter writer = nullptr;
    return writer;
}

} // namespace

void setHtmlPageWriter(HtmlPageWriter writer) {
    htmlWriter() = writer;
}

// Checks every option before the wellfile is opened, then runs the export and prints one line per
// outcome. Bad options throw UsageError; a failed open or run returns 1; the result is 0 only when
// every outcome was written.
int runExport(const CommandArgs& argv) {
    const Args a = parseArgs(argv, {"to", "las", "interval", "name", "curves"},
                             {"synopsis", "xml", "sql", "ppdm", "geolog-ascii", "geolog-dat", "client-litho",
                              "low-porosity", "gas-ratios", "witsml", "html"});
    if (a.has("help")) {
        std::cout << kUsage;
        return 0;
    }
    if (a.positional.size() != 1) throw UsageError("give the wellfile folder DIR");
    if (!a.value("to")) throw UsageError("give the destination folder with --to FOLDER");
    ExportRequest request;
    ExportSettings& s = request.settings;
    // Without --las no LAS file is asked for. With it, exactly one of las20 and las30 is true.
    if (auto v = a.value("las")) {
        if (*v != "2.0" && *v != "3.0") throw UsageError("--las takes 2.0 or 3.0");
        s.las = true;
        s.las20 = *v == "2.0";
        s.las30 = *v == "3.0";
    }
    // Defaults to index 0, one row per depth step in the usage's terms.
    s.intervalIndex = a.intValue("interval", 0);
    if (s.intervalIndex < 0 || s.intervalIndex > 3) throw UsageError("--interval takes 0 to 3");
    s.fileName = a.value("name", "");
    s.synopsis = a.has("synopsis");
    s.gasRatios = a.has("gas-ratios");
    // The gas ratio columns exist only in the LAS file, so asking for them alone is refused.
    if (s.gasRatios && !s.las) throw UsageError("--gas-ratios goes with --las 2.0 or 3.0");
    // formats is indexed by DataBaseFormat, one flag per database format.
    request.formats[std::size_t(DataBaseFormat::Xml)] = a.has("xml");
    request.formats[std::size_t(DataBaseFormat::Sql)] = a.has("sql");
    request.formats[std::size_t(DataBaseFormat::PPDM)] = a.has("ppdm");
    request.formats[std::size_t(DataBaseFormat::GeologAscii)] = a.has("geolog-ascii");
    request.formats[std::size_t(DataBaseFormat::GeologDat)] = a.has("geolog-dat");
    request.formats[std::size_t(DataBaseFormat::BriscoLitho)] = a.has("client-litho");
    request.witsml = a.has("witsml");
    request.html = a.has("html");
    // htmlPage is left as it is when no writer was registered.
    if (request.html && htmlWriter()) request.htmlPage = htmlWriter();
    bool anyDataBase = request.witsml || request.html;
    for (bool f : request.formats)
        anyDataBase = anyDataBase || f;
    // At least one output must be asked for, and this is checked before any wellfile is opened.
    if (!s.las && !s.synopsis && !anyDataBase)
        throw UsageError(
            "choose at least one of --las, --synopsis, --xml, --sql, --ppdm, --geolog-ascii, --geolog-dat, "
            "--client-litho, --witsml, --html");

    // The sink carries the --low-porosity flag; the usage has it answer Yes to the low porosity
    // question.
    CliSink sink(a.has("low-porosity"));
    WellModel m;
    // Export always works on the well log, number 1, never on a core log.
    if (!openWellfile(m, {fs::path(a.positional[0]), LogKind::Well, 1}, sink)) return 1;
    // Without --curves, every curve is exported.
    OptionQuestions questions(fs::path(*a.value("to")), a.value("curves", "all"));
    const ExportSummary summary = runExportRequest(m, request, questions, sink);
    // A run that did not go ahead prints no outcome lines.
    if (!summary.ran) return 1;
    bool all = true;
    // Each line reads "FORMAT: file, file (N bytes)" or "FORMAT: not written: reason". A byte
    // count of 0 is left off.
    for (const auto& o : summary.outcomes) {
        std::cout << o.format << ": ";
        if (o.written) {
            for (std::size_t i = 0; i < o.files.size(); ++i)
                std::cout << (i ? ", " : "") << o.files[i].string();
            if (o.bytes) std::cout << " (" << o.bytes << " bytes)";
        } else {
            std::cout << "not written: " << o.reason;
            all = false;
        }
        std::cout << "\n";
    }
    return all ? 0 : 1;
}

} // namespace vt::cli
