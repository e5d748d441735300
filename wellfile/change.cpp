#include "wellfile/change.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "wellfile/after_change.h"
#include "wellfile/atomic_file.h"
#include "wellfile/descriptor_write.h"
#include "wellfile/error_log.h"
#include "wellfile/file_io.h"
#include "wellfile/journal.h"
#include "wellfile/well_lock.h"

namespace vt::wellfile {

void Change::append(Change later) {
    for (auto& f : later.created)
        created.push_back(std::move(f));
    for (auto& w : later.writes)
        writes.push_back(std::move(w));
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

std::optional<RecordWrite> blockWrite(Target target, std::int64_t record, const fs::path& file,
                                      std::uint64_t offset, std::vector<std::uint8_t> before,
                                      std::vector<std::uint8_t> after) {
    if (before == after) return std::nullopt;
    return RecordWrite{target, record, file, offset, std::move(before), std::move(after), fileSize(file)};
}

std::optional<RecordWrite> wholeFileWrite(const fs::path& file, std::vector<std::uint8_t> bytes) {
    const auto length = fileSize(file);
    std::vector<std::uint8_t> old = length ? readAll(file) : std::vector<std::uint8_t>{};
    if (old.size() < bytes.size()) old.resize(bytes.size(), 0); // past the end: zero
    // A missing file is made even when its bytes are all zero.
    if (!length) return RecordWrite{Target::WholeFile, 0, file, 0, std::move(old), std::move(bytes), length};
    return blockWrite(Target::WholeFile, 0, file, 0, std::move(old), std::move(bytes));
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

void FileOps::sync(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return; // removed by the change
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    if (!ok) throw IoError("Cannot write " + file.string() + ": " + std::strerror(errno));
}

FileOps& diskFileOps() {
    static FileOps ops;
    return ops;
}

namespace {

// A whole file written shorter than it was: cut to its new length after the write.
bool cutsFile(const RecordWrite& w) {
    return w.target == Target::WholeFile && w.before.size() > w.after.size();
}

// The after bytes of a write, and the cut of a whole file it shortens.
void writeAfter(const RecordWrite& w, FileOps& ops) {
    ops.writeAt(w.file, w.offset, w.after);
    if (cutsFile(w)) ops.resize(w.file, w.offset + w.after.size());
}

// `mended`: a write being taken back after a failure, which may have written
// none or part of its bytes; places that hold their old bytes still are left
// alone (a full disk or a size limit would refuse even the same bytes).
void writeBefore(const RecordWrite& w, FileOps& ops, bool mended = false) {
    if (!w.lengthBefore) {
        ops.remove(w.file);
        return;
    }
    // Bytes the write put past the old end are cut off again rather than zeroed.
    const std::uint64_t end = w.offset + w.before.size();
    if (w.offset < *w.lengthBefore) {
        const std::size_t keep = std::size_t(std::min<std::uint64_t>(end, *w.lengthBefore) - w.offset);
        std::vector<std::uint8_t> old(w.before.begin(), w.before.begin() + std::ptrdiff_t(keep));
        if (!mended) {
            ops.writeAt(w.file, w.offset, old);
        } else {
            // Only the bytes that differ now, from the first to the last.
            const auto now = vt::readAt(w.file, w.offset, keep);
            std::size_t lo = 0, hi = keep;
            while (lo < hi && now[lo] == old[lo])
                ++lo;
            while (hi > lo && now[hi - 1] == old[hi - 1])
                --hi;
            if (lo < hi)
                ops.writeAt(w.file, w.offset + lo,
                            std::vector<std::uint8_t>(old.begin() + std::ptrdiff_t(lo),
                                                      old.begin() + std::ptrdiff_t(hi)));
        }
    }
    if (end > *w.lengthBefore && (!mended || fileSize(w.file) != w.lengthBefore))
        ops.resize(w.file, *w.lengthBefore);
}

// Runs steps 0..n-1; when step i fails, undoes steps i..0 (as far as they
// go; the failed step may have written part of its bytes, as a full disk
// does) and rethrows the failure. `undone` says whether every undo went through.
template <class Do, class Undo> void allOrNothing(std::size_t n, Do doStep, Undo undoStep, bool& undone) {
    std::size_t done = 0;
    undone = true;
    try {
        for (; done < n; ++done) {
            doStep(done);
            journalStepDone();
        }
    } catch (...) {
        ++done;
        while (done > 0) {
            --done;
            try {
                undoStep(done);
            } catch (...) {
                // The first failure is the one reported; the rest is best effort.
                undone = false;
            }
        }
        throw;
    }
}

// The wellfile folder a change writes to: records are written in the folder
// itself; a created file may go to a subfolder the change makes (the pictures).
fs::path wellFolderOf(const Change& c) {
    const fs::path* file = !c.writes.empty()    ? &c.writes.front().file
                           : !c.created.empty() ? &c.created.front().file
                                                : nullptr;
    if (!file) return {};
    fs::path folder = file->has_parent_path() ? file->parent_path() : fs::path(".");
    // Records are written to files of the folder itself; only a created file
    // may name a subfolder the change is yet to make.
    if (c.created.empty()) return folder;
    std::error_code ec;
    while (!fs::is_directory(folder, ec) && folder.has_parent_path() && folder.parent_path() != folder)
        folder = folder.parent_path();
    return folder;
}

// A file of the change as it is on disk, with the writes of the change
// checked so far laid over it, so that a change that writes one place twice
// is checked against its own earlier write.
class PlannedFile {
public:
    explicit PlannedFile(const fs::path& file) : fd_(::open(file.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC)) {
        writable_ = fd_ >= 0;
        if (fd_ < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
            fd_ = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        struct stat st {};
        if (fd_ >= 0 && ::fstat(fd_, &st) == 0) {
            if (!S_ISREG(st.st_mode)) {
                ::close(fd_);
                throw IoError(file.filename().string() + " is no plain file; nothing was written");
            }
            diskLength_ = length_ = std::uint64_t(st.st_size);
        } else if (fd_ < 0 && errno != ENOENT) {
            throw IoError("Cannot read " + file.string() + ": " + std::strerror(errno));
        }
    }
    ~PlannedFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    PlannedFile(const PlannedFile&) = delete;
    PlannedFile& operator=(const PlannedFile&) = delete;

    const std::optional<std::uint64_t>& diskLength() const { return diskLength_; }
    const std::optional<std::uint64_t>& length() const { return length_; }
    // The open file the change may write through, or -1.
    int writableFd() const { return writable_ && !stale_ ? fd_ : -1; }
    // The name now stands for another file (removed or replaced).
    void goStale() { stale_ = true; }

    // The bytes on disk now (past the end: nothing).
    std::vector<std::uint8_t> disk(std::uint64_t offset, std::size_t size) const {
        if (!diskLength_ || offset >= *diskLength_) return {};
        std::vector<std::uint8_t> out(std::size_t(std::min<std::uint64_t>(size, *diskLength_ - offset)));
        std::size_t got = 0;
        while (got < out.size()) {
            const ssize_t r = ::pread(fd_, out.data() + got, out.size() - got, off_t(offset + got));
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) break;
            got += std::size_t(r);
        }
        out.resize(got);
        return out;
    }
    // The bytes the change finds when it comes to this place (past the end: zero).
    // `onDisk` receives the bytes on disk there, for the journal.
    bool holds(std::uint64_t offset, const std::vector<std::uint8_t>& expected,
               std::vector<std::uint8_t>& onDisk) const {
        onDisk = disk(offset, expected.size());
        std::vector<std::uint8_t> now = onDisk;
        now.resize(expected.size(), 0);
        for (const auto& [at, bytes] : patches_) {
            const std::uint64_t lo = std::max(at, offset),
                                hi = std::min(at + bytes->size(), offset + expected.size());
            if (lo < hi)
                std::copy_n(bytes->begin() + std::ptrdiff_t(lo - at), hi - lo,
                            now.begin() + std::ptrdiff_t(lo - offset));
        }
        if (!length_)
            return std::all_of(expected.begin(), expected.end(), [](std::uint8_t b) { return b == 0; });
        for (std::uint64_t i = std::max(offset, *length_); i < offset + expected.size(); ++i)
            now[std::size_t(i - offset)] = 0;
        return now == expected;
    }
    void lay(std::uint64_t offset, const std::vector<std::uint8_t>* bytes) {
        patches_.emplace_back(offset, bytes);
        length_ = std::max(length_.value_or(0), offset + bytes->size());
    }
    void cut(std::optional<std::uint64_t> length) {
        length_ = length;
        if (!length) patches_.clear();
    }

private:
    int fd_;
    bool writable_ = false, stale_ = false;
    std::optional<std::uint64_t> diskLength_, length_;
    std::vector<std::pair<std::uint64_t, const std::vector<std::uint8_t>*>> patches_;
};

// A name of the journal: the file relative to the wellfile folder.
std::string journalName(const fs::path& file, const fs::path& folder) {
    const fs::path rel = file.lexically_normal().lexically_relative(folder.lexically_normal());
    return rel.generic_string();
}

// Checks the change against the disk and gathers what the journal must hold
// to take it back: every file's length (or that it is missing) and the bytes
// each write will replace. Throws WellChanged.
class ChangePlan {
public:
    // `gather`: the change needs its journal (a change of one record does
    // not); `moves`: a shifted block may be journalled as its move (see keepMoved).
    ChangePlan(const Change& c, const fs::path& folder, bool applying, bool gather, bool moves)
        : folder_(folder), gather_(gather) {
        if (moves)
            for (const auto& w : c.writes)
                ++writesOf_[w.file];
        if (moves)
            for (const auto& f : c.created)
                writesOf_[f.file] += 2;
        if (applying) {
            for (const auto& f : c.created) {
                PlannedFile& p = file(f.file);
                keepWhole(p, f.file);
                p.cut(std::nullopt);
                p.lay(0, &f.bytes);
            }
            for (const auto& w : c.writes) {
                PlannedFile& p = file(w.file);
                // A write that grows the file was planned from its length then.
                if (firstTouch(w.file) && p.diskLength() != w.lengthBefore &&
                    (!w.lengthBefore || !p.diskLength() || w.offset + w.after.size() > *w.lengthBefore ||
                     cutsFile(w)))
                    throw WellChanged();
                std::vector<std::uint8_t> old;
                if (!p.holds(w.offset, w.before, old)) throw WellChanged();
                if (!keepMoved(p, w, old, w.after, w.movedBy)) keepBytes(p, w.file, w.offset, std::move(old));
                p.lay(w.offset, &w.after);
                if (cutsFile(w)) p.cut(w.offset + w.after.size());
            }
        } else {
            // A file the change grew or made is cut back or removed; what
            // another program added past the change's own bytes must not go with it.
            std::map<fs::path, std::uint64_t> reach;
            std::set<fs::path> cut;
            for (const auto& w : c.writes) {
                reach[w.file] = std::max(reach[w.file], w.offset + w.after.size());
                if (!w.lengthBefore || w.offset + w.before.size() > *w.lengthBefore) cut.insert(w.file);
            }
            for (const auto& f : cut)
                if (file(f).length().value_or(0) > reach[f]) throw WellChanged();
            for (auto it = c.writes.rbegin(); it != c.writes.rend(); ++it) {
                PlannedFile& p = file(it->file);
                if (removed_.count(it->file)) continue; // the file this write made goes as a whole
                std::vector<std::uint8_t> old;
                if (!p.holds(it->offset, it->after, old)) throw WellChanged();
                if (!it->lengthBefore) {
                    keepWhole(p, it->file);
                    p.cut(std::nullopt);
                    removed_.insert(it->file);
                    continue;
                }
                if (!keepMoved(p, *it, old, it->before, -it->movedBy))
                    keepBytes(p, it->file, it->offset, std::move(old));
                p.lay(it->offset, &it->before);
                if (it->offset + it->before.size() > *it->lengthBefore) p.cut(*it->lengthBefore);
            }
            for (const auto& f : c.created) {
                PlannedFile& p = file(f.file);
                keepWhole(p, f.file);
                p.cut(std::nullopt);
            }
        }
    }
    const std::vector<JournalEntry>& entries() const { return entries_; }
    bool journalled() const { return ok_; }
    // The blocks journalled as moves: where each lies and how far it moves.
    struct Move {
        std::uint64_t offset, size;
        std::int64_t by;
        JournalEntry::Kind kind;
    };
    const Move* moveOf(const fs::path& f) const {
        auto it = moves_.find(f);
        return it == moves_.end() ? nullptr : &it->second;
    }
    bool hasMoves() const { return !moves_.empty(); }
    std::vector<fs::path> files() const {
        std::vector<fs::path> out;
        for (const auto& [path, _] : files_)
            out.push_back(path);
        return out;
    }
    PlannedFile* find(const fs::path& f) const {
        auto it = files_.find(f);
        return it == files_.end() ? nullptr : it->second.get();
    }

private:
    PlannedFile& file(const fs::path& f) {
        auto it = files_.find(f);
        if (it == files_.end()) it = files_.emplace(f, std::make_unique<PlannedFile>(f)).first;
        return *it->second;
    }
    bool firstTouch(const fs::path& f) { return touched_.insert(f).second; }
    // The file's length on disk, so the rollback cuts or removes what the change adds.
    bool noteLength(PlannedFile& p, const fs::path& f, std::string& name) {
        name = journalName(f, folder_);
        if (!journalNameAllowed(name)) {
            ok_ = false;
            return false;
        }
        if (!lengths_.insert(name).second) return true;
        if (p.diskLength())
            entries_.push_back({JournalEntry::Kind::Length, name, *p.diskLength(), {}});
        else
            entries_.push_back({JournalEntry::Kind::Absent, name, 0, {}});
        return true;
    }
    // `old`: the bytes on disk at `offset` (up to the file's end).
    void keepBytes(PlannedFile& p, const fs::path& f, std::uint64_t offset, std::vector<std::uint8_t> old) {
        if (!gather_) return;
        std::string name;
        if (!noteLength(p, f, name)) return;
        if (!old.empty()) entries_.push_back({JournalEntry::Kind::Bytes, name, offset, std::move(old)});
    }
    // A block that moves along its file, written whole within it by the only
    // write of the change to that file: the journal keeps the move, the bytes
    // that fall off its end and a check of each page, not a copy of the block.
    bool keepMoved(PlannedFile& p, const RecordWrite& w, const std::vector<std::uint8_t>& old,
                   const std::vector<std::uint8_t>& bytes, std::int64_t by) {
        if (by == 0 || writesOf_[w.file] != 1 || old.size() != bytes.size() || !ok_) return false;
        // The rollback writes no file through a link.
        struct stat st {};
        if (::lstat(w.file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
        const std::string name = journalName(w.file, folder_);
        if (!journalNameAllowed(name)) return false;
        auto e = movedBlockEntry(name, w.offset, old, bytes, by);
        if (!e) return false;
        std::string noted;
        if (!noteLength(p, w.file, noted)) return false;
        const JournalEntry::Kind kind = e->kind;
        entries_.push_back(std::move(*e));
        moves_[w.file] = {w.offset, bytes.size(), by, kind};
        return true;
    }
    void keepWhole(PlannedFile& p, const fs::path& f) {
        firstTouch(f);
        if (!gather_) return;
        keepBytes(p, f, 0, p.disk(0, std::size_t(p.diskLength().value_or(0))));
    }

    fs::path folder_;
    std::map<fs::path, std::unique_ptr<PlannedFile>> files_;
    std::set<fs::path> touched_, removed_;
    std::set<std::string> lengths_;
    std::vector<JournalEntry> entries_;
    std::map<fs::path, int> writesOf_;
    std::map<fs::path, Move> moves_;
    bool gather_;
    bool ok_ = true;
};

// The disk's file operations through the files the check opened, so a
// change of many writes opens each file once; other operations (tests) are
// used as they are.
class PlannedOps : public FileOps {
public:
    PlannedOps(const ChangePlan& plan, FileOps& inner)
        : plan_(plan), inner_(inner), direct_(&inner == &diskFileOps()) {}
    void writeAt(const fs::path& file, std::uint64_t offset,
                 const std::vector<std::uint8_t>& bytes) override {
        const ChangePlan::Move* move = plan_.moveOf(file);
        if (move && move->offset == offset && move->size == bytes.size()) {
            // In the writes, and the order, the rollback relies on.
            const int fd = fdOf(file);
            for (const auto& [from, to] : movedBlockOrder(move->kind, offset, bytes.size(), move->by))
                writeBlock(fd, file, from, bytes.data() + (from - offset), std::size_t(to - from));
            if (fd >= 0) sendToDiskSoon(fd);
            return;
        }
        writeBlock(fdOf(file), file, offset, bytes.data(), bytes.size());
    }
    void resize(const fs::path& file, std::uint64_t length) override { inner_.resize(file, length); }
    void remove(const fs::path& file) override {
        stale(file);
        inner_.remove(file);
    }
    void create(const fs::path& file, const std::vector<std::uint8_t>& bytes) override {
        stale(file);
        inner_.create(file, bytes);
    }
    void sync(const fs::path& file) override {
        const int fd = fdOf(file);
        if (fd < 0) return inner_.sync(file);
        // The length of a file the change grew is synced with its data.
        if (::fdatasync(fd) != 0)
            throw IoError("Cannot write " + file.string() + ": " + std::strerror(errno));
    }

    // Has what the change wrote sent to the disk soon, without waiting (see
    // after_change.h). A moved block's file was handed over as soon as the
    // block was written (the block is its only write).
    void startWriteback() {
        for (const auto& f : plan_.files())
            if (const int fd = fdOf(f); fd >= 0 && !plan_.moveOf(f)) sendToDiskSoon(fd);
    }

private:
    // Through `fd` when the check opened the file (else -1: the inner operations).
    void writeBlock(int fd, const fs::path& file, std::uint64_t offset, const std::uint8_t* bytes,
                    std::size_t size) {
        if (fd < 0) return inner_.writeAt(file, offset, std::vector<std::uint8_t>(bytes, bytes + size));
        if (!writeAllAt(fd, bytes, size, offset))
            throw IoError("Cannot write " + file.string() + ": " + std::strerror(errno));
    }
    int fdOf(const fs::path& file) const {
        const PlannedFile* p = direct_ ? plan_.find(file) : nullptr;
        return p ? p->writableFd() : -1;
    }
    void stale(const fs::path& file) {
        if (PlannedFile* p = plan_.find(file)) p->goStale();
    }
    const ChangePlan& plan_;
    FileOps& inner_;
    bool direct_;
};

// A change that writes this much or more (a shift or an erase of the whole
// log, their undo) syncs its journal alone: see runChange.
constexpr std::uint64_t kLargeChange = 64 * 1024;

bool largeChange(const Change& c) {
    std::uint64_t written = 0;
    for (const auto& f : c.created)
        written += f.bytes.size();
    for (const auto& w : c.writes)
        written += w.after.size();
    return written >= kLargeChange;
}

// One change under the lock: checked, journalled when it writes more than one
// place, written, synced, and the journal removed.
template <class Do, class Undo>
void runChange(const Change& c, bool applying, FileOps& ops, Do doStep, Undo undoStep) {
    if (c.empty()) return;
    const fs::path folder = wellFolderOf(c);
    const WellLock lock(folder);
    // A change another program left half done is taken back before this one
    // is checked against the disk.
    if (fileExists(folder / kJournalName))
        if (std::string note = rollBackJournal(folder); !note.empty())
            writeErrorLog("Change.RollBack", 0, note);
    const std::size_t steps = c.created.size() + c.writes.size();
    // One record written in place is whole after a kill; more need the journal.
    const bool journal = steps > 1 && !journalOff();
    // A large change syncs its journal (and with it, on the usual file
    // systems, the journal's name) and nothing else: a sync of each file it
    // wrote would cost a wait on the disk per file. Against a kill the bytes
    // in the system's cache are as good as on the disk; against a power cut
    // they are sent to the disk a second after the change, without waiting,
    // which leaves a window of that second and the disk's own write time in
    // which such a change can be lost half done.
    const bool large = journal && largeChange(c);
    const ChangePlan plan(c, folder, applying, journal, large);
    const bool journalled = journal && plan.journalled();
    const bool syncEach = journalled && !large;
    PlannedOps planned(plan, ops);
    if (journalled) writeJournal(folder, plan.entries(), syncEach);
    if (journalled && plan.hasMoves()) {
        // A moved block half written is taken back only in the order its
        // pages were written in: by the journal, never by writing the old
        // block over it at once.
        try {
            for (std::size_t i = 0; i < steps; ++i) {
                doStep(i, planned);
                journalStepDone();
            }
        } catch (const IoError& e) {
            try {
                rollBackJournal(folder);
            } catch (const IoError&) {
                throw IoError(std::string(e.what()) +
                              "; the change is taken back when the well is next opened");
            }
            throw;
        }
        planned.startWriteback();
        retireJournal(folder);
        return;
    }
    bool undone = true;
    try {
        allOrNothing(
            steps, [&](std::size_t i) { doStep(i, planned); }, [&](std::size_t i) { undoStep(i, planned); },
            undone);
        // Every file once, however many writes it took, before the journal goes.
        if (syncEach)
            for (const auto& f : plan.files())
                planned.sync(f);
        if (large) planned.startWriteback();
    } catch (...) {
        // Taken back in full: the journal has nothing left to do. Otherwise
        // it stays for the next opening to finish the job.
        if (journalled && undone) {
            try {
                removeJournal(folder, false);
            } catch (...) {
            }
        }
        throw;
    }
    // A removal lost to a power cut only takes back a change that was
    // complete, so the folder is not synced for it.
    if (journalled) retireJournal(folder);
}

} // namespace

void applyChange(const Change& c, FileOps& ops) {
    const std::size_t files = c.created.size();
    runChange(
        c, true, ops,
        [&](std::size_t i, FileOps& o) {
            if (i < files)
                o.create(c.created[i].file, c.created[i].bytes);
            else
                writeAfter(c.writes[i - files], o);
        },
        [&](std::size_t i, FileOps& o) {
            if (i < files)
                o.remove(c.created[i].file);
            else
                writeBefore(c.writes[i - files], o, true);
        });
}

void revertChange(const Change& c, FileOps& ops) {
    const std::size_t writes = c.writes.size();
    // Last write first; the created files go once nothing names them.
    runChange(
        c, false, ops,
        [&](std::size_t i, FileOps& o) {
            if (i < writes)
                writeBefore(c.writes[writes - 1 - i], o);
            else
                o.remove(c.created[i - writes].file);
        },
        [&](std::size_t i, FileOps& o) {
            if (i < writes) {
                writeAfter(c.writes[writes - 1 - i], o);
            } else {
                o.create(c.created[i - writes].file, c.created[i - writes].bytes);
            }
        });
}

void patchDepthRecords(const Change& c, bool applied, std::vector<DepthRecord>& records, std::int64_t first) {
    // A block of records patches each record of it that the copy holds.
    auto put = [&](const RecordWrite& w, const std::vector<std::uint8_t>& bytes) {
        if (w.target != Target::DepthRecord || bytes.empty() || bytes.size() % DepthRecord::kSize != 0)
            return;
        const auto n = std::int64_t(bytes.size() / DepthRecord::kSize);
        for (std::int64_t j = 0; j < n; ++j) {
            const std::int64_t i = w.record + j - first;
            if (i < 0 || i >= std::int64_t(records.size())) continue;
            const auto from = bytes.begin() + std::ptrdiff_t(j * std::int64_t(DepthRecord::kSize));
            std::copy(from, from + std::ptrdiff_t(DepthRecord::kSize), records[std::size_t(i)].raw.begin());
        }
    };
    if (applied)
        for (const auto& w : c.writes)
            put(w, w.after);
    else
        for (auto it = c.writes.rbegin(); it != c.writes.rend(); ++it)
            put(*it, it->before);
}

} // namespace vt::wellfile
