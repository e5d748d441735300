#pragma once
// The main window's commands that start the archive, report and sample viewer
// windows: backups, restore, XMT transfer, Save As, Extend Depth, Expand
// Samples, the AM/PM, well, word-processor and expense reports, the export's
// well report and the sample viewer. wireMenus gives the menu items their
// handlers; each handler takes the open log as it is when the command starts.

#include <QString>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "mainscreen/manual_texts.h"
#include "reports/report_well.h"

namespace vt {

class MainScreen;
class MessageSink;
class RayViewer;

namespace mainscreen {

void wireMenus(MainScreen& w);

// The commands that work on the open log: the verb of their message when no
// log is open ("open" or "open up"); nullptr for the others.
const char* openingWordFor(const QString& controlName);

// The open log as the reports take it.
ReportWell reportWellOf(MainScreen& w);

// File, Restore (Ctrl+R and the Restore button): an archive is chosen,
// restored into the program folder and opened.
void restoreWell(MainScreen& w);

// The hub report of an XMT transfer by its name ("3-15-2002.hub.AM.xls"):
// the AM/PM report dialog with that date, "Hub" and that half preset. True
// when the report is in the records folder afterwards.
bool makeHubReport(MainScreen& w, const std::string& reportName);

// The export dialog's "CREATE .RTF REPORTS": the well report's documents of
// the open log into a folder; the files written.
std::function<std::vector<std::filesystem::path>(const std::filesystem::path&, MessageSink&)>
exportWellReport(MainScreen& w);

// The sample viewer on a picture file (an empty path: the viewer's own Open dialog).
RayViewer* openSamplePicture(MainScreen& w, const QString& path);

} // namespace mainscreen
} // namespace vt
