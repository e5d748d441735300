/*
 * Runs the plot dialog: it builds the controls, picks a system printer or the "PDF file" target,
 * keeps a page set-up per printer as a small text record, and runs print jobs into one document
 * that stays open across jobs. showPrinterOutputForm calls load, which calls activate; activate
 * then calls selectSavedPrinter, which calls selectPrinter. "Go" (startPrint) checks the paper,
 * opens the document once through openDocument and hands it to runPrintJob. "Output" (finishPrint)
 * ends the document and deletes the dialog. The members job_, printer_, document_ and
 * currentPrinter_ are shared by all of these, and while document_ exists selectPrinter changes
 * nothing, so the printer a document draws on is never replaced under it.
 */
#include "plot/printer_output_form.h"

#include <cmath>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "plot/gas_ratio_track.h"
#include "plot/print_document.h"
#include "plot/print_job.h"
#include "plot/printed_header.h"
#include "plot/system_printer.h"
#include "wellfile/atomic_file.h"
#include "wellfile/error_log.h"
#include "wellfile/file_io.h"
#include "wellfile/numbers.h"
#include "wellfile/program_folder.h"
#include "wellfile/text_fields.h"
#include "widgets/message_box_sink.h"
#include "widgets/qt_text.h"

namespace vt::plot {

namespace {

constexpr const char* kCaption = "VT Graphics Plotter";
// The first line of every page set-up record; parse refuses any record whose first trimmed line
// differs.
constexpr const char* kDocSettingsMagic = "Veltrum page set-up 1";

// What mends a paper the layout refuses.
QString paperHint(Layout layout, const PaperRefusal& refusal) {
    // A refusal that mentions "length" asks for a longer paper in either layout; any other refusal
    // is taken as too narrow and gets the width hint for its layout.
    if (refusal.text.find("length") != std::string::npos)
        return "Choose a longer paper under \"printer setup\".";
    if (layout == Layout::Wide)
        return "Choose Landscape or a paper at least 11 inches wide under \"printer setup\", or the narrow "
               "layout.";
    return "Choose a paper at least 8.5 inches wide (or Landscape) under \"printer setup\".";
}

// The print resolution of each "Print Quality" entry.
int qualityDpi(int quality) {
    // Index 0 (Draft) gives 150 dpi and index 3 (High) gives 1200. The clamp maps no selection
    // (-1) to 150 and any index above 3 to 1200.
    static constexpr int kDpi[] = {150, 300, 600, 1200};
    return kDpi[std::clamp(quality, 0, 3)];
}

} // namespace

// ---- DocSettings

std::optional<DocSettings> DocSettings::parse(const QByteArray& bytes) {
    // Blank lines are skipped and unknown keys are ignored. Only "size" is required; orientation
    // defaults to portrait and margins to zero. For example, "size=612x792" alone gives a 612 by
    // 792 point portrait page with no margins.
    const QList<QByteArray> lines = bytes.split('\n');
    if (lines.isEmpty() || lines[0].trimmed() != kDocSettingsMagic) return std::nullopt;
    double w = 0, h = 0;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins;
    bool haveSize = false;
    for (const QByteArray& raw : lines.mid(1)) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty()) continue;
        const int eq = line.indexOf('=');
        // A non-blank line without "=" spoils the whole record rather than being skipped.
        if (eq < 0) return std::nullopt;
        const QByteArray key = line.left(eq), value = line.mid(eq + 1);
        if (key == "size") {
            // "612x792" gives two parts; "612" or "612x792x1" has the wrong count and is refused.
            const QList<QByteArray> p = value.split('x');
            if (p.size() != 2) return std::nullopt;
            const auto pw = parseNumber(qt::toUtf8(p[0])), ph = parseNumber(qt::toUtf8(p[1]));
            if (!pw || !ph) return std::nullopt;
            w = *pw;
            h = *ph;
            // Written as a negation so that a NaN width or height fails as well.
            if (!(w > 0 && h > 0 && w < 100000 && h < 100000)) return std::nullopt;
            haveSize = true;
        } else if (key == "orientation") {
            if (value == "landscape")
                orientation = QPageLayout::Landscape;
            else if (value != "portrait")
                return std::nullopt;
        } else if (key == "margins") {
            const QList<QByteArray> p = value.split(',');
            if (p.size() != 4) return std::nullopt;
            double m[4];
            for (int i = 0; i < 4; ++i) {
                const auto v = parseNumber(qt::toUtf8(p[i]));
                // Each of the four margins must lie between 0 and 10000 points, or the record is
                // refused.
                if (!v || *v < 0 || *v > 10000) return std::nullopt;
                m[i] = *v;
            }
            margins = QMarginsF(m[0], m[1], m[2], m[3]);
        }
    }
    // A record with no size line is refused even if every other line parsed.
    if (!haveSize) return std::nullopt;
    DocSettings s;
    // Both the page size and the margins are read in points, the same unit serialise writes.
    s.layout =
        QPageLayout(QPageSize(QSizeF(w, h), QPageSize::Point), orientation, margins, QPageLayout::Point);
    return s;
}

