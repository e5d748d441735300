// The demo well: that it opens as the well it claims to be, that it is the
// same on every run, that its depth-column items carry the codes the display
// decodes, and that its texts and curves hang together.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <unistd.h>

#include "demo/demo_well.h"
#include "wellfile/curve_catalogue.h"
#include "wellfile/curve_file.h"
#include "wellfile/text_records.h"
#include "wellfile/wellfile.h"

namespace vt {
namespace {

// Reads a whole file as raw bytes; a stream that fails to open yields an empty vector.
std::vector<std::uint8_t> fileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each test writes into its own root folder under the system temp directory, with a fresh home
// folder whose path goes into VELTRUM_HOME. TearDown removes the root, with every DEMO written
// into it.
class DemoWellTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id with this counter keeps the roots of successive tests in one run apart.
        static int n = 0;
        root_ =
            fs::temp_directory_path() / ("vt_demo_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
        fs::create_directories(root_ / "home");
        ::setenv("VELTRUM_HOME", (root_ / "home").c_str(), 1);
    }
    void TearDown() override { fs::remove_all(root_); }

    // Writes the demo into root/<parent>/DEMO and returns the report.
    demo::DemoWellReport write(const std::string& parent = "a", bool replace = false) {
        // The sink's messages are kept so that a failed write can print the first of them.
        RecordingSink sink;
        demo::DemoOptions o;
        o.replace = replace;
        auto r = demo::writeDemoWell(root_ / parent / "DEMO", sink, o);
        messages_ = sink.messages;
        return r;
    }
    // Paths are root/<parent>/DEMO and, for file(), DEMO.well plus an extension, e.g.
    // DEMO.well.ltxt. file() always looks under parent "a".
    fs::path dir(const std::string& parent = "a") const { return root_ / parent / "DEMO"; }
    fs::path file(const std::string& ext) const { return dir() / ("DEMO.well" + ext); }

    // The raw bytes of a field of depth record k, straight from the file.
    std::vector<std::uint8_t> field(double depth, std::size_t offset, std::size_t width) const {
        auto all = fileBytes(dir() / "DEMO.well");
        // Rows are one metre apart and 58 bytes long, so a row's byte offset is (depth - kStart) *
        // 58. With a start of 1000 m, depth 1598 is row 598: 598 * 58 = 34684, and offset 32 reads
        // from byte 34716.
        const std::size_t at = std::size_t(depth - demo::kStart) * 58 + offset;
        return {all.begin() + std::ptrdiff_t(at), all.begin() + std::ptrdiff_t(at + width)};
    }

