/*
 * Reads and writes whole byte ranges of plain files, opening and closing the file inside each
 * call. The Fd guard opens without blocking and refuses anything but a regular file. The write
 * loops retry on EINTR until every byte is out, and every failure becomes an IoError carrying
 * strerror(errno) through fail().
 */
#include "wellfile/file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "wellfile/descriptor_write.h"

namespace vt::wellfile {
namespace {

// Reads errno when called, so it must follow the failing call with nothing in between.
[[noreturn]] void fail(const char* what, const fs::path& p) {
    throw IoError(std::string(what) + " " + p.string() + ": " + std::strerror(errno));
}

class Fd {
public:
    // Opened without waiting, so a named pipe or a device under a file's name
    // never hangs the program; anything but a plain file is refused.
    Fd(const fs::path& p, int flags, mode_t mode = 0644)
        : fd_(::open(p.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode)) {
        struct stat st {};
        // A failed open leaves ok() false without throwing; only an opened non-regular file throws
        // here.
        if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))) {
            ::close(fd_);
            fd_ = -1;
            throw IoError("Cannot open " + p.string() + ": it is not a plain file");
        }
    }
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }
    // Gives up the descriptor so the caller can close it and check the result.
    int release() {
        int f = fd_;
        fd_ = -1;
        return f;
    }

private:
    int fd_;
};

void writeFully(int fd, const std::uint8_t* data, std::size_t n, std::uint64_t offset, const fs::path& p) {
    if (!writeAllAt(fd, data, n, offset)) fail("Cannot write", p);
}

} // namespace

bool writeAllAt(int fd, const void* data, std::size_t size, std::uint64_t offset) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    for (std::size_t done = 0; done < size;) {
        const ssize_t w = ::pwrite(fd, p + done, size - done, static_cast<off_t>(offset + done));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            // A pwrite that makes no progress is reported as ENOSPC so the caller's message has a
            // cause.
            if (w == 0) errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(w);
    }
    return true;
}

std::optional<std::uint64_t> fileSize(const fs::path& p) {
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return static_cast<std::uint64_t>(st.st_size);
}

bool fileExists(const fs::path& p) {
    return fileSize(p).has_value();
}

namespace {

// `size` bytes from `offset` into `out` (those past the end stay zero).
void readInto(const fs::path& p, std::uint64_t offset, std::size_t size, std::vector<std::uint8_t>& out) {
    Fd fd(p, O_RDONLY);
    if (!fd.ok()) fail("Cannot open", p);
    // Zero-filled first: a 100-byte file read at offset 90 for 20 bytes gets 10 bytes, then pread
    // returns 0 and the last 10 stay zero.
    out.assign(size, 0);
    std::size_t got = 0;
    while (got < size) {
        ssize_t r = ::pread(fd.get(), out.data() + got, size - got, static_cast<off_t>(offset + got));
        if (r < 0) {
            if (errno == EINTR) continue;
            fail("Cannot read", p);
        }
        if (r == 0) break;
        got += static_cast<std::size_t>(r);
    }
}

} // namespace

std::vector<std::uint8_t> readAt(const fs::path& p, std::uint64_t offset, std::size_t size) {
    std::vector<std::uint8_t> out;
    readInto(p, offset, size, out);
    return out;
}

std::vector<std::uint8_t> readAll(const fs::path& p) {
    std::vector<std::uint8_t> out;
    readAllInto(p, out);
    return out;
}

void readAllInto(const fs::path& p, std::vector<std::uint8_t>& out) {
    // The size comes from stat before the open, so bytes appended between the two are not read;
    // assign() reuses the capacity out already has.
    auto size = fileSize(p);
    if (!size) {
        // Set explicitly because a non-regular file leaves no errno from stat.
        errno = ENOENT;
        fail("Cannot open", p);
    }
    readInto(p, 0, static_cast<std::size_t>(*size), out);
}

void writeAt(const fs::path& p, std::uint64_t offset, const std::vector<std::uint8_t>& bytes) {
    // No O_TRUNC, so bytes beyond the written range stay.
    Fd fd(p, O_WRONLY | O_CREAT);
    if (!fd.ok()) fail("Cannot open", p);
    writeFully(fd.get(), bytes.data(), bytes.size(), offset, p);
    // The close result is checked because write errors can surface only at close.
    if (::close(fd.release()) != 0) fail("Cannot close", p);
}

void appendBytes(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
    Fd fd(p, O_WRONLY | O_CREAT | O_APPEND);
    if (!fd.ok()) fail("Cannot open", p);
    const std::uint8_t* data = bytes.data();
    std::size_t n = bytes.size();
    while (n > 0) {
        ssize_t w = ::write(fd.get(), data, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            fail("Cannot write", p);
        }
        data += w;
        n -= static_cast<std::size_t>(w);
    }
    if (::close(fd.release()) != 0) fail("Cannot close", p);
}

bool removeFile(const fs::path& p) {
    // A file already absent counts as removed.
    if (::unlink(p.c_str()) == 0 || errno == ENOENT) return true;
    return false;
}

} // namespace vt::wellfile
