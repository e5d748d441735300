#pragma once
// The PPDM export: the sample description as seven fixed-layout text files
// for a PPDM well database: the described interval, the half-step rock lines,
// grain sizes, and the intervals of accessory components and fossils.

#include <array>
#include <filesystem>
#include <string>

#include "wellfile/depth_record.h"

namespace vt::exports {

namespace fs = std::filesystem;

class PpdmExport {
public:
    explicit PpdmExport(bool lowPorosity) : lowPorosity_(lowPorosity) {}

    std::string UWI; // the well identifier every line starts with
    fs::path Drive;  // the destination folder

    // Exports the well log, then every core log 1..15 whose header exists, all
    // into the same seven files; nothing when UWI is blank or the folder of
    // `wellfile` holds no well log. Returns whether files were written. Throws IoError.
    bool exportWell(const fs::path& wellfile);

private:
    bool lowPorosity_;
};

namespace ppdm {
// The conversion tables: rock type by lithology code, component entry (code
// and weight digit) by symbol code.
std::string rockType(int lithology);
std::string componentEntry(int symbol);

// The accessory components and fossils of one half in percent by symbol code
// 1..200 (12.5 for each unit of the entry's weight digit), shared by the PPDM
// and Geolog component intervals. A half without any symbol keeps the
// percentages it is given, so blank rows do not end intervals.
using ComponentPercents = std::array<double, 201>;
void componentPercents(const DepthRecord& r, Half half, ComponentPercents& running);
} // namespace ppdm

} // namespace vt::exports

namespace vt {
using namespace vt::exports;
} // namespace vt
