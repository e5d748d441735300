// The range eraser: curves cleared strictly between the end samples, the
// checked kinds cleared from the records of the range, text and picture
// records freed with their texts kept, the depth checks, and undo.
#include <gtest/gtest.h>

#include "curve_fixture.h"
#include "curves/range_eraser.h"

using namespace vt;
using namespace vt::test;

namespace {

EraseRequest request(double from, double to, std::vector<std::string> curves,
                     std::initializer_list<EraseKind> kinds) {
    EraseRequest r;
    r.fromBox = from;
    r.toBox = to;
    r.curves = std::move(curves);
    for (EraseKind k : kinds)
        r.kinds[std::size_t(k)] = true;
    return r;
}

// A record with every field set (58 bytes written by hand): lithology 3/4,
// symbols 11..16, litho text 1, engineering texts 1, 2, -3, 0, oil stain 7,
// porosity 0x81/0x42, type 5, grain 0x11/0x22, sorting 2, rounding 3, rock 4,
// reserved "RSRVD", top "TOP123", left item "CO1ab  ", right "S12", extra text 1, camera 1.
ByteList fullRecord() {
    ByteList r = {3,    4,    11, 12, 13, 14,   15,   16, 1,    0,    1, 0, 2, 0,
                  0xFD, 0xFF, 0,  0,  7,  0x81, 0x42, 5,  0x11, 0x22, 2, 3, 4};
    for (char ch : std::string("RSRVDTOP123CO1ab  S12"))
        r.push_back(std::uint8_t(ch));
    r = r + ByteList{1, 0, 1} + ByteList{'r', 'e', 's', 'e', 'r', 'v', 'd'};
    return r;
}

ByteList pool(std::size_t length, int records) {
    ByteList b;
    for (int i = 0; i < records; ++i) {
        ByteList r(length, 'x');
        r[0] = r[1] = 0xFF; // in use
        b = b + r;
    }
    return b;
}

} // namespace

// 1000 to 1010 at D = 1: the 99 samples between samples 0 and 100 become null;
// those two keep their values; records 1000..1009 lose the checked kinds and
// 1010 is untouched.
TEST(RangeEraser, WorkedExample) {
    TestLog log;
    const ByteList gamma = writeCurve(log, ".GAMMA", [](std::size_t s) { return float(s) + 1; });
    const ByteList rop = writeCurve(log, ".ROP", [](std::size_t s) { return float(s) + 1; });
    for (int k = 0; k <= 11; ++k)
        log.poke(k, 0, fullRecord());
    const ByteList well = log.all();

    const EraseOutcome out = eraseRange(
        log.m, request(1000, 1010, {".GAMMA"}, {EraseKind::OilStain, EraseKind::LithologyAndAccessories}));
    ASSERT_TRUE(out.done) << out.message;
    EXPECT_EQ(out.samplesCleared, 99);
    const ByteList g = log.all(".GAMMA");
    for (std::size_t s = 0; s < 120; ++s)
        EXPECT_EQ(sampleBytes(g, s), s >= 1 && s <= 99 ? kNullBytes : sampleBytes(gamma, s)) << s;
    EXPECT_EQ(log.all(".ROP"), rop) << "an unchecked curve is not touched";

    ByteList cleared = fullRecord();
    for (int i = 0; i < 8; ++i)
        cleared[std::size_t(i)] = 0;
    cleared[18] = 0;
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(log.record(k), cleared) << k;
    EXPECT_EQ(log.record(10), fullRecord());

    revertChange(out.change);
    EXPECT_EQ(log.all(), well);
    EXPECT_EQ(log.all(".GAMMA"), gamma);
}