QByteArray DocSettings::serialise() const {
    // Writes the three keys parse reads, in points, with numbers as shortestNumber writes them, so
    // parsing the output gives back the same layout. For example: "size=612x792",
    // "orientation=portrait", "margins=0,0,0,0".
    const QSizeF size = layout.pageSize().size(QPageSize::Point);
    const QMarginsF m = layout.margins(QPageLayout::Point);
    QByteArray out = QByteArray(kDocSettingsMagic) + "\n";
    auto number = [](double v) { return QByteArray::fromStdString(shortestNumber(v)); };
    out += "size=" + number(size.width()) + "x" + number(size.height()) + "\n";
    out += QByteArray("orientation=") +
           (layout.orientation() == QPageLayout::Landscape ? "landscape" : "portrait") + "\n";
    out += "margins=" + number(m.left()) + "," + number(m.top()) + "," + number(m.right()) + "," +
           number(m.bottom()) + "\n";
    return out;
}

// ---- the dialog

PrinterOutputForm::PrinterOutputForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(kCaption);
    setModal(true);
    // The message boxes receive messages until setMessageSink sets another sink; see sink().
    boxes_ = std::make_unique<MessageBoxSink>(this);
    buildControls();
}

PrinterOutputForm::~PrinterOutputForm() = default;

