#include "mainscreen/main_screen.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

#include <cmath>

#include "editing/depth_item_entry.h"
#include "editing/dictionary_editor.h"
#include "editing/edit_commands.h"
#include "export/export_data_base.h"
#include "header/well_properties.h"
#include "import/import_windows.h"
#include "import/las_import_window.h"
#include "logview/log_layers.h"
#include "logview/log_view.h"
#include "mainscreen/about_box.h"
#include "mainscreen/live_feed_window.h"
#include "mainscreen/log_editor.h"
#include "mainscreen/manual_window.h"
#include "mainscreen/menu_wiring.h"
#include "mainscreen/open_file_dialog.h"
#include "mainscreen/symbol_menus.h"
#include "mainscreen/toolbar_icons.h"
#include "plot/gas_ratio_track.h"
#include "plot/html_page.h"
#include "plot/printer_output_form.h"
#include "reports/report_menus.h"
#include "wellfile/error_log.h"
#include "wellfile/program_folder.h"
#include "wellfile/version.h"
#include "wellfile/well_lock.h"
#include "widgets/message_box_sink.h"
#include "widgets/qt_text.h"

namespace vt {

namespace fs = std::filesystem;

namespace {

// Passes every message on to whatever sink the window uses at the moment, so
// dialogs made once keep following it.
class ForwardingSink : public MessageSink {
public:
    explicit ForwardingSink(std::function<MessageSink&()> target) : target_(std::move(target)) {}
    void message(std::string_view text) override { target_().message(text); }
    bool askYesNo(std::string_view q) override { return target_().askYesNo(q); }
    Answer askYesNoCancel(std::string_view q) override { return target_().askYesNoCancel(q); }

private:
    std::function<MessageSink&()> target_;
};

// The tooltips of Toolbar1; the indices without one are separators.
const std::map<int, const char*>& toolbarTips() {
    static const std::map<int, const char*> kTips = {
        {1, "New"},           {2, "Open"},          {3, "Print"},          {4, "Backup"},
        {5, "Restore"},       {9, "Delete"},        {10, "Crop"},          {11, "Dictionary"},
        {15, "Text size"},    {16, "Left justify"}, {17, "Right justify"}, {21, "Litho Mode"},
        {22, "Acc Mode"},     {23, "Texture Mode"}, {24, "Fossil Mode"},   {25, "Edit Header"},
        {26, "Curve Adjust"}, {27, "Data Entry"},   {28, "Add Curve"},     {29, "Curve Attributes"},
        {30, "Scale Change"}, {31, "Edit Report"},  {32, "Word Report"},   {33, "Expenses"},
        {34, "Help"},
    };
    return kTips;
}

constexpr const char* kOpenFirst = "Please open or create a wellfile.";

} // namespace

const QStringList& viewerHiddenItems() {
    static const QStringList kHidden = {
        "MnuSymbols",         "MnuFontSize",         "MnuHelpManual",     "MnuFileSaveAs",
        "mnuFileExtendDepth", "MnuFileImport",       "mnuFileBackup",     "MnuFileExpandSamples",
        "MnuFileNew",         "MnuFileXMT",          "MnuFileAmPmReport", "MnuWellFileHelp",
        "mnuEditDelete",      "MnuEditDelRange",     "MnuEditSep",        "mnuEditCurves",
        "MnuEditAdjCurves",   "MnuEditHFCCalc",      "mnuEditCurveDefs",  "mnuEditScaleChanges",
        "MnuEditReport",      "MnuEditExcel",        "mnueditsep3",       "MnuEditDictionary",
        "MnuEditAddCurve",    "MnuEditCropDatabase", "MnuEditWord",       "MnuEditAnnotate",
        "MnuEditSep0",
    };
    return kHidden;
}

const QStringList& neverVisibleItems() {
    // "Add Curve" and "Crop Database" have no action: they are never offered.
    static const QStringList kNever = {"MnuEditCut", "MnuEditCopy", "MnuEditPaste", "MnuEditAddCurve",
                                       "MnuEditCropDatabase"};
    return kNever;
}

const QList<int>& commandlessButtons() {
    static const QList<int> kNone = {10, 28};
    return kNone;
}

const QList<int>& viewerDisabledButtons() {
    static const QList<int> kDisabled = {1,  4,  9,  10, 11, 15, 16, 17, 21, 22, 23,
                                         24, 25, 26, 27, 28, 29, 30, 31, 32, 33};
    return kDisabled;
}

MainScreen::MainScreen(const StartupOptions& options, QWidget* parent)
    : QMainWindow(parent), options_(options), editorProfile_(options.editorProfile) {
    setObjectName("MainScreen");
    setWindowTitle("Well Name");
    boxSink_ = std::make_unique<MessageBoxSink>(this);
    history_ = new editing::EditHistory(this);
    forwardSink_ = std::make_unique<ForwardingSink>([this]() -> MessageSink& { return sink(); });

    // The program folder holds the data files; the error log is written there.
    programFolder_ = ensureProgramFolder();
    ErrorLog::instance().setVersion(kVersionMajor, kVersionMinor, kVersionRevision);
    ErrorLog::instance().setContextProvider([this] {
        ErrorLogContext c;
        c.wellPath = model_.paths.depthRecord.string();
        c.topDepth = model_.isOpen() && logView_ ? model_.start() + logView_->scrollValue() * model_.step : 0;
        return c;
    });

    // 1. An archive on the command line is restored before the window is made (app/).

    // 2. The cache upper bound and the window cache belong to the model and the log view.
    model_.cacheUpperBound = kDefaultCacheUpperBound;
    logView_ = new LogView(this);
    logView_->setObjectName("Picture1");
    setCentralWidget(logView_);
    connect(logView_, &LogView::statusText, this, [this](const QString& t) { statusDepth_->setText(t); });
    connect(logView_, &LogView::userMessage, this,
            [this](const QString& t) { sink().message(qt::toUtf8(t)); });

    buildMenus();
    buildToolbar();
    buildStatusBar();
    mainscreen::wireMenus(*this);
    mainscreen::wireLiveFeed(*this);
    connect(logView_, &LogView::cameraPictureRequested, this,
            [this](const QString& path) { mainscreen::openSamplePicture(*this, path); });

    // 3. The start-up profile.
    applyProfile();
    if (editorProfile_) buildEditor();

    // 6. InitAll: the window's place and size, the tool family, "Symbol Hints",
    // the symbol bitmaps and the initial tools (the catalogue is built in).
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect area = s->availableGeometry();
        resize(std::min(area.width(), 994), std::min(area.height(), 614));
        move(area.topLeft());
    }
    initSymbols();

