// veltrum import as a user runs it: the counts it prints, the exit codes and
// the message of a refused file.

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "import_fixture.h"

using namespace vt;
using namespace vt::test;

using ImportCommand = ImportFixture;

TEST_F(ImportCommand, LasAsciiAndDumpFromTheCommandLine) {
    ScopedHome home(tmp / "home");
    const std::string dir = (tmp / "W").string();
    // Of the three rows, the counts printed later expect exactly one to be skipped, and the two
    // others to be written.
    const std::string las = write("run.las", las20("DEPT.M :\nGR.GAPI :\nILD.OHMM :\n", "1000 1.005 2\n1001 3 4\n999 5 6\n")).string();

    testing::internal::CaptureStdout();
    // --auto proposes the pairings and --pair overrides ILD to .SP. Each printed line shows a file
    // mnemonic, an arrow and the log curve.
    EXPECT_EQ(cli::runImport({"las", dir, las, "--auto", "--pair", "ILD=.SP"}), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("GR -> .GAMMA\nILD -> .SP\n"), std::string::npos) << out;
    EXPECT_NE(out.find("rows read: 3, written: 2, skipped: 1"), std::string::npos) << out;
    // Values are stored rounded to two decimals, so 1.005 reads back as 1.01.
    EXPECT_EQ(at(".GAMMA", 1000), 1.01f);
    EXPECT_EQ(at(".SP", 1001), 4.0f);

    const std::string bad = write("bad.las", las20("DEPT.M :\nGR.GAPI :\n", "1002 7\n1003\n")).string();
    testing::internal::CaptureStderr();
    // The second data row lacks a value, so the file is refused with exit code 1 and the alignment
    // message on stderr. Nothing of its first row reaches .GAMMA.
    EXPECT_EQ(cli::runImport({"las", dir, bad, "--pair", "DEPT=Depth,GR=.GAMMA"}), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(las::kAlignment), std::string::npos);
    EXPECT_EQ(at(".GAMMA", 1002), kNullSample) << "nothing of a refused file is written";

    // Naming no pairing at all, or a log curve that does not exist, is a usage error thrown rather
    // than an exit code.
    EXPECT_THROW(cli::runImport({"las", dir, las}), cli::UsageError);
    EXPECT_THROW(cli::runImport({"las", dir, las, "--pair", "GR=.NOPE"}), cli::UsageError);

    testing::internal::CaptureStdout();
    // --skip 1 passes over the header line "h", column 1 holds the depth, and column 2 goes to
    // .ROP. 7.777 is stored as 7.78.
    EXPECT_EQ(cli::runImport({"ascii", dir, write("c.txt", "h\n1010 7.777\n").string(), "--skip", "1", "--depth-col",
                              "1", "--col", "2=.ROP"}),
              0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("rows read: 1, written: 1, skipped: 0"), std::string::npos);
    EXPECT_EQ(at(".ROP", 1010), 7.78f);

    testing::internal::CaptureStdout();
    // A qdump2 row written as 1020,1,2,3 puts 3 at depth 1020 of .GAS2, and the output asks the
    // user to plot that curve.
    EXPECT_EQ(cli::runImport({"qdump2", dir, write("q.txt", "1020,1,2,3\n").string()}), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("please plot curve .GAS2."), std::string::npos);
    EXPECT_EQ(at(".GAS2", 1020), 3.0f);
}
