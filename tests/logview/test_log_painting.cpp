// The symbol columns and the whole repaint, painted into images: where each
// column puts its cells and symbols, what an empty row shows, how the
// backgrounds move with the rows, and a log read from a hand-written file.

#include <gtest/gtest.h>

#include <functional>

#include <QImage>
#include <QPainter>

#include "logview/log_geometry.h"
#include "logview/log_painter.h"
#include "logview/symbol_columns.h"
#include "test_log_fixture.h"
#include "test_log_pictures.h"

namespace vt::logview {
namespace {

namespace rec = test::rec;
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);

// Pixels of a rectangle (edges included) that satisfy a test.
int countPixels(const QImage& img, int x0, int y0, int x1, int y1, const std::function<bool(QRgb)>& test) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (test(img.pixel(x, y) | 0xff000000u)) ++n;
    return n;
}
int area(int x0, int y0, int x1, int y1) {
    return (x1 - x0 + 1) * (y1 - y0 + 1);
}
bool red(QRgb c) {
    return c == kRed;
}
bool white(QRgb c) {
    return c == kWhite;
}
bool black(QRgb c) {
    return c == kBlack;
}
bool inked(QRgb c) {
    return c != kWhite && c != kRed;
}

// A cache at v = 0: rows 0, 1, 2 ... are elements 0, 1, 2 ...
std::vector<DepthRecord> rows(int count) {
    return std::vector<DepthRecord>(std::size_t(count + 11));
}

// Paints with one or more routines onto red, so anything left untouched shows.
QImage paint(const std::vector<DepthRecord>& cache, int v, int r,
             const std::function<void(const SymbolColumns&, QPainter&)>& draw) {
    const test::LogPictures& pics = test::logPictures();
    QImage img(962, pictureHeightForRows(r), QImage::Format_RGB32);
    img.fill(kRed);
    QPainter p(&img);
    const SymbolColumns columns({cache, v, r, img.height()}, pics.resources.symbols(),
                                pics.resources.backgrounds());
    draw(columns, p);
    return img;
}

TEST(LogPainting, LithologyFillsItsHalfAndAnEmptyHalfIsWhite) {
    auto cache = rows(3);
    cache[0].raw[rec::LithoUpper] = 5; // shale gray above, nothing below
    cache[2].raw[rec::LithoLower] = 3; // sandstone below only
    const QImage img = paint(cache, 0, 3, [](auto& c, auto& p) { c.updateLithologyColumn(p); });

    EXPECT_EQ(countPixels(img, 326, 0, 399, 9, red), 0);
    EXPECT_GT(countPixels(img, 326, 0, 399, 9, inked), 0);
    EXPECT_EQ(countPixels(img, 326, 10, 399, 19, white), area(326, 10, 399, 19));
    EXPECT_EQ(countPixels(img, 326, 20, 399, 39, white), area(326, 20, 399, 39)); // empty record
    EXPECT_EQ(countPixels(img, 326, 40, 399, 49, white), area(326, 40, 399, 49));
    EXPECT_GT(countPixels(img, 326, 50, 399, 59, inked), 0);
    // Nothing outside the band, nothing below the rows.
    EXPECT_EQ(countPixels(img, 325, 0, 325, 59, red), 60);
    EXPECT_EQ(countPixels(img, 400, 0, 400, 59, red), 60);
    EXPECT_EQ(countPixels(img, 326, 60, 399, img.height() - 1, red), area(326, 60, 399, img.height() - 1));
}

TEST(LogPainting, SymbolSlotsStandAtTheirPlaces) {
    auto cache = rows(2);
    for (int k = 0; k < 3; ++k)
        cache[0].raw[rec::SlotsUpper + k] = std::uint8_t(51 + k); // three stringers
    cache[0].raw[rec::SlotsLower + 2] = 23;                       // pyrite, lower half, slot 3
    cache[1].raw[rec::SlotsUpper + 0] = 26;                       // sandy, upper half, slot 1
    cache[1].raw[rec::SlotsLower + 1] = 110;                      // foraminifera, lower half, slot 2
    const QImage img = paint(cache, 0, 2, [](auto& c, auto& p) { c.updateLithologyColumn(p); });

    // Three stringers fill 326..400.
    EXPECT_EQ(countPixels(img, 326, 0, 400, 9, red), 0);
    for (int k = 0; k < 3; ++k)
        EXPECT_GT(countPixels(img, 326 + 25 * k, 0, 350 + 25 * k, 9, inked), 0) << k;
    EXPECT_EQ(countPixels(img, 401, 0, 401, 9, red), 10);

    struct Symbol {
        int x, y;
    };
    const Symbol symbols[] = {{388, 10}, {331, 20}, {363, 30}};
    for (const Symbol& s : symbols) {
        SCOPED_TRACE(s.x);
        EXPECT_GT(countPixels(img, s.x, s.y, s.x + 9, s.y + 9, inked), 0);
        // Left and right of the symbol's cell the half row is plain white.
        EXPECT_EQ(countPixels(img, 326, s.y, s.x - 1, s.y + 9, white), area(326, s.y, s.x - 1, s.y + 9));
        EXPECT_EQ(countPixels(img, s.x + 10, s.y, 399, s.y + 9, white), area(s.x + 10, s.y, 399, s.y + 9));
    }
}

