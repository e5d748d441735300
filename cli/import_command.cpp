// veltrum import: LAS, ASCII column and gas detector dump files into the
// curves of a log, the same importers the windows use.

#include <charconv>
#include <iostream>
#include <sstream>

#include "cli/cli_args.h"
#include "cli/cli_sink.h"
#include "cli/commands.h"
#include "cli/intervals_command.h"
#include "editing/depth_item_entry.h"
#include "import/ascii_import.h"
#include "import/las_import.h"
#include "import/las_items.h"
#include "import/qdump_import.h"
#include "wellfile/file_io.h"
#include "wellfile/program_folder.h"
#include "wellfile/text_fields.h"
#include "wellfile/well_lock.h"
#include "wellfile/wellfile.h"

namespace vt::cli {
namespace {

// The usage text describes checks made inside the importers rather than here: time-indexed files,
// depth-unit mismatches and null spellings.
constexpr const char* kUsage =
    "usage: veltrum import las DIR FILE [--core N] (--pair MNEM=.EXT,... | --auto) [--convert-depth] "
    "[--items]\n"
    "       veltrum import ascii DIR FILE [--core N] --depth-col K [--skip N] --col K=.EXT,... "
    "[--convert-depth]\n"
    "       veltrum import qdump DIR FILE [--core N]     (depth, ROP, gas into .ROP, .GAS)\n"
    "       veltrum import qdump2 DIR FILE [--core N]    (depth, ROP, gas, gas 2 into .ROP, .GAS, .GAS2)\n"
    "       veltrum import intervals DIR FILE.csv [--core N]  (rows of "
    "top,base,lithology[,percent][,description])\n"
    "Imports curve data into the well log (or core log N) in DIR. For LAS, --pair names the curve of the\n"
    "log each LAS curve goes into, the depth column as Depth (DEPT=Depth,GR=.GAMMA); --auto pairs the\n"
    "usual mnemonics (DEPT, DEPTH, MD, TDEP, GR, SP, CALI, DT, RHOB, PEF, ILD, ILM, ...) and --pair may\n"
    "change that. LAS 1.2, 2.0 and 3.0 are read; a file indexed by time is refused. For ASCII, --skip\n"
    "header lines are skipped and columns are numbered from 1. A file whose depths are in feet for a\n"
    "metre log (or the other way round: the unit of STRT or of the depth column, or the unit an ASCII\n"
    "header names) is refused unless --convert-depth converts them (x 0.3048 or / 0.3048). The whole\n"
    "file is read and checked before any curve file is written; rows outside the log's depth range are\n"
    "skipped, and between the file's first and last row the paired curves hold only the file's values\n"
    "(-999.25 where no row falls). Values written as (null), NULL, NaN, -, #N/A, ERR, 1.#INF, -1.#IND or\n"
    "INF read as null; a curve whose mnemonic is not a usual one is paired by its unit and description.\n"
    "--items also reads the formation tops, cores, DSTs and markers of the file's LAS 3.0 data sets\n"
    "(~Tops, ~Core, ~Test, ~Markers) into the depth column; items outside the log are counted and left out.\n"
    "For intervals, the lithology (its code or its menu name) is set on every half row from top to base, "
    "and\n"
    "the description becomes the lithology text at the top; a bad row is refused with its line number.\n";

// Splits on commas, trims each item and skips empty ones. Each item is cut at its first '=', which
// must have text on both sides: "DEPT=Depth, GR=.GAMMA" gives (DEPT, Depth) and (GR, .GAMMA),
// "A=B=C" gives (A, B=C), and "GR=" is refused.
std::vector<std::pair<std::string, std::string>> splitPairs(const std::string& s, const char* option) {
    std::vector<std::pair<std::string, std::string>> out;
    std::stringstream in(s);
    std::string item;
    while (std::getline(in, item, ',')) {
        item = trimBlanks(item);
        if (item.empty()) continue;
        auto eq = item.find('=');
        if (eq == std::string::npos || eq == 0 || eq + 1 == item.size())
            throw UsageError(std::string("--") + option + " takes NAME=TARGET pairs, not \"" + item + "\"");
        out.emplace_back(trimBlanks(item.substr(0, eq)), trimBlanks(item.substr(eq + 1)));
    }
    return out;
}

// The whole string must be the number. "3x", "" and a value out of the int range are refused, and
// a leading '+' is refused too because from_chars does not accept it.
int wholeNumberArg(const std::string& s, const char* what) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size())
        throw UsageError(std::string(what) + " needs a whole number, not \"" + s + "\"");
    return v;
}

