#pragma once
// The export dialog ("Export Custom Database") and the curve selection
// ("Select Curves to Export"). The run itself is runExportRequest; these forms only
// collect the choices and show progress and the summary.

#include <QDialog>

#include <functional>

#include "export/export_run.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace vt::wellfile {
struct WellModel;
} // namespace vt::wellfile
namespace vt {
using namespace vt::wellfile;
} // namespace vt
namespace vt::exports {

class SelectLogsToExport : public QDialog {
    Q_OBJECT
public:
    SelectLogsToExport(const std::vector<ExportCurveChoice>& choices, const ExportCurveList& list,
                       QWidget* parent = nullptr);
    QListWidget* List1 = nullptr;
    // The ticks as they stand, one entry per choice.
    ExportCurveList curveList() const;

private:
    ExportCurveList list_;
};

class ExportDialog : public QDialog {
    Q_OBJECT
public:
    ExportDialog(WellModel& model, QWidget* parent = nullptr);

    QCheckBox* OptionSynopsis = nullptr;
    QCheckBox* OptionWellReport = nullptr;
    QCheckBox* OptionLAS = nullptr;
    QRadioButton* LAS20 = nullptr;
    QRadioButton* LAS30 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLineEdit* Filename = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* OKbutton = nullptr;
    QPushButton* CancelButton = nullptr;
    // Sharing the log: the WITSML documents and the page of the log.
    QCheckBox* OptionWitsml = nullptr;
    QCheckBox* OptionHtml = nullptr;

    // Tests answer the questions and read the messages; by default the
    // dialog asks with a folder chooser, the curve selection and message boxes.
    void setQuestions(ExportQuestions* q) { questions_ = q; }
    void setSink(MessageSink* s) { sink_ = s; }
    // The dictionary the window holds, so the client litho file knows the
    // words learned since start-up; none: vt.dic of the program folder.
    void setDictionary(const Dictionary* d) { dictionary_ = d; }
    // What "CREATE .RTF REPORTS" runs; setting one offers the option.
    using WellReportFn = std::function<std::vector<fs::path>(const fs::path& folder, MessageSink& sink)>;
    void setWellReport(WellReportFn report);
    // What writes the page of the log (the print library draws it); setting
    // one offers the option.
    using HtmlPageFn = std::function<fs::path(const WellModel& m, const fs::path& folder)>;
    void setHtmlPage(HtmlPageFn page);

    ExportSettings settings() const;
    const ExportSummary& lastSummary() const { return summary_; }

    void runExportFromDialog();
    void cancelExport();

private:
    void restoreSettings();
    WellModel& model_;
    ExportQuestions* questions_ = nullptr;
    MessageSink* sink_ = nullptr;
    const Dictionary* dictionary_ = nullptr;
    WellReportFn wellReport_;
    HtmlPageFn htmlPage_;
    ExportSummary summary_;
};

// What the main window's "&Export" calls: shows the dialog, not modal.
void showExportDataBase(QWidget* parent, WellModel& model, const Dictionary* dictionary = nullptr,
                        ExportDialog::WellReportFn wellReport = {}, ExportDialog::HtmlPageFn htmlPage = {});
// The dialog "&Export" showed last, while it is open.
ExportDialog* openExportDataBase();

} // namespace vt::exports

namespace vt {
using namespace vt::exports;
} // namespace vt
