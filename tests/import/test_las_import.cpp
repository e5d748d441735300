// LAS import into a log: what lands in the curve files, byte for byte, and
// what is left alone when a file is refused.

#include "import_fixture.h"

using namespace vt;
using namespace vt::test;

namespace {

const std::string kCurves = "DEPT.M : depth\nGR .GAPI : gamma\nSP .MV : sp\n";
const std::map<std::string, std::string> kPairs = {{"DEPT", "Depth"}, {"GR", ".GAMMA"}, {"SP", ".SP"}};

} // namespace

using LasImport = ImportFixture;

TEST_F(LasImport, WritesRoundedValuesAtTheSampleOfTheirDepth) {
    auto r = importLasText(las20(kCurves, "1000.0 42.5 -10.004\n1000.5 12.345 7\n999.0 1 1\n1100.05 1 1\n"), kPairs);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.rowsRead, 4);
    EXPECT_EQ(r.rowsWritten, 2);
    EXPECT_EQ(r.rowsSkipped, 2) << "above the start and below the stop depth";
    // 42.5 = 0x422A0000 at sample 0; 12.35 = 0x4145999A at sample 5 (byte 20).
    EXPECT_EQ(sampleBytes(model.file(".GAMMA"), 0), (std::vector<std::uint8_t>{0x00, 0x00, 0x2A, 0x42}));
    EXPECT_EQ(sampleBytes(model.file(".GAMMA"), 5), (std::vector<std::uint8_t>{0x9A, 0x99, 0x45, 0x41}));
    EXPECT_EQ(at(".SP", 1000), -10.0f);
    EXPECT_EQ(sampleBytes(model.file(".GAMMA"), 1), (std::vector<std::uint8_t>{0x00, 0xD0, 0x79, 0xC4})) << "untouched";
}

TEST_F(LasImport, NullIsTheFilesOwnAndResetForEachFile) {
    // Whatever the file declares as null becomes -999.25.
    auto r = importLasText(las20(kCurves, "1000 -9999 0\n1001 5 -9999.00\n", "NULL. -9999 : null\n"), kPairs);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(at(".GAMMA", 1000), kNullSample);
    EXPECT_EQ(at(".SP", 1001), kNullSample);
    EXPECT_EQ(at(".SP", 1000), 0.0f);
    // The next file declares no null: its zeros and its -9999 are values.
    r = importLasText(las20(kCurves, "1002 0 -9999\n"), kPairs);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(at(".GAMMA", 1002), 0.0f);
    EXPECT_EQ(at(".SP", 1002), -9999.0f);
    // A null depth is no depth.
    r = importLasText(las20(kCurves, "-999.25 1 1\n", "NULL. -999.25 :\n"), kPairs);
    EXPECT_EQ(r.rowsSkipped, 1);
}

TEST_F(LasImport, RefusedFileWritesNothingAndNamesTheLine) {
    importLasText(las20(kCurves, "1000 1 1\n"), kPairs);
    const auto before = fileBytes(model.file(".GAMMA"));
    struct Case {
        const char* name;
        std::string text;
        std::string message;
        std::int64_t line;
    };
    const Case cases[] = {
        {"alignment", las20(kCurves, "1001 5 5\n1002 5\n"), las::kAlignment, 11},
        {"truncated last row", las20(kCurves, "1001 5 5\n1002 5", "", "YES"), las::kAlignment, 11},
        {"version", "~V\nVERS. 2.1:\n~C\nDEPT.M:\n~A\n1000\n", las::kNoVersion, 0},
        {"3.0 without delimiter", "~V\nVERS. 3.0:\n~C\nDEPT.M:\n~A\n1000\n", las::kNoDelimiter, 0},
    };
    for (const auto& c : cases) {
        auto r = importLasText(c.text, kPairs);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_EQ(r.message.rfind(c.message, 0), 0u) << c.name << ": " << r.message;
        EXPECT_EQ(r.failedLine, c.line) << c.name;
        if (c.line) {
            EXPECT_NE(r.message.find(" " + std::to_string(c.line) + " "), std::string::npos) << r.message;
        }
        EXPECT_EQ(fileBytes(model.file(".GAMMA")), before) << c.name;
    }
    auto r = importLasText(las20(kCurves, "1000 1 1\n"), {{"GR", ".GAMMA"}});
    EXPECT_EQ(r.message, kNoDepthColumn);
}

