#include "wellfile/journal.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "wellfile/atomic_file.h"
#include "wellfile/bytes.h"
#include "wellfile/error_log.h"
#include "wellfile/file_io.h"
#include "wellfile/well_lock.h"

namespace vt::wellfile {
namespace {

constexpr char kMagic[8] = {'V', 'T', 'J', 'R', 'N', 'L', '\r', '\n'};
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kEntryHeadSize = 24;
// No file of a wellfile comes near this; a journal that names more is damaged.
constexpr std::uint64_t kLargestReach = std::uint64_t(1) << 30;
constexpr std::uint64_t kLargestJournal = std::uint64_t(2) << 30;
constexpr const char* kRecoverLabel = "OpenNewOrOldFile.RollBack";

int gStepsLeft = -1;
int gCommitStopAt = -2;
bool gJournalOff = false;

std::uint32_t crc32(const std::uint8_t* p, std::size_t n) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i)
        c = table[(c ^ p[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}
void put64(std::vector<std::uint8_t>& b, std::size_t at, std::uint64_t v) {
    for (int i = 0; i < 8; ++i)
        b[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}
std::uint32_t get32(const std::vector<std::uint8_t>& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | b[at + std::size_t(i)];
    return v;
}
std::uint64_t get64(const std::vector<std::uint8_t>& b, std::size_t at) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | b[at + std::size_t(i)];
    return v;
}

bool plainPart(const std::string& s) {
    return !s.empty() && s != "." && s != ".." && s.find('/') == std::string::npos &&
           s.find('\0') == std::string::npos;
}

[[noreturn]] void fail(const std::string& what, const std::string& name) {
    throw IoError(what + " " + name + " while taking back an interrupted change: " + std::strerror(errno));
}

// The wellfile folder, held open so that every name is looked up inside it
// and a link never leads a rollback write elsewhere.
class Folder {
public:
    explicit Folder(const fs::path& folder)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ < 0) throw IoError("Cannot open " + folder.string() + ": " + std::strerror(errno));
    }
    ~Folder() {
        ::close(fd_);
        if (sub_ >= 0) ::close(sub_);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    // The folder a name lives in and its last part; -1 when its subfolder is
    // missing or no real folder (a link is not followed).
    std::pair<int, std::string> place(const std::string& name) {
        const auto slash = name.find('/');
        if (slash == std::string::npos) return {fd_, name};
        if (sub_ >= 0) ::close(sub_);
        sub_ = ::openat(fd_, name.substr(0, slash).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        return {sub_, name.substr(slash + 1)};
    }
    int fd() const { return fd_; }

private:
    int fd_;
    int sub_ = -1;
};

void writeBytesBack(Folder& folder, const JournalEntry& e) {
    auto [dir, last] = folder.place(e.name);
    if (dir < 0) return; // its folder is gone: the file it names is gone with it
    const int fd =
        ::openat(dir, last.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) fail("Cannot open", e.name);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        fail("Cannot write", e.name);
    }
    bool ok = true;
    if (e.kind == JournalEntry::Kind::Length) {
        ok = ::ftruncate(fd, off_t(e.offset)) == 0;
    } else {
        std::size_t done = 0;
        while (ok && done < e.data.size()) {
            const ssize_t w =
                ::pwrite(fd, e.data.data() + done, e.data.size() - done, off_t(e.offset + done));
            if (w < 0 && errno == EINTR) continue;
            ok = w > 0;
            if (ok) done += std::size_t(w);
        }
    }
    ok = ok && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok) fail("Cannot write", e.name);
}

void removeNamed(Folder& folder, const std::string& name) {
    auto [dir, last] = folder.place(name);
    if (dir < 0) return;
    if (::unlinkat(dir, last.c_str(), 0) != 0 && errno != ENOENT) fail("Cannot remove", name);
}

void renameNamed(Folder& folder, const std::string& temp, const std::string& target) {
    auto [dir, last] = folder.place(temp);
    if (dir < 0) return;
    struct stat st {};
    // A temporary file that is gone was renamed before the stop.
    if (::fstatat(dir, last.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) return;
    const int tdir = ::dup(dir);
    auto [dir2, last2] = folder.place(target);
    const int rc = dir2 < 0 ? -1 : ::renameat(tdir, last.c_str(), dir2, last2.c_str());
    ::close(tdir);
    if (rc != 0) fail("Cannot complete the replacement of", target);
}

// The temporary name the atomic file gives a new `file` (and ".{file}.XXXXXX",
// the name earlier versions gave it); the file's name, or nothing when `name`
// is no such name.
std::string temporaryTarget(const std::string& name) {
    if (std::string what = temporaryWhat(name); !what.empty()) return what;
    bool folder = true;
    std::string target;
    return olderTemporaryName(name, &folder, &target) && !folder ? target : std::string();
}

} // namespace

std::vector<std::uint8_t> encodeJournal(const std::vector<JournalEntry>& entries) {
    std::vector<std::uint8_t> out(kHeaderSize, 0);
    for (const auto& e : entries) {
        const std::size_t at = out.size();
        out.resize(at + kEntryHeadSize + e.name.size() + e.data.size(), 0);
        out[at] = std::uint8_t(e.kind);
        out[at + 2] = std::uint8_t(e.name.size());
        out[at + 3] = std::uint8_t(e.name.size() >> 8);
        put32(out, at + 4, std::uint32_t(e.data.size()));
        put64(out, at + 8, e.offset);
        std::memcpy(out.data() + at + kEntryHeadSize, e.name.data(), e.name.size());
        if (!e.data.empty())
            std::memcpy(out.data() + at + kEntryHeadSize + e.name.size(), e.data.data(), e.data.size());
    }
    std::memcpy(out.data(), kMagic, 8);
    put32(out, 8, kVersion);
    put32(out, 12, std::uint32_t(entries.size()));
    put64(out, 16, out.size() - kHeaderSize);
    put32(out, 24, crc32(out.data() + kHeaderSize, out.size() - kHeaderSize));
    put32(out, 28, crc32(out.data(), 28));
    return out;
}

std::optional<std::vector<JournalEntry>> decodeJournal(const std::vector<std::uint8_t>& b) {
    if (b.size() < kHeaderSize || std::memcmp(b.data(), kMagic, 8) != 0) return std::nullopt;
    if (get32(b, 28) != crc32(b.data(), 28) || get32(b, 8) != kVersion) return std::nullopt;
    if (get64(b, 16) != b.size() - kHeaderSize) return std::nullopt;
    if (get32(b, 24) != crc32(b.data() + kHeaderSize, b.size() - kHeaderSize)) return std::nullopt;
    const std::uint32_t count = get32(b, 12);
    std::vector<JournalEntry> out;
    std::size_t at = kHeaderSize;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (b.size() - at < kEntryHeadSize) return std::nullopt;
        JournalEntry e;
        const std::uint8_t kind = b[at];
        if (kind < 1 || kind > 5) return std::nullopt;
        e.kind = JournalEntry::Kind(kind);
        const std::size_t nameLength = std::size_t(b[at + 2]) | (std::size_t(b[at + 3]) << 8);
        const std::uint64_t dataLength = get32(b, at + 4);
        e.offset = get64(b, at + 8);
        at += kEntryHeadSize;
        if (b.size() - at < nameLength || b.size() - at - nameLength < dataLength) return std::nullopt;
        e.name.assign(reinterpret_cast<const char*>(b.data() + at), nameLength);
        e.data.assign(b.begin() + std::ptrdiff_t(at + nameLength),
                      b.begin() + std::ptrdiff_t(at + nameLength + dataLength));
        at += nameLength + std::size_t(dataLength);
        out.push_back(std::move(e));
    }
    if (at != b.size()) return std::nullopt;
    return out;
}

