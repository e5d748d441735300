/*
 * Copies files and manages temporary folders for the wellfile store. copyWholeFile streams a plain
 * source in 1 MiB chunks into an AtomicFile, reporting progress after each chunk.
 * makeUniqueFolder, removeTree and removeLeftovers create, delete and clean up temporary folders,
 * the last deciding by process number or lock whether a leftover is abandoned. The name checks
 * judge outside text before it becomes a folder, and exchangeFolders swaps a finished folder into
 * place.
 */
#include "wellfile/file_copy.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

#include "wellfile/atomic_file.h"
#include "wellfile/file_io.h"
#include "wellfile/file_names.h"
#include "wellfile/well_lock.h"

namespace vt::wellfile {

void copyWholeFile(const fs::path& source, const fs::path& target, const CopyProgress& progress) {
    // O_NOFOLLOW refuses a link as the last component and O_NONBLOCK keeps a named pipe from
    // blocking the open; fstat then refuses anything but a regular file.
    const int fd = ::open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) throw IoError("Cannot read " + source.string() + ": " + std::strerror(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        throw IoError("Cannot read " + source.string() + ": not a file");

    AtomicFile out(target);
    std::vector<char> buf(1 << 20);
    std::uint64_t done = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buf.data(), buf.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            throw IoError("Cannot read " + source.string() + ": " + std::strerror(errno));
        }
        if (n == 0) break;
        out.write(buf.data(), std::size_t(n));
        done += std::uint64_t(n);
        // Cancelling throws before commit(), so the target is not replaced.
        if (progress && !progress(done)) throw CopyCancelled();
    }
    out.commit();
}

std::optional<std::uint64_t> freeSpace(const fs::path& folder) {
    struct statvfs s {};
    if (::statvfs(folder.c_str(), &s) != 0) return std::nullopt;
    // Blocks free to unprivileged users times the fragment size: 1000 blocks of 4096 bytes give
    // 4096000.
    return std::uint64_t(s.f_bavail) * std::uint64_t(s.f_frsize);
}

bool isPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return false;
    return true;
}

bool isPortableFolderName(std::string_view name) {
    if (!isPlainName(name)) return false;
    for (char c : name)
        if (std::strchr("<>:\"|?*", c) != nullptr) return false;
    // back() is safe here because isPlainName refused the empty name.
    if (name.back() == ' ' || name.back() == '.') return false;
    // Device names are reserved whatever follows their first period.
    const std::string stem = toUpperAscii(name.substr(0, name.find('.')));
    // Example: "com1.txt" gives stem COM1 and is refused; "nul .x" gives "NUL ", which the trim
    // below turns into NUL.
    std::string trimmed = stem;
    while (!trimmed.empty() && trimmed.back() == ' ')
        trimmed.pop_back();
    for (const char* dev : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
        if (trimmed == dev) return false;
    if (trimmed.size() == 4 && (trimmed.starts_with("COM") || trimmed.starts_with("LPT")) &&
        trimmed[3] >= '0' && trimmed[3] <= '9')
        return false;
    return true;
}

bool isProgramFolderEntry(std::string_view name) {
    for (const char* entry : {"send", "recv", "blanks", "manual", "ClientLogos"})
        if (equalsNoCase(name, entry)) return true;
    return false;
}

void removeTree(const fs::path& folder) noexcept {
    if (folder.empty()) return;
    std::error_code ec;
    // Folders made read-only inside would stop the removal.
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Owner rights are added only to real folders, and the iterator does not descend through
        // directory links, so nothing outside the tree is changed.
        if (it->is_directory(ec) && !it->is_symlink(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(folder, ec);
}

fs::path makeUniqueFolder(const fs::path& parent, std::string_view what) {
    // mkdtemp fills the six X in place and makes the folder with mode 0700.
    std::string tmpl = (parent / (temporaryName(what) + "XXXXXX")).string();
    if (::mkdtemp(tmpl.data()) == nullptr)
        throw IoError("Cannot make a folder in " + parent.string() + ": " + std::strerror(errno));
    return fs::path(tmpl);
}

bool exchangeFolders(const fs::path& a, const fs::path& b) {
    if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0) return true;
    // Only a missing exchange (EINVAL, ENOSYS) falls back; other errors return false at once.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // Fallback for a = new, b = well: well moves to new.old, new becomes well, then new.old
    // becomes new, so the two names end swapped.
    const fs::path aside = a.string() + ".old";
    if (::renameat2(AT_FDCWD, b.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) != 0) return false;
    if (::rename(a.c_str(), b.c_str()) != 0) {
        const int e = errno;
        ::rename(aside.c_str(), b.c_str());
        errno = e;
        return false;
    }
    return ::rename(aside.c_str(), a.c_str()) == 0;
}

namespace {
// When this run began, as the file system tells times.
const fs::file_time_type gRunStart = fs::file_time_type::clock::now();

bool processRuns(long pid) {
    // Signal 0 only probes; EPERM means the process exists under another user.
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

// A name earlier versions gave their temporary files and folders, which
// carries no process number: it is ours when its kind matches (a file named
// after a file beside it that is being replaced, or a folder), and no longer
// in use when nobody holds its lock (the atomic file locks its file; a writer
// of a wellfile folder locks the folder).
bool olderLeftover(const fs::directory_entry& e) {
    bool isFolder = false;
    std::string target;
    if (!olderTemporaryName(e.path().filename().string(), &isFolder, &target)) return false;
    struct stat st {};
    if (::lstat(e.path().c_str(), &st) != 0) return false;
    if (isFolder) {
        std::unique_ptr<WellLock> lock;
        return S_ISDIR(st.st_mode) && WellLock::tryTake(e.path(), lock);
    }
    if (!S_ISREG(st.st_mode) || !fileExists(e.path().parent_path() / target)) return false;
    const int fd = ::open(e.path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    // A non-blocking exclusive flock succeeds only when nobody holds the file's lock; closing the
    // descriptor drops it again.
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}
} // namespace

int removeLeftovers(const fs::path& folder) noexcept {
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        long pid = 0;
        // A name in the current scheme carries a process number; the entry is kept while that
        // process is this one or still runs.
        if (temporaryWhat(it->path().filename().string(), &pid).empty()) {
            if (!olderLeftover(*it)) continue;
        } else if (pid == long(::getpid()) || processRuns(pid)) {
            continue;
        }
        std::error_code tec;
        const auto changed = fs::last_write_time(it->path(), tec);
        // Anything changed since this run began, or whose time cannot be read, is left alone.
        if (tec || changed >= gRunStart) continue;
        removeTree(it->path());
        ++removed;
    }
    return removed;
}

} // namespace vt::wellfile
