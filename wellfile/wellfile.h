#pragma once
// The open wellfile: the model the main window owns while a log is open, and
// the opening and creating of logs.
//
// A wellfile is a directory; its last component is the well name. It holds one
// well log ({name}.hdr / {name}.well) and any number of core logs
// ({name}.hdrc{n} / {name}.core{n}); every other file of a log appends an
// extension to the depth-record file path. No file stays open between
// operations.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "wellfile/curve_set.h"
#include "wellfile/depth_grid.h"
#include "wellfile/depth_record.h"
#include "wellfile/file_names.h"
#include "wellfile/header_record.h"
#include "wellfile/messages.h"

namespace vt::wellfile {

namespace fs = std::filesystem;

// Rows shown at start-up (25) plus 10: the window cache holds records v-11 ... v+r-1.
constexpr int kDefaultCacheUpperBound = 35;
// The longest log a create accepts: 32 curve files of 8 MB each. A mistyped
// depth (an extra digit) must not fill the disk.
constexpr std::int64_t kMaxCreateSteps = 200000;

struct WellModel {
    LogPaths paths; // empty depth-record path: no wellfile open
    LogKind kind = LogKind::Well;
    std::string wellName; // at most 20 characters
    HeaderRecord header;
    HeaderV2Record v2;
    HeaderV3Record v3;
    double step = 1; // depth step D
    DepthUnits units = DepthUnits::Meter;
    CurveSet curves;
    int cacheUpperBound = kDefaultCacheUpperBound;
    int scrollMax = 0;
    int scrollValue = 0;

    bool isOpen() const { return !paths.depthRecord.empty(); }
    double start() const { return header.startDepth(); }
    double stop() const { return header.stopDepth(); }
    // Number of depth steps from S to E.
    std::int64_t steps() const;
    // Depth records the depth-record file holds now.
    std::int64_t recordCount() const;
    fs::path file(std::string_view ext) const { return paths.file(ext); }
    void close();
};

// The scroll maximum: max(0, trunc(E - S)/D - (cache upper bound - 10)).
int scrollMaximum(const WellModel& m);

// Reads `count` depth records from record `first` in one read; records before
// the start or past the end of the file read as all zero. Throws IoError.
std::vector<DepthRecord> readDepthRecords(const fs::path& file, std::int64_t first, std::size_t count);
void writeDepthRecord(const fs::path& file, std::int64_t k, const DepthRecord& rec);

struct OpenRequest {
    fs::path directory;
    LogKind kind = LogKind::Well;
    int core = 1; // 1..15
};

// Opens a log into the model: header, supplements, curve set, and the scroll
// position near the deepest data. On failure the model holds no wellfile and
// the user has been told why. Returns whether a log is open.
bool openWellfile(WellModel& model, const OpenRequest& req, MessageSink& sink);

struct CreateRequest {
    fs::path directory;
    LogKind kind = LogKind::Well;
    int core = 1;
    DepthUnits units = DepthUnits::Meter;
    int scale = 240;      // 48, 240, 600, 1200
    std::string fromText; // as typed into the depth boxes
    std::string toText;
    // The curves chosen in the log type selection (catalogue indices 0..31).
    std::array<bool, 32> curves{};
    fs::path programFolder; // where blanks/ and the refusal rules are looked up
};

// A log is never created in the program folder itself, nor in a folder that
// holds program files or pictures (*.exe, *.dll, *.ocx, *.bmp, *.pdf).
bool isRefusedCreateDirectory(const fs::path& dir, const fs::path& programFolder);

enum class CreateOutcome { Created, OpenedExisting, Refused, Failed };

// The Apply step in create mode: refusals, the replace question, the depth
// range check, then the whole file set of an empty log. A failure (disk full,
// no permission) is reported, the partly written log removed, and no wellfile
// is left open.
CreateOutcome createWellfile(WellModel& model, const CreateRequest& req, MessageSink& sink);

// One line of the well list for each subdirectory of `dir` holding a header
// file of exactly 11867 bytes.
struct WellListLine {
    std::string text;
    fs::path directory;
};
std::vector<WellListLine> wellListIn(const fs::path& dir);

// The deepest depth that holds data (a curve value above 0 of a displayed
// curve, a lithology, or a text reaching 11 steps below its row), and the
// scroll value that brings it near the bottom of the window.
double deepestData(const WellModel& m);
int scrollValueForDeepest(const WellModel& m, double deepest);

} // namespace vt::wellfile

namespace vt {
using namespace vt::wellfile;
} // namespace vt
