// Accessory, stringer, texture and fossil symbols: cell positions and symbol
// geometry computed by hand (1000 dpi, so 0.001 inch = 1 pixel), and pixels.
#include <gtest/gtest.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <map>
#include <numbers>
#include <sstream>

#include "plot/accessories.h"
#include "plot/printer_fonts.h"
#include "support/test_app.h"

using namespace vt::plot;
using Kind = RecordingCanvas::Kind;
using accessories::defAccs;

namespace {

// One symbol at reference (1, 1) inch: its offsets read directly as pixels past 1000.
RecordingCanvas symbol(int code, bool colour = true) {
    RecordingCanvas rec(1000, 1000);
    accessories::drawSymbol(rec, code, 1, 1, colour);
    return rec;
}

void expectAt(Point p, double dx, double dy) {
    EXPECT_NEAR(p.x, 1000 + 1000 * dx, 1e-6);
    EXPECT_NEAR(p.y, 1000 + 1000 * dy, 1e-6);
}

std::string describe(const RecordingCanvas& rec) {
    std::ostringstream out;
    for (const auto& p : rec.primitives()) {
        out << static_cast<int>(p.kind);
        for (Point q : p.points)
            out << ' ' << q.x << ',' << q.y;
        out << ' ' << p.rect.left << ',' << p.rect.top << ',' << p.rect.right << ',' << p.rect.bottom;
        out << ' ' << p.rx << ' ' << p.ry << ' ' << p.startAngle << ' ' << p.endAngle << ' ' << p.text << ';';
    }
    return out.str();
}

} // namespace

