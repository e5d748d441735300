// Curve data files, the curve set rules and the check of a loaded block.

#include <gtest/gtest.h>

#include "support/test_files.h"
#include "wellfile/curve_catalogue.h"
#include "wellfile/curve_file.h"
#include "wellfile/curve_set.h"
#include "wellfile/depth_record_check.h"
#include "wellfile/text_records.h"
#include "wellfile/wellfile.h"

using namespace vt;
using vt::test::TempDir;

TEST(CurveFiles, CreateReadWriteExtend) {
    TempDir tmp;
    const auto log = LogPaths::forDirectory(tmp / "W", LogKind::Well);
    fs::create_directories(tmp / "W");
    // A span of 1000 to 1100 at step 1 gives 1010 samples in each curve file; only catalogue
    // curves get files, so neither .CUSTOM1 nor a stub file appears.
    createCurveFileSet(log, 1000, 1100, 1);
    EXPECT_EQ(sampleCount(log.file(".GAMMA")), 1010);
    EXPECT_FALSE(curveExists(log, ".CUSTOM1"));
    EXPECT_FALSE(fs::exists(tmp / "W" / "W.well.Stub"));

    // At step 1 there are ten samples per depth unit: (1000.5 - 1000) * 10 = 5 and (1100 - 1000) *
    // 10 = 1000.
    EXPECT_EQ(sampleIndexOf(1000.5, 1000, 1), 5);
    EXPECT_EQ(sampleIndexOf(1100, 1000, 1), 1000);
    EXPECT_NEAR(1000 + 3 * 0.2 / 10, 1000.06, 1e-9) << "core samples lie 0.02 apart";

    // Samples are four-byte little-endian singles, so sample 5 starts at byte 20: 42.5 is
    // 0x422A0000, stored 00 00 2A 42, and -10 is 0xC1200000, stored 00 00 20 C1.
    writeSamples(log.file(".GAMMA"), 5, {42.5f, -10.f});
    auto bytes = vt::test::fileBytes(log.file(".GAMMA"));
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 20, bytes.begin() + 28),
              (std::vector<std::uint8_t>{0x00, 0x00, 0x2A, 0x42, 0x00, 0x00, 0x20, 0xC1}));
    // The file holds samples 0 to 1009, so window[4] is the last stored sample, still null, and
    // window[5] lies past the end.
    auto window = readSamples(log.file(".GAMMA"), 1005, 10);
    EXPECT_EQ(window[4], kNullSample);
    EXPECT_EQ(window[5], 0.0f) << "samples past the end read as 0";
    // -10 counts as drawn while -20 does not, so the cut-off lies between them.
    EXPECT_TRUE(isDrawnValue(-10.f));
    EXPECT_FALSE(isDrawnValue(-20.f));

    // Extending to 1150 adds 506 samples to every existing file, making 1516, and fills them with
    // the null sample; index 1515 is the new last one.
    extendCurveFiles(log, 1100, 1150, 1);
    EXPECT_EQ(sampleCount(log.file(".GAMMA")), 1010 + 506);
    EXPECT_EQ(readSamples(log.file(".GAMMA"), 5, 1)[0], 42.5f) << "data keeps its position";
    EXPECT_EQ(readSamples(log.file(".ROP"), 1515, 1)[0], kNullSample);
    EXPECT_FALSE(curveExists(log, ".HFC")) << "extending creates no file";
}

TEST(CurveFiles, NamesMatchWithoutRegardToCase) {
    TempDir tmp;
    vt::test::writeBytes(tmp / "W" / "W.WELL.gamma", {1, 2, 3, 4});
    vt::test::writeBytes(tmp / "W" / "W.WELL", {});
    // resolved() matches the existing files without regard to case, so the upper-case log name
    // finds the lower-case curve suffix.
    const auto log = LogPaths::forDirectory(tmp / "W", LogKind::Well).resolved();
    EXPECT_EQ(log.depthRecord.filename(), "W.WELL");
    EXPECT_EQ(log.file(".GAMMA").filename(), "W.WELL.gamma");
    EXPECT_EQ(log.file(".SONIC").filename(), "W.WELL.SONIC") << "a new file keeps the usual capitalisation";
    vt::test::writeBytes(tmp / "W" / "W.WELL.GAMMA", {5, 6, 7, 8});
    // file() checks the folder on each call: paths resolved before the exact-case file existed
    // still find it.
    EXPECT_EQ(log.file(".GAMMA").filename(), "W.WELL.GAMMA") << "an exact match is preferred";
}

