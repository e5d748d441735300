// veltrum import as a user runs it: the counts it prints, the exit codes and
// the message of a refused file.

#include <charconv>
#include <sstream>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "import/depth_units.h"
#include "import/import_fixture.h"

using namespace vt;
using namespace vt::test;

using ImportCommand = ImportFixture;

// The runs import LAS with a mapping, then a LAS file that is refused, then two mistakes that
// throw, then an ASCII table and a qdump2 file, all into the same log folder dir.
TEST_F(ImportCommand, LasAsciiAndDumpFromTheCommandLine) {
    ScopedHome home(tmp / "home");
    const std::string dir = (tmp / "W").string();
    const std::string las =
        write("run.las", las20("DEPT.M :\nGR.GAPI :\nILD.OHMM :\n", "1000 1.005 2\n1001 3 4\n999 5 6\n"))
            .string();

    testing::internal::CaptureStdout();
    // With --auto, GR finds .GAMMA by itself, and --pair sends ILD to .SP; the mapping lines are
    // printed in that order. The row at 999 lies above the log's first depth of 1000, so 3 rows
    // are read, 2 are written and 1 is skipped.
    EXPECT_EQ(cli::runImport({"las", dir, las, "--auto", "--pair", "ILD=.SP"}), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("GR -> .GAMMA\nILD -> .SP\n"), std::string::npos) << out;
    EXPECT_NE(out.find("rows read: 3, written: 2, skipped: 1"), std::string::npos) << out;
    // The checks expect values at two decimals, so 1.005 from the file reads back as 1.01f.
    EXPECT_EQ(at(".GAMMA", 1000), 1.01f);
    EXPECT_EQ(at(".SP", 1001), 4.0f);

    // The row "1003" has one value for two curves, so the file is refused with las::kAlignment and
    // exit code 1. The good row at 1002 is not written either: the whole file is refused before
    // any row is written.
    const std::string bad = write("bad.las", las20("DEPT.M :\nGR.GAPI :\n", "1002 7\n1003\n")).string();
    testing::internal::CaptureStderr();
    EXPECT_EQ(cli::runImport({"las", dir, bad, "--pair", "DEPT=Depth,GR=.GAMMA"}), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(las::kAlignment), std::string::npos);
    EXPECT_EQ(at(".GAMMA", 1002), kNullSample) << "nothing of a refused file is written";

    // Giving neither --auto nor --pair, or pairing to an unknown curve such as .NOPE, throws
    // cli::UsageError instead of returning an exit code.
    EXPECT_THROW(cli::runImport({"las", dir, las}), cli::UsageError);
    EXPECT_THROW(cli::runImport({"las", dir, las, "--pair", "GR=.NOPE"}), cli::UsageError);

    testing::internal::CaptureStdout();
    // --skip 1 drops the header line "h", --depth-col 1 takes the depth from the first column, and
    // "2=.ROP" sends the second column to .ROP, where 7.777 reads back as 7.78.
    EXPECT_EQ(cli::runImport({"ascii", dir, write("c.txt", "h\n1010 7.777\n").string(), "--skip", "1",
                              "--depth-col", "1", "--col", "2=.ROP"}),
              0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("rows read: 1, written: 1, skipped: 0"),
              std::string::npos);
    EXPECT_EQ(at(".ROP", 1010), 7.78f);

    testing::internal::CaptureStdout();
    // qdump2 takes no mapping options. The last field of the row (3) lands in .GAS2 at 1020, and
    // the output asks the user to plot that curve.
    EXPECT_EQ(cli::runImport({"qdump2", dir, write("q.txt", "1020,1,2,3\n").string()}), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("please plot curve .GAS2."), std::string::npos);
    EXPECT_EQ(at(".GAS2", 1020), 3.0f);
}

