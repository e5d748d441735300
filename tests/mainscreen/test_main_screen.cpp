// The main window started offscreen: the viewer and editor profiles, menu
// captions, shortcuts and control names, Toolbar1, the commands' rules and
// messages (answered from a script), the symbol menus, the dictionary at
// start-up and shutdown, the about box and the manual window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>

#include <set>

#include "logview/log_view.h"
#include "mainscreen/about_box.h"
#include "mainscreen/main_screen.h"
#include "mainscreen/manual_window.h"
#include "mainscreen/manuals.h"
#include "mainscreen/open_file_dialog.h"
#include "mainscreen/symbol_menus.h"
#include "support/test_app.h"
#include "support/test_files.h"

using namespace vt;
namespace fs = std::filesystem;
using vt::test::TempDir;

namespace {

// Every test gets a program folder of its own.
struct Home {
    // Declared before scoped, so tmp already exists when scoped is built from its path, and C++
    // destroys members in reverse order, so scoped is torn down while tmp is still there.
    TempDir tmp;
    test::ScopedHome scoped{tmp.path()};
};

// Control names of the commands a user can reach: visible, non-separator menu
// items with no submenu, walked from the menu bar.
void collectVisible(QMenu* menu, std::set<QString>& out) {
    // Hidden actions are skipped together with their whole submenu, so an item counts only if
    // every menu above it is visible too.
    for (QAction* a : menu->actions()) {
        if (!a->isVisible() || a->isSeparator()) continue;
        // Items that open a submenu are only walked, never recorded; only the leaf commands go
        // into the set.
        if (a->menu())
            collectVisible(a->menu(), out);
        else
            out.insert(a->objectName());
    }
}

// Entries of the menu bar that are hidden, such as the Symbols menu in the viewer, contribute
// nothing, because the visibility check comes before the walk.
std::set<QString> visibleCommands(MainScreen& w) {
    std::set<QString> out;
    for (QAction* a : w.menuBar()->actions())
        if (a->isVisible() && a->menu()) collectVisible(a->menu(), out);
    return out;
}

// Tries indexes 1 to 34; a missing button (null) and separators are left out, so the set holds
// only the indexes of real buttons that can be pressed.
std::set<int> enabledButtons(MainScreen& w) {
    std::set<int> out;
    for (int i = 1; i <= 34; ++i)
        if (QAction* b = w.toolbarButton(i); b && !b->isSeparator() && b->isEnabled()) out.insert(i);
    return out;
}

// Builds a depth-based wellfile with the first two curves between the given depths (1000 to 1500
// by default) and returns the path of its depth record.
fs::path makeWell(const fs::path& dir, const char* from = "1000", const char* to = "1500") {
    fs::create_directories(dir);
    WellModel m;
    RecordingSink sink;
    CreateRequest r;
    r.directory = dir;
    r.fromText = from;
    r.toText = to;
    r.curves[0] = r.curves[1] = true;
    // EXPECT rather than ASSERT because gtest's ASSERT macros cannot be used in a function that
    // returns a value; on failure the path is still returned and later checks fail instead.
    EXPECT_EQ(createWellfile(m, r, sink), CreateOutcome::Created);
    return m.paths.depthRecord;
}

} // namespace

TEST(MainScreen, StartsAsTheViewer) {
    Home home;
    MainScreen w;
    EXPECT_EQ(w.objectName(), "MainScreen");
    EXPECT_EQ(w.windowTitle(), "Well Name");
    EXPECT_EQ(w.statusBar()->objectName(), "StatusBar1");
    EXPECT_EQ(w.toolbar1()->objectName(), "Toolbar1");
    // A default-constructed window runs the viewer profile.
    EXPECT_FALSE(w.editorProfile());

    // Compared as a whole set, so any extra visible command in the viewer fails the test as much
    // as a missing one.
    const std::set<QString> expected = {
        "MnuFileOpen",   "MnuFilePrint", "MnuFileExport", "mnuFileRestoreWell", "mnuFileExit",
        "mnuEditHeader", "MnuAboutVT",   "MnuHelpViewer", "MnuViewSamples",     "MnuViewGasRatios"};
    EXPECT_EQ(visibleCommands(w), expected);
    // The same menu is captioned "View" in the viewer and "&Edit" in the editor.
    EXPECT_EQ(w.menu("MnuEdit")->title(), "View");
    EXPECT_FALSE(w.menuItem("MnuSymbols")->isVisible());
    EXPECT_FALSE(w.menuItem("MnuFontSize")->isVisible());
    // Only Open, Print, Restore and Help (buttons 2, 3, 5 and 34) can be pressed in the viewer.
    EXPECT_EQ(enabledButtons(w), (std::set<int>{2, 3, 5, 34}));
    for (const QString& name : mainscreen::viewerHiddenItems()) {
        // ASSERT ends the test before the null pointer would be dereferenced on the next line.
        ASSERT_NE(w.menuItem(name), nullptr) << name.toStdString();
        EXPECT_FALSE(w.menuItem(name)->isVisible()) << name.toStdString();
    }
}

