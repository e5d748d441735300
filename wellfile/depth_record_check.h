#pragma once
// The check of a block of depth records loaded for display: fields out of range
// and pointers to missing or free text and picture records are cleared in the
// loaded copy only; the files keep their bytes.

#include <cstdint>
#include <vector>

#include "wellfile/depth_record.h"
#include "wellfile/file_names.h"
#include "wellfile/text_records.h"

namespace vt::wellfile {

struct PoolSizes {
    std::int64_t lithoTexts = 0, engTexts = 0, extraTexts = 0, pictures = 0;
    static PoolSizes of(const LogPaths& log);
};

// The in-use test of a pointed-to record; the default reads the files.
class RecordFlags {
public:
    virtual ~RecordFlags() = default;
    virtual bool textInUse(TextKind kind, std::int64_t r) = 0;
    virtual bool pictureInUse(std::int64_t r) = 0;
};

void checkDepthRecords(std::vector<DepthRecord>& block, const PoolSizes& sizes, RecordFlags& flags);
// Reads the pools of the log for the in-use flags.
void checkDepthRecords(std::vector<DepthRecord>& block, const LogPaths& log);

} // namespace vt::wellfile

namespace vt {
using namespace vt::wellfile;
} // namespace vt
