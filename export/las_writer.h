#pragma once
// The LAS writer: version 2.0 (curves only) and 3.0 (curves, then the
// lithology, symbol and text columns of each row, then one section pair per
// core of the well; the depth column's data sets, export/las_item_sets.h, come
// before the log data). Files are written in Windows-1252, CR LF line ends.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "export/export_settings.h"
#include "wellfile/depth_record.h"

namespace vt::wellfile {
class AtomicFile;
struct WellModel;
} // namespace vt::wellfile
namespace vt {
using namespace vt::wellfile;
} // namespace vt
namespace vt::exports {

class ExportRecords;
class GasRatioColumns;

enum class LasVersion { V20, V30 };

struct LasOptions {
    LasVersion version = LasVersion::V20;
    int intervalIndex = 0; // 3.0 always writes half steps
    bool lowPorosity = false;
    bool gasRatios = false; // WH, BH, CH after the curves (and ZONE in 3.0)
};

// Fraction done, 0..1, called now and then.
using ExportProgressFn = std::function<void(double)>;

// A header value (UTF-8) cleaned, in Windows-1252 and padded with blanks to
// 65 characters; a longer value is written whole rather than dropped.
std::string formatLAS(std::string_view text);
// A number text cleaned and padded with blanks to 23 characters.
std::string formatLASNumber(std::string_view numberText);
// A text (UTF-8) flattened onto one line: control characters dropped, a line
// break written as " \n ", a double quote as two apostrophes and a blank.
std::string createOneLine(std::string_view text);
// A mnemonic or unit taken from a print label: blanks, points and colons,
// which would end the field early in a reader, become '_'.
std::string lasMnemonic(std::string_view text);

std::string createLAS2header(const WellModel& m, const std::vector<ExportColumn>& columns, int rowsPerStep,
                             const GasRatioColumns* gas = nullptr);
std::string createLAS3header(const WellModel& m, const std::vector<ExportColumn>& columns,
                             const GasRatioColumns* gas = nullptr);
// The fourteen text columns of one row, from the half of the record the row
// lies in (Windows-1252).
std::string las3TEXT(const DepthRecord& rec, Half half, double porosityFactor, const ExportRecords& texts);

// Writes the whole file into `out`. Throws IoError.
void createLAS(const WellModel& m, const ExportCurveList& curves, const LasOptions& options, AtomicFile& out,
               const ExportProgressFn& progress = {});
// Writes `file` through a temporary file; returns the bytes written. Throws IoError.
std::uint64_t writeLasFile(const WellModel& m, const ExportCurveList& curves, const LasOptions& options,
                           const fs::path& file, const ExportProgressFn& progress = {});

// The well's depth unit in the LAS files: "M" or "FT".
std::string lasUnits(const WellModel& m);

} // namespace vt::exports

namespace vt {
using namespace vt::exports;
} // namespace vt
