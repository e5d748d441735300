// The canvas back ends: what QPainterCanvas puts on pixels, and what the
// recording keeps and replays.
#include <gtest/gtest.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <numbers>

#include "plot/canvas.h"
#include "support/test_app.h"

using namespace vt::plot;

namespace {

// Filled with white so that any pixel not white afterwards was drawn by the canvas under test.
QImage whitePage(int w = 200, int h = 100) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Both edges of the area count, so QRect(10, 50, 180, 1) covers x 10..189 on row 50. Colours must
// match exactly, so anti-aliased pixels in a lighter shade are not counted.
int countColour(const QImage& image, QRect area, QColor colour) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == colour) ++n;
    return n;
}

// Any colour other than white counts, including grey anti-aliased edges.
bool inked(const QImage& image, int x, int y) {
    return image.pixelColor(x, y) != QColor(Qt::white);
}

} // namespace

TEST(QPainterCanvas, ResolutionComesFromDeviceUnlessGiven) {
    QImage page = whitePage();
    // 11811 dots per metre is about 299.99 dpi, which is why the check below allows a tolerance of
    // 1.
    page.setDotsPerMeterX(11811); // 300 dpi
    page.setDotsPerMeterY(11811);
    QPainter painter(&page);
    QPainterCanvas fromDevice(painter);
    EXPECT_NEAR(fromDevice.dpiX(), 300, 1);
    EXPECT_NEAR(fromDevice.dpiY(), 300, 1);
    // Explicit resolutions replace the device's, and x and y may differ.
    QPainterCanvas given(painter, 600, 150);
    EXPECT_EQ(given.dpiX(), 600);
    EXPECT_EQ(given.dpiY(), 150);
}

// Pen styles 0..4 must differ on paper: solid covers the whole run, the
// broken styles leave gaps, dots leave the most.
TEST(QPainterCanvas, LineStylesLeaveGaps) {
    int covered[5] = {};
    for (int style = 0; style <= 4; ++style) {
        QImage page = whitePage();
        {
            QPainter painter(&page);
            QPainterCanvas canvas(painter, 100, 100);
            canvas.drawLine({10, 50}, {190, 50}, Pen{1, static_cast<LineStyle>(style), kBlack});
        }
        // Only row 50 is counted, 180 pixels from x 10. Solid must ink at least 178 of them,
        // leaving room for the two end pixels.
        covered[style] = countColour(page, QRect(10, 50, 180, 1), QColor(Qt::black));
    }
    EXPECT_GE(covered[0], 178);
    for (int style = 1; style <= 4; ++style)
        EXPECT_LT(covered[style], covered[0]) << style;
    // Only styles 1 and 2 are ranked against each other; styles 3 and 4 only need to leave some
    // gap.
    EXPECT_LT(covered[2], covered[1]);
}

TEST(QPainterCanvas, PolygonFillsOddEven) {
    // A five-pointed star drawn as one polygon: its centre pentagon is crossed
    // twice and stays empty, the tips are filled.
    QImage page = whitePage(200, 200);
    {
        QPainter painter(&page);
        QPainterCanvas canvas(painter, 100, 100);
        std::vector<Point> star;
        for (int i = 0; i < 5; ++i) {
            // Stepping 4π/5 (144 degrees) from the top vertex (-π/2, since y grows downward)
            // visits every second point of a pentagon, so the edges cross.
            const double a = -std::numbers::pi / 2 + i * 4 * std::numbers::pi / 5;
            star.push_back({100 + 90 * std::cos(a), 100 + 90 * std::sin(a)});
        }
        // No pen is given, so only the fill paints.
        canvas.drawPolygon(star, std::nullopt, Colour{0, 0, 255});
    }
    EXPECT_EQ(page.pixelColor(100, 100), QColor(Qt::white));
    // The top tip is at (100, 10); y 25 lies inside it.
    EXPECT_EQ(page.pixelColor(100, 25), QColor(0, 0, 255)); // the top tip
}

TEST(QPainterCanvas, ArcAnglesRunCounterclockwiseFromTheRight) {
    QImage page = whitePage();
    {
        QPainter painter(&page);
        QPainterCanvas canvas(painter, 100, 100);
        // Radians, counterclockwise on the page with y downward: 0 to π is the half above the
        // centre, so (50, 20) is inked and (50, 80) is not.
        canvas.drawArc({50, 50}, 30, 30, 0, std::numbers::pi, Pen{2, LineStyle::Solid, kBlack}); // upper half
        canvas.drawArc({150, 50}, 30, 30, std::numbers::pi / 2, 2 * std::numbers::pi,
                       Pen{2, LineStyle::Solid, kBlack}); // three quarters, the upper right one missing
    }
    // Each probe tries two neighbouring pixels because a 2-pixel pen may fall on either side of
    // the exact radius.
    EXPECT_TRUE(inked(page, 50, 20) || inked(page, 50, 21));
    EXPECT_FALSE(inked(page, 50, 80) || inked(page, 50, 79));
    EXPECT_TRUE(inked(page, 120, 50) || inked(page, 121, 50));
    EXPECT_TRUE(inked(page, 150, 80) || inked(page, 150, 79));
    // (171, 29) is about 21 pixels right of and above the centre, at 45 degrees, inside the
    // missing 0 to π/2 quarter.
    EXPECT_FALSE(inked(page, 171, 29) || inked(page, 172, 28));
}

