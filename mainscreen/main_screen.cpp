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
#include "export/export_dialog.h"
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

namespace vt::mainscreen {

namespace fs = std::filesystem;
using mainscreen::Command;
using mainscreen::CommandKind;
using mainscreen::CommandSpec;
using mainscreen::kEditor;
using mainscreen::kViewer;
using mainscreen::NeedsLog;
using mainscreen::ToolbarSpec;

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

constexpr const char* kOpenFirst = "Please open or create a wellfile.";

} // namespace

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
// Building the window from the command table

void MainScreen::keepAction(const QString& name, QAction* a) {
    if (!name.isEmpty() && !items_.count(name)) items_[name] = a;
}

QAction* MainScreen::makeAction(const CommandSpec& spec, QMenu* parent) {
    const auto at = std::size_t(spec.id);
    QAction* a = nullptr;
    switch (spec.kind) {
    case CommandKind::menu: {
        QMenu* m = parent ? parent->addMenu(spec.caption) : menuBar()->addMenu(spec.caption);
        m->setObjectName(spec.name);
        menusById_[at] = m;
        menus_[spec.name] = m;
        a = m->menuAction();
        break;
    }
    case CommandKind::separator:
        a = parent->addSeparator();
        break;
    case CommandKind::history:
        a = spec.id == Command::undo ? history_->createUndoAction(this) : history_->createRedoAction(this);
        parent->addAction(a);
        break;
    case CommandKind::item:
        a = parent ? parent->addAction(spec.caption) : new QAction(spec.caption, this);
        if (*spec.shortcut) a->setShortcut(QKeySequence(spec.shortcut));
        a->setCheckable(spec.checkable);
        connect(a, &QAction::triggered, this, [this, id = spec.id] { runCommand(id); });
        break;
    }
    if (*spec.name) a->setObjectName(spec.name);
    actions_[at] = a;
    keepAction(spec.name, a);
    return a;
}

void MainScreen::buildMenus() {
    for (const CommandSpec& spec : mainscreen::commandTable()) {
        if (spec.onlyWhereShown && !(spec.editions & (editorProfile_ ? kEditor : kViewer))) continue;
        QMenu* parent = spec.menu == Command::none ? nullptr : menu(spec.menu);
        // A command on the toolbar only has an action of its own, in no menu.
        makeAction(spec, parent);
        if (spec.id == Command::symbolsMenu) buildSymbolsMenu();
    }
    setUpGasRatios();
    showTextChoice();
}

void MainScreen::buildSymbolsMenu() {
    QMenu* symbols = menu(Command::symbolsMenu);
    symbolMenus_ = new mainscreen::SymbolMenus(symbols, tools_, this);
    for (QAction* a : symbols->findChildren<QAction*>())
        keepAction(a->objectName(), a);
    for (QMenu* m : symbols->findChildren<QMenu*>())
        if (!m->objectName().isEmpty()) {
            menus_[m->objectName()] = m;
            keepAction(m->objectName(), m->menuAction());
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
            writeErrorLog(routine, 0, description);
        });
        symbolMenus_->setBitmaps(bitmaps_);
        logView_->update();
    });
    // Every "Delete Item" deletes the selection, as "Delete Selection" does.
    connect(symbolMenus_, &mainscreen::SymbolMenus::deleteItemChosen, this,
            [this] { runCommand(Command::deleteSelection); });
}

void MainScreen::setUpGasRatios() {
    // The gas ratios over the gas track; the choice is the user's and outlives the run.
    QAction* gasRatios = action(Command::toggleGasRatios);
    gasRatios->setChecked(plot::readGasRatiosChoice(programFolder_));
    logView_->layers().curves.gasRatios = gasRatios->isChecked();
}

