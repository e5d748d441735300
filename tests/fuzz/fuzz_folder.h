#pragma once
// Where a fuzz target keeps its wells and inputs: a folder of its own with a
// unique name, readable by the user only (on /dev/shm when there is one, as
// the fuzzer writes a file for every input), so two runs never meet and
// nothing planted under a known name is followed. Removed when the run ends.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "wellfile/atomic_file.h"
#include "wellfile/file_copy.h"

namespace vt::fuzz {

inline std::vector<std::filesystem::path>& madeFolders() {
    static std::vector<std::filesystem::path> folders;
    return folders;
}

inline std::filesystem::path makeFuzzFolder(std::string_view what) {
    namespace fs = std::filesystem;
    const fs::path parent = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    if (madeFolders().empty())
        std::atexit([] {
            for (const auto& f : madeFolders())
                wellfile::removeTree(f);
        });
    madeFolders().push_back(wellfile::makeUniqueFolder(parent, what));
    return madeFolders().back();
}

// One input put in place whole, as the program's own files are written; no
// sync, since the folder lasts only as long as the run.
inline void putInput(const std::filesystem::path& file, std::string_view bytes) {
    wellfile::AtomicFile out(file);
    out.write(bytes);
    out.prepare(false);
    out.commit();
}

} // namespace vt::fuzz