// Three cells along the row's top, three staggered along its middle, each
// lower cell 0.09375 inch right of the one above.
TEST(defAccs, SixCellsAlongTopAndMiddle) {
    RecordingCanvas rec(1000, 1000);
    defAccs(rec, {3, 3, 3, 3, 3, 3}, 4.0, 2.0, 0.2, 0); // six "argillaceous" lines from (0,0) to (0.05,0)
    const auto lines = rec.ofKind(Kind::Line);
    ASSERT_EQ(lines.size(), 6u);
    const Point expected[] = {{4187.5, 1790},  {4375, 1790},    {4562.5, 1790},
                              {4281.25, 1890}, {4468.75, 1890}, {4656.25, 1890}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(lines[i].points[0].x, expected[i].x, 1e-6) << i;
        EXPECT_NEAR(lines[i].points[0].y, expected[i].y, 1e-6) << i;
        EXPECT_NEAR(lines[i].points[1].x, expected[i].x + 50, 1e-6) << i;
        EXPECT_EQ(*lines[i].pen, (Pen{2, LineStyle::Solid, kBlack}));
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(lines[i + 3].points[0].x - lines[i].points[0].x, 93.75, 1e-6);
    // Sizes do not follow the row: a low row moves only the reference points.
    EXPECT_EQ(accessories::slotReference(4, 4.0, 2.0, 0.05).y, 2.0 - 0.025 - 0.01);
}

TEST(defAccs, CodesWithoutSymbolDrawNothing) {
    for (int code : {0, 35, 50, 60, 65, 100, 128, 150, 255})
        EXPECT_TRUE(symbol(code).primitives().empty()) << code;
    RecordingCanvas rec(1000, 1000);
    defAccs(rec, {0, 0, 0, 0, 0, 0}, 4.0, 2.0, 0.2, 1);
    EXPECT_TRUE(rec.primitives().empty());
}

// The first primitive and the count of each symbol, from the symbol table.
TEST(defAccs, SymbolGeometry) {
    struct Case {
        int code;
        Kind first;
        std::size_t count;
        double dx, dy; // first point of the first primitive
    };
    const Case cases[] = {
        {1, Kind::Line, 2, 0.0125, 0.05},
        {2, Kind::Line, 1, 0.0125, 0.05},
        {5, Kind::Line, 21, 0, 0},
        {6, Kind::Polyline, 1, 0.1111, 0.07},
        {7, Kind::Line, 2, 0, 0.05},
        {9, Kind::Line, 26, 0, 0.05},
        {10, Kind::Polyline, 1, 0, 0.05},
        {11, Kind::Polyline, 2, 0, 0.05},
        {13, Kind::Line, 2, 0.025, 0},
        {16, Kind::Polyline, 1, 0, 0.025},
        {20, Kind::Line, 3, 0.0125, 0.025},
        {21, Kind::Ellipse, 3, 0.0125, 0.0125},
        {22, Kind::Line, 16, 1 / 320.0, 0.025 - 1 / 320.0},
        {24, Kind::Box, 3, 0, 0},
        {25, Kind::Ellipse, 1, 0.025, 0.025},
        {27, Kind::Line, 1, 0, 0.025},
        {29, Kind::Point, 108, 0, 0},
        {31, Kind::Ellipse, 3, 0, 0},
        {33, Kind::Polyline, 1, 0, 0.05},
        {101, Kind::Line, 3, 0, 0.012},
        {103, Kind::Arc, 1, 0.025, 0.05},
        {104, Kind::Arc, 3, 0.025, 0.025},
        {106, Kind::Polyline, 1, 0.043, 0.05},
        {112, Kind::Polyline, 2, 0.025, 0},
        {115, Kind::Arc, 3, 0.025, 0.05},
        {117, Kind::Line, 2, 0, 0},
        {120, Kind::Polyline, 2, 0, 0.05},
        {123, Kind::Line, 5, 0, 0.0125},
        {124, Kind::Arc, 3, 0.025, 0.025},
        {125, Kind::Arc, 3, 0.025, 0.0375},
        {126, Kind::Line, 7, 0, 0.05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const RecordingCanvas rec = symbol(c.code);
        ASSERT_EQ(rec.primitives().size(), c.count);
        const auto& p = rec.primitives()[0];
        EXPECT_EQ(p.kind, c.first);
        if (p.kind == Kind::Box)
            expectAt({p.rect.left, p.rect.top}, c.dx, c.dy);
        else
            expectAt(p.points[0], c.dx, c.dy);
    }
}

TEST(defAccs, FilledSymbolsAndCircles) {
    // Carbonaceous and coal are black boxes; heavy minerals a quarter box and a line.
    const auto carb = symbol(8).primitives();
    ASSERT_EQ(carb[0].kind, Kind::FillBox);
    EXPECT_EQ(carb[0].rect, (Rect{1000, 1000, 1050, 1050}));
    EXPECT_EQ(*carb[0].fill, kBlack);
    EXPECT_EQ(symbol(32).primitives()[0].rect, (Rect{1000, 1000, 1100, 1040}));

    // Ferruginous pellets: a solid disc drawn 1 pixel wide.
    const auto pellet = symbol(14).primitives();
    ASSERT_EQ(pellet.size(), 1u);
    EXPECT_EQ(pellet[0].rx, 25);
    EXPECT_EQ(*pellet[0].fill, kBlack);
    EXPECT_EQ(pellet[0].pen->width, 1);

    // Ostracod: radius 0.03 across, half of it high.
    const auto ostracod = symbol(116).primitives();
    EXPECT_NEAR(ostracod[0].rx, 30, 1e-9);
    EXPECT_NEAR(ostracod[0].ry, 15, 1e-9);

    // Chert dark: strokes rise two to one from the base corners to the apex.
    const auto chert = symbol(9).ofKind(Kind::Line);
    expectAt(chert[2].points[0], 0.002, 0.05);
    expectAt(chert[2].points[1], 0.002, 0.046);
    expectAt(chert[25].points[1], 0.026, 0.002);

    // Silty: dots 1/360 inch apart in two squares 0.05 apart.
    const auto silt = symbol(29).primitives();
    expectAt(silt[1].points[0], 0.05, 0);
    expectAt(silt[107].points[0], 0.05 + 5 / 360.0, 8 / 360.0);
}

TEST(defAccs, ArcsRunCounterclockwise) {
    const double pi = std::numbers::pi;
    struct ArcCase {
        int code;
        std::size_t index;
        double radius, from, to;
    };
    const ArcCase cases[] = {
        {103, 0, 25, 0, pi},          {104, 0, 25, pi, 2 * pi},     {104, 1, 25, 3 * pi / 2, 2 * pi},
        {104, 2, 25, pi, 3 * pi / 2}, {117, 0, 20, pi, 2 * pi},     {122, 0, 50, 0, pi},
        {122, 1, 12.5, 0, pi},        {124, 0, 40, pi / 2, 2 * pi}, {126, 1, 17, 0, pi},
    };
    for (const ArcCase& c : cases) {
        SCOPED_TRACE(c.code);
        const auto arcs = symbol(c.code).ofKind(Kind::Arc);
        ASSERT_GT(arcs.size(), c.index);
        EXPECT_NEAR(arcs[c.index].rx, c.radius, 1e-9);
        EXPECT_NEAR(arcs[c.index].startAngle, c.from, 1e-12);
        EXPECT_NEAR(arcs[c.index].endAngle, c.to, 1e-12);
    }
    // The cephalopod is closed by its radii to the arc's two ends.
    const auto radii = symbol(124).ofKind(Kind::Line);
    ASSERT_EQ(radii.size(), 2u);
    expectAt(radii[0].points[1], 0.025, -0.015);
    expectAt(radii[1].points[1], 0.065, 0.025);
}

TEST(defAccs, LetterSymbolsUseFontTwo) {
    struct TextCase {
        int code;
        const char* text;
        double dy;
    };
    const TextCase cases[] = {{4, "B", -0.03},   {19, "K", -0.03}, {23, "p", -0.07}, {34, "m", 0},
                              {61, "e", -0.05},  {62, "C", -0.05}, {63, "L", -0.05}, {64, "cx", -0.05},
                              {111, "F", -0.03}, {127, "S", -0.03}};
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.code);
        const auto texts = symbol(c.code).ofKind(Kind::Text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, c.text);
        expectAt(texts[0].points[0], 0, c.dy);
        EXPECT_EQ(texts[0].font, printerFont(2));
    }
}

