#pragma once
// The main window's commands that start the archive, report and sample viewer
// windows: backups, restore, XMT transfer, Save As, Extend Depth, Expand
// Samples, the AM/PM, well, word-processor and expense reports (the window's
// handlers, defined in menu_wiring.cpp), and their helpers here: the export's
// well report, the hub reports and the sample viewer.

#include <QString>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "mainscreen/manual_texts.h"
#include "reports/report_well.h"

namespace vt::wellfile {
class MessageSink;
} // namespace vt::wellfile
namespace vt {
using namespace vt::wellfile;
} // namespace vt
namespace vt::imageviewer {
class SampleViewer;
} // namespace vt::imageviewer
namespace vt {
using namespace vt::imageviewer;
} // namespace vt
namespace vt::mainscreen {

class MainScreen;

// The open log as the reports take it.
ReportWell reportWellOf(MainScreen& w);

// The hub report of an XMT transfer by its name ("3-15-2002.hub.AM.xls"):
// the AM/PM report dialog with that date, "Hub" and that half preset. True
// when the report is in the records folder afterwards.
bool makeHubReport(MainScreen& w, const std::string& reportName);

// The export dialog's "CREATE .RTF REPORTS": the well report's documents of
// the open log into a folder; the files written.
std::function<std::vector<std::filesystem::path>(const std::filesystem::path&, MessageSink&)>
exportWellReport(MainScreen& w);

// The sample viewer on a picture file (an empty path: the viewer's own Open dialog).
SampleViewer* openSamplePicture(MainScreen& w, const QString& path);

} // namespace vt::mainscreen

namespace vt {
using namespace vt::mainscreen;
} // namespace vt
