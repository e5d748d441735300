#pragma once
// The one application object of a test program, made on first use: a
// QApplication where the test links Qt Widgets, a QGuiApplication otherwise.
// Like the programs, it puts the numeric locale back to "C" once Qt has set
// the process locale from the environment.

#include <QGuiApplication>
#ifdef QT_WIDGETS_LIB
#include <QApplication>
#endif

#include "wellfile/numbers.h"

namespace vt::test {

inline QGuiApplication& testApp() {
    if (auto* existing = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return *existing;
    static int argc = 1;
    static char name[] = "vt_test";
    static char* argv[] = {name, nullptr};
#ifdef QT_WIDGETS_LIB
    auto* app = new QApplication(argc, argv);
#else
    auto* app = new QGuiApplication(argc, argv);
#endif
    vt::resetNumericLocale();
    return *app;
}

} // namespace vt::test
