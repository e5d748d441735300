/*
 * Draws the small vector symbols of the printed lithology column: accessories 1–34, stringers
 * 51–59, letter textures 61–64 and fossils 101–127. Each symbol is a captureless lambda in one of
 * four constexpr tables. The tables are merged at compile time into a 256-slot array indexed by
 * code, and an empty slot means no symbol. drawSymbol looks a code up and runs its drawing through
 * a Cell. A Cell offsets symbol-local inch coordinates by a reference point and converts them to
 * printer units with Inches, using one two-pixel black pen. defAccs places a row's six codes at
 * the six positions slotReference gives.
 */
#include "plot/accessories.h"

#include <numbers>
#include <optional>
#include <span>
#include <vector>

#include "plot/printer_fonts.h"

namespace vt::plot::accessories {
namespace {

// Every Cell stroke uses this width. Only disc takes its own pen width.
constexpr double kLineWidth = 2; // printer pixels, every cell
constexpr double kPi = std::numbers::pi;

// A symbol's strokes in inches relative to its reference point, x right, t down.
class Cell {
public:
    // The Cell keeps a reference to the canvas, so it must not outlive it. The Inches built from
    // the same canvas does the inch-to-printer conversion.
    Cell(Canvas& canvas, double x, double t) : canvas_(canvas), in_(canvas), x_(x), t_(t) {}