TEST(MainScreen, EditorShowsEveryCommand) {
    Home home;
    StartupOptions o;
    o.editorProfile = true;
    MainScreen w(o);
    EXPECT_EQ(w.menu("MnuEdit")->title(), "&Edit");
    for (int i = 1; i <= 34; ++i) {
        QAction* b = w.toolbarButton(i);
        ASSERT_NE(b, nullptr) << i;
        // Crop and Add Curve have no action and are never enabled.
        if (!b->isSeparator()) {
            // A real button is enabled exactly when it is not in commandlessButtons(); separators
            // are not checked.
            EXPECT_EQ(b->isEnabled(), !mainscreen::commandlessButtons().contains(i)) << i;
        }
    }
    const std::set<QString> visible = visibleCommands(w);
    // Checks presence only, and reaches into nested submenus too, such as the lithology and fossil
    // items under Symbols.
    for (const char* name : {"MnuFileNew",        "MnuFileSaveAs",        "mnuFileExtendDepth",
                             "MnuFileXMT",        "MnuFileExpandSamples", "MnuFileAmPmReport",
                             "MnuImportQdump",    "MnuLASImport",         "BackUpToVT",
                             "BackUpToViewer",    "MnuEditAnnotate",      "mnuEditDelete",
                             "MnuEditDelRange",   "mnuEditCurves",        "MnuEditAdjCurves",
                             "MnuViewSamples",    "mnuEditCurveDefs",     "mnuEditScaleChanges",
                             "MnuEditReport",     "MnuEditWord",          "MnuExcelExpenses",
                             "MnuEditDictionary", "MnuSymHint",           "MnuFontsz(0)",
                             "MnuFontsz(5)",      "MnuHelpManual",        "MnuWellFileHelp",
                             "MnuHelpViewer",     "MnuLitho(1)",          "MnuMoreShales(1)",
                             "MnuStr(14)",        "MnuFos(27)",           "MnuOSLive",
                             "MnuPor(9)",         "MnuFrmWrkTen",         "MnuDpthRightDST"})
        EXPECT_TRUE(visible.count(name)) << name;
    // What the program never shows stays hidden.
    for (const QString& name : mainscreen::neverVisibleItems())
        EXPECT_FALSE(visible.count(name)) << name.toStdString();
    // Rock index items I, IIA, IIB and IV cannot be chosen in any profile.
    for (const char* name : {"MnuFrmWrkFive", "MnuFrmWrkSxty", "MnuFrmWrkSvty", "MnuFrmWrkNinety"})
        EXPECT_FALSE(visible.count(name)) << name;
}

