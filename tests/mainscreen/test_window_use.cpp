// The main window used as a user would, offscreen with real input events:
// keys and wheel scroll the log and the depth box follows, a failed open keeps
// the open well, export asks its questions before any progress box, the
// manual window closes with Esc, and every enabled menu command of both
// editions has an effect a user can see.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <set>

#include "demo/demo_well.h"
#include "export/export_dialog.h"
#include "logview/log_geometry.h"
#include "logview/log_view.h"
#include "mainscreen/main_screen.h"
#include "mainscreen/manual_texts.h"
#include "mainscreen/manual_window.h"
#include "mainscreen/open_file_dialog.h"
#include "reports/document_opener.h"
#include "reports/report_menus.h"
#include "support/test_app.h"
#include "support/test_files.h"
#include "support/tree_snapshot.h"
#include "wellfile/file_names.h"
#include "wellfile/symbol_vocabulary.h"

using namespace vt;
namespace fs = std::filesystem;
using vt::test::TempDir;

namespace {

// A program folder of its own with the demo well in it.
struct Demo {
    TempDir tmp;
    test::ScopedHome home{tmp / "home"};
    fs::path well = tmp / "home" / "DEMO";
    RecordingSink sink;
    Demo() {
        RecordingSink quiet;
        demo::writeDemoWell(well, quiet);
    }
    void open(MainScreen& w) {
        w.setMessageSink(&sink);
        ASSERT_TRUE(w.openLog(OpenRequest{well, LogKind::Well, 1}, sink));
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    }
};

// Closes every modal window as it comes up, as a user pressing Esc would, and
// notes its class; one that will not close is hidden.
class ModalCloser {
public:
    ModalCloser() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* m = QApplication::activeModalWidget();
            if (!m) return;
            if (m != last_) {
                seen << m->metaObject()->className();
                last_ = m;
                tries_ = 0;
            }
            if (++tries_ > 5)
                m->hide();
            else
                m->close();
        });
        timer_.start();
    }
    QStringList seen;

private:
    QTimer timer_;
    QPointer<QWidget> last_;
    int tries_ = 0;
};

class RecordingOpener : public DocumentOpener {
public:
    std::vector<fs::path> opened;
    bool open(const fs::path& d) override {
        opened.push_back(d);
        return true;
    }
};

std::set<QWidget*> shownWindows() {
    std::set<QWidget*> out;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->isVisible()) out.insert(t);
    return out;
}

} // namespace

// Each key moves the log by its amount (Up/Down a row, Page Up/Down a screen,
// Home the top, End the deepest data, Ctrl+End the end), also after a click
// into the log; the depth box shows the new top row's depth, for the wheel too.
TEST(WindowUse, KeysAndWheelScrollTheLogAndTheDepthBoxFollows) {
    Demo d;
    MainScreen w;
    d.open(w);
    LogView* view = w.logView();
    QScrollBar* bar = view->vScroll1();
    const int rows = view->visibleRows();
    ASSERT_GT(bar->maximum(), 3 * rows);
    const int opened = bar->value(); // near the deepest data
    QTest::mouseClick(view->picture2(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
    bar->setValue(rows + 5);
    const WellModel& m = w.model();
    auto depthText = [&](int v) {
        return QString::fromStdString(logview::dragStatusText(m.start(), m.step, v));
    };

    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int expected; // -1: the end of the log
    };
    const int mid = rows + 5;
    const Case cases[] = {
        {Qt::Key_Down, Qt::NoModifier, mid + 1},
        {Qt::Key_Up, Qt::NoModifier, mid},
        {Qt::Key_PageDown, Qt::NoModifier, mid + rows},
        {Qt::Key_PageUp, Qt::NoModifier, mid},
        {Qt::Key_Home, Qt::NoModifier, 0},
        {Qt::Key_End, Qt::ControlModifier, -1},
    };
    for (const Case& c : cases) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : view, c.key, c.mods);
        const int expected = c.expected < 0 ? bar->maximum() : c.expected;
        EXPECT_EQ(bar->value(), expected) << "key " << c.key;
        EXPECT_EQ(w.model().scrollValue, expected) << "key " << c.key;
        EXPECT_EQ(w.statusDepth(), depthText(expected)) << "key " << c.key;
    }
    // End: back to the deepest data, where the log opened.
    QTest::keyClick(view, Qt::Key_Home);
    QTest::keyClick(view, Qt::Key_End);
    EXPECT_GT(bar->value(), 0);
    EXPECT_EQ(bar->value(), opened);
    EXPECT_EQ(w.statusDepth(), depthText(opened));

    // The wheel, turned towards the user, moves the log down and the box follows.
    bar->setValue(mid);
    const QPointF at(40, 40);
    QWheelEvent wheel(at, view->picture2()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->picture2(), &wheel);
    EXPECT_GT(bar->value(), mid);
    EXPECT_EQ(w.statusDepth(), depthText(bar->value()));
}