    fs::path root_;
    std::vector<std::string> messages_;
};

TEST_F(DemoWellTest, OpensAsAMetricWellLogDrilledToItsTotalDepth) {
    const auto report = write();
    // On failure, the writer's first message is shown.
    ASSERT_EQ(report.outcome, demo::DemoOutcome::Written) << (messages_.empty() ? "" : messages_.front());

    RecordingSink sink;
    WellModel m;
    ASSERT_TRUE(openWellfile(m, OpenRequest{dir(), LogKind::Well, 1}, sink));
    EXPECT_EQ(m.start(), 1000.0f);
    EXPECT_EQ(m.stop(), 2500.0f);
    EXPECT_EQ(m.step, 1.0);
    EXPECT_EQ(m.units, DepthUnits::Meter);
    EXPECT_EQ(m.header.scale(), 240);
    // Depths 1000 to 2500 at a 1 m step take at least 1501 records.
    EXPECT_GE(m.recordCount(), 1501);
    // Nothing hangs below TD: curves end there and no text reaches past it.
    EXPECT_EQ(deepestData(m), demo::kTotalDepth);

    // The log list keeps its own order. .C5 is listed but not displayed, so it appears in list and
    // not in shown.
    std::vector<std::string> list, shown;
    for (const auto& e : m.curves.logList.curves()) {
        list.push_back(e.extension);
        if (m.curves.property(e.catalogueIndex).displayed()) shown.push_back(e.extension);
    }
    EXPECT_EQ(list, (std::vector<std::string>{".ROP", ".GAS", ".GAMMA", ".DILD", ".C1", ".C2", ".C3", ".C4",
                                              ".C5"}));
    EXPECT_EQ(shown,
              (std::vector<std::string>{".ROP", ".GAS", ".GAMMA", ".DILD", ".C1", ".C2", ".C3", ".C4"}));
    EXPECT_EQ(m.curves.property(catalogueIndex(".GAMMA")).scaleRange(1), "0-150");
    EXPECT_EQ(m.curves.property(catalogueIndex(".GAS")).scaleRange(4), "0-1000");
    EXPECT_TRUE(m.curves.trackIsLogarithmic(2));
    EXPECT_FALSE(m.curves.trackIsLogarithmic(1));

    // The 528, 92 and 268 are the record lengths of the lithology, engineering and extra text
    // pools; each pool must hold as many records as the report says were written.
    EXPECT_EQ(recordCount(file(".ltxt"), 528), report.lithologyTexts);
    EXPECT_EQ(recordCount(file(".etxt"), 92), report.engineeringTexts);
    EXPECT_EQ(recordCount(file(".extxt"), 268), report.extraTexts);
    EXPECT_GE(report.formationTops, 10);

    // The header tables the header editor and the printed header show.
    EXPECT_EQ(m.header.text(hdr::Uwi), "100/06-12-048-08W5/00");
    EXPECT_EQ(m.header.text(hdr::core(1).formation), "Cardium");
    EXPECT_EQ(m.header.text(hdr::core(2).recovered), "16.2");
    EXPECT_EQ(m.header.text(hdr::dst(1).from), "1952");
    EXPECT_EQ(m.header.text(hdr::dst(1).to), "1972");
    EXPECT_EQ(m.header.text(hdr::SpudDate), "14/01/2024  06:30 hrs");
    EXPECT_EQ(sidewallDepths(m.header, m.v2, m.v3)[1], "1960.5");
}

// Two writes into different parents must give the same set of relative file names with identical
// bytes. b.at() throws if a file exists only under "a".
TEST_F(DemoWellTest, IsTheSameToTheByteOnEveryRun) {
    ASSERT_EQ(write("a").outcome, demo::DemoOutcome::Written);
    ASSERT_EQ(write("b").outcome, demo::DemoOutcome::Written);
    std::map<fs::path, std::vector<std::uint8_t>> a, b;
    for (const auto& e : fs::recursive_directory_iterator(dir("a")))
        if (e.is_regular_file()) a[fs::relative(e.path(), dir("a"))] = fileBytes(e.path());
    for (const auto& e : fs::recursive_directory_iterator(dir("b")))
        if (e.is_regular_file()) b[fs::relative(e.path(), dir("b"))] = fileBytes(e.path());
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, bytes] : a)
        EXPECT_TRUE(b.at(name) == bytes) << name << " differs";
}

TEST_F(DemoWellTest, KeepsAnExistingLogUnlessToldToReplaceIt) {
    ASSERT_EQ(write().outcome, demo::DemoOutcome::Written);
    // The well file is cut to one byte. A second write must keep it and report Kept; only replace
    // = true restores it to the first write's bytes.
    const auto before = fileBytes(dir() / "DEMO.well");
    std::ofstream(dir() / "DEMO.well", std::ios::binary | std::ios::trunc) << "x";
    EXPECT_EQ(write().outcome, demo::DemoOutcome::Kept);
    EXPECT_EQ(fileBytes(dir() / "DEMO.well").size(), 1u);
    EXPECT_EQ(write("a", true).outcome, demo::DemoOutcome::Written);
    EXPECT_EQ(fileBytes(dir() / "DEMO.well"), before);
}

