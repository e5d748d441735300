// veltrum import intervals as a user runs it: a 30-row table on a fresh log,
// checked byte by byte; a table with one bad row changes no byte of the log.
#include <gtest/gtest.h>

#include <map>

#include "cli/commands.h"
#include "cli_run.h"
#include "support/test_files.h"

using namespace vt::cli;
using vt::test::runCli;
using vt::test::TempDir;
namespace fs = std::filesystem;

namespace {

// Every file of the wellfile folder with its bytes.
std::map<std::string, std::vector<std::uint8_t>> snapshot(const fs::path& dir) {
    std::map<std::string, std::vector<std::uint8_t>> out;
    // Keys are paths relative to dir, so two snapshots of the same folder compare file by file,
    // and a file that was added or removed also shows up as a difference.
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file())
            out[e.path().lexically_relative(dir).string()] = vt::test::fileBytes(e.path());
    return out;
}

// A lithology as written in the table and the code the test expects in the first two bytes of each
// of its records. The names mix case, and one is a bare number, 19, which is expected to give code
// 19.
struct Rock {
    const char* name;
    std::uint8_t code;
};
constexpr Rock kRocks[] = {
    {"Sandstone", 3}, {"shale gray", 5}, {"19", 19}, {"LimeStone Mud", 17}, {"Coal", 26}};

// Rows 1000 + 2i to 1002 + 2i, i = 0..29, each with a description.
std::string table30() {
    // Semicolon-separated, with the percent column left empty. The last row, i = 29, is
    // "1058;1060;Coal;;bed 30, lt gy".
    std::string t = "top;base;lithology;percent;description\n";
    for (int i = 0; i < 30; ++i)
        t += std::to_string(1000 + 2 * i) + ";" + std::to_string(1002 + 2 * i) + ";" + kRocks[i % 5].name +
             ";;bed " + std::to_string(i + 1) + ", lt gy\n";
    return t;
}

} // namespace

TEST(ImportIntervals, ThirtyRowsOnAFreshLog) {
    TempDir tmp;
    vt::test::ScopedHome home(tmp / "home");
    const std::string dir = (tmp / "A-12").string();
    // A fresh log from 1000 to 1100. The table covers only 1000 to 1060 of it.
    ASSERT_EQ(runCli(runCreate, {dir, "--from", "1000", "--to", "1100", "--curves", ".ROP"}).code, 0);
    vt::test::writeText(tmp / "beds.csv", table30());

    const auto r = runCli(runImport, {"intervals", dir, (tmp / "beds.csv").string()});
    ASSERT_EQ(r.code, 0) << r.err;
    // 30 intervals of 2 m give 60 depth records (two per interval, so one per metre) and 120 half
    // rows (four per interval).
    EXPECT_EQ(r.out, "intervals: 30, half rows set: 120, descriptions: 30, depth records written: 60\n");

    const auto well = vt::test::fileBytes(fs::path(dir) / "A-12.well");
    const auto texts = vt::test::fileBytes(fs::path(dir) / "A-12.well.ltxt");
    // One 528-byte text record per description.
    ASSERT_EQ(texts.size(), 30u * 528);
    for (int i = 0; i < 30; ++i) {
        for (int row = 2 * i; row < 2 * i + 2; ++row) {
            // Well records are 58 bytes each, and interval i fills records 2i and 2i + 1. For
            // example, i = 3 (1006 to 1008) fills the records at byte offsets 348 and 406.
            EXPECT_EQ(well[std::size_t(row) * 58], kRocks[i % 5].code) << row;
            EXPECT_EQ(well[std::size_t(row) * 58 + 1], kRocks[i % 5].code) << row;
        }
        // The top row names text record i + 1; the row below names none.
        EXPECT_EQ(well[std::size_t(2 * i) * 58 + 8], i + 1);
        EXPECT_EQ(well[std::size_t(2 * i) * 58 + 9], 0);
        EXPECT_EQ(well[std::size_t(2 * i + 1) * 58 + 8], 0);
        // The text starts 16 bytes into its record, is prefixed with "[top - base]" and is padded
        // with blanks to 40 bytes. For i = 0, "[1000 - 1002] bed 1, lt gy" is 26 characters
        // followed by 14 blanks.
        const std::string words(texts.begin() + 528 * i + 16, texts.begin() + 528 * i + 16 + 40);
        const std::string want = "[" + std::to_string(1000 + 2 * i) + " - " + std::to_string(1002 + 2 * i) +
                                 "] bed " + std::to_string(i + 1) + ", lt gy";
        EXPECT_EQ(words, want + std::string(40 - want.size(), ' '));
        // The first byte of a text record, 0xFF, marks it as in use.
        EXPECT_EQ(texts[std::size_t(528 * i)], 0xFF); // in use
    }
    // Rows below the table are untouched.
    for (std::size_t b = 60 * 58; b < well.size(); ++b)
        ASSERT_EQ(well[b], 0) << b;
}