    // 8. The dictionary; a missing or unreadable vt.dic leaves it empty.
    dictionary_.load(programFolder_ / "vt.dic");

    // 9. send, recv and ClientLogos were made with the program folder.
    // 10. The printer check never stops the start-up.
    checkPrinter();
}

MainScreen::~MainScreen() {
    shutdown();
    ErrorLog::instance().setContextProvider(nullptr);
    // The windows that point into the model go before the model does.
    delete logEditor_;
    logEditor_ = nullptr;
    delete openDialog_;
    delete manual_;
    delete logView_;
}

// ---------------------------------------------------------------------------
// Building the window

QAction* MainScreen::addItem(QMenu* menu, const QString& name, const QString& caption,
                             std::function<void()> handler, const QKeySequence& shortcut) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    if (!shortcut.isEmpty()) a->setShortcut(shortcut);
    items_[name] = a;
    handlers_[name] = std::move(handler);
    connect(a, &QAction::triggered, this, [this, name] { runHandler(name); });
    return a;
}

QMenu* MainScreen::addMenu(QMenu* parent, const QString& name, const QString& caption) {
    QMenu* m = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    items_[name] = m->menuAction();
    menus_[name] = m;
    return m;
}

void MainScreen::buildMenus() {
    auto later = [this](const QString& what) { return [this, what] { notAvailable(what); }; };
    auto needsLog = [this](const QString& what) {
        return [this, what] {
            if (model_.isOpen()) notAvailable(what);
        };
    };
    auto noAction = std::function<void()>();
    // The archive and report commands get their handlers from mainscreen::wireMenus.
    auto wired = std::function<void()>();

    QMenu* file = addMenu(nullptr, "MnuFile", "&File");
    addItem(
        file, "MnuFileNew", "&New", [this] { MnuFileNew_click(); }, QKeySequence("Ctrl+N"));
    addItem(
        file, "MnuFileOpen", "&Open", [this] { MnuFileOpen_click(); }, QKeySequence("Ctrl+O"));
    addItem(file, "MnuFileSaveAs", "Save As", wired);
    addItem(file, "mnuFileExtendDepth", "&Extend Depth", wired);
    addItem(
        file, "MnuFilePrint", "Print ", [this] { MnuFilePrint_click(); }, QKeySequence("Ctrl+P"));
    addItem(file, "MnuFileXMT", "XMT File", wired);
    addItem(file, "MnuFileExpandSamples", "Expand Samples", wired);
    addItem(file, "MnuFileAmPmReport", "Create AM/PM Report", wired);
    QMenu* import = addMenu(file, "MnuFileImport", "&Import");
    // Imports change curve files: the log is repainted after each one that wrote.
    auto repaint = [this] { reloadIfOpen(); };
    addItem(import, "MnuImportQdump", "&Flarix Qdump Single Filament",
            [this, repaint] { runQdumpImport(this, model_, QdumpKind::Single, repaint); });
    addItem(import, "MnuImportQdump2", "Flarix Qdump Dual Filament",
            [this, repaint] { runQdumpImport(this, model_, QdumpKind::Dual, repaint); });
    addItem(import, "MnuImportASCII", "&ASCII", [this, repaint] { showAsciiImport(this, model_, repaint); });
    addItem(import, "MnuLASImport", "&LAS import", [this, repaint] {
        LASImport* w = showLasImport(this, model_, repaint);
        if (!w) return;
        // Items read from the file are entered like typed ones: under the well
        // lock, as one change the user can undo.
        w->enterItems = [this](const std::vector<depthitems::DepthItem>& items) {
            const WellLock lock(model_.paths.depthRecord.parent_path());
            editing::EditBatch batch(model_);
            const editing::ItemEntryResult r = editing::EnterDepthItems(batch, items);
            history_->record<editing::ImportItemsCommand>(batch.commit());
            return editing::itemEntrySummary(r);
        };
    });
    addItem(file, "MnuFileLiveFeed", "Live Feed...", wired);
    addItem(file, "MnuFileStopFeed", "Stop Live Feed", wired);
    addItem(
        file, "MnuFileExport", "&Export", [this] { MnuFileExport_click(); }, QKeySequence("Ctrl+X"));
    QMenu* backup = addMenu(file, "mnuFileBackup", "Backup");
    addItem(backup, "BackUpToVT", "To VT", wired);
    addItem(backup, "BackUpToViewer", "To Viewer", wired);
    addItem(
        file, "mnuFileRestoreWell", "Restore", [this] { mnuFileRestoreWell_click(); },
        QKeySequence("Ctrl+R"));
    file->addSeparator()->setObjectName("MnuFileSep");
    addItem(file, "mnuFileExit", "E&xit", [this] { close(); });

    QMenu* edit = addMenu(nullptr, "MnuEdit", "&Edit");
    addItem(edit, "MnuEditAnnotate", "Annotate", [this] { openCurveTool("MnuEditAnnotate"); });
    addItem(
        edit, "mnuEditDelete", "&Delete Selection",
        [this] {
            if (logEditor_) logEditor_->deleteSelection();
        },
        QKeySequence("Ctrl+D"));
    addItem(edit, "MnuEditDelRange", "Delete Range", [this] { openCurveTool("MnuEditDelRange"); });
    QAction* sep0 = edit->addSeparator();
    sep0->setObjectName("MnuEditSep0");
    items_["MnuEditSep0"] = sep0;
    // Cut, Copy and Paste belong to the text editor and are never shown.
    addItem(edit, "MnuEditCut", "Cu&t", noAction);
    addItem(edit, "MnuEditCopy", "&Copy", noAction);
    addItem(edit, "MnuEditPaste", "&Paste", noAction);
    addItem(edit, "mnuEditHeader", "&Header", [this] { mnuEditHeader_click(); });
    addItem(edit, "MnuViewSamples", "Sample &Viewer", [this] { mainscreen::openSamplePicture(*this, {}); });
    // The gas ratios over the gas track; the choice is the user's and outlives the run.
    QAction* gasRatios = addItem(edit, "MnuViewGasRatios", "Gas Ratios", [this] {
        const bool shown = items_["MnuViewGasRatios"]->isChecked();
        logView_->layers().curves.gasRatios = shown;
        if (!plot::writeGasRatiosChoice(programFolder_, shown))
            WriteErrorLog("MainScreen.MnuViewGasRatios_click", 0, "the Gas Ratios choice could not be kept");
        logView_->refreshPicture();
    });
    gasRatios->setCheckable(true);
    gasRatios->setChecked(plot::readGasRatiosChoice(programFolder_));
    logView_->layers().curves.gasRatios = gasRatios->isChecked();
    QAction* sep = edit->addSeparator();
    sep->setObjectName("MnuEditSep");
    items_["MnuEditSep"] = sep;
    addItem(edit, "mnuEditCurves", "Data Entry", [this] { openCurveTool("mnuEditCurves"); });
    addItem(edit, "MnuEditAdjCurves", "Adjust  Curves +/-", [this] { openCurveTool("MnuEditAdjCurves"); });
    addItem(edit, "MnuEditHFCCalc", "Apply HFC Calibration", [this] { openCurveTool("MnuEditHFCCalc"); });
    addItem(edit, "MnuEditAddCurve", "Add Curve", noAction);
    addItem(edit, "mnuEditCurveDefs", "Curve Attributes", [this] { openCurveTool("mnuEditCurveDefs"); });
    addItem(edit, "mnuEditScaleChanges", "Scale Changes", [this] { openCurveTool("mnuEditScaleChanges"); });
    QAction* sep3 = edit->addSeparator();
    sep3->setObjectName("mnueditsep3");
    items_["mnueditsep3"] = sep3;
    addItem(edit, "MnuEditReport", "Report   WellFile", wired);
    addItem(edit, "MnuEditWord", "Report   Word", wired);
    QMenu* excel = addMenu(edit, "MnuEditExcel", "Report   Excel");
    addItem(excel, "MnuExcelExpenses", "Expenses", wired);
    addItem(edit, "MnuEditCropDatabase", "Crop Database", noAction);
    addItem(edit, "MnuEditDictionary", "Dictionary", [this] { showDictionaryEditor(this, dictionary_); });

    QMenu* symbols = addMenu(nullptr, "MnuSymbols", "&Symbols");
    symbolMenus_ = new mainscreen::SymbolMenus(symbols, tools_, this);
    for (QAction* a : symbols->findChildren<QAction*>())
        if (!a->objectName().isEmpty() && !items_.count(a->objectName())) items_[a->objectName()] = a;
    for (QMenu* m : symbols->findChildren<QMenu*>())
        if (!m->objectName().isEmpty()) {
            menus_[m->objectName()] = m;
            if (!items_.count(m->objectName())) items_[m->objectName()] = m->menuAction();
        }
    connect(symbolMenus_, &mainscreen::SymbolMenus::toolChosen, this, [this](SymbolFamily f, int code) {
        tools_.choose(f, code);
        statusTool_->setText(qt::fromUtf8(tools_.description(f)));
        if (logEditor_ && (f == SymbolFamily::DepthLeft || f == SymbolFamily::DepthRight))
            logEditor_->depthItemChosen(f, code);
    });
    connect(symbolMenus_, &mainscreen::SymbolMenus::toolFamilyChosen, this, &MainScreen::chooseToolFamily);
    connect(symbolMenus_, &mainscreen::SymbolMenus::hintsToggled, this, [this](bool ticked) {
        const QString folder = qt::fromPath(programFolder_);
        bitmaps_.applyHints(folder, ticked, [](std::string_view routine, std::string_view description) {
            WriteErrorLog(routine, 0, description);
        });
        symbolMenus_->setBitmaps(bitmaps_);
        logView_->update();
    });
    // Every "Delete Item" deletes the selection, as "Delete Selection" does.
    connect(symbolMenus_, &mainscreen::SymbolMenus::deleteItemChosen, this,
            [this] { runHandler("mnuEditDelete"); });

    QMenu* text = addMenu(nullptr, "MnuFontSize", "Text");
    const char* sizes[3] = {"Small", "Medium", "Large"};
    for (int i = 0; i < 3; ++i)
        addItem(text, QStringLiteral("MnuFontsz(%1)").arg(i), sizes[i], [this, i] { setTextSize(i); });
    text->addSeparator()->setObjectName("MnuFontsz(3)");
    addItem(text, "MnuFontsz(4)", "Left Justify", [this] { setTextAlignment(Qt::AlignLeft); });
    addItem(text, "MnuFontsz(5)", "Right Justify", [this] { setTextAlignment(Qt::AlignRight); });
    // The size and the justification in use are ticked.
    for (int i : {0, 1, 2, 4, 5})
        menuItem(QStringLiteral("MnuFontsz(%1)").arg(i))->setCheckable(true);
    showTextChoice();

    QMenu* help = addMenu(nullptr, "MnuHelp", "&Help");
    addItem(help, "MnuAboutVT", "About VT", [this] { MnuAboutVT_click(); });
    addItem(help, "MnuHelpManual", "VT Help", [this] { showManual(1); });
    addItem(help, "MnuWellFileHelp", "WellFile Help", [this] { showManual(2); });
    addItem(help, "MnuHelpViewer", "VT Viewer Help", [this] { MnuHelpViewer_click(); });
}

