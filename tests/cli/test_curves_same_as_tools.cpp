// veltrum curves gives the same bytes as the curve tools it fronts: the same
// shifts (one curve, the depth records, every curve), erase and calibration
// done once through the command line on one copy of the demo well and once by
// calling the tools on another; afterwards the two folders are equal file for
// file. The curve windows are held to the same tools in tests/curves/.
#include <gtest/gtest.h>

#include "cli/commands.h"
#include "cli_run.h"
#include "curves/curve_steps.h"

using namespace vt;
using namespace vt::test;

TEST(CurvesCommand, SameBytesAsTheTools) {
    TempDir tmp;
    ScopedHome home(tmp / "home");
    const fs::path cliWell = demoWell(tmp, "A"), toolWell = demoWell(tmp, "B");
    const std::string a = cliWell.string();
    const std::vector<std::vector<std::string>> commands = {
        {"shift", a, "--curve", ".GAMMA", "--from", "1500", "--to", "1600", "--by", "2.5"},
        {"shift", a, "--curve", "litho", "--from", "1700", "--to", "1750", "--by", "-3"},
        {"shift", a, "--curve", "all", "--from", "2000", "--to", "2100", "--by", "1"},
        {"erase", a, "--from", "1000", "--to", "1010", "--curves", ".GAS", "--kinds",
         "lithology,oil-stain,lithology-text"},
        {"calibrate", a, "--from", "1500", "--to", "1600", "--attenuation", "10", "--dilution", "5", "--c1",
         "0.5"},
    };
    for (const auto& c : commands) {
        const auto r = runCli(vt::cli::runCurves, c);
        ASSERT_EQ(r.code, 0) << r.err;
    }
    applyCurveStepsByTools(toolWell);
    expectSameWellFiles(cliWell, toolWell);
}