namespace {

// The rows of a LAS 2.0 export: depth -> the values of the row.
std::map<double, std::vector<double>> exportedRows(const std::string& text) {
    std::map<double, std::vector<double>> rows;
    std::istringstream in(text);
    std::string line;
    bool data = false;
    while (std::getline(in, line)) {
        // Strips the carriage return of Windows line ends, so the last word of a row still parses
        // as a number.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Only lines after the "~A" line are data; the header sections before it are ignored.
        if (line.rfind("~A", 0) == 0) {
            data = true;
            continue;
        }
        if (!data || line.empty()) continue;
        std::istringstream words(line);
        std::vector<double> v;
        for (std::string w; words >> w;) {
            double x = 0;
            // A word from_chars cannot parse leaves x at 0, so that word still takes its place in
            // the row.
            std::from_chars(w.data(), w.data() + w.size(), x);
            v.push_back(x);
        }
        // The first value is the depth key and the rest are the row's values. A later row at the
        // same depth replaces the earlier one, and a line with no words adds no row.
        if (!v.empty()) rows[v[0]] = std::vector<double>(v.begin() + 1, v.end());
    }
    return rows;
}

} // namespace

// The same feet file is imported twice. Without --convert-depth it is refused, but the well name
// is still printed; with the option it is converted and written.
TEST_F(ImportCommand, FeetFileIntoAMetreLog) {
    ScopedHome home(tmp / "home");
    const std::string dir = (tmp / "W").string();
    // A LAS 1.2 file in feet; its well name follows the colon.
    const std::string feet =
        write("ft.las", "~Version\n VERS. 1.2: CWLS LOG ASCII STANDARD -VERSION 1.2\n WRAP. NO:\n"
                        "~Well\n STRT.FT 3280.0:\n STOP.FT 3284.1:\n NULL. -999.25:\n WELL. WELL: A-12\n"
                        "~Curve\n DEPT.FT : 1 DEPTH\n GR.GAPI : 2 GAMMA\n"
                        "~A\n3280.0 10\n3281.0 11\n3281.2 12\n3282.0 13\n3283.0 14\n3284.0 15\n3284.1 16\n")
            .string();
    // Raw bytes of the curve file before the import, so the refusal can be checked byte for byte.
    const auto before = fileBytes(model.file(".GAMMA"));
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    EXPECT_EQ(cli::runImport({"las", dir, feet, "--auto"}), 1);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(
        testing::internal::GetCapturedStderr(),
        "The depths of this file are in feet (FT), the depths of the log in meter. Give --convert-depth to "
        "import them converted.\n");
    // The name comes from the value after the colon of the WELL line, "A-12", and is printed even
    // though the import is refused.
    EXPECT_NE(out.find("well: A-12\n"), std::string::npos) << out;
    EXPECT_EQ(fileBytes(model.file(".GAMMA")), before) << "a refused file writes nothing";

    testing::internal::CaptureStdout();
    EXPECT_EQ(cli::runImport({"las", dir, feet, "--auto", "--convert-depth"}), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("rows read: 7, written: 6, skipped: 1"),
              std::string::npos);
    // ft x 0.3048 = m, and the sample trunc((m - 1000) x 10 + 0.5):
    //   3280.0 -> 999.744    above the log: skipped
    //   3281.0 -> 1000.0488  sample 0
    //   3281.2 -> 1000.10976 sample 1
    //   3282.0 -> 1000.3536  sample 4
    //   3283.0 -> 1000.6584  sample 7
    //   3284.0 -> 1000.9632  sample 10
    //   3284.1 -> 1000.99368 sample 10 again: the later row stays
    const float N = kNullSample;
    // Samples no row reaches stay null, so rows about 0.3 m apart leave gaps in the 0.1 m log
    // instead of being spread over them.
    EXPECT_EQ(readSamples(model.file(".GAMMA"), 0, 12),
              (std::vector<float>{11, 12, N, N, 13, N, N, 14, N, N, 16, N}));
}

