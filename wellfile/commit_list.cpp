#include "wellfile/commit_list.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <sys/file.h>
#include <unistd.h>

#include "wellfile/atomic_file.h"
#include "wellfile/file_io.h"
#include "wellfile/well_lock.h"

namespace vt {
namespace {

int gStopAt = -2;

// A name of the list must stay inside the folder.
bool plainName(const std::string& n) {
    return !n.empty() && n != "." && n != ".." && n.find('/') == std::string::npos &&
           n.find('\0') == std::string::npos;
}

// The temporary name the atomic file gives a new `file` (and ".{file}.XXXXXX",
// the name earlier versions gave it); the file's name, or nothing when `name`
// is no such name.
std::string temporaryTarget(const std::string& name) {
    if (std::string what = temporaryWhat(name); !what.empty()) return what;
    if (name.size() < 9 || name[0] != '.' || name[name.size() - 7] != '.') return {};
    for (std::size_t i = name.size() - 6; i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return {};
    }
    return name.substr(1, name.size() - 8);
}

} // namespace

void stopCommitForTests(int step) {
    gStopAt = step;
}

void commitStepReached(int step) {
    if (step == gStopAt) ::kill(::getpid(), SIGKILL);
}

void writeCommitList(const fs::path& folder, const CommitEntries& entries) {
    std::string text;
    for (const auto& [temp, target] : entries)
        text += temp + "\t" + target + "\n";
    writeWholeFile(folder / kCommitListName, text);
}

void removeCommitList(const fs::path& folder) {
    if (!removeFile(folder / kCommitListName))
        throw IoError("Cannot delete " + (folder / kCommitListName).string() + ": " + std::strerror(errno));
    syncFolder(folder);
}

std::string recoverInterruptedCommit(const LogPaths& log) {
    const fs::path folder =
        log.depthRecord.parent_path().empty() ? fs::path(".") : log.depthRecord.parent_path();
    const fs::path list = folder / kCommitListName;
    std::error_code ec;
    const bool hasList = fs::is_regular_file(list, ec);
    // Temporary files of the log's own files only, whatever their case.
    const std::string rec = log.depthRecord.filename().string(), hdr = log.header.filename().string();
    std::vector<fs::path> strays;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string n = it->path().filename().string();
        const std::string inner = temporaryTarget(n);
        if (!inner.empty() && (startsWithNoCase(inner, rec) || startsWithNoCase(inner, hdr)))
            strays.push_back(it->path());
    }
    if (!hasList && strays.empty()) return {};

    std::unique_ptr<WellLock> lock;
    if (!WellLock::tryTake(folder, lock)) return {}; // the writer is still at work

    std::string done;
    if (hasList) {
        const auto bytes = readAll(list);
        std::istringstream in(std::string(bytes.begin(), bytes.end()));
        std::string line;
        int renamed = 0;
        while (std::getline(in, line)) {
            const auto tab = line.find('\t');
            if (tab == std::string::npos) continue;
            const std::string temp = line.substr(0, tab), target = line.substr(tab + 1);
            if (!plainName(temp) || !plainName(target)) continue;
            // A temporary file that is gone was renamed before the stop.
            if (!fs::is_regular_file(folder / temp, ec)) continue;
            if (::rename((folder / temp).c_str(), (folder / target).c_str()) != 0)
                throw IoError("Cannot complete the interrupted change of " + target + ": " +
                              std::strerror(errno));
            ++renamed;
        }
        syncFolder(folder);
        removeCommitList(folder);
        done = "completed an interrupted change (" + std::to_string(renamed) + " files renamed)";
    }
    int removed = 0;
    for (const auto& s : strays) {
        // A temporary file another program is still making is locked by it.
        const int fd = ::open(s.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && removeFile(s)) ++removed;
        ::close(fd);
    }
    if (removed > 0)
        done += (done.empty() ? "" : "; ") + std::string("removed ") + std::to_string(removed) +
                " unfinished temporary files";
    return done;
}

} // namespace vt