void PrinterOutputForm::buildControls() {
    auto* top = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    top->addLayout(columns);

    auto* printerBox = new QGroupBox("Select default printer for VT");
    auto* pl = new QGridLayout(printerBox);
    printerList_ = new QComboBox;
    printerList_->setEditable(false);
    setButton_ = new QPushButton("Set");
    setupButton_ = new QPushButton("printer setup");
    pl->addWidget(printerList_, 0, 0, 1, 2);
    pl->addWidget(setButton_, 1, 0);
    pl->addWidget(setupButton_, 1, 1);
    left->addWidget(printerBox);

    auto* rangeBox = new QGroupBox("Depth Range");
    auto* rl = new QGridLayout(rangeBox);
    fromBox_ = new QLineEdit;
    toBox_ = new QLineEdit;
    infoLabel_ = new QLabel;
    rl->addWidget(new QLabel("From:"), 0, 0);
    rl->addWidget(fromBox_, 0, 1);
    rl->addWidget(new QLabel("To:"), 1, 0);
    rl->addWidget(toBox_, 1, 1);
    rl->addWidget(infoLabel_, 2, 0, 1, 2);
    left->addWidget(rangeBox);

    auto* optionsBox = new QGroupBox("Log Options");
    auto* ol = new QVBoxLayout(optionsBox);
    logTick_ = new QCheckBox("Log");
    headersTick_ = new QCheckBox("Headers");
    colourTick_ = new QCheckBox("Color");
    cutSheetTick_ = new QCheckBox("Cut Sheet");
    expandedTick_ = new QCheckBox("Expanded Header");
    coresTick_ = new QCheckBox(" Append All Cores");
    lowPorosityTick_ = new QCheckBox("Low Porosity Scale");
    logTick_->setChecked(true);
    headersTick_->setChecked(true);
    auto* coresRow = new QHBoxLayout;
    coresRow->addWidget(coresTick_);
    coresRow->addWidget(new QLabel("(Cores)"));
    coresRow->addStretch();
    for (QWidget* w :
         std::initializer_list<QWidget*>{logTick_, headersTick_, colourTick_, cutSheetTick_, expandedTick_})
        ol->addWidget(w);
    ol->addLayout(coresRow);
    ol->addWidget(lowPorosityTick_);
    left->addWidget(optionsBox);

    auto* scaleBox = new QGroupBox("Scale of plot");
    auto* sl = new QGridLayout(scaleBox);
    scaleGroup_ = new QButtonGroup(this);
    int i = 0;
    // Each radio button's id is its scale, so checkedId yields the scale itself with no lookup.
    for (int s : kPrintScales) {
        auto* r = new QRadioButton(QString("1:%1").arg(s));
        scaleGroup_->addButton(r, s);
        // Four buttons to a row: the sixth scale (i = 5) goes to row 1, column 1.
        sl->addWidget(r, i / 4, i % 4);
        ++i;
    }
    // 1:240 starts checked; settings() also falls back to 240 when nothing is checked.
    scaleGroup_->button(240)->setChecked(true);
    right->addWidget(scaleBox);

    auto* printBox = new QGroupBox("Print Options");
    auto* pg = new QGridLayout(printBox);
    narrowOption_ = new QRadioButton("Narrow Plot");
    wideOption_ = new QRadioButton("Wide Plot");
    narrowOption_->setChecked(true);
    wysiwygTick_ = new QCheckBox("WYSIWYG");
    logoList_ = new QComboBox;
    logoList_->setPlaceholderText("Select Logo");
    clientLogoList_ = new QComboBox;
    clientLogoList_->setPlaceholderText("Select Client Logo");
    depthIndicatorList_ = new QComboBox;
    depthIndicatorList_->setPlaceholderText("Depth indicator");
    filenameTick_ = new QCheckBox("Print Filename");
    qualityList_ = new QComboBox;
    resolutionLabel_ = new QLabel;
    pg->addWidget(narrowOption_, 0, 0);
    pg->addWidget(wideOption_, 0, 1);
    pg->addWidget(wysiwygTick_, 1, 0);
    pg->addWidget(filenameTick_, 1, 1);
    pg->addWidget(logoList_, 2, 0);
    pg->addWidget(clientLogoList_, 2, 1);
    pg->addWidget(depthIndicatorList_, 3, 0);
    pg->addWidget(new QLabel("Print Quality"), 4, 0);
    pg->addWidget(qualityList_, 4, 1);
    pg->addWidget(resolutionLabel_, 5, 0, 1, 2);
    right->addWidget(printBox);

    auto* copiesBox = new QGroupBox("Copies");
    auto* cl = new QGridLayout(copiesBox);
    copiesBox_ = new QLineEdit;
    pageLabel_ = new QLabel("Working on Page:  ");
    cl->addWidget(new QLabel("Copies:"), 0, 0);
    cl->addWidget(copiesBox_, 0, 1);
    cl->addWidget(pageLabel_, 1, 0, 1, 2);
    right->addWidget(copiesBox);

    auto* buttons = new QHBoxLayout;
    goButton_ = new QPushButton("Go");
    cancelButton_ = new QPushButton("Cancel/Next Print Job");
    outputButton_ = new QPushButton("Output");
    buttons->addWidget(goButton_);
    buttons->addWidget(cancelButton_);
    buttons->addWidget(outputButton_);
    top->addLayout(buttons);

    // Entering a box selects its whole text.
    for (QLineEdit* box : {fromBox_, toBox_, copiesBox_})
        box->installEventFilter(this);
    connect(goButton_, &QPushButton::clicked, this, &PrinterOutputForm::startPrint);
    connect(cancelButton_, &QPushButton::clicked, this, &PrinterOutputForm::hideForm);
    connect(outputButton_, &QPushButton::clicked, this, &PrinterOutputForm::finishPrint);
    connect(setButton_, &QPushButton::clicked, this, &PrinterOutputForm::setDefaultPrinter);
    connect(setupButton_, &QPushButton::clicked, this, &PrinterOutputForm::openPrinterSetup);
    // A quality change retunes the printer only while no document is open, because an open
    // document keeps the resolution it started with. The label is refreshed either way.
    connect(qualityList_, &QComboBox::currentIndexChanged, this, [this](int) {
        if (printer_ && !document_) printer_->setResolution(qualityDpi(qualityList_->currentIndex()));
        showResolution();
    });
    // Connected to activated, which fires only on a user's pick, so activate's own setCurrentIndex
    // does not build a new printer.
    connect(printerList_, &QComboBox::activated, this, [this](int) {
        if (!document_) selectPrinter(printerList_->currentText());
    });
}

