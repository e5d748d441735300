// Record layouts checked against bytes written out by hand.

#include <gtest/gtest.h>

#include "support/test_files.h"
#include "wellfile/cp1252.h"
#include "wellfile/curve_properties.h"
#include "wellfile/depth_record.h"
#include "wellfile/header_record.h"
#include "wellfile/text_records.h"
#include "wellfile/wellfile.h"

using namespace vt;
using vt::test::TempDir;

namespace {

// Builds one 58-byte depth record by hand. Sixteen-bit values are little-endian: bytes 0x2C 0x01
// give 0x012C = 300, bytes 0x02 0x01 give 258, and 0xFF 0xFF read as a signed value gives -1. The
// packed fields deliberately hold 0x00, 0x0A, 0x0C and 0x20.
std::vector<std::uint8_t> handDepthRecord() {
    // Upper lithology 5 (Shale Gray), lower 3 (Sandstone); symbols 7 / 51 / 101 upper, 12 lower slot 3;
    // lithology text 300, engineering texts 1..4 = 2, 0, 0, -1 (as stored), oil stain 2, porosity 5 / 31,
    // porosity type 9, grain size 63 / 1, sorting 3, rounding 4, rock index 10, packed item bytes with
    // 0x00, 0x0A, 0x0C and 0x20 in them, extra text 258, camera picture 200.
    return {
        0x05, 0x03,                                     // 0  lithology upper, lower
        0x07, 0x33, 0x65,                               // 2  symbols upper
        0x00, 0x00, 0x0C,                               // 5  symbols lower
        0x2C, 0x01,                                     // 8  lithology text 300
        0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, // 10 engineering texts
        0x02,                                           // 18 oil stain
        0x05, 0x1F,                                     // 19 porosity upper, lower
        0x09,                                           // 21 porosity type
        0x3F, 0x01,                                     // 22 grain size upper, lower
        0x03, 0x04, 0x0A,                               // 24 sorting, rounding, rock index
        'a',  'b',  'c',  'd',  'e',                    // 27 reserved
        'F',  0x0A, 0x00, 0x20, 0x0C, 'x',              // 32 formation top (packed)
        0xF1, 0x00, 0x0A, 0x0C, 0x20, 'A',  '7',        // 38 left item (packed)
        0xF2, 0x0C, 0x00,                               // 45 right item (packed)
        0x02, 0x01,                                     // 48 extra text 258
        0xC8,                                           // 50 camera picture 200
        0,    1,    2,    3,    4,    5,    6,          // 51 reserved
    };
}

} // namespace

// Copies the hand bytes into the record's raw buffer, then checks that each getter reads from the
// offset noted beside those bytes.
TEST(DepthRecordLayout, FieldsAtTheirOffsets) {
    auto bytes = handDepthRecord();
    // The copy into r.raw below relies on the hand record being exactly one record long.
    ASSERT_EQ(bytes.size(), 58u);
    DepthRecord r;
    std::copy(bytes.begin(), bytes.end(), r.raw.begin());
    EXPECT_EQ(r.lithology(Half::Upper), 5);
    EXPECT_EQ(r.lithology(Half::Lower), 3);
    EXPECT_EQ(r.symbol(Half::Upper, 1), 7);
    EXPECT_EQ(r.symbol(Half::Upper, 2), 51);
    EXPECT_EQ(r.symbol(Half::Upper, 3), 101);
    // Lower symbol slots 1 and 2 are the zero bytes at offsets 5 and 6, so slot 3 at offset 7
    // (0x0C) gives 12.
    EXPECT_EQ(r.symbol(Half::Lower, 3), 12);
    EXPECT_EQ(r.lithoText(), 300);
    EXPECT_EQ(r.engText(1), 2);
    // Engineering text 4 is bytes 16–17, 0xFF 0xFF, read back as the signed value -1. Text 1 is
    // bytes 10–11, which give 2.
    EXPECT_EQ(r.engText(4), -1);
    EXPECT_EQ(r.oilStain(), 2);
    EXPECT_EQ(r.porosity(Half::Upper), 5);
    EXPECT_EQ(r.porosity(Half::Lower), 31);
    EXPECT_EQ(r.porosityType(), 9);
    EXPECT_EQ(r.grainSize(Half::Upper), 63);
    EXPECT_EQ(r.grainSize(Half::Lower), 1);
    EXPECT_EQ(r.sorting(), 3);
    EXPECT_EQ(r.rounding(), 4);
    EXPECT_EQ(r.rockIndex(), 10);
    // The literal is split after \x20 so the hex escape does not swallow the 'A' that follows. The
    // explicit length 7 keeps the embedded 0x00 from ending the string early.
    EXPECT_EQ(r.leftItemBytes(), std::string("\xF1\x00\x0A\x0C\x20"
                                             "A7",
                                             7));
    // The length 3 keeps the trailing 0x00 in the compared bytes.
    EXPECT_EQ(r.rightItemBytes(), std::string("\xF2\x0C\x00", 3));
    EXPECT_EQ(r.extraText(), 258);
    EXPECT_EQ(r.cameraPicture(), 200);
}

