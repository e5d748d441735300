#pragma once
// The Geolog ASCII export: for the well log and each core log one loader file
// ({depth-record file name}.GASC) of data sets: accessories, gas, lithology
// attributes, rate of penetration and the three kinds of text.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "export/export_settings.h"

namespace vt::exports {

namespace fs = std::filesystem;

class GeologAsciiExport {
public:
    explicit GeologAsciiExport(bool lowPorosity) : lowPorosity_(lowPorosity) {}

    std::string units = "Meters"; // "Meters" or "Feet  ", written as it is
    std::string UWI;              // the well's identifier, also for the core logs
    fs::path Drive;               // the destination folder

    // Exports the well log and every core log 1..15 whose header exists;
    // nothing when the folder of `wellfile` holds no well log. Returns the
    // files written. Throws IoError.
    std::vector<fs::path> exportWell(const fs::path& wellfile);

private:
    bool lowPorosity_;
};

// The Geolog DAT export: one track-oriented file of the well log (header
// data, curve tracks, choice and text tracks with their code vocabularies).
class GeologDatExport {
public:
    GeologDatExport(const ExportCurveList& curves, bool lowPorosity)
        : curves_(curves), lowPorosity_(lowPorosity) {}

    fs::path Well;    // the depth-record file of the well log
    fs::path OutFile; // the destination + "WELL.DAT"

    // Writes the file; returns the bytes written. Throws IoError.
    std::uint64_t createDATFile();

private:
    const ExportCurveList& curves_;
    bool lowPorosity_;
};

namespace geologtext {
// An engineering or extra text inside '...': characters 0..12 dropped, a
// carriage return written as " \n ", a double quote as "'' ", an apostrophe
// doubled; trimmed; Windows-1252.
std::string commentText(std::string_view s);
// A lithology description: a typed depth range in front dropped, then as
// above except that a double quote is kept.
std::string descriptionText(std::string_view s);
std::string rockType(int lithology);
} // namespace geologtext

} // namespace vt::exports

namespace vt {
using namespace vt::exports;
} // namespace vt
