// LAS import into a log: what lands in the curve files, byte for byte, and
// what is left alone when a file is refused.

#include <algorithm>

#include "import/depth_units.h"
#include "import_fixture.h"

using namespace vt;
using namespace vt::test;

namespace {

const std::string kCurves = "DEPT.M : depth\nGR .GAPI : gamma\nSP .MV : sp\n";
const std::map<std::string, std::string> kPairs = {{"DEPT", "Depth"}, {"GR", ".GAMMA"}, {"SP", ".SP"}};

} // namespace

using LasImport = ImportFixture;

TEST_F(LasImport, WritesRoundedValuesAtTheSampleOfTheirDepth) {
    auto r = importLasText(las20(kCurves, "1000.0 42.5 -10.004\n1000.5 12.345 7\n999.0 1 1\n1100.05 1 1\n"),
                           kPairs);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.rowsRead, 4);
    EXPECT_EQ(r.rowsWritten, 2);
    EXPECT_EQ(r.rowsSkipped, 2) << "above the start and below the stop depth";
    // 42.5 = 0x422A0000 at sample 0; 12.35 = 0x4145999A at sample 5 (byte 20).
    EXPECT_EQ(sampleBytes(model.file(".GAMMA"), 0), (std::vector<std::uint8_t>{0x00, 0x00, 0x2A, 0x42}));
    EXPECT_EQ(sampleBytes(model.file(".GAMMA"), 5), (std::vector<std::uint8_t>{0x9A, 0x99, 0x45, 0x41}));
    EXPECT_EQ(at(".SP", 1000), -10.0f);
    EXPECT_EQ(sampleBytes(model.file(".GAMMA"), 1), (std::vector<std::uint8_t>{0x00, 0xD0, 0x79, 0xC4}))
        << "no row: null";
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
        {"version", "~V\nVERS. 4.0:\n~C\nDEPT.M:\n~A\n1000\n", las::kNoVersion, 0},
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
    for (const char* ext : {".GAMMA", ".SP"})
        writeSamples(model.file(ext), 0, std::vector<float>(4, kNullSample));
    r = importLasText(las20(kCurves, "1000.0 1.111 2.226\n1000.1 3 4\n"), kPairs);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(fileBytes(model.file(".GAMMA")), gamma);
    EXPECT_EQ(fileBytes(model.file(".SP")), sp);
    EXPECT_EQ(at(".SP", 1000), 2.23f);
}

// A file long enough to be read on two threads, going over the log three
// times: each sample holds the value of the last row at its depth, wherever
// the chunk was split; a bad line late in the file (in the part the helper
// reads) refuses it by its number and writes nothing.
TEST_F(LasImport, LongFileReadOnTwoThreads) {
    std::string data;
    std::vector<float> expected(1001);
    for (int r = 0; r < 12000; ++r) {
        const int s = r % 1001;
        data += std::to_string(1000 + s / 10) + "." + std::to_string(s % 10) + "000 " + std::to_string(r) +
                ".250 -" + std::to_string(r) + ".125\n";
        expected[std::size_t(s)] = float(r) + 0.25f;
    }
    ASSERT_GT(data.size(), las::kSplitChunksFrom);
    auto r = importLasText(las20(kCurves, data), kPairs);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.rowsWritten, 12000);
    EXPECT_EQ(readSamples(model.file(".GAMMA"), 0, 1001), expected);
    EXPECT_EQ(at(".SP", 1000.5), -11016.13f);

    const auto before = fileBytes(model.file(".GAMMA"));
    const std::size_t bad = data.find("\n1050.0000 11511.250");
    ASSERT_NE(bad, std::string::npos);
    const std::string text =
        las20(kCurves, data.substr(0, bad) + "\n1050.0 x 1" + data.substr(data.find('\n', bad + 1)));
    r = importLasText(text, kPairs);
    EXPECT_FALSE(r.ok);
    const auto line = std::int64_t(
        std::count(text.begin(), text.begin() + std::ptrdiff_t(text.find("1050.0 x")), '\n') + 1);
    EXPECT_EQ(r.failedLine, line);
    EXPECT_NE(r.message.find("Line " + std::to_string(line) + " holds the text \"x\""), std::string::npos)
        << r.message;
    EXPECT_EQ(fileBytes(model.file(".GAMMA")), before);
}

