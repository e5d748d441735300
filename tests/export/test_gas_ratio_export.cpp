// The gas ratio columns of the LAS files: only when asked for, in the curve
// section and in every data row, -999.25 where a ratio cannot be computed.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "export/las_writer.h"
#include "support/gas_well.h"

namespace vt {
namespace {

std::vector<std::string> tokens(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string t; in >> t;)
        out.push_back(t);
    return out;
}

// The data line that starts with `depth`, as tokens.
std::vector<std::string> rowAt(const std::string& file, const std::string& depth) {
    std::istringstream in(file);
    for (std::string l; std::getline(in, l);)
        if (l.rfind(depth, 0) == 0) return tokens(l);
    return {};
}

struct Exported {
    std::string withRatios, without;
};

Exported exportBoth(const fs::path& dir, const WellModel& m, LasVersion version) {
    const ExportCurveList curves = {{".C1", true}};
    LasOptions o;
    o.version = version;
    writeLasFile(m, curves, o, dir / "plain.las");
    o.gasRatios = true;
    writeLasFile(m, curves, o, dir / "gas.las");
    return {test::fileText(dir / "gas.las"), test::fileText(dir / "plain.las")};
}

TEST(GasRatioExport, Las20CarriesWhBhCh) {
    test::TempDir tmp;
    test::ScopedHome home(tmp / "home");
    const WellModel m = test::makeGasWell(tmp / "G20");
    const Exported e = exportBoth(tmp.path(), m, LasVersion::V20);
    // Without the option the file has no trace of them.
    EXPECT_EQ(e.without.find("WH"), std::string::npos);
    EXPECT_NE(e.withRatios.find("WH.PCT"), std::string::npos);
    EXPECT_NE(e.withRatios.find(": 3 GAS WETNESS RATIO\r\n"), std::string::npos);
    EXPECT_NE(e.withRatios.find(": 5 GAS CHARACTER RATIO\r\n"), std::string::npos);
    const auto a = tokens(e.withRatios.substr(e.withRatios.find("~A DEPTH"), 80));
    EXPECT_EQ(std::vector<std::string>(a.begin(), a.begin() + 6),
              (std::vector<std::string>{"~A", "DEPTH", "C1", "WH", "BH", "CH"}));

    // One row per step: each step's components are its case (the other samples are null).
    const std::vector<std::vector<std::string>> expected = {
        {"1000.00", "12000", "18.9189", "10.3846", "0.6250"},
        {"1002.00", "100000", "0.2494", "2004.0000", "0.0000"},
        {"1005.00", "1000", "0.9901", "-999.25", "-999.25"},
        {"1006.00", "0", "-999.25", "-999.25", "-999.25"},
        {"1007.00", "900", "-999.25", "-999.25", "1.0000"},
        {"1010.00", "-999.25", "-999.25", "-999.25", "-999.25"},
    };
    for (const auto& row : expected)
        EXPECT_EQ(rowAt(e.withRatios, row[0]), row) << row[0];
}

TEST(GasRatioExport, Las30AddsTheZoneCode) {
    test::TempDir tmp;
    test::ScopedHome home(tmp / "home");
    const WellModel m = test::makeGasWell(tmp / "G30");
    const Exported e = exportBoth(tmp.path(), m, LasVersion::V30);
    EXPECT_EQ(e.without.find("ZONE"), std::string::npos);
    // The definitions number on into the text columns.
    EXPECT_NE(e.withRatios.find(":  6 GAS ZONE CODE"), std::string::npos);
    EXPECT_NE(e.withRatios.find("# ZONE codes: 1 very dry gas, 2 dry gas, 3 gas, 4 wet gas or condensate, "
                                "5 light oil, 6 oil, 7 unclassified, 8 residual oil\r\n"),
              std::string::npos);
    EXPECT_NE(e.withRatios.find(":  7 LITHOLOGY"), std::string::npos);
    // Half steps: the case lies in the upper half (sample 3); the lower half has no gas.
    const auto upper = rowAt(e.withRatios, "1003.00");
    ASSERT_GE(upper.size(), 7u);
    EXPECT_EQ(upper[1], "1000");
    EXPECT_EQ(upper[2], "58.3333");
    EXPECT_EQ(upper[5], "8");                          // residual oil
    EXPECT_EQ(rowAt(e.withRatios, "1000.00")[5], "6"); // oil
    EXPECT_EQ(rowAt(e.withRatios, "1001.00")[5], "3"); // gas
    EXPECT_EQ(rowAt(e.withRatios, "1004.00")[5], "4"); // wet gas or condensate
    const auto lower = rowAt(e.withRatios, "1003.50");
    ASSERT_GE(lower.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(lower.begin() + 1, lower.begin() + 6),
              (std::vector<std::string>{"-999.25", "-999.25", "-999.25", "-999.25", "-999.25"}));
}

} // namespace
} // namespace vt