// Prints the counts of a successful import and returns 0; a failure prints only its message and
// returns 1. Missing curves and notes are listed without failing the import.
int report(const ImportResult& r, CliSink& sink) {
    if (!r.ok) {
        // A non-empty depthQuestion marks a depth-unit mismatch, which --convert-depth can
        // resolve, so the message says so.
        if (!r.depthQuestion.empty())
            sink.message(r.message + " Give --convert-depth to import them converted.");
        else
            sink.message(r.message);
        return 1;
    }
    std::cout << "rows read: " << r.rowsRead << ", written: " << r.rowsWritten
              << ", skipped: " << r.rowsSkipped << "\n";
    if (!r.curvesWritten.empty()) {
        std::cout << "curves:";
        for (const auto& c : r.curvesWritten)
            std::cout << " " << c;
        std::cout << "\n";
    }
    for (const auto& c : r.curvesMissing)
        std::cout << "not written (the log has no " << c << " file): " << c << "\n";
    for (const auto& n : r.notes)
        std::cout << n << "\n";
    return 0;
}

// The tops, cores and tests of the file's data sets into the depth column,
// planned and written under the well lock as one change.
int importLasItems(const WellModel& m, const fs::path& file, bool convertDepth, CliSink& sink) {
    try {
        // The lock covers the read, the plan and the commit, so the depth records cannot change
        // between planning and writing. An IoError from any of them ends up in the catch below.
        const WellLock lock(m.paths.depthRecord.parent_path());
        const LasItems read = readLasItems(file, m.units, convertDepth);
        // A depth-unit mismatch is refused before any edit is planned.
        if (!read.depthQuestion.empty()) {
            sink.message(read.depthMismatch + " Give --convert-depth to import the items converted.");
            return 1;
        }
        // Edits gather in the batch, and commit writes them as one change.
        editing::EditBatch batch(m);
        const editing::ItemEntryResult r = editing::enterDepthItems(batch, read.items);
        batch.commit();
        std::cout << "items: " << editing::itemEntrySummary(r) << "\n";
        if (read.unreadable > 0) std::cout << "rows without a readable depth: " << read.unreadable << "\n";
        for (const auto& n : read.notes)
            std::cout << n << "\n";
        return 0;
    } catch (const IoError& e) {
        sink.message(std::string(e.what()) + "; no item was written");
        return 1;
    }
}

// Needs --pair or --auto. Stops with a message on a file name that is not LAS or a version problem
// in the header, prints the well name and the final pairing, imports the curves, then maybe the
// items.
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
    if (const std::string well = h.wellName(); !well.empty()) std::cout << "well: " << well << "\n";
    LasPairing pairing;
    pairing.setLogCurves(m.curves.logList);
    pairing.setLasCurves(h);
    // --auto proposes its pairs first, so a --pair entry given afterwards can change any of them.
    if (a.has("auto")) pairing.proposeCommon();
    // Marks LAS curves already claimed by a --pair entry. A mnemonic given twice therefore goes to
    // the next unclaimed curve of that name: with two GR curves in the file, "GR=.GAMMA,GR=.GR2"
    // pairs the first with .GAMMA and the second with .GR2.
    std::vector<bool> named(pairing.lasCurves().size(), false);
    for (const auto& [mnem, target] : splitPairs(a.value("pair", ""), "pair")) {
        int las = -1;
        for (std::size_t k = 0; k < pairing.lasCurves().size() && las < 0; ++k)
            if (!named[k] && equalsNoCase(trimBlanks(pairing.lasCurves()[k].mnemonic), mnem)) las = int(k);
        if (las < 0) throw UsageError("the file has no curve " + mnem + " left to pair");
        // A negative entry means the target is neither Depth nor a curve of the log list.
        const int entry = pairing.entryOf(target);
        if (entry < 0) throw UsageError(target + " is not Depth or a curve of the log list of this log");
        pairing.pair(las, entry);
        named[std::size_t(las)] = true;
    }
    for (const auto& c : pairing.lasCurves())
        if (c.paired >= 0)
            std::cout << c.mnemonic << " -> " << pairing.logCurves()[std::size_t(c.paired)] << "\n";
    const ImportResult r = importLas(m, file, pairing, nullptr, a.has("convert-depth"));
    const int rc = report(r, sink);
    // A file of tops and cores alone has no curve to give; its items still come.
    const bool noCurves = !r.ok && (r.message == kNothingPaired || r.message == kNoDepthColumn);
    // Items are read only with --items, and only when the curve import succeeded or failed because
    // nothing was paired or no depth column existed. In that last case the exit code is the item
    // import's.
    if (!a.has("items") || (rc != 0 && !noCurves)) return rc;
    return importLasItems(m, file, a.has("convert-depth"), sink);
}