void PrinterOutputForm::load(const WellModel& model) {
    model_ = model;
    // A legend counts as printed only while a document is still open; a new document starts with
    // the legend not yet printed.
    job_.legendPrinted = job_.legendPrinted && document_ != nullptr;
    printCopy_ = initPrintVars(model_);
    setWindowTitle("Printing: " + qt::fromPath(model_.paths.depthRecord));
    // Cores found beside the log are appended unless the user says otherwise.
    coresTick_->setChecked(!detectCoreFiles(model_.paths.depthRecord.parent_path()).empty());
    fromBox_->setText(qt::fromUtf8(shortestNumber(printCopy_.start())));
    toBox_->setText(qt::fromUtf8(shortestNumber(printCopy_.stop())));
    printerList_->clear();
    for (const QString& n : QPrinterInfo::availablePrinterNames())
        printerList_->addItem(n);
    printerList_->addItem(kPdfTarget);
    // A printer is chosen only on the first load; later loads keep whatever printer is current.
    if (currentPrinter_.isEmpty()) {
        const QString def = QPrinterInfo::defaultPrinterName();
        selectPrinter(def.isEmpty() ? QString(kPdfTarget) : def);
    }
    activate();
}

void PrinterOutputForm::activate() {
    // Leaves the lists alone while a job is drawing, since the job may still be reading them.
    if (job_.printing) return;
    logoList_->clear();
    logoList_->addItems({"None", "Quorvath logo", "KTRX logo", "Tessan logo", "Halcrest Logo", "Ravenoil"});
    // Index -1 shows the placeholder, so settings() reads an empty logo name until the user picks
    // one.
    logoList_->setCurrentIndex(-1);
    const int wellScale = printCopy_.header.scale();
    if (auto* b = scaleGroup_->button(defaultPrintScale(wellScale))) b->setChecked(true);
    // Overwrites the From text set in load with the start truncated toward zero: 1234.7 becomes
    // "1234".
    fromBox_->setText(qt::fromUtf8(integerText(static_cast<long long>(std::trunc(printCopy_.start())))));
    clientLogoList_->clear();
    clientLogoList_->addItem("Not Listed");
    const QDir logos(qt::fromPath(programFolderPath() / "ClientLogos"));
    for (const QString& f : logos.entryList({"*.bmp", "*.BMP"}, QDir::Files, QDir::Name))
        clientLogoList_->addItem(f.toLower());
    clientLogoList_->setCurrentIndex(-1);
    depthIndicatorList_->clear();
    depthIndicatorList_->addItems({"10 m", "25 m", "50 m"});
    const bool metric = isMetric(printCopy_);
    depthIndicatorList_->setEnabled(metric);
    // Only metric wells get an indicator. Otherwise the list stays empty, and settings() turns its
    // empty text into 50.
    depthIndicatorList_->setCurrentIndex(metric ? 0 : -1);
    setWindowTitle("Searching for end of well");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const double end = findEndOfData(printCopy_);
    QApplication::restoreOverrideCursor();
    toBox_->setText(qt::fromUtf8(integerText(static_cast<long long>(std::trunc(end)))));
    infoLabel_->setText("Workspace to " + qt::fromUtf8(freeNumber(printCopy_.stop())));
    // Signals are blocked so that resetting the list to Draft does not run the quality handler
    // while the printer is being chosen.
    qualityList_->blockSignals(true);
    qualityList_->clear();
    qualityList_->addItems({"Draft", "Low", "Medium", "High"});
    qualityList_->setCurrentIndex(0);
    qualityList_->blockSignals(false);
    selectSavedPrinter();
    setWindowTitle(currentPrinter_ + " " + (printer_ ? printer_->printerName() : QString()));
    // MatchFixedString compares without case, so a saved name in different case still selects its
    // list entry.
    const int at = printerList_->findText(currentPrinter_, Qt::MatchFixedString);
    if (at >= 0) printerList_->setCurrentIndex(at);
    showResolution();
}

bool PrinterOutputForm::isPdfTarget() const {
    return currentPrinter_ == kPdfTarget;
}

