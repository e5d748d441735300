/*
 * Copies, grows and expands an open well. Save As and viewer copies copy the well folder's visible
 * files and its BITMAPS and RECORDS subfolders, putting the new well name in place of the old one
 * in each file name. Save As stages its copy in a new folder beside the target and moves it in by
 * a rename, or by one folder exchange when a well of that name exists; both wells are locked
 * meanwhile. Extend Depth plans under the well lock, stores a journal of old lengths and old
 * bytes, grows the files, writes the header and scales, syncs and removes the journal, or takes
 * back what it wrote. Expand Samples writes the lithology texts of a depth interval to the .SPL1
 * and .SPL2 files.
 */
#include "wellfile/maintenance.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <sys/stat.h>
#include <vector>

#include "wellfile/atomic_file.h"
#include "wellfile/change.h"
#include "wellfile/cp1252.h"
#include "wellfile/curve_catalogue.h"
#include "wellfile/curve_file.h"
#include "wellfile/curve_set.h"
#include "wellfile/error_log.h"
#include "wellfile/file_copy.h"
#include "wellfile/file_io.h"
#include "wellfile/file_names.h"
#include "wellfile/journal.h"
#include "wellfile/numbers.h"
#include "wellfile/text_fields.h"
#include "wellfile/text_records.h"
#include "wellfile/well_lock.h"