// Caption and shortcut of each menu item, by control name. Catches a caption
// typed differently (the spaces of "Print " and "Adjust  Curves +/-" count).
TEST(MainScreen, MenuCaptionsAndShortcuts) {
    Home home;
    MainScreen w;
    // An empty shortcut string stands for no shortcut, since an empty QKeySequence converts to
    // empty text.
    struct item {
        const char* name;
        const char* caption;
        const char* shortcut;
    };
    const item items[] = {
        {"MnuFileNew", "&New", "Ctrl+N"},
        {"MnuFileOpen", "&Open", "Ctrl+O"},
        {"MnuFileSaveAs", "Save As", ""},
        {"mnuFileExtendDepth", "&Extend Depth", ""},
        {"MnuFilePrint", "Print ", "Ctrl+P"},
        {"MnuFileXMT", "XMT File", ""},
        {"MnuFileExpandSamples", "Expand Samples", ""},
        {"MnuFileAmPmReport", "Create AM/PM Report", ""},
        {"MnuFileImport", "&Import", ""},
        {"MnuImportQdump", "&Flarix Qdump Single Filament", ""},
        {"MnuImportQdump2", "Flarix Qdump Dual Filament", ""},
        {"MnuImportASCII", "&ASCII", ""},
        {"MnuLASImport", "&LAS import", ""},
        {"MnuFileExport", "&Export", "Ctrl+X"},
        {"mnuFileBackup", "Backup", ""},
        {"BackUpToVT", "To VT", ""},
        {"BackUpToViewer", "To Viewer", ""},
        {"mnuFileRestoreWell", "Restore", "Ctrl+R"},
        {"mnuFileExit", "E&xit", ""},
        {"MnuEditAnnotate", "Annotate", ""},
        {"mnuEditDelete", "&Delete Selection", "Ctrl+D"},
        {"MnuEditDelRange", "Delete Range", ""},
        {"MnuEditCut", "Cu&t", ""},
        {"MnuEditCopy", "&Copy", ""},
        {"MnuEditPaste", "&Paste", ""},
        {"mnuEditHeader", "&Header", ""},
        {"mnuEditCurves", "Data Entry", ""},
        {"MnuEditAdjCurves", "Adjust  Curves +/-", ""},
        {"MnuEditHFCCalc", "Apply HFC Calibration", ""},
        {"MnuEditAddCurve", "Add Curve", ""},
        {"mnuEditCurveDefs", "Curve Attributes", ""},
        {"mnuEditScaleChanges", "Scale Changes", ""},
        {"MnuEditReport", "Report   WellFile", ""},
        {"MnuEditWord", "Report   Word", ""},
        {"MnuEditExcel", "Report   Excel", ""},
        {"MnuExcelExpenses", "Expenses", ""},
        {"MnuEditCropDatabase", "Crop Database", ""},
        {"MnuEditDictionary", "Dictionary", ""},
        {"MnuSymbols", "&Symbols", ""},
        {"MnuSymHint", "Symbol Hints", ""},
        {"MnuFontSize", "Text", ""},
        {"MnuFontsz(0)", "Small", ""},
        {"MnuFontsz(1)", "Medium", ""},
        {"MnuFontsz(2)", "Large", ""},
        {"MnuFontsz(4)", "Left Justify", ""},
        {"MnuFontsz(5)", "Right Justify", ""},
        {"MnuAboutVT", "About VT", ""},
        {"MnuHelpManual", "VT Help", ""},
        {"MnuWellFileHelp", "WellFile Help", ""},
        {"MnuHelpViewer", "VT Viewer Help", ""},
    };
    // ASSERT stops at the first missing control name, because the following lines would
    // dereference it.
    for (const auto& it : items) {
        QAction* a = w.menuItem(it.name);
        ASSERT_NE(a, nullptr) << it.name;
        EXPECT_EQ(a->text(), it.caption) << it.name;
        // The shortcut is compared in its portable text form, for example "Ctrl+N".
        EXPECT_EQ(a->shortcut().toString(), it.shortcut) << it.name;
    }
    // The menu bar in order.
    QStringList bar;
    // actions() also returns hidden entries, so the viewer's bar still lists MnuSymbols and
    // MnuFontSize here.
    for (QAction* a : w.menuBar()->actions())
        bar << a->objectName();
    EXPECT_EQ(bar, QStringList({"MnuFile", "MnuEdit", "MnuSymbols", "MnuFontSize", "MnuHelp"}));
}

// The command table: each id has one row, a menu comes before what it holds,
// and each edition makes the action of every row it should (a row forgotten
// or placed under a later menu would leave a command without its item).
TEST(MainScreen, CommandTableIsWhole) {
    using namespace vt::mainscreen;
    // Counts how often each id appears; operator[] inserts zero for an id it has not seen, so a
    // missing id shows up as 0 rather than as an error.
    std::map<Command, int> rows;
    std::set<Command> menusSoFar;
    for (const CommandSpec& s : commandTable()) {
        ++rows[s.id];
        // A row under a menu must name a menu already met earlier in the table, which is the order
        // rule the test title states.
        if (s.menu != Command::none) {
            EXPECT_TRUE(menusSoFar.count(s.menu)) << s.name;
        }
        // The menu is recorded only after its own parent check, so a menu that names itself as its
        // parent fails.
        if (s.kind == CommandKind::menu) menusSoFar.insert(s.id);
    }
    // Every id strictly between none and count must occur exactly once: zero means a forgotten
    // row, two means a duplicate.
    for (int i = int(Command::none) + 1; i < int(Command::count); ++i)
        EXPECT_EQ(rows[Command(i)], 1) << "command " << i;
    // A button bound to an id with no row in the table, or with more than one row, fails here.
    for (const ToolbarSpec& b : toolbarTable())
        EXPECT_EQ(rows[b.command], 1) << b.index;

    // One program folder serves both windows built in the loop below.
    Home home;
    for (bool editor : {false, true}) {
        StartupOptions o;
        o.editorProfile = editor;
        MainScreen w(o);
        for (const CommandSpec& s : commandTable()) {
            // Rows without onlyWhereShown always get an action; flagged rows get one only when
            // their editions mask holds the current profile's bit, so a row marked kEditor alone
            // has no action in the viewer.
            const bool made = !s.onlyWhereShown || (s.editions & (editor ? kEditor : kViewer));
            EXPECT_EQ(w.action(s.id) != nullptr, made) << s.name;
            // Rows with an empty name have no control name to look up, so only the action check
            // above applies to them.
            if (made && *s.name) {
                // Looking the item up by name must return the very action held for the id, so the
                // menu cannot hold a second copy of the command.
                EXPECT_EQ(w.menuItem(s.name), w.action(s.id)) << s.name;
            }
        }
    }
}