void PrinterOutputForm::selectPrinter(const QString& name) {
    // This guard also keeps the SystemPrinter made in openDocument pointing at a printer that
    // stays alive.
    if (document_) return; // a document in progress keeps its printer
    currentPrinter_ = name;
    if (name == kPdfTarget) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setPageSize(QPageSize(QPageSize::Letter));
        printer_->setFullPage(true);
    } else {
        printer_ = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
    }
    // Resolution follows the quality list; with no list it uses Draft's 150 dpi.
    printer_->setResolution(qualityDpi(qualityList_ ? qualityList_->currentIndex() : 0));
    const fs::path file = docSettingsFile(programFolderPath(), qt::toUtf8(name));
    QFile f(qt::fromPath(file));
    // A missing or unparsable file leaves the printer's defaults and the kept settings as they
    // were. A good record applies its layout and is stored, re-serialised, in the job.
    if (f.open(QIODevice::ReadOnly)) {
        if (auto s = DocSettings::parse(f.readAll())) {
            printer_->setPageLayout(s->layout);
            const QByteArray bytes = s->serialise();
            job_.savedDeviceSettings.assign(bytes.begin(), bytes.end());
        }
    }
}

void PrinterOutputForm::selectSavedPrinter() {
    std::vector<std::string> names;
    for (int i = 0; i < printerList_->count(); ++i)
        names.push_back(qt::toUtf8(printerList_->itemText(i)));
    const int match = matchSavedPrinter(names, readDefaultPrinter(programFolderPath()));
    if (match >= 0 && qt::fromUtf8(names[std::size_t(match)]) != currentPrinter_) {
        // Cleared before switching so the new printer does not inherit the old one's set-up when
        // it has no record of its own.
        job_.savedDeviceSettings.clear();
        selectPrinter(qt::fromUtf8(names[std::size_t(match)]));
    }
    if (!printer_) {
        cutSheetTick_->setChecked(true);
        return;
    }
    const PaperGeometry g = SystemPrinter::geometryOf(*printer_);
    // Sheet printers cannot print the top of a page; that band marks them.
    job_.cutSheetMargin = g.topOffset;
    // A nonzero band below 0.57 is raised to 0.57: 0.25 becomes 0.57, 0.8 stays 0.8, and 0 stays
    // 0, which means not cut sheet.
    if (job_.cutSheetMargin != 0 && job_.cutSheetMargin < 0.57) job_.cutSheetMargin = 0.57;
    cutSheetTick_->setChecked(g.topOffset != 0);
    // The PDF target always ticks Color; a system printer ticks it only when its geometry reports
    // colour.
    colourTick_->setChecked(isPdfTarget() || g.colour);
}

void PrinterOutputForm::showResolution() {
    if (!printer_) {
        resolutionLabel_->clear();
        return;
    }
    // The PDF target shows 600 because openDocument always makes the PDF at 600 dpi, whatever the
    // printer resolution is.
    const int dpi = isPdfTarget() ? 600 : printer_->resolution();
    resolutionLabel_->setText(QString("%1 x %2 dpi").arg(dpi).arg(dpi));
}

PrintSettings PrinterOutputForm::settings() const {
    PrintSettings s;
    s.fromText = qt::toUtf8(fromBox_->text());
    s.toText = qt::toUtf8(toBox_->text());
    s.log = logTick_->isChecked();
    s.headers = headersTick_->isChecked();
    s.colour = colourTick_->isChecked();
    s.cutSheet = cutSheetTick_->isChecked();
    s.expandedHeader = expandedTick_->isChecked();
    s.appendCores = coresTick_->isChecked();
    s.lowPorosityScale = lowPorosityTick_->isChecked();
    // With nothing checked, checkedId is -1 and the scale falls back to 240.
    s.scale = scaleGroup_->checkedId() > 0 ? scaleGroup_->checkedId() : 240;
    s.layout = wideOption_->isChecked() ? Layout::Wide : Layout::Narrow;
    s.wysiwyg = wysiwygTick_->isChecked();
    const QString di = depthIndicatorList_->currentText();
    // Only the exact list texts map to 10 or 25; "50 m" and an empty choice both give 50.
    s.depthIndicator = di == "10 m" ? 10 : di == "25 m" ? 25 : 50;
    s.printFilename = filenameTick_->isChecked();
    s.logo = qt::toUtf8(logoList_->currentText());
    s.clientLogo = qt::toUtf8(clientLogoList_->currentText());
    s.copiesText = qt::toUtf8(copiesBox_->text());
    // No selection (-1) reads as Draft (0).
    s.quality = std::max(0, qualityList_->currentIndex());
    // The print shows the gas ratios as the log window does.
    s.gasRatios = readGasRatiosChoice(programFolderPath());
    return s;
}

