// Arbitrary bytes read as a lithology interval table, then planned into a
// small log (never committed): the reader and the checks must refuse what
// they cannot take with a line number, never crash or run away.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

#include "editing/edit_batch.h"
#include "editing/interval_table.h"
#include "fuzz_folder.h"
#include "wellfile/file_io.h"
#include "wellfile/wellfile.h"

namespace fs = std::filesystem;

namespace {

const vt::WellModel& model() {
    static vt::WellModel m = [] {
        vt::WellModel x;
        const fs::path dir = vt::fuzz::makeFuzzFolder("fuzz-intervals") / "FZ";
        fs::create_directories(dir);
        x.paths = vt::LogPaths::forDirectory(dir, vt::LogKind::Well);
        x.header.setStartDepth(1000);
        x.header.setStopDepth(1010);
        x.step = 1;
        vt::writeAt(x.paths.depthRecord, 0, std::vector<std::uint8_t>(11 * 58, 0));
        return x;
    }();
    return m;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view in(reinterpret_cast<const char*>(data), size);
    try {
        const auto rows = vt::editing::readIntervalTable(in);
        vt::editing::EditBatch batch(model());
        vt::editing::planIntervals(batch, rows);
        (void)batch.pending();
    } catch (const vt::editing::IntervalTableError&) {
    }
    return 0;
}
