#pragma once
// The writes of one edit, gathered in memory before any of them reaches the
// disk. Edit operations read records through the batch (so they see what an
// earlier operation of the same edit put there), check that the edit is
// possible and put the new records; commit() then writes every changed
// record whole, in the order first put, and returns the exact change. An edit
// that is refused half-way writes nothing, and so does a batch that is
// dropped: an import checks all its rows before a byte is written.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "editing/change.h"
#include "wellfile/depth_record.h"
#include "wellfile/text_records.h"
#include "wellfile/wellfile.h"

namespace vt::editing {

class EditBatch {
public:
    // The model must stay alive and open while the batch is used.
    explicit EditBatch(const WellModel& model);

    const WellModel& model() const { return model_; }
    double start() const { return model_.start(); }
    double step() const { return model_.step; }
    // The depth of depth record k, as the log writes it in messages ("1200.5").
    std::string depthText(std::int64_t k) const;

    DepthRecord depthRecord(std::int64_t k);
    void putDepthRecord(std::int64_t k, const DepthRecord& rec);

    TextRecord textRecord(TextKind kind, std::int64_t r);
    void putTextRecord(std::int64_t r, const TextRecord& rec);
    // The record where a new text of this kind goes: the first free one (a
    // record taken earlier in this batch is not free), else the one after the
    // last. Throws IoError when the pool cannot be read.
    std::int64_t allocateText(TextKind kind);

    CameraPictureRecord cameraRecord(std::int64_t r);
    void putCameraRecord(std::int64_t r, const CameraPictureRecord& rec);
    // The first record whose in-use flag is 0, else the one after the last.
    std::int64_t allocateCamera();

    // A whole new file (a picture copied into the wellfile).
    void createFile(const fs::path& file, std::vector<std::uint8_t> bytes);
    bool createsFile(const fs::path& file) const;

    // What commit would write, without writing.
    Change pending() const;
    bool changesAnything() const { return !pending().empty(); }
    // Writes the change (all or nothing) and returns it; the batch is spent.
    // Throws IoError when the files could not be written; they are then as
    // they were before.
    Change commit(FileOps& ops = diskFileOps());

    fs::path fileOf(Target t) const;

private:
    struct Slot {
        Target target;
        std::int64_t record;
        fs::path file;
        std::uint64_t offset;
        std::vector<std::uint8_t> before, now;
        std::optional<std::uint64_t> lengthBefore;
    };
    Slot* find(Target t, std::int64_t record);
    const std::vector<std::uint8_t>* pendingBytes(Target t, std::int64_t record) const;
    std::vector<std::uint8_t> readRecord(Target t, std::int64_t record, std::size_t size,
                                         std::uint64_t offset);
    void put(Target t, std::int64_t record, std::uint64_t offset, const std::vector<std::uint8_t>& bytes);
    std::int64_t diskRecords(Target t, std::size_t length);
    std::int64_t allocate(Target t, std::size_t length,
                          const std::function<bool(const std::vector<std::uint8_t>&)>& isFree);
    std::optional<std::uint64_t> lengthOf(Target t);
    fs::path resolveFile(Target t) const;

    const WellModel& model_;
    std::vector<Slot> slots_;
    std::map<std::pair<Target, std::int64_t>, std::size_t> index_;
    std::map<std::pair<Target, std::int64_t>, std::vector<std::uint8_t>> read_; // records as on disk
    std::map<Target, std::optional<std::uint64_t>> lengths_; // file lengths before the edit
    mutable std::map<Target, fs::path> files_;
    std::map<Target, std::vector<std::uint8_t>> pools_; // whole pool files read for allocation
    std::set<std::pair<Target, std::int64_t>> taken_;
    std::vector<CreatedFile> created_;
    bool spent_ = false;
};

Target targetOf(TextKind kind);

} // namespace vt::editing