TEST_F(ImportCommand, HalfMetreStepOverOldDataAndItsExport) {
    ScopedHome home(tmp / "home");
    const std::string dir = (tmp / "W").string();
    // Each sample gets 100 + s % 10 beforehand, so old data can be told apart from imported data:
    // sample 99 holds 109 and sample 121 holds 101.
    const std::int64_t n = sampleCount(model.file(".GAMMA"));
    std::vector<float> old(static_cast<std::size_t>(n), 0.0f);
    for (std::int64_t s = 0; s < n; ++s)
        old[std::size_t(s)] = 100 + float(s % 10);
    writeSamples(model.file(".GAMMA"), 0, old);

    const std::string las =
        write("half.las",
              las20("DEPT.M :\nGR.GAPI :\n", "1010.0 5\n1010.5 6\n1011.0 -999.25\n1011.5 8\n1012.0 9\n",
                    "NULL. -999.25 :\n"))
            .string();
    testing::internal::CaptureStdout();
    EXPECT_EQ(cli::runImport({"las", dir, las, "--auto"}), 0);
    testing::internal::GetCapturedStdout();
    const float N = kNullSample;
    // Samples 99 .. 121: the old value before and after, between them the file's values and nulls.
    EXPECT_EQ(readSamples(model.file(".GAMMA"), 99, 23),
              (std::vector<float>{109, 5, N, N, N, N, 6, N, N, N, N, N, N, N, N, N, 8, N, N, N, N, 9, 101}));

    // The export, two rows a step (each the largest of five samples), gives
    // the file's values between its first and last row, and the old data
    // outside (the row at 1012.0 also spans the old samples after the file's
    // last row, so it is left out here).
    fs::create_directories(tmp / "out");
    testing::internal::CaptureStdout();
    EXPECT_EQ(cli::runExport({dir, "--to", (tmp / "out").string(), "--las", "2.0", "--interval", "1",
                              "--curves", ".GAMMA", "--name", "g.las"}),
              0);
    testing::internal::GetCapturedStdout();
    const auto rows = exportedRows(fileText(tmp / "out" / "g.las"));
    // As the expected values show, each row takes the five samples from its own depth downward.
    // For example, 1011.0 covers samples 110 to 114, all null, so it is exported as -999.25, while
    // 1009.5 covers 95 to 99, where the largest is 109.
    const std::map<double, double> expected = {{1009.5, 109},     {1010.0, 5}, {1010.5, 6},
                                               {1011.0, -999.25}, {1011.5, 8}, {1012.5, 109}};
    for (const auto& [depth, value] : expected) {
        // An ASSERT, so a missing depth stops the test before rows.at would throw.
        ASSERT_TRUE(rows.count(depth)) << depth;
        EXPECT_EQ(rows.at(depth), std::vector<double>{value}) << depth;
    }
}

// A file indexed by time is refused both with --auto and with an explicit pairing of TIME to
// Depth, with the same message each time. The log's bytes are unchanged after both runs.
TEST_F(ImportCommand, TimeIndexedFileIsRefused) {
    ScopedHome home(tmp / "home");
    const std::string dir = (tmp / "W").string();
    const std::string las = write("time.las", las20("TIME.S :\nGR.GAPI :\n", "0 1\n60 2\n")).string();
    const auto before = fileBytes(model.file(".GAMMA"));
    for (const char* how : {"--auto", "--pair"}) {
        std::vector<std::string> args = {"las", dir, las, how};
        // --pair needs its mapping as the next argument; --auto takes none.
        if (std::string(how) == "--pair") args.push_back("TIME=Depth,GR=.GAMMA");
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_EQ(cli::runImport(args), 1) << how;
        // Stdout is discarded; only stderr is compared, and exactly.
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  std::string(kIndexedByTime) +
                      " Its index TIME (S) holds times; only files indexed by depth can be imported.\n")
            << how;
    }
    EXPECT_EQ(fileBytes(model.file(".GAMMA")), before);
}