// Each kind clears exactly its fields.
TEST(RangeEraser, EachKindClearsItsFields) {
    struct Case {
        EraseKind kind;
        std::vector<std::pair<std::size_t, std::uint8_t>> zeroed; // offset, new byte
    };
    const std::vector<Case> cases = {
        {EraseKind::EngineeringText, {{10, 0}, {11, 0}, {12, 0}, {13, 0}, {14, 0}, {15, 0}}},
        {EraseKind::OilStain, {{18, 0}}},
        {EraseKind::PorosityType, {{21, 0}}},
        {EraseKind::PercentPorosity, {{19, 0}, {20, 0}}},
        {EraseKind::GrainSize, {{22, 0}, {23, 0}}},
        {EraseKind::Roundness, {{25, 0}}},
        {EraseKind::Sorting, {{24, 0}}},
        {EraseKind::SneiderIndex, {{26, 0}}},
        {EraseKind::LithologyText, {{8, 0}}},
        {EraseKind::ExtraText, {{48, 0}}},
        {EraseKind::CameraInfo, {{50, 0}}},
        {EraseKind::DepthColumn,
         {{32, ' '},
          {33, ' '},
          {34, ' '},
          {35, ' '},
          {36, ' '},
          {37, ' '},
          {38, ' '},
          {39, ' '},
          {40, ' '},
          {41, ' '},
          {42, ' '},
          {43, ' '},
          {44, ' '},
          {45, ' '},
          {46, ' '},
          {47, ' '}}},
    };
    for (const auto& c : cases) {
        TestLog log;
        log.poke(5, 0, fullRecord());
        ASSERT_TRUE(eraseRange(log.m, request(1005, 1006, {}, {c.kind})).done);
        ByteList want = fullRecord();
        for (auto [off, v] : c.zeroed)
            want[off] = v;
        EXPECT_EQ(log.record(5), want) << eraseKinds()[std::size_t(c.kind)].caption;
    }
}

// Freed text and picture records get in-use flag 0 and keep their text; a
// number past the end of a pool is only cleared from the row.
TEST(RangeEraser, FreesRecordsAndKeepsTheirTexts) {
    TestLog log;
    log.poke(3, 0, fullRecord());
    log.poke(3, 12, {9, 0}); // engineering slot 2 names record 9, past the end of the pool
    writeBytes(log.file(".ltxt"), pool(528, 1));
    writeBytes(log.file(".etxt"), pool(92, 2));
    writeBytes(log.file(".extxt"), pool(268, 1));
    writeBytes(log.file(".CBitmap"), pool(82, 1));
    const EraseOutcome out = eraseRange(log.m, request(1003, 1004, {},
                                                       {EraseKind::LithologyText, EraseKind::EngineeringText,
                                                        EraseKind::ExtraText, EraseKind::CameraInfo}));
    ASSERT_TRUE(out.done);
    EXPECT_EQ(out.textsFreed, 3);
    for (auto [ext, len, n] :
         {std::tuple{".ltxt", 528, 1}, {".etxt", 92, 2}, {".extxt", 268, 1}, {".CBitmap", 82, 1}}) {
        ByteList want = pool(std::size_t(len), n);
        want[0] = want[1] = 0;
        EXPECT_EQ(log.all(ext), want) << ext;
    }
    EXPECT_EQ(log.field(3, 8, 2), (ByteList{0, 0}));
    EXPECT_EQ(log.field(3, 10, 8), ByteList(8, 0));
}

TEST(RangeEraser, RefusedRangesWriteNothing) {
    TestLog log;
    const ByteList gamma = writeCurve(log, ".GAMMA", [](std::size_t s) { return float(s); });
    for (auto [from, to] : {std::pair{1010.0, 1010.0}, {1020.0, 1010.0}, {990.0, 1010.0}, {1050.0, 1101.0}}) {
        const EraseOutcome out = eraseRange(log.m, request(from, to, {".GAMMA"}, {EraseKind::OilStain}));
        EXPECT_FALSE(out.done);
        EXPECT_EQ(out.message, "Please enter legal depth range.");
    }
    EXPECT_EQ(log.all(".GAMMA"), gamma);
    // A checked curve without a file is skipped, never created.
    const EraseOutcome out = eraseRange(log.m, request(1000, 1010, {".SONIC"}, {}));
    EXPECT_TRUE(out.done);
    EXPECT_EQ(out.curvesMissing, std::vector<std::string>{".SONIC"});
    EXPECT_FALSE(fs::exists(log.file(".SONIC")));
}