// Open, the demo folder, Log Type core 1 (there is none), OK: the message, and
// the demo stays open as it was, its files untouched, and it still scrolls.
TEST(WindowUse, AFailedOpenLeavesTheOpenWellUntouched) {
    Demo d;
    MainScreen w;
    d.open(w);
    const QString title = w.windowTitle();
    const auto before = test::snapshot(d.well);
    OpenNewOrOldFile* dlg = w.openDialog();
    dlg->logic().followProcessDirectory = false;
    // The first look is at the program folder, where the wells are kept.
    ASSERT_NE(dlg->dir1->currentItem(), nullptr);
    EXPECT_EQ(dlg->dir1->currentItem()->data(Qt::UserRole).toString(),
              QString::fromStdString(w.programFolder().string()));
    QTimer::singleShot(0, dlg, [&] {
        dlg->logic().chooseDirectory(d.well);
        QTest::mouseClick(dlg->CoreOption, Qt::LeftButton);
        dlg->CoreNumber->setCurrentIndex(0);
        QTest::mouseClick(dlg->OkButton, Qt::LeftButton);
        if (dlg->isVisible()) QTest::mouseClick(dlg->CancelButton, Qt::LeftButton);
    });
    w.menuItem("MnuFileOpen")->trigger();
    ASSERT_FALSE(d.sink.messages.empty());
    EXPECT_EQ(d.sink.messages.back(), "Please, create a blank new file first.");
    ASSERT_TRUE(w.model().isOpen());
    EXPECT_EQ(w.model().kind, LogKind::Well);
    EXPECT_EQ(w.windowTitle(), title);
    EXPECT_EQ(test::snapshot(d.well), before);
    const int v = w.logView()->vScroll1()->value();
    QTest::keyClick(w.logView(), Qt::Key_PageUp);
    EXPECT_LT(w.logView()->vScroll1()->value(), v) << "the log still scrolls";
    d.sink.messages.clear();
    ModalCloser closer;
    w.menuItem("mnuEditHeader")->trigger();
    EXPECT_TRUE(d.sink.messages.empty()) << "the header is there: " << d.sink.messages[0];
    EXPECT_EQ(closer.seen, QStringList{"vt::header::WellProperties"});
}

// Tick .LAS, OK/Go/Create: while the folder question is up (and after the
// time a progress box waits before it shows) no progress box exists; the
// title is the form's own afterwards.
TEST(WindowUse, ExportAsksBeforeAnyProgressBox) {
    Demo d;
    MainScreen w;
    d.open(w);
    w.menuItem("MnuFileExport")->trigger();
    ExportDialog* form = openExportDataBase();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    form->setSink(&d.sink);

    struct Questions : ExportQuestions {
        fs::path folder;
        bool asked = false;
        bool progressSeen = false;
        QWidget* modal = nullptr;
        std::optional<fs::path> destinationFolder() override {
            asked = true;
            QTest::qWait(600);
            for (QWidget* t : QApplication::topLevelWidgets())
                if (qobject_cast<QProgressDialog*>(t) && t->isVisible()) progressSeen = true;
            modal = QApplication::activeModalWidget();
            return folder;
        }
        bool chooseCurves(const std::vector<ExportCurveChoice>&, ExportCurveList& list) override {
            for (auto& e : list)
                e.selected = true;
            return true;
        }
    } q;
    q.folder = d.tmp / "out";
    fs::create_directories(q.folder);
    form->setQuestions(&q);
    EXPECT_TRUE(form->OptionWellReport->isEnabled()) << "the well report is offered";
    // On the box itself: a check box takes clicks on its box and caption only.
    if (!form->OptionLAS->isChecked())
        QTest::mouseClick(form->OptionLAS, Qt::LeftButton, Qt::NoModifier,
                          QPoint(8, form->OptionLAS->height() / 2));
    ASSERT_TRUE(form->OptionLAS->isChecked());
    QTest::mouseClick(form->OKbutton, Qt::LeftButton);
    ASSERT_TRUE(q.asked);
    EXPECT_FALSE(q.progressSeen);
    EXPECT_EQ(q.modal, nullptr);
    bool las = false;
    for (const auto& e : fs::directory_iterator(q.folder))
        las = las || endsWithNoCase(e.path().filename().string(), ".las");
    EXPECT_TRUE(las);
    ASSERT_FALSE(d.sink.messages.empty());
    EXPECT_NE(d.sink.messages.back().find(q.folder.string()), std::string::npos) << d.sink.messages.back();
    EXPECT_NE(form->windowTitle(), "Working");
}