// A table saved as UTF-16 (with its byte-order mark, either order) gives the
// same log as the same table in UTF-8.
TEST(ImportIntervals, Utf16TablesAreRead) {
    TempDir tmp;
    vt::test::ScopedHome home(tmp / "home");
    // The é is written in UTF-8 as the two bytes C3 A9.
    const std::string utf8 = "top;base;lithology;description\n1000;1004;Sandstone;f gr, caf\xC3\xA9\n";
    // Builds the UTF-16 file by hand. FF FE starts a little-endian file and FE FF a big-endian
    // one. Each ASCII byte becomes one 16-bit unit, and C3 A9 becomes 0xC0 | (0xA9 & 0x3F) = 0xE9.
    auto utf16 = [&](bool littleEndian) {
        std::vector<std::uint8_t> b =
            littleEndian ? std::vector<std::uint8_t>{0xFF, 0xFE} : std::vector<std::uint8_t>{0xFE, 0xFF};
        for (std::size_t i = 0; i < utf8.size(); ++i) {
            unsigned c = static_cast<unsigned char>(utf8[i]);
            if (c == 0xC3)
                c = 0xC0 | (static_cast<unsigned char>(utf8[++i]) & 0x3F); // the one two-byte letter
            const std::uint8_t lo = std::uint8_t(c), hi = std::uint8_t(c >> 8);
            b.push_back(littleEndian ? lo : hi);
            b.push_back(littleEndian ? hi : lo);
        }
        return b;
    };
    std::map<std::string, std::vector<std::uint8_t>> expected;
    // Form 0 is UTF-8, 1 is UTF-16 little-endian and 2 is UTF-16 big-endian. Each goes into its
    // own fresh log, so their files can be compared whole.
    for (int form = 0; form < 3; ++form) {
        const fs::path dir = tmp / ("W" + std::to_string(form)) / "A-12";
        ASSERT_EQ(runCli(runCreate, {dir.string(), "--from", "1000", "--to", "1100"}).code, 0);
        const fs::path table = tmp / ("beds" + std::to_string(form) + ".csv");
        if (form == 0)
            vt::test::writeText(table, utf8);
        else
            vt::test::writeBytes(table, utf16(form == 1));
        const auto r = runCli(runImport, {"intervals", dir.string(), table.string()});
        ASSERT_EQ(r.code, 0) << form << ": " << r.err;
        const auto texts = vt::test::fileBytes(dir / "A-12.well.ltxt");
        // 27 bytes: "[1000 - 1004]" (13), " f gr, caf" (10), the é as the single byte 0xE9, then 3
        // blanks.
        const std::string words(texts.begin() + 16, texts.begin() + 16 + 27);
        EXPECT_EQ(words, "[1000 - 1004] f gr, caf\xE9   ") << form;
        const std::vector<std::uint8_t> well = vt::test::fileBytes(dir / "A-12.well");
        // The UTF-8 run sets what is expected; both UTF-16 runs must give the same well and text
        // bytes.
        if (form == 0)
            expected = {{"well", well}, {"ltxt", texts}};
        else
            EXPECT_EQ(expected,
                      (std::map<std::string, std::vector<std::uint8_t>>{{"well", well}, {"ltxt", texts}}))
                << form;
    }
}

TEST(ImportIntervals, OneBadRowChangesNoByte) {
    TempDir tmp;
    vt::test::ScopedHome home(tmp / "home");
    const std::string dir = (tmp / "A-12").string();
    ASSERT_EQ(runCli(runCreate, {dir, "--from", "1000", "--to", "1100", "--curves", ".ROP"}).code, 0);
    std::string t = table30();
    t.replace(t.find("1040;1042;Sandstone"), 19, "1040;1042;Granite");
    vt::test::writeText(tmp / "beds.csv", t);
    const auto before = snapshot(dir);
    const auto r = runCli(runImport, {"intervals", dir, (tmp / "beds.csv").string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(
        r.err,
        "beds.csv line 22: no lithology is called \"Granite\"; the closest are \"Bentonite\", \"Dolomite\", "
        "\"Siderite\"; nothing was written\n");
    EXPECT_EQ(snapshot(dir), before);

    // A row past the end of the log is refused the same way, after the whole table was read.
    vt::test::writeText(tmp / "deep.csv", "1000,1010,3\n1095,1110,5\n");
    const auto deep = runCli(runImport, {"intervals", dir, (tmp / "deep.csv").string()});
    EXPECT_EQ(deep.code, 1);
    EXPECT_EQ(
        deep.err,
        "deep.csv line 2: the interval 1095-1110 lies outside the log (1000 to 1100); nothing was written\n");
    EXPECT_EQ(snapshot(dir), before);
}
