#include "wellfile/journal.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>
#include <xxhash.h>

#include "wellfile/after_change.h"
#include "wellfile/atomic_file.h"
#include "wellfile/bytes.h"
#include "wellfile/descriptor_write.h"
#include "wellfile/error_log.h"
#include "wellfile/file_io.h"
#include "wellfile/page_check.h"
#include "wellfile/well_lock.h"

namespace vt::wellfile {
namespace {

constexpr char kMagic[8] = {'V', 'T', 'J', 'R', 'N', 'L', '\r', '\n'};
// Version 1 checked its bytes with CRC-32, a byte at a time: too slow for the
// megabytes of before-images of a shift of every curve. Version 2 checks them
// with XXH64; version 3 adds the moved block written in one write. Journals
// of versions 1 and 2 left by an earlier program are still read.
constexpr std::uint32_t kVersion = 3;
constexpr std::uint32_t kXxhVersion = 2;
constexpr std::uint32_t kCrcVersion = 1;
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

// XXH64 with seed 0 (libxxhash), fed in pieces: the journal is written from
// its entries' own bytes, never copied into one block.
class Xxh64 {
public:
    Xxh64() : state_(XXH64_createState(), &XXH64_freeState) {
        if (!state_) throw std::bad_alloc();
        XXH64_reset(state_.get(), 0);
    }
    void add(const std::uint8_t* p, std::size_t n) { XXH64_update(state_.get(), p, n); }
    std::uint64_t value() const { return XXH64_digest(state_.get()); }

private:
    std::unique_ptr<XXH64_state_t, XXH_errorcode (*)(XXH64_state_t*)> state_;
};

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
    bool ok = e.kind == JournalEntry::Kind::Length ? ::ftruncate(fd, off_t(e.offset)) == 0
                                                   : writeAllAt(fd, e.data.data(), e.data.size(), e.offset);
    ok = ok && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok) fail("Cannot write", e.name);
}

constexpr std::uint64_t kPage = 4096;
// A block that moves later by more than this is written a page per write:
// its seams would hold more than a quarter of it.
constexpr std::uint64_t kLargestSeam = kPage / 4;

// A moved block's data, read back: nothing when it is no such data.
struct MovedBlock {
    JournalEntry::Kind kind = JournalEntry::Kind::Moved;
    std::int64_t by = 0;
    std::uint64_t offset = 0, size = 0;
    const std::uint8_t* fallen = nullptr; // the bytes that fall off, |by| of them
    const std::uint8_t* seams = nullptr;  // written at once and moving later: see the table
    const std::uint8_t* checks = nullptr; // 8 per page
};

std::uint64_t magnitude(std::int64_t v) {
    return v < 0 ? std::uint64_t(0) - std::uint64_t(v) : std::uint64_t(v);
}

// The pages of [offset, offset + size), first to last.
std::vector<std::pair<std::uint64_t, std::uint64_t>> pagesOf(std::uint64_t offset, std::uint64_t size) {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> out;
    for (std::uint64_t at = offset; at < offset + size;) {
        const std::uint64_t next = std::min(offset + size, (at / kPage + 1) * kPage);
        out.emplace_back(at, next);
        at = next;
    }
    return out;
}

// The seams of a block written at once that moves later by `d` bytes: for
// each page boundary inside it, where its seam starts in the block and how
// long it is.
std::vector<std::pair<std::uint64_t, std::uint64_t>> seamsOf(std::uint64_t offset, std::uint64_t size,
                                                             std::uint64_t d) {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> out;
    for (std::uint64_t b = (offset / kPage + 1) * kPage; b < offset + size; b += kPage)
        out.emplace_back(b - offset - std::min(d, b - offset), std::min(d, b - offset));
    return out;
}

bool hasSeams(JournalEntry::Kind kind, std::int64_t by) {
    return kind == JournalEntry::Kind::MovedAtOnce && by > 0;
}