TEST(MainScreen, ToolbarButtons) {
    Home home;
    MainScreen w;
    // Indexes missing from this map (6 to 8, 12 to 14, 18 to 20) must be separators.
    const std::map<int, const char*> tips = {
        {1, "New"},           {2, "Open"},          {3, "Print"},          {4, "Backup"},
        {5, "Restore"},       {9, "Delete"},        {10, "Crop"},          {11, "Dictionary"},
        {15, "Text size"},    {16, "Left justify"}, {17, "Right justify"}, {21, "Litho Mode"},
        {22, "Acc Mode"},     {23, "Texture Mode"}, {24, "Fossil Mode"},   {25, "Edit Header"},
        {26, "Curve Adjust"}, {27, "Data Entry"},   {28, "Add Curve"},     {29, "Curve Attributes"},
        {30, "Scale Change"}, {31, "Edit Report"},  {32, "Word Report"},   {33, "Expenses"},
        {34, "Help"},
    };
    for (int i = 1; i <= 34; ++i) {
        QAction* b = w.toolbarButton(i);
        ASSERT_NE(b, nullptr) << i;
        auto tip = tips.find(i);
        if (tip == tips.end()) {
            EXPECT_TRUE(b->isSeparator()) << i;
            continue;
        }
        EXPECT_FALSE(b->isSeparator()) << i;
        EXPECT_EQ(b->toolTip(), tip->second) << i;
        // Every button has a picture of its own, with ink on it.
        const QImage img = b->icon().pixmap(24, 24).toImage();
        int ink = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                ink += qAlpha(img.pixel(x, y)) > 0;
        EXPECT_GT(ink, 30) << i;
    }
    // Index 35 is past the last button and yields null.
    EXPECT_EQ(w.toolbarButton(35), nullptr);
}

// The commands without a wellfile and their messages.
TEST(MainScreen, CommandsWithoutAWellfile) {
    Home home;
    MainScreen w;
    RecordingSink sink;
    // Messages and yes/no questions go to the recording sink instead of message boxes; the sink
    // also supplies queued answers to the questions.
    w.setMessageSink(&sink);

    // trigger() runs the command at once, so the sink can be inspected on the next line.
    w.menuItem("mnuEditHeader")->trigger();
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0], "Please open or create a wellfile.");

    // Printing and export say what they need instead of doing nothing.
    sink.messages.clear();
    w.menuItem("MnuFilePrint")->trigger();
    w.menuItem("MnuFileExport")->trigger();
    w.runToolbarButton(3);
    // One message per trigger: the menu items Print and Export, then toolbar button 3, which is
    // Print.
    EXPECT_EQ(sink.messages, std::vector<std::string>(3, "Please, open or create a well file first."));

    // "Add Curve" and "Crop Database", menu or toolbar, do nothing: they are
    // never shown and their buttons are disabled.
    sink.messages.clear();
    EXPECT_FALSE(w.toolbarButton(10)->isEnabled());
    EXPECT_FALSE(w.toolbarButton(28)->isEnabled());
    // Even when run directly, the disabled buttons produce neither a message nor a question.
    w.runToolbarButton(10);
    w.runToolbarButton(28);
    // The item is made visible first so it is reached as a shown item would be; triggering it
    // still produces nothing.
    w.menuItem("MnuEditAddCurve")->setVisible(true);
    w.menuItem("MnuEditAddCurve")->trigger();
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_TRUE(sink.questions.empty());

    // The commands on the open log say that one is needed.
    for (const char* name : {"MnuFileSaveAs", "mnuFileExtendDepth", "MnuFileAmPmReport", "BackUpToVT",
                             "MnuEditReport", "MnuEditWord", "MnuExcelExpenses", "MnuLASImport"}) {
        // Cleared on each pass, so each command must produce exactly one message of its own.
        sink.messages.clear();
        w.menuItem(name)->trigger();
        ASSERT_EQ(sink.messages.size(), 1u) << name;
        EXPECT_EQ(sink.messages[0], "Please, open or create a well file first.") << name;
    }
    sink.messages.clear();
    w.menuItem("MnuFileXMT")->trigger();
    // The XMT command words its message differently ("open up").
    EXPECT_EQ(sink.messages, std::vector<std::string>{"Please, open up or create a well file first."});

    // The Backup button asks which backup first.
    sink.messages.clear();
    // The queued No answers the backup question, which chooses the Viewer backup; that backup then
    // reports that no wellfile is open.
    sink.answers = {false};
    w.runToolbarButton(4);
    ASSERT_EQ(sink.questions.size(), 1u);
    EXPECT_EQ(sink.questions[0], "Do you want a VT Editor backup?\nSelect 'No' for Viewer backup.");
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0], "Please, open or create a well file first.");
    // The question went through the sink, so no modal dialog is left open.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // Restore asks for the archive (a file dialog; cancelled here) and changes nothing.
    QString asked;
    // A zero timer fires only once an event loop runs, which is the modal dialog's own loop
    // started by the trigger below; it records the dialog's class and closes it. If no modal
    // appears, asked stays empty and the check below fails.
    QTimer::singleShot(0, [&asked] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            asked = modal->metaObject()->className();
            modal->close();
        }
    });
    w.menuItem("mnuFileRestoreWell")->trigger();
    EXPECT_EQ(asked, "QFileDialog");
    // Cancelling the archive choice leaves no log open.
    EXPECT_FALSE(w.model().isOpen());
}

