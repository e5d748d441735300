#include "mainscreen/menu_wiring.h"

#include <QInputDialog>
#include <QStringList>

#include "archive/backup_window.h"
#include "archive/xmt_window.h"
#include "header/maintenance_dialogs.h"
#include "imageviewer/sample_viewer_window.h"
#include "logview/log_view.h"
#include "mainscreen/main_screen.h"
#include "reports/ampm_report.h"
#include "reports/report_menus.h"
#include "wellfile/dictionary.h"
#include "wellfile/text_fields.h"
#include "wellfile/well_location.h"
#include "widgets/qt_text.h"

namespace vt::mainscreen {

namespace fs = std::filesystem;

// The dictionary's questions while sample descriptions are expanded: the
// window's messages and questions, and an input box for a word's long hand.
class WindowDictionaryQuestions : public DictionaryQuestions {
public:
    WindowDictionaryQuestions(QWidget* parent, MessageSink& sink) : parent_(parent), sink_(sink) {}
    void message(std::string_view text) override { sink_.message(text); }
    Answer askYesNoCancel(std::string_view question) override { return sink_.askYesNoCancel(question); }
    std::string askText(std::string_view prompt, std::string_view title, std::string_view proposal) override {
        bool ok = false;
        const QString text = QInputDialog::getText(parent_, qt::fromUtf8(std::string(title)),
                                                   qt::fromUtf8(std::string(prompt)), QLineEdit::Normal,
                                                   qt::fromUtf8(std::string(proposal)), &ok);
        return ok ? qt::toUtf8(text) : std::string();
    }

private:
    QWidget* parent_;
    MessageSink& sink_;
};

namespace {

// "3-15-2002.hub.AM.xls": the date boxes and the half of the day.
bool parseHubReportName(const std::string& name, AmPmDate& date, DayHalf& half) {
    const auto dot = name.find('.');
    if (dot == std::string::npos) return false;
    const std::string day = name.substr(0, dot);
    const auto a = day.find('-');
    const auto b = a == std::string::npos ? a : day.find('-', a + 1);
    if (b == std::string::npos) return false;
    date = AmPmDate{day.substr(0, a), day.substr(a + 1, b - a - 1), day.substr(b + 1)};
    half = toUpperAscii(name.substr(dot)).find(".PM.") != std::string::npos ? DayHalf::PM : DayHalf::AM;
    return true;
}

} // namespace

ReportWell reportWellOf(MainScreen& w) {
    const WellModel& m = w.model();
    return reportWellFrom(m, m.isOpen() ? wellLocationText(m.header) : std::string(), w.programFolder());
}

bool makeHubReport(MainScreen& w, const std::string& reportName) {
    AmPmDate date;
    DayHalf half = DayHalf::AM;
    if (!parseHubReportName(reportName, date, half)) return false;
    const AmPmResult made = showCreateHubReport(&w, reportWellOf(w), w.sink(), date, half);
    return made.outcome == AmPmOutcome::Made || made.outcome == AmPmOutcome::MadeUnfilled;
}

std::function<std::vector<fs::path>(const fs::path&, MessageSink&)> exportWellReport(MainScreen& w) {
    // The well is taken when the export runs: the dialog may stay open over several.
    return [&w](const fs::path& folder, MessageSink& sink) {
        std::vector<fs::path> written;
        const ReportWell well = reportWellOf(w);
        for (const WellReportFile& f : runGenerateWellReport(well, sink, folder))
            if (f.written) written.push_back(f.path);
        return written;
    };
}

SampleViewer* openSamplePicture(MainScreen& w, const QString& path) {
    return openSampleViewer(&w, qt::toUtf8(path), w.lastingSink());
}

} // namespace vt::mainscreen

// The main window's archive and report commands (handlers of the command
// table); each takes the open log as it is when the command starts.
namespace vt::mainscreen {

namespace fs = std::filesystem;
using mainscreen::reportWellOf;

void MainScreen::backupForEditor() {
    backUpToVT(this, model(), programFolder(), sink());
}

void MainScreen::backupForViewer() {
    backUpToViewer(this, model(), programFolder(), wellLocationText(model().header), sink());
}

void MainScreen::restoreWell() {
    // File, Restore (Ctrl+R and the Restore button): an archive is chosen,
    // restored into the program folder and opened.
    const fs::path restored = runRestoreDialog(this, programFolder(), sink());
    if (restored.empty()) return;
    // The restored well is opened, also when it is the one on screen: its files were replaced.
    openLog(OpenRequest{restored.parent_path(), LogKind::Well, 1}, sink());
}

void MainScreen::sendXmtFile() {
    showModel();
    auto maker = [this](const std::string& name) { return mainscreen::makeHubReport(*this, name); };
    if (runXmtDialog(this, model(), programFolder(), sink(), maker)) showModel();
}

void MainScreen::saveWellAs() {
    const SaveAsResult r = runSaveAsDialog(this, model(), programFolder(), sink());
    if (r.outcome != SaveAsOutcome::Copied || !sink().askYesNo(savedAsQuestion(r))) return;
    OpenRequest open;
    open.directory = r.folder;
    openLog(open, sink());
}

void MainScreen::extendDepth() {
    // The view stays at the depth it showed.
    const WellModel& m = model();
    const double shown = m.isOpen() ? m.start() + double(logView()->scrollValue()) * m.step : 0;
    if (!runExtendDepthDialog(this, model(), sink())) return;
    showModel();
    scrollToDepth(shown);
}

void MainScreen::expandSamples() {
    mainscreen::WindowDictionaryQuestions ask(this, sink());
    Dictionary& words = dictionary();
    auto format = [&](double top, double bottom,
                      const std::string& description) -> std::optional<std::string> {
        std::string line = words.formatReportLine(top, bottom, description, ask);
        if (words.aborted()) return std::nullopt;
        return line;
    };
    runExpandSamplesDialog(this, model(), format, sink());
}

void MainScreen::createAmPmReport() {
    showCreateAmPmReport(this, reportWellOf(*this), sink());
}

void MainScreen::editWellReport() {
    // The report editor stays open after the command: it speaks through the lasting sink.
    showEditReport(this, reportWellOf(*this), lastingSink());
}

void MainScreen::wordReport() {
    showWordReport(reportWellOf(*this), sink());
}

void MainScreen::expensesReport() {
    showExpenses(reportWellOf(*this), sink());
}

} // namespace vt::mainscreen
