#pragma once
// The whole-wellfile commands of the main window's File menu, one entry
// function each; they ask through input boxes (object name "InputBox") and
// the message sink, then call the wellfile maintenance:
//   runSaveAsDialog          "Save As"         a copy of the open wellfile in the program folder
//   runExtendDepthDialog     "&Extend Depth"   a later stop depth (the caller reloads the log when true)
//   runExpandSamplesDialog   "Expand Samples"  the sample lists .SPL1 and .SPL2 of an interval
// Cancel in any input box ends the command.

#include <filesystem>
#include <optional>
#include <string>

#include "wellfile/maintenance.h"
#include "wellfile/messages.h"
#include "wellfile/wellfile.h"

class QString;
class QWidget;

namespace vt::header {

namespace fs = std::filesystem;

// An input box: the typed text, or nothing when it was cancelled.
std::optional<std::string> askText(QWidget* parent, const QString& prompt, const QString& proposal);

SaveAsResult runSaveAsDialog(QWidget* parent, const WellModel& m, const fs::path& programFolder,
                             MessageSink& sink);
bool runExtendDepthDialog(QWidget* parent, WellModel& m, MessageSink& sink);
// `format` makes one report line of a lithology text (the dictionary's
// formatReportLine, which may ask for the long hand of unknown words).
ExpandOutcome runExpandSamplesDialog(QWidget* parent, const WellModel& m, const ReportLineFormatter& format,
                                     MessageSink& sink);

} // namespace vt::header

namespace vt {
using namespace vt::header;
} // namespace vt
