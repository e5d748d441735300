// veltrum create / info / wells: the wellfile store without a window.

#include <iostream>
#include <sstream>

#include "cli/cli_args.h"
#include "cli/cli_sink.h"
#include "cli/commands.h"
#include "cli/json_writer.h"
#include "wellfile/curve_catalogue.h"
#include "wellfile/curve_file.h"
#include "wellfile/depth_record_check.h"
#include "wellfile/file_io.h"
#include "wellfile/file_names.h"
#include "wellfile/numbers.h"
#include "wellfile/program_folder.h"
#include "wellfile/text_fields.h"
#include "wellfile/text_records.h"
#include "wellfile/well_location.h"
#include "wellfile/wellfile.h"

namespace vt::cli {
namespace {

// Implements the create, info and wells commands on the wellfile store; this constant is the curve
// list create uses when --curves is absent. create checks the units, scale, curve extensions and
// depth texts into a CreateRequest. It makes the folder when it is missing, after checking the
// folder name, and lets createWellfile build the log, with --replace deciding what happens to an
// existing log. info opens the well log or a core log and reports header fields, depth range,
// record pools, deepest data and curves, either as hand-built JSON or as aligned text. wells
// prints the well lines found under a folder. kindFor carries the shared --core rule: 0 is the
// well log and 1 to 15 a core log.
constexpr const char* kDefaultCurves = ".ROP,.GAS,.GAS2,.GAMMA,.TVD,.SONIC,.SP,.C1,.C2,.C3,.C4,.C5";

// Hands the core number back through the out parameter: 0 for the well log, otherwise 1 to 15. A
// negative or larger number throws.
LogKind kindFor(const Args& a, int& core) {
    core = a.intValue("core", 0);
    if (core == 0) return LogKind::Well;
    if (core < 1 || core > 15) throw UsageError("--core must be 1 to 15");
    return LogKind::Core;
}

// Prints the usage and returns true when --help was given, so the caller can exit with 0 at once.
bool wantsHelp(const Args& a, const char* usage) {
    if (!a.flags.count("help")) return false;
    std::cout << usage;
    return true;
}

// Opens DIR (or its core log) for the read-only commands.
bool openLog(const Args& a, WellModel& m, CliSink& sink) {
    if (a.positional.size() != 1) throw UsageError("give exactly one wellfile folder");
    int core = 0;
    LogKind kind = kindFor(a, core);
    // A well log goes into the request as number 1; a core log goes in with its own number.
    return openWellfile(m, OpenRequest{a.positional[0], kind, core == 0 ? 1 : core}, sink);
}

} // namespace

int runCreate(const CommandArgs& argv) {
    // The usage embeds kDefaultCurves, so it is built at run time as a std::string instead of
    // being a literal.
    static const std::string u =
        "usage: veltrum create DIR --from F --to T [--units meter|feet] [--scale 48|240|600|1200]\n"
        "                      [--core N] [--curves .EXT,...] [--replace]\n"
        "Creates an empty well log (or core log N) in the wellfile folder DIR; the folder is made\n"
        "when missing. The depth range is rounded to five depth steps. --curves is the log list\n"
        "(default " +
        std::string(kDefaultCurves) + "); --replace answers Yes when a log exists already.\n";
    Args a = parseArgs(argv, {"from", "to", "units", "scale", "core", "curves"}, {"replace"});
    if (wantsHelp(a, u.c_str())) return 0;
    if (a.positional.size() != 1) throw UsageError("give exactly one wellfile folder");
    if (!a.value("from") || !a.value("to")) throw UsageError("--from and --to are needed");

    CreateRequest req;
    req.directory = fs::path(a.positional[0]);
    int core = 0;
    req.kind = kindFor(a, core);
    req.core = core == 0 ? 1 : core;
    std::string units = a.value("units", "meter");
    // Units default to meter, and only the exact words meter and feet are accepted.
    if (units != "meter" && units != "feet") throw UsageError("--units must be meter or feet");
    req.units = units == "feet" ? DepthUnits::Feet : DepthUnits::Meter;
    req.scale = a.intValue("scale", 240);
    // Four scales are offered, and 1:48 is allowed only for a core log.
    if (req.scale != 48 && req.scale != 240 && req.scale != 600 && req.scale != 1200)
        throw UsageError("--scale must be 48, 240, 600 or 1200");
    if (req.kind == LogKind::Well && req.scale == 48)
        throw UsageError("1:48 is the core scale; give --core N");
    req.fromText = *a.value("from");
    req.toText = *a.value("to");
    // Each extension must map to a catalogue entry below kCreatedCurveCount and sets that entry's
    // flag in the request. A repeated extension just sets the same flag again.
    for (const auto& ext : splitList(a.value("curves", kDefaultCurves))) {
        int idx = catalogueIndex(ext);
        if (idx < 0 || idx >= kCreatedCurveCount)
            throw UsageError("\"" + ext + "\" is not a curve the log type selection offers");
        req.curves[std::size_t(idx)] = true;
    }
    req.programFolder = ensureProgramFolder();

    // A directory with a trailing separator has an empty filename, so the name is taken from its
    // parent; "wells/Alpha/" gives "Alpha".
    const std::string leaf = req.directory.filename().empty()
                                 ? req.directory.parent_path().filename().string()
                                 : req.directory.filename().string();
    std::error_code ec;
    // The well name is checked only when the folder is made here; an existing folder is used as it
    // is. Because exists() returns false when it fails, an error in that check takes the same path
    // as a missing folder.
    if (!fs::exists(req.directory, ec)) {
        if (std::string problem = wellNameProblem(leaf); !problem.empty()) {
            std::cerr << problem << "\n";
            return 1;
        }
        if (!fs::create_directories(req.directory, ec)) {
            std::cerr << "Cannot make the folder " << req.directory.string() << ": " << ec.message() << "\n";
            return 1;
        }
    }
    // The sink receives --replace. Per the usage, it answers Yes when a log exists already;
    // without it, the existing log is kept.
    CliSink sink(a.has("replace"));
    WellModel model;
    switch (createWellfile(model, req, sink)) {
    case CreateOutcome::Created:
        // The depth range is read back from the created model, because the usage says the range is
        // rounded to five depth steps and may differ from the --from/--to texts.
        std::cout << "Created " << model.paths.depthRecord.string() << " from "
                  << shortestNumber(model.start()) << " to " << shortestNumber(model.stop()) << " "
                  << unitsText(model.units) << ", step " << shortestNumber(model.step) << ", "
                  << model.steps() << " depth steps\n";
        return 0;
    case CreateOutcome::OpenedExisting:
        std::cerr << "The existing log was kept (give --replace to replace it).\n";
        return 1;
    // Every other outcome gives exit status 1 with no line of its own.
    default:
        return 1;
    }
}

int runInfo(const CommandArgs& argv) {
    static const char* usage =
        "usage: veltrum info DIR [--core N] [--json]\n"
        "Shows the header identity, depth range, scale, units, curve set, record counts and the\n"
        "deepest depth holding data of the well log (or core log N) in DIR.\n";
    Args a = parseArgs(argv, {"core"}, {"json"});
    if (wantsHelp(a, usage)) return 0;
    // Its returned path is not used here.
    ensureProgramFolder();
    CliSink sink;
    WellModel m;
    if (!openLog(a, m, sink)) return 1;

    const PoolSizes pools = PoolSizes::of(m.paths);
    const double deepest = deepestData(m);
    // The header's well name is preferred; the model's wellName fills in only when the header
    // field is empty.
    const std::string well = m.header.text(hdr::WellName).empty() ? m.wellName : m.header.text(hdr::WellName);
    const auto curves = m.curves.logList.curves();
    // The main header fields, as the printed header names them.
    const std::string location = wellLocationText(m.header);
    // One table feeds both outputs. JSON writes the keys, while the text output reads the values
    // by position, so reordering the entries changes which text line shows which field.
    const std::pair<const char*, std::string> headerFields[] = {
        {"field", m.header.text(hdr::FieldName)},
        {"province", m.header.text(hdr::Province)},
        {"country", m.header.text(hdr::Country)},
        {"licence", m.header.text(hdr::Licence)},
        {"kbElevation", m.header.text(hdr::KbElevation)},
        {"groundElevation", m.header.text(hdr::GroundElevation)},
        {"spudDate", m.header.text(hdr::SpudDate)},
        {"tdDate", m.header.text(hdr::TdDate)},
    };

    // Every JSON entry before the last ends with a comma; deepestData is written last, without
    // one.
    if (a.flags.count("json")) {
        std::ostringstream o;
        o << "{\n";
        o << "  \"well\": " << jsonString(well) << ",\n";
        o << "  \"wellName\": " << jsonString(m.wellName) << ",\n";
        o << "  \"uwi\": " << jsonString(m.header.text(hdr::Uwi)) << ",\n";
        o << "  \"company\": " << jsonString(m.header.text(hdr::Company)) << ",\n";
        o << "  \"location\": " << jsonString(location) << ",\n";
        for (const auto& [key, value] : headerFields)
            o << "  \"" << key << "\": " << jsonString(value) << ",\n";
        // At the top level, "log" is the log kind. Inside each curve entry, "log" is true for a
        // logarithmic curve, the inverse of linear().
        o << "  \"log\": " << jsonString(m.kind == LogKind::Well ? "well" : "core") << ",\n";
        o << "  \"depthRecordFile\": " << jsonString(m.paths.depthRecord.string()) << ",\n";
        o << "  \"start\": " << jsonNumber(m.start()) << ",\n";
        o << "  \"stop\": " << jsonNumber(m.stop()) << ",\n";
        o << "  \"step\": " << jsonNumber(m.step) << ",\n";
        o << "  \"scale\": " << m.header.scale() << ",\n";
        o << "  \"units\": " << jsonString(unitsText(m.units)) << ",\n";
        o << "  \"steps\": " << m.steps() << ",\n";
        o << "  \"olderCurveFiles\": " << (m.curves.olderFileSet ? "true" : "false") << ",\n";
        o << "  \"curves\": [";
        for (std::size_t i = 0; i < curves.size(); ++i) {
            // Curve properties are looked up by the entry's catalogue index, not by its position
            // in the list.
            const auto& p = m.curves.property(curves[i].catalogueIndex);
            o << (i ? ",\n" : "\n") << "    {\"ext\": " << jsonString(curves[i].extension)
              << ", \"track\": " << p.track() << ", \"label\": " << jsonString(p.label())
              << ", \"units\": " << jsonString(p.units()) << ", \"log\": " << (p.linear() ? "false" : "true")
              << ", \"displayed\": " << (p.displayed() ? "true" : "false")
              << ", \"present\": " << (curveExists(m.paths, curves[i].extension) ? "true" : "false") << "}";
        }
        // An empty curve list closes as "[],"; otherwise the closing bracket goes on its own
        // indented line.
        o << (curves.empty() ? "],\n" : "\n  ],\n");
        o << "  \"records\": {\"depth\": " << m.recordCount() << ", \"lithologyTexts\": " << pools.lithoTexts
          << ", \"engineeringTexts\": " << pools.engTexts << ", \"extraTexts\": " << pools.extraTexts
          << ", \"pictures\": " << pools.pictures << "},\n";
        o << "  \"scrollValue\": " << m.scrollValue << ",\n";
        o << "  \"deepestData\": " << jsonNumber(deepest) << "\n";
        o << "}\n";
        std::cout << o.str();
        return 0;
    }

    std::cout << "Well:          " << well << "\n"
              << "UWI:           " << m.header.text(hdr::Uwi) << "\n"
              << "Company:       " << m.header.text(hdr::Company) << "\n"
              << "Location:      " << location << "\n"
              << "Field:         " << headerFields[0].second << "\n"
              << "Province:      " << headerFields[1].second << "\n"
              << "Country:       " << headerFields[2].second << "\n"
              << "Licence:       " << headerFields[3].second << "\n"
              << "Elevations:    K.B. " << headerFields[4].second << ", G.L. " << headerFields[5].second
              << "\n"
              << "Spud date:     " << headerFields[6].second << "\n"
              << "T.D. date:     " << headerFields[7].second << "\n"
              << "Log:           " << (m.kind == LogKind::Well ? "well" : "core") << "  "
              << m.paths.depthRecord.string() << "\n"
              << "Depth range:   " << shortestNumber(m.start()) << " to " << shortestNumber(m.stop()) << " "
              << unitsText(m.units) << ", step " << shortestNumber(m.step) << ", " << m.steps() << " steps\n"
              << "Scale:         1:" << m.header.scale() << "\n"
              << "Records:       " << m.recordCount() << " depth, " << pools.lithoTexts
              << " lithology texts, " << pools.engTexts << " engineering texts, " << pools.extraTexts
              << " extra texts, " << pools.pictures << " pictures\n"
              << "Deepest data:  " << shortestNumber(deepest) << "\n"
              << "Curves" << (m.curves.olderFileSet ? " (older curve files)" : "") << ":\n";
    for (const auto& e : curves) {
        const auto& p = m.curves.property(e.catalogueIndex);
        // Pads a text with spaces up to the width. A longer text is kept whole, so a long label
        // pushes the following columns to the right.
        auto column = [](std::string text, std::size_t width) {
            if (text.size() < width) text.append(width - text.size(), ' ');
            return text;
        };
        std::cout << "  " << column(e.extension, 8) << " track " << integerText(p.track()) << "  "
                  << column(p.label(), 8) << " " << column(p.units(), 8) << " "
                  << column(p.linear() ? "linear" : "logarithmic", 11) << " "
                  << (p.displayed() ? "displayed" : "hidden")
                  << (curveExists(m.paths, e.extension) ? "" : "  (no file)") << "\n";
    }
    return 0;
}

int runWells(const CommandArgs& argv) {
    static const char* usage =
        "usage: veltrum wells DIR\n"
        "Lists the wells in the subfolders of DIR with their unique well identifier.\n";
    Args a = parseArgs(argv, {}, {});
    if (wantsHelp(a, usage)) return 0;
    if (a.positional.size() != 1) throw UsageError("give exactly one folder");
    std::error_code ec;
    // A failed check counts the same as a missing folder.
    if (!fs::is_directory(a.positional[0], ec)) {
        std::cerr << "No such folder: " << a.positional[0] << "\n";
        return 1;
    }
    for (const auto& l : wellListIn(a.positional[0]))
        std::cout << l.text << "\n";
    return 0;
}

} // namespace vt::cli