// The packed item fields hold bytes a text clean-up would eat; a record read
// from disk and written back must come out unchanged.
TEST(DepthRecordLayout, ReadAndWrittenBackIsIdentical) {
    TempDir dir;
    auto file = dir / "A.well";
    auto bytes = handDepthRecord();
    // The file holds a zeroed record 0 followed by the hand record as record 1, for a total of 116
    // bytes.
    std::vector<std::uint8_t> two(58, 0);
    two.insert(two.end(), bytes.begin(), bytes.end());
    vt::test::writeBytes(file, two);

    // Asking for records 0..2 reaches past the 116 bytes, so record 2 must come back zero-filled
    // rather than fail.
    auto block = readDepthRecords(file, 0, 3);
    ASSERT_EQ(block.size(), 3u);
    EXPECT_TRUE(block[0].isAllZero());
    EXPECT_TRUE(block[2].isAllZero()) << "records past the end read as zero";
    // Writing record 1 back at byte 58 must leave the file byte-identical. It must not grow the
    // file to cover record 2, and it must not alter the 0x00, 0x0A, 0x0C or 0x20 bytes in the
    // packed fields.
    writeDepthRecord(file, 1, block[1]);
    EXPECT_EQ(vt::test::fileBytes(file), two);

    // Setters write the same bytes the hand-built record holds.
    DepthRecord r;
    r.setLithology(Half::Upper, 5);
    r.setLithology(Half::Lower, 3);
    r.setSymbol(Half::Upper, 1, 7);
    r.setSymbol(Half::Upper, 2, 51);
    r.setSymbol(Half::Upper, 3, 101);
    r.setSymbol(Half::Lower, 3, 12);
    r.setLithoText(300);
    r.setEngText(1, 2);
    r.setEngText(4, -1);
    r.setOilStain(2);
    r.setPorosity(Half::Upper, 5);
    r.setPorosity(Half::Lower, 31);
    r.setPorosityType(9);
    r.setGrainSize(Half::Upper, 63);
    r.setGrainSize(Half::Lower, 1);
    r.setSorting(3);
    r.setRounding(4);
    r.setRockIndex(10);
    // Bytes 27–31 have no setter, so they are copied straight from the hand record. Bytes 51–57
    // are handled the same way below.
    std::copy_n(bytes.begin() + 27, 5, r.raw.begin() + 27);
    r.setFormationTopBytes(std::string("F\x0A\x00\x20\x0Cx", 6));
    r.setLeftItemBytes(std::string("\xF1\x00\x0A\x0C\x20"
                                   "A7",
                                   7));
    r.setRightItemBytes(std::string("\xF2\x0C\x00", 3));
    r.setExtraText(258);
    r.setCameraPicture(200);
    std::copy_n(bytes.begin() + 51, 7, r.raw.begin() + 51);
    // After every setter has run, the whole record must equal the hand-built bytes.
    EXPECT_TRUE(std::equal(r.raw.begin(), r.raw.end(), bytes.begin()));
}

// A start of -2 with a count of 3 covers records -2, -1 and 0. The two negative ones read as zero,
// and record 0 is the hand record with upper lithology 5.
TEST(DepthRecordLayout, ReadingBeforeTheStartGivesEmptyRecords) {
    TempDir dir;
    auto file = dir / "A.well";
    auto bytes = handDepthRecord();
    vt::test::writeBytes(file, bytes);
    auto block = readDepthRecords(file, -2, 3);
    EXPECT_TRUE(block[0].isAllZero());
    EXPECT_TRUE(block[1].isAllZero());
    EXPECT_EQ(block[2].lithology(Half::Upper), 5);
}

