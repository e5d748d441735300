#pragma once
// The one reader of depth records for every exporter: records are read in
// blocks, put through the load check (fields out of range cleared, pointers to
// missing or free text records dropped) and their texts looked up in the text
// pools, which are read once per export. The files keep their bytes.

#include <cstdint>
#include <string>
#include <vector>

#include "wellfile/depth_record.h"
#include "wellfile/depth_record_check.h"
#include "wellfile/file_names.h"

namespace vt {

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
    std::string extraText(const DepthRecord& rec) const;          // marker included

private:
    struct Pool {
        std::vector<std::uint8_t> bytes;
        std::size_t length = 1;
        std::int64_t count = 0;
        bool inUse(std::int64_t r) const;
    };
    std::string text(const Pool& pool, TextKind kind, std::int64_t r) const;
    LogPaths log_;
    Pool litho_, eng_, extra_, pictures_;
};

} // namespace vt
