#pragma once
// The main window (form MainScreen): the program itself. It owns the model of
// the open wellfile, shows the log, and starts every command from its menus
// and its toolbar (Toolbar1), both built from the command table
// (mainscreen/commands.h). Start-up applies the viewer profile unless the
// editor profile is asked for; shutdown writes the dictionary back.

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "editing/symbol_tools.h"
#include "logview/symbol_bitmaps.h"
#include "mainscreen/commands.h"
#include "wellfile/dictionary.h"
#include "wellfile/messages.h"
#include "wellfile/wellfile.h"

class QAction;
class QLabel;
class QMenu;
class QToolBar;

namespace vt::curves {
class DataEntry;
} // namespace vt::curves
namespace vt {
using namespace vt::curves;
} // namespace vt
namespace vt::logview {
class LogView;
} // namespace vt::logview
namespace vt {
using namespace vt::logview;
} // namespace vt
namespace vt::widgets {
class MessageBoxSink;
} // namespace vt::widgets
namespace vt {
using namespace vt::widgets;
} // namespace vt
namespace vt::editing {
class EditHistory;
struct CurveToolHost;
} // namespace vt::editing
namespace vt {
using namespace vt::editing;
} // namespace vt
namespace vt::mainscreen {
class LogEditor;
class SymbolMenus;
} // namespace vt::mainscreen
namespace vt {
using namespace vt::mainscreen;
} // namespace vt
namespace vt::mainscreen {

class OpenNewOrOldFile;
class ManualWindow;

struct StartupOptions {
    // Show every command (the editor) instead of the viewer's.
    bool editorProfile = false;
};

class MainScreen : public QMainWindow {
    Q_OBJECT
public:
    explicit MainScreen(const StartupOptions& options = {}, QWidget* parent = nullptr);
    ~MainScreen() override;

    // The action of a command of the table (nullptr when the edition does not make it).
    QAction* action(mainscreen::Command id) const;
    QMenu* menu(mainscreen::Command id) const;
    // Menu items (and menus' own actions) by control name, the symbol menus'
    // included; nullptr when unknown.
    QAction* menuItem(const QString& controlName) const;
    QMenu* menu(const QString& controlName) const;
    QList<QAction*> allMenuItems() const;
    // Toolbar1 button by index 1..34 (the separators are separator actions).
    QAction* toolbarButton(int index) const;
    QToolBar* toolbar1() const { return toolbar_; }
    LogView* logView() const { return logView_; }
    mainscreen::SymbolMenus* symbolMenus() const { return symbolMenus_; }
    // The undo list of every edit of the open log.
    editing::EditHistory& history() const { return *history_; }
    // Drawing on the log (the editor edition only; nullptr in the viewer).
    mainscreen::LogEditor* logEditor() const { return logEditor_; }

    WellModel& model() { return model_; }
    const WellModel& model() const { return model_; }
    Dictionary& dictionary() { return dictionary_; }
    SymbolTools& tools() { return tools_; }
    const std::filesystem::path& programFolder() const { return programFolder_; }
    bool editorProfile() const { return editorProfile_; }
    // " well " or " core ": the word of "Please, open or create a ... file first."
    const QString& logWord() const { return logWord_; }

    // The note of the status bar (printer messages at start-up and the like).
    QString statusNote() const;
    // Adds a note to the status bar (messages of the start-up that must not
    // hold it up).
    void addStartupNote(const QString& note);
    // First panel of StatusBar1 (the depth while the scroll box is dragged).
    QString statusDepth() const;

    // Where handlers' messages and questions go; the message boxes by default.
    void setMessageSink(MessageSink* sink);
    MessageSink& sink();
    // A sink that lives as long as the window and always passes on to sink():
    // for windows that stay open after their command returned.
    MessageSink& lastingSink();

    // Opens a log into the model through the store (start-up --open, tests)
    // and shows it; false when no log is open afterwards.
    bool openLog(const OpenRequest& request, MessageSink& sink);
    // Shows the model as it is now: the log, the caption, the Edit and Header menus.
    void showModel();
    // Scrolls so that depth `depth` is in the top row; false without a log.
    bool scrollToDepth(double depth);

    // The open/create dialog (made on first use, then kept).
    OpenNewOrOldFile* openDialog();
    ManualWindow* manualWindow() const;
    // Shows manual `which` (1 the editor's, 2 the wellfile's, 3 the viewer's)
    // in the manual window, modeless; at the chapter whose heading is given.
    ManualWindow* showManual(int which, const QString& chapter = {});