// The state bytes are read as 24 bits: F, then ten 2-bit states, tenth 9 highest. Row 1619 gives
// F9 55 FF, i.e. F then 10 01 01 01 01 01 11 11 11 11. That is tenth 9 = 2, tenths 8..4 = 1 and
// tenths 3..0 = 3. Row 1413 gives F0 03 FF: tenths 0..4 = 3 and 5..9 = 0, so the slide ends at
// 1413.5.
TEST_F(DemoWellTest, DepthColumnItemsCarryTheirCodes) {
    ASSERT_EQ(write().outcome, demo::DemoOutcome::Written);
    using B = std::vector<std::uint8_t>;
    // Offsets of the depth record: formation top 32 (6), left item 38 (7), right item 45 (3).
    // Core and DST fields hold ten 2-bit states, tenth 0 in the lowest bits,
    // behind a hexadecimal F; an empty field reads zero bytes.
    struct Case {
        double depth;
        std::size_t offset, width;
        B bytes;
        const char* what;
    };
    const Case cases[] = {
        {1598, 32, 6, {'C', 'A', 'R', 'D', ' ', ' '}, "Cardium top"},
        {1597, 32, 6, {0, 0, 0, 0, 0, 0}, "no top above it"},
        {1601, 38, 7, {0, 0, 0, 0, 0, 0, 0}, "row above core 1"},
        {1602, 38, 7, {0xFF, 0xFF, 0xFF, ' ', ' ', ' ', ' '}, "core 1, first row all recovered"},
        {1618, 38, 7, {0xFF, 0xFF, 0xFF, ' ', ' ', ' ', ' '}, "core 1, last full row"},
        // 17.4 of 18 m: tenths 0-3 recovered (3), 4-8 lost (1), 9 closes the loss (2).
        {1619, 38, 7, {0xF9, 0x55, 0xFF, ' ', ' ', ' ', ' '}, "core 1, last row"},
        {1620, 38, 7, {0, 0, 0, 0, 0, 0, 0}, "row below core 1"},
        // 16.2 of 18 m: 2180 keeps two recovered tenths, 2181 is lost and closes.
        {2180, 38, 7, {0xF5, 0x55, 0x5F, ' ', ' ', ' ', ' '}, "core 2, recovery ends"},
        {2181, 38, 7, {0xF9, 0x55, 0x55, ' ', ' ', ' ', ' '}, "core 2, last row"},
        // DST 1952-1972: first tenth 2, then 1s, last tenth 2.
        {1951, 45, 3, {0, 0, 0}, "row above the DST"},
        {1952, 45, 3, {0xF5, 0x55, 0x56}, "DST opens"},
        {1960, 45, 3, {0xF5, 0x55, 0x55}, "inside the DST"},
        {1971, 45, 3, {0xF9, 0x55, 0x55}, "DST closes"},
        {1972, 45, 3, {0, 0, 0}, "row below the DST"},
        {2255, 45, 3, {'C', ' ', ' '}, "casing point"},
        {1405, 38, 7, {'N', 'F', ' ', ' ', ' ', ' ', ' '}, "normal fault"},
        {1416, 38, 7, {'S', 'I', ' ', ' ', ' ', ' ', ' '}, "sidewall core"},
        {1427, 38, 7, {'R', 'F', ' ', ' ', ' ', ' ', ' '}, "reverse fault"},
        {1408, 45, 3, {'W', ' ', ' '}, "wireline test zone"},
        {1424, 45, 3, {'P', ' ', ' '}, "prifted interval"},
        // Slide 1410-1413.5: state 3 in every tenth, then in the first five.
        {1410, 45, 3, {0xFF, 0xFF, 0xFF}, "slide, whole row"},
        {1412, 45, 3, {0xFF, 0xFF, 0xFF}, "slide across the trip"},
        {1413, 45, 3, {0xF0, 0x03, 0xFF}, "slide ends mid-row"},
        {1414, 45, 3, {0, 0, 0}, "row below the slide"},
        {1403, 50, 1, {1}, "cuttings photo"},
    };
    // Each case names itself, so a failure says which item is wrong.
    for (const auto& c : cases)
        EXPECT_EQ(field(c.depth, c.offset, c.width), c.bytes) << c.what;
}

// The camera record names a picture that is really there, as a plain name
// in the wellfile's picture folder.
TEST_F(DemoWellTest, CuttingsPhotoIsInThePictureFolder) {
    ASSERT_EQ(write().outcome, demo::DemoOutcome::Written);
    // Camera record 1 must be in use and name its file plainly. The bitmaps folder is found
    // regardless of case, and the file must be longer than the 54-byte BMP headers and start with
    // "BM".
    const CameraPictureRecord rec = readCameraRecord(file(".CBitmap"), 1);
    EXPECT_TRUE(rec.inUse());
    EXPECT_EQ(rec.fileName(), "Cuttings1403.bmp");
    const auto picture = fileBytes(resolveNoCase(dir() / "bitmaps") / rec.fileName());
    ASSERT_GT(picture.size(), 54u);
    EXPECT_EQ(picture[0], 'B');
    EXPECT_EQ(picture[1], 'M');
}