// The manual window is a normal window: not full screen, closed by Esc and by
// its Close button; the editor's help entries open the editor's and the
// wellfile's manuals, the header's help at its chapter.
TEST(WindowUse, ManualWindowClosesWithEscAndHelpOpensTheEditorsPages) {
    Demo d;
    StartupOptions o;
    o.editorProfile = true;
    MainScreen w(o);
    d.open(w);
    w.menuItem("MnuHelpManual")->trigger();
    ManualWindow* manual = w.manualWindow();
    ASSERT_NE(manual, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(manual));
    EXPECT_EQ(manual->VTHelp, 1);
    EXPECT_GE(manual->pageCount(), 2);
    EXPECT_FALSE(manual->windowState() & Qt::WindowFullScreen);
    EXPECT_FALSE(manual->windowFlags() & Qt::FramelessWindowHint);
    QTest::keyClick(manual, Qt::Key_Escape);
    EXPECT_FALSE(manual->isVisible());

    w.menuItem("MnuWellFileHelp")->trigger();
    EXPECT_TRUE(manual->isVisible());
    EXPECT_EQ(manual->VTHelp, 2);
    EXPECT_GE(manual->pageCount(), 1);
    auto* close = manual->findChild<QPushButton*>("CloseButton");
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(manual->isVisible());

    w.showManual(1, mainscreen::kHeaderChapter);
    EXPECT_EQ(manual->VTHelp, 1);
    EXPECT_GT(manual->page(), 1) << "the header chapter is not on the first page";
    manual->close();
}

namespace {

// What a user can see of the window's state.
struct Seen {
    QString title, depth, note;
    bool visible = false, open = false;
    int scroll = 0, textSize = 0;
    int alignment = 0;
    std::vector<bool> ticks;
    bool operator==(const Seen&) const = default;
};

Seen seen(MainScreen& w) {
    Seen s;
    s.title = w.windowTitle();
    s.depth = w.statusDepth();
    s.note = w.statusNote();
    s.visible = w.isVisible();
    s.open = w.model().isOpen();
    s.scroll = w.logView()->vScroll1()->value();
    s.textSize = w.textSize();
    s.alignment = int(w.textAlignment());
    for (QAction* a : w.allMenuItems())
        s.ticks.push_back(a->isChecked());
    return s;
}

void collectEnabled(QMenu* menu, std::vector<QAction*>& out) {
    for (QAction* a : menu->actions()) {
        if (!a->isVisible() || !a->isEnabled() || a->isSeparator()) continue;
        if (a->menu())
            collectEnabled(a->menu(), out);
        else
            out.push_back(a);
    }
}

// Triggers every enabled menu command but Exit and returns the captions of
// those that neither opened a window, changed what the window shows, opened a
// document nor said anything.
QStringList silentCommands(MainScreen& w, RecordingSink& sink, RecordingOpener& opener) {
    std::vector<QAction*> actions;
    for (QAction* a : w.menuBar()->actions())
        if (a->isVisible() && a->isEnabled() && a->menu()) collectEnabled(a->menu(), actions);
    EXPECT_GT(actions.size(), 5u);
    QStringList silent;
    for (QAction* a : actions) {
        if (a == w.action(mainscreen::Command::exitProgram)) continue;
        const Seen before = seen(w);
        const std::set<QWidget*> windows = shownWindows();
        const std::size_t said = sink.messages.size() + sink.questions.size();
        const std::size_t docs = opener.opened.size();
        ModalCloser closer;
        a->trigger();
        QApplication::processEvents();
        std::set<QWidget*> opened;
        for (QWidget* t : shownWindows())
            if (!windows.count(t)) opened.insert(t);
        const bool effect = !closer.seen.isEmpty() || !opened.empty() ||
                            sink.messages.size() + sink.questions.size() > said ||
                            opener.opened.size() > docs || !(seen(w) == before) ||
                            (a->isCheckable() && a->isChecked());
        if (!effect) silent << a->objectName() + " \"" + a->text() + "\"";
        for (QWidget* t : opened)
            t->close();
        QApplication::processEvents();
    }
    return silent;
}

// The commands a user can reach through the menu bar: visible and enabled
// all the way down from a visible menu of the bar.
std::set<QString> reachableCommands(MainScreen& w) {
    std::vector<QAction*> actions;
    for (QAction* a : w.menuBar()->actions())
        if (a->isVisible() && a->isEnabled() && a->menu()) collectEnabled(a->menu(), actions);
    std::set<QString> names;
    for (QAction* a : actions)
        names.insert(a->objectName());
    return names;
}

} // namespace

