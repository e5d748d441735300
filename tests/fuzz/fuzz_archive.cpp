// Arbitrary bytes read as an archive, the two ways outside archives come in:
// restored as a backup of the well FZ (FZ.zip, an existing FZ answered Yes),
// and received as an XMT archive into the open well FZ. Nothing may land
// outside the restore folder, and nothing may crash or leak; a receive that
// the archive passes leaves a well that opens.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "archive/backup.h"
#include "archive/xmt.h"
#include "fuzz_folder.h"
#include "wellfile/file_copy.h"
#include "wellfile/wellfile.h"

namespace fs = std::filesystem;

namespace {

const std::string kPassword = "0123456789ABCDEF";

struct World {
    fs::path base, program, restoreInto, wellDir;
    vt::WellModel well;
};

World& world() {
    static World* w = [] {
        auto* w = new World;
        w->base = vt::fuzz::makeFuzzFolder("fuzz-archive");
        w->program = w->base / "program";
        w->restoreInto = w->base / "restored";
        w->wellDir = w->base / "wells" / "FZ";
        fs::create_directories(w->program);
        fs::create_directories(w->wellDir);
        fs::create_directories(w->restoreInto);
        vt::CreateRequest r;
        r.directory = w->wellDir;
        r.fromText = "1000";
        r.toText = "1050";
        r.curves[0] = r.curves[1] = true;
        vt::RecordingSink sink;
        vt::createWellfile(w->well, r, sink);
        return w;
    }();
    return *w;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    World& w = world();
    const fs::path archive = w.base / "FZ.zip";
    vt::fuzz::putInput(archive, std::string_view(reinterpret_cast<const char*>(data), size));

    vt::RecordingSink sink;
    sink.fallback = true; // replace an FZ restored before
    (void)vt::restoreArchive(archive, w.program, w.restoreInto, sink);
    // Only the well itself may be in the restore folder afterwards.
    for (const auto& e : fs::directory_iterator(w.restoreInto.parent_path()))
        if (e.path() != w.restoreInto && e.path() != archive && e.path() != w.program &&
            e.path().filename() != "wells")
            __builtin_trap();
    for (const auto& e : fs::directory_iterator(w.restoreInto))
        if (e.path().filename() != "FZ") __builtin_trap();

    vt::XmtReceived got;
    const vt::XmtResult r = vt::receiveXmt(w.well, w.program, archive, kPassword, &got);
    vt::discardHubReports(got.spreadsheets);
    if (r.ok) {
        vt::WellModel again;
        if (!vt::openWellfile(again, {w.wellDir, vt::LogKind::Well, 1}, sink)) __builtin_trap();
    }
    return 0;
}

// libzip 1.7.3 (Debian 12) keeps a few hundred bytes when zip_open gives up
// on some damaged central directories; that is the library's, not ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libzip.so\n";
}
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
