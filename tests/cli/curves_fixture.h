#pragma once
// The demo well in a temporary folder for the veltrum curves tests, and the
// bytes of every file of a wellfile folder.

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "demo/demo_well.h"
#include "support/test_files.h"
#include "wellfile/after_change.h"
#include "wellfile/messages.h"

namespace vt::test {

using FolderBytes = std::map<std::string, std::vector<std::uint8_t>>;

inline FolderBytes snapshot(const fs::path& dir) {
    FolderBytes out;
    waitForWorkAfterChanges(); // no finished journal still waiting for its removal
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) out[e.path().lexically_relative(dir).string()] = fileBytes(e.path());
    return out;
}

// The demo well written into {tmp}/{name}.
inline fs::path demoWell(const TempDir& tmp, const std::string& name = "DEMO") {
    RecordingSink sink;
    const fs::path dir = tmp / name;
    demo::writeDemoWell(dir, sink);
    return dir;
}

inline float sample(const std::vector<std::uint8_t>& b, std::size_t s) {
    std::uint32_t u = std::uint32_t(b[4 * s]) | std::uint32_t(b[4 * s + 1]) << 8 |
                      std::uint32_t(b[4 * s + 2]) << 16 | std::uint32_t(b[4 * s + 3]) << 24;
    float v;
    std::memcpy(&v, &u, 4);
    return v;
}

} // namespace vt::test