    // Every stroke helper passes its coordinates through here or through in_.box, so the
    // reference-point offset is applied exactly once.
    Point at(double dx, double dy) const { return in_.at(x_ + dx, t_ + dy); }
    void line(double x1, double y1, double x2, double y2) { canvas_.drawLine(at(x1, y1), at(x2, y2), pen_); }
    // The incoming Points are offsets in inches and are converted one by one, so a symbol's
    // polyline is written in the same units as its lines.
    void polyline(std::initializer_list<Point> pts) {
        std::vector<Point> px;
        for (Point p : pts)
            px.push_back(at(p.x, p.y));
        canvas_.drawPolyline(px, pen_);
    }
    // A fill has no pen and so no outline. The colour defaults to black, and only the stringers
    // pass their strip colours.
    void fill(double x1, double y1, double x2, double y2, Colour c = kBlack) {
        canvas_.fillBox(in_.box(x_ + x1, t_ + y1, x_ + x2, t_ + y2), c);
    }
    void box(double x1, double y1, double x2, double y2) {
        canvas_.drawBox(in_.box(x_ + x1, t_ + y1, x_ + x2, t_ + y2), pen_);
    }
    void circle(double cx, double cy, double r) { canvas_.drawCircle(at(cx, cy), in_.radius(r), pen_); }
    // Both outline and fill are black, and the caller chooses the outline width. Symbol 14 passes
    // 1 pixel, thinner than kLineWidth.
    void disc(double cx, double cy, double r, double penWidth) {
        const double rr = in_.radius(r);
        canvas_.drawEllipse(at(cx, cy), rr, rr, Pen{penWidth, LineStyle::Solid, kBlack}, kBlack);
    }
    // For example, r 0.03 with aspect 0.5 gives rx 0.03 and ry 0.015 (wide), while aspect 2 gives
    // rx 0.015 and ry 0.03 (tall).
    void ellipse(double cx, double cy, double r, double aspect) {
        // The radius is the longer axis: across for a flat ellipse.
        const double rx = aspect <= 1 ? r : r / aspect;
        const double ry = aspect <= 1 ? r * aspect : r;
        // A fill of std::nullopt draws the outline only.
        canvas_.drawEllipse(at(cx, cy), in_.radius(rx), in_.radius(ry), pen_, std::nullopt);
    }
    // The angles are passed straight through, and the fossil table gives them in radians as
    // multiples of kPi.
    void arc(double cx, double cy, double r, double from, double to) {
        const double rr = in_.radius(r);
        canvas_.drawArc(at(cx, cy), rr, rr, from, to, pen_);
    }
    void dot(double dx, double dy) { canvas_.drawPoint(at(dx, dy), pen_); }
    // t grows downward, so callers pass negative dy values (−0.03 to −0.07) to raise the text's
    // anchor above the reference point.
    void text(double dx, double dy, const char* s) {
        canvas_.drawText(at(dx, dy), s, printerFont(2), kBlack);
    }

private:
    Canvas& canvas_;
    Inches in_;
    double x_, t_;
    Pen pen_{kLineWidth, LineStyle::Solid, kBlack};
};

// The fourth point returns to the first, which closes the outline. The base lies on the cell
// bottom and the apex sits at the top centre.
void triangle(Cell& c) {
    c.polyline({{0, 0.05}, {0.05, 0.05}, {0.025, 0}, {0, 0.05}});
}

void plusSign(Cell& c) {
    c.line(0.025, 0, 0.025, 0.05);
    c.line(0, 0.025, 0.05, 0.025);
}

// The centres are 0.02 apart and each radius is 0.015, so the three circles overlap one another.
void nodules(Cell& c) {
    c.circle(0.0125, 0.0125, 0.015);
    c.circle(0.0325, 0.0125, 0.015);
    c.circle(0.025, 0.0325, 0.015);
}

// Stringers: a strip 0.15 inch long, filled only in colour printing.
void strip(Cell& c, bool colour, Colour fillColour, bool bottomLine) {
    // The fill comes first so that the strip's outline lines are drawn over it and stay visible.
    if (colour) c.fill(0, 0, 0.15, 0.05, fillColour);
    c.line(0, 0, 0.15, 0);
    if (bottomLine) c.line(0, 0.05, 0.15, 0.05);
}

// Each stroke spans the full 0.05 height, with its top 0.008 right and its bottom 0.008 left of
// the centre. Symbol 59 draws the opposite lean inline.
void backslashes(Cell& c, std::initializer_list<double> centres) {
    for (double x : centres)
        c.line(x + 0.008, 0, x - 0.008, 0.05);
}

// A symbol's strokes relative to its reference point; colour is set in colour printing.
using DrawSymbol = void (*)(Cell& c, bool colour);
// The lambdas capture nothing, so each converts to a plain function pointer. That is what lets
// these tables, and the merged lookup, be constexpr.
struct SymbolDrawing {
    int code;
    DrawSymbol draw;
};

// Accessories: a 0.05-inch cell of minerals, grains and cements.
constexpr SymbolDrawing kAccessories[] = {
    {1,
     [](Cell& c, bool) {
         c.line(0.0125, 0.05, 0.0375, 0);
         c.line(0.0325, 0.05, 0.0575, 0);
     }},
    {2, [](Cell& c, bool) { c.line(0.0125, 0.05, 0.0375, 0); }},
    {3, [](Cell& c, bool) { c.line(0, 0, 0.05, 0); }},
    {4, [](Cell& c, bool) { c.text(0, -0.03, "B"); }},
    {5,
     [](Cell& c, bool) {
         // The loop draws 21 parallel strokes whose start points run from 0 to 0.04 in 0.002
         // steps. Each stroke slants 0.025 right over 0.04 down, which makes a hatched band wider
         // than the cell.
         for (int i = 0; i <= 20; ++i)
             c.line(0.002 * i, 0, 0.002 * i + 0.025, 0.04);
     }},
    {6,
     [](Cell& c, bool) {
         // This stepped outline lies wholly to the right of and below the reference point, from
         // 0.0556 to 0.1111 across and 0.05 to 0.07 down.
         c.polyline({{0.1111, 0.07},
                     {0.0833, 0.07},
                     {0.0833, 0.066},
                     {0.0556, 0.066},
                     {0.0556, 0.06},
                     {0.0722, 0.06},
                     {0.0722, 0.05},
                     {0.1111, 0.05},
                     {0.1111, 0.07}});
     }},
    {7,
     [](Cell& c, bool) {
         c.line(0, 0.05, 0.05, 0.05);
         c.line(0.025, 0.05, 0.025, 0);
     }},
    {8, [](Cell& c, bool) { c.fill(0, 0, 0.05, 0.05); }},
    {9,
     [](Cell& c, bool) {
         // Strokes from both base corners inward until they meet at the apex.
         for (int i = 0; 0.002 * i <= 0.025 + 1e-9; ++i) {
             // i runs from 0 to 12, so the last d is 0.024 and the tallest strokes are 0.048 high,
             // just short of the apex.
             const double d = 0.002 * i;
             c.line(d, 0.05, d, 0.05 - 2 * d);
             c.line(0.05 - d, 0.05, 0.05 - d, 0.05 - 2 * d);
         }
     }},
    {10, [](Cell& c, bool) { triangle(c); }},
    {11,
     [](Cell& c, bool) {
         triangle(c);
         c.box(0, 0, 0.05, 0.05);
     }},
    {12,
     [](Cell& c, bool) {
         c.line(0, 0.05, 0.05, 0.05);
         c.line(0.0125, 0.05, 0.0375, 0);
     }},
    {13, [](Cell& c, bool) { plusSign(c); }},
    {14, [](Cell& c, bool) { c.disc(0.025, 0.025, 0.025, 1); }},
    {15,
     [](Cell& c, bool) {
         c.line(0, 0.05, 0.05, 0.05);
         c.line(0.0125, 0, 0.0325, 0.05);
     }},
    {16,
     [](Cell& c, bool) {
         c.polyline({{0, 0.025}, {0.0125, 0}, {0.025, 0.025}, {0.0375, 0.05}, {0.05, 0.025}});
     }},
    {17,
     [](Cell& c, bool) {
         c.line(0, 0, 0.025, 0.05);
         c.line(0.025, 0, 0.05, 0.05);
     }},
    {18,
     [](Cell& c, bool) {
         c.fill(0, 0, 0.025, 0.025);
         c.line(0.025, 0, 0.025, 0.05);
     }},
    {19, [](Cell& c, bool) { c.text(0, -0.03, "K"); }},
    {20,
     [](Cell& c, bool) {
         c.line(0.0125, 0.025, 0.0375, 0.025);
         c.line(0.0125, 0, 0.0375, 0.05);
         c.line(0.0125, 0.05, 0.0375, 0);
     }},
    {21, [](Cell& c, bool) { nodules(c); }},
    {22,
     [](Cell& c, bool) {
         // There are two groups, at x offsets 0 and 0.025. In each group, stroke i stands at base
         // + i/320 and its mirror stands at base + (9−i)/320. Both are 2i/320 tall and centred on
         // t 0.025, so each group forms a diamond of vertical strokes, tallest in the middle.
         for (double base : {0.0, 0.025})
             for (int i = 1; i <= 4; ++i) {
                 const double d = i / 320.0;
                 c.line(base + d, 0.025 - d, base + d, 0.025 + d);
                 c.line(base + (9 - i) / 320.0, 0.025 - d, base + (9 - i) / 320.0, 0.025 + d);
             }
     }},
    {23, [](Cell& c, bool) { c.text(0, -0.07, "p"); }},
    {24,
     [](Cell& c, bool) {
         c.box(0, 0, 0.05, 0.05);
         plusSign(c);
     }},
    {25, [](Cell& c, bool) { c.circle(0.025, 0.025, 0.015); }},
    {26,
     [](Cell& c, bool) {
         c.fill(0, 0.03, 0.02, 0.05);
         c.fill(0.03, 0, 0.05, 0.02);
     }},
    {27, [](Cell& c, bool) { c.line(0, 0.025, 0.15, 0.025); }},
    {28,
     [](Cell& c, bool) {
         c.polyline({{0, 0.0375}, {0.025, 0}, {0.05, 0.0375}});
     }},
    {29,
     [](Cell& c, bool) {
         // Each of the two 6 by 9 dot grids has a 1/360-inch pitch. The second grid repeats the
         // first 0.05 inch to the right.
         for (int i = 0; i <= 5; ++i)
             for (int j = 0; j <= 8; ++j) {
                 c.dot(i / 360.0, j / 360.0);
                 c.dot(0.05 + i / 360.0, j / 360.0);
             }
     }},
    {30,
     [](Cell& c, bool) {
         c.polyline({{0.0125, 0}, {0.025, 0.05}, {0.0375, 0}});
     }},
    {31,
     [](Cell& c, bool) {
         c.circle(0, 0, 0.016);
         // The circles are centred on the two top corners and the bottom centre, so each extends
         // outside the 0.05 cell.
         c.circle(0.05, 0, 0.016);
         c.circle(0.025, 0.05, 0.016);
     }},
    {32, [](Cell& c, bool) { c.fill(0, 0, 0.1, 0.04); }},
    {33,
     [](Cell& c, bool) {
         c.polyline({{0, 0.05}, {0.05, 0.05}, {0, 0}});
     }},
    {34, [](Cell& c, bool) { c.text(0, 0, "m"); }},
};

// Stringers: a strip 0.15 inch long; colour fills only in colour printing.
constexpr SymbolDrawing kStringers[] = {
    {51,
     [](Cell& c, bool colour) {
         // The strip's fill colours are given as RGB and are used only when colour is true.
         // Black-and-white printing keeps just the strokes.
         strip(c, colour, {128, 64, 0}, true);
         backslashes(c, {0.0375, 0.075, 0.1125});
     }},
    {52,
     [](Cell& c, bool colour) {
         strip(c, colour, {255, 0, 255}, true);
         backslashes(c, {0.048, 0.096});
     }},
    {53,
     [](Cell& c, bool colour) {
         strip(c, colour, {64, 0, 64}, true);
         // Four diagonals, each 0.0375 wide, run end to end across the full 0.15-inch strip.
         for (int i = 0; i <= 3; ++i)
             c.line(0.0375 * i, 0, 0.0375 * (i + 1), 0.05);
     }},
    {54,
     [](Cell& c, bool colour) {
         strip(c, colour, {0, 0, 255}, true);
         c.line(0.048, 0, 0.048, 0.05);
         c.line(0.096, 0, 0.096, 0.05);
     }},
    {55,
     [](Cell& c, bool colour) {
         // Symbols 55 and 56 pass a white fill and omit the bottom line, so only the top edge and
         // the inner strokes show.
         strip(c, colour, kWhite, false);
         c.line(0.048, 0, 0.048, 0.05);
         c.line(0.096, 0, 0.096, 0.05);
     }},
    {56,
     [](Cell& c, bool colour) {
         strip(c, colour, kWhite, false);
         backslashes(c, {0.048, 0.096});
     }},
    {57,
     [](Cell& c, bool colour) {
         // Symbols 57 and 58 draw their own fill and a closed outline instead of calling strip, so
         // all four sides show.
         if (colour) c.fill(0, 0, 0.15, 0.05, {255, 128, 0});
         c.box(0, 0, 0.15, 0.05);
         for (int i = 1; i <= 2; ++i) {
             // The upper dots fall at x 0.03 and 0.06 and the lower dots at 0.09 and 0.12, which
             // staggers them along the strip.
             c.dot(0.03 * i, 0.016);
             c.dot(0.03 * (i + 2), 0.033);
         }
     }},
    {58,
     [](Cell& c, bool colour) {
         if (colour) c.fill(0, 0, 0.15, 0.05, {255, 255, 0});
         c.box(0, 0, 0.15, 0.05);
         for (int i = 1; i <= 2; ++i) {
             // The upper dots fall at x 0.038 and 0.088 and the lower dots at 0.062 and 0.112.
             c.dot(0.05 * i - 0.012, 0.016);
             c.dot(0.05 * i + 0.012, 0.033);
         }
     }},
    {59,
     [](Cell& c, bool colour) {
         strip(c, colour, {128, 64, 0}, true);
         for (double x : {0.048, 0.096})
             c.line(x + 0.008, 0.05, x - 0.008, 0);
     }},
};

// Textures written as letters.
constexpr SymbolDrawing kLetters[] = {
    {61, [](Cell& c, bool) { c.text(0, -0.05, "e"); }},
    {62, [](Cell& c, bool) { c.text(0, -0.05, "C"); }},
    {63, [](Cell& c, bool) { c.text(0, -0.05, "L"); }},
    {64, [](Cell& c, bool) { c.text(0, -0.05, "cx"); }},
};

// Fossils.
constexpr SymbolDrawing kFossils[] = {
    {110, [](Cell& c, bool) { nodules(c); }},
    {101,
     [](Cell& c, bool) {
         c.line(0, 0.012, 0.05, 0.012);
         c.line(0, 0.038, 0.05, 0.038);
         c.fill(0.0125, 0.012, 0.0375, 0.038);
     }},
    {102,
     [](Cell& c, bool) {
         c.polyline({{0, 0.0125}, {0.05, 0.0125}, {0.025, 0.0375}, {0.0125, 0.025}, {0.0125, 0.0125}});
     }},
    {103, [](Cell& c, bool) { c.arc(0.025, 0.05, 0.025, 0, kPi); }},
    {104,
     [](Cell& c, bool) {
         // A half circle is drawn with two quarter arcs centred on the top corners. Together they
         // meet the half circle's ends at the cell edges.
         c.arc(0.025, 0.025, 0.025, kPi, 2 * kPi);
         c.arc(0, 0, 0.025, 3 * kPi / 2, 2 * kPi);
         c.arc(0.05, 0, 0.025, kPi, 3 * kPi / 2);
     }},
    {105,
     [](Cell& c, bool) {
         c.line(0.025, 0.05, 0.025, 0.025);
         c.arc(0.0375, 0.025, 0.0125, 0, kPi);
         c.arc(0.0125, 0.025, 0.0125, 0, kPi);
     }},
    {106,
     [](Cell& c, bool) {
         c.polyline({{0.043, 0.05},
                     {0.043, 0.018},
                     {0.0125, 0},
                     {0, 0},
                     {0, 0.025},
                     {0.018, 0.018},
                     {0.043, 0.025},
                     {0.043, 0.05}});
     }},
    {107,
     [](Cell& c, bool) {
         c.circle(0.025, 0.025, 0.025);
         c.fill(0.02, 0.02, 0.03, 0.03);
     }},
    {108,
     [](Cell& c, bool) {
         c.polyline({{0.025, 0.0125},
                     {0.0125, 0},
                     {0, 0.0125},
                     {0.025, 0.05},
                     {0.05, 0.0125},
                     {0.0375, 0},
                     {0.025, 0.0125}});
     }},
    {109,
     [](Cell& c, bool) {
         c.polyline({{0.05, 0}, {0.0125, 0.05}, {0, 0.025}, {0.0125, 0}, {0.05, 0.05}});
     }},
    {111, [](Cell& c, bool) { c.text(0, -0.03, "F"); }},
    {112,
     [](Cell& c, bool) {
         c.polyline({{0.025, 0}, {0, 0.0375}, {0.025, 0.05}, {0.05, 0.0375}, {0.025, 0}});
         c.line(0.025, 0.05, 0.0375, 0.025);
     }},
    {113,
     [](Cell& c, bool) {
         c.polyline({{0.0125, 0.0125}, {0.025, 0.025}, {0.025, 0.05}});
         c.line(0.025, 0.025, 0.0375, 0.0125);
     }},
    {114,
     [](Cell& c, bool) {
         c.circle(0.025, 0.025, 0.0125);
         c.line(0.025, 0.0125, 0.025, 0);
         c.line(0.025, 0.05, 0.025, 0.0375);
     }},
    {115,
     [](Cell& c, bool) {
         c.arc(0.025, 0.05, 0.05, 0, kPi);
         c.fill(0.02, 0.025, 0.03, 0.05);
         c.line(0.025, 0.05, 0.025, 0);
     }},
    {116, [](Cell& c, bool) { c.ellipse(0.025, 0.025, 0.03, 0.5); }},
    {117,
     [](Cell& c, bool) {
         c.line(0, 0, 0.05, 0);
         c.arc(0.025, 0, 0.02, kPi, 2 * kPi);
     }},
    {118,
     [](Cell& c, bool) {
         c.circle(0.025, 0.025, 0.0125);
         c.line(0, 0.05, 0.0187, 0.0375);
         c.line(0.0375, 0.0125, 0.05, 0);
     }},
    {119,
     [](Cell& c, bool) {
         c.circle(0.025, 0.025, 0.0125);
         c.line(0, 0.025, 0.0125, 0.025);
         c.line(0.0375, 0.025, 0.05, 0.025);
     }},
    {120,
     [](Cell& c, bool) {
         c.polyline({{0, 0.05}, {0.0125, 0.0125}, {0.025, 0}, {0.0375, 0.0125}, {0.05, 0.025}, {0, 0.05}});
         c.polyline({{0.05, 0}, {0.0375, 0.0125}, {0, 0.05}});
     }},
    {121,
     [](Cell& c, bool) {
         c.polyline({{0, 0.025},
                     {0.025, 0.05},
                     {0.05, 0.025},
                     {0, 0.025},
                     {0, 0.0125},
                     {0.025, 0},
                     {0.05, 0.0125},
                     {0.05, 0.025}});
     }},
    {122,
     [](Cell& c, bool) {
         c.arc(0.025, 0.05, 0.05, 0, kPi);
         c.arc(0.025, 0.05, 0.0125, 0, kPi);
         c.line(0.025, 0.05, 0.05, 0.0125);
     }},
    {123,
     [](Cell& c, bool) {
         c.line(0, 0.0125, 0.05, 0.0125);
         c.line(0, 0.0375, 0.05, 0.0375);
         for (double x : {0.0125, 0.025, 0.0375})
             c.line(x, 0.0125, x, 0.0375);
     }},
    {124,
     [](Cell& c, bool) {
         // The arc sweeps three quarters of a turn with radius 0.04, reaching beyond the 0.05
         // cell. The two radii close the missing quarter.
         c.arc(0.025, 0.025, 0.04, kPi / 2, 2 * kPi);
         c.line(0.025, 0.025, 0.025, 0.025 - 0.04); // radius to the start, straight up
         c.line(0.025, 0.025, 0.025 + 0.04, 0.025); // radius to the end, to the right
     }},
    {125,
     [](Cell& c, bool) {
         c.arc(0.025, 0.0375, 0.0375, 0, kPi);
         c.arc(0.025, 0.0375, 0.0125, 0, kPi);
         c.fill(0.02, 0.0375, 0.03, 0.0425);
     }},
    {126,
     [](Cell& c, bool) {
         c.line(0, 0.05, 0.05, 0.05);
         for (double x : {0.008, 0.016, 0.033, 0.04})
             c.line(x, 0.05, x, 0.025);
         c.arc(0.025, 0.025, 0.009, 0, kPi);
         c.arc(0.025, 0.025, 0.017, 0, kPi);
     }},
    {127, [](Cell& c, bool) { c.text(0, -0.03, "S"); }},
};
// One drawing per code; codes without a symbol hold none.
constexpr std::array<DrawSymbol, 256> kDrawings = [] {
    // Slots start null. Each table entry fills the slot of its code, so the order of tables and
    // entries does not matter. If a code appeared twice, the later entry would win.
    std::array<DrawSymbol, 256> byCode{};
    for (auto table :
         {std::span<const SymbolDrawing>(kAccessories), std::span<const SymbolDrawing>(kStringers),
          std::span<const SymbolDrawing>(kLetters), std::span<const SymbolDrawing>(kFossils)})
        for (const SymbolDrawing& s : table)
            byCode[std::size_t(s.code)] = s.draw;
    return byCode;
}();

} // namespace

bool hasSymbol(int code) {
    // The range check comes before the lookup. For example, 300 and −1 both give false without
    // indexing, and 0 or 35 give false because their slots are empty.
    return code >= 0 && code < int(kDrawings.size()) && kDrawings[std::size_t(code)] != nullptr;
}

// y is the row bottom and h the row height. Slots 1–3 sit 0.01 inch above the row top, and slots
// 4–6 sit 0.01 above the middle, shifted half a step (0.09375) right. For example, X0 1, y 5 and h
// 0.2 put slot 2 at (1.375, 4.79) and slot 5 at (1.46875, 4.89). Any slot outside 1–5 takes slot
// 6's place.
Point slotReference(int slot, double X0, double y, double h) {
    switch (slot) {
    case 1:
        return {X0 + 0.1875, y - h - 0.01};
    case 2:
        return {X0 + 0.375, y - h - 0.01};
    case 3:
        return {X0 + 0.5625, y - h - 0.01};
    case 4:
        return {X0 + 0.28125, y - h / 2 - 0.01};
    case 5:
        return {X0 + 0.46875, y - h / 2 - 0.01};
    default:
        return {X0 + 0.65625, y - h / 2 - 0.01};
    }
}

void drawSymbol(Canvas& canvas, int code, double x, double t, bool colour) {
    // Because of this check, callers may pass any code without testing it first.
    if (!hasSymbol(code)) return;
    Cell c(canvas, x, t);
    kDrawings[std::size_t(code)](c, colour);
}

void defAccs(Canvas& canvas, const std::array<std::uint8_t, 6>& codes, double X0, double y, double h,
             int colour) {
    // Font 2 is passed with each text, so the caller's font is never changed
    // and there is nothing to restore afterwards.
    for (int slot = 1; slot <= 6; ++slot) {
        // Codes are std::uint8_t, so they always fall inside the 256-slot table. Code 0, or any
        // other code without a drawing, leaves its slot empty.
        const int code = codes[static_cast<std::size_t>(slot - 1)];
        if (!hasSymbol(code)) continue;
        const Point ref = slotReference(slot, X0, y, h);
        // Only a colour value of exactly 1 turns on the stringer fills. Any other value prints in
        // black and white.
        drawSymbol(canvas, code, ref.x, ref.y, colour == 1);
    }
}

} // namespace vt::plot::accessories