    // The text-size state of the "Text" menu and its toolbar button.
    int textSize() const { return textSize_; }
    Qt::Alignment textAlignment() const { return textAlignment_; }

    // Shutdown: closes the other windows and rewrites vt.dic when it changed.
    // Runs once; closing the window runs it.
    void shutdown();
    bool isShutDown() const { return shutDown_; }

    // Runs a command as its menu item does: says when it needs an open log
    // and none is open; a command without an action does nothing.
    void runCommand(mainscreen::Command id);
    // Runs the command of Toolbar1's button `index` (1..34), enabled or not.
    void runToolbarButton(int index);

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    friend std::span<const mainscreen::CommandSpec> mainscreen::commandTable();

    // The handlers of the command table (mainscreen/commands.cpp).
    void newWell();
    void openWell();
    void saveWellAs();
    void extendDepth();
    void printLog();
    void sendXmtFile();
    void expandSamples();
    void createAmPmReport();
    void importQdumpSingle();
    void importQdumpDual();
    void importAscii();
    void importLas();
    void startLiveFeed();
    void stopLiveFeed();
    void exportLog();
    void backupForEditor();
    void backupForViewer();
    void restoreWell();
    void exitProgram();
    void annotate();
    void deleteSelection();
    void deleteRange();
    void editHeader();
    void viewSamples();
    void toggleGasRatios();
    void enterData();
    void adjustCurves();
    void applyHfcCalibration();
    void editCurveAttributes();
    void editScaleChanges();
    void editWellReport();
    void wordReport();
    void expensesReport();
    void editDictionary();
    void textSmall();
    void textMedium();
    void textLarge();
    void justifyLeft();
    void justifyRight();
    void showAbout();
    void showEditorManual();
    void showWellfileManual();
    void showViewerManual();
    void askBackupKind();
    void cycleTextSize();
    void chooseLithologyMode();
    void chooseAccessoriesMode();
    void chooseTextureMode();
    void chooseFossilMode();
    void showEditionManual();

    // Building the window from the command table.
    QAction* makeAction(const mainscreen::CommandSpec& spec, QMenu* parent);
    void keepAction(const QString& name, QAction* a);
    void buildMenus();
    void buildSymbolsMenu();
    void setUpGasRatios();
    void buildToolbar();
    void buildStatusBar();
    void applyProfile();
    void initSymbols();
    void checkPrinter();
    void showFileDialog(bool createMode);
    void reloadIfOpen();
    void runGuarded(const char* label, const std::function<void()>& handler);
    void chooseToolFamily(ToolFamily f);
    void setTextSize(int index);
    void setTextAlignment(Qt::Alignment a);
    // The editor edition's drawing on the log, its undo list in the Edit menu.
    void buildEditor();
    // The log shown may be another one: the undo list and the curve tools follow it.
    void editorLogShown();
    editing::CurveToolHost curveHost();
    void showTextChoice();

    StartupOptions options_;
    bool editorProfile_ = false;
    std::filesystem::path programFolder_;
    WellModel model_;
    Dictionary dictionary_;
    SymbolTools tools_;
    logview::SymbolBitmaps bitmaps_;
    QString logWord_ = QStringLiteral(" well ");
    int textSize_ = 8;
    int textSizeCounter_ = 0;
    Qt::Alignment textAlignment_ = Qt::AlignLeft;

    LogView* logView_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    std::map<int, QAction*> buttons_;
    std::array<QAction*, std::size_t(mainscreen::Command::count)> actions_{};
    std::array<QMenu*, std::size_t(mainscreen::Command::count)> menusById_{};
    std::map<QString, QAction*> items_; // by control name, the symbol menus' included
    std::map<QString, QMenu*> menus_;
    mainscreen::SymbolMenus* symbolMenus_ = nullptr;
    editing::EditHistory* history_ = nullptr;
    mainscreen::LogEditor* logEditor_ = nullptr;
    QPointer<DataEntry> dataEntry_;
    std::filesystem::path shownLog_; // the log the undo list and the tools belong to
    QLabel* statusDepth_ = nullptr;
    QLabel* statusTool_ = nullptr;
    QLabel* statusNote_ = nullptr;
    QStringList startupNotes_;
    QPointer<OpenNewOrOldFile> openDialog_;
    QPointer<ManualWindow> manual_;
    std::unique_ptr<MessageBoxSink> boxSink_;
    std::unique_ptr<MessageSink> forwardSink_; // the open dialog's: follows sink()
    MessageSink* sink_ = nullptr;
    bool shutDown_ = false;
};

} // namespace vt::mainscreen

namespace vt {
using namespace vt::mainscreen;
} // namespace vt
