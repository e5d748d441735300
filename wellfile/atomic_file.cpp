#include "wellfile/atomic_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <linux/magic.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include "wellfile/descriptor_write.h"
#include "wellfile/journal.h"
#include "wellfile/write_faults.h"

namespace vt::wellfile {
namespace {

std::string errnoText() {
    return std::strerror(errno);
}

std::int64_t gBytesBeforeFault = -1;

// write(2), or the full disk a test asked for.
ssize_t writeSome(int fd, const char* p, std::size_t n) {
    if (gBytesBeforeFault >= 0) {
        if (gBytesBeforeFault == 0) {
            errno = ENOSPC;
            return -1;
        }
        n = std::min<std::size_t>(n, std::size_t(gBytesBeforeFault));
        const ssize_t w = ::write(fd, p, n);
        if (w > 0) gBytesBeforeFault -= w;
        return w;
    }
    return ::write(fd, p, n);
}

// A filesystem held in memory (tmpfs, ramfs) has no disk to flush: its
// syncs cost nothing and need no threads.
bool inMemory(int fd) {
    struct statfs fs {};
    return ::fstatfs(fd, &fs) == 0 && (fs.f_type == TMPFS_MAGIC || fs.f_type == RAMFS_MAGIC);
}

struct FileJob {
    int fd = -1;
    int (*op)(int) = nullptr;
    int error = 0;
    pthread_t thread{};
    bool started = false;
};

void* runFileJob(void* job) {
    auto* j = static_cast<FileJob*>(job);
    j->error = j->op(j->fd) == 0 ? 0 : errno;
    return nullptr;
}

// `op` (fsync, close) on every descriptor at once, one thread each, where one
// after another each would wait on its own: the system merges syncs that
// wait together into one flush of the disk's cache (which costs as much for
// a small file as for a large one), and frees the blocks of several replaced
// files in one go. Each file still gets its own call. The threads are plain
// ones with a small stack that allocate nothing, so they cost little to
// start; in memory nothing waits, and no thread is started. The error number
// of each, 0 when it succeeded.
std::vector<int> together(const std::vector<int>& fds, int (*op)(int)) {
    std::vector<FileJob> jobs(fds.size());
    pthread_attr_t attr;
    const bool threads = fds.size() > 1 && !inMemory(fds.front()) && ::pthread_attr_init(&attr) == 0;
    if (threads) ::pthread_attr_setstacksize(&attr, 64 * 1024);
    for (std::size_t i = 0; i < fds.size(); ++i) {
        jobs[i].fd = fds[i];
        jobs[i].op = op;
        jobs[i].started = threads && ::pthread_create(&jobs[i].thread, &attr, runFileJob, &jobs[i]) == 0;
    }
    if (threads) ::pthread_attr_destroy(&attr);
    // A thread that could not be had: its job is done here.
    for (auto& j : jobs)
        if (!j.started) runFileJob(&j);
    std::vector<int> errors;
    for (auto& j : jobs) {
        if (j.started) ::pthread_join(j.thread, nullptr);
        errors.push_back(j.error);
    }
    return errors;
}

// The files a set's renames replace, held open from before the renames until
// this goes: the system frees a replaced file's blocks when its last user
// lets go, a wait of its own for each file, and these go all at once.
class ReplacedFiles {
public:
    explicit ReplacedFiles(const std::vector<fs::path>& targets) {
        for (const auto& t : targets) {
            struct stat st {};
            if (::lstat(t.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
            const int fd = ::open(t.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) fds_.push_back(fd);
        }
    }
    ~ReplacedFiles() { together(fds_, ::close); }
    ReplacedFiles(const ReplacedFiles&) = delete;
    ReplacedFiles& operator=(const ReplacedFiles&) = delete;

private:
    std::vector<int> fds_;
};

} // namespace

void failWritesAfterForTests(std::int64_t bytes) {
    gBytesBeforeFault = bytes;
}

std::string temporaryName(std::string_view what) {
    return std::string(kTemporaryPrefix) + std::to_string(::getpid()) + "-" + std::string(what) + "-";
}

std::string temporaryWhat(std::string_view name, long* process) {
    if (name.substr(0, kTemporaryPrefix.size()) != kTemporaryPrefix) return {};
    name.remove_prefix(kTemporaryPrefix.size());
    std::size_t digits = 0;
    long pid = 0;
    while (digits < name.size() && digits < 9 && name[digits] >= '0' && name[digits] <= '9')
        pid = pid * 10 + (name[digits++] - '0');
    // The unique tail mkstemp and mkdtemp put in place of XXXXXX.
    constexpr std::size_t kTail = 7;
    if (digits == 0 || name.size() < digits + 1 + 1 + kTail || name[digits] != '-' ||
        name[name.size() - kTail] != '-')
        return {};
    for (std::size_t i = name.size() - kTail + 1; i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return {};
    }
    if (process) *process = pid;
    return std::string(name.substr(digits + 1, name.size() - digits - 1 - kTail));
}

bool olderTemporaryName(std::string_view name, bool* folder, std::string* target) {
    // mkstemp and mkdtemp put six letters and digits in place of XXXXXX.
    constexpr std::size_t kTail = 6;
    if (name.size() < 1 + kTail + 1 || name[0] != '.') return false;
    for (std::size_t i = name.size() - kTail; i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    }
    const std::string_view head = name.substr(0, name.size() - kTail);
    auto endsWith = [&](std::string_view s) {
        return head.size() > s.size() && head.substr(head.size() - s.size()) == s;
    };
    if (head == ".xmt-" || head == ".hub-" || endsWith(".restore-") || endsWith(".copy-")) {
        if (folder) *folder = true;
        return true;
    }
    if (head.size() < 3 || head.back() != '.') return false;
    if (folder) *folder = false;
    if (target) *target = std::string(head.substr(1, head.size() - 2));
    return true;
}

AtomicFile::AtomicFile(fs::path target) : target_(std::move(target)) {
    const fs::path folder = target_.has_parent_path() ? target_.parent_path() : fs::path(".");
    struct stat st {};
    mode_t mode = 0644;
    if (::lstat(target_.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        // A linked file is replaced where the link points, so the link stays.
        std::error_code ec;
        fs::path real = fs::canonical(target_, ec);
        if (!ec) target_ = real;
    }
    const bool exists = ::lstat(target_.c_str(), &st) == 0;
    if (exists) {
        if (S_ISDIR(st.st_mode)) throw IoError("Cannot replace " + target_.string() + ": it is a folder");
        if (S_ISREG(st.st_mode)) {
            if ((st.st_mode & S_IWUSR) == 0)
                throw IoError("Cannot replace " + target_.string() + ": the file is read-only");
            mode = st.st_mode & 07777;
        }
    }
    // A temporary name, which listings of the folder pass over; mkstemp opens
    // with O_CREAT|O_EXCL, so nothing planted under the name is followed.
    std::string name = temporaryName(target_.filename().string()) + "XXXXXX";
    std::string tmpl = (folder / name).string();
    fd_ = ::mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd_ < 0) throw IoError("Cannot create a file in " + folder.string() + ": " + errnoText());
    // Held until the file is renamed or removed, so that the clean-up of a
    // wellfile's unfinished temporary files passes over one still being made.
    ::flock(fd_, LOCK_EX | LOCK_NB);
    temp_ = tmpl;
    if (::fchmod(fd_, mode) != 0) failAndDiscard("Cannot set the permissions of");
    if (exists && S_ISREG(st.st_mode) && st.st_gid != ::getegid()) {
        // Keep the group of the file being replaced where we are allowed to.
        if (::fchown(fd_, static_cast<uid_t>(-1), st.st_gid) != 0) {
        }
    }
    buf_.reserve(kDirectFrom);
}

AtomicFile::~AtomicFile() {
    if (state_ == State::Open || state_ == State::Prepared) discard();
}

void AtomicFile::failAndDiscard(const std::string& what) {
    const std::string reason = errnoText();
    discard();
    throw IoError(what + " " + target_.string() + ": " + reason);
}

void AtomicFile::flushBuffer() {
    writeOut(buf_.data(), buf_.size());
    buf_.clear();
}

void AtomicFile::writeOut(const char* p, std::size_t n) {
    const std::size_t size = n;
    while (n > 0) {
        const ssize_t w = writeSome(fd_, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            failAndDiscard("Cannot write");
        }
        if (w == 0) {
            errno = ENOSPC;
            failAndDiscard("Cannot write");
        }
        p += w;
        n -= std::size_t(w);
    }
    written_ += size;
    // The disk starts on what is written while the rest is being made, so
    // that the sync at the end waits only for the last part of a large file.
    if (written_ - writeBackFrom_ >= kWriteBackEvery) writeBackWritten();
}

void AtomicFile::write(const void* data, std::size_t size) {
    if (state_ != State::Open) throw IoError("Cannot write " + target_.string() + ": the file is closed");
    if (size >= kDirectFrom) {
        // A large block (a whole curve file, a block of export rows) goes
        // out as it is, without a copy into the buffer.
        if (!buf_.empty()) flushBuffer();
        writeOut(static_cast<const char*>(data), size);
        return;
    }
    if (buf_.size() + size > kFlushAt) flushBuffer();
    buf_.append(static_cast<const char*>(data), size);
}

void AtomicFile::rewrite(std::uint64_t offset, const void* data, std::size_t size) {
    if (state_ != State::Open) throw IoError("Cannot write " + target_.string() + ": the file is closed");
    if (offset > bytesWritten() || size > bytesWritten() - offset)
        throw IoError("Cannot write " + target_.string() + ": past what was written");
    if (!buf_.empty()) flushBuffer();
    if (!writeAllAt(fd_, data, size, offset)) failAndDiscard("Cannot write");
}

void AtomicFile::startWriteBack() {
    if (state_ != State::Open) throw IoError("Cannot write " + target_.string() + ": the file is closed");
    if (!buf_.empty()) flushBuffer();
    writeBackWritten();
}

void AtomicFile::writeBackWritten() {
    if (written_ == writeBackFrom_) return;
    // Advice only, so its failure is no failure: the sync before the rename
    // is what puts the file on the disk.
    ::sync_file_range(fd_, off_t(writeBackFrom_), off_t(written_ - writeBackFrom_), SYNC_FILE_RANGE_WRITE);
    writeBackFrom_ = written_;
}

void AtomicFile::prepare(bool durable) {
    if (state_ == State::Prepared) return;
    if (state_ != State::Open) throw IoError("Cannot write " + target_.string() + ": the file is closed");
    flushBuffer();
    if (durable && ::fsync(fd_) != 0) failAndDiscard("Cannot write");
    // The descriptor stays open (and the file locked) until the rename; the
    // bytes are on the disk already.
    state_ = State::Prepared;
}

void AtomicFile::keep() {
    if (state_ != State::Prepared)
        throw IoError("Cannot write " + target_.string() + ": the file is not ready");
    state_ = State::Kept;
    ::close(fd_);
    fd_ = -1;
}

void AtomicFile::renameOverTarget() {
    if (::rename(temp_.c_str(), target_.c_str()) != 0) failAndDiscard("Cannot replace");
    state_ = State::Committed;
    ::close(fd_);
    fd_ = -1;
}

void AtomicFile::commit() {
    prepare();
    renameOverTarget();
    syncFolder(target_.has_parent_path() ? target_.parent_path() : fs::path("."));
}

AtomicFile& AtomicFileSet::add(fs::path target) {
    files_.push_back(std::make_unique<AtomicFile>(std::move(target)));
    return *files_.back();
}

void AtomicFileSet::commit() {
    std::vector<int> fds;
    for (auto& f : files_) {
        if (f->state_ != AtomicFile::State::Open) continue;
        if (!f->buf_.empty()) f->flushBuffer();
        fds.push_back(f->fd_);
    }
    const std::vector<int> errors = together(fds, ::fsync);
    std::size_t k = 0;
    for (auto& f : files_) {
        if (f->state_ != AtomicFile::State::Open) continue;
        if (const int e = errors[k++]; e != 0) {
            errno = e;
            f->failAndDiscard("Cannot write");
        }
        f->prepare(false);
    }
    commitStepReached(-1);
    std::vector<fs::path> folders;
    for (auto& f : files_) {
        const fs::path folder = f->target().has_parent_path() ? f->target().parent_path() : fs::path(".");
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
    }
    // Files of one folder (a wellfile) are renamed under the well's journal,
    // so a kill between the renames is completed when the wellfile is next opened.
    const bool listed = journaled_ && files_.size() > 1 && folders.size() == 1;
    if (listed) {
        std::vector<JournalEntry> entries;
        for (auto& f : files_) {
            const std::string temp = f->temporary().filename().string();
            entries.push_back({JournalEntry::Kind::Rename, f->target().filename().string(), 0,
                               std::vector<std::uint8_t>(temp.begin(), temp.end())});
        }
        writeJournal(folders.front(), entries);
    }
    std::vector<fs::path> targets;
    for (auto& f : files_)
        targets.push_back(f->target());
    const ReplacedFiles replaced(targets);
    int renamed = 0;
    commitStepReached(renamed);
    for (auto& f : files_) {
        f->renameOverTarget();
        commitStepReached(++renamed);
    }
    for (const auto& folder : folders)
        syncFolder(folder);
    // The renames are on the disk: a removal lost to a power cut leaves a
    // journal whose renames are all done, which the next opening just removes.
    if (listed) removeJournal(folders.front(), false);
}

void AtomicFile::discard() {
    if (!temp_.empty() && (state_ == State::Open || state_ == State::Prepared)) ::unlink(temp_.c_str());
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    state_ = State::Discarded;
}

void writeWholeFile(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
    AtomicFile f(p);
    f.write(bytes);
    f.commit();
}

void writeWholeFile(const fs::path& p, std::string_view text) {
    AtomicFile f(p);
    f.write(text);
    f.commit();
}

void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace vt::wellfile
