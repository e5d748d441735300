/*
 * Connects the report menu commands to the dialogs, the editor window and the office openers. Two
 * pieces of state are shared: an optional replacement DocumentOpener, and a guarded pointer to the
 * single report editor. Later commands use that pointer to reuse, save or close the editor already
 * open.
 */
#include "reports/report_menus.h"

#include <QPointer>
#include <QWidget>

#include "reports/create_am_pm_report_dialog.h"
#include "reports/desktop_opener.h"
#include "reports/edit_report_window.h"
#include "reports/office_reports.h"
#include "reports/well_report_rtf.h"

namespace vt::reports {
namespace {

DocumentOpener* g_opener = nullptr;
QPointer<EditReportWindow> g_editor;

} // namespace

DocumentOpener& reportDocumentOpener() {
    static DesktopOpener desktop;
    // Without a replacement, the static desktop opener, built on first use, serves every call.
    return g_opener ? *g_opener : desktop;
}

void setReportDocumentOpener(DocumentOpener* opener) {
    g_opener = opener;
}

void showCreateAmPmReport(QWidget* parent, const ReportWell& well, MessageSink& sink) {
    CreateAM_PM_Report dialog(well, sink, reportDocumentOpener(), parent);
    dialog.exec();
}

AmPmResult showCreateHubReport(QWidget* parent, const ReportWell& well, MessageSink& sink,
                               const AmPmDate& date, DayHalf half) {
    CreateAM_PM_Report dialog(well, sink, reportDocumentOpener(), parent);
    dialog.preset(date, ReportType::Hub, half);
    dialog.exec();
    return dialog.lastResult();
}

EditReportWindow* showEditReport(QWidget* parent, const ReportWell& well, MessageSink& sink) {
    if (!well.isOpen()) {
        sink.message("Please, open or create a well file first.");
        return nullptr;
    }
    // The editor belongs to one wellfile, so one open on a different directory is closed first. If
    // that close is refused, the old editor is raised and returned, and no editor is made for the
    // new wellfile.
    if (g_editor && g_editor->well().directory != well.directory) {
        if (!g_editor->close()) {
            g_editor->raise();
            return g_editor;
        }
        g_editor = nullptr; // deleted once the event loop runs
    }
    if (!g_editor) {
        g_editor = new EditReportWindow(well, sink, parent);
        g_editor->setWindowFlag(Qt::Window);
    }
    g_editor->show();
    g_editor->raise();
    g_editor->activateWindow();
    return g_editor;
}

std::vector<WellReportFile> runGenerateWellReport(const ReportWell& well, MessageSink& sink,
                                                  const std::filesystem::path& folder) {
    // Only an editor on this same wellfile with a document shown is saved first. If that save
    // fails, nothing is generated and the list is empty.
    if (g_editor && g_editor->well().directory == well.directory && g_editor->openDocument() != 0 &&
        !g_editor->saveDocument())
        return {};
    return generateWellReport(well, sink, folder);
}

void showWordReport(const ReportWell& well, MessageSink& sink) {
    openWordReport(well, sink, reportDocumentOpener());
}

void showExpenses(const ReportWell& well, MessageSink& sink) {
    openExpenses(well, sink, reportDocumentOpener());
}

bool closeReportWindows() {
    if (!g_editor) return true;
    if (!g_editor->close()) return false;
    // The pointer is cleared here too, so the next showEditReport builds a new editor.
    g_editor = nullptr;
    return true;
}

} // namespace vt::reports
