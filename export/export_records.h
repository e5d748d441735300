#pragma once
// The one reader of depth records for every exporter: records are read in
// blocks, put through the load check (fields out of range cleared, pointers to
// missing or free text records dropped) and their texts looked up in the text
// pools, which are read once per export. The files keep their bytes.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "wellfile/curve_file.h"
#include "wellfile/depth_record.h"
#include "wellfile/depth_record_check.h"
#include "wellfile/file_names.h"
#include "wellfile/text_records.h"

namespace vt::wellfile {
struct WellModel;
} // namespace vt::wellfile
namespace vt {
using namespace vt::wellfile;
} // namespace vt
namespace vt::exports {

// Every exported text file ends its lines with CR LF.
inline constexpr const char* kEol = "\r\n";

// The depth steps from start to stop that an export writes. A damaged header
// can give a range far longer than the log's files (a stop depth of 1e30): the
// export is refused (IoError) rather than filling the disk with empty rows.
std::int64_t exportStepCount(const LogPaths& log, double start, double stop, double step);

class ExportRecords {
public:
    explicit ExportRecords(const LogPaths& log);

    // Records first .. first+count-1, checked; records past the end of the
    // file read as empty. Throws IoError.
    std::vector<DepthRecord> read(std::int64_t first, std::size_t count);

    // The texts a checked record points to, cleaned; "" when it points to none.
    std::string lithoText(const DepthRecord& rec) const;
    std::string engText(const DepthRecord& rec, int slot) const; // slot 1..4, marker included
    std::string extraText(const DepthRecord& rec) const;         // marker included
    // Text record `r` of a pool as stored (an empty record when there is none).
    TextRecord textRecord(TextKind kind, std::int64_t r) const;

private:
    struct Pool {
        std::vector<std::uint8_t> bytes;
        std::size_t length = 1;
        std::int64_t count = 0;
        bool inUse(std::int64_t r) const;
    };
    std::string text(const Pool& pool, TextKind kind, std::int64_t r) const;
    const Pool& pool(TextKind kind) const;
    LogPaths log_;
    Pool litho_, eng_, extra_, pictures_;
};

// The logs of a well that the data-base exports write together: the well
// log (n = 0), then each core log 1..15 whose header exists, each opened as
// the viewer opens it. A log that does not open stops the export (IoError).
void forEachLogOfWell(const std::filesystem::path& dir,
                      const std::function<void(int n, const WellModel& log)>& visit);

// One depth step of an export walk.
struct ExportStep {
    std::int64_t index = 0; // the record, from the log's start depth
    double depth = 0;       // start + index * step
    // The checked record, when the walk reads records (an empty one otherwise).
    const DepthRecord& record;
    // The ten samples of curve `c` of the walk (0 past the end of a file).
    std::span<const float> samples(std::size_t c) const {
        return std::span<const float>(block_[c]).subspan(std::size_t(inBlock_) * 10, 10);
    }
    // The largest of samples `first`..`first+count-1` of curve `c`, from the null value.
    // Inline: the writers ask it for every value they write.
    float largest(std::size_t c, int first = 0, int count = 10) const {
        const float* v = block_[c].data() + inBlock_ * 10;
        if (count == 1)
            return std::max(kNullSample, v[first]); // rows of one sample (1:240 at ten rows a step)
        float best = kNullSample;
        for (int i = first; i < first + count; ++i)
            best = std::max(best, v[i]);
        return best;
    }

    const std::vector<std::vector<float>>& block_;
    std::int64_t inBlock_ = 0;
};

// What a walk reads besides the depths: the checked records (when `records`
// is given) and the samples of the curve files (an empty path reads as 0).
struct StepWalk {
    double start = 0; // the log's start depth
    double step = 1;
    std::int64_t first = 0; // the record (and sample step) the walk begins at
    std::int64_t steps = 0; // how many it walks
    ExportRecords* records = nullptr;
    std::vector<std::filesystem::path> curves;
};

// The one walk over an export's depth steps: they are read a block at a time,
// so a long log is never held whole, and `visit` is called for each step in
// order. `blockDone(stepsWalked)` follows each block (progress). Throws IoError.
void forEachStep(const StepWalk& walk, const std::function<void(const ExportStep&)>& visit,
                 const std::function<void(std::int64_t)>& blockDone = {});

} // namespace vt::exports

namespace vt {
using namespace vt::exports;
} // namespace vt
