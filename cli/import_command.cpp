// veltrum import: LAS, ASCII column and gas detector dump files into the
// curves of a log, the same importers the windows use.

#include <charconv>
#include <iostream>
#include <sstream>

#include "cli/cli_args.h"
#include "cli/cli_sink.h"
#include "cli/commands.h"
#include "import/ascii_import.h"
#include "import/las_import.h"
#include "import/qdump_import.h"
#include "wellfile/program_folder.h"
#include "wellfile/text_fields.h"
#include "wellfile/wellfile.h"

namespace vt::cli {
namespace {

constexpr const char* kUsage =
    "usage: veltrum import las DIR FILE [--core N] (--pair MNEM=.EXT,... | --auto)\n"
    "       veltrum import ascii DIR FILE [--core N] --depth-col K [--skip N] --col K=.EXT,...\n"
    "       veltrum import qdump DIR FILE [--core N]     (depth, ROP, gas into .ROP, .GAS)\n"
    "       veltrum import qdump2 DIR FILE [--core N]    (depth, ROP, gas, gas 2 into .ROP, .GAS, .GAS2)\n"
    "Imports curve data into the well log (or core log N) in DIR. For LAS, --pair names the curve of the\n"
    "log each LAS curve goes into, the depth column as Depth (DEPT=Depth,GR=.GAMMA); --auto pairs the\n"
    "usual mnemonics (DEPT, GR, SP, CALI, DT, RHOB, PEF, ILD, ILM, ...) and --pair may change that.\n"
    "For ASCII, --skip header lines are skipped and columns are numbered from 1. The whole file is read\n"
    "and checked before any curve file is written; rows outside the log's depth range are skipped.\n";

std::vector<std::pair<std::string, std::string>> splitPairs(const std::string& s, const char* option) {
    std::vector<std::pair<std::string, std::string>> out;
    std::stringstream in(s);
    std::string item;
    while (std::getline(in, item, ',')) {
        item = TrimBlanks(item);
        if (item.empty()) continue;
        auto eq = item.find('=');
        if (eq == std::string::npos || eq == 0 || eq + 1 == item.size())
            throw UsageError(std::string("--") + option + " takes NAME=TARGET pairs, not \"" + item + "\"");
        out.emplace_back(TrimBlanks(item.substr(0, eq)), TrimBlanks(item.substr(eq + 1)));
    }
    return out;
}

int wholeNumberArg(const std::string& s, const char* what) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) throw UsageError(std::string(what) + " needs a whole number, not \"" + s + "\"");
    return v;
}

int report(const ImportResult& r, CliSink& sink) {
    if (!r.ok) {
        sink.message(r.message);
        return 1;
    }
    std::cout << "rows read: " << r.rowsRead << ", written: " << r.rowsWritten << ", skipped: " << r.rowsSkipped << "\n";
    if (!r.curvesWritten.empty()) {
        std::cout << "curves:";
        for (const auto& c : r.curvesWritten) std::cout << " " << c;
        std::cout << "\n";
    }
    for (const auto& c : r.curvesMissing) std::cout << "not written (the log has no " << c << " file): " << c << "\n";
    return 0;
}