TEST_F(LasImport, TvdIsFilledBetweenPointsInEitherDirection) {
    const std::string curves = "DEPT.M :\nTVD.M :\n";
    const std::map<std::string, std::string> pairs = {{"DEPT", "Depth"}, {"TVD", ".TVD"}};
    // 999.0 at 1000 m and 1008.0 at 1010 m: 999.0, 999.9, ... 1008.0 at every step.
    ASSERT_TRUE(importLasText(las20(curves, "1000 999.0\n1010 1008.0\n"), pairs).ok);
    for (int k = 0; k <= 10; ++k)
        EXPECT_NEAR(at(".TVD", 1000 + k), 999.0 + 0.9 * k, 1e-3) << k;
    EXPECT_EQ(at(".TVD", 1000.5), kNullSample) << "only one value per depth step";

    // A descending file fills the same way; the first point of a new import
    // does not ramp from the last point of the one before.
    ASSERT_TRUE(importLasText(las20(curves, "1030 1025.0\n1020 1016.0\n"), pairs).ok);
    for (int k = 0; k <= 10; ++k)
        EXPECT_NEAR(at(".TVD", 1020 + k), 1016.0 + 0.9 * k, 1e-3) << k;
    for (int d = 1011; d < 1020; ++d)
        EXPECT_EQ(at(".TVD", d), kNullSample) << d;

    // A null point breaks the fill on both sides.
    ASSERT_TRUE(
        importLasText(las20(curves, "1040 1030\n1050 -999.25\n1060 1050\n", "NULL. -999.25:\n"), pairs).ok);
    for (int d = 1041; d <= 1059; ++d)
        EXPECT_EQ(at(".TVD", d), kNullSample) << d;
}