TEST(LogPainting, PercentPorosityAndGrainSizeCells) {
    auto cache = rows(2);
    cache[0].raw[rec::PorUpper] = 5;    // classes 1 and 3
    cache[0].raw[rec::PorLower] = 31;   // all five
    cache[0].raw[rec::GrainUpper] = 63; // all six
    cache[1].raw[rec::GrainLower] = 1;  // class 0 only
    const QImage img = paint(cache, 0, 2, [](auto& c, auto& p) {
        c.updatePercentPorosity(p, true);
        c.updateGrainSizeColumn(p, true);
    });

    EXPECT_EQ(countPixels(img, 317, 0, 324, 9, black), 80);
    EXPECT_EQ(countPixels(img, 301, 0, 308, 9, black), 80);
    for (int x : {285, 293, 309})
        EXPECT_LT(countPixels(img, x, 0, x + 7, 9, black), 80) << x;
    EXPECT_EQ(countPixels(img, 285, 10, 324, 19, black), area(285, 10, 324, 19));
    EXPECT_EQ(countPixels(img, 400, 0, 441, 9, black), area(400, 0, 441, 9));
    EXPECT_EQ(countPixels(img, 400, 30, 406, 39, black), 70);
    EXPECT_LT(countPixels(img, 407, 30, 413, 39, black), 70);
    // The backgrounds are restored over the whole height, and only in their bands.
    EXPECT_EQ(countPixels(img, 285, 0, 327, img.height() - 1, red), 0);
    EXPECT_EQ(countPixels(img, 400, 0, 441, img.height() - 1, red), 0);
    EXPECT_EQ(countPixels(img, 284, 0, 284, 9, red), 10);
    EXPECT_EQ(countPixels(img, 328, 0, 328, 9, red), 10);
    EXPECT_EQ(countPixels(img, 442, 0, 442, 9, red), 10);
    // Border lines: solid at both edges of percent porosity, at the left of grain size.
    EXPECT_EQ(img.pixel(285, 45) | 0xff000000u, kBlack);
    EXPECT_EQ(img.pixel(327, 45) | 0xff000000u, kBlack);
    EXPECT_EQ(img.pixel(400, 45) | 0xff000000u, kBlack);
}

// Scrolling one row moves both backgrounds up 20 pixels; five rows bring them back.
TEST(LogPainting, ColumnBackgroundsMoveWithTheRows) {
    const auto cache = rows(10);
    auto backgrounds = [&](int v) {
        return paint(cache, v, 10, [](auto& c, auto& p) {
            c.updatePercentPorosity(p, true);
            c.updateGrainSizeColumn(p, true);
        });
    };
    const QImage v0 = backgrounds(0), v1 = backgrounds(1), v5 = backgrounds(5);
    int differ = 0;
    for (int y = 0; y + 20 < v0.height(); ++y)
        for (int x : {285, 290, 293, 300, 316, 327, 400, 407, 420, 435})
            if (v1.pixel(x, y) != v0.pixel(x, y + 20)) ++differ;
    EXPECT_EQ(differ, 0);
    EXPECT_NE(v1, v0);
    EXPECT_EQ(v5, v0);
    // Solid lines every five rows: at y = 0, 100, 200 for v = 0; at 80, 180 for v = 1.
    auto solidRow = [](const QImage& img, int y) { return countPixels(img, 286, y, 326, y, black) == 41; };
    EXPECT_TRUE(solidRow(v0, 100));
    EXPECT_FALSE(solidRow(v0, 80));
    EXPECT_TRUE(solidRow(v1, 80));
    EXPECT_FALSE(solidRow(v1, 100));
}