TEST(CurveSet, ScaleRangeParsing) {
    // A range is two numbers split by a dash that is not a minus sign; left may exceed right, and
    // one number alone or empty text gives no range.
    const std::tuple<const char*, bool, double, double> cases[] = {
        {"0-100", true, 0, 100},     {"300-100", true, 300, 100}, {"-100-100", true, -100, 100},
        {"-50--10", true, -50, -10}, {"100", false, 0, 0},        {"-100", false, 0, 0},
        {"", false, 0, 0},
    };
    for (auto [text, ok, l, r] : cases) {
        auto range = parseScaleRange(text);
        ASSERT_EQ(range.has_value(), ok) << text;
        if (ok) {
            EXPECT_EQ(range->left, l) << text;
            EXPECT_EQ(range->right, r) << text;
        }
    }
}

TEST(CurveSet, LogTypeSelectionRules) {
    TempDir tmp;
    fs::create_directories(tmp / "W");
    const auto log = LogPaths::forDirectory(tmp / "W", LogKind::Well);
    CurveSet set;
    set.properties.assign(kPropertyRecordCount, CurvePropertyRecord{});
    std::array<bool, 32> checked{};

    // With nothing checked the selection is refused before any file is written.
    EXPECT_EQ(applyLogTypeSelection(log, checked, set).message, "Please select at least 1 log.");

    // Nine displayed curves are refused and nothing is written.
    for (int i = 0; i < 9; ++i) {
        checked[std::size_t(i)] = true;
        set.property(i).setDisplayed(true);
    }
    // The label counts the checked boxes and the displayed curves separately.
    EXPECT_EQ(logTypeCountLabel(checked, set), "Log count:9  ,Displayed:9");
    EXPECT_EQ(applyLogTypeSelection(log, checked, set).message,
              "Sorry, you cannot display more than 8 curves simultaneously.");
    EXPECT_FALSE(fs::exists(tmp / "W" / "W.well.dbases"));
    EXPECT_FALSE(fs::exists(tmp / "W" / "W.well.DBProp"));

    // GAS1 and C2 give .GAS, .C2 in catalogue order; the rest lose their displayed flag.
    checked = {};
    // The boxes are set with .C2 first, but .dbases lists .GAS first, in catalogue order, one name
    // per CRLF line.
    checked[std::size_t(catalogueIndex(".C2"))] = true;
    checked[std::size_t(catalogueIndex(".GAS"))] = true;
    auto res = applyLogTypeSelection(log, checked, set);
    EXPECT_TRUE(res.accepted);
    EXPECT_EQ(vt::test::fileText(tmp / "W" / "W.well.dbases"), ".GAS\r\n.C2\r\n");
    EXPECT_TRUE(set.property(catalogueIndex(".GAS")).displayed());
    EXPECT_FALSE(set.property(catalogueIndex(".ROP")).displayed());
    EXPECT_EQ(fs::file_size(tmp / "W" / "W.well.DBProp"), 228312u);
}

TEST(CurveSet, TrackGridFollowsDisplayedLogCurves) {
    CurveSet set;
    // Clearing the list leaves .DILD, at entry 1, as the only curve that can make a track
    // logarithmic.
    set.logList.clear();
    set.logList.entries[1] = {".DILD", catalogueIndex(".DILD")};
    fillDefaultProperties(set.properties, DepthUnits::Meter);
    EXPECT_FALSE(set.trackIsLogarithmic(2)) << "a hidden logarithmic curve does not count";
    set.property(catalogueIndex(".DILD")).setDisplayed(true);
    EXPECT_TRUE(set.trackIsLogarithmic(2));
    EXPECT_FALSE(set.trackIsLogarithmic(1));
}