TEST(TextRecordLayout, EachKindAtItsOffsets) {
    TempDir dir;
    // Lithology text: flag -1, font 8, height 300, width 2000, interval 1000..1500, text "Sandstone".
    std::vector<std::uint8_t> l(528, ' ');
    // Flag 0xFFFF is -1, font is 8, height 0x012C is 300 and width 0x07D0 is 2000. The 528-byte
    // record is otherwise blank-filled.
    vt::test::poke(l, 0, {0xFF, 0xFF, 0x08, 0x00, 0x2C, 0x01, 0xD0, 0x07});
    // Little-endian singles: 0x447A0000 is 1000.0 and 0x44BB8000 is 1500.0.
    vt::test::poke(l, 8, {0x00, 0x00, 0x7A, 0x44, 0x00, 0x80, 0xBB, 0x44});
    vt::test::pokeText(l, 16, "Sandstone");
    // Engineering text: right-justified "Sand", left edge 1.5 twips.
    std::vector<std::uint8_t> e(92, ' ');
    // The left edge is the single at offset 8, where 0x3FC00000 is 1.5.
    vt::test::poke(e, 0, {0xFF, 0xFF, 0x06, 0x00, 0, 0, 0, 0, 0x00, 0x00, 0xC0, 0x3F});
    // The stored text keeps its ".R" prefix on disk. The read below reports it as right
    // justification and returns only "Sand".
    vt::test::pokeText(e, 12, ".RSand");
    vt::test::writeBytes(dir / "A.well.ltxt", l);
    vt::test::writeBytes(dir / "A.well.etxt", e);

    // Record numbers start at 1, so record 1 begins at byte 0.
    auto lr = readTextRecord(dir / "A.well.ltxt", TextKind::Lithology, 1);
    EXPECT_EQ(lr.inUseFlag(), -1);
    EXPECT_EQ(lr.fontSize(), 8);
    EXPECT_EQ(lr.heightTwips(), 300);
    EXPECT_EQ(lr.widthTwips(), 2000);
    EXPECT_EQ(lr.intervalTop(), 1000.0f);
    EXPECT_EQ(lr.intervalBottom(), 1500.0f);
    EXPECT_EQ(lr.labelText(), "Sandstone");

    auto er = readTextRecord(dir / "A.well.etxt", TextKind::Engineering, 1);
    EXPECT_TRUE(er.rightJustified());
    EXPECT_EQ(er.labelText(), "Sand");
    EXPECT_EQ(er.leftTwips(), 1.5f);

    // Storing writes the text padded with blanks and marks the record in use.
    TextRecord x(TextKind::Extra);
    x.storeText(".LNote");
    // Writing record 2 to a file that does not exist yet puts it at bytes 268–535. The check below
    // on byte 0 shows the gap before it is zero-filled rather than blank.
    writeTextRecord(dir / "A.well.extxt", 2, x);
    auto bytes = vt::test::fileBytes(dir / "A.well.extxt");
    ASSERT_EQ(bytes.size(), 2u * 268);
    EXPECT_EQ(bytes[268], 0xFF);
    EXPECT_EQ(bytes[269], 0xFF);
    // The prefixed text lands at offset 12 within record 2. The blanks that follow run to the
    // record's last byte.
    EXPECT_EQ(std::string(bytes.begin() + 268 + 12, bytes.begin() + 268 + 18), ".LNote");
    EXPECT_EQ(bytes[268 + 18], ' ');
    EXPECT_EQ(bytes[2 * 268 - 1], ' ');
    EXPECT_EQ(bytes[0], 0) << "record 1 was never written";

    // A text that cleans to nothing is stored as free.
    TextRecord blank(TextKind::Lithology);
    // Spaces, a newline and a form feed all clean away, leaving nothing, so the in-use flag stays
    // 0.
    blank.storeText("  \n\f ");
    EXPECT_EQ(blank.inUseFlag(), 0);
}