void MainScreen::buildToolbar() {
    toolbar_ = addToolBar("Toolbar1");
    toolbar_->setObjectName("Toolbar1");
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    toolbar_->setIconSize(QSize(24, 24));
    toolbar_->setContextMenuPolicy(Qt::PreventContextMenu);
    const auto& tips = toolbarTips();
    for (int i = 1; i <= 34; ++i) {
        auto tip = tips.find(i);
        if (tip == tips.end()) {
            // Each run of three separators shows as one gap with a line.
            QAction* s = toolbar_->addSeparator();
            s->setObjectName(QStringLiteral("Toolbar1Separator%1").arg(i));
            s->setVisible(i == 7 || i == 13 || i == 19);
            buttons_[i] = s;
            continue;
        }
        auto* a = new QAction(mainscreen::toolbarIcon(i), tip->second, this);
        a->setObjectName(QStringLiteral("Toolbar1Button%1").arg(i));
        a->setToolTip(tip->second);
        toolbar_->addAction(a);
        buttons_[i] = a;
        connect(a, &QAction::triggered, this, [this, i] { Toolbar1_ButtonClick(i); });
    }
}

void MainScreen::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName("StatusBar1");
    statusDepth_ = new QLabel(bar);
    statusDepth_->setObjectName("Panel1");
    statusDepth_->setMinimumWidth(110);
    statusDepth_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    statusTool_ = new QLabel(bar);
    statusTool_->setObjectName("Panel2");
    statusTool_->setMinimumWidth(170);
    statusTool_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    statusNote_ = new QLabel(bar);
    statusNote_->setObjectName("Panel3");
    bar->addWidget(statusDepth_);
    bar->addWidget(statusTool_);
    bar->addWidget(statusNote_, 1);
}

