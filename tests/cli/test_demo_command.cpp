// veltrum demo: help, usage errors, an existing log kept unless replaced.

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "support/test_files.h"

namespace vt {
namespace {

TEST(DemoCommand, AnswersHelpUsageAndExistingLogs) {
    test::TempDir root;
    ::setenv("VELTRUM_HOME", (root.path() / "home").c_str(), 1);
    const std::string d = (root.path() / "a" / "DEMO").string();
    EXPECT_EQ(cli::runDemo({"--help"}), 0);
    EXPECT_THROW(cli::runDemo({}), cli::UsageError);
    EXPECT_THROW(cli::runDemo({d, "--force"}), cli::UsageError);
    EXPECT_EQ(cli::runDemo({d}), 0);
    // A second run on the same folder returns 1 and keeps the log; only --replace overwrites it,
    // and --force is not an option.
    EXPECT_EQ(cli::runDemo({d}), 1) << "an existing log is kept";
    EXPECT_EQ(cli::runDemo({d, "--replace"}), 0);
    // A period in the well folder name is refused with code 1, not as a usage error.
    EXPECT_EQ(cli::runDemo({(root.path() / "x" / "A.B").string()}), 1) << "well folders take no period";
}

} // namespace
} // namespace vt
