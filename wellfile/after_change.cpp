#include "wellfile/after_change.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vt::wellfile {
namespace {

using Clock = std::chrono::steady_clock;

// How long a changed file waits before it is sent to the disk: long enough
// that the changes of a drag or a batch are sent together, short beside the
// half minute after which the system would send them itself.
constexpr auto kWritebackDelay = std::chrono::seconds(1);

// A file to send, once however many changes wrote it meanwhile.
struct Writeback {
    int fd = -1; // a duplicate, closed once sent
    dev_t device = 0;
    ino_t inode = 0;
    Clock::time_point due;
};

struct Queue {
    std::mutex mutex;
    std::condition_variable wake, idle;
    std::deque<fs::path> removals;
    std::vector<Writeback> writebacks; // in the order they fall due
    pid_t owner = 0;                   // the process whose worker serves the queue; 0 before the first job
    bool busy = false, hurry = false;
    Queue* parents = nullptr; // in a child made by fork, its parent's (left as they were)
};

// Never destroyed: the wait at the program's end runs after static objects
// may be gone. A child made by fork gets a new one: its copy of the parent's
// holds the parent's jobs, and maybe a lock taken by a thread it has not.
Queue* gQueue = new Queue;

void beforeFork() {
    gQueue->mutex.lock();
}
void afterForkInParent() {
    gQueue->mutex.unlock();
}
void afterForkInChild() {
    for (const Writeback& w : gQueue->writebacks)
        ::close(w.fd);
    Queue* parents = gQueue;
    gQueue = new Queue;
    gQueue->parents = parents;
}

bool due(const Queue& q) {
    return !q.writebacks.empty() && (q.hurry || q.writebacks.front().due <= Clock::now());
}

void* work(void*) {
    Queue& q = *gQueue;
    std::unique_lock lock(q.mutex);
    for (;;) {
        if (q.removals.empty() && !due(q)) {
            if (q.writebacks.empty()) {
                q.wake.wait(lock);
            } else {
                const Clock::time_point next = q.writebacks.front().due; // the list may grow meanwhile
                q.wake.wait_until(lock, next);
            }
            continue;
        }
        q.busy = true;
        if (!q.removals.empty()) {
            const fs::path file = std::move(q.removals.front());
            q.removals.pop_front();
            lock.unlock();
            ::unlink(file.c_str());
        } else {
            const Writeback w = q.writebacks.front();
            q.writebacks.erase(q.writebacks.begin());
            lock.unlock();
            ::sync_file_range(w.fd, 0, 0, SYNC_FILE_RANGE_WRITE);
            ::close(w.fd);
        }
        lock.lock();
        q.busy = false;
        if (q.removals.empty() && q.writebacks.empty()) q.idle.notify_all();
    }
    return nullptr;
}

void finishAtExit() {
    waitForWorkAfterChanges();
}

// Starts the worker with the first job; false when it cannot be started (the
// caller then does the job itself).
bool started(Queue& q) {
    if (q.owner != 0) return true;
    pthread_t thread;
    pthread_attr_t attr;
    if (::pthread_attr_init(&attr) != 0) return false;
    ::pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    ::pthread_attr_setstacksize(&attr, 256 * 1024);
    const bool ok = ::pthread_create(&thread, &attr, work, nullptr) == 0;
    ::pthread_attr_destroy(&attr);
    if (!ok) return false;
    static const bool registered = std::atexit(finishAtExit) == 0 &&
                                   ::pthread_atfork(beforeFork, afterForkInParent, afterForkInChild) == 0;
    (void)registered;
    q.owner = ::getpid();
    return true;
}

} // namespace

void sendToDiskSoon(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return; // only a hint
    Queue& q = *gQueue;
    std::unique_lock lock(q.mutex);
    for (const Writeback& w : q.writebacks)
        if (w.device == st.st_dev && w.inode == st.st_ino) return;
    if (!started(q)) {
        lock.unlock();
        ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
        return;
    }
    const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) return;
    q.writebacks.push_back({copy, st.st_dev, st.st_ino, Clock::now() + kWritebackDelay});
    lock.unlock();
    q.wake.notify_one();
}

void removeSoon(const fs::path& file) {
    Queue& q = *gQueue;
    std::unique_lock lock(q.mutex);
    if (!started(q)) {
        lock.unlock();
        ::unlink(file.c_str());
        return;
    }
    q.removals.push_back(file);
    lock.unlock();
    q.wake.notify_one();
}

void waitForWorkAfterChanges() {
    Queue& q = *gQueue;
    std::unique_lock lock(q.mutex);
    if (q.owner != ::getpid()) return;
    q.hurry = true;
    q.wake.notify_one();
    q.idle.wait(lock, [&] { return q.removals.empty() && q.writebacks.empty() && !q.busy; });
    q.hurry = false;
}

} // namespace vt::wellfile
