// PrinterOutputForm: the plot dialog. It keeps one print document open across
// jobs: "Go" draws a job into it, "Cancel/Next Print Job" only hides the
// dialog so another wellfile's job can follow, "Output" ends the document.
#pragma once

#include <memory>
#include <optional>

#include <QDialog>
#include <QPageLayout>
#include <QString>

#include "plot/print_settings.h"
#include "wellfile/messages.h"
#include "wellfile/wellfile.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;

namespace vt::plot {

class PrintDocument;

// Shows the plot dialog for the open wellfile, modal to parent. The dialog and
// its document live on between calls until "Output" is pressed. Does nothing
// when no wellfile is open.
void showPrinterOutputForm(QWidget* parent, const WellModel& model);

// The page set-up we keep for a printer in "<device>.DocSettings": a short text
// record of our own. A file that does not parse is ignored.
struct DocSettings {
    QPageLayout layout;
    static std::optional<DocSettings> parse(const QByteArray& bytes);
    QByteArray serialise() const;
};

class PrinterOutputForm : public QDialog {
    Q_OBJECT
public:
    explicit PrinterOutputForm(QWidget* parent = nullptr);
    ~PrinterOutputForm() override;

    // Makes the print copy of the log and runs the activation steps.
    void load(const WellModel& model);
    // The choices of the dialog as the job reads them.
    PrintSettings settings() const;
    const PlotJob& job() const { return job_; }
    // The target "PDF file" writes to this path without asking (tests, scripts).
    void setPdfPath(const QString& path) { pdfPath_ = path; }
    // Where the dialog's messages go; message boxes unless set (tests script them).
    void setMessageSink(MessageSink* sink) { sink_ = sink; }
    QString pageLabelText() const;
    QString currentPrinter() const { return currentPrinter_; }

    // The buttons, callable from tests.
    void startPrint();
    void hideForm();
    void finishPrint();
    void setDefaultPrinter();
    void openPrinterSetup();

    static constexpr const char* kPdfTarget = "PDF file";

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void activate();
    void selectSavedPrinter();
    void selectPrinter(const QString& name);
    void showResolution();
    void setBusy(bool busy);
    bool isPdfTarget() const;
    std::unique_ptr<PrintDocument> openDocument();
    void message(const QString& text);
    MessageSink& sink();

    WellModel model_;
    WellModel printCopy_;
    PlotJob job_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<PrintDocument> document_;
    QString pdfPath_;
    QString pdfWritten_; // the PDF file of the document in the making
    MessageSink* sink_ = nullptr;
    std::unique_ptr<MessageSink> boxes_; // the message boxes, unless a sink is set
    QString currentPrinter_;

    QComboBox* printerList_ = nullptr;
    QPushButton* setButton_ = nullptr;
    QPushButton* setupButton_ = nullptr;
    QLineEdit* fromBox_ = nullptr;
    QLineEdit* toBox_ = nullptr;
    QLabel* infoLabel_ = nullptr;
    QCheckBox* logTick_ = nullptr;
    QCheckBox* headersTick_ = nullptr;
    QCheckBox* colourTick_ = nullptr;
    QCheckBox* cutSheetTick_ = nullptr;
    QCheckBox* expandedTick_ = nullptr;
    QCheckBox* coresTick_ = nullptr;
    QCheckBox* lowPorosityTick_ = nullptr;
    QButtonGroup* scaleGroup_ = nullptr;
    QRadioButton* narrowOption_ = nullptr;
    QRadioButton* wideOption_ = nullptr;
    QCheckBox* wysiwygTick_ = nullptr;
    QComboBox* logoList_ = nullptr;
    QComboBox* clientLogoList_ = nullptr;
    QComboBox* depthIndicatorList_ = nullptr;
    QCheckBox* filenameTick_ = nullptr;
    QComboBox* qualityList_ = nullptr;
    QLabel* resolutionLabel_ = nullptr;
    QLineEdit* copiesBox_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QPushButton* goButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* outputButton_ = nullptr;
};

} // namespace vt::plot
