// Arbitrary bytes as the opening of a log: the input is cut at each "VTFZ"
// into the header, the depth-record file, a curve file and a journal left
// by a killed change. The log is then opened the way every command and the
// window open it (the commit completed, the header checked), and, when it
// opens, the rows around its start and end are read and checked.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

#include "fuzz_folder.h"
#include "wellfile/depth_record_check.h"
#include "wellfile/header_check.h"
#include "wellfile/journal.h"
#include "wellfile/wellfile.h"

namespace fs = std::filesystem;

namespace {

const char* const kFiles[] = {"FZ.hdr", "FZ.well", "FZ.well.GAS", vt::kJournalName};

fs::path workDir() {
    static fs::path dir = [] {
        fs::path d = vt::fuzz::makeFuzzFolder("fuzz-open") / "FZ";
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path dir = workDir();
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        fs::remove_all(e.path(), ec);

    std::string_view in(reinterpret_cast<const char*>(data), size);
    for (std::size_t part = 0; part < std::size(kFiles); ++part) {
        const auto cut = in.find("VTFZ");
        const std::string_view chunk = in.substr(0, cut);
        if (!chunk.empty()) vt::fuzz::putInput(dir / kFiles[part], chunk);
        if (cut == std::string_view::npos) break;
        in.remove_prefix(cut + 4);
    }

    vt::HeaderRecord h;
    h.assign(std::vector<std::uint8_t>(data, data + std::min(size, vt::HeaderRecord::kSize)));
    (void)vt::headerProblem(h, {dir / "FZ.hdr", size, 1, std::int64_t(size / 58)});

    vt::WellModel m;
    vt::RecordingSink sink;
    if (vt::openWellfile(m, {dir, vt::LogKind::Well, 1}, sink)) {
        for (std::int64_t first : {std::int64_t(-11), m.steps() - 25, std::int64_t(m.scrollValue) - 11}) {
            auto block = vt::readDepthRecords(m.paths.depthRecord, first, 36);
            vt::checkDepthRecords(block, m.paths);
        }
        (void)vt::deepestData(m);
    }
    // Nothing the journal names may be renamed outside the wellfile.
    for (const auto& e : fs::directory_iterator(dir.parent_path(), ec))
        if (e.path() != dir) __builtin_trap();
    return 0;
}
