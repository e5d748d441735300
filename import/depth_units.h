#pragma once
// The depths of an imported file: the unit they are written in, the factor
// that brings them to the log's units, and which index names are depths and
// which are times. A file's feet are never read as the log's metres: when the
// units differ the import is refused unless the depths are to be converted.

#include <string>
#include <string_view>

#include "import/las_reader.h"
#include "wellfile/depth_grid.h"

namespace vt::import {

enum class FileDepthUnit { None, Meter, Feet, Time, Other, TenthInch };

// A unit as a file writes it, any case, brackets around it ignored:
// M, METER(S), METRE(S), F, FT, FEET, FOOT and .1IN (tenths of an inch, as
// some logging tools count depth) are depths; S, MS, MIN, H,
// HHMMSS and the like are times; an empty text is no unit.
FileDepthUnit depthUnitOf(std::string_view unit);

struct FileDepth {
    FileDepthUnit unit = FileDepthUnit::None;
    std::string written; // as the file writes it
};

// Bringing a file's depths to a log's.
struct DepthConversion {
    FileDepth file;
    DepthUnits log = DepthUnits::Meter;

    // Both units are known and they differ.
    bool differs() const;
    // Depth in the log's units = depth in the file's × factor: 0.3048 from
    // feet to metres, 1 / 0.3048 from metres to feet, 0.00254 and 1 / 120
    // from tenths of an inch, otherwise 1.
    double factor() const;
    // "The depths of this file are in feet (FT), the depths of the log in meter."
    std::string mismatch() const;
    // The mismatch and the question whether to convert them.
    std::string question() const;
};

// The first lines of the refusals; a second line says more.
inline constexpr const char* kIndexedByTime = "Sorry, this file is indexed by time, not by depth.";
inline constexpr const char* kUnknownDepthUnit =
    "Sorry, the depths of this file are in a unit the import does not know.";
std::string indexedByTimeMessage(std::string_view index, std::string_view unit);
std::string unknownDepthUnitMessage(std::string_view unit);

// DEPT, DEPTH, MD, TDEP, and INDEX when its unit is metres or feet. A LAS
// file's first curve is its index: with a unit in metres or feet it is the
// depth whatever its name (D.M), unless the name is a time's.
bool isDepthIndex(std::string_view mnemonic, std::string_view unit, bool firstCurve = false);
// TIME, ETIM, ETIME, DATE, or any index whose unit is a time.
bool isTimeIndex(std::string_view mnemonic, std::string_view unit);

// A LAS file's depth unit: that of STRT, else that of its depth column.
FileDepth lasDepthUnit(const las::Header& h, int depthCurve);
// The file's index (its first curve, or the unit of STRT) is a time; and
// the message that says so, naming the index.
bool lasIndexedByTime(const las::Header& h);
std::string lasIndexedByTimeMessage(const las::Header& h);

// The depth unit the header lines of a column file name: a depth name with a
// unit right after it ("DEPTH (ft)", "MD.M", "Depth m", "DEPT_FT"), else
// the unit words FEET, FOOT, METER(S), METRE(S) alone when only one of the two
// kinds appears. None when the header names no depth unit.
FileDepth depthUnitNamedIn(std::string_view headerText);

} // namespace vt::import

namespace vt {
using namespace vt::import;
} // namespace vt
