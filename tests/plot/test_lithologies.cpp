// Lithology patterns: positions computed by hand from the pattern geometry
// (inches at 100 dpi, so 1 inch = 100 pixels), colour rules and pixels.
#include <gtest/gtest.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <sstream>
#include <string>

#include "plot/lithologies.h"
#include "plot/printer_fonts.h"
#include "support/test_app.h"

using namespace vt::plot;
using Kind = RecordingCanvas::Kind;
using Lithologies::defLitho;

namespace {

// Row used throughout: origin X = 4, height h = 0.2, bottom y = 1.0, so the
// upper band spans y 80..90 px and the lower band 90..100 px.
constexpr double kX = 4, kH = 0.2, kY = 1.0;

RecordingCanvas paint(int upper, int lower, int colour, double h = kH, double y = kY) {
    RecordingCanvas rec(100, 100);
    defLitho(rec, static_cast<std::uint8_t>(upper), static_cast<std::uint8_t>(lower), colour, h, y, kX);
    return rec;
}

void expectPoint(Point p, double x, double y) {
    EXPECT_NEAR(p.x, x, 1e-6);
    EXPECT_NEAR(p.y, y, 1e-6);
}

std::string describe(const RecordingCanvas& rec) {
    std::ostringstream out;
    for (const auto& p : rec.primitives()) {
        out << static_cast<int>(p.kind);
        for (Point q : p.points)
            out << ' ' << q.x << ',' << q.y;
        out << " r" << p.rect.left << ',' << p.rect.top << ',' << p.rect.right << ',' << p.rect.bottom;
        if (p.fill) out << " f" << int(p.fill->r) << ',' << int(p.fill->g) << ',' << int(p.fill->b);
        out << " " << p.rx << ' ' << p.startAngle << ' ' << p.text << ';';
    }
    return out.str();
}

} // namespace

// The staggered sandstone: background and dots of the upper band, then the
// lower band's own dot positions, shifted 17/180 inch.
TEST(defLitho, SandstoneRowExactly) {
    const RecordingCanvas rec = paint(3, 3, 1);
    const auto& p = rec.primitives();
    ASSERT_EQ(p.size(), 1u + 4 + 1 + 3);

    ASSERT_EQ(p[0].kind, Kind::FillBox);
    EXPECT_NEAR(p[0].rect.left, 410.556, 1e-6);
    EXPECT_NEAR(p[0].rect.right, 487.222, 1e-6);
    EXPECT_NEAR(p[0].rect.top, 80, 1e-9);
    EXPECT_NEAR(p[0].rect.bottom, 90, 1e-9);
    EXPECT_EQ(*p[0].fill, (Colour{255, 255, 0}));
    const double upper[] = {33, 67, 101, 135};
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(p[1 + i].kind, Kind::Point);
        expectPoint(p[1 + i].points[0], 400 + upper[i] / 1.8, 85);
        EXPECT_EQ(*p[1 + i].pen, (Pen{2, LineStyle::Solid, kBlack}));
    }
    EXPECT_NEAR(p[5].rect.top, 90, 1e-9);
    EXPECT_NEAR(p[5].rect.bottom, 100, 1e-9);
    const double lower[] = {50, 84, 118};
    for (int i = 0; i < 3; ++i)
        expectPoint(p[6 + i].points[0], 400 + lower[i] / 1.8, 95);
}

// Backgrounds are left out in black and white, except coal's dark grey; the
// boxes that belong to the strokes stay (black coal beds, white igneous specks).
TEST(defLitho, BlackAndWhiteKeepsOnlyCoalShade) {
    for (int code = 0; code <= 45; ++code) {
        SCOPED_TRACE(code);
        const auto boxes = paint(code, code, 0).ofKind(Kind::FillBox);
        switch (code) {
        case 26:
            ASSERT_EQ(boxes.size(), 2u);
            EXPECT_EQ(*boxes[0].fill, (Colour{50, 50, 50}));
            break;
        case 27:
            ASSERT_EQ(boxes.size(), 4u);
            for (const auto& b : boxes)
                EXPECT_EQ(*b.fill, kBlack);
            break;
        case 29:
            ASSERT_EQ(boxes.size(), 12u);
            for (const auto& b : boxes)
                EXPECT_EQ(*b.fill, kWhite);
            break;
        default:
            EXPECT_TRUE(boxes.empty());
        }
    }
    // In colour the igneous specks turn red.
    for (const auto& b : paint(29, 0, 1).ofKind(Kind::FillBox))
        EXPECT_EQ(*b.fill, (Colour{210, 0, 0}));
}