TEST(QPainterCanvas, BoxesPointsAndClip) {
    QImage page = whitePage();
    {
        QPainter painter(&page);
        QPainterCanvas canvas(painter, 100, 100);
        // Rect is left, top, right, bottom, so this is 20 x 10 pixels, matching the 200 counted
        // below.
        canvas.fillBox({10, 10, 30, 20}, Colour{255, 0, 0});
        // A width-2 pen at a half-pixel centre covers exactly a 2 x 2 block.
        canvas.drawPoint({50.5, 50.5}, Pen{2, LineStyle::Solid, kBlack});
        // The clip ends at x 100, so the line below stops there; after clearClip the second line
        // runs its full length.
        canvas.setClip({0, 0, 100, 100});
        canvas.drawLine({60, 80}, {190, 80}, Pen{1, LineStyle::Solid, kBlack});
        canvas.clearClip();
        canvas.drawLine({60, 90}, {190, 90}, Pen{1, LineStyle::Solid, kBlack});
    }
    EXPECT_EQ(countColour(page, QRect(0, 0, 200, 40), QColor(255, 0, 0)), 20 * 10);
    EXPECT_EQ(countColour(page, QRect(45, 45, 10, 10), QColor(Qt::black)), 4); // a 2 x 2 dot
    EXPECT_TRUE(inked(page, 90, 80));
    EXPECT_FALSE(inked(page, 110, 80));
    EXPECT_TRUE(inked(page, 110, 90));
}

// Text is written on a transparent background: the paper shows between the strokes.
TEST(QPainterCanvas, TextHasTransparentBackground) {
    QImage page = whitePage();
    // Red paper makes any opaque text background show up as missing red.
    page.fill(QColor(255, 0, 0));
    {
        QPainter painter(&page);
        QPainterCanvas canvas(painter, 96, 96);
        canvas.drawText({10, 10}, "WWW", Font{"Arial", 20, true, false}, kBlack);
        const TextSize size = canvas.measureText("WWW", Font{"Arial", 20, true, false});
        EXPECT_GT(size.width, 20);
        EXPECT_GT(size.height, 15);
    }
    const QRect area(10, 10, 40, 20);
    EXPECT_GT(countColour(page, area, QColor(0, 0, 0)), 20);
    // At least 100 red pixels must survive among the glyphs in this 40 x 20 area.
    EXPECT_GT(countColour(page, area, QColor(255, 0, 0)), 100);
    EXPECT_EQ(countColour(page, QRect(0, 0, 200, 9), QColor(255, 0, 0)), 200 * 9); // nothing above the top
}

TEST(RecordingCanvas, KeepsAndReplaysPrimitives) {
    RecordingCanvas rec(600, 300);
    EXPECT_EQ(rec.dpiX(), 600);
    EXPECT_EQ(rec.dpiY(), 300);
    const Pen pen{2, LineStyle::Dash, Colour{1, 2, 3}};
    rec.drawLine({1, 2}, {3, 4}, pen);
    rec.drawEllipse({10, 10}, 5, 2, pen, kBlack);
    rec.drawPoint({7, 7}, pen);
    rec.drawText({5, 6}, "cx", Font{"Arial", 8, false, false}, kBlack);
    ASSERT_EQ(rec.primitives().size(), 4u);
    EXPECT_EQ(rec.ofKind(RecordingCanvas::Kind::Line).size(), 1u);

    RecordingCanvas copy(600, 300);
    // Each point is doubled and then shifted by (100, 200): (3, 4) becomes (106, 208). Ellipse
    // radii and font size double too. The line pen's width is expected to go from 2 to 1, and the
    // point's pen to stay at 2.
    rec.replay(copy, 2, {100, 200}, 1.0);
    const auto& p = copy.primitives();
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].points[0], (Point{102, 204}));
    EXPECT_EQ(p[0].points[1], (Point{106, 208}));
    EXPECT_EQ(p[0].pen->width, 1);
    EXPECT_EQ(p[0].pen->style, LineStyle::Dash);
    EXPECT_EQ(p[1].points[0], (Point{120, 220}));
    EXPECT_EQ(p[1].rx, 10);
    EXPECT_EQ(p[1].ry, 4);
    EXPECT_EQ(p[1].fill, kBlack);
    EXPECT_EQ(p[2].pen->width, 2); // dots keep their size
    EXPECT_EQ(p[3].text, "cx");
    EXPECT_EQ(p[3].font.pointSize, 16);
}