std::unique_ptr<PrintDocument> PrinterOutputForm::openDocument() {
    if (!printer_) selectPrinter(kPdfTarget);
    const int copies = copiesOf(qt::toUtf8(copiesBox_->text()));
    if (isPdfTarget()) {
        QString path = pdfPath_;
        // A path set through setPdfPath skips the dialog. Cancelling the dialog opens no document,
        // and a name without the extension gets it added: "well" becomes "well.pdf".
        if (path.isEmpty()) {
            const QString suggested = QDir(qt::fromPath(model_.paths.depthRecord.parent_path()))
                                          .filePath(qt::fromUtf8(trimBlanks(model_.wellName)) + ".pdf");
            path = QFileDialog::getSaveFileName(this, "Print to a PDF file", suggested, "PDF files (*.pdf)");
            if (path.isEmpty()) return nullptr;
            if (!path.endsWith(".pdf", Qt::CaseInsensitive)) path += ".pdf";
        }
        pdfWritten_ = path;
        // The PDF page takes the printer layout's full paper size in inches, so the page set-up
        // chosen for the PDF target sets its paper.
        const QRectF paper = printer_->pageLayout().fullRect(QPageLayout::Inch);
        auto doc = std::make_unique<PdfDocument>(qt::toPath(path), paper.width(), paper.height(), 600,
                                                 trimBlanks(model_.wellName));
        // A PDF that cannot be written is reported and returns no document, so startPrint stops
        // there.
        if (!doc->errorText().empty()) {
            message("The PDF file could not be written:\n" + qt::fromUtf8(doc->errorText()));
            return nullptr;
        }
        (void)copies; // a file is one copy; the viewer prints more
        return doc;
    }
    // Copies, resolution and document name are fixed here, when the document opens; later jobs
    // into the same document do not change them.
    printer_->setCopyCount(copies);
    printer_->setResolution(qualityDpi(qualityList_->currentIndex()));
    printer_->setDocName(qt::fromUtf8(trimBlanks(model_.wellName)));
    return std::make_unique<SystemPrinter>(*printer_);
}

void PrinterOutputForm::setBusy(bool busy) {
    // Disables every button and the printer list during runPrintJob, because keepAlive lets the
    // event loop run while a job draws.
    for (QWidget* w : std::initializer_list<QWidget*>{goButton_, cancelButton_, outputButton_, setButton_,
                                                      setupButton_, printerList_})
        w->setEnabled(!busy);
}

void PrinterOutputForm::message(const QString& text) {
    sink().message(qt::toUtf8(text));
}

MessageSink& PrinterOutputForm::sink() {
    return sink_ ? *sink_ : *boxes_;
}

QString PrinterOutputForm::pageLabelText() const {
    return pageLabel_->text();
}

void PrinterOutputForm::startPrint() {
    // One job at a time; a second "Go" while drawing is ignored.
    if (job_.printing || job_.jobActive) return;
    PrintSettings s = settings();
    const bool fresh = document_ == nullptr;
    // Only a fresh document checks the paper and asks for a PDF path; jobs that follow draw on the
    // same paper.
    if (fresh) {
        // The paper is checked before a PDF file is asked for, and the refusal
        // says which setting mends it.
        if (!printer_) selectPrinter(kPdfTarget);
        const QRectF paper = printer_->pageLayout().fullRect(QPageLayout::Inch);
        if (const PaperRefusal refusal = checkPaper(paper.width(), paper.height(), s.layout)) {
            message(qt::fromUtf8(refusal.text) + "\n" + paperHint(s.layout, refusal));
            return;
        }
        document_ = openDocument();
        if (!document_) return;
    }
    MessageSink& sink = this->sink();
    PrintHooks hooks;
    // Repaints at once, because the event loop runs only through keepAlive while a job draws.
    hooks.progress = [this](int page) {
        pageLabel_->setText("Working on Page:  " + qt::fromUtf8(integerText(page)));
        pageLabel_->repaint();
    };
    // User input is excluded so that clicks cannot re-enter the dialog in the middle of a job.
    hooks.keepAlive = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    installHeaderHooks(hooks, ensureProgramFolder(), sink);
    setBusy(true);
    const GoOutcome outcome = runPrintJob(job_, s, model_, *document_, sink, hooks);
    setBusy(false);
    // The job may change the log and header choices, and the ticks are updated to show what it
    // used.
    logTick_->setChecked(s.log);
    headersTick_->setChecked(s.headers);
    if (outcome == GoOutcome::Printed) {
        // Copies are fixed once a document has pages, so the box stays locked until "Output".
        copiesBox_->setEnabled(false);
        sink.message("Excellent, this printjob is completed, hit <output> to print.");
    }
    // A document that a refusal left empty is dropped, so a new paper choice counts.
    if (outcome != GoOutcome::Printed && fresh && document_ && document_->pageNumber() == 0)
        document_.reset();
}

