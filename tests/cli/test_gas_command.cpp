// veltrum gas on a well holding the worked cases: the comma-separated lines
// and the readable table a user reads.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli_run.h"
#include "support/gas_well.h"

namespace {

using vt::test::runCli;
namespace fs = std::filesystem;

// getline drops each newline, so text ending in one gives no empty last line.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}

// Empty fields are ratios that cannot be formed, such as C1/C4 at 1002.30 where C4 is 0; the first
// row agrees with Wh = (C2+C3+C4+C5)/(C1+...+C5)×100 = 2800/14800×100 = 18.9189.
TEST(GasCommand, CsvGivesTheWorkedCases) {
    vt::test::TempDir tmp;
    vt::test::ScopedHome home(tmp / "home");
    const fs::path dir = tmp / "GAS1";
    vt::test::makeGasWell(dir);
    const auto r = runCli(vt::cli::runGas, {dir.string(), "--csv"});
    ASSERT_EQ(r.code, 0) << r.err;
    // The zero case holds no gas and gives no row; the negative reading does.
    const std::vector<std::string> expected = {
        "depth,C1,C2,C3,C4,C5,Wh,Bh,Ch,C1/C2,C1/C3,C1/C4,C1/C5,zone,flags",
        "1000.30,12000,1500,800,400,100,18.9189,10.3846,0.6250,8.0000,15.0000,30.0000,120.0000,oil,",
        "1001.30,50000,3000,1000,300,60,8.0206,38.9706,0.3600,16.6667,50.0000,166.6667,833.3333,gas,",
        "1002.30,100000,200,50,0,0,0.2494,2004.0000,0.0000,500.0000,2000.0000,,,very dry gas,",
        "1003.30,1000,400,500,300,200,58.3333,1.4000,1.0000,2.5000,2.0000,3.3333,5.0000,residual oil,"
        "Pixler slope falls",
        "1004.30,10000,1200,600,100,50,16.3180,14.9333,0.2500,8.3333,16.6667,100.0000,200.0000,"
        "wet gas or condensate,",
        "1005.30,1000,10,0,0,0,0.9901,,,100.0000,,,,gas,",
        "1007.30,900,-4,30,20,10,,,1.0000,,30.0000,45.0000,90.0000,,negative reading",
    };
    EXPECT_EQ(lines(r.out), expected) << r.out;

    // A range: only the samples between the two depths.
    const auto part = runCli(vt::cli::runGas, {dir.string(), "--csv", "--from", "1001", "--to", "1002.5"});
    ASSERT_EQ(part.code, 0) << part.err;
    const auto partLines = lines(part.out);
    // Three lines: the header, 1001.30 and 1002.30; 1000.30 and 1003.30 lie outside 1001 to
    // 1002.5.
    ASSERT_EQ(partLines.size(), 3u) << part.out;
    EXPECT_EQ(partLines[1].substr(0, 8), "1001.30,");
    EXPECT_EQ(partLines[2].substr(0, 8), "1002.30,");
}

TEST(GasCommand, TableIsAlignedAndErrorsAreClear) {
    vt::test::TempDir tmp;
    vt::test::ScopedHome home(tmp / "home");
    const fs::path dir = tmp / "GAS2";
    vt::test::makeGasWell(dir);
    const auto r = runCli(vt::cli::runGas, {dir.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto l = lines(r.out);
    // The header plus the same seven sample rows as the CSV.
    ASSERT_EQ(l.size(), 8u) << r.out;
    // Every row's zone starts in the header's zone column.
    const std::size_t zoneAt = l[0].find("zone");
    ASSERT_NE(zoneAt, std::string::npos);
    EXPECT_EQ(l[1].substr(zoneAt, 3), "oil");
    EXPECT_EQ(l[5].substr(zoneAt, 21), "wet gas or condensate");
    // The "Wh" label starts 5 characters into the 7-character value, so it ends where the number
    // ends: numbers are right-aligned under their headings, while zones are left-aligned.
    EXPECT_EQ(l[0].find("Wh"), l[1].find("18.9189") + 5) << r.out;
    EXPECT_NE(l[4].find("Pixler slope falls"), std::string::npos);

    // Code 2 is a usage error: a depth that does not parse, or a range whose from lies below its
    // to; a missing well gives 1.
    EXPECT_EQ(runCli(vt::cli::runGas, {dir.string(), "--from", "x"}).code, 2);
    EXPECT_EQ(runCli(vt::cli::runGas, {dir.string(), "--from", "1010", "--to", "1001"}).code, 2);
    EXPECT_EQ(runCli(vt::cli::runGas, {(tmp / "none").string()}).code, 1);
}

} // namespace