void MainScreen::applyProfile() {
    if (editorProfile_) {
        for (const QString& name : neverVisibleItems())
            if (QAction* a = menuItem(name)) a->setVisible(false);
        for (auto& [i, b] : buttons_)
            if (!b->isSeparator()) b->setEnabled(!commandlessButtons().contains(i));
        menus_["MnuEdit"]->setTitle("&Edit");
        statusTool_->setVisible(true);
    } else {
        QAction* viewerHelp = menuItem("MnuHelpViewer");
        viewerHelp->setVisible(false);
        for (const QString& name : viewerHiddenItems())
            if (QAction* a = menuItem(name)) a->setVisible(false);
        for (const QString& name : neverVisibleItems())
            if (QAction* a = menuItem(name)) a->setVisible(false);
        menus_["MnuEdit"]->setTitle("View");
        for (int i : viewerDisabledButtons())
            buttons_[i]->setEnabled(false);
        viewerHelp->setVisible(true);
        // The viewer has no tools to describe.
        statusTool_->setVisible(false);
    }
}

void MainScreen::initSymbols() {
    const QString folder = qt::fromPath(programFolder_);
    auto onError = [](std::string_view routine, std::string_view description) {
        WriteErrorLog(routine, 0, description);
    };
    const logview::EnsureReport report = logview::ensureSymbolBitmaps(folder);
    for (const QString& name : report.failed)
        WriteErrorLog("InitAll", 7, "Cannot write " + qt::toUtf8(name));
    bitmaps_.buildAll(folder, symbolMenus_->symbolHints()->isChecked(), onError);
    symbolMenus_->setBitmaps(bitmaps_);
    symbolMenus_->showTools();
    statusTool_->setText(QString::fromUtf8(kNoToolText));
}

