/*
 * Opens, creates and lists wellfiles. openWellfile and createWellfile each build a fresh WellModel
 * and move it into the caller's model only on success; every failure calls model.close(), reports
 * through the MessageSink, and logs under a label and a step code. Opening runs in a fixed order:
 * path checks, commit recovery, header reads and checks, file checks, curve loading, then the
 * scroll position taken from the deepest data. Creation takes the folder's WellLock, removes the
 * old log's files, and writes an empty log, deleting whatever it wrote if any step throws.
 * wellListIn lists the wells found in the subfolders of a folder.
 */
#include "wellfile/wellfile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "wellfile/atomic_file.h"
#include "wellfile/curve_catalogue.h"
#include "wellfile/curve_file.h"
#include "wellfile/error_log.h"
#include "wellfile/file_io.h"
#include "wellfile/file_kinds.h"
#include "wellfile/file_names.h"
#include "wellfile/header_check.h"
#include "wellfile/journal.h"
#include "wellfile/numbers.h"
#include "wellfile/text_fields.h"
#include "wellfile/text_records.h"
#include "wellfile/well_lock.h"

namespace vt::wellfile {
namespace {

// Origin labels for error-log entries; the integer passed with each writeErrorLog call tells which
// step failed.
constexpr const char* kCreateLabel = "OpenNewOrOldFile.CreateNewFile";
constexpr const char* kOpenLabel = "OpenNewOrOldFile.OpenOldFile";

std::string wellNameFromDepthPath(const fs::path& depthRecord) {
    // Only the file-name part counts: a folder called X.WELL higher up the
    // path must not leak into the name.
    const std::string name = depthRecord.filename().string();
    // The ".WELL" search ignores case; the name before it is cut to 20 characters, and a file name
    // without ".WELL" gives "".
    auto at = toUpperAscii(name).find(".WELL");
    return at == std::string::npos ? std::string() : name.substr(0, std::min<std::size_t>(at, 20));
}

// A log's own files lose their read-only state when it is opened, so edits
// can be written; symbolic links are left alone.
void clearReadOnly(const LogPaths& log) {
    for (const auto& f : log.existingFiles()) {
        struct stat st {};
        // lstat does not follow links, so a link and its target are skipped; only regular files
        // are considered, and a failed chmod is ignored.
        if (::lstat(f.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (!(st.st_mode & S_IWUSR)) ::chmod(f.c_str(), st.st_mode | S_IWUSR);
    }
}

// Visits records from `from` down to 0, reading 4096 at a time (from 5000: records 905..5000, then
// 0..904), highest first; visit returning false stops the walk, and a negative `from` visits
// nothing.
template <typename Visit>
void walkDepthRecordsBackwards(const fs::path& file, std::int64_t from, Visit visit) {
    constexpr std::int64_t kChunk = 4096;
    for (std::int64_t hi = from; hi >= 0; hi -= kChunk) {
        std::int64_t lo = std::max<std::int64_t>(0, hi - kChunk + 1);
        auto block = readDepthRecords(file, lo, std::size_t(hi - lo + 1));
        for (std::int64_t k = hi; k >= lo; --k)
            if (!visit(k, block[std::size_t(k - lo)])) return;
    }
}

void checkReadable(const fs::path& f) {
    // O_NONBLOCK keeps the open from waiting on a FIFO or device; only the ability to open for
    // reading is checked.
    const int fd = ::open(f.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw IoError("Cannot read " + f.filename().string() + ": " + std::strerror(errno));
    ::close(fd);
}

// A record file that holds less than one record was cut short; its first
// record would read as empty.
void checkRecordFiles(const LogPaths& paths) {
    std::vector<std::pair<fs::path, std::size_t>> files = {
        {paths.depthRecord, DepthRecord::kSize},
        {paths.file(".CBitmap"), CameraPictureRecord::kSize},
        {paths.file(".DBProp"), CurvePropertyRecord::kSize}};
    for (auto k : {TextKind::Lithology, TextKind::Engineering, TextKind::Extra})
        files.emplace_back(paths.file(textKindInfo(k).extension), textKindInfo(k).recordLength);
    for (const auto& [f, length] : files) {
        const auto size = fileSize(f);
        // A missing file or an empty file passes; only a size strictly between zero and one record
        // length is refused.
        if (size && *size > 0 && *size < length)
            throw IoError(f.filename().string() + " is damaged: it holds " + std::to_string(*size) +
                          " bytes, less than one record of " + std::to_string(length));
    }
}

} // namespace

bool isRefusedCreateDirectory(const fs::path& dir, const fs::path& programFolder) {
    std::error_code ec;
    if (!programFolder.empty()) {
        // Both paths are made canonical and compared ignoring ASCII case, so the program's own
        // folder is refused however it is spelled.
        auto a = fs::weakly_canonical(dir, ec);
        auto b = fs::weakly_canonical(programFolder, ec);
        if (toUpperAscii(a.string()) == toUpperAscii(b.string())) return true;
    }
    // A refused extension found among the folder's direct entries refuses the folder, but only
    // when that entry is a regular file; an error while listing ends the scan and leaves the
    // folder allowed.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string n = it->path().filename().string();
        for (const char* ext : {".exe", ".dll", ".ocx", ".bmp", ".pdf"})
            if (endsWithNoCase(n, ext) && it->is_regular_file(ec)) return true;
    }
    return false;
}

std::int64_t WellModel::steps() const {
    return depthStepCount(start(), stop(), step);
}

std::int64_t WellModel::recordCount() const {
    auto size = fileSize(paths.depthRecord);
    // Only whole records count: a trailing partial record is dropped, and a missing file gives 0.
    return size ? std::int64_t(*size / DepthRecord::kSize) : 0;
}

void WellModel::close() {
    *this = WellModel{};
}

int scrollMaximum(const WellModel& m) {
    // The span is truncated before dividing: start 1000, stop 1500, step 0.1 and cacheUpperBound
    // 100 give 5000 − 90 = 4910, clamped to 0..INT_MAX.
    double v = std::round(std::trunc(m.stop() - m.start()) / m.step - (m.cacheUpperBound - 10));
    return int(std::clamp<std::int64_t>(clampToIndex(v), 0, std::numeric_limits<int>::max()));
}

std::vector<DepthRecord> readDepthRecords(const fs::path& file, std::int64_t first, std::size_t count) {
    std::vector<DepthRecord> out(count);
    if (count == 0) return out;
    // Records before index 0 are not read and stay default-constructed: first −3 with count 10
    // reads records 0..6 into out[3..9].
    std::int64_t skip = first < 0 ? std::min<std::int64_t>(-first, std::int64_t(count)) : 0;
    std::size_t n = count - std::size_t(skip);
    if (n == 0) return out;
    // One readAt fetches every wanted record, then each record is copied out of that byte run.
    auto bytes = readAt(file, recordOffset(first + skip), n * DepthRecord::kSize);
    for (std::size_t i = 0; i < n; ++i)
        std::copy_n(bytes.begin() + std::ptrdiff_t(i * DepthRecord::kSize), DepthRecord::kSize,
                    out[std::size_t(skip) + i].raw.begin());
    return out;
}

void writeDepthRecord(const fs::path& file, std::int64_t k, const DepthRecord& rec) {
    writeAt(file, recordOffset(k), std::vector<std::uint8_t>(rec.raw.begin(), rec.raw.end()));
}

double deepestData(const WellModel& m) {
    double deepest = 0;
    const double S = m.start(), D = m.step;
    // Index of the last depth step: start 1000, stop 1010, step 0.5 give 20; a stop above the
    // start gives −1 and no data.
    const std::int64_t last = clampToIndex(std::trunc((m.stop() - S) / D));
    if (last < 0) return 0;
    // Samples and records past the end of a file read as zero and hold no data,
    // so each walk starts at the last one the file really has.

    for (const auto& e : m.curves.logList.curves()) {
        // A list entry that names no known curve opens no file.
        if (catalogueIndex(e.extension) < 0 || !m.curves.property(e.catalogueIndex).displayed()) continue;
        fs::path f = m.file(e.extension);
        if (!fileExists(f)) continue;
        try {
            constexpr std::int64_t kChunk = 8192;
            bool done = false;
            // Curve files hold ten samples per depth step, so the scan starts at sample 10 × last,
            // or at the file's last sample if that is smaller; an empty file gives −1 and is
            // skipped.
            for (std::int64_t hi = std::min(10 * last, sampleCount(f) - 1); hi >= 0 && !done; hi -= kChunk) {
                std::int64_t lo = std::max<std::int64_t>(0, hi - kChunk + 1);
                auto samples = readSamples(f, lo, std::size_t(hi - lo + 1));
                for (std::int64_t s = hi; s >= lo; --s) {
                    double depth = S + double(s) * D / 10;
                    // Earlier samples are shallower, so once the depth falls below what an earlier
                    // curve found, this curve cannot raise it.
                    if (depth < deepest) {
                        done = true;
                        break;
                    }
                    // The first positive sample found from the bottom is this curve's deepest
                    // data.
                    if (samples[std::size_t(s - lo)] > 0 && depth > deepest) {
                        deepest = depth;
                        done = true;
                        break;
                    }
                }
            }
        } catch (const IoError& ex) {
            // A curve that fails to read is logged with code 8, and the remaining curves are still
            // scanned.
            writeErrorLog(kOpenLabel, 8, ex.what());
        }
    }

    try {
        // The walk starts at the last record the depth file really holds, never past the last
        // depth step.
        walkDepthRecordsBackwards(m.paths.depthRecord, std::min(last, m.recordCount() - 1),
                                  [&](std::int64_t k, const DepthRecord& r) {
                                      double depth = S + double(k) * D;
                                      // A text can raise the deepest depth by at most 11 steps, so
                                      // records shallower than deepest − 11 steps can change
                                      // nothing and end the walk.
                                      if (depth < deepest - 11 * D) return false;
                                      bool text = r.lithoText() != 0 || r.extraText() != 0;
                                      for (int s = 1; s <= 4; ++s)
                                          text = text || r.engText(s) != 0;
                                      // A lithology, extra or engineering text reference counts as
                                      // data reaching 11 steps below its record: a text at 1200
                                      // with step 0.5 reaches 1205.5.
                                      if (text) deepest = std::max(deepest, depth + 11 * D);
                                      if ((r.lithology(Half::Upper) != 0 || r.lithology(Half::Lower) != 0) &&
                                          depth > deepest)
                                          deepest = depth;
                                      return true;
                                  });
    } catch (const IoError& ex) {
        writeErrorLog(kOpenLabel, 8, ex.what());
    }
    return deepest;
}

int scrollValueForDeepest(const WellModel& m, double deepest) {
    // Places the view ten steps above the deepest data's step: start 1000, step 0.1, deepest
    // 1234.7 give 2340 − 10 = 2330, clamped to 0..scrollMax.
    double v = std::round((std::trunc(deepest) - m.start()) / m.step - 10);
    return int(std::clamp<std::int64_t>(clampToIndex(v), 0, m.scrollMax));
}

namespace {

// A folder renamed away from its well holds the well's files under the old
// name: say that the folder must carry the well's name, not that there is no log.
std::string missingLogMessage(const fs::path& directory, LogKind kind) {
    std::error_code ec;
    // Only well logs are checked; a .HDR file counts only when a .well file of the same stem sits
    // beside it, and the first such pair found names the well.
    if (kind == LogKind::Well && fs::is_directory(directory, ec))
        for (const auto& e : fs::directory_iterator(directory, ec)) {
            const fs::path p = e.path();
            if (toUpperAscii(p.extension().string()) != ".HDR") continue;
            const std::string well = p.stem().string();
            if (!fileExists(resolveNoCase(directory / (well + ".well")))) continue;
            const std::string folder =
                (directory.filename().empty() ? directory.parent_path() : directory).filename().string();
            return "The folder \"" + folder + "\" holds the well " + well +
                   ", but a well's folder must carry the well's name: rename the folder to \"" + well + "\".";
        }
    return "Please, create a blank new file first.";
}

} // namespace

bool openWellfile(WellModel& model, const OpenRequest& req, MessageSink& sink) {
    // Paths are resolved to the names of the files that exist before anything is checked or read.
    const LogPaths paths = LogPaths::forDirectory(req.directory, req.kind, req.core).resolved();
    if (std::string refused = refusedLogFile(paths); !refused.empty()) {
        writeErrorLog(kOpenLabel, 9, refused);
        model.close();
        sink.message(refused);
        return false;
    }
    // Both the header and the depth record file must exist; otherwise the message tells whether
    // the folder merely carries the wrong name.
    if (!fileExists(paths.header) || !fileExists(paths.depthRecord)) {
        model.close();
        sink.message(missingLogMessage(req.directory, req.kind));
        return false;
    }
    WellModel m;
    // A new model is built so that a failure leaves nothing half-loaded; only cacheUpperBound
    // carries over from the caller's model.
    m.cacheUpperBound = model.cacheUpperBound;
    m.paths = paths;
    m.kind = req.kind;
    try {
        // Recovery of an interrupted commit runs before any file is read, so the reads that follow
        // see the recovered files; its note is logged with code 0.
        if (std::string note = recoverInterruptedCommit(paths); !note.empty())
            writeErrorLog(kOpenLabel, 0, note);
        // A header shorter than 51 bytes is treated as a well that was never created.
        if (fileSize(paths.header).value_or(0) < 51) {
            model.close();
            sink.message("You need to create a blank well file first.");
            return false;
        }
        m.header.assign(readAt(paths.header, 0, HeaderRecord::kSize));
        clearReadOnly(paths);
        // The V2 and V3 headers are optional and read only when present.
        if (fs::path f = paths.headerFile("V2"); fileExists(f))
            m.v2.assign(readAt(f, 0, HeaderV2Record::kSize));
        if (fs::path f = paths.headerFile("V3"); fileExists(f))
            m.v3.assign(readAt(f, 0, HeaderV3Record::kSize));
    } catch (const IoError& e) {
        writeErrorLog(kOpenLabel, 1, e.what());
        model.close();
        sink.message(std::string("Cannot open the well file: ") + e.what());
        return false;
    }
    m.wellName = wellNameFromDepthPath(paths.depthRecord);
    bool recognised = false;
    m.units = parseDepthUnits(m.header.depthUnits(), &recognised);
    // Unrecognised depth units are set to "meter" in the model's header; nothing is written to
    // disk here.
    if (!recognised) m.header.setDepthUnits("meter");
    m.step = depthStepFor(m.kind, m.units, m.header.scale());
    HeaderFacts facts{paths.header, fileSize(paths.header).value_or(0), m.step, m.recordCount()};
    // heldSteps becomes the largest, over the existing curve files, of the file size divided by
    // 40, plus one; headerProblem weighs it against the header.
    for (const auto& ext : curveCatalogue())
        if (auto size = fileSize(paths.file(ext)))
            facts.heldSteps = std::max<std::int64_t>(facts.heldSteps, std::int64_t(*size / 40) + 1);
    if (std::string problem = headerProblem(m.header, facts); !problem.empty()) {
        writeErrorLog(kOpenLabel, 2, problem);
        model.close();
        sink.message(problem);
        return false;
    }
    // scrollMax must be set before scrollValueForDeepest runs, since that value is clamped to it.
    m.scrollMax = scrollMaximum(m);
    m.scrollValue = 0;
    try {
        // A file of the log that is there but cannot be read would show as an
        // empty column or list; it is named now instead.
        for (const auto& f : paths.existingFiles())
            checkReadable(f);
        // Files shorter than one record are refused here, before loadCurveSet reads them.
        checkRecordFiles(paths);
        loadCurveSet(paths, m.curves);
    } catch (const IoError& e) {
        writeErrorLog(kOpenLabel, 7, e.what());
        model.close();
        sink.message(std::string("Cannot open the well file: ") + e.what());
        return false;
    }
    // deepestData reads the curve list and properties, so it has to run after loadCurveSet.
    m.scrollValue = scrollValueForDeepest(m, deepestData(m));
    model = std::move(m);
    return true;
}

namespace {

// The depth range and the curves asked for make a log this program can hold.
bool createRequestValid(const CreateRequest& req, double step, MessageSink& sink) {
    const double from = readLeadingNumber(req.fromText), to = readLeadingNumber(req.toText);
    // The negated test also refuses text that does not read as a number, whenever
    // readLeadingNumber returns NaN for it.
    if (!(from > 0 && to > 0 && from < to)) {
        sink.message("Please enter a valid depth range first.");
        return false;
    }
    if (depthStepCount(from, to, step) > kMaxCreateSteps) {
        sink.message("The depth range is too long: a log holds at most " + std::to_string(kMaxCreateSteps) +
                     " depth steps.");
        return false;
    }
    int checked = 0;
    // Counts the curves asked for; none at all is refused.
    for (bool c : req.curves)
        checked += c ? 1 : 0;
    if (checked == 0) {
        sink.message("Please select at least 1 log.");
        return false;
    }
    return true;
}

// The blanks are .docx and .xlsx; an older .doc or .xls blank kept in the
// folder instead is copied under its own extension.
void copyBlankDocuments(const CreateRequest& req, const std::string& dirName, MessageSink& sink) {
    const std::array<std::array<std::string, 4>, 2> docs = {
        {{"Wellfile", dirName + "_Wellfile", ".docx", ".doc"}, {"Expenses", "Expenses", ".xlsx", ".xls"}}};
    for (const auto& [blank, name, ext, olderExt] : docs) {
        // The .docx or .xlsx blank is preferred; the older extension is tried only when it is
        // missing, and the copy keeps the extension of the blank it came from.
        fs::path src = resolveNoCase(req.programFolder / "blanks" / (blank + ext));
        std::string target = name + ext;
        if (!fileExists(src)) {
            src = resolveNoCase(req.programFolder / "blanks" / (blank + olderExt));
            target = name + olderExt;
        }
        if (!fileExists(src)) continue;
        fs::path dst = resolveNoCase(req.directory / "records" / target);
        // An existing document is overwritten only when the user agrees; copy_file errors throw
        // and end the creation.
        if (fileExists(dst) && !sink.askYesNo("Do you want to overwrite the" + target + " document?"))
            continue;
        fs::copy_file(src, dst, fs::copy_options::overwrite_existing);
    }
}

// The files of an empty log from `from` to `to` (rounded to five depth
// steps); `line` says how far it got when a step throws.
void writeEmptyLog(WellModel& m, const CreateRequest& req, int scale, int& line) {
    const DepthUnits units = req.units;
    const double D = m.step;
    // Step codes go on from the ones createWellfile set, so the error log names the step that
    // threw.
    line = 4;
    const double five = 5 * D;
    // Rounds to the nearest multiple of five steps: from 1003 with step 0.5 gives 401.2 + 0.5,
    // truncated to 401, so 1002.5; the range is known to be positive here.
    const double S = std::trunc(readLeadingNumber(req.fromText) / five + 0.5) * five;
    const double E = std::trunc(readLeadingNumber(req.toText) / five + 0.5) * five;
    // All three headers start blank, and only start, stop, scale and units are set before they are
    // written.
    m.header.clear();
    m.v2.clear();
    m.v3.clear();
    m.header.setStartDepth(float(S));
    m.header.setStopDepth(float(E));
    m.header.setScale(std::int16_t(scale));
    m.header.setDepthUnits(unitsText(units));

    line = 5;
    writeAt(m.paths.header, 0, m.header.raw);
    writeAt(m.paths.headerFile("V2"), 0, m.v2.raw);
    writeAt(m.paths.headerFile("V3"), 0, m.v3.raw);

    line = 6;
    // Every property record starts as default, before the selection and the defaults fill them in.
    m.curves.properties.assign(kPropertyRecordCount, CurvePropertyRecord{});

    line = 7;
    createCurveFileSet(m.paths, S, E, D);

    line = 8;
    m.curves.logList.clear();
    auto sel = applyLogTypeSelection(m.paths, req.curves, m.curves);
    // A refused selection throws, so createWellfile removes the files already written.
    if (!sel.accepted) throw IoError(sel.message);

    line = 9;
    fillDefaultProperties(m.curves.properties, units);

    line = 10;
    const std::int64_t blockRecords = m.cacheUpperBound + 1;
    std::vector<std::uint8_t> block(std::size_t(blockRecords) * DepthRecord::kSize, 0);
    std::vector<std::uint8_t> all;
    // The depth record file is zero-filled in whole blocks of cacheUpperBound + 1 records, adding
    // a block for each value U = 1, 1 + block span, … not above |E − S + D|; with cacheUpperBound
    // 999, step 0.5 and range 100.5, one block of 1000 records.
    for (double U = 1; U <= std::fabs(E - S + D); U += double(blockRecords) * D)
        all.insert(all.end(), block.begin(), block.end());
    writeWholeFile(m.paths.depthRecord, all);

    line = 11;
    // Scales are filled after the default properties, then every property record is written.
    fillDefaultScales(m.curves.properties, units, S, E);

    line = 12;
    writeCurveProperties(m.paths, m.curves.properties);
}

} // namespace

CreateOutcome createWellfile(WellModel& model, const CreateRequest& req, MessageSink& sink) {
    std::error_code ec;
    // An empty path or one that is not an existing folder is refused before anything else.
    if (req.directory.empty() || !fs::is_directory(req.directory, ec)) {
        sink.message("Please select a directory.");
        return CreateOutcome::Refused;
    }
    if (isRefusedCreateDirectory(req.directory, req.programFolder)) {
        sink.message("Cannot create a well in this directory.\nPlease use the 'Create a project directory'\n"
                     "button to create another subdirectory.");
        return CreateOutcome::Refused;
    }
    const LogPaths paths = LogPaths::forDirectory(req.directory, req.kind, req.core).resolved();
    if (fileExists(paths.header)) {
        // Declining the replacement opens the existing log instead, and the outcome then depends
        // on that open.
        if (!sink.askYesNo("Do you want to replace the file that exists?")) {
            OpenRequest open{req.directory, req.kind, req.core};
            return openWellfile(model, open, sink) ? CreateOutcome::OpenedExisting : CreateOutcome::Failed;
        }
    }

    // A core log always uses scale 48, whatever the request says.
    const int scale = req.kind == LogKind::Core ? 48 : req.scale;
    const double D = depthStepFor(req.kind, req.units, scale);
    if (!createRequestValid(req, D, sink)) return CreateOutcome::Refused;

    // One writer at a time: a log another program is changing is not replaced.
    std::unique_ptr<WellLock> lock;
    try {
        // The lock lives until this function returns, so the removal and the whole write happen
        // under it; WellBusy is an IoError and its message is shown.
        lock = std::make_unique<WellLock>(req.directory);
    } catch (const IoError& e) {
        sink.message(e.what());
        return CreateOutcome::Refused;
    }

    WellModel m;
    m.cacheUpperBound = model.cacheUpperBound;
    m.paths = LogPaths::forDirectory(req.directory, req.kind, req.core);
    m.kind = req.kind;
    m.units = req.units;
    m.step = D;
    // A folder path with a trailing separator has an empty file name, so the folder name is taken
    // from its parent; the well name keeps its first 20 characters.
    std::string dirName = req.directory.filename().empty() ? req.directory.parent_path().filename().string()
                                                           : req.directory.filename().string();
    m.wellName = dirName.substr(0, 20);
    int line = 0;
    try {
        line = 1;
        fs::create_directories(req.directory / "records");
        fs::create_directories(req.directory / "Bitmaps");
        line = 2;
        if (req.kind == LogKind::Well && !req.programFolder.empty()) copyBlankDocuments(req, dirName, sink);
        // Replacing a log removes every file of that log, and only of that log.
        line = 3;
        // Files are removed before any are written, and a file that cannot be removed stops the
        // creation.
        for (const auto& f : paths.existingFiles())
            if (!removeFile(f)) throw IoError("Cannot delete " + f.string());
        writeEmptyLog(m, req, scale, line);
    } catch (const std::exception& e) {
        writeErrorLog(kCreateLabel, line, e.what());
        // Nothing half-built stays behind to be opened later.
        for (const auto& f : m.paths.existingFiles())
            removeFile(f);
        model.close();
        sink.message(std::string("The well file could not be created: ") + e.what());
        return CreateOutcome::Failed;
    }
    // A new log starts at the top of its scroll range.
    m.scrollMax = scrollMaximum(m);
    m.scrollValue = 0;
    model = std::move(m);
    return CreateOutcome::Created;
}

std::vector<WellListLine> wellListIn(const fs::path& dir) {
    std::vector<fs::path> subdirs;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec)) subdirs.push_back(it->path());
    // Subfolders are listed in path order, and each contributes at most one line.
    std::sort(subdirs.begin(), subdirs.end());