// Version 2 checked its pages with XXH64; XXH3 does the same job in half
// the time (a quarter with AVX2).
std::uint64_t checkOf(JournalEntry::Kind kind, const std::uint8_t* p, std::size_t n) {
    return kind == JournalEntry::Kind::MovedAtOnce ? pageCheck(p, n) : XXH64(p, n, 0);
}

std::optional<MovedBlock> movedBlockOf(const JournalEntry& e) {
    if (e.data.size() < 16) return std::nullopt;
    MovedBlock m;
    m.kind = e.kind;
    m.offset = e.offset;
    m.by = std::int64_t(get64(e.data, 0));
    m.size = get64(e.data, 8);
    const std::uint64_t fallen = magnitude(m.by);
    if (m.by == 0 || fallen >= m.size || m.size > kLargestReach || e.offset > kLargestReach - m.size)
        return std::nullopt;
    const std::uint64_t pages = (e.offset + m.size - 1) / kPage - e.offset / kPage + 1;
    std::uint64_t seams = 0;
    if (hasSeams(m.kind, m.by))
        for (const auto& [from, n] : seamsOf(e.offset, m.size, fallen))
            seams += n;
    if (e.data.size() != 16 + fallen + seams + 8 * pages) return std::nullopt;
    m.fallen = e.data.data() + 16;
    m.seams = m.fallen + fallen;
    m.checks = m.seams + seams;
    return m;
}

// The block's bytes now; nothing when the file is no plain file or too short.
std::optional<std::vector<std::uint8_t>> readBlock(int fd, std::uint64_t offset, std::uint64_t size) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || std::uint64_t(st.st_size) < offset + size)
        return std::nullopt;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(size));
    std::size_t got = 0;
    while (got < out.size()) {
        const ssize_t r = ::pread(fd, out.data() + got, out.size() - got, off_t(offset + got));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return std::nullopt;
        got += std::size_t(r);
    }
    return out;
}

// A moved block as it was, and the part of it, [lo, hi), that was new.
struct OldBlock {
    std::vector<std::uint8_t> bytes;
    std::size_t lo = 0, hi = 0;
};

// Whether page `i` of `bytes` (the block, from its start) holds its old bytes.
bool holdsOld(const MovedBlock& m, const std::vector<std::pair<std::uint64_t, std::uint64_t>>& pages,
              const std::vector<std::uint8_t>& bytes, std::size_t i) {
    std::uint64_t check = 0;
    for (int b = 7; b >= 0; --b)
        check = (check << 8) | m.checks[8 * i + std::size_t(b)];
    return checkOf(m.kind, bytes.data() + (pages[i].first - m.offset),
                   std::size_t(pages[i].second - pages[i].first)) == check;
}

// Written a page per write: the pages that still hold their old bytes lie at
// the block's start (a block that moves later is written from its end) or
// at its end; the rest is new, and the old bytes there are the new bytes
// `by` on, or the bytes that fell off. Nothing when the result fails a
// page's check: the bytes fit no state a kill leaves.
std::optional<OldBlock> oldBlockPageWise(const MovedBlock& m, const std::vector<std::uint8_t>& now) {
    const auto pages = pagesOf(m.offset, m.size);
    const bool later = m.by > 0;
    const std::size_t by = std::size_t(magnitude(m.by)), n = std::size_t(m.size);
    std::size_t oldFrom = 0, oldTo = pages.size();
    if (later)
        while (oldFrom < pages.size() && holdsOld(m, pages, now, oldFrom))
            ++oldFrom;
    else
        while (oldTo > 0 && holdsOld(m, pages, now, oldTo - 1))
            --oldTo;
    OldBlock old{now, 0, n};
    if (later)
        old.lo = oldFrom < pages.size() ? std::size_t(pages[oldFrom].first - m.offset) : n;
    else
        old.hi = oldTo > 0 ? std::size_t(pages[oldTo - 1].second - m.offset) : 0;
    for (std::size_t x = old.lo; x < old.hi; ++x) {
        if (later)
            old.bytes[x] = x + by < n ? now[x + by] : m.fallen[x - (n - by)];
        else
            old.bytes[x] = x >= by ? now[x - by] : m.fallen[x];
    }
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (!holdsOld(m, pages, old.bytes, i)) return std::nullopt;
    return old;
}