TEST_F(DemoWellTest, TextPointersReachInUseTextsAndEveryTextIsReached) {
    ASSERT_EQ(write().outcome, demo::DemoOutcome::Written);
    struct Pool {
        TextKind kind;
        const char* ext;
        std::set<std::int64_t> reached;
    };
    Pool pools[] = {{TextKind::Lithology, ".ltxt", {}},
                    {TextKind::Engineering, ".etxt", {}},
                    {TextKind::Extra, ".extxt", {}}};
    // A pointer of 0 means the row has no text of that kind. Any other pointer must lie within the
    // pool, reach an in-use record (flag -1) and be the only pointer to that record.
    auto check = [&](Pool& pool, std::int64_t r, double depth) {
        if (r == 0) return;
        const auto count = recordCount(file(pool.ext), textKindInfo(pool.kind).recordLength);
        ASSERT_LE(r, count) << pool.ext << " at " << depth;
        const TextRecord t = readTextRecord(file(pool.ext), pool.kind, r);
        EXPECT_EQ(t.inUseFlag(), -1) << pool.ext << " record " << r;
        EXPECT_FALSE(t.isFree()) << pool.ext << " record " << r;
        EXPECT_TRUE(pool.reached.insert(r).second) << pool.ext << " record " << r << " is shared";
        if (pool.kind == TextKind::Lithology) {
            // A lithology text's interval starts at the depth of the row that points to it and
            // ends below it.
            EXPECT_EQ(t.intervalTop(), float(depth));
            EXPECT_GT(t.intervalBottom(), t.intervalTop());
        } else {
            const auto text = t.storedText();
            EXPECT_TRUE(text.rfind(".L", 0) == 0 || text.rfind(".R", 0) == 0) << text;
            // The left edge decides the kind of a label: 250 px or less engineering, 710 px on extra.
            if (pool.kind == TextKind::Engineering) {
                // Positions are in twips at 15 per pixel, so engineering labels start at 3750
                // twips or less and extra labels at 10650 or more.
                EXPECT_LE(t.leftTwips(), 250 * 15);
            } else {
                EXPECT_GE(t.leftTwips(), 710 * 15);
            }
        }
    };
    const auto recs = readDepthRecords(dir() / "DEMO.well", 0, 1501);
    for (std::size_t k = 0; k < recs.size(); ++k) {
        // Row k lies k metres below the start.
        const double depth = demo::kStart + double(k);
        check(pools[0], recs[k].lithoText(), depth);
        for (int s = 1; s <= 4; ++s)
            check(pools[1], recs[k].engText(s), depth);
        check(pools[2], recs[k].extraText(), depth);
    }
    // Each pool is reached at least once, and the number reached equals its record count, so no
    // text is left that no row points to.
    for (const auto& p : pools) {
        EXPECT_FALSE(p.reached.empty()) << p.ext;
        EXPECT_EQ(std::int64_t(p.reached.size()), recordCount(file(p.ext), textKindInfo(p.kind).recordLength))
            << p.ext << " holds texts no row shows";
    }
}