TEST(LasPairingModel, ListsAndRepairing) {
    LogList list;
    list.clear();
    list.entries[1].extension = ".GAMMA";
    list.entries[2].extension = ".SP";
    list.entries[3].extension = ".DILD";
    las::Header h;
    for (const char* m : {"DEPT", "GR", "SP", "LONGMNEMONIC", "ILD"})
        h.curves.push_back({m, "", "", "", 0});
    LasPairing p;
    p.setLogCurves(list);
    p.setLasCurves(h);
    EXPECT_EQ(p.freeLogCurveTexts(), (std::vector<std::string>{"Depth", ".GAMMA", ".SP", ".DILD"}));
    p.proposeCommon();
    EXPECT_EQ(p.lasCurveTexts(),
              (std::vector<std::string>{"DEPT   into-> Depth", "GR     into-> .GAMMA", "SP     into-> .SP",
                                        "LONGMNE", "ILD    into-> .DILD"}));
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

TEST_F(LasImport, Las12AndIts20TwinGiveIdenticalCurveFiles) {
    // The same log as 1.2 (well items' values after the colon) and as 2.0.
    const std::string curves = "~Curve\n DEPT.M : 1 DEPTH\n GR  .GAPI : 2 GAMMA\n SP  .MV : 3 SP\n";
    const std::string data =
        "~A  DEPTH GR SP\n1000.000 42.500 -10.004\n1000.500 -999.2500 12.345\n1001.000 7 8\n";
    const std::string v12 =
        "~VERSION INFORMATION\n VERS. 1.2: CWLS LOG ASCII STANDARD -VERSION 1.2\n WRAP. NO: ONE LINE\n"
        "~WELL INFORMATION BLOCK\n STRT.M 1000.0000:\n STOP.M 1001.0000:\n STEP.M 0.5000:\n"
        " NULL. -999.2500:\n WELL. WELL: A-12\n" +
        curves + data;
    const std::string v20 =
        "~VERSION INFORMATION\n VERS. 2.0: CWLS LOG ASCII STANDARD -VERSION 2.0\n WRAP. NO: ONE LINE\n"
        "~WELL INFORMATION BLOCK\n STRT.M 1000.0000:\n STOP.M 1001.0000:\n STEP.M 0.5000:\n"
        " NULL. -999.2500:\n WELL. A-12 : WELL\n" +
        curves + data;
    EXPECT_EQ(readLasHeader(write("v12.las", v12)).wellName(), "A-12");
    EXPECT_EQ(readLasHeader(write("v20.las", v20)).wellName(), "A-12");

    const auto gammaBefore = fileBytes(model.file(".GAMMA")), spBefore = fileBytes(model.file(".SP"));
    auto r = importLasText(v12, kPairs, "v12.las");
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.rowsWritten, 3);
    const auto gamma12 = fileBytes(model.file(".GAMMA")), sp12 = fileBytes(model.file(".SP"));
    // 42.5 = 0x422A0000 at sample 0, the null value at sample 5, 7.0 = 0x40E00000 at sample 10.
    EXPECT_EQ(sampleBytes(model.file(".GAMMA"), 0), (std::vector<std::uint8_t>{0x00, 0x00, 0x2A, 0x42}));
    EXPECT_EQ(sampleBytes(model.file(".GAMMA"), 5), (std::vector<std::uint8_t>{0x00, 0xD0, 0x79, 0xC4}));
    EXPECT_EQ(sampleBytes(model.file(".GAMMA"), 10), (std::vector<std::uint8_t>{0x00, 0x00, 0xE0, 0x40}));
    EXPECT_EQ(at(".SP", 1000.5), 12.35f);

    writeBytes(model.file(".GAMMA"), gammaBefore);
    writeBytes(model.file(".SP"), spBefore);
    r = importLasText(v20, kPairs, "v20.las");
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(fileBytes(model.file(".GAMMA")), gamma12);
    EXPECT_EQ(fileBytes(model.file(".SP")), sp12);
}

TEST_F(LasImport, ReplacesTheFilesIntervalNeverInterleaves) {
    // Old data everywhere (100 + sample / 10), then a file with a 0.5 m step
    // from 1010 to 1012 m: samples 100, 105, ... 120. Between the first and
    // the last row only the file's values and nulls remain; outside, the old
    // data stays; .TVD is filled one value per step as ever.
    const std::int64_t n = sampleCount(model.file(".GAMMA"));
    std::vector<float> old(std::size_t(n), 0);
    for (std::int64_t s = 0; s < n; ++s)
        old[std::size_t(s)] = 100 + float(s) / 10;
    for (const char* ext : {".GAMMA", ".TVD"})
        writeSamples(model.file(ext), 0, old);

    const std::string curves = "DEPT.M :\nGR.GAPI :\nTVD.M :\n";
    auto r = importLasText(
        las20(curves, "1010.0 5 1009\n1010.5 6 1009.5\n1011.0 -999.25 1010\n1011.5 8 1010.5\n1012.0 9 1011\n",
              "NULL. -999.25 :\n"),
        {{"DEPT", "Depth"}, {"GR", ".GAMMA"}, {"TVD", ".TVD"}});
    ASSERT_TRUE(r.ok) << r.message;
    const auto gamma = readSamples(model.file(".GAMMA"), 99, 23);
    const float N = kNullSample;
    // Samples 99 .. 121.
    const std::vector<float> expected = {109.9f, 5, N, N, N, N, 6, N, N, N, N,     N,
                                         N,      N, N, N, 8, N, N, N, N, 9, 112.1f};
    EXPECT_EQ(gamma, expected);
    EXPECT_EQ(at(".TVD", 1011), 1010.0f) << "filled at each step";
    EXPECT_EQ(readSamples(model.file(".TVD"), 103, 1)[0], 110.3f)
        << ".TVD between its points is left as it was";

    // Rows outside the log's range do not widen the interval.
    r = importLasText(las20(curves, "990 1 1\n1050 2 2\n1050.3 3 3\n"),
                      {{"DEPT", "Depth"}, {"GR", ".GAMMA"}});
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(at(".GAMMA", 1049.9), 149.9f);
    EXPECT_EQ(readSamples(model.file(".GAMMA"), 500, 4), (std::vector<float>{2, N, N, 3}));
}

