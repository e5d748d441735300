/*
 * Holds the main window's command rows and Toolbar1's buttons as static tables, and answers every
 * question about them by indexing or scanning those tables. commandTable() is the single source of
 * rows. rowsById() turns it, on first use, into an array indexed by Command, so commandSpec() is a
 * direct lookup. The derived rules (error labels, hidden and never-shown items, disabled buttons)
 * all read name, editions, onlyWhereShown and handler from those rows. The symbolMenuNames
 * functions build the symbol menus' control names from a per-family stem.
 */
#include "mainscreen/commands.h"

#include <array>
#include <cassert>

#include "mainscreen/main_screen.h"

namespace vt::mainscreen {

namespace {

using C = Command;
using K = CommandKind;
using Log = NeedsLog;
// Short aliases that keep the table rows narrow; kBoth is the viewer and editor bits together.
constexpr unsigned kBoth = kBothEditions;
using M = MainScreen;

// Toolbar1; the indices not listed are separators. Header is in the viewer's
// menu but not on its toolbar.
const ToolbarSpec kToolbar[] = {
    {1, "New", C::newWell, kEditor},
    {2, "Open", C::openWell},
    {3, "Print", C::printLog},
    {4, "Backup", C::askBackupKind, kEditor},
    {5, "Restore", C::restoreWell},
    {9, "Delete", C::deleteSelection, kEditor},
    {10, "Crop", C::cropDatabase, kEditor},
    {11, "Dictionary", C::editDictionary, kEditor},
    {15, "Text size", C::cycleTextSize, kEditor},
    {16, "Left justify", C::justifyLeft, kEditor},
    {17, "Right justify", C::justifyRight, kEditor},
    {21, "Litho Mode", C::chooseLithologyMode, kEditor},
    {22, "Acc Mode", C::chooseAccessoriesMode, kEditor},
    {23, "Texture Mode", C::chooseTextureMode, kEditor},
    {24, "Fossil Mode", C::chooseFossilMode, kEditor},
    {25, "Edit Header", C::editHeader, kEditor},
    {26, "Curve Adjust", C::adjustCurves, kEditor},
    {27, "Data Entry", C::enterData, kEditor},
    {28, "Add Curve", C::addCurve, kEditor},
    {29, "Curve Attributes", C::editCurveAttributes, kEditor},
    {30, "Scale Change", C::editScaleChanges, kEditor},
    {31, "Edit Report", C::editWellReport, kEditor},
    {32, "Word Report", C::wordReport, kEditor},
    {33, "Expenses", C::expensesReport, kEditor},
    {34, "Help", C::showEditionManual},
};

// Rows by id, checked once: every id has exactly one row.
const std::array<const CommandSpec*, std::size_t(C::count)>& rowsById() {
    // Built once, on the first call, from commandTable(); a function-local static is initialised
    // exactly once, even if two threads arrive together. The array is sized by Command::count, so
    // count must stay the last enumerator or some ids would fall outside it.
    static const auto rows = [] {
        // Value-initialised, so every slot starts as a null pointer until its row is found.
        std::array<const CommandSpec*, std::size_t(C::count)> r{};
        // Toolbar-only rows are walked too: they have no name, but they do have ids and handlers
        // that commandSpec must find.
        for (const CommandSpec& s : commandTable()) {
            // This only catches a second row for the same id, and only in builds where assert is
            // active. An id with no row at all keeps its null slot, which commandSpec turns into
            // an empty spec.
            assert(!r[std::size_t(s.id)] && "a command has two rows");
            r[std::size_t(s.id)] = &s;
        }
        return r;
    }();
    return rows;
}

} // namespace

// The handlers are the window's private members: this function is its friend.
std::span<const CommandSpec> commandTable() {
    // One row per command, in menu order. The toolbar's buttons are in the table
    // below it; the Symbols menu is filled from the symbol vocabulary.
    // clang-format off
    static const CommandSpec kCommands[] = {
        // id                       kind          menu           name                    caption                          shortcut  editions needs log    handler[, checkable, viewer caption, only where shown]
        // File
        {C::fileMenu,              K::menu,      C::none,       "MnuFile",              "&File",                         "",       kBoth,   Log::no,     nullptr},
        {C::newWell,               K::item,      C::fileMenu,   "MnuFileNew",           "&New",                          "Ctrl+N", kEditor, Log::no,     &M::newWell},
        {C::openWell,              K::item,      C::fileMenu,   "MnuFileOpen",          "&Open",                         "Ctrl+O", kBoth,   Log::no,     &M::openWell},
        {C::saveWellAs,            K::item,      C::fileMenu,   "MnuFileSaveAs",        "Save As",                       "",       kEditor, Log::open,   &M::saveWellAs},
        {C::extendDepth,           K::item,      C::fileMenu,   "mnuFileExtendDepth",   "&Extend Depth",                 "",       kEditor, Log::open,   &M::extendDepth},
        {C::printLog,              K::item,      C::fileMenu,   "MnuFilePrint",         "Print ",                        "Ctrl+P", kBoth,   Log::open,   &M::printLog},
        {C::sendXmtFile,           K::item,      C::fileMenu,   "MnuFileXMT",           "XMT File",                      "",       kEditor, Log::openUp, &M::sendXmtFile},
        {C::expandSamples,         K::item,      C::fileMenu,   "MnuFileExpandSamples", "Expand Samples",                "",       kEditor, Log::open,   &M::expandSamples},
        {C::createAmPmReport,      K::item,      C::fileMenu,   "MnuFileAmPmReport",    "Create AM/PM Report",           "",       kEditor, Log::open,   &M::createAmPmReport},
        {C::importMenu,            K::menu,      C::fileMenu,   "MnuFileImport",        "&Import",                       "",       kEditor, Log::no,     nullptr},
        {C::importQdumpSingle,     K::item,      C::importMenu, "MnuImportQdump",       "&Flarix Qdump Single Filament", "",       kEditor, Log::open,   &M::importQdumpSingle},
        {C::importQdumpDual,       K::item,      C::importMenu, "MnuImportQdump2",      "Flarix Qdump Dual Filament",    "",       kEditor, Log::open,   &M::importQdumpDual},
        {C::importAscii,           K::item,      C::importMenu, "MnuImportASCII",       "&ASCII",                        "",       kEditor, Log::open,   &M::importAscii},
        {C::importLas,             K::item,      C::importMenu, "MnuLASImport",         "&LAS import",                   "",       kEditor, Log::open,   &M::importLas},
        {C::startLiveFeed,         K::item,      C::fileMenu,   "MnuFileLiveFeed",      "Live Feed...",                  "",       kEditor, Log::open,   &M::startLiveFeed},
        {C::stopLiveFeed,          K::item,      C::fileMenu,   "MnuFileStopFeed",      "Stop Live Feed",                "",       kEditor, Log::no,     &M::stopLiveFeed},
        {C::exportLog,             K::item,      C::fileMenu,   "MnuFileExport",        "&Export",                       "Ctrl+X", kBoth,   Log::open,   &M::exportLog},
        {C::backupMenu,            K::menu,      C::fileMenu,   "mnuFileBackup",        "Backup",                        "",       kEditor, Log::no,     nullptr},
        {C::backupForEditor,       K::item,      C::backupMenu, "BackUpToVT",           "To VT",                         "",       kEditor, Log::open,   &M::backupForEditor},
        {C::backupForViewer,       K::item,      C::backupMenu, "BackUpToViewer",       "To Viewer",                     "",       kEditor, Log::open,   &M::backupForViewer},
        {C::restoreWell,           K::item,      C::fileMenu,   "mnuFileRestoreWell",   "Restore",                       "Ctrl+R", kBoth,   Log::no,     &M::restoreWell},
        {C::fileSeparator,         K::separator, C::fileMenu,   "MnuFileSep",           "",                              "",       kBoth,   Log::no,     nullptr},
        {C::exitProgram,           K::item,      C::fileMenu,   "mnuFileExit",          "E&xit",                         "",       kBoth,   Log::no,     &M::exitProgram},

        // Edit; the viewer calls it View
        {C::editMenu,              K::menu,      C::none,       "MnuEdit",              "&Edit",                         "",       kBoth,   Log::no,     nullptr, false, "View"},
        {C::undo,                  K::history,   C::editMenu,   "MnuEditUndo",          "",                              "",       kEditor, Log::no,     nullptr, false, nullptr, true},
        {C::redo,                  K::history,   C::editMenu,   "MnuEditRedo",          "",                              "",       kEditor, Log::no,     nullptr, false, nullptr, true},
        {C::undoSeparator,         K::separator, C::editMenu,   "MnuEditUndoSep",       "",                              "",       kEditor, Log::no,     nullptr, false, nullptr, true},
        {C::annotate,              K::item,      C::editMenu,   "MnuEditAnnotate",      "Annotate",                      "",       kEditor, Log::open,   &M::annotate},
        {C::deleteSelection,       K::item,      C::editMenu,   "mnuEditDelete",        "&Delete Selection",             "Ctrl+D", kEditor, Log::open,   &M::deleteSelection},
        {C::deleteRange,           K::item,      C::editMenu,   "MnuEditDelRange",      "Delete Range",                  "",       kEditor, Log::open,   &M::deleteRange},
        {C::editSeparator0,        K::separator, C::editMenu,   "MnuEditSep0",          "",                              "",       kEditor, Log::no,     nullptr},
        // Cut, Copy and Paste belong to the text editor and are never shown.
        {C::cut,                   K::item,      C::editMenu,   "MnuEditCut",           "Cu&t",                          "",       kNever,  Log::no,     nullptr},
        {C::copy,                  K::item,      C::editMenu,   "MnuEditCopy",          "&Copy",                         "",       kNever,  Log::no,     nullptr},
        {C::paste,                 K::item,      C::editMenu,   "MnuEditPaste",         "&Paste",                        "",       kNever,  Log::no,     nullptr},
        {C::editHeader,            K::item,      C::editMenu,   "mnuEditHeader",        "&Header",                       "",       kBoth,   Log::no,     &M::editHeader},
        {C::viewSamples,           K::item,      C::editMenu,   "MnuViewSamples",       "Sample &Viewer",                "",       kBoth,   Log::no,     &M::viewSamples},
        {C::toggleGasRatios,       K::item,      C::editMenu,   "MnuViewGasRatios",     "Gas Ratios",                    "",       kBoth,   Log::no,     &M::toggleGasRatios, true},
        {C::editSeparator,         K::separator, C::editMenu,   "MnuEditSep",           "",                              "",       kEditor, Log::no,     nullptr},
        {C::enterData,             K::item,      C::editMenu,   "mnuEditCurves",        "Data Entry",                    "",       kEditor, Log::open,   &M::enterData},
        {C::adjustCurves,          K::item,      C::editMenu,   "MnuEditAdjCurves",     "Adjust  Curves +/-",            "",       kEditor, Log::open,   &M::adjustCurves},
        {C::applyHfcCalibration,   K::item,      C::editMenu,   "MnuEditHFCCalc",       "Apply HFC Calibration",         "",       kEditor, Log::open,   &M::applyHfcCalibration},
        // "Add Curve" and "Crop Database" have no action: they are never offered.
        {C::addCurve,              K::item,      C::editMenu,   "MnuEditAddCurve",      "Add Curve",                     "",       kNever,  Log::no,     nullptr},
        {C::editCurveAttributes,   K::item,      C::editMenu,   "mnuEditCurveDefs",     "Curve Attributes",              "",       kEditor, Log::open,   &M::editCurveAttributes},
        {C::editScaleChanges,      K::item,      C::editMenu,   "mnuEditScaleChanges",  "Scale Changes",                 "",       kEditor, Log::open,   &M::editScaleChanges},
        {C::editSeparator3,        K::separator, C::editMenu,   "mnueditsep3",          "",                              "",       kEditor, Log::no,     nullptr},
        {C::editWellReport,        K::item,      C::editMenu,   "MnuEditReport",        "Report   WellFile",             "",       kEditor, Log::open,   &M::editWellReport},
        {C::wordReport,            K::item,      C::editMenu,   "MnuEditWord",          "Report   Word",                 "",       kEditor, Log::open,   &M::wordReport},
        {C::excelMenu,             K::menu,      C::editMenu,   "MnuEditExcel",         "Report   Excel",                "",       kEditor, Log::no,     nullptr},
        {C::expensesReport,        K::item,      C::excelMenu,  "MnuExcelExpenses",     "Expenses",                      "",       kEditor, Log::open,   &M::expensesReport},
        {C::cropDatabase,          K::item,      C::editMenu,   "MnuEditCropDatabase",  "Crop Database",                 "",       kNever,  Log::no,     nullptr},
        {C::editDictionary,        K::item,      C::editMenu,   "MnuEditDictionary",    "Dictionary",                    "",       kEditor, Log::no,     &M::editDictionary},

        // Symbols: filled by SymbolMenus
        {C::symbolsMenu,           K::menu,      C::none,       "MnuSymbols",           "&Symbols",                      "",       kEditor, Log::no,     nullptr},

        // Text: the size and the justification in use are ticked
        {C::textMenu,              K::menu,      C::none,       "MnuFontSize",          "Text",                          "",       kEditor, Log::no,     nullptr},
        {C::textSmall,             K::item,      C::textMenu,   "MnuFontsz(0)",         "Small",                         "",       kEditor, Log::no,     &M::textSmall, true},
        {C::textMedium,            K::item,      C::textMenu,   "MnuFontsz(1)",         "Medium",                        "",       kEditor, Log::no,     &M::textMedium, true},
        {C::textLarge,             K::item,      C::textMenu,   "MnuFontsz(2)",         "Large",                         "",       kEditor, Log::no,     &M::textLarge, true},
        {C::textSeparator,         K::separator, C::textMenu,   "MnuFontsz(3)",         "",                              "",       kEditor, Log::no,     nullptr},
        {C::justifyLeft,           K::item,      C::textMenu,   "MnuFontsz(4)",         "Left Justify",                  "",       kEditor, Log::no,     &M::justifyLeft, true},
        {C::justifyRight,          K::item,      C::textMenu,   "MnuFontsz(5)",         "Right Justify",                 "",       kEditor, Log::no,     &M::justifyRight, true},

        // Help
        {C::helpMenu,              K::menu,      C::none,       "MnuHelp",              "&Help",                         "",       kBoth,   Log::no,     nullptr},
        {C::showAbout,             K::item,      C::helpMenu,   "MnuAboutVT",           "About VT",                      "",       kBoth,   Log::no,     &M::showAbout},
        {C::showEditorManual,      K::item,      C::helpMenu,   "MnuHelpManual",        "VT Help",                       "",       kEditor, Log::no,     &M::showEditorManual},
        {C::showWellfileManual,    K::item,      C::helpMenu,   "MnuWellFileHelp",      "WellFile Help",                 "",       kEditor, Log::no,     &M::showWellfileManual},
        {C::showViewerManual,      K::item,      C::helpMenu,   "MnuHelpViewer",        "VT Viewer Help",                "",       kBoth,   Log::no,     &M::showViewerManual},

        // On the toolbar only
        {C::askBackupKind,         K::item,      C::none,       "",                     "",                              "",       kEditor, Log::no,     &M::askBackupKind},
        {C::cycleTextSize,         K::item,      C::none,       "",                     "",                              "",       kEditor, Log::no,     &M::cycleTextSize},
        {C::chooseLithologyMode,   K::item,      C::none,       "",                     "",                              "",       kEditor, Log::no,     &M::chooseLithologyMode},
        {C::chooseAccessoriesMode, K::item,      C::none,       "",                     "",                              "",       kEditor, Log::no,     &M::chooseAccessoriesMode},
        {C::chooseTextureMode,     K::item,      C::none,       "",                     "",                              "",       kEditor, Log::no,     &M::chooseTextureMode},
        {C::chooseFossilMode,      K::item,      C::none,       "",                     "",                              "",       kEditor, Log::no,     &M::chooseFossilMode},
        {C::showEditionManual,     K::item,      C::none,       "",                     "",                              "",       kBoth,   Log::no,     &M::showEditionManual},


    };
    // clang-format on
    return kCommands;
}

// A view of kToolbar in its written order; it stays valid for the whole run because the array has
// static storage.
std::span<const ToolbarSpec> toolbarTable() {
    return kToolbar;
}

// The id must be below Command::count, since the array is indexed without a bounds check. An id
// with no row, such as Command::none, gets kNone: an empty name and captions, no handler, both
// editions and no log needed. Callers can therefore read any field without testing for null.
const CommandSpec& commandSpec(Command id) {
    static const CommandSpec kNone{};
    // After the first build each lookup is one array read, with no search through the table.
    const CommandSpec* s = rowsById()[std::size_t(id)];
    return s ? *s : kNone;
}

// Toolbar-only rows have an empty name, as does any id without a row, so they all share the
// toolbar's label. cycleTextSize gives "MainScreen.Toolbar1_ButtonClick", while saveWellAs gives
// "MainScreen.MnuFileSaveAs_click".
std::string errorLabel(Command id) {
    const CommandSpec& s = commandSpec(id);
    if (*s.name == '\0') return "MainScreen.Toolbar1_ButtonClick";
    return std::string("MainScreen.") + s.name + "_click";
}

// Index 7, for example, gives "Toolbar1Separator7".
QString toolbarSeparatorName(int index) {
    return QStringLiteral("Toolbar1Separator%1").arg(index);
}

// Buttons use the same numbering as kToolbar's index, so index 9 (Delete) is named
// "Toolbar1Button9".
QString toolbarButtonName(int index) {
    return QStringLiteral("Toolbar1Button%1").arg(index);
}

// A row is listed only when it has a control name, its editions are exactly kEditor, and
// onlyWhereShown is not set. So MnuFileNew is listed, and MnuFileOpen (both editions) is not.
// MnuEditCut (kNever) is left to neverVisibleItems. Undo, Redo and their separator are skipped
// because, with onlyWhereShown set, the viewer never makes them and has nothing to hide.
// Toolbar-only rows have no name and never appear.
QStringList viewerHiddenItems() {
    QStringList out;
    for (const CommandSpec& s : commandTable())
        if (*s.name && s.editions == kEditor && !s.onlyWhereShown) out << s.name;
    return out;
}

// editions is compared with kNever exactly, so a row with any edition bit set is never listed.
// From this table that gives the Cut, Copy, Paste, Add Curve and Crop Database items.
QStringList neverVisibleItems() {
    QStringList out;
    for (const CommandSpec& s : commandTable())
        if (*s.name && s.editions == kNever) out << s.name;
    return out;
}

// A button is disabled in the viewer when its own editions lack the viewer bit or its command has
// no handler; the command's editions are not consulted. Edit Header (25) is disabled by the first
// test, although its menu item is in both editions. Crop (10) and Add Curve (28) fail both tests.
// Open (2) and Help (34) pass both and stay enabled.
QList<int> viewerDisabledButtons() {
    QList<int> out;
    // Only kToolbar's button rows are scanned; separators are not in the array and need no test.
    for (const ToolbarSpec& b : kToolbar)
        if (!(b.editions & kViewer) || !commandSpec(b.command).handler) out << b.index;
    return out;
}

// Only the handler decides, whatever the editions. With the tables as written this gives Crop (10)
// and Add Curve (28), whose commands have null handlers.
QList<int> commandlessButtons() {
    QList<int> out;
    for (const ToolbarSpec& b : kToolbar)
        if (!commandSpec(b.command).handler) out << b.index;
    return out;
}

namespace symbolMenuNames {

// The hint menu and the depth-column menu have fixed names that are not built from any family
// stem.
QString hints() {
    return QStringLiteral("MnuSymHint");
}
QString depthColumn() {
    return QStringLiteral("MnuDpth");
}
// A family's separators, tool family menu, tool items and delete item are all built from this
// stem, so changing one string here renames all of them. A value that matches no case falls
// through to plain "Mnu".
QString stem(SymbolFamily f) {
    switch (f) {
    case SymbolFamily::Lithology:
        return "MnuLith";
    case SymbolFamily::Accessory:
        return "MnuMin";
    case SymbolFamily::StringerTexture:
        return "MnuStr";
    case SymbolFamily::Fossil:
        return "MnuFos";
    case SymbolFamily::OilStain:
        return "MnuOS";
    case SymbolFamily::Rounding:
        return "MnuRound";
    case SymbolFamily::Sorting:
        return "MnuSort";
    case SymbolFamily::PorosityType:
        return "MnuPor";
    case SymbolFamily::RockIndex:
        return "MnuFrmWrk";
    case SymbolFamily::DepthLeft:
        return "MnuDpthLeft";
    case SymbolFamily::DepthRight:
        return "MnuDpthRight";
    }
    return "Mnu";
}
// Only Lithology's menu differs from its stem ("MnuLitho" against "MnuLith"); Fossil's menu, for
// example, is the stem "MnuFos" itself.
QString familyMenu(SymbolFamily f) {
    return f == SymbolFamily::Lithology ? QStringLiteral("MnuLitho") : stem(f);
}
// The two extra lithology submenus also have fixed names, independent of the stem.
QString moreShales() {
    return QStringLiteral("MnuMoreShales");
}
QString moreClaystone() {
    return QStringLiteral("MnuMoreClaystone");
}
// The suffix is appended to the stem, not to the family menu, so Lithology gives "MnuLithMnuItm"
// and Fossil "MnuFosMnuItm".
QString toolFamilyMenu(SymbolFamily f) {
    return stem(f) + "MnuItm";
}
// The suffix is appended as given to the tool family menu's name. With Sorting it yields
// "MnuSortMnuItm" followed by the suffix.
QString toolFamilyItem(SymbolFamily f, const char* suffix) {
    return toolFamilyMenu(f) + suffix;
}
// This is also stem-based: OilStain gives "MnuOSDelete" and Lithology "MnuLithDelete".
QString deleteItem(SymbolFamily f) {
    return stem(f) + "Delete";
}

} // namespace symbolMenuNames

} // namespace vt::mainscreen
