// Imports that would write nothing, into a well another program is changing,
// or under an extension that is a path: each is refused with a message and
// leaves every file as it was.

#include <sys/wait.h>
#include <unistd.h>

#include "import/ascii_import.h"
#include "import/curve_buffers.h"
#include "import_fixture.h"
#include "wellfile/well_lock.h"

using namespace vt;
using namespace vt::test;

namespace {

const std::string kCurves = "DEPT.M : depth\nGR .GAPI : gamma\n";

} // namespace

using ImportRefusals = ImportFixture;

// An import that pairs no curve used to say "rows read: 3, written: 3" and
// write nothing; one whose paired curves have no file likewise.
TEST_F(ImportRefusals, NothingPairedIsRefused) {
    const auto before = fileBytes(model.file(".GAMMA"));
    auto r = importLasText(las20(kCurves, "1000 1\n1001 2\n"), {{"DEPT", "Depth"}});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "No curve of the file is paired with a curve of the log; nothing was imported.");

    fs::remove(model.file(".GAMMA"));
    r = importLasText(las20(kCurves, "1000 1\n"), {{"DEPT", "Depth"}, {"GR", ".GAMMA"}});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "The log has no file for the paired curves (.GAMMA); nothing was imported.");

    AsciiAssignment cols;
    cols.setLog(model.curves);
    cols.assign(0, 1);
    r = importAscii(model, write("in.txt", "1000 5\n"), 0, cols);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("nothing was imported"), std::string::npos);
    EXPECT_EQ(fileBytes(model.file(".ROP")).size(), before.size());
}

// While another program holds the well, an import is refused and writes
// nothing; afterwards it goes through.
TEST_F(ImportRefusals, SecondWriterIsRefused) {
    const auto before = fileBytes(model.file(".GAMMA"));
    int ready[2], release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        WellLock held(model.paths.depthRecord.parent_path());
        char c = 1;
        (void)!::write(ready[1], &c, 1);
        (void)!::read(release[0], &c, 1);
        std::_Exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    auto r = importLasText(las20(kCurves, "1000 7\n"), {{"DEPT", "Depth"}, {"GR", ".GAMMA"}});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, kWellBusyMessage);
    EXPECT_EQ(fileBytes(model.file(".GAMMA")), before);
    (void)!::write(release[1], &c, 1);
    int status = 0;
    ::waitpid(pid, &status, 0);
    for (int fd : {ready[0], ready[1], release[0], release[1]})
        ::close(fd);

    r = importLasText(las20(kCurves, "1000 7\n"), {{"DEPT", "Depth"}, {"GR", ".GAMMA"}});
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_EQ(at(".GAMMA", 1000), 7.0f);
}

// The curve buffers build a file name from an extension only when it is one.
TEST(CurveBuffersNames, ExtensionThatIsAPathIsRefused) {
    TempDir tmp;
    writeText(tmp / "victim", "keep");
    fs::create_directories(tmp / "W" / "W.well.X");
    CurveBuffers b(1);
    EXPECT_THROW(b.load(tmp / "W" / "W.well.X/../../victim", ".X/../../victim"), IoError);
    EXPECT_EQ(b.size(), 0u);
}

// Curve files written ahead while the rows still come: samples changed after
// they went out (a row that goes back) and a file grown past its end still
// reach the file whole, byte for byte; an input that fails after writing
// ahead leaves the old file and no new one.
TEST(CurveBuffersAhead, ChangesAfterWritingAheadReachTheFile) {
    TempDir tmp;
    fs::create_directories(tmp / "W");
    const fs::path file = tmp / "W" / "W.well.GAMMA";
    const std::vector<std::uint8_t> old(300000 * 4, 0x11);
    writeBytes(file, old);
    const std::vector<std::uint8_t> one{0x00, 0x00, 0x80, 0x3F}, two{0x00, 0x00, 0x00, 0x40},
        null{0x00, 0xD0, 0x79, 0xC4};
    auto newFiles = [&] {
        std::vector<std::uintmax_t> sizes;
        for (const auto& e : fs::directory_iterator(tmp / "W"))
            if (e.path().filename().string().rfind(".veltrum-tmp-", 0) == 0) sizes.push_back(e.file_size());
        return sizes;
    };
    {
        CurveBuffers b(0.1);
        const int slot = b.load(file, ".GAMMA");
        for (std::int64_t s = 0; s < 200000; ++s)
            b.put(slot, 0, s, 1.0f);
        b.writeAhead(200000);
        EXPECT_EQ(newFiles(), std::vector<std::uintmax_t>{800000}) << "written ahead";
        b.put(slot, 0, 10, 2.0f);
        b.put(slot, 0, 199999, 2.0f);
        b.put(slot, 0, 300005, 2.0f);
        b.commit();
    }
    std::vector<std::uint8_t> expected = old;
    for (std::size_t s = 0; s < 200000; ++s)
        poke(expected, s * 4, one);
    poke(expected, 10 * 4, two);
    poke(expected, 199999 * 4, two);
    for (int k = 0; k < 5; ++k)
        expected.insert(expected.end(), null.begin(), null.end());
    expected.insert(expected.end(), two.begin(), two.end());
    EXPECT_EQ(fileBytes(file), expected);
    EXPECT_TRUE(newFiles().empty());

    {
        CurveBuffers b(0.1);
        const int slot = b.load(file, ".GAMMA");
        for (std::int64_t s = 0; s < 200000; ++s)
            b.put(slot, 0, s, 2.0f);
        b.writeAhead(200000);
        EXPECT_EQ(newFiles().size(), 1u);
    }
    EXPECT_EQ(fileBytes(file), expected);
    EXPECT_TRUE(newFiles().empty());
}