// Written at once and stopped at `k` (from the block's start): the old bytes
// before `k`, worked out of the new ones there, the bytes that fell off and,
// for a block that moves later, the seam at `k`. False when they are not all
// known: a block that moves later stopped elsewhere than at a page boundary.
bool rebuildBefore(const MovedBlock& m, const std::vector<std::uint8_t>& now, std::size_t k,
                   std::vector<std::uint8_t>& old) {
    const std::size_t d = std::size_t(magnitude(m.by)), n = std::size_t(m.size);
    if (m.by < 0) {
        for (std::size_t y = 0; y < k; ++y)
            old[y] = y >= d ? now[y - d] : m.fallen[y];
        return true;
    }
    if (k == 0) return true;
    // The bytes lost where the write stopped: the last d before `k`.
    const std::uint8_t* lost = nullptr;
    std::size_t from = 0;
    if (k == n) {
        lost = m.fallen;
        from = n - d;
    } else if ((m.offset + k) % kPage == 0) {
        lost = m.seams;
        for (const auto& [at, length] : seamsOf(m.offset, m.size, d)) {
            if (at + length == k) {
                from = std::size_t(at);
                break;
            }
            lost += length;
        }
    } else {
        return false;
    }
    for (std::size_t y = 0; y < from; ++y)
        old[y] = now[y + d];
    std::copy(lost, lost + (k - from), old.begin() + std::ptrdiff_t(from));
    return true;
}

// Written at once, first to last: the pages that still hold their old bytes
// lie at the block's end, the new ones before them; the write stopped at the
// first old page, or inside the page before it when the system cut a write
// short inside a page, where each place is tried against the page's check
// (a block that moves earlier only: for one that moves later the bytes
// lost there are kept nowhere). Nothing when no place gives every page its check.
std::optional<OldBlock> oldBlockAtOnce(const MovedBlock& m, const std::vector<std::uint8_t>& now) {
    const auto pages = pagesOf(m.offset, m.size);
    std::size_t p = pages.size();
    while (p > 0 && holdsOld(m, pages, now, p - 1))
        --p;
    const std::size_t k = p < pages.size() ? std::size_t(pages[p].first - m.offset) : std::size_t(m.size);
    OldBlock old{now, 0, k};
    if (rebuildBefore(m, now, k, old.bytes)) {
        std::size_t i = 0;
        while (i < p && holdsOld(m, pages, old.bytes, i))
            ++i;
        if (i == p) return old;
        if (m.by > 0 || i < p - 1) return std::nullopt;
        // Inside page p - 1: the bytes before the place new, those from it on old.
        const std::size_t a = std::size_t(pages[p - 1].first - m.offset);
        for (std::size_t at = k - 1; at > a; --at) {
            old.bytes[at] = now[at];
            if (holdsOld(m, pages, old.bytes, p - 1)) {
                old.hi = at;
                return old;
            }
        }
    }
    return std::nullopt;
}