namespace vt::wellfile {
namespace {

constexpr const char* kNoWell = "Please, start a new well first or open an old one.";
// The step labels under which the error log records failures, each with a number telling how far
// the step got.
constexpr const char* kSaveAsLabel = "MainScreen.MnuFileSaveAS_click";
constexpr const char* kExtendLabel = "MainScreen.MnuFileExtendDepth_click";
constexpr const char* kExpandLabel = "MainScreen.MnuFileExpandSamples_click";

// The well folder is the folder of the depth record; it is empty when that path has no folder
// part, which extendDepth turns into ".".
fs::path wellDirectory(const WellModel& m) {
    return m.paths.depthRecord.parent_path();
}

// Names starting with '.' are left out of copies, among them the journal ".veltrum-journal".
bool isHidden(const std::string& name) {
    return !name.empty() && name[0] == '.';
}

// In the default rounding mode this rounds halves to even: 2.5 gives 2 and 3.5 gives 4.
double roundHalfEven(double v) {
    return std::nearbyint(v);
}

} // namespace

// ---- Copies ----------------------------------------------------------------

std::string copiedFileName(std::string_view fileName, std::string_view oldName, std::string_view newName) {
    // Only the first match, found ignoring ASCII case, is replaced, and at most 100 characters
    // after it are kept: "well1.DBProp" with "WELL1" and "NEWW" gives "NEWW.DBProp". With no old
    // name or no match the name is returned unchanged.
    if (oldName.empty()) return std::string(fileName);
    const std::string upper = toUpperAscii(fileName);
    const std::size_t pos = upper.find(toUpperAscii(oldName));
    if (pos == std::string::npos) return std::string(fileName);
    std::string out(fileName.substr(0, pos));
    out += newName;
    out += fileName.substr(pos + oldName.size(), 100);
    return out;
}

// Walks one level with symlink_status, so links are never followed. Only folders named BITMAPS or
// RECORDS (trimmed, any case) are entered, recursively, and only regular files whose names do not
// start with '.' are copied.
void copyWellTree(const fs::path& source, const fs::path& target, std::string_view oldName,
                  std::string_view newName) {
    std::vector<fs::path> folders, files;
    std::error_code ec;
    for (fs::directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const auto type = it->symlink_status(ec).type();
        if (type == fs::file_type::directory) {
            const std::string key = toUpperAscii(trimBlanks(name));
            if (key == "BITMAPS" || key == "RECORDS") folders.push_back(it->path());
        } else if (type == fs::file_type::regular && !isHidden(name)) {
            files.push_back(it->path());
        }
    }
    // An error from the iterator or from symlink_status ends the loop, and the whole copy is
    // refused before anything is written.
    if (ec) throw IoError("Cannot read the folder " + source.string() + ": " + ec.message());

    for (const auto& f : folders) {
        const fs::path sub = target / f.filename();
        // An existing subfolder of the target is reused, and files are copied into it.
        if (!fs::exists(sub, ec)) {
            fs::create_directory(sub, ec);
            if (ec) throw IoError("Cannot make the folder " + sub.string() + ": " + ec.message());
        }
        copyWellTree(f, sub, oldName, newName);
    }
    for (const auto& f : files) {
        const std::string name = copiedFileName(f.filename().string(), oldName, newName);
        // The replaced part may bring a separator or a dot name into the new name; such a file
        // stops the copy.
        if (!isPlainName(name))
            throw IoError("Cannot copy " + f.string() + ": its new name is not a file name");
        copyWholeFile(f, target / name);
    }
}

// Returns the result unchanged when nothing was attempted. It sets Failed when locking, copying or
// moving fails, and Copied with the target folder on success.
SaveAsResult saveWellfileAs(const WellModel& m, const fs::path& programFolder, std::string_view answer,
                            MessageSink& sink) {
    SaveAsResult r;
    if (!m.isOpen()) {
        sink.message(kNoWell);
        return r;
    }
    // The name is trimmed and uppercased; an empty answer is a silent cancel.
    const std::string name = toUpperAscii(trimBlanks(answer));
    if (name.empty()) return r;
    if (std::string problem = wellNameProblem(name); !problem.empty()) {
        sink.message(problem);
        return r;
    }
    if (!isPlainName(name)) {
        sink.message("A well name is one folder name: no '/' or '\\', and not \".\" or \"..\".");
        return r;
    }
    if (isProgramFolderEntry(name)) {
        sink.message("\"" + name + "\" is a folder of the program; please choose another well name.");
        return r;
    }
    const fs::path source = wellDirectory(m);
    const std::string oldName = source.filename().string();
    const fs::path target = resolveNoCase(programFolder / name);
    std::error_code ec;
    const auto type = fs::symlink_status(target, ec).type();
    // A status that cannot be read counts as no existing entry.
    const bool exists = type != fs::file_type::not_found && !ec;
    if (exists && type != fs::file_type::directory) {
        sink.message("\"" + target.filename().string() +
                     "\" in the program folder is not a folder; please choose another well name.");
        return r;
    }
    // equivalent catches the same folder reached by a different name or a different case.
    if (exists && fs::equivalent(target, source, ec)) {
        sink.message("The wellfile cannot be copied onto itself; please choose another well name.");
        return r;
    }

    // The question comes before the locks, so no lock is held while the user answers.
    if (exists && !sink.askYesNo(saveAsReplaceQuestion(target.filename().string()))) return r;

    // The source stays as it is while it is copied, and a well being replaced
    // is not in the middle of another program's change.
    std::unique_ptr<WellLock> sourceLock, targetLock;
    // The source is locked first, and the target only when it exists. The unique_ptrs release both
    // locks when the function returns.
    try {
        sourceLock = std::make_unique<WellLock>(source);
        if (exists) targetLock = std::make_unique<WellLock>(target);
    } catch (const IoError& e) {
        sink.message(e.what());
        r.outcome = SaveAsOutcome::Failed;
        return r;
    }
    fs::path stage;
    removeLeftovers(programFolder);
    try {
        // The staging folder is made in the program folder, so the final move is a rename or an
        // exchange within that one folder.
        stage = makeUniqueFolder(programFolder, "saveas-" + name);
        copyWellTree(source, stage, oldName, name);
        // The staging folder was private; the copy is an ordinary folder.
        fs::permissions(stage,
                        fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec,
                        ec);
        // Once the staged folder is the target, stage is cleared so the handler below never
        // removes the new well.
        if (!exists) {
            fs::rename(stage, target, ec);
            if (ec) throw IoError("Cannot make the folder " + target.string() + ": " + ec.message());
            stage.clear();
        } else {
            // The whole well is replaced in one swap, never merged file by file.
            if (!exchangeFolders(stage, target))
                throw IoError("Cannot replace the folder " + target.string() + ": " + std::strerror(errno));
            syncFolder(programFolder);
            removeTree(stage); // now the old well
            stage.clear();
        }
    } catch (const std::exception& e) {
        removeTree(stage);
        writeErrorLog(kSaveAsLabel, 5, e.what());
        sink.message(std::string("The wellfile could not be copied: ") + e.what());
        r.outcome = SaveAsOutcome::Failed;
        return r;
    }
    r.outcome = SaveAsOutcome::Copied;
    r.folder = target;
    return r;
}

std::string saveAsReplaceQuestion(const std::string& name) {
    return "There is a well " + name +
           " already. Do you want to replace it with a copy of this well?\n"
           "(The files of the existing well " +
           name + " are removed.)";
}

// Candidates in order: the proposed name, the UWI and the well name, each only if it is not blank
// after cleaning. Then come 11 generic names from a number in [0, 1000]: 0.4567 gives
// llround(456.7) = 457, "Generic_Viewer_No" plus the padded 457.
std::vector<std::string> viewerCopyCandidates(const WellModel& m, std::string_view proposed,
                                              const RandomSource& random) {
    std::vector<std::string> out;
    auto add = [&](std::string c) {
        if (!cleanText(c).empty()) out.push_back(std::move(c));
    };
    add(std::string(proposed));
    add(cleanText(m.header.text(hdr::Uwi)));
    add(cleanText(m.header.text(hdr::WellName)));
    RandomSource rnd = random;
    // Without a given source, a Mersenne Twister seeded from the clock supplies the numbers.
    if (!rnd) {
        auto engine = std::make_shared<std::mt19937>(static_cast<std::mt19937::result_type>(
            std::chrono::system_clock::now().time_since_epoch().count()));
        rnd = [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
    }
    for (int i = 0; i < 11; ++i)
        out.push_back("Generic_Viewer_No" + zeroPadded(std::llround(1000 * rnd()), 4));
    return out;
}

// Returns the name of the first candidate whose copy succeeds, or an empty string. A failed copy
// stops there instead of trying the next candidate.
std::string saveViewerCopy(const WellModel& m, const fs::path& programFolder, std::string_view proposed,
                           MessageSink& sink, const RandomSource& random, const fs::path& into) {
    if (!m.isOpen()) return {};
    const fs::path source = wellDirectory(m);
    const std::string oldName = source.filename().string();
    for (std::string candidate : viewerCopyCandidates(m, proposed, random)) {
        for (char& c : candidate)
            if (c == '/') c = '-';
        candidate = cleanText(candidate);
        if (candidate.empty() || !isPortableFolderName(candidate) || isProgramFolderEntry(candidate))
            continue;
        const fs::path target = (into.empty() ? programFolder : into) / candidate;
        std::error_code ec;
        // A name is skipped when it exists in the program folder or at the destination, so a copy
        // made elsewhere never takes the name of an existing well.
        if (fs::symlink_status(resolveNoCase(programFolder / candidate), ec).type() !=
                fs::file_type::not_found ||
            fs::symlink_status(resolveNoCase(target), ec).type() != fs::file_type::not_found)
            continue;
        // create_directory gives false when the folder already exists, so a folder made since the
        // check above is skipped, not filled.
        if (!fs::create_directory(target, ec) || ec) continue;
        try {
            copyWellTree(source, target, oldName, candidate);
        } catch (const std::exception& e) {
            removeTree(target);
            writeErrorLog("SaveAs", 5, e.what());
            sink.message(std::string("The copy of the wellfile could not be made: ") + e.what());
            return {};
        }
        return candidate;
    }
    sink.message("Complete Wellname,Location and UWI\nOperation could not be completed, header information "
                 "incomplete or conflicting.");
    return {};
}

void deleteViewerFiles(const fs::path& folder) {
    removeTree(folder);
    // The temporary folder the copy was staged in goes with it.
    if (!temporaryWhat(folder.parent_path().filename().string()).empty()) removeTree(folder.parent_path());
}

// ---- Extend Depth ----------------------------------------------------------

double extendedStop(double answer, double step) {
    // The answer is rounded to a whole number, then cut down to a multiple of five steps. With
    // step 1, 1238 gives trunc(1238.5 / 5) = 247 and so 1235, while 1234.4 gives 1230.
    const double n = roundHalfEven(answer);
    const double five = 5 * step;
    return roundHalfEven(five * std::trunc((n + step / 2) / five));
}

namespace {

// The new stop depth the answer asks for, when the log may grow to it.
std::optional<double> extendedStopFor(const WellModel& m, std::string_view answer, MessageSink& sink) {
    // Refuses when no log is open or when the stop or step is not positive. It also refuses a stop
    // that is not past the current one or that gives more steps than a new log may have.
    const double S = m.start(), E = m.stop(), D = m.step;
    if (!m.isOpen() || !(E > 0) || !(D > 0)) {
        sink.message("Please open up an old well file.");
        return std::nullopt;
    }
    const double newStop = extendedStop(readLeadingNumber(answer), D);
    if (!(newStop > E)) {
        sink.message("New enddepth must be greater than oldenddepth.");
        return std::nullopt;
    }
    // The same limit as a new log: a mistyped depth must not fill the disk.
    if (depthStepCount(S, newStop, D) > kMaxCreateSteps) {
        sink.message("The new end depth makes the log longer than " + integerText(kMaxCreateSteps) +
                     " depth steps; please check the depth.");
        return std::nullopt;
    }
    return newStop;
}

// The header on disk, when it still holds the depths the log was opened
// with: the extension is planned from them, and another program's change of
// them since refuses it.
std::optional<HeaderRecord> unchangedHeader(const WellModel& m, MessageSink& sink) {
    // Start, stop and scale on disk must match the model exactly, or the extension is refused with
    // kWellChangedMessage.
    HeaderRecord onDisk;
    try {
        onDisk.assign(readAt(m.paths.header, 0, HeaderRecord::kSize));
    } catch (const IoError& e) {
        sink.message(std::string("The wellfile could not be extended: ") + e.what());
        return std::nullopt;
    }
    if (onDisk.startDepth() != m.header.startDepth() || onDisk.stopDepth() != m.header.stopDepth() ||
        onDisk.scale() != m.header.scale()) {
        sink.message(kWellChangedMessage);
        return std::nullopt;
    }
    return onDisk;
}

// What an extension changes, and what the journal needs to take it back.
struct ExtendPlan {
    std::vector<std::pair<fs::path, std::uint64_t>> lengths; // each grown file and its old length
    std::vector<JournalEntry> journal;
    CurveProperties properties; // with the scale intervals moved to the new stop
    fs::path scalesFile;        // the scales file rewritten; empty: none
};

// Every file keeps its old length until the header says the log is longer;
// the journal holds the lengths and the old header, so a kill half way is
// taken back on the next opening.
void planLengths(const WellModel& m, const HeaderRecord& onDisk, ExtendPlan& plan) {
    // A file whose size cannot be read is neither grown nor journalled. Names are stored without
    // folders, as the journal requires.
    auto remember = [&](const fs::path& f) {
        if (auto size = fileSize(f)) {
            plan.lengths.emplace_back(f, *size);
            plan.journal.push_back({JournalEntry::Kind::Length, f.filename().string(), *size, {}});
        }
    };
    remember(m.paths.depthRecord);
    for (const auto& ext : curveCatalogue())
        remember(m.file(ext));
    // The old header is the last entry; the journal restores its bytes at offset 0.
    plan.journal.push_back({JournalEntry::Kind::Bytes, m.paths.header.filename().string(), 0,
                            std::vector<std::uint8_t>(onDisk.raw.begin(), onDisk.raw.end())});
}

// Scale intervals that ended at the old stop depth end at the new one, in
// the same change.
void planScales(const WellModel& m, double oldStop, double newStop, ExtendPlan& plan) {
    plan.properties = m.curves.properties;
    bool scalesChanged = false;
    for (auto& p : plan.properties)
        for (int j = 1; j <= 10; ++j) {
            const std::string to = p.scaleTo(j);
            if (!to.empty() && readLeadingNumber(to) == oldStop) {
                p.setText(CurvePropertyRecord::ScaleTo.at(std::size_t(j - 1)), freeNumber(newStop));
                scalesChanged = true;
            }
        }
    if (scalesChanged) {
        // .DBProp is preferred to .scales. With neither file, the changed properties are never
        // written, and extendDepth keeps the old ones.
        if (fileExists(m.file(".DBProp")))
            plan.scalesFile = m.file(".DBProp");
        else if (fileExists(m.file(".scales")))
            plan.scalesFile = m.file(".scales");
    }
    if (plan.scalesFile.empty()) return;
    try {
        const auto old = readAll(plan.scalesFile);
        // The old length and the old bytes are both journalled, so a shorter or longer rewrite is
        // rolled back exactly.
        plan.journal.push_back(
            {JournalEntry::Kind::Length, plan.scalesFile.filename().string(), old.size(), {}});
        plan.journal.push_back({JournalEntry::Kind::Bytes, plan.scalesFile.filename().string(), 0, old});
    } catch (const IoError& e) {
        writeErrorLog(kExtendLabel, 10, e.what());
        plan.scalesFile.clear();
    }
}

// Writes the extension step by step under the journal; `line` says how far
// it got when a step throws.
void writeExtension(const WellModel& m, const ExtendPlan& plan, const HeaderRecord& header, double newStop,
                    const fs::path& folder, int& line, bool& journalled) {
    const double E = m.stop(), D = m.step;
    const std::int64_t records = depthStepCount(E, newStop, D);
    // A missing depth record is refused before any journal exists, so nothing needs taking back.
    if (!fileExists(m.paths.depthRecord))
        throw IoError("Cannot read " + m.paths.depthRecord.string() + ": no such file");
    // The journal is synced before the first write, so a kill from here on is rolled back when the
    // well is next opened.
    writeJournal(folder, plan.journal);
    journalled = true;
    appendBytes(m.paths.depthRecord, std::vector<std::uint8_t>(std::size_t(records) * DepthRecord::kSize, 0));
    journalStepDone();
    line = 7;
    extendCurveFiles(m.paths, E, newStop, D);
    journalStepDone();
    line = 8;
    // The header is written only after every file has its new length, so a header with the new
    // stop never describes files too short for it.
    writeAt(m.paths.header, 0, header.raw);
    journalStepDone();
    line = 9;
    if (!plan.scalesFile.empty()) {
        if (plan.scalesFile == m.file(".DBProp"))
            writeCurveProperties(m.paths, plan.properties);
        else
            writeWholeFile(plan.scalesFile, olderScalesBytes(m.curves.logList, plan.properties));
        journalStepDone();
    }
    // Every grown file and the header are synced before the journal goes; the journal is gone only
    // once the whole change is on disk.
    for (const auto& [file, size] : plan.lengths) {
        (void)size;
        diskFileOps().sync(file);
    }
    diskFileOps().sync(m.paths.header);
    removeJournal(folder);
}

// Takes back what a failed extension wrote: the old lengths and the old
// header; the journal stays when something could not be taken back.
void undoExtension(const WellModel& m, const ExtendPlan& plan, const HeaderRecord& onDisk,
                   const fs::path& folder, int line, bool journalled) {
    // Truncating back to the old lengths also covers files that were never grown. The header is
    // restored only if its write was reached.
    bool undone = true;
    for (const auto& [file, size] : plan.lengths) {
        std::error_code ec;
        fs::resize_file(file, size, ec);
        undone = undone && !ec;
    }
    if (line >= 8) {
        try {
            writeAt(m.paths.header, 0, std::vector<std::uint8_t>(onDisk.raw.begin(), onDisk.raw.end()));
        } catch (const IoError&) {
            undone = false;
        }
    }
    // A replaced scales file is put back by the journal on the next opening.
    if (journalled && undone && !(line == 9 && !plan.scalesFile.empty())) {
        try {
            removeJournal(folder);
        } catch (const IoError&) {
        }
    }
}

} // namespace

ExtendResult extendDepth(WellModel& m, std::string_view answer, MessageSink& sink) {
    ExtendResult r;
    const auto newStop = extendedStopFor(m, answer, sink);
    if (!newStop) return r;
    const double E = m.stop(), D = m.step;
    // The old stop, rounded, is what scale ends are compared with.
    const double oldStop = roundHalfEven(E);

    std::unique_ptr<WellLock> lock;
    try {
        lock = std::make_unique<WellLock>(wellDirectory(m));
    } catch (const IoError& e) {
        sink.message(e.what());
        return r;
    }
    // An empty folder path means the current folder.
    const fs::path folder = wellDirectory(m).empty() ? fs::path(".") : wellDirectory(m);
    const auto onDisk = unchangedHeader(m, sink);
    if (!onDisk) return r;

    ExtendPlan plan;
    planLengths(m, *onDisk, plan);
    planScales(m, oldStop, *newStop, plan);
    HeaderRecord header = m.header;
    // The header holds the stop depth as a float.
    header.setStopDepth(float(*newStop));
    int line = 6;
    bool journalled = false;
    try {
        writeExtension(m, plan, header, *newStop, folder, line, journalled);
    } catch (const std::exception& e) {
        undoExtension(m, plan, *onDisk, folder, line, journalled);
        writeErrorLog(kExtendLabel, line, e.what());
        sink.message(std::string("The wellfile could not be extended: ") + e.what());
        return r;
    }
    // The model changes only after the change is on disk: the new header, a new scroll range and
    // the view back at the top.
    m.header = header;
    m.scrollMax = scrollMaximum(m);
    m.scrollValue = 0;
    r.extended = true;
    r.newStop = *newStop;
    r.recordsAppended = depthStepCount(E, *newStop, D);
    if (!plan.scalesFile.empty()) m.curves.properties = plan.properties;
    return r;
}

// ---- Expand Samples --------------------------------------------------------

double expandAnswer(std::string_view answer, double step) {
    // The answer is rounded and then cut down to a multiple of the step: 1237.6 with step 5 gives
    // 1238, then 247 steps, so 1235. Without a positive step, only the rounding is done.
    const double v = roundHalfEven(readLeadingNumber(answer));
    if (!(step > 0)) return v;
    return roundHalfEven(step * std::trunc(v / step));
}

bool expandRangeValid(const WellModel& m, double start, double end) {
    const double S = m.start(), E = m.stop();
    // Both ends must lie within the log, and the interval must not be empty.
    return S <= start && start <= E && S <= end && end <= E && start < end;
}

ExpandOutcome expandSamples(const WellModel& m, double start, double end, const ReportLineFormatter& format,
                            MessageSink& sink) {
    const double S = m.start(), D = m.step;
    if (!m.isOpen() || !(D > 0)) return ExpandOutcome::Failed;
    std::string list;
    int line = 4;
    try {
        const fs::path ltxt = m.file(textKindInfo(TextKind::Lithology).extension);
        const std::int64_t pool = recordCount(ltxt, textKindInfo(TextKind::Lithology).recordLength);
        // 0.05 keeps an index just below a whole number from dropping by one. Both ends are
        // counted: start 1000, step 0.5, 1012.5 to 1015 gives index 25 and 6 records.
        const std::int64_t first = clampToIndex(std::trunc((start - S) / D + 0.05));
        const std::int64_t steps = clampToIndex(std::floor((end - start) / D + 1e-6)) + 1;
        // Read in blocks so that a long interval never holds the whole file.
        constexpr std::int64_t kBlock = 4096;
        line = 5;
        // Depth records are read 4096 at a time; each carries the number of its lithology text
        // record.
        for (std::int64_t i = 0; i < steps; i += kBlock) {
            const std::int64_t n = std::min(kBlock, steps - i);
            const auto block = readDepthRecords(m.paths.depthRecord, first + i, std::size_t(n));
            for (const auto& rec : block) {
                const std::int64_t r = rec.lithoText();
                // A pointer to a missing or free record is no text, as on screen.
                if (r <= 0 || r > pool) continue;
                const TextRecord text = readTextRecord(ltxt, TextKind::Lithology, r);
                if (text.inUseFlag() == 0) continue;
                const auto out = format(text.intervalTop(), text.intervalBottom(), text.storedText());
                // A cancel returns before any file is written, so both sample files are left
                // untouched.
                if (!out) return ExpandOutcome::Cancelled;
                // Each line is converted to Windows-1252 and ends in CRLF.
                list += utf8ToCp1252(*out);
                list += "\r\n";
            }
        }
        line = 6;
        const fs::path spl1 = m.file(".SPL1");
        // .SPL1 holds only this run's list, while .SPL2 gets the same bytes appended to what it
        // already holds.
        writeWholeFile(spl1, list);
        appendBytes(m.file(".SPL2"), std::vector<std::uint8_t>(list.begin(), list.end()));
    } catch (const std::exception& e) {
        writeErrorLog(kExpandLabel, line, e.what());
        sink.message(std::string("The sample descriptions could not be expanded: ") + e.what());
        return ExpandOutcome::Failed;
    }
    sink.message("Finished expanding sample descriptions.");
    return ExpandOutcome::Finished;
}

std::string extendedMessage(std::string_view answer, const ExtendResult& r) {
    std::string s = "The log now ends at " + shortestNumber(r.newStop);
    // The note is added when the typed number differs from the stop on the grid: "1238" ends at
    // 1235.
    if (shortestNumber(readLeadingNumber(answer)) != shortestNumber(r.newStop))
        s += " (" + std::string(answer) + " set on the grid of five depth steps)";
    return s + ".";
}

std::string savedAsQuestion(const SaveAsResult& r) {
    return "The copy is in " + r.folder.string() + ". Open it now?";
}

} // namespace vt::wellfile
