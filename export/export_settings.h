#pragma once
// What an export run is told: the settings of the export dialog (kept in
// memory for the program's run, never written to disk), the export curve list
// and the low-porosity flag the other exports read.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wellfile/file_names.h"

namespace vt::wellfile {
struct WellModel;
} // namespace vt::wellfile
namespace vt {
using namespace vt::wellfile;
} // namespace vt
namespace vt::exports {

// The data-base formats in the order of the dialog's list.
enum class DataBaseFormat { PPDM = 0, GeologAscii, GeologDat, Sql, Xml, BriscoLitho };
constexpr int kDataBaseFormatCount = 6;
std::string_view dataBaseFormatName(DataBaseFormat f); // "PPDM", "GEOLOG ASCII", ...

struct ExportSettings {
    bool synopsis = false;
    bool report = false;
    bool las = false;
    bool las20 = true;
    bool las30 = false;
    int intervalIndex = 0;  // rows per step: 1, 2, 5, 10 for 0..3
    bool gasRatios = false; // the LAS file carries the gas ratio columns
    std::string fileName;
    bool witsml = false; // the WITSML documents of the log
    bool html = false;   // the page of the log
};

// Entry n is the n-th curve the curve selection listed in this run.
struct ExportCurveEntry {
    std::string extension; // ".GAMMA", ".CUSTOM1": the bare extension
    bool selected = false;
};
using ExportCurveList = std::vector<ExportCurveEntry>;

// State kept between exports for the rest of the run.
struct ExportMemory {
    ExportSettings settings;
    ExportCurveList curves;
    bool lowPorosity = false;
};
ExportMemory& exportMemory();

// Rows per depth step of LAS interval index 0..3 (any other index: 1).
int rowsPerStep(int intervalIndex);
// LAS 3.0 always writes half steps, however the version was chosen.
int effectiveIntervalIndex(const ExportSettings& s);

// One line of the curve selection: every curve of the catalogue whose data
// file the log holds, in catalogue order. A custom curve's list text shows its
// print label after the extension; the extension alone is what is stored.
struct ExportCurveChoice {
    std::string extension;
    std::string listText;
};
std::vector<ExportCurveChoice> exportableCurves(const WellModel& m);
// The export curve list of this run: one entry per choice; a curve chosen in
// an earlier run keeps its tick, nothing else of the earlier list remains.
ExportCurveList curveListFor(const std::vector<ExportCurveChoice>& choices, const ExportCurveList& previous);

// The curves an exporter writes: selected entries of the catalogue whose data
// file exists in `log`, in list order; `limit` entries are considered.
struct ExportColumn {
    std::string extension;
    int catalogueIndex = 0;
};
std::vector<ExportColumn> exportColumns(const ExportCurveList& list, const LogPaths& log, std::size_t limit);

// The LAS output name: empty becomes the depth-record file name + ".las";
// only the last path component is kept ('\', ':' and '/' all end a folder);
// ".las" is appended unless the name holds ".LAS" in any case. Nothing when
// what is left is "", "." or "..".
std::optional<std::string> lasOutputName(std::string_view given, const LogPaths& log);

} // namespace vt::exports

namespace vt {
using namespace vt::exports;
} // namespace vt
