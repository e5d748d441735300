// veltrum curves on the demo well: a shift sample by sample, an erase of the
// worked range, a calibration and its undo, and a table of refused commands
// that must each leave every byte of the wellfile as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "cli/commands.h"
#include "cli_run.h"
#include "curves_fixture.h"

using namespace vt;
using namespace vt::test;
using vt::cli::runCurves;

// Depth steps are 1 m with ten samples each, so the 3 steps of the shift move the samples by 30
// places.
TEST(CurvesCommand, ShiftOneCurve) {
    TempDir tmp;
    ScopedHome home(tmp / "home");
    const fs::path dir = demoWell(tmp);
    // The snapshot waits for pending work first, so the before and after maps compare finished
    // folders.
    const FolderBytes before = snapshot(dir);
    // 1500 to 1600 (samples 5000 to 6000) by 2.5 m: 3 steps down.
    const auto r = runCli(runCurves, {"shift", dir.string(), "--curve", ".gamma", "--from", "1500", "--to",
                                      "1600", "--by", "2.5"});
    ASSERT_EQ(r.code, 0) << r.err;
    // 2.5 m is reported as 3 depth steps, so the amount is rounded to whole steps before it is
    // applied.
    EXPECT_EQ(r.out, "shifted .GAMMA from 1500 to 1600 by 3 depth steps (3)\nOperation done.\n");
    FolderBytes after = snapshot(dir);
    const auto& old = before.at("DEMO.well.GAMMA");
    const auto& now = after.at("DEMO.well.GAMMA");
    ASSERT_EQ(now.size(), old.size());
    for (std::size_t s = 0; s < old.size() / 4; ++s) {
        std::size_t from = s;
        // Samples 5030 to 6030 take the old value from 30 places up, e.g. new 5030 is old 5000 and
        // new 6030 is old 6000.
        if (s >= 5030 && s <= 6030) from = s - 30;
        // The 29 samples opened up by the move, 5001 to 5029, hold the fixed four bytes below;
        // sample 5000 itself keeps its old value because from stays s.
        if (s >= 5001 && s <= 5029) {
            ASSERT_EQ(std::vector<std::uint8_t>(now.begin() + 4 * s, now.begin() + 4 * s + 4),
                      (std::vector<std::uint8_t>{0x00, 0xD0, 0x79, 0xC4}))
                << s;
            continue;
        }
        // Every sample outside 5001 to 6030 must be the old one at the same place, byte for byte.
        ASSERT_EQ(std::memcmp(&now[4 * s], &old[4 * from], 4), 0) << s;
    }
    // With the shifted curve taken out of both maps, the rest of the folder must be unchanged.
    after.erase("DEMO.well.GAMMA");
    FolderBytes rest = before;
    rest.erase("DEMO.well.GAMMA");
    EXPECT_EQ(after, rest) << "no other file changes";
}