TEST_F(LasImport, DepthUnitsAndTimeIndexes) {
    importLasText(las20(kCurves, "1000 1 1\n"), kPairs);
    const auto before = fileBytes(model.file(".GAMMA"));
    // Each of these is refused and writes nothing; the unit comes from STRT,
    // else from the depth column.
    struct Case {
        const char* name;
        std::string curves, well;
        std::map<std::string, std::string> pairs;
        std::string first;    // the message's first line
        std::string question; // the conversion question, when there is one
    };
    const std::string feetQuestion =
        "The depths of this file are in feet (FT), the depths of the log in meter.\n"
        "Convert the depths to meter (\xC3\x97 0.3048) and import? No cancels the import.";
    const Case cases[] = {
        {"feet from STRT", kCurves, "STRT.FT 3281.0 :\n", kPairs, "The depths of this file are in feet (FT)",
         feetQuestion},
        {"feet from the depth column", "DEPT.FT :\nGR.GAPI :\nSP.MV :\n", "", kPairs,
         "The depths of this file are in feet (FT)", feetQuestion},
        {"time paired as depth",
         "TIME.S :\nGR.GAPI :\nSP.MV :\n",
         "",
         {{"TIME", "Depth"}, {"GR", ".GAMMA"}},
         kIndexedByTime,
         ""},
        {"time from STRT", kCurves, "STRT.S 0 :\n", kPairs, kIndexedByTime, ""},
        {"no depth column in a time log",
         "ETIM.S :\nGR.GAPI :\nSP.MV :\n",
         "",
         {{"GR", ".GAMMA"}},
         kIndexedByTime,
         ""},
        {"an unknown depth unit", "DEPT.CM :\nGR.GAPI :\nSP.MV :\n", "STRT.CM 100000 :\n", kPairs,
         kUnknownDepthUnit, ""},
    };
    for (const auto& c : cases) {
        const auto r = importLasText(las20(c.curves, "3281 5 5\n1001 5 5\n", c.well), c.pairs);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_EQ(r.message.rfind(c.first, 0), 0u) << c.name << ": " << r.message;
        EXPECT_EQ(r.depthQuestion, c.question) << c.name;
        EXPECT_EQ(fileBytes(model.file(".GAMMA")), before) << c.name;
    }
    // The time message names the index.
    EXPECT_EQ(importLasText(las20("ETIM.S :\nGR.GAPI :\n", "0 1\n"), {{"GR", ".GAMMA"}}).message,
              std::string(kIndexedByTime) +
                  "\nIts index ETIM (S) holds times; only files indexed by depth can be imported.");
    // A file without a depth unit imports as it always did.
    EXPECT_TRUE(importLasText(las20("DEPT. :\nGR.GAPI :\nSP.MV :\n", "1002 4 4\n"), kPairs).ok);
    EXPECT_EQ(at(".GAMMA", 1002), 4.0f);
}

