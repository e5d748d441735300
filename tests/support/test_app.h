#pragma once
// The one application object of a test program: a QApplication where the
// test links Qt Widgets, a QGuiApplication otherwise, made before the first
// test (fonts and windows need it) or on first use. Like the programs, it puts
// the numeric locale back to "C" once Qt has set the process locale from the
// environment.

#include <gtest/gtest.h>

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

class TestAppEnvironment : public ::testing::Environment {
public:
    void SetUp() override { testApp(); }
};
inline ::testing::Environment* const kTestAppEnvironment =
    ::testing::AddGlobalTestEnvironment(new TestAppEnvironment);

} // namespace vt::test