void MainScreen::buildToolbar() {
    toolbar_ = addToolBar("Toolbar1");
    toolbar_->setObjectName("Toolbar1");
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    toolbar_->setIconSize(QSize(24, 24));
    toolbar_->setContextMenuPolicy(Qt::PreventContextMenu);
    std::map<int, const ToolbarSpec*> specs;
    for (const ToolbarSpec& b : mainscreen::toolbarTable())
        specs[b.index] = &b;
    for (int i = 1; i <= 34; ++i) {
        auto spec = specs.find(i);
        if (spec == specs.end()) {
            // Each run of three separators shows as one gap with a line.
            QAction* s = toolbar_->addSeparator();
            s->setObjectName(mainscreen::toolbarSeparatorName(i));
            s->setVisible(i == 7 || i == 13 || i == 19);
            buttons_[i] = s;
            continue;
        }
        auto* a = new QAction(mainscreen::toolbarIcon(i), spec->second->tip, this);
        a->setObjectName(mainscreen::toolbarButtonName(i));
        a->setToolTip(spec->second->tip);
        toolbar_->addAction(a);
        buttons_[i] = a;
        connect(a, &QAction::triggered, this, [this, i] { runToolbarButton(i); });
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
    const unsigned edition = editorProfile_ ? kEditor : kViewer;
    for (const CommandSpec& spec : mainscreen::commandTable()) {
        QAction* a = action(spec.id);
        // A command on the toolbar only has no item to hide.
        if (!a || (spec.menu == Command::none && spec.kind == CommandKind::item)) continue;
        if (!(spec.editions & edition)) a->setVisible(false);
    }
    for (const ToolbarSpec& b : mainscreen::toolbarTable())
        buttons_[b.index]->setEnabled((b.editions & edition) && mainscreen::commandSpec(b.command).handler);
    const CommandSpec& edit = mainscreen::commandSpec(Command::editMenu);
    menu(Command::editMenu)
        ->setTitle(!editorProfile_ && edit.viewerCaption ? edit.viewerCaption : edit.caption);
    // The viewer has no tools to describe.
    statusTool_->setVisible(editorProfile_);
}

void MainScreen::initSymbols() {
    const QString folder = qt::fromPath(programFolder_);
    auto onError = [](std::string_view routine, std::string_view description) {
        writeErrorLog(routine, 0, description);
    };
    const logview::EnsureReport report = logview::ensureSymbolBitmaps(folder);
    for (const QString& name : report.failed)
        writeErrorLog("InitAll", 7, "Cannot write " + qt::toUtf8(name));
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

QAction* MainScreen::action(Command id) const {
    return actions_[std::size_t(id)];
}

QMenu* MainScreen::menu(Command id) const {
    return menusById_[std::size_t(id)];
}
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
ManualWindow* MainScreen::manualWindow() const {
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

// ---------------------------------------------------------------------------
// The open log

bool MainScreen::openLog(const OpenRequest& request, MessageSink& sink) {
    // Opened beside the open log, which it replaces only once it is open: a
    // log that cannot be opened leaves the one on screen as it was.
    WellModel next;
    next.cacheUpperBound = logView_->visibleRows() + 10;
    if (!openWellfile(next, request, sink)) return false;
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
    action(Command::editMenu)->setEnabled(true);
    action(Command::editHeader)->setEnabled(true);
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

void MainScreen::runCommand(Command id) {
    const CommandSpec& spec = mainscreen::commandSpec(id);
    if (!spec.handler) return; // a command with no action
    // A command on the open log says so when there is none.
    if (spec.needsLog != NeedsLog::no && !model_.isOpen()) {
        const char* opening = spec.needsLog == NeedsLog::openUp ? "open up" : "open";
        sink().message(std::string("Please, ") + opening + " or create a" + qt::toUtf8(logWord_) +
                       "file first.");
        return;
    }
    runGuarded(mainscreen::errorLabel(id).c_str(), [this, &spec] { (this->*spec.handler)(); });
}

void MainScreen::runToolbarButton(int index) {
    // The buttons run the commands of their menu items, hidden or not.
    for (const ToolbarSpec& b : mainscreen::toolbarTable())
        if (b.index == index)
            runGuarded("MainScreen.Toolbar1_ButtonClick", [this, &b] { runCommand(b.command); });
}

void MainScreen::runGuarded(const char* label, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        writeErrorLog(label, 0, e.what());
    }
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

void MainScreen::newWell() {
    showFileDialog(true);
}

void MainScreen::openWell() {
    showFileDialog(false);
}

void MainScreen::printLog() {
    reloadIfOpen();
    plot::showPrinterOutputForm(this, model_);
    std::error_code ec;
    fs::current_path(model_.paths.depthRecord.parent_path(), ec);
}

void MainScreen::exportLog() {
    showExportDataBase(this, model_, &dictionary_, mainscreen::exportWellReport(*this), &plot::writeHtmlPage);
}

void MainScreen::importQdumpSingle() {
    // Imports change curve files: the log is repainted after each one that wrote.
    runQdumpImport(this, model_, QdumpKind::Single, [this] { reloadIfOpen(); });
}

void MainScreen::importQdumpDual() {
    runQdumpImport(this, model_, QdumpKind::Dual, [this] { reloadIfOpen(); });
}

void MainScreen::importAscii() {
    showAsciiImport(this, model_, [this] { reloadIfOpen(); });
}

void MainScreen::importLas() {
    LasImportWindow* w = showLasImport(this, model_, [this] { reloadIfOpen(); });
    if (!w) return;
    // Items read from the file are entered like typed ones: under the well
    // lock, as one change the user can undo.
    w->enterItems = [this](const std::vector<depthitems::DepthItem>& items) {
        const WellLock lock(model_.paths.depthRecord.parent_path());
        editing::EditBatch batch(model_);
        const editing::ItemEntryResult r = editing::enterDepthItems(batch, items);
        history_->record<editing::ImportItemsCommand>(batch.commit());
        return editing::itemEntrySummary(r);
    };
}

void MainScreen::exitProgram() {
    close();
}

void MainScreen::deleteSelection() {
    if (logEditor_) logEditor_->deleteSelection();
}

void MainScreen::editHeader() {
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

void MainScreen::viewSamples() {
    mainscreen::openSamplePicture(*this, {});
}

void MainScreen::toggleGasRatios() {
    const bool shown = action(Command::toggleGasRatios)->isChecked();
    logView_->layers().curves.gasRatios = shown;
    if (!plot::writeGasRatiosChoice(programFolder_, shown))
        writeErrorLog(mainscreen::errorLabel(Command::toggleGasRatios), 0,
                      "the Gas Ratios choice could not be kept");
    logView_->refreshPicture();
}

void MainScreen::editDictionary() {
    showDictionaryEditor(this, dictionary_);
}

void MainScreen::showAbout() {
    About box(this);
    box.exec();
}

void MainScreen::showEditorManual() {
    showManual(1);
}

void MainScreen::showWellfileManual() {
    showManual(2);
}

void MainScreen::showViewerManual() {
    showManual(3);
}

void MainScreen::showEditionManual() {
    // The manual of the edition in use.
    showManual(editorProfile_ ? 1 : 3);
}

ManualWindow* MainScreen::showManual(int which, const QString& chapter) {
    if (!manual_) manual_ = new ManualWindow(programFolder_, this);
    manual_->VTHelp = which;
    manual_->loadManual();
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

void MainScreen::chooseLithologyMode() {
    chooseToolFamily(ToolFamily::Lithology);
}

void MainScreen::chooseAccessoriesMode() {
    chooseToolFamily(ToolFamily::Accessories);
}

void MainScreen::chooseTextureMode() {
    chooseToolFamily(ToolFamily::StringersTexture);
}

void MainScreen::chooseFossilMode() {
    chooseToolFamily(ToolFamily::Fossil);
}

void MainScreen::setTextSize(int index) {
    static constexpr int kSizes[3] = {8, 11, 14};
    textSize_ = kSizes[std::clamp(index, 0, 2)];
    if (logEditor_) logEditor_->textStyleChanged(textSize_, textAlignment_ == Qt::AlignRight);
    showTextChoice();
}

void MainScreen::textSmall() {
    setTextSize(0);
}

void MainScreen::textMedium() {
    setTextSize(1);
}

void MainScreen::textLarge() {
    setTextSize(2);
}

void MainScreen::cycleTextSize() {
    setTextSize(textSizeCounter_);
    textSizeCounter_ = (textSizeCounter_ + 1) % 3;
}

void MainScreen::setTextAlignment(Qt::Alignment a) {
    textAlignment_ = a;
    if (logEditor_) logEditor_->textStyleChanged(textSize_, textAlignment_ == Qt::AlignRight);
    showTextChoice();
}

void MainScreen::justifyLeft() {
    setTextAlignment(Qt::AlignLeft);
}

void MainScreen::justifyRight() {
    setTextAlignment(Qt::AlignRight);
}

void MainScreen::showTextChoice() {
    action(Command::textSmall)->setChecked(textSize_ == 8);
    action(Command::textMedium)->setChecked(textSize_ == 11);
    action(Command::textLarge)->setChecked(textSize_ == 14);
    action(Command::justifyLeft)->setChecked(textAlignment_ == Qt::AlignLeft);
    action(Command::justifyRight)->setChecked(textAlignment_ == Qt::AlignRight);
}

void MainScreen::askBackupKind() {
    const bool editorBackup =
        sink().askYesNo("Do you want a VT Editor backup?\nSelect 'No' for Viewer backup.");
    runCommand(editorBackup ? Command::backupForEditor : Command::backupForViewer);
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
    closeReportWindows();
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

} // namespace vt::mainscreen
