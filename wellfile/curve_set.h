#pragma once
// The curve set of a log: its log list and the curve property records, with
// the defaults of a new wellfile, loading and saving, the older eight-curve
// files (.LogTypes, .Curves, .scales, .CustomColors) and the rules of the log
// type selection.

#include <array>
#include <string>
#include <vector>

#include "wellfile/curve_properties.h"
#include "wellfile/depth_grid.h"
#include "wellfile/file_names.h"

namespace vt::wellfile {

struct CurveSet {
    LogList logList = LogList::defaults();
    CurveProperties properties = CurveProperties(kPropertyRecordCount);
    // The log has no .DBProp but the older .Curves: savers write the older files.
    bool olderFileSet = false;

    // A track's grid is logarithmic when a displayed curve of the log list in
    // that track is logarithmic (track 1 or 2).
    bool trackIsLogarithmic(int track) const;
    const CurvePropertyRecord& property(int catalogueIndex) const {
        return properties.at(std::size_t(catalogueIndex));
    }
    CurvePropertyRecord& property(int catalogueIndex) { return properties.at(std::size_t(catalogueIndex)); }
};

// Loads log list and properties with every fallback. Throws IoError on an
// unreadable file (what was read so far stays).
void loadCurveSet(const LogPaths& log, CurveSet& set);
// Writes .DBProp whole when the log has one; otherwise, for an older log, the
// older files (.Curves, and .CustomColors when present; .scales when asked).
void saveCurveSet(const LogPaths& log, const CurveSet& set, bool scalesToo = false);
// Writes the log list as .dbases (one extension a line, CR LF).
void writeLogList(const LogPaths& log, const LogList& list);
void writeCurveProperties(const LogPaths& log, const CurveProperties& props);

// Properties and scales a new wellfile starts with.
void fillDefaultProperties(CurveProperties& props, DepthUnits units);
void fillDefaultScales(CurveProperties& props, DepthUnits units, double start, double stop);

// Older files: 9 curve definition blocks of 32 bytes (block n for log list
// position n), 270 scale texts of 15 (text n = kind + 3*(interval-1) + 30*slot)
// and 8 custom colours (catalogue indices 32..39).
void convertOlderCurves(const std::vector<std::uint8_t>& curves, const LogList& list, CurveProperties& props);
void convertOlderScales(const std::vector<std::uint8_t>& scales, const LogList& list, CurveProperties& props);
void convertOlderColours(const std::vector<std::uint8_t>& colours, CurveProperties& props);
std::vector<std::uint8_t> olderCurvesBytes(const LogList& list, const CurveProperties& props);
std::vector<std::uint8_t> olderScalesBytes(const LogList& list, const CurveProperties& props);
std::vector<std::uint8_t> olderColoursBytes(const CurveProperties& props);

// The log type selection: check boxes for catalogue entries 0..31.
struct LogTypeSelectionResult {
    bool accepted = false;
    std::string message; // the message shown when not accepted
};
// Applies the OK rules: at least one and at most 34 checked; the list rebuilt
// in catalogue order; at most eight displayed; then .dbases and .DBProp written
// and every entry not in the list loses its displayed flag.
LogTypeSelectionResult applyLogTypeSelection(const LogPaths& log, const std::array<bool, 32>& checked,
                                             CurveSet& set);
// "Log count: n  ,Displayed: m"
std::string logTypeCountLabel(const std::array<bool, 32>& checked, const CurveSet& set);

// The .HFCCalibration file: ppm per chart division of C1..C4.
struct HfcCalibration {
    std::array<float, 4> ppmPerDivision{};
};
std::optional<HfcCalibration> readHfcCalibration(const LogPaths& log);
void writeHfcCalibration(const LogPaths& log, const HfcCalibration& c);

} // namespace vt::wellfile

namespace vt {
using namespace vt::wellfile;
} // namespace vt
