// The commands on hostile wellfiles: a damaged header gets the same refusal
// from every command, a log list entry that is a path writes nothing outside
// the wellfile, names from the disk come out as valid UTF-8, and exported
// header fields carry no control bytes.

#include <gtest/gtest.h>

#include "cli_run.h"
#include "support/make_well.h"
#include "support/test_files.h"
#include "wellfile/header_record.h"

using namespace vt;
using namespace vt::cli;
using vt::test::runCli;
using vt::test::TempDir;

namespace {

std::string lasFile(const std::string& data) {
    return "~Version\nVERS. 2.0 :\nWRAP. NO :\n~Well\n~Curve\nDEPT.M : depth\nGR .GAPI : gamma\n~A\n" + data;
}

} // namespace

// Every command opens through the one check: the same message, exit 1, and
// nothing written (no LAS of a well from 0 to 0).
TEST(CliReliability, DamagedHeaderIsRefusedAlikeByEveryCommand) {
    TempDir tmp;
    test::ScopedHome home(tmp / "home");
    WellModel m = test::makeWell(tmp / "W", "1000", "1100");
    fs::resize_file(m.paths.header, 1934);
    test::writeText(tmp / "in.las", lasFile("1000 5\n"));
    const std::string dir = (tmp / "W").string(), out = (tmp / "out").string();
    fs::create_directories(out);
    const std::string says =
        "The header file W.hdr is damaged: it holds 1934 bytes of its 11867. The log is not opened.\n";
    const auto info = runCli(runInfo, {dir});
    const auto exp = runCli(runExport, {dir, "--to", out, "--las", "2.0"});
    const auto imp =
        runCli(runImport, {"las", dir, (tmp / "in.las").string(), "--pair", "DEPT=Depth,GR=.GAMMA"});
    for (const auto* r : {&info, &exp, &imp}) {
        EXPECT_EQ(r->code, 1);
        EXPECT_EQ(r->err, says);
    }
    EXPECT_TRUE(fs::is_empty(out));
}

// A log list entry that climbs out of the wellfile: the import is refused
// with the line, and the file it pointed at keeps its bytes.
TEST(CliReliability, LogListPathWritesNothingOutsideTheWellfile) {
    TempDir tmp;
    test::ScopedHome home(tmp / "home");
    test::makeWell(tmp / "W", "1000", "1100");
    test::writeText(tmp / "victim", "precious");
    test::writeText(tmp / "W" / "W.well.dbases", ".ROP\r\n.X/../../victim\r\n");
    test::writeText(tmp / "in.las", lasFile("1000 5\n"));
    const auto r = runCli(runImport, {"las", (tmp / "W").string(), (tmp / "in.las").string(), "--pair",
                                      "DEPT=Depth,GR=.X/../../victim"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("W.well.dbases line 2"), std::string::npos) << r.err;
    EXPECT_EQ(test::fileText(tmp / "victim"), "precious");
}

// A folder named on Windows (0xC9 is É in Windows-1252) is shown as valid
// UTF-8; header fields with control bytes export without them.
TEST(CliReliability, NamesAndHeaderTextsComeOutClean) {
    TempDir tmp;
    test::ScopedHome home(tmp / "home");
    const fs::path dir = tmp / "K\xC9STREL";
    WellModel m = test::makeWell(dir, "1000", "1100");
    auto header = test::fileBytes(m.paths.header);
    test::pokeText(header, hdr::Company.offset, "ACME\x1b[2J\r\tOIL");
    test::writeBytes(m.paths.header, header);

    const auto info = runCli(runInfo, {dir.string(), "--json"});
    ASSERT_EQ(info.code, 0) << info.err;
    EXPECT_NE(info.out.find("\"wellName\": \"K\xC3\x89STREL\""), std::string::npos) << info.out;
    EXPECT_EQ(info.out.find("K\xC9S"), std::string::npos);

    const fs::path out = tmp / "out";
    fs::create_directories(out);
    for (const char* version : {"2.0", "3.0"}) {
        const auto r =
            runCli(runExport, {dir.string(), "--to", out.string(), "--las", version, "--name", "w.las"});
        ASSERT_EQ(r.code, 0) << r.err;
        const std::string las = test::fileText(out / "w.las");
        const auto at = las.find("ACME");
        ASSERT_NE(at, std::string::npos) << version;
        EXPECT_EQ(las.substr(at, 10), "ACME[2JOIL") << version;
        EXPECT_EQ(las.find('\x1b'), std::string::npos) << version;
    }
    // The well name of WELL.DAT likewise.
    header = test::fileBytes(m.paths.header);
    test::pokeText(header, hdr::WellName.offset, "KESTREL\x1b\r6-12");
    test::writeBytes(m.paths.header, header);
    const auto dat = runCli(runExport, {dir.string(), "--to", out.string(), "--geolog-dat"});
    ASSERT_EQ(dat.code, 0) << dat.err;
    const std::string text = test::fileText(out / "WELL.DAT");
    EXPECT_NE(text.find("KESTREL6-12"), std::string::npos);
    EXPECT_EQ(text.find('\x1b'), std::string::npos);
}

// A folder named with a backslash (a path separator on Windows) gives its
// whole name to the LAS file, not the part after the backslash.
TEST(CliReliability, BackslashInTheWellNameStaysInItsFileName) {
    TempDir tmp;
    test::ScopedHome home(tmp / "home");
    test::makeWell(tmp / "A\\B", "1000", "1100");
    const fs::path out = tmp / "out";
    fs::create_directories(out);
    const auto r = runCli(runExport, {(tmp / "A\\B").string(), "--to", out.string(), "--las", "2.0"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fs::exists(out / "A\\B.well.las"));
    EXPECT_FALSE(fs::exists(out / "B.well.las"));
}
