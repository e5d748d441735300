/*
 * Gathers edits to a well's record files in memory before any byte is written. Each put records a
 * Slot with the target, record number, file, offset, the bytes before and the bytes now. Reads go
 * through readRecord, which prefers pending bytes and then a per-batch cache of disk reads.
 * allocate finds a free record number in a pool file, counting numbers already claimed in the
 * batch. pending() turns changed slots and created files into a Change, and commit() marks the
 * batch spent before handing the Change to applyChange.
 */
#include "editing/edit_batch.h"

#include <algorithm>
#include <cmath>

#include "wellfile/depth_grid.h"
#include "wellfile/file_io.h"
#include "wellfile/numbers.h"

namespace vt::editing {

Target targetOf(TextKind kind) {
    switch (kind) {
    case TextKind::Lithology:
        return Target::LithologyText;
    case TextKind::Engineering:
        return Target::EngineeringText;
    case TextKind::Extra:
        return Target::ExtraText;
    }
    // Reached only for a value outside the listed kinds.
    return Target::LithologyText;
}

namespace {

std::size_t recordLength(Target t) {
    switch (t) {
    case Target::DepthRecord:
        return DepthRecord::kSize;
    case Target::LithologyText:
        return textKindInfo(TextKind::Lithology).recordLength;
    case Target::EngineeringText:
        return textKindInfo(TextKind::Engineering).recordLength;
    case Target::ExtraText:
        return textKindInfo(TextKind::Extra).recordLength;
    case Target::CameraPicture:
        return CameraPictureRecord::kSize;
    case Target::CurveSamples:
        return 4;
    case Target::WholeFile:
        break;
    }
    // WholeFile has no record length, so its offset always works out to 0.
    return 0;
}

// Depth records count from 0, pool records from 1.
std::uint64_t offsetOf(Target t, std::int64_t record) {
    const std::uint64_t len = recordLength(t);
    // For record 3 with length 100, a depth record starts at byte 300 and a pool record at byte
    // 200.
    return t == Target::DepthRecord ? std::uint64_t(record) * len : std::uint64_t(record - 1) * len;
}

} // namespace

EditBatch::EditBatch(const WellModel& model) : model_(model) {}

fs::path EditBatch::fileOf(Target t) const {
    auto it = files_.find(t);
    // The path is resolved on first request and then served from files_.
    if (it == files_.end()) it = files_.emplace(t, resolveFile(t)).first;
    return it->second;
}

fs::path EditBatch::resolveFile(Target t) const {
    switch (t) {
    case Target::DepthRecord:
        return model_.paths.depthRecord;
    case Target::LithologyText:
        return model_.file(textKindInfo(TextKind::Lithology).extension);
    case Target::EngineeringText:
        return model_.file(textKindInfo(TextKind::Engineering).extension);
    case Target::ExtraText:
        return model_.file(textKindInfo(TextKind::Extra).extension);
    case Target::CameraPicture:
        return model_.file(".CBitmap");
    case Target::CurveSamples: // a curve write names its file itself
    case Target::WholeFile:
        break;
    }
    return {};
}

std::string EditBatch::depthText(std::int64_t k) const {
    return shortestSingle(float(depthOfRecord(k, start(), step())));
}

EditBatch::Slot* EditBatch::find(Target t, std::int64_t record) {
    auto it = index_.find({t, record});
    return it == index_.end() ? nullptr : &slots_[it->second];
}

const std::vector<std::uint8_t>* EditBatch::pendingBytes(Target t, std::int64_t record) const {
    auto it = index_.find({t, record});
    return it == index_.end() ? nullptr : &slots_[it->second].now;
}

std::optional<std::uint64_t> EditBatch::lengthOf(Target t) {
    auto it = lengths_.find(t);
    // The length is read once per target; later puts in the batch do not change the cached value.
    if (it == lengths_.end()) it = lengths_.emplace(t, fileSize(fileOf(t))).first;
    return it->second;
}

std::vector<std::uint8_t> EditBatch::readRecord(Target t, std::int64_t record, std::size_t size,
                                                std::uint64_t offset) {
    // Bytes already put in this batch win over the file, so later reads see the edit.
    if (const auto* b = pendingBytes(t, record)) return *b;
    if (record < (t == Target::DepthRecord ? 0 : 1)) throw std::out_of_range("record number out of range");
    // Each record is read from disk once per batch: what it holds before the
    // edit does not change while the edit is gathered.
    auto it = read_.find({t, record});
    if (it == read_.end()) {
        std::vector<std::uint8_t> bytes =
            lengthOf(t) ? readAt(fileOf(t), offset, size) : std::vector<std::uint8_t>(size, 0);
        it = read_.emplace(std::make_pair(t, record), std::move(bytes)).first;
    }
    return it->second;
}

void EditBatch::put(Target t, std::int64_t record, std::uint64_t offset,
                    const std::vector<std::uint8_t>& bytes) {
    if (spent_) throw std::logic_error("edit batch already committed");
    // A second put keeps the first before bytes, so the Change runs from the state before the
    // whole batch to the last bytes put.
    if (Slot* s = find(t, record)) {
        s->now = bytes;
        return;
    }
    Slot s{t, record, fileOf(t), offset, {}, bytes, std::nullopt};
    s.lengthBefore = lengthOf(t);
    // Rows past the end of the log (and of its file) are never written: the
    // file would grow by a gap of empty records.
    if (t == Target::DepthRecord && record > model_.steps() &&
        offset + bytes.size() > s.lengthBefore.value_or(0))
        throw std::out_of_range("depth record " + std::to_string(record) + " past the end of the log");
    // before is read before the slot is indexed, so readRecord returns file or cached bytes, not
    // the new ones.
    s.before = readRecord(t, record, bytes.size(), offset);
    // index_ maps (target, record) to a position in slots_, which keeps put order for pending().
    index_[{t, record}] = slots_.size();
    slots_.push_back(std::move(s));
}

DepthRecord EditBatch::depthRecord(std::int64_t k) {
    DepthRecord rec;
    const auto bytes =
        readRecord(Target::DepthRecord, k, DepthRecord::kSize, offsetOf(Target::DepthRecord, k));
    std::copy_n(bytes.begin(), DepthRecord::kSize, rec.raw.begin());
    return rec;
}

void EditBatch::putDepthRecord(std::int64_t k, const DepthRecord& rec) {
    if (k < 0) throw std::out_of_range("depth record before the start of the log");
    put(Target::DepthRecord, k, offsetOf(Target::DepthRecord, k),
        std::vector<std::uint8_t>(rec.raw.begin(), rec.raw.end()));
}

TextRecord EditBatch::textRecord(TextKind kind, std::int64_t r) {
    const Target t = targetOf(kind);
    TextRecord rec(kind);
    rec.raw = readRecord(t, r, recordLength(t), offsetOf(t, r));
    return rec;
}

void EditBatch::putTextRecord(std::int64_t r, const TextRecord& rec) {
    const Target t = targetOf(rec.kind());
    if (r < 1) throw std::out_of_range("text record numbers start at 1");
    put(t, r, offsetOf(t, r), rec.raw);
}

CameraPictureRecord EditBatch::cameraRecord(std::int64_t r) {
    CameraPictureRecord rec;
    rec.raw =
        readRecord(Target::CameraPicture, r, CameraPictureRecord::kSize, offsetOf(Target::CameraPicture, r));
    return rec;
}

void EditBatch::putCameraRecord(std::int64_t r, const CameraPictureRecord& rec) {
    if (r < 1) throw std::out_of_range("picture record numbers start at 1");
    put(Target::CameraPicture, r, offsetOf(Target::CameraPicture, r), rec.raw);
}

std::int64_t EditBatch::diskRecords(Target t, std::size_t length) {
    auto it = pools_.find(t);
    if (it == pools_.end()) {
        const fs::path file = fileOf(t);
        it = pools_.emplace(t, fileExists(file) ? readAll(file) : std::vector<std::uint8_t>{}).first;
    }
    // The pool file is read whole once per batch. The record count is rounded to nearest, so 250
    // bytes of 100-byte records count as 3 (llround takes 2.5 away from zero).
    return std::int64_t(std::llround(double(it->second.size()) / double(length)));
}

std::int64_t EditBatch::allocate(Target t, std::size_t length,
                                 const std::function<bool(const std::vector<std::uint8_t>&)>& isFree) {
    // last is the highest number known from the file, from puts in the batch or from earlier
    // allocations; if no number up to it is free, the new record is last+1.
    const std::int64_t count = diskRecords(t, length);
    std::int64_t last = count;
    for (const Slot& s : slots_)
        if (s.target == t) last = std::max(last, s.record);
    for (const auto& [target, r] : taken_)
        if (target == t) last = std::max(last, r);
    const auto& pool = pools_[t];
    std::int64_t r = last + 1;
    std::vector<std::uint8_t> bytes(length);
    for (std::int64_t n = 1; n <= last; ++n) {
        // Numbers handed out earlier in this batch are skipped even when their bytes still look
        // free.
        if (taken_.count({t, n})) continue;
        if (const auto* b = pendingBytes(t, n)) {
            bytes = *b;
        } else {
            for (std::size_t i = 0; i < length; ++i) {
                const std::size_t at = std::size_t(n - 1) * length + i;
                // Pool bytes past the end of the file read as zero, so an unread gap looks like an
                // empty record.
                bytes[i] = at < pool.size() ? pool[at] : 0;
            }
        }
        if (isFree(bytes)) {
            r = n;
            break;
        }
    }
    // The number is kept so that a second allocate before any put returns a different number.
    taken_.insert({t, r});
    return r;
}

std::int64_t EditBatch::allocateText(TextKind kind) {
    return allocate(targetOf(kind), textKindInfo(kind).recordLength,
                    [kind](const std::vector<std::uint8_t>& b) {
                        TextRecord rec(kind);
                        rec.raw = b;
                        return rec.isFree();
                    });
}

std::int64_t EditBatch::allocateCamera() {
    return allocate(Target::CameraPicture, CameraPictureRecord::kSize,
                    [](const std::vector<std::uint8_t>& b) {
                        CameraPictureRecord rec;
                        rec.raw = b;
                        return !rec.inUse();
                    });
}

void EditBatch::createFile(const fs::path& file, std::vector<std::uint8_t> bytes) {
    if (spent_) throw std::logic_error("edit batch already committed");
    created_.push_back({file, std::move(bytes)});
}

bool EditBatch::createsFile(const fs::path& file) const {
    for (const auto& f : created_)
        if (f.file == file) return true;
    return false;
}

Change EditBatch::pending() const {
    Change c;
    c.created = created_;
    for (const Slot& s : slots_) {
        // Unchanged bytes are not written (nor is a missing file made to hold zeros).
        if (s.now == s.before) continue;
        c.writes.push_back({s.target, s.record, s.file, s.offset, s.before, s.now, s.lengthBefore});
    }
    return c;
}

Change EditBatch::commit(FileOps& ops) {
    Change c = pending();
    // spent_ is set before applyChange, so later puts and createFile calls are refused even if
    // applying throws.
    spent_ = true;
    applyChange(c, ops);
    return c;
}

} // namespace vt::editing
