// The viewer started to take a picture of a log: a log that cannot be opened
// is a failure with its message, never a picture of an empty window.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

#include "support/test_files.h"

namespace {

int runViewer(const std::string& args) {
    const int status =
        std::system(("QT_QPA_PLATFORM=offscreen " VT_VIEWER_PATH " " + args + " 2>/dev/null").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(ViewerStart, ScreenshotOfAWellThatCannotBeOpenedFails) {
    vt::test::TempDir tmp;
    vt::test::ScopedHome home(tmp / "home");
    vt::test::writeText(tmp / "BROKEN" / "BROKEN.hdr", std::string(100, 'x'));
    vt::test::writeText(tmp / "BROKEN" / "BROKEN.well", "");
    for (const char* well : {"MISSING", "BROKEN"}) {
        const auto png = tmp / (std::string(well) + ".png");
        EXPECT_EQ(runViewer("--open " + (tmp / well).string() + " --screenshot " + png.string()), 1) << well;
        EXPECT_FALSE(std::filesystem::exists(png)) << well;
    }
}