TEST(TextRecordPool, AllocationAndFreeing) {
    TempDir dir;
    const auto file = dir / "A.well.ltxt";
    EXPECT_EQ(getNextAvailableRecord(file, TextKind::Lithology), 1) << "no file yet: record 1";

    // Each stored record gets the interval 1000..1010 so that freeing can be seen to zero it.
    auto store = [&](std::int64_t r, const std::string& text) {
        TextRecord rec(TextKind::Lithology);
        rec.storeText(text);
        rec.setInterval(1000, 1010);
        writeTextRecord(file, r, rec);
    };
    store(1, "Shale, gy");
    store(2, "Sandstone");
    store(3, "Limestone");
    // With no free record, the next number is one past the three in use.
    EXPECT_EQ(getNextAvailableRecord(file, TextKind::Lithology), 4) << "all in use: count + 1";

    // Freeing clears the flag and interval but keeps the label text. The lowest free number, 2,
    // then becomes the next available.
    freeCurrentRecord(file, TextKind::Lithology, 2);
    auto freed = readTextRecord(file, TextKind::Lithology, 2);
    EXPECT_EQ(freed.inUseFlag(), 0);
    EXPECT_EQ(freed.intervalTop(), 0.0f);
    EXPECT_EQ(freed.intervalBottom(), 0.0f);
    EXPECT_EQ(freed.labelText(), "Sandstone") << "the text stays in the record";
    EXPECT_EQ(getNextAvailableRecord(file, TextKind::Lithology), 2);

    // Blank text with the in-use flag still set counts as free.
    TextRecord rec(TextKind::Lithology);
    rec.storeText("x");
    rec.storeText("   ");
    rec.setInUseFlag(-1);
    writeTextRecord(file, 1, rec);
    // Record 1 now has blank text but a flag of -1. It counts as free, and as the lowest free
    // record it wins over record 2.
    EXPECT_EQ(getNextAvailableRecord(file, TextKind::Lithology), 1);

    // An engineering text keeps its left edge when freed; numbers <= 0 do nothing.
    const auto efile = dir / "A.well.etxt";
    TextRecord e(TextKind::Engineering);
    e.storeText(".LBit change");
    e.setLeftTwips(120);
    writeTextRecord(efile, 1, e);
    // A record number of 0 is ignored, so record 1 stays in use.
    freeCurrentRecord(efile, TextKind::Engineering, 0);
    EXPECT_EQ(readTextRecord(efile, TextKind::Engineering, 1).inUseFlag(), -1);
    freeCurrentRecord(efile, TextKind::Engineering, 1);
    auto ef = readTextRecord(efile, TextKind::Engineering, 1);
    EXPECT_EQ(ef.inUseFlag(), 0);
    EXPECT_EQ(ef.leftTwips(), 120.0f);
}

TEST(HeaderRecordLayout, DepthRangeScaleAndUnits) {
    HeaderRecord h;
    h.setStartDepth(1000);
    h.setStopDepth(2500);
    h.setScale(240);
    h.setDepthUnits("feet");
    // At offset 1932: start 0x447A0000 = 1000.0, stop 0x451C4000 = 2500.0, a 16-bit scale 0x00F0 =
    // 240, then "feet" padded to 5 bytes.
    EXPECT_EQ(std::vector<std::uint8_t>(h.raw.begin() + 1932, h.raw.begin() + 1947),
              (std::vector<std::uint8_t>{0x00, 0x00, 0x7A, 0x44, 0x00, 0x40, 0x1C, 0x45, 0xF0, 0x00, 'f', 'e',
                                         'e', 't', ' '}));
    EXPECT_EQ(h.raw.size(), 11867u);
    EXPECT_EQ(HeaderV2Record().raw.size(), 13100u);
    EXPECT_EQ(HeaderV3Record().raw.size(), 10780u);
}

// Entry tables: the n-th element of each table lands where the layout puts it.
TEST(HeaderRecordLayout, EntryOffsets) {
    struct Case {
        TextSpan span;
        std::size_t offset;
        std::size_t width;
    };
    // Repeated entries sit at base + (n − 1) × stride + field offset. For example, core 20's
    // recovered field is 1947 + 1330 + 65 = 3342.
    const Case cases[] = {
        {hdr::Uwi, 458, 30},
        {hdr::core(1).formation, 1967, 20},
        {hdr::core(20).recovered, 1947 + 19 * 70 + 65, 5},
        {hdr::sidewall(20).depth, 3347 + 19 * 27 + 20, 7},
        {hdr::dst(2).to, 3887 + 217 + 207, 10},
        {hdr::loggingRun(20).remarks, 8227 + 19 * 182 + 126, 56},
        {hdr::personnel(4).to, 684 + 4 * 38 + 28, 8},
        {hdr::grid(hdr::Casing, 5, 2), 1842 + 14 * 6, 6},
        {hdrv2::dstLine(20, 9), 372 + 19 * 560 + 9 * 56, 56},
        {hdr::sidewallAt(hdrv2::SidewallOffset, 1).depth, 12536 + 20, 7},
        {hdrv3::pressurePoint(60).pressure, 540 + 59 * 40 + 30, 10},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.span.offset, c.offset);
        EXPECT_EQ(c.span.width, c.width);
    }
    // Logging run 20's remarks start at 8227 + 3458 + 126 = 11811. Adding its 56-byte width gives
    // 11867, exactly the header size.
    EXPECT_EQ(hdr::loggingRun(20).remarks.offset + 56, 11867u) << "the last field ends the record";
}