TEST_F(DemoWellTest, DrilledRowsHoldRockAndValidCodesAndNothingBelowTotalDepth) {
    ASSERT_EQ(write().outcome, demo::DemoOutcome::Written);
    const auto recs = readDepthRecords(dir() / "DEMO.well", 0, 1501);
    // Rows from kTotalDepth on must be all zero; the rows above it are checked for codes in range.
    const auto drilled = std::size_t(demo::kTotalDepth - demo::kStart);
    std::set<int> lithologies;
    for (std::size_t k = 0; k < recs.size(); ++k) {
        const auto& r = recs[k];
        if (k >= drilled) {
            EXPECT_TRUE(r.isAllZero()) << "row " << demo::kStart + double(k);
            continue;
        }
        for (Half h : {Half::Upper, Half::Lower}) {
            const int l = r.lithology(h);
            // Lithology codes run 1..42 without 37, and each half of a drilled row is checked
            // separately.
            EXPECT_TRUE(l >= 1 && l <= 42 && l != 37) << "row " << k;
            lithologies.insert(l);
            for (int s = 1; s <= 3; ++s) {
                const int c = r.symbol(h, s);
                // A symbol code must be 0, at most 34, 51..64 except 60, or 101..127.
                EXPECT_TRUE(c == 0 || (c <= 34) || (c >= 51 && c <= 64 && c != 60) || (c >= 101 && c <= 127))
                    << c;
            }
            EXPECT_LE(r.porosity(h), 31);
            EXPECT_LE(r.grainSize(h), 63);
        }
        EXPECT_LE(r.oilStain(), 4);
        EXPECT_LE(r.porosityType(), 9);
        EXPECT_LE(r.sorting(), 3);
        EXPECT_LE(r.rounding(), 4);
        // Only the rock index codes the menu offers.
        EXPECT_TRUE(std::set<int>({0, 2, 3, 4, 5, 6, 9}).count(r.rockIndex())) << int(r.rockIndex());
    }
    EXPECT_GE(lithologies.size(), 10u);
}

// Averages of a curve between two depths (metres), from its file.
double mean(const fs::path& f, double from, double to) {
    // Curves hold ten samples per metre. With a 1000 m start, 1959..1966 reads 70 samples from
    // index 9590.
    auto v = readSamples(f, std::int64_t((from - demo::kStart) * 10), std::size_t((to - from) * 10));
    double s = 0;
    for (float x : v)
        s += x;
    return s / double(v.size());
}

TEST_F(DemoWellTest, CurvesReadLikeTheRocks) {
    ASSERT_EQ(write().outcome, demo::DemoOutcome::Written);
    // Viking gas sand against the Joli Fou shale below it.
    const double sand[] = {1959, 1966}, shale[] = {1975, 1988};
    // Sand against shale: slower drilling and higher gamma in the shale; more than five times the
    // deep resistivity and the gas in the sand; more C1 than C2 in the sand.
    EXPECT_LT(mean(file(".ROP"), sand[0], sand[1]), mean(file(".ROP"), shale[0], shale[1]))
        << "sand drills faster";
    EXPECT_LT(mean(file(".GAMMA"), sand[0], sand[1]) + 50, mean(file(".GAMMA"), shale[0], shale[1]));
    EXPECT_GT(mean(file(".DILD"), sand[0], sand[1]), 5 * mean(file(".DILD"), shale[0], shale[1]));
    EXPECT_GT(mean(file(".GAS"), sand[0], sand[1]), 5 * mean(file(".GAS"), shale[0], shale[1]));
    EXPECT_GT(mean(file(".C1"), sand[0], sand[1]), mean(file(".C2"), sand[0], sand[1]));

    // Drilled samples hold data; the first sample below TD (and below the
    // loggers' depth for the wireline curves) is the null value, 00 D0 79 C4.
    const std::vector<std::uint8_t> null = {0x00, 0xD0, 0x79, 0xC4};
    struct Case {
        const char* ext;
        double lastDepth;
    };
    for (const Case c :
         {Case{".ROP", demo::kTotalDepth}, Case{".GAS", demo::kTotalDepth}, Case{".C1", demo::kTotalDepth},
          Case{".GAMMA", demo::kLoggersDepth}, Case{".DILD", demo::kLoggersDepth}}) {
        // The last drilled sample is (lastDepth - kStart) * 10. Samples 0..last must be
        // non-negative, and the four bytes of sample last + 1 must be the null. Read as a
        // little-endian float, that null is -999.25, the value the HFC test leaves as null.
        const auto last = std::int64_t((c.lastDepth - demo::kStart) * 10);
        for (float v : readSamples(file(c.ext), 0, std::size_t(last + 1)))
            ASSERT_GE(v, 0.0f) << c.ext;
        const auto bytes = fileBytes(file(c.ext));
        EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + (last + 1) * 4, bytes.begin() + (last + 2) * 4),
                  null)
            << c.ext;
    }
}

} // namespace
} // namespace vt