TEST(MainScreen, OpensALogAndScrolls) {
    Home home;
    TempDir wells;
    const fs::path depthRecord = makeWell(wells / "ALPHA", "1000", "1500");
    MainScreen w;
    RecordingSink sink;
    w.setMessageSink(&sink);
    OpenRequest r;
    r.directory = wells / "ALPHA";
    // Only the directory is set; the other request fields keep their defaults.
    ASSERT_TRUE(w.openLog(r, sink));
    EXPECT_TRUE(sink.messages.empty());
    // With a log open, the window title becomes the full path of its depth record.
    EXPECT_EQ(w.windowTitle(), QString::fromStdString(depthRecord.string()));
    EXPECT_TRUE(w.menuItem("mnuEditHeader")->isEnabled());

    // With a log open, Print and Header open their dialogs modally; each is
    // closed again as soon as it shows.
    for (const auto& [item, dialogClass] : {std::pair{"MnuFilePrint", "vt::plot::PrinterOutputForm"},
                                            std::pair{"mnuEditHeader", "vt::header::WellProperties"}}) {
        QString shown;
        // The same zero-timer pattern as above; it fires inside each dialog's modal loop and
        // closes that dialog.
        QTimer::singleShot(0, [&shown] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                shown = modal->metaObject()->className();
                modal->close();
            }
        });
        w.menuItem(item)->trigger();
        // metaObject() reports the class name with its namespace, hence the vt:: prefixes in the
        // expected names.
        EXPECT_EQ(shown, dialogClass) << item;
    }
    // The log starts at 1000, so depth 1250 gives scroll value 1250 - 1000 = 250.
    ASSERT_TRUE(w.scrollToDepth(1250));
    EXPECT_EQ(w.model().scrollValue, 250);
    // Depth -50 lies above the top, so the value stops at 0.
    ASSERT_TRUE(w.scrollToDepth(-50));
    EXPECT_EQ(w.model().scrollValue, 0) << "clamped at the top";
    // Depth 99999 lies below the bottom, so the value stops at scrollMax.
    ASSERT_TRUE(w.scrollToDepth(99999));
    EXPECT_EQ(w.model().scrollValue, w.model().scrollMax) << "clamped at the bottom";

    // A core log that does not exist: the well log stays open.
    r.kind = LogKind::Core;
    r.core = 2;
    EXPECT_FALSE(w.openLog(r, sink));
    EXPECT_EQ(sink.messages.back(), "Please, create a blank new file first.");
    // The failed open leaves the title and the loaded log as they were; the successful scroll on
    // the next line confirms that the log is still usable.
    EXPECT_EQ(w.windowTitle(), QString::fromStdString(depthRecord.string()));
    EXPECT_TRUE(w.scrollToDepth(1000));
}

TEST(MainScreen, HeaderOnACoreLogDoesNothing) {
    Home home;
    TempDir wells;
    fs::create_directories(wells / "BETA");
    // Built through a separate model and a quiet sink, so messages from creating the log never
    // reach the window's sink.
    WellModel m;
    RecordingSink quiet;
    CreateRequest c;
    c.directory = wells / "BETA";
    c.kind = LogKind::Core;
    c.core = 1;
    // A core log from 100 to 110 with only the first curve.
    c.fromText = "100";
    c.toText = "110";
    c.curves[0] = true;
    ASSERT_EQ(createWellfile(m, c, quiet), CreateOutcome::Created);

    MainScreen w;
    RecordingSink sink;
    w.setMessageSink(&sink);
    // Aggregate initialisation in field order: the directory, the kind, then the core number.
    OpenRequest r{wells / "BETA", LogKind::Core, 1};
    ASSERT_TRUE(w.openLog(r, sink));
    // The spaces on both sides are part of the expected text.
    EXPECT_EQ(w.logWord(), " core ");
    w.menuItem("mnuEditHeader")->trigger();
    w.runToolbarButton(25);
    // Neither the Header menu item nor the Edit Header button (25) produces a message on a core
    // log.
    EXPECT_TRUE(sink.messages.empty());
}