// Entry 0 is the depth column. --col pairs go to entries from 1 up, so a --col entry can never aim
// at the depth column.
int importAsciiCommand(const Args& a, WellModel& m, const fs::path& file, CliSink& sink) {
    if (!a.value("depth-col")) throw UsageError("give --depth-col K");
    AsciiAssignment cols;
    cols.setLog(m.curves);
    const int depthCol = a.intValue("depth-col", 0);
    if (depthCol < 1 || depthCol > AsciiAssignment::kColumns)
        throw UsageError("--depth-col must be 1 to 100");
    cols.assign(0, depthCol);
    for (const auto& [col, ext] : splitPairs(a.value("col", ""), "col")) {
        const int k = wholeNumberArg(col, "--col");
        if (k < 1 || k > AsciiAssignment::kColumns) throw UsageError("columns are 1 to 100");
        int entry = -1;
        for (int e = 1; e < cols.entryCount() && entry < 0; ++e)
            if (equalsNoCase(cols.extension(e), ext)) entry = e;
        if (entry < 0) throw UsageError(ext + " is not a curve of the log list of this log");
        // A column already taken, the depth column included, is not free: "--depth-col 1 --col
        // 1=.GAMMA" is refused as given twice.
        const auto free = cols.freeColumns();
        if (std::find(free.begin(), free.end(), k) == free.end())
            throw UsageError("column " + col + " is given twice");
        cols.assign(entry, k);
    }
    // Defaults to 0, so no header line is skipped.
    const int skip = a.intValue("skip", 0);
    if (skip < 0) throw UsageError("--skip must not be negative");
    return report(importAscii(m, file, skip, cols, nullptr, a.has("convert-depth")), sink);
}

} // namespace

// Checks the kind, the core number and that the file exists before the wellfile is opened, then
// dispatches by kind. qdump and qdump2 are handled here directly.
int runImport(const CommandArgs& argv) {
    Args a =
        parseArgs(argv, {"core", "pair", "skip", "depth-col", "col"}, {"auto", "convert-depth", "items"});
    if (a.flags.count("help")) {
        std::cout << kUsage;
        return 0;
    }
    // Kind, wellfile folder and file, in that order.
    if (a.positional.size() != 3)
        throw UsageError(
            "give the kind (las, ascii, qdump, qdump2, intervals), the wellfile folder and the file");
    const std::string kind = a.positional[0];
    if (kind != "las" && kind != "ascii" && kind != "qdump" && kind != "qdump2" && kind != "intervals")
        throw UsageError("the kind must be las, ascii, qdump, qdump2 or intervals, not \"" + kind + "\"");
    const int core = a.intValue("core", 0);
    // 0, the default, means the well log.
    if (core != 0 && (core < 1 || core > 15)) throw UsageError("--core must be 1 to 15");
    const fs::path file = a.positional[2];
    std::error_code ec;
    // The error_code overload makes a missing or unreadable path give false instead of throwing.
    if (!fs::is_regular_file(file, ec)) {
        std::cerr << "No such file: " << file.string() << "\n";
        return 1;
    }

    ensureProgramFolder();
    CliSink sink;
    WellModel m;
    if (!openWellfile(m, OpenRequest{a.positional[1], core ? LogKind::Core : LogKind::Well, core ? core : 1},
                      sink))
        return 1;
    if (kind == "las") return importLasCommand(a, m, file, sink);
    if (kind == "ascii") return importAsciiCommand(a, m, file, sink);
    if (kind == "intervals") return importIntervals(m, file, sink);
    // qdump2 reads a second gas column into .GAS2; qdump reads only .ROP and .GAS.
    const QdumpKind q = kind == "qdump2" ? QdumpKind::Dual : QdumpKind::Single;
    const ImportResult r = importQdump(m, file, q, nullptr);
    const int rc = report(r, sink);
    // The done message appears only after a successful import.
    if (rc == 0) std::cout << qdumpDoneMessage(q) << "\n";
    return rc;
}

} // namespace vt::cli
