// Arbitrary bytes read as a wellfile: the input is cut at each "VTFZ" into the
// header, its supplements, the depth records, the text pools, the picture
// records, the log list and the curve property files of one log, which is then
// opened, positioned, read and checked the way the window and the tools do.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "fuzz_folder.h"
#include "wellfile/curve_file.h"
#include "wellfile/depth_record_check.h"
#include "wellfile/text_records.h"
#include "wellfile/wellfile.h"

namespace fs = std::filesystem;

namespace {

const char* const kFiles[] = {
    "FZ.hdr",           "FZ.hdrV2",
    "FZ.hdrV3",         "FZ.well",
    "FZ.well.ltxt",     "FZ.well.etxt",
    "FZ.well.extxt",    "FZ.well.CBitmap",
    "FZ.well.dbases",   "FZ.well.DBProp",
    "FZ.well.LogTypes", "FZ.well.Curves",
    "FZ.well.scales",   "FZ.well.CustomColors",
    "FZ.well.GAS",      "FZ.well.HFCCalibration",
};

fs::path workDir() {
    static fs::path dir = [] {
        fs::path d = vt::fuzz::makeFuzzFolder("fuzz-wellfile") / "FZ";
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path dir = workDir();
    for (const char* f : kFiles)
        fs::remove(dir / f);

    std::string_view in(reinterpret_cast<const char*>(data), size);
    std::size_t part = 0;
    while (part < std::size(kFiles)) {
        auto cut = in.find("VTFZ");
        std::string_view chunk = in.substr(0, cut);
        // An empty part leaves its file missing, so the fallbacks run too.
        if (!chunk.empty()) vt::fuzz::putInput(dir / kFiles[part], chunk);
        ++part;
        if (cut == std::string_view::npos) break;
        in.remove_prefix(cut + 4);
    }

    vt::WellModel m;
    vt::RecordingSink sink;
    if (vt::openWellfile(m, {dir, vt::LogKind::Well, 1}, sink)) {
        auto block = vt::readDepthRecords(m.paths.depthRecord, std::int64_t(m.scrollValue) - 11, 36);
        vt::checkDepthRecords(block, m.paths);
        for (const auto& r : block) {
            (void)r.formationTopText();
            if (r.lithoText() > 0)
                (void)vt::readTextRecord(m.file(".ltxt"), vt::TextKind::Lithology, r.lithoText()).labelText();
        }
        for (auto k : {vt::TextKind::Lithology, vt::TextKind::Engineering, vt::TextKind::Extra})
            (void)vt::getNextAvailableRecord(m.file(vt::textKindInfo(k).extension), k);
        for (const auto& e : m.curves.logList.curves()) {
            const auto& p = m.curves.property(e.catalogueIndex);
            for (int j = 1; j <= 10; ++j)
                (void)vt::parseScaleRange(p.scaleRange(j));
        }
        (void)vt::readHfcCalibration(m.paths);
        (void)vt::sidewallDepths(m.header, m.v2, m.v3);
    }
    (void)vt::wellListIn(dir.parent_path());
    return 0;
}