// Takes a moved block back, every page checked before a byte is written and
// the new part written back a page per write in the reverse of the order it
// was written in, which leaves the same shape after another kill. False
// when the bytes fit no state a kill leaves (nothing is written).
bool takeBackMovedBlock(Folder& folder, const JournalEntry& e) {
    const MovedBlock m = *movedBlockOf(e);
    auto [dir, last] = folder.place(e.name);
    if (dir < 0) return false;
    const int fd = ::openat(dir, last.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    const auto now = readBlock(fd, e.offset, m.size);
    const bool atOnce = m.kind == JournalEntry::Kind::MovedAtOnce;
    const auto old = !now ? std::nullopt : atOnce ? oldBlockAtOnce(m, *now) : oldBlockPageWise(m, *now);
    bool ok = old.has_value();
    auto order = ok ? pagesOf(e.offset, m.size) : std::vector<std::pair<std::uint64_t, std::uint64_t>>{};
    if (atOnce || m.by < 0) std::reverse(order.begin(), order.end());
    for (const auto& [from, to] : order) {
        const std::size_t lo = std::max(std::size_t(from - e.offset), old->lo),
                          hi = std::min(std::size_t(to - e.offset), old->hi);
        if (lo >= hi) continue;
        if (!writeAllAt(fd, old->bytes.data() + lo, hi - lo, e.offset + lo)) {
            ::close(fd);
            fail("Cannot write", e.name);
        }
    }
    ok = ok && ::fsync(fd) == 0;
    ::close(fd);
    return ok;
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

namespace {

// A journal as its pieces in file order: the header and every entry's fixed
// part and name in `frame`, each entry's data where it lies, so a journal of
// megabytes of before-images is written without a copy.
struct JournalPieces {
    std::vector<std::uint8_t> frame;
    std::vector<std::pair<const std::uint8_t*, std::size_t>> pieces;
};

JournalPieces journalPieces(const std::vector<JournalEntry>& entries) {
    JournalPieces j;
    std::size_t frameSize = kHeaderSize;
    std::uint64_t body = 0;
    for (const auto& e : entries) {
        frameSize += kEntryHeadSize + e.name.size();
        body += kEntryHeadSize + e.name.size() + e.data.size();
    }
    j.frame.assign(frameSize, 0);
    std::memcpy(j.frame.data(), kMagic, 8);
    put32(j.frame, 8, kVersion);
    put32(j.frame, 12, std::uint32_t(entries.size()));
    put64(j.frame, 16, body);
    std::vector<std::size_t> heads;
    std::size_t at = kHeaderSize;
    for (const auto& e : entries) {
        heads.push_back(at);
        j.frame[at] = std::uint8_t(e.kind);
        j.frame[at + 2] = std::uint8_t(e.name.size());
        j.frame[at + 3] = std::uint8_t(e.name.size() >> 8);
        put32(j.frame, at + 4, std::uint32_t(e.data.size()));
        put64(j.frame, at + 8, e.offset);
        std::memcpy(j.frame.data() + at + kEntryHeadSize, e.name.data(), e.name.size());
        at += kEntryHeadSize + e.name.size();
    }
    // Pointers into the frame only once it is complete.
    j.pieces.emplace_back(j.frame.data(), kHeaderSize);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        j.pieces.emplace_back(j.frame.data() + heads[i], kEntryHeadSize + entries[i].name.size());
        if (!entries[i].data.empty()) j.pieces.emplace_back(entries[i].data.data(), entries[i].data.size());
    }
    // The check covers the header's first 24 bytes and the body.
    Xxh64 check;
    check.add(j.frame.data(), 24);
    for (std::size_t i = 1; i < j.pieces.size(); ++i)
        check.add(j.pieces[i].first, j.pieces[i].second);
    put64(j.frame, 24, check.value());
    return j;
}

bool checksHold(const std::vector<std::uint8_t>& b) {
    if (get32(b, 8) == kCrcVersion)
        return get32(b, 28) == crc32(b.data(), 28) &&
               get32(b, 24) == crc32(b.data() + kHeaderSize, b.size() - kHeaderSize);
    if (get32(b, 8) != kVersion && get32(b, 8) != kXxhVersion) return false;
    Xxh64 check;
    check.add(b.data(), 24);
    check.add(b.data() + kHeaderSize, b.size() - kHeaderSize);
    return get64(b, 24) == check.value();
}

} // namespace

std::vector<std::uint8_t> encodeJournal(const std::vector<JournalEntry>& entries) {
    const JournalPieces j = journalPieces(entries);
    std::vector<std::uint8_t> out;
    for (const auto& [p, n] : j.pieces)
        out.insert(out.end(), p, p + n);
    return out;
}

std::optional<std::vector<JournalEntry>> decodeJournal(const std::vector<std::uint8_t>& b) {
    if (b.size() < kHeaderSize || std::memcmp(b.data(), kMagic, 8) != 0) return std::nullopt;
    if (get64(b, 16) != b.size() - kHeaderSize || !checksHold(b)) return std::nullopt;
    const std::uint32_t count = get32(b, 12);
    std::vector<JournalEntry> out;
    std::size_t at = kHeaderSize;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (b.size() - at < kEntryHeadSize) return std::nullopt;
        JournalEntry e;
        const std::uint8_t kind = b[at];
        const std::uint8_t lastKind = get32(b, 8) == kVersion ? 7 : 6;
        if (kind < 1 || kind > lastKind) return std::nullopt;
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

JournalEntry::Kind movedBlockKind(std::int64_t by) {
    return by > 0 && std::uint64_t(by) > kLargestSeam ? JournalEntry::Kind::Moved
                                                      : JournalEntry::Kind::MovedAtOnce;
}

std::optional<JournalEntry> movedBlockEntry(const std::string& name, std::uint64_t offset,
                                            const std::vector<std::uint8_t>& before,
                                            const std::vector<std::uint8_t>& after, std::int64_t by) {
    return movedBlockEntry(name, offset, before, after, by, movedBlockKind(by));
}

std::optional<JournalEntry> movedBlockEntry(const std::string& name, std::uint64_t offset,
                                            const std::vector<std::uint8_t>& before,
                                            const std::vector<std::uint8_t>& after, std::int64_t by,
                                            JournalEntry::Kind kind) {
    const std::size_t n = before.size(), step = std::size_t(magnitude(by));
    if (by == 0 || after.size() != n || step >= n) return std::nullopt;
    if (kind != JournalEntry::Kind::Moved && kind != JournalEntry::Kind::MovedAtOnce) return std::nullopt;
    const bool later = by > 0;
    JournalEntry e{kind, name, offset, {}};
    const auto pages = pagesOf(offset, n);
    const auto seams = hasSeams(kind, by) ? seamsOf(offset, n, step)
                                          : std::vector<std::pair<std::uint64_t, std::uint64_t>>{};
    std::size_t seamBytes = 0;
    for (const auto& [from, length] : seams)
        seamBytes += std::size_t(length);
    e.data.assign(16 + step + seamBytes + 8 * pages.size(), 0);
    put64(e.data, 0, std::uint64_t(by));
    put64(e.data, 8, n);
    const std::uint8_t* fallen = before.data() + (later ? n - step : 0);
    auto at = std::copy(fallen, fallen + step, e.data.begin() + 16);
    for (const auto& [from, length] : seams)
        at = std::copy_n(before.begin() + std::ptrdiff_t(from), length, at);
    const std::size_t checks = 16 + step + seamBytes;
    // Page by page, while the page is at hand: its check, and that `after`
    // holds its bytes `by` on (after[k + by] == before[k] wherever both lie
    // in the block).
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const std::size_t from = std::size_t(pages[i].first - offset),
                          to = std::size_t(pages[i].second - offset);
        put64(e.data, checks + 8 * i, checkOf(kind, before.data() + from, to - from));
        // The bytes of the page that stay in the block, and where they go.
        const std::size_t lo = later ? from : std::max(from, step), hi = later ? std::min(to, n - step) : to;
        if (lo < hi &&
            std::memcmp(after.data() + (later ? lo + step : lo - step), before.data() + lo, hi - lo) != 0)
            return std::nullopt;
    }
    return e;
}

std::vector<std::pair<std::uint64_t, std::uint64_t>>
movedBlockOrder(JournalEntry::Kind kind, std::uint64_t offset, std::uint64_t size, std::int64_t by) {
    if (kind == JournalEntry::Kind::MovedAtOnce) return {{offset, offset + size}};
    auto pages = pagesOf(offset, size);
    // As an overlapping copy: a block that moves later is written from its end.
    if (by > 0) std::reverse(pages.begin(), pages.end());
    return pages;
}

bool journalNameAllowed(const std::string& name) {
    const auto slash = name.find('/');
    if (slash == std::string::npos) return plainPart(name);
    return plainPart(name.substr(0, slash)) && plainPart(name.substr(slash + 1));
}

void writeJournal(const fs::path& folder, const std::vector<JournalEntry>& entries, bool folderToo) {
    const JournalPieces j = journalPieces(entries);
    const fs::path p = folder / kJournalName;
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) throw IoError("Cannot write " + p.string() + ": " + std::strerror(errno));
    std::vector<iovec> left;
    for (const auto& [at, n] : j.pieces)
        left.push_back({const_cast<std::uint8_t*>(at), n});
    // A kill part way leaves a journal whose check fails: it is removed unread.
    std::size_t first = 0;
    bool ok = true;
    while (ok && first < left.size()) {
        const int count = int(std::min<std::size_t>(left.size() - first, IOV_MAX));
        const ssize_t w = ::writev(fd, left.data() + first, count);
        if (w < 0 && errno == EINTR) continue;
        ok = w > 0;
        for (std::size_t done = ok ? std::size_t(w) : 0; done > 0;) {
            iovec& v = left[first];
            const std::size_t step = std::min(done, v.iov_len);
            v.iov_base = static_cast<std::uint8_t*>(v.iov_base) + step;
            v.iov_len -= step;
            done -= step;
            if (v.iov_len == 0) ++first;
        }
        while (first < left.size() && left[first].iov_len == 0)
            ++first;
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

void retireJournal(const fs::path& folder) {
    // Six letters and digits, as a temporary file's name ends.
    static std::atomic<std::uint32_t> counter{0};
    std::uint32_t n = counter.fetch_add(1);
    std::string tail(6, '0');
    for (char& c : tail) {
        c = "0123456789abcdefghijklmnopqrstuvwxyz"[n % 36];
        n /= 36;
    }
    const fs::path finished = folder / (temporaryName(kFinishedJournal) + tail);
    if (::rename((folder / kJournalName).c_str(), finished.c_str()) != 0) return removeJournal(folder, false);
    journalStepDone();
    removeSoon(finished);
}

namespace {

// Names inside the folder, and places no file of a wellfile goes past.
bool staysInside(const JournalEntry& e) {
    switch (e.kind) {
    case JournalEntry::Kind::Rename:
        return journalNameAllowed(e.name) && journalNameAllowed(std::string(e.data.begin(), e.data.end()));
    case JournalEntry::Kind::Moved:
    case JournalEntry::Kind::MovedAtOnce:
        return journalNameAllowed(e.name) && movedBlockOf(e).has_value();
    default:
        return journalNameAllowed(e.name) && e.offset <= kLargestReach &&
               e.data.size() <= kLargestReach - e.offset;
    }
}

} // namespace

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
        if (!staysInside(e)) {
            writeErrorLog(kRecoverLabel, 1, "refused a journal naming \"" + e.name + "\" outside the well");
            removeJournal(folderPath);
            return "refused a journal that names a file outside the well or past any file's end";
        }
    }
    Folder folder(folderPath);
    int renamed = 0, restored = 0, lost = 0;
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
        case JournalEntry::Kind::Moved:
        case JournalEntry::Kind::MovedAtOnce:
            if (takeBackMovedBlock(folder, *it)) {
                ++restored;
            } else {
                // Changed by something other than the change itself (a power
                // cut that kept some pages and lost others): left as it is.
                writeErrorLog(kRecoverLabel, 1,
                              "could not take back the moved bytes of \"" + it->name +
                                  "\": they match neither their old nor their new state");
                ++lost;
            }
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
    if (lost > 0)
        return "took back an interrupted change in part (" + std::to_string(restored) + " places restored, " +
               std::to_string(lost) + " could not be)";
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
        if (!inner.empty() &&
            (startsWithNoCase(inner, rec) || startsWithNoCase(inner, hdr) || inner == kFinishedJournal))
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