// 1000 to 1010 is samples 0 to 100; only the 99 samples strictly between the ends are erased,
// which is the count printed.
TEST(CurvesCommand, EraseTheWorkedRange) {
    TempDir tmp;
    ScopedHome home(tmp / "home");
    const fs::path dir = demoWell(tmp);
    const FolderBytes before = snapshot(dir);
    const auto r = runCli(runCurves, {"erase", dir.string(), "--from", "1000", "--to", "1010", "--curves",
                                      ".GAS,.rop", "--kinds", "lithology,oil-stain"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "erased 99 samples of .GAS\nerased 99 samples of .ROP\n"
                     "cleared lithology, oil-stain from 10 depth records, 0 text records freed\n");
    const FolderBytes after = snapshot(dir);
    for (const char* f : {"DEMO.well.GAS", "DEMO.well.ROP"}) {
        // Offsets 0 and 400 are samples 0 and 100, the two ends of the range.
        EXPECT_EQ(std::memcmp(&after.at(f)[0], &before.at(f)[0], 4), 0) << "the sample at 1000 is kept";
        EXPECT_EQ(std::memcmp(&after.at(f)[400], &before.at(f)[400], 4), 0) << "the sample at 1010 is kept";
        for (std::size_t s = 1; s < 100; ++s)
            ASSERT_EQ(sample(after.at(f), s), -999.25f) << f << " " << s;
    }
    // DEMO.well is read as 58-byte records, one per depth step; the 10 records from 1000 to 1009
    // are expected to have bytes 0 to 7 and byte 18 zeroed.
    const auto& well = after.at("DEMO.well");
    for (std::size_t k = 0; k < 10; ++k) {
        for (std::size_t b = 0; b < 8; ++b)
            EXPECT_EQ(well[58 * k + b], 0);
        EXPECT_EQ(well[58 * k + 18], 0);
    }
    // Everything from byte 580, that is 10 × 58, to the end must be unchanged.
    EXPECT_EQ(std::memcmp(&well[580], &before.at("DEMO.well")[580], well.size() - 580), 0);
}

TEST(CurvesCommand, CalibrateAndUndo) {
    TempDir tmp;
    ScopedHome home(tmp / "home");
    const fs::path dir = demoWell(tmp);
    const auto c1 = snapshot(dir).at("DEMO.well.C1");
    auto r = runCli(runCurves, {"calibrate", dir.string(), "--from", "1500", "--to", "1600", "--attenuation",
                                "10", "--dilution", "5", "--c1", "0.5"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "multiplied .C1\nGood job, the HFC calculations are done.\n");
    auto now = snapshot(dir).at("DEMO.well.C1");
    // Ten samples either side of the range are checked to stay unchanged too.
    for (std::size_t s = 4990; s < 6010; ++s) {
        const float v = sample(c1, s);
        // Samples below -15 are expected to keep their value inside the range as well as outside
        // it.
        const float want = s < 5000 || s > 6000 || v < -15 ? v : float(double(v) * 25);
        ASSERT_EQ(sample(now, s), want) << s;
    }
    // The values given are kept; --undo takes them from there.
    EXPECT_EQ(snapshot(dir).at("DEMO.well.HFCCalibration"),
              (std::vector<std::uint8_t>{0, 0, 0, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // --undo is given no --c1, so the divisor must come from the stored values file written by the
    // first run.
    r = runCli(runCurves, {"calibrate", dir.string(), "--from", "1500", "--to", "1600", "--attenuation", "10",
                           "--dilution", "5", "--undo"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "divided .C1\nHFC undo calculations done.\n");
    now = snapshot(dir).at("DEMO.well.C1");
    // The result is compared within a relative 1e-6, not exactly, since a multiply and divide in
    // float need not give back the same bits.
    for (std::size_t s = 5000; s <= 6000; ++s)
        ASSERT_NEAR(sample(now, s), sample(c1, s), std::fabs(sample(c1, s)) * 1e-6) << s;
}

// A calibration the button does not apply is named as left alone, not
// passed over in silence; the curves and the stored values are one change.
TEST(CurvesCommand, CalibrationOutsideTheAppliedRangeIsNamed) {
    TempDir tmp;
    ScopedHome home(tmp / "home");
    const fs::path dir = demoWell(tmp);
    const auto c2 = snapshot(dir).at("DEMO.well.C2");
    // Only the C1 calibration is in range; the C2 value of 6 is refused for its curve but not for
    // the whole job.
    const auto r = runCli(runCurves, {"calibrate", dir.string(), "--from", "1500", "--to", "1600",
                                      "--attenuation", "10", "--c1", "0.5", "--c2", "6"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "multiplied .C1\nleft as it is (calibration 6 is outside 0 to 5): .C2\n"
                     "Good job, the HFC calculations are done.\n");
    // .C2 keeps every byte, yet the stored values file below differs in its second four bytes as
    // well as its first.
    EXPECT_EQ(snapshot(dir).at("DEMO.well.C2"), c2);
    EXPECT_EQ(snapshot(dir).at("DEMO.well.HFCCalibration"),
              (std::vector<std::uint8_t>{0, 0, 0, 0x3F, 0, 0, 0xC0, 0x40, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// Each refused command says why, exits with its code and changes no byte.
TEST(CurvesCommand, RefusedCommandsChangeNoByte) {
    TempDir tmp;
    ScopedHome home(tmp / "home");
    const fs::path dir = demoWell(tmp);
    const std::string d = dir.string();
    // Each row holds the full argument list, the exit code and the text err must begin with.
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* err; // the start of what is said
    };
    // Code 1 rows are refusals after the arguments are read; code 2 rows are bad arguments.
    const std::vector<Case> cases = {
        {{"shift", d, "--curve", ".GAMMA", "--from", "1500", "--to", "1600", "--by", "0"},
         1,
         "Please enter a valid depth range or shift amount."},
        {{"shift", d, "--curve", "all", "--from", "1600", "--to", "1500", "--by", "1"},
         1,
         "Please enter a valid depth range or shift amount."},
        {{"shift", d, "--curve", ".SONIC", "--from", "1500", "--to", "1600", "--by", "1"},
         2,
         ".SONIC is not a curve of this log"},
        {{"shift", d, "--curve", "litho", "--from", "1500", "--to", "1600", "--by", "25"},
         2,
         "--by must lie between"},
        {{"shift", d, "--curve", "litho", "--from", "1500", "--to", "1600", "--by", "1,5"},
         2,
         "--by needs a number"},
        {{"erase", d, "--from", "2400", "--to", "2600", "--kinds", "oil-stain"},
         1,
         "Please enter legal depth range."},
        {{"erase", d, "--from", "1500", "--to", "1600", "--kinds", "oilstain"},
         2,
         "unknown kind \"oilstain\""},
        {{"erase", d, "--from", "1500", "--to", "1600", "--curves", ".C5"},
         2,
         ".C5 is not a displayed curve"},
        {{"erase", d, "--from", "1500", "--to", "1600"}, 2, "give --curves, --kinds or both"},
        {{"calibrate", d, "--from", "1500", "--to", "1600", "--c1", "0.5"},
         1,
         "Please choose an attenuation."},
        {{"calibrate", d, "--from", "1500", "--to", "1600", "--attenuation", "7"},
         2,
         "--attenuation is one of"},
        {{"calibrate", d, "--from", "1500", "--to", "1600", "--attenuation", "10", "--dilution", "2"},
         2,
         "--dilution is 1, 5 or 25"},
        {{"rotate", d}, 2, "unknown curves command"},
    };
    // Calibrations no detector has, refused before a byte is written (they
    // used to be stored, and 0 or nan said the work was done).
    std::vector<Case> all = cases;
    // Each of these --c1 values gets the same range message: zero, negative, far too large and
    // just above 1000.
    for (const char* bad : {"0", "-1", "1e38", "1000.5"})
        all.push_back({{"calibrate", d, "--from", "1500", "--to", "1600", "--attenuation", "10", "--c1", bad},
                       2,
                       "--c1 is the calibration in ppm per chart division, above 0 and at most 1000"});
    // "nan" gets the not-a-number message instead of the range one.
    all.push_back({{"calibrate", d, "--from", "1500", "--to", "1600", "--attenuation", "10", "--c1", "nan"},
                   2,
                   "--c1 needs a number, not \"nan\""});
    // One snapshot serves every row, so a row that writes anything also spoils the check for each
    // later row.
    const FolderBytes before = snapshot(dir);
    for (const auto& c : all) {
        const auto r = runCli(runCurves, c.args);
        EXPECT_EQ(r.code, c.code) << c.args[0] << " " << c.err;
        // rfind at position 0 returns 0 only when err starts with the expected text.
        EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
        // ASSERT stops the loop at the first row that changed a byte, naming it by its message.
        ASSERT_EQ(snapshot(dir), before) << c.err;
    }
    // A folder that does not exist is a refusal, exit 1, not a usage error.
    const auto missing = runCli(runCurves, {"shift", (tmp / "NONE").string(), "--curve", "all", "--from", "1",
                                            "--to", "2", "--by", "1"});
    EXPECT_EQ(missing.code, 1);
}