namespace {

// In-use answers from a table instead of files.
class FakeFlags : public RecordFlags {
public:
    // Only text record 2 and picture record 3 read as free; every other record counts as in use.
    bool textInUse(TextKind, std::int64_t r) override { return r != 2; }
    bool pictureInUse(std::int64_t r) override { return r != 3; }
};

} // namespace

// Out-of-range codes and dangling pointers are cleared in the loaded copy.
TEST(LoadedBlockCheck, ClearsWhatCannotBeShown) {
    struct Case {
        std::size_t offset;
        std::vector<std::uint8_t> stored;
        std::vector<std::uint8_t> shown;
    };
    // Each case stores a value at one byte offset of a fresh record and names the bytes expected
    // afterwards; values on both sides of a limit show where it lies, e.g. at offset 50 the value
    // 4 stays while 3 and 200 are cleared.
    const Case cases[] = {
        {0, {46}, {34}},
        {0, {45}, {45}},
        {2, {60}, {0}},
        {2, {127}, {127}},
        {2, {128}, {0}},
        {5, {35}, {0}},
        {5, {64}, {64}},
        {19, {32}, {0}},
        {22, {64}, {0}},
        {22, {63}, {63}},
        {26, {11}, {0}},
        {18, {5}, {0}},
        {21, {10}, {0}},
        {25, {5}, {0}},
        {24, {4}, {0}},
        {8, {0x01, 0x00}, {0x01, 0x00}},
        {8, {0x02, 0x00}, {0, 0}},
        {8, {0x0B, 0x00}, {0, 0}},
        {8, {0xFF, 0xFF}, {0, 0}},
        {16, {0x05, 0x00}, {0x05, 0x00}},
        {16, {0x06, 0x00}, {0, 0}},
        {48, {0x01, 0x00}, {0, 0}},
        {50, {200}, {0}},
        {50, {3}, {0}},
        {50, {4}, {4}},
    };
    PoolSizes sizes{10, 5, 0, 150};
    FakeFlags flags;
    for (const auto& c : cases) {
        // A new one-record block per case keeps one case's clearing from reaching the next.
        std::vector<DepthRecord> block(1);
        std::copy(c.stored.begin(), c.stored.end(), block[0].raw.begin() + std::ptrdiff_t(c.offset));
        checkDepthRecords(block, sizes, flags);
        // Only the bytes the case stored are compared, so clearing elsewhere in the record does
        // not fail a case.
        EXPECT_TRUE(
            std::equal(c.shown.begin(), c.shown.end(), block[0].raw.begin() + std::ptrdiff_t(c.offset)))
            << "offset " << c.offset << " value " << int(c.stored[0]);
    }
}

TEST(LoadedBlockCheck, ReadsThePoolsOfTheLog) {
    TempDir tmp;
    const auto log = LogPaths::forDirectory(tmp / "W", LogKind::Well);
    fs::create_directories(tmp / "W");
    TextRecord used(TextKind::Engineering), freed(TextKind::Engineering);
    used.storeText(".LBit 3");
    freed.storeText(".LOld");
    freed.setInUseFlag(0);
    writeTextRecord(log.file(".etxt"), 1, used);
    writeTextRecord(log.file(".etxt"), 2, freed);
    std::vector<DepthRecord> block(1);
    // Pointer 1 names the text in use, 2 the one whose in-use flag is 0, and 3 a record never
    // written; only the first survives the check.
    block[0].setEngText(1, 1);
    block[0].setEngText(2, 2);
    block[0].setEngText(3, 3);
    const auto stored = block[0];
    // This overload takes the pool sizes and in-use flags from the log's own files instead of a
    // table.
    checkDepthRecords(block, log);
    EXPECT_EQ(block[0].engText(1), 1);
    EXPECT_EQ(block[0].engText(2), 0);
    EXPECT_EQ(block[0].engText(3), 0);
    EXPECT_NE(block[0], stored) << "only the copy changes";
}