TEST(HeaderRecordLayout, TextFieldsAreWindows1252PaddedAndCut) {
    HeaderRecord h;
    // The company field starts at byte 0. "Pétro Ltd" takes 9 bytes in Windows-1252 (bytes 0–8),
    // and blanks pad the rest through at least byte 59.
    h.setText(hdr::Company, "Pétro Ltd");
    EXPECT_EQ(h.raw[1], 0xE9) << "é is one byte on disk";
    EXPECT_EQ(h.raw[9], ' ');
    EXPECT_EQ(h.raw[59], ' ');
    EXPECT_EQ(h.text(hdr::Company), "Pétro Ltd");
    // The licence field is 20 bytes wide, so the 5 extra letters are dropped rather than spilling
    // into byte 508.
    h.setText(hdr::Licence, std::string(25, 'L'));
    EXPECT_EQ(h.text(hdr::Licence), std::string(20, 'L'));
    EXPECT_EQ(h.raw[508], 0) << "the neighbour field is untouched";
    EXPECT_EQ(h.text(hdr::Country), "") << "a never-written field reads empty";
}

TEST(Cp1252, RoundTripAndUnmappable) {
    const std::string all = "€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ ¡¿ÀÿéÜ";
    EXPECT_EQ(cp1252ToUtf8(utf8ToCp1252(all)), all);
    EXPECT_EQ(utf8ToCp1252("€"), "\x80");
    // A character with no Windows-1252 byte is stored as '?'.
    EXPECT_EQ(utf8ToCp1252("Ω"), "?");
    std::string every;
    // All 256 byte values are built, including positions that Windows-1252 leaves undefined. Each
    // one must still come back from UTF-8 as the same byte.
    for (int b = 0; b < 256; ++b)
        every += char(b);
    EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(every)), every) << "every stored byte survives a round trip";
}

TEST(CurvePropertyLayout, FieldsAtTheirOffsets) {
    CurvePropertyRecord p;
    p.setTrack(2);
    p.setLabel("GAMMA");
    p.setLinear(true);
    p.setUnits("API");
    p.setPointToPoint(true);
    p.setLineStyle(3);
    p.setSamplesPerLine(4);
    p.setDisplayed(true);
    p.setPlotMode(2);
    p.setScaleInterval(10, "1000", "2000", "0-150");
    p.setColour(CurvePropertyRecord::rgb(255, 0, 0));
    p.setWrap(true);
    p.setFillStyle(5);
    p.setPlotAnnotation(true);
    std::vector<std::uint8_t> want(1512, 0);
    // Track 2 is stored as a 16-bit value at offset 0. The label is 8 blank-padded bytes at 4, and
    // the linear flag at 12 is stored as -1.
    vt::test::poke(want, 0, {0x02, 0x00});
    vt::test::pokeText(want, 4, "GAMMA   ");
    vt::test::poke(want, 12, {0xFF, 0xFF});
    vt::test::pokeText(want, 14, "API     ");
    vt::test::poke(want, 22, {0xFF, 0xFF, 0x03, 0x00, 0x04, 0x00, 0xFF, 0xFF, 0x02, 0x00});
    // The three scale strings live in tables of 15-byte slots starting at 32, 182 and 332. Slot 10
    // of the first table starts at 32 + 135 = 167.
    vt::test::pokeText(want, 32 + 9 * 15, "1000           ");
    vt::test::pokeText(want, 182 + 9 * 15, "2000           ");
    vt::test::pokeText(want, 332 + 9 * 15, "0-150          ");
    // Red is stored as bytes FF 00 00 00 at 484, followed by wrap 1, fill style 5 and plot
    // annotation 1.
    vt::test::poke(want, 484, {0xFF, 0x00, 0x00, 0x00, 0x01, 0x05, 0x01});
    EXPECT_EQ(p.raw, want);
    EXPECT_EQ(p.scaleRange(10), "0-150");
    // Slot 1 was never written, so it reads empty.
    EXPECT_EQ(p.scaleRange(1), "");

    CurvePropertyRecord zero;
    // An all-zero record stores track 0, which reads back as track 1.
    EXPECT_EQ(zero.track(), 1) << "track 0 draws in the left track";
}