TEST(MainScreen, SymbolMenusShowPicturesAndRecordTheTool) {
    Home home;
    StartupOptions o;
    o.editorProfile = true;
    MainScreen w(o);
    // The symbol menus exist in the editor profile, where the Symbols menu is shown.
    mainscreen::SymbolMenus* menus = w.symbolMenus();
    ASSERT_NE(menus, nullptr);
    EXPECT_TRUE(menus->symbolHints()->isChecked()) << "Symbol Hints is ticked at start-up";

    // Pictures at their real width: lithology 115 pixels, accessories 50, fossils 45.
    struct Case {
        SymbolFamily family;
        int code;
        int width;
    };
    for (const Case& c : {Case{SymbolFamily::Lithology, 3, 115}, Case{SymbolFamily::Accessory, 1, 50},
                          Case{SymbolFamily::Fossil, 101, 45}, Case{SymbolFamily::StringerTexture, 51, 50}}) {
        QAction* a = menus->item(c.family, c.code);
        ASSERT_NE(a, nullptr);
        ASSERT_FALSE(a->icon().isNull()) << c.code;
        // The first available size of each icon is its width by 10 pixels, for example 115 by 10
        // for lithology code 3.
        EXPECT_EQ(a->icon().availableSizes().value(0), QSize(c.width, 10)) << c.code;
        QMenu* m = menus->familyMenu(c.family);
        // Polishing and sizing the menu lay it out first, so actionGeometry() returns the item's
        // real width.
        m->ensurePolished();
        m->adjustSize();
        // The item must be at least 20 pixels wider than its picture.
        EXPECT_GE(m->actionGeometry(a).width(), c.width + 20) << "the item is as wide as its picture";
    }
    EXPECT_FALSE(menus->item(SymbolFamily::Lithology, 37)->isChecked())
        << "no tool is ticked before the user picks one, not even the erase tool";
    EXPECT_FALSE(w.tools().picked());

    // MnuMoreShales(1) chooses lithology 40 and ticks only that item.
    QAction* brown = w.menuItem("MnuMoreShales(1)");
    ASSERT_NE(brown, nullptr);
    // Triggering the item picks lithology code 40 and moves the current column to lithology.
    brown->trigger();
    EXPECT_EQ(w.tools().code(SymbolFamily::Lithology), 40);
    EXPECT_EQ(w.tools().currentColumn(), kLithologyColumn);
    int ticked = 0;
    // Codes 1 to 42 are scanned; a code without an item is skipped by the null check.
    for (int code = 1; code <= 42; ++code)
        if (QAction* a = menus->item(SymbolFamily::Lithology, code); a && a->isChecked()) ++ticked;
    EXPECT_EQ(ticked, 1);
    EXPECT_TRUE(brown->isChecked());

    // Choosing the tool family ticks one item in each of the four menus.
    w.runToolbarButton(24);
    EXPECT_EQ(w.tools().toolFamily(), ToolFamily::Fossil);
    for (SymbolFamily f : {SymbolFamily::Lithology, SymbolFamily::Accessory, SymbolFamily::StringerTexture,
                           SymbolFamily::Fossil}) {
        // In each of the four menus the Fossil tool-family item is ticked and the Lithology one is
        // not, so the tool-family items are ticked as a set across the menus.
        EXPECT_TRUE(menus->toolFamilyItem(f, ToolFamily::Fossil)->isChecked());
        EXPECT_FALSE(menus->toolFamilyItem(f, ToolFamily::Lithology)->isChecked());
    }

    // Unticking "Symbol Hints": narrow pictures, but stringers keep their wide ones.
    menus->symbolHints()->trigger();
    // Lithology shrinks from 115 to 75 pixels and accessories from 50 to 10, while stringer code
    // 51 stays at 50 by 10.
    EXPECT_EQ(menus->item(SymbolFamily::Lithology, 3)->icon().availableSizes().value(0), QSize(75, 10));
    EXPECT_EQ(menus->item(SymbolFamily::Accessory, 1)->icon().availableSizes().value(0), QSize(10, 10));
    EXPECT_EQ(menus->item(SymbolFamily::StringerTexture, 51)->icon().availableSizes().value(0),
              QSize(50, 10));

    // Every family but lithology ends with "Delete Item".
    for (SymbolFamily f : allSymbolFamilies()) {
        QMenu* m = menus->familyMenu(f);
        ASSERT_NE(m, nullptr);
        // Lithology is checked only for having a menu; it has no "Delete Item" requirement.
        if (f == SymbolFamily::Lithology) continue;
        EXPECT_EQ(m->actions().last()->text(), "Delete Item");
    }
}