// In the editor every command of the menus is within reach once a log is
// open, HFC Calibration included; only the entries that have no action are
// never offered.
TEST(WindowUse, EveryEditorCommandIsReachable) {
    Demo d;
    StartupOptions o;
    o.editorProfile = true;
    MainScreen w(o);
    d.open(w);
    const std::set<QString> reachable = reachableCommands(w);
    EXPECT_TRUE(reachable.count("MnuEditHFCCalc"));
    // Rock index items the vocabulary hides cannot be chosen by design.
    QStringList hiddenSymbols;
    for (int code = 1; code <= 10; ++code)
        if (const SymbolEntry* e = findSymbol(SymbolFamily::RockIndex, code); e && !e->visible)
            hiddenSymbols << QString::fromUtf8(e->menuItem.data(), qsizetype(e->menuItem.size()));
    QStringList missing;
    for (QAction* a : w.allMenuItems()) {
        if (a->isSeparator() || a->menu() || a->objectName().isEmpty()) continue;
        if (mainscreen::neverVisibleItems().contains(a->objectName()) ||
            hiddenSymbols.contains(a->objectName()))
            continue;
        // Undo and Redo are offered, enabled once there is something to take
        // back; Stop Live Feed once a feed runs.
        using mainscreen::Command;
        if (a == w.action(Command::undo) || a == w.action(Command::redo) ||
            a == w.action(Command::stopLiveFeed)) {
            if (!a->isVisible()) missing << a->objectName();
            continue;
        }
        if (!reachable.count(a->objectName())) missing << a->objectName();
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(", ").toStdString();
    // Through the menu, the calibration window opens.
    const std::set<QWidget*> before = shownWindows();
    w.menuItem("MnuEditHFCCalc")->trigger();
    QApplication::processEvents();
    bool opened = false;
    for (QWidget* t : shownWindows())
        if (!before.count(t)) {
            opened = opened || t->windowTitle().contains("HFC") || t->windowTitle().contains("ppm");
            t->close();
        }
    EXPECT_TRUE(opened);
    w.menuItem("mnuFileExit")->trigger();
}

// Every enabled command of both editions, with the demo open and without a
// log, does something a user sees; Exit closes the window.
TEST(WindowUse, EveryEnabledMenuCommandHasAnEffect) {
    RecordingOpener opener;
    setReportDocumentOpener(&opener);
    for (bool editor : {false, true})
        for (bool withLog : {true, false}) {
            Demo d;
            StartupOptions o;
            o.editorProfile = editor;
            MainScreen w(o);
            if (withLog) {
                d.open(w);
            } else {
                w.setMessageSink(&d.sink);
                w.show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
            }
            const QStringList silent = silentCommands(w, d.sink, opener);
            EXPECT_TRUE(silent.isEmpty())
                << (editor ? "editor" : "viewer") << (withLog ? ", log open: " : ", no log: ")
                << silent.join(", ").toStdString();
            w.menuItem("mnuFileExit")->trigger();
            EXPECT_FALSE(w.isVisible());
            closeReportWindows();
        }
    setReportDocumentOpener(nullptr);
}

// A double click on a camera icon opens its picture in the sample viewer.
TEST(WindowUse, ACameraPictureOpensInTheSampleViewer) {
    Demo d;
    MainScreen w;
    d.open(w);
    const std::set<QWidget*> windows = shownWindows();
    const fs::path picture = d.tmp / "core.png";
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::blue);
    ASSERT_TRUE(img.save(QString::fromStdString(picture.string())));
    emit w.logView()->cameraPictureRequested(QString::fromStdString(picture.string()));
    QApplication::processEvents();
    QWidget* viewer = nullptr;
    for (QWidget* t : shownWindows())
        if (!windows.count(t) && QString(t->metaObject()->className()) == "vt::imageviewer::SampleViewer")
            viewer = t;
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(d.sink.messages.empty()) << d.sink.messages[0];
    viewer->close();
}