TEST(defLitho, CodesWithoutPatternLeaveTheirHalfBlank) {
    for (int code : {0, 37, 43, 44, 45, 200, 255})
        EXPECT_TRUE(paint(code, code, 1).primitives().empty()) << code;
    // Code 0 in one half does not disturb the other half.
    const RecordingCanvas rec = paint(0, 5, 1);
    ASSERT_EQ(rec.primitives().size(), 2u);
    EXPECT_NEAR(rec.primitives()[0].rect.top, 90, 1e-9);
}

TEST(defLitho, SharedCodesPaintAlike) {
    EXPECT_EQ(describe(paint(9, 9, 1)), describe(paint(39, 39, 1)));
    EXPECT_EQ(describe(paint(11, 11, 1)), describe(paint(41, 41, 1)));
    EXPECT_NE(describe(paint(9, 9, 1)), describe(paint(40, 40, 1))); // brown shale differs in colour
}

// The strokes are a table by code: a code left out, drawn twice or wired to
// another code's strokes shows as a blank or a picture shared with another
// code. Only the two shales and claystones listed again share one.
TEST(defLitho, EveryPatternCodePaintsAPictureOfItsOwn) {
    std::map<std::string, int> seen;
    for (int code = 1; code <= 255; ++code) {
        SCOPED_TRACE(code);
        const std::string picture = describe(paint(code, 0, 1));
        EXPECT_EQ(Lithologies::hasLithologyPattern(code), !picture.empty());
        if (picture.empty()) continue;
        const auto [first, added] = seen.emplace(picture, code);
        const bool listedAgain = code == 39 || code == 41;
        EXPECT_EQ(added, !listedAgain) << "same picture as code " << first->second;
    }
    EXPECT_EQ(seen.size(), 39u);
}

// Every coloured background, first primitive of the upper band in colour
// printing; a slip in any of these colours would go unseen elsewhere.
TEST(defLitho, BackgroundColourOfEveryCode) {
    struct ColourCase {
        int code;
        Colour colour;
    };
    const ColourCase cases[] = {
        {3, {255, 255, 0}},    {4, {250, 131, 17}},   {5, {197, 197, 197}},  {6, {185, 185, 185}},
        {7, {210, 210, 210}},  {8, {197, 197, 197}},  {9, {0, 255, 0}},      {10, {128, 128, 255}},
        {11, {0, 255, 0}},     {15, {197, 197, 197}}, {16, {197, 197, 197}}, {17, {0, 195, 195}},
        {18, {100, 255, 255}}, {19, {255, 128, 255}}, {20, {127, 64, 127}},  {21, {128, 64, 0}},
        {22, {140, 80, 0}},    {23, {140, 80, 0}},    {24, {0, 0, 128}},     {25, {0, 128, 0}},
        {26, {50, 50, 50}},    {28, {210, 0, 0}},     {29, {210, 0, 0}},     {30, {210, 0, 0}},
        {31, {210, 0, 0}},     {32, {210, 0, 0}},     {39, {0, 255, 0}},     {40, {160, 100, 0}},
        {41, {0, 255, 0}},     {42, {160, 100, 0}},
    };
    auto isBackground = [](const RecordingCanvas::Primitive& p) {
        return p.kind == Kind::FillBox && std::abs(p.rect.left - 410.556) < 1e-6 &&
               std::abs(p.rect.right - 487.222) < 1e-6 && std::abs(p.rect.top - 80) < 1e-9 &&
               std::abs(p.rect.bottom - 90) < 1e-9;
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.code);
        const RecordingCanvas rec = paint(c.code, 0, 1);
        const auto& first = rec.primitives().at(0);
        ASSERT_TRUE(isBackground(first));
        EXPECT_EQ(*first.fill, c.colour);
    }
    // The rest have no background at all.
    for (int code : {1, 2, 12, 13, 14, 27, 33, 34, 35, 36, 38}) {
        const RecordingCanvas rec = paint(code, 0, 1);
        EXPECT_TRUE(std::none_of(rec.primitives().begin(), rec.primitives().end(), isBackground)) << code;
    }
}