    std::vector<WellListLine> lines;
    for (const auto& d : subdirs) {
        std::vector<fs::path> headers;
        for (fs::directory_iterator it(d, ec), end; !ec && it != end; it.increment(ec))
            if (endsWithNoCase(it->path().filename().string(), ".hdr")) headers.push_back(it->path());
        if (headers.empty()) continue;
        std::sort(headers.begin(), headers.end());
        const fs::path& h = headers.front();
        // Only the first .hdr file in path order is read, and only when its size is exactly one
        // header record; any other size skips the folder.
        if (fileSize(h).value_or(0) != HeaderRecord::kSize) continue;
        HeaderRecord rec;
        try {
            rec.assign(readAt(h, 0, HeaderRecord::kSize));
        } catch (const IoError& e) {
            writeErrorLog("OpenNewOrOldFile.FillWellList", 0, e.what());
            continue;
        }
        std::string file = h.filename().string();
        // The name is the file name up to its first dot, padded or cut to 20 characters; an empty
        // name becomes 19 spaces.
        std::string name = file.substr(0, file.find('.'));
        std::string padded = name.empty() ? std::string(19, ' ') : name.substr(0, 20);
        if (!name.empty()) padded.resize(20, ' ');
        std::string uwiRaw = getRawText(rec.raw, hdr::Uwi);
        std::string text;
        // A UWI that is blank after cleaning shows as "unknown"; otherwise the raw field is shown
        // with NULs turned into spaces, keeping the field's full width.
        if (cleanText(uwiRaw).empty()) {
            text = padded + " unknown";
        } else {
            std::replace(uwiRaw.begin(), uwiRaw.end(), '\0', ' ');
            text = padded + " " + uwiRaw;
        }
        lines.push_back({text, d});
    }
    return lines;
}

} // namespace vt::wellfile