void MainScreen::checkPrinter() {
    // A PDF file is always there to print to, so a missing printer is only a
    // note in the status bar, never a box: start-up goes on without one.
    QString name = QPrinterInfo::defaultPrinterName();
    name.remove(QRegularExpression("[\\x00-\\x1f\\x7f]"));
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        startupNotes_ << "No printer is installed: printing goes to PDF files.";
    else if (name.trimmed().isEmpty())
        startupNotes_ << "No default printer is set: choose a printer or a PDF file when printing.";
    statusNote_->setText(startupNotes_.join("  "));
    statusNote_->setToolTip(startupNotes_.join("\n"));
}

void MainScreen::keyPressEvent(QKeyEvent* e) {
    // The log's keys work wherever the focus is in the window, unless a
    // control there took them first.
    if (logView_->scrollByKey(e->key(), e->modifiers()))
        e->accept();
    else
        QMainWindow::keyPressEvent(e);
}

// ---------------------------------------------------------------------------
// Access

QAction* MainScreen::menuItem(const QString& controlName) const {
    auto it = items_.find(controlName);
    return it == items_.end() ? nullptr : it->second;
}

QMenu* MainScreen::menu(const QString& controlName) const {
    auto it = menus_.find(controlName);
    return it == menus_.end() ? nullptr : it->second;
}

