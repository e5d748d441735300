// PCX and DCX pictures from bytes written out by hand: each colour layout
// decodes to the pixels drawn here, the writer produces exactly the bytes a
// reader expects, and damaged files are refused with a reason.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "imageviewer/pcx_file.h"
#include "support/test_files.h"

using namespace vt::imageviewer;
using Bytes = std::vector<std::uint8_t>;
using vt::test::poke;

namespace {

// A 128-byte header: maker 10, version 5, the given encoding, bits, window
// 0,0..w-1,h-1, 96 dpi, planes and bytes per line; palette and filler zero.
Bytes header(int w, int h, int bits, int planes, int bytesPerLine, int encoding = 1) {
    Bytes b(128, 0);
    poke(b, 0, {0x0A, 0x05, std::uint8_t(encoding), std::uint8_t(bits)});
    poke(b, 4,
         {0, 0, 0, 0, std::uint8_t(w - 1), std::uint8_t((w - 1) >> 8), std::uint8_t(h - 1),
          std::uint8_t((h - 1) >> 8)});
    poke(b, 12, {0x60, 0x00, 0x60, 0x00});
    b[65] = std::uint8_t(planes);
    poke(b, 66, {std::uint8_t(bytesPerLine), std::uint8_t(bytesPerLine >> 8), 0x01, 0x00});
    return b;
}

Bytes join(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// 3 x 2, 24-bit: red red blue / green (200,10,0) (200,10,0).
const Bytes kRgbData = {
    0xC2, 0xFF, 0xC2, 0x00,       // row 0 red:   FF FF 00 | pad 00
    0xC4, 0x00,                   // row 0 green: 00 00 00 | 00
    0xC2, 0x00, 0xC1, 0xFF, 0x00, // row 0 blue:  00 00 FF | 00 (FF is written as a run of one)
    0x00, 0xC2, 0xC8, 0x00,       // row 1 red:   00 C8 C8 | 00
    0xC1, 0xFF, 0xC2, 0x0A, 0x00, // row 1 green: FF 0A 0A | 00
    0xC4, 0x00,                   // row 1 blue:  00 00 00 | 00
};
RgbImage rgbPicture() {
    RgbImage img(3, 2);
    img.at(0, 0) = rgb(255, 0, 0);
    img.at(1, 0) = rgb(255, 0, 0);
    img.at(2, 0) = rgb(0, 0, 255);
    img.at(0, 1) = rgb(0, 255, 0);
    img.at(1, 1) = rgb(200, 10, 0);
    img.at(2, 1) = rgb(200, 10, 0);
    return img;
}

void expectPixels(const DecodedPicture& d, const RgbImage& want) {
    ASSERT_TRUE(d.ok()) << d.error;
    ASSERT_EQ(d.image.width, want.width);
    ASSERT_EQ(d.image.height, want.height);
    for (int y = 0; y < want.height; ++y)
        for (int x = 0; x < want.width; ++x)
            EXPECT_EQ(d.image.at(x, y), want.at(x, y)) << "pixel " << x << "," << y;
}

} // namespace

TEST(PcxFile, TrueColourRunLengthCoded) {
    const Bytes file = join(header(3, 2, 8, 3, 4), kRgbData);
    EXPECT_TRUE(looksLikePcx(file));
    expectPixels(decodePcx(file), rgbPicture());
}

// The writer gives the very bytes above: a 24-bit version 5 file whose runs
// stay inside one plane of one line.
TEST(PcxFile, WriterBytes) {
    EXPECT_EQ(encodePcx(rgbPicture()), join(header(3, 2, 8, 3, 4), kRgbData));
    EXPECT_TRUE(encodePcx(RgbImage()).empty());

    // A run longer than 63 is split, and each piece decodes back.
    RgbImage wide(70, 1, rgb(1, 2, 3));
    const Bytes w = encodePcx(wide);
    const Bytes red = {0xFF, 0x01, 0xC7, 0x01}; // 63 + 7 ones
    EXPECT_TRUE(std::equal(red.begin(), red.end(), w.begin() + 128));
    expectPixels(decodePcx(w), wide);
}

TEST(PcxFile, PaletteAndPlanarLayouts) {
    // 8-bit: indices 1 2 / 2 2, the 256-colour palette after the mark byte 12.
    Bytes pal(769, 0);
    pal[0] = 0x0C;
    poke(pal, 1 + 3, {10, 20, 30});
    poke(pal, 1 + 6, {40, 50, 60});
    RgbImage want8(2, 2, rgb(40, 50, 60));
    want8.at(0, 0) = rgb(10, 20, 30);
    expectPixels(decodePcx(join(join(header(2, 2, 8, 1, 2), {0x01, 0x02, 0xC2, 0x02}), pal)), want8);
    // Without the palette the indices are grey levels.
    RgbImage grey(2, 2, rgb(2, 2, 2));
    grey.at(0, 0) = rgb(1, 1, 1);
    expectPixels(decodePcx(join(header(2, 2, 8, 1, 2), {0x01, 0x02, 0xC2, 0x02})), grey);

    // 1-bit monochrome, 10 wide: 1010000011 (0xC0 must be written as a run).
    RgbImage mono(10, 1, rgb(0, 0, 0));
    for (int x : {0, 2, 8, 9})
        mono.at(x, 0) = rgb(255, 255, 255);
    expectPixels(decodePcx(join(header(10, 1, 1, 1, 2), {0xA0, 0xC1, 0xC0})), mono);

    // Four 1-bit planes, not run-length coded: indices 5 and 10 of the header palette.
    Bytes h16 = header(2, 1, 1, 4, 2, 0);
    poke(h16, 16 + 3 * 5, {0, 170, 170});
    poke(h16, 16 + 3 * 10, {85, 255, 85});
    RgbImage ega(2, 1);
    ega.at(0, 0) = rgb(0, 170, 170);
    ega.at(1, 0) = rgb(85, 255, 85);
    expectPixels(decodePcx(join(h16, {0x80, 0x00, 0x40, 0x00, 0x80, 0x00, 0x40, 0x00})), ega);

    // A window that does not start at 0,0 keeps its size.
    Bytes shifted = header(3, 2, 8, 3, 4);
    poke(shifted, 4, {10, 0, 20, 0, 12, 0, 21, 0});
    expectPixels(decodePcx(join(shifted, kRgbData)), rgbPicture());
}

TEST(PcxFile, DcxPages) {
    const Bytes page1 = join(header(3, 2, 8, 3, 4), kRgbData);
    const Bytes page2 = join(header(10, 1, 1, 1, 2), {0xA0, 0xC1, 0xC0});
    // Mark 987654321, offsets 16 and 16 + page 1, then the closing zero.
    Bytes dcx = {0xB1, 0x68, 0xDE, 0x3A, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const std::size_t second = 16 + page1.size();
    poke(dcx, 8, {std::uint8_t(second), std::uint8_t(second >> 8), 0, 0});
    dcx = join(join(dcx, page1), page2);
    EXPECT_TRUE(looksLikeDcx(dcx));
    EXPECT_FALSE(looksLikePcx(dcx));
    EXPECT_EQ(dcxPageCount(dcx), 2);
    expectPixels(decodeDcx(dcx), rgbPicture());
    const DecodedPicture two = decodeDcx(dcx, 1);
    ASSERT_TRUE(two.ok()) << two.error;
    EXPECT_EQ(two.image.width, 10);
    EXPECT_FALSE(decodeDcx(dcx, 2).ok());

    // The writer's DCX: the mark, the page at 4100 (a table of 1024 offsets), the PCX bytes.
    const Bytes w = encodeDcx(rgbPicture());
    ASSERT_EQ(w.size(), 4100 + page1.size());
    EXPECT_EQ(Bytes(w.begin(), w.begin() + 12),
              (Bytes{0xB1, 0x68, 0xDE, 0x3A, 0x04, 0x10, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Bytes(w.begin() + 4100, w.end()), page1);
    expectPixels(decodeDcx(w), rgbPicture());
}

// Damaged files: each is refused with a reason, nothing read outside the bytes.
TEST(PcxFile, DamagedFilesAreRefused) {
    const Bytes good = join(header(3, 2, 8, 3, 4), kRgbData);
    auto with = [&](std::size_t off, std::uint8_t v) {
        Bytes b = good;
        b[off] = v;
        return b;
    };
    struct Case {
        const char* what;
        Bytes bytes;
    };
    Bytes wideButShortLines = header(300, 1, 8, 3, 4);
    Bytes hugeWindow = header(3, 2, 8, 3, 4);
    poke(hugeWindow, 8, {0xFF, 0xFF, 0xFF, 0xFF});
    poke(hugeWindow, 66, {0xFF, 0xFF});
    Bytes emptyWindow = good;
    poke(emptyWindow, 4, {5, 0, 0, 0, 4, 0, 1, 0}); // xmin 5 right of xmax 4
    const Case cases[] = {
        {"empty", {}},
        {"header cut short", Bytes(good.begin(), good.begin() + 127)},
        {"wrong maker", with(0, 0x0B)},
        {"unknown version", with(1, 7)},
        {"empty window", emptyWindow},
        {"unsupported layout", with(65, 2)},
        {"lines shorter than the width", wideButShortLines},
        {"data cut short", Bytes(good.begin(), good.end() - 1)},
        {"run without its value", join(header(3, 2, 8, 3, 4), Bytes(kRgbData.begin(), kRgbData.end() - 1))},
        {"window far larger than the data", hugeWindow},
    };
    for (const auto& c : cases) {
        const DecodedPicture d = decodePcx(c.bytes);
        EXPECT_FALSE(d.ok()) << c.what;
        EXPECT_FALSE(d.error.empty()) << c.what;
        EXPECT_TRUE(d.image.pixels.empty()) << c.what;
    }

    // The size check counts the scan lines as stored (bytes per line x planes
    // x height), not the pixels: one pixel wide with 65534-byte lines in four
    // planes would take 4 GB, and is refused before anything is allocated.
    const Bytes wideLines = join(header(1, 16384, 1, 4, 65534), Bytes(100, 0));
    EXPECT_EQ(decodePcx(wideLines).error, "the PCX picture is too large");
    Bytes dcx = {0xB1, 0x68, 0xDE, 0x3A, 12, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(decodeDcx(join(dcx, wideLines)).error, "the PCX picture is too large");

    // A DCX whose page lies past the end, or that lists none.
    EXPECT_FALSE(decodeDcx(Bytes{0xB1, 0x68, 0xDE, 0x3A, 0xFF, 0, 0, 0, 0, 0, 0, 0}).ok());
    EXPECT_FALSE(decodeDcx(Bytes{0xB1, 0x68, 0xDE, 0x3A, 0, 0, 0, 0}).ok());
    EXPECT_FALSE(decodeDcx(Bytes{0xB1, 0x68, 0xDE}).ok());
}
