#pragma once
// The main window's command table: every menu, menu item, separator and
// toolbar button of the main window, once. The menus, Toolbar1, the editions'
// hidden and never-shown rules, the "open a log first" rule and the menu-walk
// tests are all built from it. The control names are contracts (the app's
// --show-menu, the tests, the error log's labels) and live here only.

#include <QString>
#include <QStringList>

#include <span>

#include "editing/symbol_tools.h"

namespace vt::mainscreen {

class MainScreen;

// Every command of the main window. A wrong id does not compile.
enum class Command {
    none, // no parent: a menu of the menu bar, or a command that is on the toolbar only

    // Menus
    fileMenu,
    importMenu,
    backupMenu,
    editMenu,
    excelMenu,
    symbolsMenu,
    textMenu,
    helpMenu,
    // Separators
    fileSeparator,
    undoSeparator,
    editSeparator0,
    editSeparator,
    editSeparator3,
    textSeparator,

    // File
    newWell,
    openWell,
    saveWellAs,
    extendDepth,
    printLog,
    sendXmtFile,
    expandSamples,
    createAmPmReport,
    importQdumpSingle,
    importQdumpDual,
    importAscii,
    importLas,
    startLiveFeed,
    stopLiveFeed,
    exportLog,
    backupForEditor,
    backupForViewer,
    restoreWell,
    exitProgram,
    // Edit (View in the viewer)
    undo,
    redo,
    annotate,
    deleteSelection,
    deleteRange,
    cut,
    copy,
    paste,
    editHeader,
    viewSamples,
    toggleGasRatios,
    enterData,
    adjustCurves,
    applyHfcCalibration,
    addCurve,
    editCurveAttributes,
    editScaleChanges,
    editWellReport,
    wordReport,
    expensesReport,
    cropDatabase,
    editDictionary,
    // Text
    textSmall,
    textMedium,
    textLarge,
    justifyLeft,
    justifyRight,
    // Help
    showAbout,
    showEditorManual,
    showWellfileManual,
    showViewerManual,
    // Toolbar only
    askBackupKind,
    cycleTextSize,
    chooseLithologyMode,
    chooseAccessoriesMode,
    chooseTextureMode,
    chooseFossilMode,
    showEditionManual,

    count
};

enum class CommandKind {
    item,      // a menu item (or a toolbar-only command when its menu is none)
    menu,      // a menu of the menu bar or a submenu
    separator, // a line between items
    history,   // Undo or Redo: the action comes from the edit history
};

// The editions that show a command.
enum Editions : unsigned {
    kNever = 0, // never shown, whatever the edition
    kViewer = 1,
    kEditor = 2,
    kBothEditions = kViewer | kEditor,
};

// What a command says when it needs an open log and none is open:
// "Please, open or create a well file first." ("open up" for XMT).
enum class NeedsLog { no, open, openUp };

struct CommandSpec {
    Command id = Command::none;
    CommandKind kind = CommandKind::item;
    Command menu = Command::none; // the menu it is in (none: the menu bar, or no menu)
    const char* name = "";        // the control name: the action's object name
    const char* caption = "";
    const char* shortcut = "";
    unsigned editions = kBothEditions;
    NeedsLog needsLog = NeedsLog::no;
    void (MainScreen::*handler)() = nullptr; // nullptr: the command has no action
    bool checkable = false;
    const char* viewerCaption = nullptr; // the caption in the viewer when it differs
    bool onlyWhereShown = false;         // made only in the editions that show it
};

// A button of Toolbar1 (indices 1..34; the others are separators).
struct ToolbarSpec {
    int index = 0; // also names its picture (toolbarIcon)
    const char* tip = "";
    Command command = Command::none;
    unsigned editions = kBothEditions; // enabled in these editions (when the command has an action)
};

// The rows, menu by menu in the order they show.
std::span<const CommandSpec> commandTable();
std::span<const ToolbarSpec> toolbarTable();
const CommandSpec& commandSpec(Command id);
// The label a failing command writes to the error log ("MainScreen.MnuFileOpen_click").
std::string errorLabel(Command id);
// The visible text of a separator of the toolbar's index (the toolbar's runs of separators).
QString toolbarSeparatorName(int index);
QString toolbarButtonName(int index);

// The rules, as control names.
// Hidden by the viewer (shown by the editor).
QStringList viewerHiddenItems();
// Never shown, whatever the edition.
QStringList neverVisibleItems();
// Toolbar buttons the viewer disables.
QList<int> viewerDisabledButtons();
// Toolbar buttons of commands that have no action: disabled in every edition.
QList<int> commandlessButtons();

// Control names of the symbol menus, which are filled from the symbol vocabulary.
namespace symbolMenuNames {
QString hints();
QString depthColumn();
// A family's menu, and the stem of its separators, tool family and delete items.
QString familyMenu(SymbolFamily f);
QString stem(SymbolFamily f);
QString moreShales();
QString moreClaystone();
QString toolFamilyMenu(SymbolFamily f);
QString toolFamilyItem(SymbolFamily f, const char* suffix);
QString deleteItem(SymbolFamily f);
} // namespace symbolMenuNames

} // namespace vt::mainscreen

namespace vt {
using namespace vt::mainscreen;
} // namespace vt