TEST(LasPairingModel, ProposesTheUsualDepthNamesButNoTimes) {
    LogList list;
    list.clear();
    list.entries[1].extension = ".GAMMA";
    struct Case {
        std::vector<std::pair<const char*, const char*>> curves; // mnemonic, unit
        const char* startUnit;
        int depth; // the curve proposed for Depth, -1 for none
    };
    const Case cases[] = {
        {{{"MD", "m"}, {"GR", "GAPI"}}, "", 0},
        {{{"TDEP", "FT"}, {"GR", "GAPI"}}, "", 0},
        {{{"INDEX", "F"}, {"GR", "GAPI"}}, "", 0},
        {{{"INDEX", ""}, {"GR", "GAPI"}}, "M", 0}, // the index takes STRT's unit
        {{{"INDEX", ""}, {"GR", "GAPI"}}, "", -1}, // an index without a unit may be anything
        {{{"D", "M"}, {"GR", "GAPI"}}, "M", 0},    // the first curve in metres is the depth
        {{{"TIME", "S"}, {"DEPTH", "M"}}, "S", 1}, // a time log with a depth column
        {{{"TIME", "HHMMSS"}, {"GR", "GAPI"}}, "", -1},
        {{{"ETIM", "M"}, {"GR", "GAPI"}}, "M", -1},
        {{{"GR", "GAPI"}, {"X", "M"}}, "", -1}, // only the first curve is an index
    };
    for (const auto& c : cases) {
        las::Header h;
        h.startUnit = c.startUnit;
        for (const auto& [m, u] : c.curves)
            h.curves.push_back({m, u, "", "", 0});
        LasPairing p;
        p.setLogCurves(list);
        p.setLasCurves(h);
        p.proposeCommon();
        EXPECT_EQ(p.depthCurve(), c.depth) << c.curves[0].first << "." << c.curves[0].second;
    }
}

// A curve whose mnemonic is not a usual one is proposed by its unit and
// description; a usual mnemonic, a taken curve or a near miss is not.
TEST(LasPairingModel, ProposesByUnitAndDescription) {
    LogList list;
    list.clear();
    const char* exts[] = {".GAMMA", ".SONIC", ".BLKDEN", ".CNT", ".DILD", ".DILM", ".DILS", ".SP", ".CAL",
                          ".PE",    ".TVD",   ".GAS",    ".C1",  ".C2",   ".C3",   ".C4",   ".C5"};
    for (std::size_t i = 0; i < std::size(exts); ++i)
        list.entries[i + 1].extension = exts[i];
    struct Case {
        const char* mnemonic;
        const char* unit;
        const char* description;
        const char* target; // "" for none
    };
    const Case cases[] = {
        {"ARC_GR_UNC_RT", "GAPI", "ARC Raw Gamma Ray, Real-Time", ".GAMMA"},
        {"GSGR", "API", "GAMMA RAY", ".GAMMA"},
        {"A", "US/M", "SONIC TRANSIT TIME", ".SONIC"},
        {"DTX", "us/f", "compressional transit", ".SONIC"},
        {"RHOB_INT", "K/M3", "BULK DENSITY", ".BLKDEN"},
        {"ZDEN", "G/CC", "density", ".BLKDEN"},
        {"ZCOR", "G/CC", "density correction", ""},
        {"NPHI_FLOAT", "V/V", "NEUTRON POROSITY", ".CNT"},
        {"NPOR", "PU", "neutron", ".CNT"},
        {"NPHL", "%", "Neutron porosity", ".CNT"},
        {"RD", "OHMM", "Deep resistivity", ".DILD"},
        {"RM", "OHMM", "medium induction", ".DILM"},
        {"RS", "OHMM", "shallow laterolog", ".DILS"},
        {"MSFL", "OHMM", "RXO resistivity", ".DILS"},
        {"SPBR", "MV", "Spontaneous potential", ".SP"},
        {"C13", "IN", "Caliper 1-3", ".CAL"},
        {"CALI2", "MM", "caliper", ".CAL"},
        {"PEFL", "B/E", "Photoelectric factor", ".PE"},
        {"GKUT", "CPS", "gamma counts", ""},         // unit not in the table
        {"DD", "US/M", "dummy data", ""},            // description says nothing
        {"GR", "CPS", "not a gamma unit", ".GAMMA"}, // a usual mnemonic pairs by mnemonic
        {"Total_Vertical_Depth", "ft", "Total Vertical Depth (ft)", ".TVD"},
        {"Total_Gas_Out_1", "units", "Total Gas Out 1 (units)", ".GAS"},
        {"HYDC1", "ppm", "Hydrocarbons Out", ""},
        {"METH1", "ppm", "C1 Out", ".C1"},
        {"ETH1", "ppm", "C2 Out", ".C2"},
        {"X2", "PPM", "ethane", ".C2"}, // not taken for the methane in it
        {"PRP1", "ppm", "ChromatographOut_1 C3 (ppm)", ".C3"},
        {"IBUT1", "ppm", "iC4 Out", ".C4"},
        {"NPEN1", "ppm", "nC5 Out", ".C5"},
        {"C10X", "ppm", "C10 Out", ""}, // words stand alone: C10 is not C1
    };
    for (const auto& c : cases) {
        las::Header h;
        h.curves.push_back({"DEPT", "M", "depth", "", 0});
        h.curves.push_back({c.mnemonic, c.unit, c.description, "", 0});
        LasPairing p;
        p.setLogCurves(list);
        p.setLasCurves(h);
        p.proposeCommon();
        const int paired = p.lasCurves()[1].paired;
        EXPECT_EQ(paired < 0 ? std::string() : p.logCurves()[std::size_t(paired)], c.target) << c.mnemonic;
        // The window's list shows the pairing like a mnemonic one.
        if (*c.target) {
            EXPECT_NE(p.lasCurveTexts()[1].find(std::string("into-> ") + c.target), std::string::npos);
        }
    }
    // The mnemonic pairing comes first: a free target is not taken twice.
    las::Header h;
    h.curves.push_back({"DEPT", "M", "", "", 0});
    h.curves.push_back({"GR", "GAPI", "gamma", "", 0});
    h.curves.push_back({"GRX", "GAPI", "gamma ray, repeat", "", 0});
    LasPairing p;
    p.setLogCurves(list);
    p.setLasCurves(h);
    p.proposeCommon();
    EXPECT_EQ(p.lasCurves()[1].paired, p.entryOf(".GAMMA"));
    EXPECT_EQ(p.lasCurves()[2].paired, -1);
}