QList<QAction*> MainScreen::allMenuItems() const {
    QList<QAction*> out;
    for (const auto& [name, a] : items_)
        out << a;
    return out;
}

QAction* MainScreen::toolbarButton(int index) const {
    auto it = buttons_.find(index);
    return it == buttons_.end() ? nullptr : it->second;
}

void MainScreen::addStartupNote(const QString& note) {
    startupNotes_ << note;
    statusNote_->setText(startupNotes_.join("  "));
    statusNote_->setToolTip(startupNotes_.join("\n"));
}

QString MainScreen::statusNote() const {
    return statusNote_->text();
}
VT_Manual* MainScreen::manualWindow() const {
    return manual_;
}

QString MainScreen::statusDepth() const {
    return statusDepth_->text();
}

void MainScreen::setMessageSink(MessageSink* sink) {
    sink_ = sink;
}

MessageSink& MainScreen::sink() {
    return sink_ ? *sink_ : *boxSink_;
}

MessageSink& MainScreen::lastingSink() {
    return *forwardSink_;
}

void MainScreen::setHandler(const QString& controlName, std::function<void()> handler) {
    handlers_[controlName] = std::move(handler);
}

// ---------------------------------------------------------------------------
// The open log

bool MainScreen::openLog(const OpenRequest& request, MessageSink& sink) {
    // Opened beside the open log, which it replaces only once it is open: a
    // log that cannot be opened leaves the one on screen as it was.
    WellModel next;
    next.cacheUpperBound = logView_->visibleRows() + 10;
    if (!OpenWellfile(next, request, sink)) return false;
    model_ = std::move(next);
    logWord_ = model_.kind == LogKind::Core ? " core " : " well ";
    showModel();
    return true;
}

void MainScreen::showModel() {
    editorLogShown();
    logView_->setModel(&model_);
    if (!model_.isOpen()) {
        setWindowTitle("Well Name");
        return;
    }
    logView_->reloadWindow();
    setWindowTitle(qt::fromPath(model_.paths.depthRecord));
    menuItem("MnuEdit")->setEnabled(true);
    menuItem("mnuEditHeader")->setEnabled(true);
    // The keys move the log straight away.
    logView_->setFocus(Qt::OtherFocusReason);
}

bool MainScreen::scrollToDepth(double depth) {
    if (!model_.isOpen()) return false;
    const double v = std::round((depth - model_.start()) / model_.step);
    model_.scrollValue = int(std::clamp(v, 0.0, double(model_.scrollMax)));
    logView_->setScrollValue(model_.scrollValue);
    return true;
}

