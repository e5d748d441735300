#pragma once
// The report commands of the main window's menus, each taking the open
// wellfile as a ReportWell (built with reportWellFrom when the command starts)
// and the window's message sink.
//
//   File, "Create AM/PM Report"          -> showCreateAmPmReport
//   XMT Transmission, "Add" (no report)  -> showCreateHubReport
//   Edit, "Report   WellFile"            -> showEditReport
//   Edit, "Report   Word"                -> showWordReport
//   Edit, "Report   Excel", "Expenses"   -> showExpenses
//   Export, the well report              -> runGenerateWellReport
//   Shutdown                             -> closeReportWindows

#include <filesystem>
#include <vector>

#include "reports/ampm_report.h"
#include "reports/report_well.h"
#include "reports/well_report_rtf.h"
#include "wellfile/messages.h"

class QWidget;

namespace vt::reports {

class DocumentOpener;
class EditReportWindow;

// Where documents are opened: the desktop's default applications, unless a
// test put another opener in place (nullptr restores the desktop).
DocumentOpener& reportDocumentOpener();
void setReportDocumentOpener(DocumentOpener* opener);

// The modal "Create AM/PM Report" dialog; "Please open or create a well file."
// is its own message when no wellfile is open.
void showCreateAmPmReport(QWidget* parent, const ReportWell& well, MessageSink& sink);
// The same dialog with the date and the half of the day preset and "Hub"
// chosen; returns what its last "Create" did.
AmPmResult showCreateHubReport(QWidget* parent, const ReportWell& well, MessageSink& sink,
                               const AmPmDate& date, DayHalf half);

// The modeless well report editor for this wellfile. An editor left open on
// another wellfile is closed first (saving its document); without an open
// wellfile the user is told to open one and nothing is shown.
EditReportWindow* showEditReport(QWidget* parent, const ReportWell& well, MessageSink& sink);

// The well report's RTF documents from the stored grids, into `folder` (the
// wellfile's records folder when empty); an editor open on this wellfile
// saves its document first. The documents attempted, each with its outcome.
std::vector<WellReportFile> runGenerateWellReport(const ReportWell& well, MessageSink& sink,
                                                  const std::filesystem::path& folder = {});

// "Report   Word" and "Expenses".
void showWordReport(const ReportWell& well, MessageSink& sink);
void showExpenses(const ReportWell& well, MessageSink& sink);

// Closes the report editor (saving its document); false when the user kept
// it open after a failed save.
bool closeReportWindows();

} // namespace vt::reports

namespace vt {
using namespace vt::reports;
} // namespace vt