// Colours and dash positions of the simple patterns, one table.
TEST(defLitho, BackgroundColoursAndDashes) {
    struct DashCase {
        int code;
        Colour background;
        double from, to; // first dash of the upper band, inches from X
    };
    const DashCase cases[] = {
        {5, {197, 197, 197}, 0.1, 0.5},
        {6, {185, 185, 185}, 0.1, 0.633},
        {7, {210, 210, 210}, 0.1, 0.388},
        {8, {197, 197, 197}, 0.1, 0.68},
        {9, {0, 255, 0}, 0.5, 0.856},
        {40, {160, 100, 0}, 0.5, 0.856},
        {10, {128, 128, 255}, 30 / 180.0, 45 / 180.0},
        {42, {160, 100, 0}, 100 / 180.0, 115 / 180.0},
    };
    for (const DashCase& c : cases) {
        SCOPED_TRACE(c.code);
        const RecordingCanvas rec = paint(c.code, 0, 1);
        ASSERT_GE(rec.primitives().size(), 2u);
        EXPECT_EQ(*rec.primitives()[0].fill, c.background);
        const auto& dash = rec.primitives()[1];
        ASSERT_EQ(dash.kind, Kind::Line);
        expectPoint(dash.points[0], 400 + 100 * c.from, 80 + 2.5);
        expectPoint(dash.points[1], 400 + 100 * c.to, 80 + 2.5);
    }
    // Claystone: three rows of three dashes at h/8, h/4 and 3h/8.
    const auto lines = paint(10, 0, 1).ofKind(Kind::Line);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_NEAR(lines[3].points[0].y, 85, 1e-9);
    EXPECT_NEAR(lines[8].points[0].y, 87.5, 1e-9);
}

// Conglomerate pebbles grow with the row (radius 3h/16), shift 0.1 inch
// between the bands and are coloured only in colour printing.
TEST(defLitho, ConglomeratePebbles) {
    const RecordingCanvas rec = paint(2, 2, 1, 0.1, 1.0); // bands 90..95 and 95..100
    const auto pebbles = rec.ofKind(Kind::Ellipse);
    ASSERT_EQ(pebbles.size(), 8u);
    EXPECT_NEAR(pebbles[0].rx, 1.875, 1e-9); // 0.01875 inch
    expectPoint(pebbles[0].points[0], 400 + 18.889 - 5, 92.5);
    expectPoint(pebbles[4].points[0], 400 + 18.889 + 5, 97.5);
    const Colour fills[] = {{255, 255, 0}, kWhite, {255, 0, 0}, {0, 255, 255}};
    const Colour outlines[] = {{255, 255, 0}, kBlack, {255, 0, 0}, {0, 255, 255}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(*pebbles[i].fill, fills[i]);
        EXPECT_EQ(pebbles[i].pen->colour, outlines[i]);
    }
    for (const auto& p : paint(2, 2, 0, 0.1, 1.0).ofKind(Kind::Ellipse)) {
        EXPECT_FALSE(p.fill.has_value());
        EXPECT_EQ(p.pen->colour, kBlack);
    }
}

// Chert triangles and metamorphic arcs keep their size whatever the row height.
TEST(defLitho, FixedSizeFiguresDoNotScale) {
    for (double h : {0.1, 0.3}) {
        SCOPED_TRACE(h);
        const RecordingCanvas chert = paint(13, 13, 0, h, 0.5 + h); // upper band top at 0.5 inch
        const auto tri = chert.ofKind(Kind::Polyline);
        ASSERT_EQ(tri.size(), 12u);
        expectPoint(tri[0].points[0], 400 + 15, 55);
        expectPoint(tri[0].points[1], 400 + 20, 55);
        expectPoint(tri[0].points[2], 400 + 17.5, 50);
        expectPoint(tri[6].points[0], 400 + 22.5, 50 + 100 * h / 2 + 5); // lower band, shifted 0.075

        const RecordingCanvas meta = paint(32, 0, 0, h, 0.5 + h);
        const auto arcs = meta.ofKind(Kind::Arc);
        ASSERT_EQ(arcs.size(), 24u);
        EXPECT_NEAR(arcs[0].rx, 4, 1e-9);
        EXPECT_NEAR(arcs[1].rx, 2, 1e-9);
        expectPoint(arcs[0].points[0], 400 + 17.5, 50 + 100 * h / 2); // on the band bottom, upper halves
        EXPECT_NEAR(arcs[0].startAngle, 0, 1e-12);
        EXPECT_NEAR(arcs[0].endAngle, std::numbers::pi, 1e-12);
        expectPoint(arcs[2].points[0], 400 + 25.5, 50); // on the band top, lower halves
        EXPECT_NEAR(arcs[2].startAngle, std::numbers::pi, 1e-12);
    }
    // Dark chert adds ten strokes from each side of every triangle.
    EXPECT_EQ(paint(14, 0, 0).ofKind(Kind::Line).size(), 6u * 20);
}