TEST(MainScreen, TextMenuAndButtons) {
    Home home;
    StartupOptions o;
    o.editorProfile = true;
    MainScreen w(o);
    w.menuItem("MnuFontsz(2)")->trigger();
    // Large sets a size of 14.
    EXPECT_EQ(w.textSize(), 14);
    // The "Text size" button steps Small, Medium, Large and starts over.
    w.runToolbarButton(15);
    // After Large (14) the button wraps to Small (8), then goes to Medium (11) and Large (14) and
    // wraps again.
    EXPECT_EQ(w.textSize(), 8);
    w.runToolbarButton(15);
    EXPECT_EQ(w.textSize(), 11);
    w.runToolbarButton(15);
    EXPECT_EQ(w.textSize(), 14);
    w.runToolbarButton(15);
    EXPECT_EQ(w.textSize(), 8);
    // Button 17 is Right justify.
    w.runToolbarButton(17);
    EXPECT_EQ(w.textAlignment(), Qt::AlignRight);
    w.menuItem("MnuFontsz(4)")->trigger();
    EXPECT_EQ(w.textAlignment(), Qt::AlignLeft);
    // The size and the justification in use are ticked in the Text menu.
    EXPECT_TRUE(w.menuItem("MnuFontsz(0)")->isChecked());
    EXPECT_FALSE(w.menuItem("MnuFontsz(2)")->isChecked());
    EXPECT_TRUE(w.menuItem("MnuFontsz(4)")->isChecked());
    EXPECT_FALSE(w.menuItem("MnuFontsz(5)")->isChecked());
}

TEST(MainScreen, DictionaryIsReadAtStartAndWrittenWhenChanged) {
    Home home;
    const fs::path dic = home.tmp / "vt.dic";
    // Each row is three quoted, comma-separated fields ended by CRLF.
    vt::test::writeText(dic, "\"ss\",\"sandstone\",\"1\"\r\n\"Sh\",\"shale\",\"1\"\r\n");
    {
        // The window lives only inside this block, so its destruction, and any write it makes,
        // happens before the file is read again.
        MainScreen w;
        ASSERT_EQ(w.dictionary().count(), 2);
        EXPECT_EQ(w.dictionary().row(1).abrev, "Sh");
    }
    EXPECT_EQ(vt::test::fileText(dic), "\"ss\",\"sandstone\",\"1\"\r\n\"Sh\",\"shale\",\"1\"\r\n")
        << "an unchanged table leaves the file alone";
    {
        MainScreen w;
        Dictionary& d = w.dictionary();
        d.setCount(3);
        d.row(3) = DictionaryRow{"bk", "black", "0"};
        // The expected order below is Sh, bk, ss, because uppercase 'S' sorts before lowercase 'b'
        // and 's', so the sort is case-sensitive.
        d.sort();
        // Closing runs the shutdown, which writes the changed table before the file is checked on
        // the next lines.
        w.close();
        EXPECT_TRUE(w.isShutDown());
        EXPECT_EQ(vt::test::fileText(dic),
                  "\"Sh\",\"shale\",\"1\"\r\n\"bk\",\"black\",\"0\"\r\n\"ss\",\"sandstone\",\"1\"\r\n");
    }
}

TEST(MainScreen, UnreadableDictionaryIsNeverWiped) {
    Home home;
    const fs::path dic = home.tmp / "vt.dic";
    // A directory stands where the dictionary file should be, so the file can be neither read nor
    // replaced.
    fs::create_directories(dic / "keep"); // unreadable as a file
    {
        MainScreen w;
        EXPECT_EQ(w.dictionary().count(), 0);
        // The table is changed so that shutdown has something to write.
        w.dictionary().setCount(1);
        w.dictionary().row(1) = DictionaryRow{"x", "xx", "0"};
    }
    // The directory and its contents survive the attempt to write a changed table.
    EXPECT_TRUE(fs::is_directory(dic / "keep"));
}

TEST(MainScreen, PrinterNotesNeverBlock) {
    Home home;
    MainScreen w;
    w.show();
    // Processing the pending events lets any note shown at start-up appear before the check.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Without a printer the note says where printing goes instead of asking
    // the user to install one at every start.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        EXPECT_EQ(w.statusNote(), "No printer is installed: printing goes to PDF files.");
        EXPECT_FALSE(w.statusNote().contains("install a printer"));
    }
}

TEST(AboutBox, CaptionNoticeAndVersion) {
    About box;
    EXPECT_EQ(box.objectName(), "About");
    EXPECT_EQ(box.windowTitle(), "About VT for Windows");
    EXPECT_TRUE(box.text1->isReadOnly());
    EXPECT_EQ(box.text1->font().pointSize(), 10);
    EXPECT_FALSE(box.text1->toPlainText().isEmpty());
    // The whole label must read "Ver" followed by three dot-separated numbers.
    EXPECT_TRUE(QRegularExpression("^Ver \\d+\\.\\d+\\.\\d+$").match(box.Label1->text()).hasMatch())
        << box.Label1->text().toStdString();
}

