#include "wellfile/change.h"

#include <algorithm>
#include <memory>
#include <set>
#include <system_error>

#include "wellfile/atomic_file.h"
#include "wellfile/file_io.h"
#include "wellfile/well_lock.h"

namespace vt {

void Change::append(Change later) {
    for (auto& f : later.created) created.push_back(std::move(f));
    for (auto& w : later.writes) writes.push_back(std::move(w));
}

std::vector<std::int64_t> Change::depthRecords() const {
    std::vector<std::int64_t> out;
    std::set<std::int64_t> seen;
    for (const auto& w : writes) {
        if (w.target != Target::DepthRecord) continue;
        const auto n = std::int64_t(std::max<std::size_t>(1, w.after.size() / DepthRecord::kSize));
        for (std::int64_t k = w.record; k < w.record + n; ++k)
            if (seen.insert(k).second) out.push_back(k);
    }
    return out;
}

std::optional<RecordWrite> blockWrite(Target target, std::int64_t record, const fs::path& file, std::uint64_t offset,
                                      std::vector<std::uint8_t> before, std::vector<std::uint8_t> after) {
    if (before == after) return std::nullopt;
    return RecordWrite{target, record, file, offset, std::move(before), std::move(after), fileSize(file)};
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
    static FileOps ops;
    return ops;
}

namespace {

void writeBefore(const RecordWrite& w, FileOps& ops) {
    if (!w.lengthBefore) {
        ops.remove(w.file);
        return;
    }
    // Bytes the write put past the old end are cut off again rather than zeroed.
    const std::uint64_t end = w.offset + w.before.size();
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

// The lock of the wellfile a change on disk writes to, for the length of the
// change; a change through other file operations (tests) takes none.
std::unique_ptr<WellLock> lockFor(const Change& c, FileOps& ops) {
    if (&ops != &diskFileOps()) return nullptr;
    // Records are written in the wellfile folder itself; a created file may
    // go to a subfolder the change makes (the pictures).
    const fs::path* file = !c.writes.empty() ? &c.writes.front().file : !c.created.empty() ? &c.created.front().file : nullptr;
    if (!file) return nullptr;
    fs::path folder = file->has_parent_path() ? file->parent_path() : fs::path(".");
    std::error_code ec;
    while (!fs::is_directory(folder, ec) && folder.has_parent_path() && folder.parent_path() != folder) folder = folder.parent_path();
    return std::make_unique<WellLock>(folder);
}

} // namespace

void applyChange(const Change& c, FileOps& ops) {
    const auto lock = lockFor(c, ops);
    const std::size_t files = c.created.size();
    allOrNothing(
        files + c.writes.size(),
        [&](std::size_t i) {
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
    const auto lock = lockFor(c, ops);
    const std::size_t writes = c.writes.size();
    // Last write first; the created files go once nothing names them.
    allOrNothing(
        writes + c.created.size(),
        [&](std::size_t i) {
            if (i < writes)
                writeBefore(c.writes[writes - 1 - i], ops);
            else
                ops.remove(c.created[i - writes].file);
        },
        [&](std::size_t i) {
            if (i < writes) {
                const RecordWrite& w = c.writes[writes - 1 - i];
                ops.writeAt(w.file, w.offset, w.after);
            } else {
                ops.create(c.created[i - writes].file, c.created[i - writes].bytes);
            }
        });
}

void patchDepthRecords(const Change& c, bool applied, std::vector<DepthRecord>& records, std::int64_t first) {
    // A block of records patches each record of it that the copy holds.
    auto put = [&](const RecordWrite& w, const std::vector<std::uint8_t>& bytes) {
        if (w.target != Target::DepthRecord || bytes.empty() || bytes.size() % DepthRecord::kSize != 0) return;
        const auto n = std::int64_t(bytes.size() / DepthRecord::kSize);
        for (std::int64_t j = 0; j < n; ++j) {
            const std::int64_t i = w.record + j - first;
            if (i < 0 || i >= std::int64_t(records.size())) continue;
            const auto from = bytes.begin() + std::ptrdiff_t(j * std::int64_t(DepthRecord::kSize));
            std::copy(from, from + std::ptrdiff_t(DepthRecord::kSize), records[std::size_t(i)].raw.begin());
        }
    };
    if (applied)
        for (const auto& w : c.writes) put(w, w.after);
    else
        for (auto it = c.writes.rbegin(); it != c.writes.rend(); ++it) put(*it, it->before);
}

} // namespace vt