int importLasCommand(const Args& a, WellModel& m, const fs::path& file, CliSink& sink) {
    if (!a.has("auto") && !a.value("pair")) throw UsageError("give --pair MNEM=.EXT,... or --auto");
    if (!hasLasName(file)) {
        sink.message(kNotLasFile);
        return 1;
    }
    const las::Header h = readLasHeader(file);
    if (auto problem = h.versionProblem(); !problem.empty()) {
        sink.message(problem);
        return 1;
    }
    LasPairing pairing;
    pairing.setLogCurves(m.curves.logList);
    pairing.setLasCurves(h);
    if (a.has("auto")) pairing.proposeCommon();
    std::vector<bool> named(pairing.lasCurves().size(), false);
    for (const auto& [mnem, target] : splitPairs(a.value("pair", ""), "pair")) {
        int las = -1;
        for (std::size_t k = 0; k < pairing.lasCurves().size() && las < 0; ++k)
            if (!named[k] && equalsNoCase(TrimBlanks(pairing.lasCurves()[k].mnemonic), mnem)) las = int(k);
        if (las < 0) throw UsageError("the file has no curve " + mnem + " left to pair");
        const int entry = pairing.entryOf(target);
        if (entry < 0) throw UsageError(target + " is not Depth or a curve of the log list of this log");
        pairing.pair(las, entry);
        named[std::size_t(las)] = true;
    }
    for (const auto& c : pairing.lasCurves())
        if (c.paired >= 0) std::cout << c.mnemonic << " -> " << pairing.logCurves()[std::size_t(c.paired)] << "\n";
    return report(importLas(m, file, pairing), sink);
}

int importAsciiCommand(const Args& a, WellModel& m, const fs::path& file, CliSink& sink) {
    if (!a.value("depth-col")) throw UsageError("give --depth-col K");
    AsciiAssignment cols;
    cols.setLog(m.curves);
    const int depthCol = a.intValue("depth-col", 0);
    if (depthCol < 1 || depthCol > AsciiAssignment::kColumns) throw UsageError("--depth-col must be 1 to 100");
    cols.assign(0, depthCol);
    for (const auto& [col, ext] : splitPairs(a.value("col", ""), "col")) {
        const int k = wholeNumberArg(col, "--col");
        if (k < 1 || k > AsciiAssignment::kColumns) throw UsageError("columns are 1 to 100");
        int entry = -1;
        for (int e = 1; e < cols.entryCount() && entry < 0; ++e)
            if (equalsNoCase(cols.extension(e), ext)) entry = e;
        if (entry < 0) throw UsageError(ext + " is not a curve of the log list of this log");
        const auto free = cols.freeColumns();
        if (std::find(free.begin(), free.end(), k) == free.end()) throw UsageError("column " + col + " is given twice");
        cols.assign(entry, k);
    }
    const int skip = a.intValue("skip", 0);
    if (skip < 0) throw UsageError("--skip must not be negative");
    return report(importAscii(m, file, skip, cols), sink);
}

} // namespace

int runImport(const CommandArgs& argv) {
    Args a = parseArgs(argv, {"core", "pair", "skip", "depth-col", "col"}, {"auto"});
    if (a.flags.count("help")) {
        std::cout << kUsage;
        return 0;
    }
    if (a.positional.size() != 3) throw UsageError("give the kind (las, ascii, qdump, qdump2), the wellfile folder and the file");
    const std::string kind = a.positional[0];
    if (kind != "las" && kind != "ascii" && kind != "qdump" && kind != "qdump2")
        throw UsageError("the kind must be las, ascii, qdump or qdump2, not \"" + kind + "\"");
    const int core = a.intValue("core", 0);
    if (core != 0 && (core < 1 || core > 15)) throw UsageError("--core must be 1 to 15");
    const fs::path file = a.positional[2];
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        std::cerr << "No such file: " << file.string() << "\n";
        return 1;
    }

    ensureProgramFolder();
    CliSink sink;
    WellModel m;
    if (!OpenWellfile(m, OpenRequest{a.positional[1], core ? LogKind::Core : LogKind::Well, core ? core : 1}, sink))
        return 1;
    if (kind == "las") return importLasCommand(a, m, file, sink);
    if (kind == "ascii") return importAsciiCommand(a, m, file, sink);
    const QdumpKind q = kind == "qdump2" ? QdumpKind::Dual : QdumpKind::Single;
    const ImportResult r = importQdump(m, file, q, nullptr);
    const int rc = report(r, sink);
    if (rc == 0) std::cout << qdumpDoneMessage(q) << "\n";
    return rc;
}

} // namespace vt::cli
