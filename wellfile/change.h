#pragma once
// What an edit changed on disk, byte for byte: every record it wrote with the
// bytes there before and after, and every whole file it created. Applying a
// change writes the after bytes, reverting it writes the before bytes back
// (and shrinks or removes what the change grew or created), so undo and redo
// restore exactly what was there. Either all of a change reaches the disk or
// none of it: a write that fails is rolled back and reported, and a change of
// more than one record or file goes through the well's journal, so a kill
// leaves it undone on the next opening. Both run under the well lock and
// first check that every byte they replace still holds what the change was
// planned from; another program's write in between refuses the change.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "wellfile/depth_record.h"
#include "wellfile/file_io.h"

namespace vt::wellfile {

namespace fs = std::filesystem;

// An edit the user asked for that the log cannot take (the row is full, the
// interval is not free...). The text is what the user is told; nothing was written.
class EditRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kWellChangedMessage =
    "The well was changed by another program; nothing was written. Please try again.";

// Thrown when the bytes a change replaces are no longer those it was planned
// from; nothing was written.
class WellChanged : public IoError {
public:
    WellChanged() : IoError(kWellChangedMessage) {}
};

// The file a record write went to.
// WholeFile: a small file written whole from offset 0 (headers, .HFCCalibration);
// when its `before` is longer than its `after`, the file is cut to `after`.
enum class Target : std::uint8_t {
    DepthRecord,
    LithologyText,
    EngineeringText,
    ExtraText,
    CameraPicture,
    CurveSamples,
    WholeFile
};

// One write in place. A depth-record write may cover a block of whole records
// (58 bytes each, from `record` on); a curve write covers samples (4 bytes
// each) from sample `record` on.
struct RecordWrite {
    Target target = Target::DepthRecord;
    std::int64_t record =
        0; // depth record index (from 0), pool record number (from 1) or first sample (from 0)
    fs::path file;
    std::uint64_t offset = 0;
    std::vector<std::uint8_t> before; // bytes past the end of the file count as zero
    std::vector<std::uint8_t> after;
    // The file's length before the write; nothing when the file did not exist.
    std::optional<std::uint64_t> lengthBefore;
    // A shift: the block's bytes moved by this many bytes (after[k + movedBy]
    // == before[k] wherever both lie in the block), which lets a large change
    // journal the move rather than a copy of the block; 0 for any other write.
    std::int64_t movedBy = 0;

    bool operator==(const RecordWrite&) const = default;
};

struct CreatedFile {
    fs::path file;
    std::vector<std::uint8_t> bytes;
    bool operator==(const CreatedFile&) const = default;
};

struct Change {
    std::vector<CreatedFile> created; // made before the records that name them
    std::vector<RecordWrite> writes;  // in the order they are applied

    bool empty() const { return created.empty() && writes.empty(); }
    // Appends a later change (a paint stroke grows row by row).
    void append(Change later);
    // The depth records the change wrote (each once, in order).
    std::vector<std::int64_t> depthRecords() const;
    bool operator==(const Change&) const = default;
};

// A write of `after` over `before`, the bytes read from `file` at `offset`
// just now; the file's present length is noted so that a revert cuts off what
// the write grew. Nothing when the bytes are the same.
std::optional<RecordWrite> blockWrite(Target target, std::int64_t record, const fs::path& file,
                                      std::uint64_t offset, std::vector<std::uint8_t> before,
                                      std::vector<std::uint8_t> after);

// A write of the whole small file `file` (a list or a property table) as
// `bytes`: its old bytes, all of them, against the new, so that a shorter new
// file cuts the old one to its length (and an undo grows it back). Nothing
// when the bytes are the same.
std::optional<RecordWrite> wholeFileWrite(const fs::path& file, std::vector<std::uint8_t> bytes);

// The file operations a change needs; tests put failures in.
class FileOps {
public:
    virtual ~FileOps() = default;
    virtual void writeAt(const fs::path& file, std::uint64_t offset, const std::vector<std::uint8_t>& bytes);
    virtual void resize(const fs::path& file, std::uint64_t length);
    virtual void remove(const fs::path& file);
    // A whole new file, through the atomic file; its folder is made when missing.
    virtual void create(const fs::path& file, const std::vector<std::uint8_t>& bytes);
    // Puts what was written to the file on the disk.
    virtual void sync(const fs::path& file);
};
FileOps& diskFileOps();

// Throw IoError after rolling back what they had done; WellChanged, before
// writing anything, when another program changed what they would replace.
void applyChange(const Change& c, FileOps& ops = diskFileOps());
void revertChange(const Change& c, FileOps& ops = diskFileOps());

// Brings a copy of depth records (the window cache, whose element 0 is depth
// record `first`) to the state after (`applied`) or before the change.
void patchDepthRecords(const Change& c, bool applied, std::vector<DepthRecord>& records, std::int64_t first);

} // namespace vt::wellfile

namespace vt {
using namespace vt::wellfile;
} // namespace vt