void MainScreen::reloadIfOpen() {
    if (model_.isOpen()) logView_->reloadWindow();
}

OpenNewOrOldFile* MainScreen::openDialog() {
    if (!openDialog_) {
        // The first look is at the program folder, where the wells are kept;
        // the dialog then stays in the folder last used.
        openDialog_ = new OpenNewOrOldFile(model_, *forwardSink_, programFolder_, programFolder_, this);
        connect(openDialog_, &OpenNewOrOldFile::modelChanged, this, &MainScreen::showModel);
    }
    return openDialog_;
}

// ---------------------------------------------------------------------------
// Commands

void MainScreen::runHandler(const QString& name) {
    auto it = handlers_.find(name);
    if (it == handlers_.end() || !it->second) return; // an item with no action
    // A command on the open log says so when there is none, whoever gave it its handler.
    if (const char* opening = mainscreen::openingWordFor(name); opening && !model_.isOpen()) {
        sink().message(std::string("Please, ") + opening + " or create a" + qt::toUtf8(logWord_) +
                       "file first.");
        return;
    }
    runGuarded(qt::toUtf8("MainScreen." + name + "_click").c_str(), it->second);
}

void MainScreen::runGuarded(const char* label, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        WriteErrorLog(label, 0, e.what());
    }
}

void MainScreen::notAvailable(const QString& command) {
    sink().message(qt::toUtf8(command + " is not available in this version of VT yet."));
}

void MainScreen::showFileDialog(bool createMode) {
    // The text being typed is committed first; a refused one keeps the log open.
    if (logEditor_ && !logEditor_->commitText()) return;
    reloadIfOpen();
    OpenNewOrOldFile* dlg = openDialog();
    model_.cacheUpperBound = logView_->visibleRows() + 10;
    dlg->prepare(createMode ? OpenDialogMode::Create : OpenDialogMode::Open);
    dlg->exec();
    // The word follows the log that is open, which a failed open left as it was.
    if (model_.isOpen()) logWord_ = model_.kind == LogKind::Core ? " core " : " well ";
}

void MainScreen::MnuFileNew_click() {
    showFileDialog(true);
}

void MainScreen::MnuFileOpen_click() {
    showFileDialog(false);
}

void MainScreen::MnuFilePrint_click() {
    if (!model_.isOpen()) {
        sink().message(qt::toUtf8("Please, open or create a" + logWord_ + "file first."));
        return;
    }
    reloadIfOpen();
    plot::showPrinterOutputForm(this, model_);
    std::error_code ec;
    fs::current_path(model_.paths.depthRecord.parent_path(), ec);
}

void MainScreen::MnuFileExport_click() {
    if (!model_.isOpen()) {
        sink().message(qt::toUtf8("Please, open or create a" + logWord_ + "file first."));
        return;
    }
    showExportDataBase(this, model_, &dictionary_, mainscreen::exportWellReport(*this), &plot::writeHtmlPage);
}

void MainScreen::mnuFileRestoreWell_click() {
    mainscreen::restoreWell(*this);
}

void MainScreen::mnuEditHeader_click() {
    if (model_.isOpen() && model_.kind == LogKind::Core) return;
    if (!model_.isOpen()) {
        sink().message(kOpenFirst);
        return;
    }
    // The header editor's help opens the editor's manual at its header chapter.
    showWellProperties(this, model_, editorProfile_,
                       [this](int) { showManual(1, mainscreen::kHeaderChapter); });
    reloadIfOpen();
}

void MainScreen::MnuAboutVT_click() {
    About box(this);
    box.exec();
}

void MainScreen::MnuHelpViewer_click() {
    showManual(3);
}

VT_Manual* MainScreen::showManual(int which, const QString& chapter) {
    if (!manual_) manual_ = new VT_Manual(programFolder_, this);
    manual_->VTHelp = which;
    manual_->Form_Load();
    if (!chapter.isEmpty()) manual_->showChapter(chapter);
    manual_->show();
    manual_->raise();
    manual_->activateWindow();
    return manual_;
}

void MainScreen::chooseToolFamily(ToolFamily f) {
    tools_.chooseToolFamily(f);
    symbolMenus_->showTools();
    if (logEditor_) statusTool_->setText(logEditor_->toolDescription());
}

