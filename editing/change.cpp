/*
 * Applies and undoes a Change, made of files it creates plus byte writes recorded with their old
 * bytes and the file's old length, through a FileOps whose default writes to disk. applyChange
 * creates the files first, then makes the writes; revertChange undoes the writes last first, then
 * removes the created files. Both run through allOrNothing, so a failing step rolls back the steps
 * before it. patchDepthRecords mirrors the same writes into an in-memory run of depth records
 * starting at record `first`.
 */
#include "editing/change.h"

#include <algorithm>
#include <system_error>

#include "wellfile/atomic_file.h"
#include "wellfile/file_io.h"

namespace vt::editing {

// Later's files and writes go after this one's, so applying replays them in order and reverting
// undoes the later ones first.
void Change::append(Change later) {
    for (auto& f : later.created) created.push_back(std::move(f));
    for (auto& w : later.writes) writes.push_back(std::move(w));
}

// Each depth record number appears once, in the order of its first write.
std::vector<std::int64_t> Change::depthRecords() const {
    std::vector<std::int64_t> out;
    for (const auto& w : writes)
        if (w.target == Target::DepthRecord && std::find(out.begin(), out.end(), w.record) == out.end())
            out.push_back(w.record);
    return out;
}

void FileOps::writeAt(const fs::path& file, std::uint64_t offset, const std::vector<std::uint8_t>& bytes) {
    vt::writeAt(file, offset, bytes);
}

void FileOps::resize(const fs::path& file, std::uint64_t length) {
    std::error_code ec;
    fs::resize_file(file, length, ec);
    if (ec) throw IoError("Cannot shorten " + file.string() + ": " + ec.message());
}

void FileOps::remove(const fs::path& file) {
    if (!removeFile(file)) throw IoError("Cannot remove " + file.string());
}

void FileOps::create(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) throw IoError("Cannot make the folder " + file.parent_path().string() + ": " + ec.message());
    writeWholeFile(file, bytes);
}

FileOps& diskFileOps() {
    // One instance shared by every caller.
    static FileOps ops;
    return ops;
}

namespace {

void writeBefore(const RecordWrite& w, FileOps& ops) {
    // No old length means the file did not exist before the write, so undoing removes it.
    if (!w.lengthBefore) {
        ops.remove(w.file);
        return;
    }
    // Bytes the write put past the old end are cut off again rather than zeroed.
    const std::uint64_t end = w.offset + w.before.size();
    // For example, with an old length of 100 and 8 bytes written at 96, end is 104. keep =
    // min(104, 100) - 96 = 4 old bytes are restored, then the file is cut back to 100.
    if (w.offset < *w.lengthBefore) {
        const std::size_t keep = std::size_t(std::min<std::uint64_t>(end, *w.lengthBefore) - w.offset);
        ops.writeAt(w.file, w.offset, std::vector<std::uint8_t>(w.before.begin(), w.before.begin() + std::ptrdiff_t(keep)));
    }
    if (end > *w.lengthBefore) ops.resize(w.file, *w.lengthBefore);
}

// Runs steps 0..n-1; when step i fails, undoes steps i-1..0 (as far as they
// go) and rethrows the failure.
template <class Do, class Undo>
void allOrNothing(std::size_t n, Do doStep, Undo undoStep) {
    std::size_t done = 0;
    try {
        // done counts the finished steps, so the step that threw is not undone itself.
        for (; done < n; ++done) doStep(done);
    } catch (...) {
        while (done > 0) {
            --done;
            try {
                undoStep(done);
            } catch (...) {
                // The first failure is the one reported; the rest is best effort.
            }
        }
        throw;
    }
}

} // namespace

void applyChange(const Change& c, FileOps& ops) {
    const std::size_t files = c.created.size();
    allOrNothing(
        files + c.writes.size(),
        [&](std::size_t i) {
            // Creating the files first means later writes into them find them.
            if (i < files)
                ops.create(c.created[i].file, c.created[i].bytes);
            else
                ops.writeAt(c.writes[i - files].file, c.writes[i - files].offset, c.writes[i - files].after);
        },
        [&](std::size_t i) {
            if (i < files)
                ops.remove(c.created[i].file);
            else
                writeBefore(c.writes[i - files], ops);
        });
}

void revertChange(const Change& c, FileOps& ops) {
    const std::size_t writes = c.writes.size();
    // Last write first; the created files go once nothing names them.
    allOrNothing(
        writes + c.created.size(),
        [&](std::size_t i) {
            // Reverse order matters when writes overlap. Two writes at one offset, A to B then B
            // to C, revert C to B and then B to A, leaving the state from before the change.
            if (i < writes)
                writeBefore(c.writes[writes - 1 - i], ops);
            else
                ops.remove(c.created[i - writes].file);
        },
        [&](std::size_t i) {
            // A write already undone is redone with its after bytes if a later step fails.
            if (i < writes) {
                const RecordWrite& w = c.writes[writes - 1 - i];
                ops.writeAt(w.file, w.offset, w.after);
            } else {
                ops.create(c.created[i - writes].file, c.created[i - writes].bytes);
            }
        });
}

void patchDepthRecords(const Change& c, bool applied, std::vector<DepthRecord>& records, std::int64_t first) {
    auto put = [&](const RecordWrite& w, const std::vector<std::uint8_t>& bytes) {
        // Only depth-record writes of exactly one record's size are copied, and only for records
        // within the loaded range, first to first + size - 1.
        if (w.target != Target::DepthRecord || bytes.size() != DepthRecord::kSize) return;
        const std::int64_t i = w.record - first;
        if (i < 0 || i >= std::int64_t(records.size())) return;
        std::copy(bytes.begin(), bytes.end(), records[std::size_t(i)].raw.begin());
    };
    // The undone direction uses the before bytes last first, for the same reason as revertChange.
    if (applied)
        for (const auto& w : c.writes) put(w, w.after);
    else
        for (auto it = c.writes.rbegin(); it != c.writes.rend(); ++it) put(*it, it->before);
}

} // namespace vt::editing
