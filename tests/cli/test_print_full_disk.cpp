// Printing to a full disk: the failure is reported, no torn PDF is left in
// place of the old one, and the page count is said only after the file is
// written whole. The full disk is made by the atomic file's write fault, and
// as a real small file system when the tests run as the superuser.

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

#include "cli_run.h"
#include "support/test_files.h"
#include "wellfile/write_faults.h"

using namespace vt;
using namespace vt::cli;
using vt::test::runCli;
using vt::test::TempDir;
namespace fs = std::filesystem;

namespace {

class PrintFullDisk : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ASSERT_EQ(runCli(runDemo, {(tmp / "DEMO").string()}).code, 0);
    }
    void TearDown() override { failWritesAfterForTests(-1); }

    // Prints over an older PDF and checks that it is left exactly as it was.
    void expectRefusedAndOldFileKept(const fs::path& pdf) {
        test::writeText(pdf, "%PDF older print");
        const auto r = runCli(runPrint, {(tmp / "DEMO").string(), "--pdf", pdf.string()});
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find("No space left on device"), std::string::npos) << r.err;
        EXPECT_EQ(r.out.find("pages"), std::string::npos) << "no page count for a file not written";
        EXPECT_EQ(test::fileText(pdf), "%PDF older print");
        std::size_t files = 0;
        for (const auto& e : fs::directory_iterator(pdf.parent_path()))
            files += e.path() != pdf ? 1 : 0;
        EXPECT_EQ(files, 0u) << "no temporary file stays";
    }

    TempDir tmp;
    test::ScopedHome home{tmp / "home"};
};

} // namespace

TEST_F(PrintFullDisk, FailedWriteIsReportedAndTheOldFileKept) {
    fs::create_directories(tmp / "out");
    failWritesAfterForTests(100000);
    expectRefusedAndOldFileKept(tmp / "out" / "log.pdf");
    failWritesAfterForTests(-1);
    const auto r = runCli(runPrint, {(tmp / "DEMO").string(), "--pdf", (tmp / "out" / "log.pdf").string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find(": 28 pages"), std::string::npos) << r.out;
    EXPECT_EQ(test::fileText(tmp / "out" / "log.pdf").rfind("%PDF", 0), 0u);
}

TEST_F(PrintFullDisk, SmallFileSystem) {
    fs::create_directories(tmp / "small");
    if (::geteuid() != 0 || ::mount("tmpfs", (tmp / "small").c_str(), "tmpfs", 0, "size=256k") != 0)
        GTEST_SKIP() << "a small file system needs the superuser";
    expectRefusedAndOldFileKept(tmp / "small" / "log.pdf");
    ::umount((tmp / "small").c_str());
}
