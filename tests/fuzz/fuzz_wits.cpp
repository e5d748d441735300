// Arbitrary bytes read as the rig's data feed, cut into chunks whose size the
// first byte picks so the seams move, and the packets stored into a small log
// through the default map (the batch is written at the end).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

#include "fuzz_folder.h"
#include "import/wits_store.h"
#include "import/wits_stream.h"
#include "wellfile/file_io.h"
#include "wellfile/wellfile.h"

namespace fs = std::filesystem;

namespace {

vt::WellModel& model() {
    static vt::WellModel m = [] {
        const fs::path dir = vt::fuzz::makeFuzzFolder("fuzz-wits") / "FZ";
        fs::create_directories(dir);
        vt::CreateRequest r;
        r.directory = dir;
        r.fromText = "1000";
        r.toText = "1010";
        for (int k = 0; k < 32; ++k)
            r.curves[std::size_t(k)] = true;
        vt::RecordingSink sink;
        vt::WellModel x;
        vt::createWellfile(x, r, sink);
        return x;
    }();
    return m;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t chunk = std::size_t(data[0] % 17) + 1;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    vt::WitsStream stream(-999.25);
    vt::WitsStore store(model(), vt::defaultWitsMap());
    for (std::size_t at = 0; at < bytes.size(); at += chunk)
        stream.feed(bytes.substr(at, chunk), [&](const vt::WitsPacket& p) { store.add(p); });
    try {
        store.flush();
    } catch (const vt::IoError&) {
    }
    return 0;
}