TEST(ManualWindow, ShowsTheViewerManualPageByPage) {
    Home home;
    ManualWindow manual(home.tmp.path());
    EXPECT_EQ(manual.objectName(), "VT_Manual");
    EXPECT_EQ(manual.windowTitle(), "VT Manual");
    // VTHelp 3 selects manual3.pdf inside the manual folder of the given home.
    manual.VTHelp = 3;
    manual.loadManual();
    EXPECT_EQ(manual.file(), home.tmp / "manual" / "manual3.pdf");
    ASSERT_TRUE(fs::exists(manual.file())) << "the viewer manual is made on first need";
    // "%PDF-" is the header every PDF file starts with.
    EXPECT_EQ(vt::test::fileText(manual.file()).substr(0, 5), "%PDF-");
    ASSERT_GE(manual.pageCount(), 2);
    // A newly loaded manual opens at page 1.
    EXPECT_EQ(manual.page(), 1);
    EXPECT_FALSE(manual.pageImage().isNull());
    manual.nextPage();
    EXPECT_EQ(manual.page(), 2);
    manual.previousPage();
    // Going back twice from page 2 stops at page 1, and asking for page 999 stops at the last
    // page.
    manual.previousPage();
    EXPECT_EQ(manual.page(), 1);
    manual.showPage(999);
    EXPECT_EQ(manual.page(), manual.pageCount());

    // The editor's manual is made on first need too, and opened at the page asked for.
    ManualWindow other(home.tmp.path());
    // Without a VTHelp value, this window uses manual1.pdf, the editor's manual, in the same
    // folder.
    other.goToPage(3);
    EXPECT_EQ(other.file(), home.tmp / "manual" / "manual1.pdf");
    ASSERT_GE(other.pageCount(), 3);
    EXPECT_EQ(other.page(), 3);
}

TEST(ManualWindow, ViewerHelpOpensItFromTheMenu) {
    Home home;
    MainScreen w;
    w.menuItem("MnuHelpViewer")->trigger();
    // The menu item creates the manual window, and the window sets VTHelp 3 so that it shows the
    // viewer manual.
    ASSERT_NE(w.manualWindow(), nullptr);
    EXPECT_TRUE(w.manualWindow()->isVisible());
    EXPECT_EQ(w.manualWindow()->VTHelp, 3);
    EXPECT_GE(w.manualWindow()->pageCount(), 2);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the manual is modeless";
    w.close();
    // The window pointer is still valid after the shutdown; only the window itself is hidden.
    EXPECT_FALSE(w.manualWindow()->isVisible()) << "shutdown closes the other windows";
}

// File, Open and File, New run the dialog modally and show what it opened.
TEST(MainScreen, FileOpenAndNewThroughTheDialog) {
    Home home;
    TempDir wells;
    const fs::path depthRecord = makeWell(wells / "GAMMA");
    StartupOptions o;
    o.editorProfile = true;
    MainScreen w(o);
    RecordingSink sink;
    w.setMessageSink(&sink);
    // The same dialog object serves Open, New and toolbar button 2 below.
    OpenNewOrOldFile* dlg = w.openDialog();
    dlg->logic().followProcessDirectory = false;

    // Passing dlg as the context drops the callback if the dialog is destroyed first; it fires
    // inside the dialog's modal loop, picks the well and presses OK.
    QTimer::singleShot(0, dlg, [&] {
        EXPECT_EQ(QApplication::activeModalWidget(), dlg);
        EXPECT_EQ(dlg->windowTitle(), "Open a new file");
        dlg->logic().chooseDirectory(wells / "GAMMA");
        dlg->pressOk();
    });
    // trigger() returns only after the dialog's modal loop ends.
    w.menuItem("MnuFileOpen")->trigger();
    EXPECT_FALSE(dlg->isVisible());
    ASSERT_TRUE(w.model().isOpen());
    EXPECT_EQ(w.windowTitle(), QString::fromStdString(depthRecord.string()));

    // New over the same well, "replace?" answered No: the same log stays open.
    sink.answers = {false};
    QTimer::singleShot(0, dlg, [&] {
        EXPECT_EQ(dlg->windowTitle(), "Create a new file");
        dlg->logic().chooseDirectory(wells / "GAMMA");
        dlg->pressOk();
    });
    w.menuItem("MnuFileNew")->trigger();
    ASSERT_EQ(sink.questions.size(), 1u);
    EXPECT_EQ(sink.questions[0], "Do you want to replace the file that exists?");
    // The dialog records that it opened the existing file rather than creating a new one.
    EXPECT_EQ(dlg->lastOutcome(), OpenNewOrOldFileLogic::ApplyOutcome::OpenedExisting);
    EXPECT_EQ(w.windowTitle(), QString::fromStdString(depthRecord.string()));

    // Cancel changes nothing.
    QTimer::singleShot(0, dlg, [&] { dlg->CancelButton->click(); });
    w.runToolbarButton(2);
    // After the cancel, the log opened earlier is still open.
    EXPECT_TRUE(w.model().isOpen());
}