TEST_F(LasImport, WrappedAndUnwrappedTwinsGiveIdenticalFiles) {
    auto r = importLasText(las20(kCurves, "1000.0\n 1.111 2.226\n1000.1\n 3 4\n", "", "YES"), kPairs);
    ASSERT_TRUE(r.ok) << r.message;
    const auto gamma = fileBytes(model.file(".GAMMA")), sp = fileBytes(model.file(".SP"));
    for (const char* ext : {".GAMMA", ".SP"}) writeSamples(model.file(ext), 0, std::vector<float>(4, kNullSample));
    r = importLasText(las20(kCurves, "1000.0 1.111 2.226\n1000.1 3 4\n"), kPairs);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(fileBytes(model.file(".GAMMA")), gamma);
    EXPECT_EQ(fileBytes(model.file(".SP")), sp);
    EXPECT_EQ(at(".SP", 1000), 2.23f);
}

TEST_F(LasImport, TvdIsFilledBetweenPointsInEitherDirection) {
    const std::string curves = "DEPT.M :\nTVD.M :\n";
    const std::map<std::string, std::string> pairs = {{"DEPT", "Depth"}, {"TVD", ".TVD"}};
    // 999.0 at 1000 m and 1008.0 at 1010 m: 999.0, 999.9, ... 1008.0 at every step.
    ASSERT_TRUE(importLasText(las20(curves, "1000 999.0\n1010 1008.0\n"), pairs).ok);
    for (int k = 0; k <= 10; ++k) EXPECT_NEAR(at(".TVD", 1000 + k), 999.0 + 0.9 * k, 1e-3) << k;
    EXPECT_EQ(at(".TVD", 1000.5), kNullSample) << "only one value per depth step";

    // A descending file fills the same way; the first point of a new import
    // does not ramp from the last point of the one before.
    ASSERT_TRUE(importLasText(las20(curves, "1030 1025.0\n1020 1016.0\n"), pairs).ok);
    for (int k = 0; k <= 10; ++k) EXPECT_NEAR(at(".TVD", 1020 + k), 1016.0 + 0.9 * k, 1e-3) << k;
    for (int d = 1011; d < 1020; ++d) EXPECT_EQ(at(".TVD", d), kNullSample) << d;

    // A null point breaks the fill on both sides.
    ASSERT_TRUE(importLasText(las20(curves, "1040 1030\n1050 -999.25\n1060 1050\n", "NULL. -999.25:\n"), pairs).ok);
    for (int d = 1041; d <= 1059; ++d) EXPECT_EQ(at(".TVD", d), kNullSample) << d;
}

TEST(LasPairingModel, ListsAndRepairing) {
    LogList list;
    list.clear();
    list.entries[1].extension = ".GAMMA";
    list.entries[2].extension = ".SP";
    list.entries[3].extension = ".DILD";
    las::Header h;
    for (const char* m : {"DEPT", "GR", "SP", "LONGMNEMONIC", "ILD"}) h.curves.push_back({m, "", "", "", 0});
    LasPairing p;
    p.setLogCurves(list);
    p.setLasCurves(h);
    EXPECT_EQ(p.freeLogCurveTexts(), (std::vector<std::string>{"Depth", ".GAMMA", ".SP", ".DILD"}));
    p.proposeCommon();
    EXPECT_EQ(p.lasCurveTexts(), (std::vector<std::string>{"DEPT   into-> Depth", "GR     into-> .GAMMA",
                                                           "SP     into-> .SP", "LONGMNE", "ILD    into-> .DILD"}));
    EXPECT_TRUE(p.freeLogCurves().empty());
    // Pairing LONGMNEMONIC with .SP takes it from SP; pairing GR anew frees .GAMMA.
    p.pair(3, p.entryOf(".sp"));
    EXPECT_EQ(p.lasCurves()[2].paired, -1);
    p.unpair(1);
    EXPECT_EQ(p.freeLogCurveTexts(), (std::vector<std::string>{".GAMMA"}));
    p.pair(1, 3);
    EXPECT_EQ(p.freeLogCurveTexts(), (std::vector<std::string>{".GAMMA"})) << ".DILD moved from ILD to GR";
    EXPECT_EQ(p.lasCurves()[4].paired, -1);
    EXPECT_EQ(p.depthCurve(), 0);
    p.clear();
    EXPECT_EQ(p.depthCurve(), -1);
}