// Null words become null samples, and the summary counts them; a file
// without VERS and one with a decimal comma import with a note.
TEST_F(ImportFixture, LenientFormsImportWithANote) {
    const std::string curves = "DEPT.M : depth\nGR .GAPI : gamma\nSP .MV : sp\n";
    auto r = importLasText(las20(curves, "1000 (null) 5\n1001 ERR ERR\n1002 7 NaN\n", " NULL. -999.25 :\n"),
                           {{"DEPT", "Depth"}, {"GR", ".GAMMA"}, {"SP", ".SP"}});
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(at(".GAMMA", 1000), kNullSample);
    EXPECT_EQ(at(".SP", 1001), kNullSample);
    EXPECT_EQ(at(".GAMMA", 1002), 7.0f);
    EXPECT_EQ(at(".SP", 1002), kNullSample);
    EXPECT_NE(lasImportSummary(r).find("\n4 values read as null: (null) \u00d71, NaN \u00d71, ERR \u00d72"),
              std::string::npos)
        << lasImportSummary(r);

    r = importLasText("~C\nDEPT.M :\nGR.GAPI :\n~A\n1003 12,5\n", {{"DEPT", "Depth"}, {"GR", ".GAMMA"}});
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(at(".GAMMA", 1003), 12.5f);
    EXPECT_EQ(r.notes, (std::vector<std::string>{las::kNoVersLine,
                                                 "Line 5 writes 12,5 with a decimal comma: read as 12.5."}));

    // Other text refuses the file and writes nothing.
    const auto before = fileBytes(model.file(".GAMMA"));
    r = importLasText(las20(curves, "1004 1 2\n1005 n.a. 3\n"), {{"DEPT", "Depth"}, {"GR", ".GAMMA"}});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failedLine, 11);
    EXPECT_NE(r.message.find("Line 11 holds the text \"n.a.\" where a number belongs."), std::string::npos)
        << r.message;
    EXPECT_EQ(fileBytes(model.file(".GAMMA")), before);
}

