#pragma once
// One application object for the painting and window tests (fonts and
// widgets need it), and the log pictures written once into a test folder.

#include <QApplication>

#include "logview/log_resources.h"
#include "support/test_files.h"

namespace vt::test {

inline QApplication& logTestApp() {
    static int argc = 1;
    static char name[] = "test_log";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// The program folder of the tests, with every symbol and grid picture drawn
// by our own code, and the tables built from it (wide form, as at start-up).
struct LogPictures {
    TempDir folder;
    logview::LogResources resources;
    LogPictures() {
        logTestApp();
        resources.load(QString::fromStdString(folder.path().string()));
    }
    QString path() const { return QString::fromStdString(folder.path().string()); }
};

inline LogPictures& logPictures() {
    static LogPictures* pictures = new LogPictures;
    return *pictures;
}

} // namespace vt::test