bool journalNameAllowed(const std::string& name) {
    const auto slash = name.find('/');
    if (slash == std::string::npos) return plainPart(name);
    return plainPart(name.substr(0, slash)) && plainPart(name.substr(slash + 1));
}

void writeJournal(const fs::path& folder, const std::vector<JournalEntry>& entries, bool folderToo) {
    const auto bytes = encodeJournal(entries);
    const fs::path p = folder / kJournalName;
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) throw IoError("Cannot write " + p.string() + ": " + std::strerror(errno));
    std::size_t done = 0;
    bool ok = true;
    while (ok && done < bytes.size()) {
        const ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (w < 0 && errno == EINTR) continue;
        ok = w > 0;
        if (ok) done += std::size_t(w);
    }
    ok = ok && ::fsync(fd) == 0;
    const int e = errno;
    ::close(fd);
    if (!ok) {
        ::unlink(p.c_str());
        throw IoError("Cannot write " + p.string() + ": " + std::strerror(e));
    }
    if (folderToo) syncFolder(folder);
    journalStepDone();
}

void removeJournal(const fs::path& folder, bool durably) {
    const fs::path p = folder / kJournalName;
    if (!removeFile(p)) throw IoError("Cannot delete " + p.string() + ": " + std::strerror(errno));
    if (durably) syncFolder(folder);
    journalStepDone();
}