void PrinterOutputForm::hideForm() {
    hide();
}

void PrinterOutputForm::finishPrint() {
    if (job_.printing) return;
    if (document_) {
        // Reports a failure with the document's error text. On success it reports the PDF path,
        // but only when a PDF was written.
        if (!finishPrintJob(job_, *document_))
            message("The print could not be finished.\n" + qt::fromUtf8(document_->errorText()));
        else if (!pdfWritten_.isEmpty())
            message("The PDF file was written to\n" + QDir::toNativeSeparators(pdfWritten_));
        document_.reset();
        pdfWritten_.clear();
    }
    // Resets the page position and the legend flag so the next document starts at the top of its
    // first page.
    job_.pagePos = 0;
    job_.legendPrinted = false;
    copiesBox_->setEnabled(true);
    hide();
    // Deleting the dialog nulls the QPointer in showPrinterOutputForm, so the next call builds a
    // fresh dialog.
    deleteLater(); // the next opening starts a new document
}

void PrinterOutputForm::setDefaultPrinter() {
    const QString name = printerList_->currentText();
    // A blank name is not written, but the saved printer is still read back and applied below.
    if (!name.trimmed().isEmpty() && !writeDefaultPrinter(programFolderPath(), qt::toUtf8(name)))
        writeErrorLog("PrinterOutputForm.Set_Click", 2, "DefaultPrinter.txt could not be written");
    selectSavedPrinter();
    setWindowTitle(currentPrinter_ + " " + (printer_ ? printer_->printerName() : QString()));
    showResolution();
}

void PrinterOutputForm::openPrinterSetup() {
    if (!printer_) {
        message("Sorry, could not open printer.\nPlease have your system administrator give you access.");
        return;
    }
    // An unknown name gives null printer info and passes; only a known printer that reports an
    // error state is refused.
    if (!isPdfTarget() && !QPrinterInfo::printerInfo(currentPrinter_).isNull() &&
        QPrinterInfo::printerInfo(currentPrinter_).state() == QPrinter::Error) {
        message("printer error");
        return;
    }
    QPageSetupDialog dialog(printer_.get(), this);
    // Cancelling the set-up leaves both the file and the kept settings unchanged.
    if (dialog.exec() != QDialog::Accepted) return;
    DocSettings s;
    s.layout = printer_->pageLayout();
    const QByteArray bytes = s.serialise();
    const fs::path file = docSettingsFile(programFolderPath(), qt::toUtf8(currentPrinter_));
    try {
        // The kept settings change only after the file is written; a write failure is logged and
        // leaves them as they were.
        writeWholeFile(file, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        job_.savedDeviceSettings.assign(bytes.begin(), bytes.end());
    } catch (const std::exception& e) {
        writeErrorLog("PrinterOutputForm.PrinterSetup_Click", 5, e.what());
    }
    // Re-reads the cut-sheet band and colour, since the new layout may change the printer's
    // geometry.
    selectSavedPrinter();
}

bool PrinterOutputForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, box, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

void PrinterOutputForm::closeEvent(QCloseEvent* event) {
    // Closing the window keeps the document, like "Cancel/Next Print Job".
    if (job_.printing) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void showPrinterOutputForm(QWidget* parent, const WellModel& model) {
    if (!model.isOpen()) return;
    // A single dialog serves every call until finishPrint deletes it, which nulls this pointer.
    static QPointer<PrinterOutputForm> form;
    if (!form) form = new PrinterOutputForm(parent);
    form->load(model);
    // Blocks until the dialog is hidden by "Cancel/Next Print Job", by "Output" or by closing the
    // window.
    form->exec();
    // The user's current folder follows the printed wellfile.
    QDir::setCurrent(qt::fromPath(model.paths.depthRecord.parent_path()));
}

} // namespace vt::plot
