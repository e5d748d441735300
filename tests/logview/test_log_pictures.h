#pragma once
// The log pictures of the painting and window tests, written once into a
// test folder.

#include "logview/log_resources.h"
#include "support/test_app.h"
#include "support/test_files.h"

namespace vt::test {

// The program folder of the tests, with every symbol and grid picture drawn
// by our own code, and the tables built from it (wide form, as at start-up).
struct LogPictures {
    TempDir folder;
    logview::LogResources resources;
    LogPictures() {
        testApp();
        resources.load(QString::fromStdString(folder.path().string()));
    }
    QString path() const { return QString::fromStdString(folder.path().string()); }
};

inline LogPictures& logPictures() {
    static LogPictures* pictures = new LogPictures;
    return *pictures;
}

} // namespace vt::test
