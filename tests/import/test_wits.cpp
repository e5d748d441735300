// The live feed without a peer: the stream parser on streams cut at every
// byte, the map file, and the store writing the curve files of a log.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "import/wits_store.h"
#include "import/wits_stream.h"
#include "support/wits_fixture.h"
#include "wellfile/curve_file.h"
#include "wellfile/numbers.h"

namespace vt {
namespace {

using test::TempDir;

// Packets as text: "0113=23.38 0140=N|..." (N null, X not a number).
std::string render(const std::vector<WitsPacket>& packets) {
    // Each packet's items are written as code=value plus a blank, and each packet is closed by
    // "|", so no packets give "" and two one-item packets give "0113=23.38 |1212=120 |".
    std::string out;
    for (const auto& p : packets) {
        for (const auto& it : p.items) {
            out += witsCode(it.code) + "=";
            // Null and not-a-number items are shown as N and X instead of their stored value, so a
            // comparison shows which items the parser rejected; numbers use their shortest form,
            // so 01101e2 shows as 100.
            out += it.kind == WitsValue::Null        ? "N"
                   : it.kind == WitsValue::NotNumber ? "X"
                                                     : shortestNumber(it.value);
            out += " ";
        }
        out += "|";
    }
    return out;
}

// The rendered packets and the stream's counters of one run, so runs fed in different pieces can
// be compared.
struct Parsed {
    std::string packets;
    WitsStreamCounts counts;
};

// Feeds one WitsStream the pieces that end at each cut, then the rest; the cuts must rise and stay
// inside the string. With no cuts the whole string goes in one feed; with {3} the feeds are "&&\r"
// and the rest.
Parsed parseChunks(const std::string& bytes, std::optional<double> null,
                   const std::vector<std::size_t>& cuts) {
    // When a null value is given, items equal to it become Null: -9999 and -9999.00 both match
    // -9999.0 in the cases.
    WitsStream s(null);
    std::vector<WitsPacket> got;
    std::size_t at = 0;
    // Packets reach the sink only once their "!!" line is read, so a stream ending inside a packet
    // adds nothing.
    auto sink = [&](const WitsPacket& p) { got.push_back(p); };
    for (std::size_t c : cuts) {
        s.feed(std::string_view(bytes).substr(at, c - at), sink);
        at = c;
    }
    s.feed(std::string_view(bytes).substr(at), sink);
    // Counters are read after the last feed; an unfinished trailing packet is not counted as cut,
    // as the "ending inside a packet" case expects 0.
    return {render(got), s.counts()};
}

// Each stream is read whole, then cut in two at every byte position, then fed
// byte by byte: a parser that keeps state wrongly across reads gives other
// packets or other counts for some cut.
TEST(WitsStream, SameResultWhereverTheStreamIsCut) {
    // Expected rendered packets and counters for the stream read whole.
    struct Case {
        const char* what;
        std::string bytes;
        std::optional<double> null;
        std::string packets;
        std::int64_t cut, badLines, notNumbers, nulls;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"CR LF", "&&\r\n011323.38\r\n01400.85\r\n!!\r\n", {},
         "0113=23.38 0140=0.85 |", 0, 0, 0, 0},
        {"LF alone", "&&\n011323.38\n!!\n&&\n1212120\n!!\n", {},
         "0113=23.38 |1212=120 |", 0, 0, 0, 0},
        {"junk before the start, also on its line", "\x01garbage\r\n!!\r\nxx&&\r\n01105.5\r\n!!\r\n", {},
         "0110=5.5 |", 0, 0, 0, 0},
        {"a cut packet is dropped, the next one read", "&&\r\n011323\r\n&&\r\n011324\r\n!!\r\n", {},
         "0113=24 |", 1, 0, 0, 0},
        {"unknown codes are items like any other", "&&\r\n99991\r\n0113-2.5\r\n!!\r\n", {},
         "9999=1 0113=-2.5 |", 0, 0, 0, 0},
        {"the null value", "&&\r\n0140-9999\r\n0113-9999.00\r\n01101\r\n!!\r\n", -9999.0,
         "0140=N 0113=N 0110=1 |", 0, 0, 0, 2},
        {"values that are no number", "&&\r\n0140abc\r\n0113\r\n01101e2\r\n0116 7 \r\n!!\r\n", {},
         "0140=X 0113=X 0110=100 0116=7 |", 0, 0, 2, 0},
        {"lines that are no item, blank lines", "&&\r\n\r\n12x4\r\n011\r\n01131\r\n!!\r\n", {},
         "0113=1 |", 0, 2, 0, 0},
        {"a stream ending inside a packet yields nothing", "&&\r\n011323.38\r\n!", {},
         "", 0, 0, 0, 0},
        {"sums come in as their parts", "&&\r\n1215150\r\n1216250\r\n!!\r\n", {},
         "1215=150 1216=250 |", 0, 0, 0, 0},
    };
    // clang-format on
    for (const auto& c : cases) {
        // The whole read is the reference; junkBytes is not listed per case, so split reads are
        // compared with this run's value.
        const Parsed whole = parseChunks(c.bytes, c.null, {});
        EXPECT_EQ(whole.packets, c.packets) << c.what;
        EXPECT_EQ(whole.counts.cut, c.cut) << c.what;
        EXPECT_EQ(whole.counts.badLines, c.badLines) << c.what;
        EXPECT_EQ(whole.counts.notNumbers, c.notNumbers) << c.what;
        EXPECT_EQ(whole.counts.nulls, c.nulls) << c.what;
        // Cuts run from 1 to size-1, so both pieces are never empty; split reads recheck packets,
        // cut and junkBytes only.
        for (std::size_t at = 1; at < c.bytes.size(); ++at) {
            const Parsed split = parseChunks(c.bytes, c.null, {at});
            EXPECT_EQ(split.packets, c.packets) << c.what << ", cut at " << at;
            EXPECT_EQ(split.counts.cut, c.cut) << c.what << ", cut at " << at;
            EXPECT_EQ(split.counts.junkBytes, whole.counts.junkBytes) << c.what << ", cut at " << at;
        }
        // One cut at every position makes each feed a single byte.
        std::vector<std::size_t> everyByte;
        for (std::size_t at = 1; at < c.bytes.size(); ++at)
            everyByte.push_back(at);
        EXPECT_EQ(parseChunks(c.bytes, c.null, everyByte).packets, c.packets) << c.what << ", byte by byte";
    }
}

// A feed that never ends a line must not grow memory: the overlong line is
// junk and the packets after it are read.
TEST(WitsStream, OverlongLinesAreDroppedAndCounted) {
    // One flood lies before any "&&", the other inside a packet; only one of them counts as a bad
    // line, yet the junk bytes reach both floods' 20000.
    const std::string flood(10000, '7');
    const std::string bytes = flood + "\r\n&&\r\n" + flood + "\r\n01131\r\n!!\r\n";
    // Chunks of 1, of 100 and the whole stream; substr shortens the last piece when the size is
    // not a multiple.
    for (std::size_t chunk : {std::size_t(1), std::size_t(100), bytes.size()}) {
        WitsStream s;
        std::vector<WitsPacket> got;
        for (std::size_t at = 0; at < bytes.size(); at += chunk)
            s.feed(std::string_view(bytes).substr(at, chunk), [&](const WitsPacket& p) { got.push_back(p); });
        EXPECT_EQ(render(got), "0113=1 |") << chunk;
        EXPECT_EQ(s.counts().badLines, 1) << chunk;
        EXPECT_GE(s.counts().junkBytes, 20000) << chunk;
    }
}

TEST(WitsStream, SenderTextReadsBack) {
    // Each item is written as a four-digit code and its value on its own CRLF line, so 108 becomes
    // "0108"; the packet is wrapped in "&&" and "!!".
    const std::string text = witsPacketText({{108, 3652.1}, {113, 23.38}, {1212, -999.25}});
    EXPECT_EQ(text, "&&\r\n01083652.1\r\n011323.38\r\n1212-999.25\r\n!!\r\n");
    // Reading the text back with -999.25 as the null turns item 1212 into N, so writer and parser
    // agree on the format.
    EXPECT_EQ(parseChunks(text, -999.25, {}).packets, "0108=3652.1 0113=23.38 1212=N |");
}

TEST(WitsMap, FileLinesAndTheirErrors) {
    // The text mixes a "#" line, a CRLF ending, a blank line, a lowercase extension, a sum and a
    // DEPTH line; only two targets result, since the DEPTH line names a depth item, not a curve.
    const WitsMap m = parseWitsMap("# gas only\n0140=.gas\r\n\n1215+1216=.C4\n0108=DEPTH\n");
    ASSERT_EQ(m.targets.size(), 2u);
    EXPECT_EQ(m.targets[0].ext, ".GAS");
    EXPECT_EQ(m.targets[1].codes, (std::vector<int>{1215, 1216}));
    // Record 12's depth item 1208 is known though no line of this map names it.
    EXPECT_EQ(m.depthItem.at(1), 108);
    EXPECT_EQ(m.depthItem.at(12), 1208);

    struct Bad {
        const char* text;
        const char* says;
    };
    const std::vector<Bad> bad = {
        {"0113=.ROP\n0140 .GAS\n", "line 2 (0140 .GAS): write CODE=.EXT"},
        {"113=.ROP\n", "line 1 (113=.ROP): a code is four digits"},
        {"0113=.NOPE\n", "\".NOPE\" is not a curve extension"},
        {"0113=ROP\n", "\"ROP\" is not a curve extension"},
        {"0113=.ROP\n\n0140=.rop\n", "line 3 (0140=.rop): .ROP is mapped already on line 1"},
        {"1215+0140=.C4\n", "line 1 (1215+0140=.C4): the items of a sum must belong to one record"},
        {"0823=.GAMMA\n", "line 1: record 08 has no depth item; name it with a line such as 0808=DEPTH"},
        {"# nothing\n", "the map names no curve"},
    };
    // Every bad map must throw WitsMapError whose message holds the expected text; a map that
    // parses is a failure.
    for (const auto& b : bad) {
        try {
            parseWitsMap(b.text);
            ADD_FAILURE() << b.text;
        } catch (const WitsMapError& e) {
            EXPECT_NE(std::string(e.what()).find(b.says), std::string::npos) << e.what();
        }
    }
    // Gamma ray once its record has a depth.
    EXPECT_EQ(parseWitsMap("0808=DEPTH\n0823=.GAMMA\n").targets.front().ext, ".GAMMA");
}

struct Stored {
    WitsStreamCounts stream;
    WitsStoreCounts store;
};

// Feeds all bytes at once and hands each packet to add; depths are multiplied by factor before
// they are placed, and flush must succeed before the counters are read.
Stored storeFeed(const WellModel& m, const std::string& bytes, std::optional<double> null = {},
                 double factor = 1, WitsMap map = defaultWitsMap()) {
    WitsStream s(null);
    WitsStore store(m, std::move(map), factor);
    s.feed(bytes, [&](const WitsPacket& p) { store.add(p); });
    EXPECT_TRUE(store.flush());
    return {s.counts(), store.counts()};
}

TEST(WitsStore, TheFixtureLandsOnItsSamplesToTheByte) {
    TempDir t;
    const WellModel m = test::makeWitsWell(t / "W");
    const Stored r = storeFeed(m, test::kWitsFixture);
    for (const auto& e : test::kWitsFixtureSamples) {
        EXPECT_EQ(test::sampleBytes(m, e.ext, e.sample), e.bytes) << e.ext;
        // Nothing else moved: the neighbours stay null.
        EXPECT_EQ(test::sampleBytes(m, e.ext, e.sample - 1), test::kNullBytes) << e.ext;
        EXPECT_EQ(test::sampleBytes(m, e.ext, e.sample + 1), test::kNullBytes) << e.ext;
    }
    // One packet of record 01 and one of record 12 together write seven samples.
    EXPECT_EQ(r.store.packets, 2);
    EXPECT_EQ(r.store.records.at(1), 1);
    EXPECT_EQ(r.store.records.at(12), 1);
    EXPECT_EQ(r.store.samplesWritten, 7);
    EXPECT_EQ(r.store.itemsUnknown, 0);
    // The summary lists the stream's and the store's counters one per line, records as two-digit
    // numbers with their packet counts.
    EXPECT_EQ(
        witsSummary(r.stream, r.store),
        "packets: 2 (record 01: 1, record 12: 1)\nsamples written: 7\nitems unknown: 0\npackets cut: 0\n"
        "depths outside the log: 0\nrecords without their depth: 0\nvalues not numbers: 0");
}

// What a messy feed must not write: nulls, parts of a sum missing, records
// without a depth or outside the log; unknown codes are counted.
TEST(WitsStore, NullsMissingDepthsAndOutsideDepthsWriteNothing) {
    TempDir t;
    const WellModel m = test::makeWitsWell(t / "W");
    const std::string feed =
        "&&\r\n01103652.10\r\n0113-999.25\r\n01400.854\r\n!!\r\n"  // null ROP; gas rounds to 0.85
        "&&\r\n12083651\r\n1215150\r\n1217abc\r\n121840\r\n!!\r\n" // C4 lacks nC4, C5 a number
        "&&\r\n011323.38\r\n!!\r\n"                                // no depth
        "&&\r\n01103500\r\n011323.38\r\n!!\r\n"                    // above the log
        "&&\r\n01103700.01\r\n011323.38\r\n4242 1\r\n!!\r\n";      // below the log, unknown code
    // -999.25 is the null here, so the ROP of the first packet writes nothing.
    const Stored r = storeFeed(m, feed, -999.25);
    EXPECT_EQ(test::sampleBytes(m, ".ROP", 521), test::kNullBytes);
    EXPECT_EQ(test::sampleBytes(m, ".GAS", 521), (std::vector<std::uint8_t>{0x9a, 0x99, 0x59, 0x3f}));
    EXPECT_EQ(test::sampleBytes(m, ".C4", 510), test::kNullBytes);
    EXPECT_EQ(test::sampleBytes(m, ".C5", 510), test::kNullBytes);
    // Only the gas of the first packet is stored: C4 lacks a part of its sum and C5 is no number.
    EXPECT_EQ(r.store.samplesWritten, 1);
    // The third packet carries ROP but no 0110, so its record has no depth.
    EXPECT_EQ(r.store.recordsWithoutDepth, 1);
    // 3500 lies above the log and 3700.01 below it.
    EXPECT_EQ(r.store.depthsOutside, 2);
    EXPECT_EQ(r.store.itemsUnknown, 1);
    // "abc" is counted by the stream, which hands it on as not a number, not by the store.
    EXPECT_EQ(r.stream.notNumbers, 1);
}

TEST(WitsStore, FeetAreConvertedAsImportsConvert) {
    TempDir t;
    const WellModel m = test::makeWitsWell(t / "W");
    // 11982 ft = 3652.11 m, sample 521; 11978.35 ft = 3651.0011 m, sample 510.
    storeFeed(m, "&&\r\n011011982\r\n011323.38\r\n!!\r\n&&\r\n120811978.35\r\n12121\r\n!!\r\n", {}, 0.3048);
    EXPECT_EQ(test::sampleBytes(m, ".ROP", 521), (std::vector<std::uint8_t>{0x3d, 0x0a, 0xbb, 0x41}));
    EXPECT_EQ(test::sampleBytes(m, ".C1", 510), (std::vector<std::uint8_t>{0x00, 0x00, 0x80, 0x3f}));
}

TEST(WitsStore, BatchesAreDueByCountOrTimeAndTheLaterValueWins) {
    TempDir t;
    const WellModel m = test::makeWitsWell(t / "W");
    WitsStream s;
    WitsStore store(m, defaultWitsMap());
    const auto now = std::chrono::steady_clock::now();
    // An empty store is never due, even an hour later.
    EXPECT_FALSE(store.due(now + std::chrono::hours(1)));
    std::string one = "&&\r\n01103652.10\r\n01131\r\n!!\r\n";
    s.feed(one, [&](const WitsPacket& p) { store.add(p); });
    // One pending packet is due only once kBatchTime has passed.
    EXPECT_FALSE(store.due(std::chrono::steady_clock::now()));
    EXPECT_TRUE(store.due(std::chrono::steady_clock::now() + WitsStore::kBatchTime));
    // k runs 1 to kBatchPackets-2, so kBatchPackets-1 packets are pending: not yet due by count.
    for (int k = 1; k < WitsStore::kBatchPackets - 1; ++k)
        s.feed(one, [&](const WitsPacket& p) { store.add(p); });
    EXPECT_FALSE(store.due(std::chrono::steady_clock::now()));
    // The kBatchPackets-th packet makes the batch due by count; it gives the same depth ROP 2.
    s.feed("&&\r\n01103652.10\r\n01132\r\n!!\r\n", [&](const WitsPacket& p) { store.add(p); });
    EXPECT_TRUE(store.due(std::chrono::steady_clock::now()));
    // All packets land on sample 521, so one sample is written, holding the last value, 2.
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(test::sampleBytes(m, ".ROP", 521), (std::vector<std::uint8_t>{0x00, 0x00, 0x00, 0x40}));
    EXPECT_EQ(store.counts().samplesWritten, 1);
    EXPECT_EQ(store.pendingPackets(), 0);
}

TEST(WitsStore, CurvesTheLogLacksAreNamed) {
    TempDir t;
    const WellModel m = test::makeWitsWell(t / "W");
    // .CUSTOM1 has no curve file in this log, while .ROP has.
    const WitsStore store(m, parseWitsMap("0113=.ROP\n0110+0113=.CUSTOM1\n"));
    EXPECT_EQ(store.curvesMissing(), std::vector<std::string>{".CUSTOM1"});
}

} // namespace
} // namespace vt

