#include "wellfile/well_lock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace vt::wellfile {

// One open folder per locked wellfile in this program, counted, so that a
// change that calls another change does not lock itself out.
struct WellLock::Held {
    int fd = -1;
    int count = 0;
};

namespace {

using Key = std::pair<dev_t, ino_t>;

std::mutex& heldMutex() {
    static std::mutex m;
    return m;
}

std::map<Key, WellLock::Held*>& heldLocks() {
    static std::map<Key, WellLock::Held*> m;
    return m;
}

} // namespace

WellLock::WellLock(const fs::path& folder) {
    const fs::path dir = folder.empty() ? fs::path(".") : folder;
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) throw IoError("Cannot open " + dir.string() + ": " + std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int e = errno;
        ::close(fd);
        throw IoError("Cannot open " + dir.string() + ": " + std::strerror(e));
    }
    std::lock_guard<std::mutex> guard(heldMutex());
    auto& locks = heldLocks();
    const Key key{st.st_dev, st.st_ino};
    if (auto it = locks.find(key); it != locks.end()) {
        ::close(fd);
        held_ = it->second;
        ++held_->count;
        return;
    }
    int rc;
    do
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int e = errno;
        ::close(fd);
        if (e == EWOULDBLOCK) throw WellBusy();
        // A file system without locks (some network shares) still takes the
        // write; it only loses the guard against a second program.
        held_ = new Held{-1, 1};
        locks.emplace(key, held_);
        return;
    }
    held_ = new Held{fd, 1};
    locks.emplace(key, held_);
}

WellLock::~WellLock() {
    std::lock_guard<std::mutex> guard(heldMutex());
    if (--held_->count > 0) return;
    auto& locks = heldLocks();
    for (auto it = locks.begin(); it != locks.end(); ++it)
        if (it->second == held_) {
            locks.erase(it);
            break;
        }
    if (held_->fd >= 0) ::close(held_->fd); // closing the last descriptor releases the flock
    delete held_;
}

bool WellLock::tryTake(const fs::path& folder, std::unique_ptr<WellLock>& out) {
    try {
        out = std::make_unique<WellLock>(folder);
        return true;
    } catch (const IoError&) {
        out.reset();
        return false;
    }
}

} // namespace vt::wellfile
