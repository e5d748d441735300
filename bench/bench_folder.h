#pragma once
// The folder a benchmark program writes its logs and files in: a new folder of
// its own under $VT_BENCH_DIR (default: the temporary folder), with a unique
// name and readable by the user only, so two runs never share files and
// nothing planted under a known name is followed. It goes when the program ends.

#include <cstdlib>
#include <filesystem>

#include "wellfile/file_copy.h"

namespace vt::bench {

class BenchFolder {
public:
    BenchFolder() {
        const char* env = std::getenv("VT_BENCH_DIR");
        path_ = wellfile::makeUniqueFolder(
            env && *env ? std::filesystem::path(env) : std::filesystem::temp_directory_path(), "bench");
    }
    ~BenchFolder() { wellfile::removeTree(path_); }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Made at the first call; the logs a benchmark keeps in statics are made after
// it and so are gone before it is removed.
inline const std::filesystem::path& benchDir() {
    static const BenchFolder folder;
    return folder.path();
}

} // namespace vt::bench