void MainScreen::setTextSize(int index) {
    static constexpr int kSizes[3] = {8, 11, 14};
    textSize_ = kSizes[std::clamp(index, 0, 2)];
    if (logEditor_) logEditor_->textStyleChanged(textSize_, textAlignment_ == Qt::AlignRight);
    showTextChoice();
}

void MainScreen::setTextAlignment(Qt::Alignment a) {
    textAlignment_ = a;
    if (logEditor_) logEditor_->textStyleChanged(textSize_, textAlignment_ == Qt::AlignRight);
    showTextChoice();
}

void MainScreen::showTextChoice() {
    static constexpr int kSizes[3] = {8, 11, 14};
    for (int i = 0; i < 3; ++i)
        menuItem(QStringLiteral("MnuFontsz(%1)").arg(i))->setChecked(textSize_ == kSizes[i]);
    menuItem("MnuFontsz(4)")->setChecked(textAlignment_ == Qt::AlignLeft);
    menuItem("MnuFontsz(5)")->setChecked(textAlignment_ == Qt::AlignRight);
}

void MainScreen::backupButton() {
    const bool editorBackup =
        sink().askYesNo("Do you want a VT Editor backup?\nSelect 'No' for Viewer backup.");
    runHandler(editorBackup ? "BackUpToVT" : "BackUpToViewer");
}

void MainScreen::Toolbar1_ButtonClick(int index) {
    // The buttons run the handlers of their menu items, hidden or not.
    auto run = [this](const char* name) { runHandler(name); };
    runGuarded("MainScreen.Toolbar1_ButtonClick", [&] {
        switch (index) {
        case 1:
            MnuFileNew_click();
            break;
        case 2:
            MnuFileOpen_click();
            break;
        case 3:
            MnuFilePrint_click();
            break;
        case 4:
            backupButton();
            break;
        case 5:
            mnuFileRestoreWell_click();
            break;
        case 9:
            run("mnuEditDelete");
            break;
        case 10:
            break; // Crop Database: no action, the button is disabled
        case 11:
            run("MnuEditDictionary");
            break;
        case 15:
            setTextSize(textSizeCounter_);
            textSizeCounter_ = (textSizeCounter_ + 1) % 3;
            break;
        case 16:
            setTextAlignment(Qt::AlignLeft);
            break;
        case 17:
            setTextAlignment(Qt::AlignRight);
            break;
        case 21:
            chooseToolFamily(ToolFamily::Lithology);
            break;
        case 22:
            chooseToolFamily(ToolFamily::Accessories);
            break;
        case 23:
            chooseToolFamily(ToolFamily::StringersTexture);
            break;
        case 24:
            chooseToolFamily(ToolFamily::Fossil);
            break;
        case 25:
            mnuEditHeader_click();
            break;
        case 26:
            run("MnuEditAdjCurves");
            break;
        case 27:
            run("mnuEditCurves");
            break;
        case 28:
            break; // Add Curve: no action, the button is disabled
        case 29:
            run("mnuEditCurveDefs");
            break;
        case 30:
            run("mnuEditScaleChanges");
            break;
        case 31:
            run("MnuEditReport");
            break;
        case 32:
            run("MnuEditWord");
            break;
        case 33:
            run("MnuExcelExpenses");
            break;
        case 34:
            // The manual of the edition in use.
            showManual(editorProfile_ ? 1 : 3);
            break;
        default:
            break;
        }
    });
}

// ---------------------------------------------------------------------------
// Shutdown

void MainScreen::closeEvent(QCloseEvent* e) {
    // The text being typed is committed; a refused one keeps the window open.
    if (!shutDown_ && logEditor_ && !logEditor_->commitText()) {
        e->ignore();
        return;
    }
    shutdown();
    e->accept();
}

void MainScreen::shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    // 2. The report editor saves its document as it closes.
    CloseReportWindows();
    // 1., 2. Every other window closes (whatever fails, shutdown goes on).
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == this || !w->isVisible()) continue;
        try {
            w->close();
        } catch (...) {
        }
    }
    // 4. The text being typed is committed.
    if (logEditor_) logEditor_->commitText();
    // 6. vt.dic is rewritten only when the table changed and the file was read whole.
    dictionary_.saveAtShutdown(programFolder_ / "vt.dic");
}

} // namespace vt