TEST(LogPainting, CodeColumnsAndRockIndex) {
    auto cache = rows(2);
    cache[0].raw[rec::OilStain] = 4;
    cache[0].raw[rec::PorType] = 3;
    cache[0].raw[rec::Rounding] = 1;
    cache[0].raw[rec::Sorting] = 2;
    cache[0].raw[rec::RockIndex] = 10; // "IV"
    const auto drawAll = [](bool refresh) {
        return [refresh](const SymbolColumns& c, QPainter& p) {
            c.updateOilStainColumn(p, refresh);
            c.updatePorosityColumn(p, refresh);
            c.updateRoundnessColumn(p, refresh);
            c.updateSortingColumn(p, refresh);
            c.updateFrameWorkColumn(p, refresh);
        };
    };
    const QImage refreshed = paint(cache, 0, 2, drawAll(true));
    struct Column {
        int left, right, symbolX;
    };
    const Column columns[] = {{246, 261, 249}, {266, 284, 270}, {443, 459, 446}, {463, 479, 467}};
    for (const Column& c : columns) {
        SCOPED_TRACE(c.left);
        EXPECT_EQ(countPixels(refreshed, c.left, 0, c.right, refreshed.height() - 1, red), 0);
        EXPECT_GT(countPixels(refreshed, c.symbolX, 5, c.symbolX + 9, 14, inked), 0);
        // Ink only inside the 10 x 10 cell at y = 5.
        const int all = countPixels(refreshed, c.left, 0, c.right, refreshed.height() - 1, inked);
        EXPECT_EQ(all, countPixels(refreshed, c.symbolX, 5, c.symbolX + 9, 14, inked));
    }
    EXPECT_GT(countPixels(refreshed, 487, 5, 501, 19, inked), 0);
    EXPECT_EQ(countPixels(refreshed, 483, 20, 501, refreshed.height() - 1, inked),
              0); // code 0 writes nothing
    EXPECT_EQ(countPixels(refreshed, 483, 0, 501, refreshed.height() - 1, red), 0);

    // Without the refresh flag the columns draw over what is there.
    const QImage over = paint(cache, 0, 2, drawAll(false));
    EXPECT_GT(countPixels(over, 246, 20, 261, 39, red), 0);
    EXPECT_GT(countPixels(over, 483, 20, 501, 39, red), 0);
}

// A cache too short for its rows: the routine logs under its own name and ends;
// the other routines still draw.
TEST(LogPainting, AFailingColumnIsLoggedAndTheOthersDraw) {
    test::HandLog log(0, 100, 1, 1); // only for its error log
    std::vector<DepthRecord> cache(5);
    cache[0].raw[rec::GrainUpper] = 63;
    const QImage img = paint(cache, 0, 10, [](auto& c, auto& p) {
        c.updateLithologyColumn(p);
        c.updateGrainSizeColumn(p, true);
        c.updateOilStainColumn(p, true);
    });
    const std::string errors = log.errorLog();
    EXPECT_NE(errors.find("Routine=UpdateLithologyColumn"), std::string::npos) << errors;
    EXPECT_EQ(countPixels(img, 400, 0, 441, 9, black), area(400, 0, 441, 9));
    EXPECT_EQ(countPixels(img, 326, 0, 399, 99, white), area(326, 0, 399, 99)); // rows before the failure
}

// The whole repaint of a log read from a hand-written depth-record file.
TEST(LogPainting, WholeWindowFromAHandWrittenLog) {
    test::HandLog log(1000, 1200, 2, 100);
    for (std::size_t k = 0; k < 100; ++k) {
        log.at(k, rec::GrainUpper) = std::uint8_t(k % 64); // each row shows its record number in binary
        log.at(k, rec::LithoUpper) = 19;
    }
    log.write();
    const LogResources& res = test::logPictures().resources;

    for (int v : {0, 11, 20, 21}) {
        SCOPED_TRACE(v);
        const QImage img = renderLogImage(log.model, v, 10, res);
        ASSERT_EQ(img.size(), QSize(962, 207));
        for (int i = 0; i < 10; ++i)
            for (int j = 0; j < 6; ++j) {
                const bool set = ((v + i) % 64) & (1 << j);
                const int blacks = countPixels(img, 400 + 7 * j, 20 * i, 406 + 7 * j, 20 * i + 9, black);
                EXPECT_EQ(blacks == 70, set) << "row " << i << " class " << j;
            }
        // The grid's heavy line every five rows moves up with the rows.
        const QRgb heavy = img.pixel(110, gridCopyY(v, 1)) | 0xff000000u;
        EXPECT_EQ(heavy, qRgb(130, 130, 130));
        EXPECT_NE(img.pixel(110, gridCopyY(v, 1) + 20) | 0xff000000u, qRgb(130, 130, 130));
        // Percent porosity is painted after the lithology: its border line owns x = 327.
        EXPECT_EQ(img.pixel(327, 5) | 0xff000000u, kBlack);
        EXPECT_GT(countPixels(img, 328, 0, 399, 9, inked), 0);
        EXPECT_EQ(countPixels(img, 328, 10, 399, 19, white), area(328, 10, 399, 19));
    }
}

} // namespace
} // namespace vt::logview
