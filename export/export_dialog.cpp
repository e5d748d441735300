/*
 * Holds the form that gathers export choices and runs them. ExportDialog builds its widgets, fills
 * the interval list from the log's depth step and restores the remembered ExportSettings. On OK it
 * packs its state and the ticked formats into an ExportRequest for runExportRequest, answering
 * questions through DialogQuestions and reporting through message boxes unless others were set.
 * Cancel saves the settings back to exportMemory. The report and HTML boxes stay greyed until
 * setWellReport or setHtmlPage hands over a function. showExportDataBase raises a visible form
 * instead of opening a second one.
 */
#include "export/export_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

#include "export/export_text.h"
#include "wellfile/file_names.h"
#include "wellfile/numbers.h"
#include "wellfile/wellfile.h"
#include "widgets/message_box_sink.h"
#include "widgets/qt_text.h"

namespace vt::exports {
namespace {

// The codes are a chapter of the manual the Help menu shows in both editions.
constexpr const char* kConversionCodesNote =
    "PPDM and GEOLOG conversion codes are listed in the manual: Help, VT Viewer Help, "
    "\"Conversion codes of the exports\".";

// Stands in for the drive dialog until the backup window offers it: a folder chooser.
class DialogQuestions : public ExportQuestions {
public:
    explicit DialogQuestions(QWidget* parent) : parent_(parent) {}
    std::optional<fs::path> destinationFolder() override {
        // Static, so the folder chosen last is offered again for every later export in this run of
        // the program; a cancelled choice leaves it as it was.
        static QString last;
        const QString dir = QFileDialog::getExistingDirectory(parent_, "Export To", last);
        if (dir.isEmpty()) return std::nullopt;
        last = dir;
        return qt::toPath(dir);
    }
    bool chooseCurves(const std::vector<ExportCurveChoice>& choices, ExportCurveList& list) override {
        SelectLogsToExport dlg(choices, list, parent_);
        const bool chosen = dlg.exec() == QDialog::Accepted;
        // Ticks are taken as they are clicked, so they stay for the next export even after Cancel.
        list = dlg.curveList();
        return chosen;
    }

private:
    QWidget* parent_;
};

} // namespace

SelectLogsToExport::SelectLogsToExport(const std::vector<ExportCurveChoice>& choices,
                                       const ExportCurveList& list, QWidget* parent)
    : QDialog(parent), list_(list) {
    setObjectName("SelectLogsToExport");
    setWindowTitle("Select Curves to Export");
    auto* frame = new QGroupBox("Current Logs", this);
    List1 = new QListWidget(frame);
    auto* fl = new QVBoxLayout(frame);
    fl->addWidget(List1);
    // Items pair with list entries by position: item n starts ticked only if entry n exists and is
    // selected, so choices past the end of the list start unticked.
    for (std::size_t n = 0; n < choices.size(); ++n) {
        auto* item = new QListWidgetItem(qt::fromUtf8(choices[n].listText), List1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(n < list_.size() && list_[n].selected ? Qt::Checked : Qt::Unchecked);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* l = new QVBoxLayout(this);
    l->addWidget(frame);
    l->addWidget(buttons);
    resize(260, 420);
}

// Overwrites the selected flag only for indexes that have both an item and an entry. Entries past
// the last item keep their stored flag, and items past the end of the list are dropped.
ExportCurveList SelectLogsToExport::curveList() const {
    ExportCurveList out = list_;
    for (int i = 0; i < List1->count() && std::size_t(i) < out.size(); ++i)
        out[std::size_t(i)].selected = List1->item(i)->checkState() == Qt::Checked;
    return out;
}

ExportDialog::ExportDialog(WellModel& model, QWidget* parent) : QDialog(parent), model_(model) {
    setObjectName("ExportDataBase");
    setWindowTitle("Export Custom Database");
    OptionSynopsis = new QCheckBox("SYNOPSIS", this);
    OptionWellReport = new QCheckBox("CREATE .RTF REPORTS", this);
    OptionLAS = new QCheckBox(".LAS", this);
    auto* version = new QGroupBox("LAS Version", this);
    LAS20 = new QRadioButton("2.0", version);
    LAS30 = new QRadioButton("3.0", version);
    auto* vl = new QHBoxLayout(version);
    vl->addWidget(LAS20);
    vl->addWidget(LAS30);
    Combo1 = new QComboBox(this);
    Filename = new QLineEdit(this);
    List1 = new QListWidget(this);
    OKbutton = new QPushButton("OK/Go/Create", this);
    CancelButton = new QPushButton("Cancel/Quit", this);
    auto* sharing = new QGroupBox("Sharing the log", this);
    OptionWitsml = new QCheckBox("WITSML 1.4.1.1 (log and mud log)", sharing);
    OptionHtml = new QCheckBox("HTML page of the log", sharing);
    auto* sl = new QVBoxLayout(sharing);
    sl->addWidget(OptionWitsml);
    sl->addWidget(OptionHtml);

    auto* form = new QVBoxLayout(this);
    form->addWidget(OptionSynopsis);
    form->addWidget(OptionWellReport);
    form->addWidget(OptionLAS);
    form->addWidget(version);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Interval:", this));
    row->addWidget(Combo1, 1);
    form->addLayout(row);
    row = new QHBoxLayout;
    row->addWidget(new QLabel("Output Filename:", this));
    row->addWidget(Filename, 1);
    form->addLayout(row);
    form->addWidget(List1);
    form->addWidget(sharing);
    auto* note = new QLabel(kConversionCodesNote, this);
    note->setObjectName("ManualNote");
    note->setWordWrap(true);
    form->addWidget(note);
    row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(OKbutton);
    row->addWidget(CancelButton);
    form->addLayout(row);

    // 3.0 writes half steps whichever way it gets chosen (mouse, keys, settings).
    connect(LAS30, &QRadioButton::toggled, this, [this](bool on) {
        // Index 1 is the half step. LAS20 and LAS30 share a parent, so they are exclusive: picking
        // 2.0 sends toggled(false) here and the combo is enabled again.
        if (on) Combo1->setCurrentIndex(1);
        Combo1->setEnabled(!on);
    });
    connect(OKbutton, &QPushButton::clicked, this, &ExportDialog::runExportFromDialog);
    connect(CancelButton, &QPushButton::clicked, this, &ExportDialog::cancelExport);

    try {
        fs::create_directories(resolveNoCase(model_.paths.depthRecord.parent_path() / "records"));
    } catch (const std::exception&) {
        // The synopsis makes the folder again when it writes, and says so if it cannot.
    }
    // Any depth unit other than METER, in any letter case, is shown as feet.
    const bool metres = toUpperAscii(model_.header.depthUnits()) == "METER";
    const std::string unitWord = metres ? "Meters" : "Feet  ";
    // The entries are the step divided by 1, 2, 5 and 10, to two places; a 0.5 step gives 0.50,
    // 0.25, 0.10 and 0.05. They must exist before restoreSettings, so that the remembered index
    // can be range-checked and the 3.0 handler can move to index 1.
    for (int d : {1, 2, 5, 10})
        Combo1->addItem(qt::fromUtf8(fixedNumber(model_.step / d, 2) + "  " + unitWord));
    Combo1->setCurrentIndex(0);
    OptionWellReport->setChecked(false);
    OptionWellReport->setEnabled(false);
    OptionHtml->setEnabled(false);
    restoreSettings();
    // The formats are listed after the settings are restored and always start unticked; item f
    // stands for DataBaseFormat(f), which runExportFromDialog relies on.
    for (int f = 0; f < kDataBaseFormatCount; ++f) {
        auto* item = new QListWidgetItem(qt::fromUtf8(dataBaseFormatName(DataBaseFormat(f))), List1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void ExportDialog::restoreSettings() {
    const ExportSettings& s = exportMemory().settings;
    OptionSynopsis->setChecked(s.synopsis);
    OptionLAS->setChecked(s.las);
    if (s.las30)
        LAS30->setChecked(true);
    else
        LAS20->setChecked(true);
    // With 3.0 chosen, the toggled handler has already set index 1; an out-of-range remembered
    // index leaves the combo at 0.
    if (!s.las30 && s.intervalIndex >= 0 && s.intervalIndex < Combo1->count())
        Combo1->setCurrentIndex(s.intervalIndex);
    Filename->setText(qt::fromUtf8(s.fileName));
    OptionWitsml->setChecked(s.witsml);
    // The page's box stays off until a page writer is handed over.
    OptionHtml->setChecked(OptionHtml->isEnabled() && s.html);
}

ExportSettings ExportDialog::settings() const {
    ExportSettings s;
    s.synopsis = OptionSynopsis->isChecked();
    s.report = OptionWellReport->isChecked();
    s.las = OptionLAS->isChecked();
    s.las20 = LAS20->isChecked();
    s.las30 = LAS30->isChecked();
    // currentIndex is -1 when the combo is empty, and that is stored as 0.
    s.intervalIndex = std::max(0, Combo1->currentIndex());
    s.fileName = qt::toUtf8(Filename->text());
    s.witsml = OptionWitsml->isChecked();
    // A box greyed out for want of a page writer keeps the choice made where there was one.
    s.html = OptionHtml->isEnabled() ? OptionHtml->isChecked() : exportMemory().settings.html;
    return s;
}

void ExportDialog::cancelExport() {
    // Saved before closing so that the next form opens with these choices; when the form was
    // opened through showExportDataBase, close also deletes it.
    exportMemory().settings = settings();
    close();
}

void ExportDialog::runExportFromDialog() {
    ExportRequest request;
    request.settings = settings();
    request.dictionary = dictionary_;
    // Format ticks are read by list position, bounded by both the format count and the items
    // present.
    for (int f = 0; f < kDataBaseFormatCount && f < List1->count(); ++f)
        request.formats[std::size_t(f)] = List1->item(f)->checkState() == Qt::Checked;

    MessageBoxSink boxes(this);
    DialogQuestions dialogs(this);
    // A sink or question object set on the dialog takes precedence over the local message boxes
    // and folder chooser, which live only for this call.
    MessageSink& sink = sink_ ? *sink_ : boxes;
    ExportQuestions& questions = questions_ ? *questions_ : dialogs;

    // The progress box and the wait pointer come with the first written byte,
    // once every question has been answered: made earlier, the box would sit
    // over the folder question and hold it.
    std::unique_ptr<QProgressDialog> progress;
    // A greyed report box sends an empty function, and HTML is asked for only while its box is
    // enabled.
    request.wellReport = OptionWellReport->isEnabled() ? wellReport_ : WellReportFn();
    request.witsml = request.settings.witsml;
    request.html = OptionHtml->isEnabled() && request.settings.html;
    request.htmlPage = htmlPage_;
    summary_ = runExportRequest(model_, request, questions, sink, [&](double f) {
        if (!progress) {
            setWindowTitle("Working");
            QApplication::setOverrideCursor(Qt::WaitCursor);
            // The fraction f is scaled to 0..1000. An empty cancel text gives the box no Cancel
            // button, and processEvents lets it repaint while the export runs.
            progress = std::make_unique<QProgressDialog>("Exporting...", QString(), 0, 1000, this);
            progress->setObjectName("ExportProgress");
            progress->setWindowModality(Qt::WindowModal);
            progress->setMinimumDuration(300);
        }
        progress->setValue(int(f * 1000));
        QApplication::processEvents();
    });
    // The wait cursor was pushed only when the box was made, so it is restored only then, keeping
    // the override cursors balanced.
    if (progress) {
        QApplication::restoreOverrideCursor();
        progress.reset();
    }
    setWindowTitle("Export Custom Database");
    if (summary_.ran) sink.message(summary_.text());
    // A run that did not happen leaves the form open with its choices; a finished one shows the
    // summary and closes.
    if (summary_.ran) {
        setWindowTitle("Finished");
        close();
    }
}

void ExportDialog::setWellReport(WellReportFn report) {
    wellReport_ = std::move(report);
    // An empty function greys the box; a real one ticks it only if the remembered settings asked
    // for a report.
    OptionWellReport->setEnabled(bool(wellReport_));
    OptionWellReport->setChecked(wellReport_ && exportMemory().settings.report);
}

void ExportDialog::setHtmlPage(HtmlPageFn page) {
    htmlPage_ = std::move(page);
    OptionHtml->setEnabled(bool(htmlPage_));
    OptionHtml->setChecked(htmlPage_ && exportMemory().settings.html);
}

namespace {
// QPointer turns null when the form is deleted, so a closed form is never raised.
QPointer<ExportDialog> g_open;
}

ExportDialog* openExportDataBase() {
    return g_open;
}

void showExportDataBase(QWidget* parent, WellModel& model, const Dictionary* dictionary,
                        ExportDialog::WellReportFn wellReport, ExportDialog::HtmlPageFn htmlPage) {
    // One form at a time: "&Export" again brings the open one to the front.
    if (g_open && g_open->isVisible()) {
        g_open->raise();
        g_open->activateWindow();
        return;
    }
    // A form that exists but is hidden is not reused; a new one takes its place in g_open. The
    // form is modeless, so the log stays usable while it is open.
    auto* dlg = new ExportDialog(model, parent);
    dlg->setDictionary(dictionary);
    dlg->setWellReport(std::move(wellReport));
    dlg->setHtmlPage(std::move(htmlPage));
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->setModal(false);
    g_open = dlg;
    dlg->show();
}

} // namespace vt::exports