std::string rollBackJournal(const fs::path& folderPath) {
    const fs::path p = folderPath / kJournalName;
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) return {};
    if (!S_ISREG(st.st_mode) || std::uint64_t(st.st_size) > kLargestJournal) {
        // Never ours: a journal is written as a plain file of modest size.
        ::unlink(p.c_str());
        return "removed " + std::string(kJournalName) + ", which was no journal";
    }
    std::vector<std::uint8_t> bytes;
    {
        const int fd = ::open(p.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) throw IoError("Cannot read " + p.string() + ": " + std::strerror(errno));
        bytes.resize(std::size_t(st.st_size));
        std::size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t r = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) break;
            got += std::size_t(r);
        }
        ::close(fd);
        bytes.resize(got);
    }
    const auto entries = decodeJournal(bytes);
    if (!entries) {
        // Torn while it was being written: no write of its change had begun.
        removeJournal(folderPath);
        return "removed an unfinished journal (the change it began had written nothing)";
    }
    for (const auto& e : *entries) {
        const std::string temp(e.data.begin(), e.data.end());
        const bool reachOk = e.kind == JournalEntry::Kind::Rename ||
                             (e.offset <= kLargestReach && e.data.size() <= kLargestReach - e.offset);
        if (!journalNameAllowed(e.name) ||
            (e.kind == JournalEntry::Kind::Rename && !journalNameAllowed(temp)) || !reachOk) {
            writeErrorLog(kRecoverLabel, 1, "refused a journal naming \"" + e.name + "\" outside the well");
            removeJournal(folderPath);
            return "refused a journal that names a file outside the well or past any file's end";
        }
    }
    Folder folder(folderPath);
    int renamed = 0, restored = 0;
    for (const auto& e : *entries)
        if (e.kind == JournalEntry::Kind::Rename) {
            renameNamed(folder, std::string(e.data.begin(), e.data.end()), e.name);
            ++renamed;
        } else if (e.kind == JournalEntry::Kind::remove) {
            removeNamed(folder, e.name);
            ++renamed;
        }
    // Last written first, so the oldest bytes of a place are the ones kept.
    for (auto it = entries->rbegin(); it != entries->rend(); ++it) {
        switch (it->kind) {
        case JournalEntry::Kind::Bytes:
        case JournalEntry::Kind::Length:
            writeBytesBack(folder, *it);
            ++restored;
            break;
        case JournalEntry::Kind::Absent:
            removeNamed(folder, it->name);
            ++restored;
            break;
        case JournalEntry::Kind::Rename:
        case JournalEntry::Kind::remove:
            break;
        }
    }
    ::fsync(folder.fd());
    removeJournal(folderPath);
    if (renamed > 0)
        return "completed an interrupted change (" + std::to_string(renamed) + " files replaced or removed)";
    return "took back an interrupted change (" + std::to_string(restored) + " places restored)";
}

std::string recoverInterruptedCommit(const LogPaths& log) {
    const fs::path folder =
        log.depthRecord.parent_path().empty() ? fs::path(".") : log.depthRecord.parent_path();
    std::error_code ec;
    const bool hasJournal = fs::symlink_status(folder / kJournalName, ec).type() != fs::file_type::not_found;
    // Temporary files of the log's own files only, whatever their case.
    const std::string rec = log.depthRecord.filename().string(), hdr = log.header.filename().string();
    std::vector<fs::path> strays;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string n = it->path().filename().string();
        const std::string inner = temporaryTarget(n);
        if (!inner.empty() && (startsWithNoCase(inner, rec) || startsWithNoCase(inner, hdr)))
            strays.push_back(it->path());
    }
    if (!hasJournal && strays.empty()) return {};

    std::unique_ptr<WellLock> lock;
    if (!WellLock::tryTake(folder, lock)) return {}; // the writer is still at work

    // The journal first: a rename it completes takes its temporary file.
    std::string done = hasJournal ? rollBackJournal(folder) : std::string();
    int removed = 0;
    for (const auto& s : strays) {
        // A temporary file another program is still making is locked by it.
        const int fd = ::open(s.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && removeFile(s)) ++removed;
        ::close(fd);
    }
    if (removed > 0)
        done += (done.empty() ? "" : "; ") + std::string("removed ") + std::to_string(removed) +
                " unfinished temporary files";
    return done;
}

void stopAfterStepsForTests(int steps) {
    gStepsLeft = steps;
}

void journalStepDone() {
    if (gStepsLeft < 0) return;
    if (gStepsLeft-- == 0) ::kill(::getpid(), SIGKILL);
}

void journalOffForTests(bool off) {
    gJournalOff = off;
}

bool journalOff() {
    return gJournalOff;
}

void stopCommitForTests(int step) {
    gCommitStopAt = step;
}

void commitStepReached(int step) {
    if (step == gCommitStopAt) ::kill(::getpid(), SIGKILL);
}

} // namespace vt::wellfile