// Stringers are 0.15-inch strips; black and white keeps only their strokes.
TEST(defAccs, StringerStrips) {
    struct StripCase {
        int code;
        Colour fill;
        std::size_t strokes;
    };
    const StripCase cases[] = {
        {51, {128, 64, 0}, 5},  {52, {255, 0, 255}, 4}, {53, {64, 0, 64}, 6},
        {54, {0, 0, 255}, 4},   {55, kWhite, 3},        {56, kWhite, 3},
        {57, {255, 128, 0}, 5}, {58, {255, 255, 0}, 5}, {59, {128, 64, 0}, 4},
    };
    for (const StripCase& c : cases) {
        SCOPED_TRACE(c.code);
        const RecordingCanvas coloured = symbol(c.code, true);
        const RecordingCanvas plain = symbol(c.code, false);
        ASSERT_EQ(coloured.primitives().size(), c.strokes + 1);
        EXPECT_EQ(plain.primitives().size(), c.strokes);
        const auto& strip = coloured.primitives()[0];
        EXPECT_EQ(strip.kind, Kind::FillBox);
        EXPECT_EQ(strip.rect, (Rect{1000, 1000, 1150, 1050}));
        EXPECT_EQ(*strip.fill, c.fill);
        EXPECT_TRUE(plain.ofKind(Kind::FillBox).empty());
    }
    // Anhydritic stringer strokes lean from (c + 0.008, 0) to (c - 0.008, 0.05).
    const auto strokes = symbol(51, false).ofKind(Kind::Line);
    expectAt(strokes[2].points[0], 0.0455, 0);
    expectAt(strokes[2].points[1], 0.0295, 0.05);
}

TEST(defAccs, NodulesAndForaminiferaAlike) {
    EXPECT_EQ(describe(symbol(21)), describe(symbol(110)));
}

TEST(defAccs, PixelsOnAnImage) {
    QImage page(100, 60, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        QPainterCanvas canvas(painter, 200, 200);
        // Slot 1 at X0 + 0.1875, t = y - h - 0.01: with X0 = -0.0875, y = 0.21, h = 0.1 the
        // carbonaceous box covers x 20..30, y 20..30.
        defAccs(canvas, {8, 0, 0, 54, 0, 0}, -0.0875, 0.21, 0.1, 1);
    }
    EXPECT_EQ(page.pixelColor(25, 25), QColor(Qt::black));
    EXPECT_EQ(page.pixelColor(32, 25), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(20, 18), QColor(Qt::white));
    // Slot 4's limestone stringer: blue strip from x 38.75, y 30 for 30 x 10 pixels.
    EXPECT_EQ(page.pixelColor(45, 35), QColor(0, 0, 255));
}

// The drawings are a table by code: a code wired to no drawing, to a drawing
// twice or to another code's drawing shows here. Only nodules and foraminifera
// share one picture.
TEST(defAccs, EveryCodeWithASymbolDrawsAPictureOfItsOwn) {
    std::map<std::string, int> seen;
    int symbols = 0;
    for (int code = 0; code <= 255; ++code) {
        SCOPED_TRACE(code);
        const std::string picture = describe(symbol(code));
        EXPECT_EQ(accessories::hasSymbol(code), !picture.empty());
        if (picture.empty() || code == 110) continue;
        ++symbols;
        const auto [first, added] = seen.emplace(picture, code);
        EXPECT_TRUE(added) << "same picture as code " << first->second;
    }
    EXPECT_EQ(symbols, 34 + 9 + 4 + 26);
    EXPECT_FALSE(accessories::hasSymbol(-1));
    EXPECT_FALSE(accessories::hasSymbol(256));
}