namespace vt {
namespace {

// The window extends the log while its feed runs: readings below the old end
// are counted until then and stored afterwards.
TEST(WitsStore, ReadingsBelowTheLogLandOnceItIsExtended) {
    TempDir t;
    const WellModel m = test::makeWitsWell(t / "W");
    WitsStream s;
    WitsStore store(m, defaultWitsMap());
    // Samples 510 at 3651 and 521 at 3652.1 give a step of 0.1 with sample 0 at 3600; 3710 lies
    // below the log's end of 3700 and would land on sample 1100.
    const std::string deeper = "&&\r\n01103710\r\n01137.5\r\n!!\r\n";
    s.feed(deeper, [&](const WitsPacket& p) { store.add(p); });
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(store.counts().depthsOutside, 1);
    // The files grow to 3750 and the store is told its new stop depth; without setStopDepth the
    // store keeps counting 3710 as outside.
    extendCurveFiles(m.paths, 3700, 3750, m.step);
    store.setStopDepth(3750);
    s.feed(deeper, [&](const WitsPacket& p) { store.add(p); });
    ASSERT_TRUE(store.flush());
    // The counter stays at 1: the second reading was stored.
    EXPECT_EQ(store.counts().depthsOutside, 1);
    EXPECT_EQ(test::sampleBytes(m, ".ROP", 1100), (std::vector<std::uint8_t>{0x00, 0x00, 0xf0, 0x40}));
}

} // namespace
} // namespace vt
