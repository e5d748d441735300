#pragma once
// One export run, as the export dialog's "OK/Go/Create" does it, without any
// window: the questions go through ExportQuestions (dialogs in the program,
// options on the command line, a script in tests) and the result is one
// summary saying per format what was written where, or why not.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "export/export_settings.h"
#include "export/las_writer.h"
#include "wellfile/messages.h"

namespace vt::wellfile {
struct WellModel;
class Dictionary;
} // namespace vt::wellfile
namespace vt {
using namespace vt::wellfile;
} // namespace vt
namespace vt::exports {

inline constexpr const char* kOpenMainWell = "Program limitation, please open the main well.";
inline constexpr const char* kLowPorosityQuestion = "Was well entered on a low porosity scale?";
inline constexpr const char* kBadOutputName = "The output filename must name a file, not a folder.";

class ExportQuestions {
public:
    virtual ~ExportQuestions() = default;
    // The destination folder; nothing when the user cancelled.
    virtual std::optional<fs::path> destinationFolder() = 0;
    // The curve selection: `list` holds one entry per choice with its tick
    // and keeps the ticks as they were left, also when the user cancelled
    // (then the answer is false).
    virtual bool chooseCurves(const std::vector<ExportCurveChoice>& choices, ExportCurveList& list) = 0;
};

struct FormatOutcome {
    std::string format; // "SYNOPSIS", "LAS 2.0", "XML", ...
    bool written = false;
    std::vector<fs::path> files; // what was written
    std::uint64_t bytes = 0;
    std::string reason; // why not
};

struct ExportSummary {
    bool ran = false;    // false: stopped before writing anything (cancel, refusal)
    std::string stopped; // why it stopped, "" when cancelled
    std::vector<FormatOutcome> outcomes;
    // "LAS 2.0: written to /x/A.las (12,345 bytes)" one line per format.
    std::string text() const;
};

struct ExportRequest {
    ExportSettings settings;
    std::array<bool, kDataBaseFormatCount> formats{};
    // The dictionary of the client litho file; none: vt.dic of the program folder.
    const Dictionary* dictionary = nullptr;
    // Makes the well report's documents in a folder and returns the files it
    // wrote, telling `sink` what it did; none: the report option is not offered.
    std::function<std::vector<fs::path>(const fs::path& folder, MessageSink& sink)> wellReport;
    // The shared formats: the two WITSML documents, and the page of the log
    // (made by the caller, which can draw; none: the page is not offered).
    bool witsml = false;
    bool html = false;
    std::function<fs::path(const WellModel& m, const fs::path& folder)> htmlPage;
};

// Runs the export of the open log. The settings are stored in exportMemory()
// first; the curve list and the low-porosity flag of the run are kept there too.
ExportSummary runExportRequest(const WellModel& m, const ExportRequest& request, ExportQuestions& questions,
                               MessageSink& sink, const ExportProgressFn& progress = {});

} // namespace vt::exports

namespace vt {
using namespace vt::exports;
} // namespace vt
