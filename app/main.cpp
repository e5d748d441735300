// VT_Viewer: the main window of the well log viewer and editor.

#include <QApplication>

#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/screenshot.h"
#include "archive/backup_window.h"
#include "imageviewer/sample_viewer_window.h"
#include "mainscreen/main_screen.h"
#include "wellfile/numbers.h"
#include "wellfile/program_folder.h"
#include "widgets/message_box_sink.h"
#include "widgets/qt_text.h"

int main(int argc, char** argv) {
    // Help needs no display, so it is answered before the toolkit starts.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::cout << vt::app::appUsage();
            return 0;
        }

    QApplication app(argc, argv); // takes the toolkit's own options (-platform ...) out of argv
    vt::resetNumericLocale();     // the toolkit has just set the locale from the environment
    QApplication::setApplicationName("VT_Viewer");
    QApplication::setOrganizationName("Veltrum");

    const vt::app::AppOptions opt = vt::app::parseAppOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!opt.error.empty()) {
        std::cerr << "VT_Viewer: " << opt.error << "\n" << vt::app::appUsage();
        return 2;
    }

    vt::StartupOptions startup;
    startup.editorProfile = opt.editor;
    // An archive on the command line (a double-clicked .zip.Viewer) is restored
    // under the progress notice before the main window comes up, then opened.
    std::filesystem::path restored;
    vt::MessageBoxSink restoreSink;
    if (!opt.archive.empty())
        restored = vt::restoreAtStartup(opt.archive, vt::ensureProgramFolder(), restoreSink);
    vt::MainScreen window(startup);
    window.show();
    if (!restored.empty())
        window.openLog(vt::OpenRequest{restored.parent_path(), vt::LogKind::Well, 1}, restoreSink);

    if (!opt.openDir.empty()) {
        vt::OpenRequest request;
        // Made absolute now: the open dialog moves the current directory later.
        std::error_code ec;
        request.directory = std::filesystem::absolute(opt.openDir, ec);
        request.kind = opt.core > 0 ? vt::LogKind::Core : vt::LogKind::Well;
        request.core = opt.core > 0 ? opt.core : 1;
        // Nothing may hold up the start-up: messages go to stderr and the status bar.
        vt::DeferredSink sink;
        if (!window.openLog(request, sink)) {
            // A picture of an empty window is no picture of the log: the
            // failure is the result.
            if (!opt.screenshot.empty()) {
                window.shutdown();
                return 1;
            }
            for (const auto& m : sink.messages)
                window.addStartupNote(vt::qt::fromUtf8(m));
        } else if (opt.scrollDepth) {
            window.scrollToDepth(*opt.scrollDepth);
        }
    }

    // The sample viewer's messages: message boxes, or stderr when only a screenshot is wanted.
    vt::MessageBoxSink pictureBoxes(&window);
    vt::DeferredSink pictureNotes;
    QMainWindow* shown = &window;
    if (!opt.picture.empty()) {
        vt::MessageSink& sink =
            opt.screenshot.empty() ? static_cast<vt::MessageSink&>(pictureBoxes) : pictureNotes;
        if (vt::SampleViewer* viewer = vt::openSampleViewer(&window, opt.picture, sink)) {
            shown = viewer;
        } else if (!opt.screenshot.empty()) {
            window.shutdown();
            return 1;
        }
    }

    if (!opt.screenshot.empty()) {
        const QStringList menus = opt.showMenu.empty()
                                      ? QStringList()
                                      : vt::qt::fromUtf8(opt.showMenu).split('/', Qt::SkipEmptyParts);
        new vt::app::Screenshot(shown, vt::qt::fromUtf8(opt.screenshot), menus);
    }

    const int rc = app.exec();
    window.shutdown();
    return rc;
}
