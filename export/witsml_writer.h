#pragma once
// The WITSML 1.4.1.1 export: the displayed curves as a log object (one data
// row per depth step on the measured-depth index) and the lithology column as
// a mudLog object (one geology interval per run of rows holding the same
// lithologies, with the description, the oil-stain show and the chromatograph
// averages of the interval). UTF-8, both files replaced together.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "export/las_writer.h"

namespace vt::wellfile {
class AtomicFile;
struct WellModel;
} // namespace vt::wellfile
namespace vt {
using namespace vt::wellfile;
} // namespace vt
namespace vt::exports {

inline constexpr const char* kWitsmlNamespace = "http://www.witsml.org/schemas/1series";
inline constexpr const char* kWitsmlVersion = "1.4.1.1";

// One line of the table from our lithology codes to the standard lithology
// type names of WITSML.
struct WitsmlLithologyName {
    int code;
    std::string_view ours;   // the name of the code
    std::string_view witsml; // the standard name written as the lithology type
};
std::span<const WitsmlLithologyName> witsmlLithologyNames();
// The standard name of a lithology code: "unknown" for a stored code that no
// standard name fits, "" for codes that hold no lithology (0, 37).
std::string_view witsmlLithologyType(int code);
// The show rating an oil-stain code stands for; "" for none (0, unknown codes).
std::string_view witsmlShowRating(int oilStainCode);

// A curve of the log object: a displayed curve of the log list with a data file.
struct WitsmlCurve {
    std::string extension;
    int catalogueIndex = 0;
    std::string mnemonic; // unique in the document, no commas or blanks
    std::string units;    // "" when the curve has none
    std::string label;    // the print label as typed
};
std::vector<WitsmlCurve> witsmlCurves(const WellModel& m);

// The depth of step k of a log, start + k * step kept to a millionth so that
// a step of 0.2 lands on its decimals: roundHalfAway(start + k * step, 6). A
// grid whose start and step are whole millionths, the usual case, counts in
// millionths instead, with the same result.
class StepDepths {
public:
    StepDepths(double start, double step);
    double operator()(std::int64_t k) const;

private:
    double start_, step_;
    bool counted_ = false;
    long long startMillionths_ = 0, stepMillionths_ = 0;
};

// "m" or "ft".
std::string witsmlDepthUnit(const WellModel& m);

// Write the whole document into `out`. Throw IoError.
void createWitsmlLog(const WellModel& m, AtomicFile& out, const ExportProgressFn& progress = {});
void createWitsmlMudLog(const WellModel& m, AtomicFile& out, const ExportProgressFn& progress = {});

struct WitsmlFiles {
    fs::path log;    // <well>.log.xml
    fs::path mudLog; // <well>.mudlog.xml
    std::uint64_t bytes = 0;
};
// Writes both documents into `folder`; neither replaces its target unless both
// were written whole. Throws IoError.
WitsmlFiles writeWitsmlFiles(const WellModel& m, const fs::path& folder,
                             const ExportProgressFn& progress = {});

// The name the shared files of a well start with: the well's folder name,
// with characters a file name cannot hold made '_'.
std::string sharedFileStem(const WellModel& m);

} // namespace vt::exports

namespace vt {
using namespace vt::exports;
} // namespace vt