TEST(defLitho, KarstAndUnconformity) {
    const double Xp = 410.556, w = 1400.0 / 180;
    // Karst: s = h/10 = 2 px; the wavy line starts on the band top and its
    // second vertex rises 0.1 h (2 px) above it.
    const RecordingCanvas karst = paint(33, 0, 0);
    const auto lines = karst.ofKind(Kind::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].points.size(), 12u);
    expectPoint(lines[0].points[0], Xp, 80);
    expectPoint(lines[0].points[1], Xp + w, 78);
    expectPoint(lines[0].points[7], Xp + 6 * w, 86);
    expectPoint(lines[0].points[11], Xp + 10 * w, 80);
    EXPECT_EQ(karst.ofKind(Kind::Line).size(), 8u);

    // Unconformity: the same line alone with s = h/14.
    const RecordingCanvas unconformity = paint(38, 0, 0);
    ASSERT_EQ(unconformity.primitives().size(), 1u);
    const auto& u = unconformity.primitives()[0].points;
    const double s = 20.0 / 14;
    expectPoint(u[0], Xp, 90 - 5 * s);
    expectPoint(u[1], Xp + w, 90 - 6 * s);
}

TEST(defLitho, BentoniteRibbon) {
    const RecordingCanvas rec = paint(12, 0, 0);
    const auto lines = rec.ofKind(Kind::Line);
    ASSERT_EQ(lines.size(), 136u * 2 + 14); // n = 26..161, rungs at 30, 40, ... 160
    const double h = kH;
    auto wave = [h](int n) { return 100 * (h / 6) * std::sin(2 * std::numbers::pi * n / 135.0); };
    // The first segment starts from the wave's rest line.
    expectPoint(lines[0].points[0], 400 + 26 / 1.8, 80 + 100 * h / 6);
    expectPoint(lines[0].points[1], 400 + 27 / 1.8, 80 + 100 * h / 6 + wave(26));
    expectPoint(lines[1].points[1], 400 + 27 / 1.8, 80 + 100 * h / 3 + wave(26));
    // Segment n = 27 starts where n = 26 ended.
    expectPoint(lines[2].points[0], 400 + 27 / 1.8, 80 + 100 * h / 6 + wave(26));
}

TEST(defLitho, LowerBandShiftsAndTexts) {
    // Limestone joints: upper band at 22/180..., lower band at 39/180...
    const auto joints = paint(17, 17, 0).ofKind(Kind::Line);
    ASSERT_EQ(joints.size(), 2u + 4 + 2 + 4);
    expectPoint(joints[0].points[0], 400 + 12.222, 90);
    expectPoint(joints[0].points[1], 400 + 89.444, 90);
    expectPoint(joints[2].points[0], 400 + 22 / 1.8, 90);
    expectPoint(joints[2].points[1], 400 + 22 / 1.8, 80);
    expectPoint(joints[8].points[0], 400 + 39 / 1.8, 100);

    // Dolomite joints slant three 180ths either way.
    const auto dol = paint(19, 0, 0).ofKind(Kind::Line);
    expectPoint(dol[2].points[0], 400 + 19 / 1.8, 90);
    expectPoint(dol[2].points[1], 400 + 25 / 1.8, 80);

    const auto text = paint(35, 36, 0).ofKind(Kind::Text);
    ASSERT_EQ(text.size(), 2u);
    EXPECT_EQ(text[0].text, "\\?/");
    expectPoint(text[0].points[0], 442.222, 80);
    EXPECT_EQ(text[0].font, printerFont(2));
    EXPECT_EQ(text[1].text, "\\?");
    expectPoint(text[1].points[0], 476.667, 90);
}

// The same row painted on an image at 100 dpi.
TEST(defLitho, PixelsOnAnImage) {
    QImage page(120, 120, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        QPainterCanvas canvas(painter, 100, 100);
        defLitho(canvas, 3, 26, 0, kH, kY, 0);     // sandstone over coal, black and white
        defLitho(canvas, 3, 0, 1, kH, kY - kH, 0); // sandstone in colour on the row above
    }
    EXPECT_EQ(page.pixelColor(50, 95), QColor(50, 50, 50));  // coal, lower half
    EXPECT_EQ(page.pixelColor(50, 82), QColor(Qt::white));   // no sandstone background in black and white
    EXPECT_EQ(page.pixelColor(18, 85), QColor(Qt::black));   // the first dot at 33/180 inch
    EXPECT_EQ(page.pixelColor(50, 62), QColor(255, 255, 0)); // colour row above
    EXPECT_EQ(page.pixelColor(50, 75), QColor(Qt::white));   // its empty lower half
    EXPECT_EQ(page.pixelColor(95, 95), QColor(Qt::white));   // right of the column
}