// Files as logging tools and real-time systems write them import with the
// values they hold, and say what they read leniently.
TEST_F(ImportFixture, LasFilesAsToolsWriteThem) {
    auto importConverted = [&](const std::string& text, const std::map<std::string, std::string>& pairs) {
        const fs::path p = write("in.las", text);
        LasPairing pairing;
        pairing.setLogCurves(model.curves.logList);
        const las::Header h = readLasHeader(p);
        pairing.setLasCurves(h);
        for (std::size_t k = 0; k < h.curves.size(); ++k)
            if (auto it = pairs.find(h.curves[k].mnemonic); it != pairs.end())
                pairing.pair(int(k), pairing.entryOf(it->second));
        return importLas(model, p, pairing, nullptr, true);
    };
    // Depths in tenths of an inch: 393701 is 1000.0005 m.
    auto r = importConverted(las20("DEPT..1IN :\nGR.GAPI :\n", "393701 5\n394095 6\n"),
                             {{"DEPT", "Depth"}, {"GR", ".GAMMA"}});
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(at(".GAMMA", 1000), 5.0f);
    EXPECT_EQ(at(".GAMMA", 1001), 6.0f);

    // True vertical depths in feet go to metres with the depths.
    r = importConverted(las20("DEPT.FT :\nTVD.FT :\n", "3290 3000\n3300 3010\n"),
                        {{"DEPT", "Depth"}, {"TVD", ".TVD"}});
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(at(".TVD", 1002.8), 914.4f); // 3290 ft is 1002.79 m, TVD 3000 ft is 914.40 m

    // The last curves without data, and a line whose last values were too wide.
    const std::string curves = "DEPT.M :\nGR.GAPI :\nSP.MV :\nCAL.IN :\n";
    const std::map<std::string, std::string> pairs{
        {"DEPT", "Depth"}, {"GR", ".GAMMA"}, {"SP", ".SP"}, {"CAL", ".CAL"}};
    r = importConverted(las20(curves, "1010 5 6\n1011 7 8\n"), pairs);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(at(".SP", 1011), 8.0f);
    EXPECT_EQ(at(".CAL", 1010), kNullSample);
    EXPECT_EQ(r.notes,
              (std::vector<std::string>{"Every data line holds 3 values for the 4 curves: the last 1 "
                                        "curves have no data and read as null."}));
    r = importConverted(las20(curves, "1020 1 2 3\n1021 4 ****************\n1022 5 6 7\n"), pairs);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(at(".GAMMA", 1021), 4.0f);
    EXPECT_EQ(at(".SP", 1021), kNullSample);
    EXPECT_EQ(at(".CAL", 1021), kNullSample);
    EXPECT_EQ(at(".CAL", 1022), 7.0f);
    ASSERT_EQ(r.notes.size(), 1u);
    EXPECT_EQ(r.notes[0].rfind("1 value written as asterisks", 0), 0u) << r.notes[0];

    // A real-time file indexed by time with the bit depth beside it.
    r = importConverted(
        las20("TIME.HHMMSS :\nDATE.D :\nDEPT.M :\nGR.GAPI :\n", "00:00:01 01-Jan-20 1030.0 126.56\n"),
        {{"DEPT", "Depth"}, {"GR", ".GAMMA"}});
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(at(".GAMMA", 1030), 126.56f);
    EXPECT_EQ(r.notes, (std::vector<std::string>{
                           "The file is indexed by time (TIME): each row is placed at the depth of DEPT."}));
}
