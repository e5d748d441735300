#pragma once
// Helpers for tests that must prove a folder is byte-identical afterwards, and
// for failing writes on purpose: a file-size limit makes every write past it
// fail (EFBIG) even for root, as a full disk would.

#include <csignal>
#include <map>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "support/test_files.h"
#include "wellfile/after_change.h"

namespace vt::test {

// A file's bytes in one read (fast under the sanitizers too).
inline std::vector<std::uint8_t> wholeFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::vector<std::uint8_t> out(std::size_t(fs::file_size(p)));
    in.read(reinterpret_cast<char*>(out.data()), std::streamsize(out.size()));
    return out;
}

// Every entry below `root`: files with their bytes, folders with a trailing '/'.
inline std::map<std::string, std::vector<std::uint8_t>> snapshot(const fs::path& root) {
    std::map<std::string, std::vector<std::uint8_t>> out;
    waitForWorkAfterChanges(); // no finished journal still waiting for its removal
    if (!fs::exists(root)) return out;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string rel = it->path().lexically_relative(root).string();
        if (it->is_symlink())
            out[rel + "@"] = {};
        else if (it->is_directory())
            out[rel + "/"] = {};
        else
            out[rel] = wholeFile(it->path());
    }
    return out;
}

using Snapshot = std::map<std::string, std::vector<std::uint8_t>>;

// The entries two snapshots disagree on ("" when none), for readable failures.
inline std::string difference(const Snapshot& before, const Snapshot& after) {
    std::string out;
    for (const auto& [k, v] : before) {
        auto it = after.find(k);
        if (it == after.end())
            out += " gone:" + k;
        else if (it->second != v)
            out += " changed:" + k;
    }
    for (const auto& [k, v] : after)
        if (!before.count(k)) out += " new:" + k;
    return out;
}

// Writes beyond `bytes` fail while the guard lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        old_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit l = saved_;
        l.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &l);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, old_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*old_)(int) = nullptr;
};

} // namespace vt::test
