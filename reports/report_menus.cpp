#include "reports/report_menus.h"

#include <QPointer>
#include <QWidget>

#include "reports/create_am_pm_report_dialog.h"
#include "reports/desktop_opener.h"
#include "reports/edit_report_window.h"
#include "reports/office_reports.h"
#include "reports/well_report_rtf.h"

namespace vt {
namespace {

DocumentOpener* g_opener = nullptr;
QPointer<Edit_Report> g_editor;

} // namespace

DocumentOpener& ReportDocumentOpener() {
    static DesktopOpener desktop;
    return g_opener ? *g_opener : desktop;
}

void SetReportDocumentOpener(DocumentOpener* opener) {
    g_opener = opener;
}

void ShowCreateAmPmReport(QWidget* parent, const ReportWell& well, MessageSink& sink) {
    CreateAM_PM_Report dialog(well, sink, ReportDocumentOpener(), parent);
    dialog.exec();
}

AmPmResult ShowCreateHubReport(QWidget* parent, const ReportWell& well, MessageSink& sink,
                               const AmPmDate& date, DayHalf half) {
    CreateAM_PM_Report dialog(well, sink, ReportDocumentOpener(), parent);
    dialog.preset(date, ReportType::Hub, half);
    dialog.exec();
    return dialog.lastResult();
}

Edit_Report* ShowEditReport(QWidget* parent, const ReportWell& well, MessageSink& sink) {
    if (!well.isOpen()) {
        sink.message("Please, open or create a well file first.");
        return nullptr;
    }
    if (g_editor && g_editor->well().directory != well.directory) {
        if (!g_editor->close()) {
            g_editor->raise();
            return g_editor;
        }
        g_editor = nullptr; // deleted once the event loop runs
    }
    if (!g_editor) {
        g_editor = new Edit_Report(well, sink, parent);
        g_editor->setWindowFlag(Qt::Window);
    }
    g_editor->show();
    g_editor->raise();
    g_editor->activateWindow();
    return g_editor;
}

std::vector<WellReportFile> RunGenerateWellReport(const ReportWell& well, MessageSink& sink,
                                                  const std::filesystem::path& folder) {
    if (g_editor && g_editor->well().directory == well.directory && g_editor->openDocument() != 0 &&
        !g_editor->SaveDocument())
        return {};
    return Generate_WellReport(well, sink, folder);
}

void ShowWordReport(const ReportWell& well, MessageSink& sink) {
    OpenWordReport(well, sink, ReportDocumentOpener());
}

void ShowExpenses(const ReportWell& well, MessageSink& sink) {
    OpenExpenses(well, sink, ReportDocumentOpener());
}

bool CloseReportWindows() {
    if (!g_editor) return true;
    if (!g_editor->close()) return false;
    g_editor = nullptr;
    return true;
}

} // namespace vt
