/*
 * Draws the vector patterns of the lithology column. Each row is split into an upper and a lower
 * band, each half the row height. A band gets an optional background colour and then the strokes
 * listed for its code. Band wraps the canvas and converts offsets from the column origin into
 * device positions, most of them given through n180 as 180ths of an inch. defLitho calls
 * paintLithologyBand once per band, and the lower band shifts several patterns sideways so that
 * stacked rows interlock.
 */
#include "plot/lithologies.h"

#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <span>
#include <vector>

#include "plot/printer_fonts.h"

namespace vt::plot::Lithologies {
namespace {

// Every pen in the file uses this width, so the strokes match the lines the depth column painters
// draw.
constexpr double kLineWidth = 2; // printer pixels, every pass
// Horizontal extent of the band background, measured from the column origin.
constexpr double kBackgroundLeft = 0.10556;
constexpr double kBackgroundRight = 0.87222;

// Everything is placed in inches from the column origin X and the band top T.
class Band {
public:
    // h is the full row height, so the band bottom B_ lies h/2 below the top T.
    Band(Canvas& canvas, double X, double T, double h)
        : canvas_(canvas), in_(canvas), X_(X), T_(T), h_(h), B_(T + h / 2) {}

    double T() const { return T_; }
    double B() const { return B_; }
    double h() const { return h_; }

    // dx is relative to the column origin, while yAbs is already an absolute page position in
    // inches.
    Point at(double dx, double yAbs) const { return in_.at(X_ + dx, yAbs); }
    void line(double dx1, double y1, double dx2, double y2) {
        canvas_.drawLine(at(dx1, y1), at(dx2, y2), pen_);
    }
    void hline(double y, double dx1, double dx2) { line(dx1, y, dx2, y); }
    void vline(double dx, double y1, double y2) { line(dx, y1, dx, y2); }
    void dot(double dx, double yAbs) { canvas_.drawPoint(at(dx, yAbs), pen_); }
    void polyline(const std::vector<Point>& inchPoints) {
        std::vector<Point> px;
        px.reserve(inchPoints.size());
        for (Point p : inchPoints)
            px.push_back(at(p.x, p.y));
        canvas_.drawPolyline(px, pen_);
    }
    void fill(double dx1, double y1, double dx2, double y2, Colour c) {
        canvas_.fillBox(in_.box(X_ + dx1, y1, X_ + dx2, y2), c);
    }
    void background(Colour c) { fill(kBackgroundLeft, T_, kBackgroundRight, B_, c); }
    void circle(double dx, double yAbs, double r, std::optional<Pen> outline, std::optional<Colour> fill) {
        // The radius goes through Inches::radius instead of at(), since it is a length and not a
        // position.
        const double rr = in_.radius(r);
        canvas_.drawEllipse(at(dx, yAbs), rr, rr, outline, fill);
    }
    void arc(double dx, double yAbs, double r, double from, double to) {
        const double rr = in_.radius(r);
        canvas_.drawArc(at(dx, yAbs), rr, rr, from, to, pen_);
    }
    void text(double dx, double yAbs, const char* s) {
        canvas_.drawText(at(dx, yAbs), s, printerFont(2), kBlack);
    }

private:
    Canvas& canvas_;
    Inches in_;
    double X_, T_, h_, B_;
    Pen pen_{kLineWidth, LineStyle::Solid, kBlack};
};

// Converts a count of 180ths of an inch into inches; for example, n180(90) is 0.5.
constexpr double n180(double n) {
    return n / 180.0;
}

// has is false for codes that get no background colour.
struct Shade {
    bool has;
    Colour colour;
};

// Background colour of each code in colour printing; coal is the exception
// that is shaded in black and white too.
Shade backgroundOf(int code) {
    switch (code) {
    case 3:
        return {true, {255, 255, 0}};
    case 4:
        return {true, {250, 131, 17}};
    case 5:
    case 8:
        return {true, {197, 197, 197}};
    case 6:
        return {true, {185, 185, 185}};
    case 7:
        return {true, {210, 210, 210}};
    case 9:
    case 39:
    case 11:
    case 41:
        return {true, {0, 255, 0}};
    case 10:
        return {true, {128, 128, 255}};
    case 15:
    case 16:
        return {true, {197, 197, 197}};
    case 17:
        return {true, {0, 195, 195}};
    case 18:
        return {true, {100, 255, 255}};
    case 19:
        return {true, {255, 128, 255}};
    case 20:
        return {true, {127, 64, 127}};
    case 21:
        return {true, {128, 64, 0}};
    case 22:
    case 23:
        return {true, {140, 80, 0}};
    case 24:
        return {true, {0, 0, 128}};
    case 25:
        return {true, {0, 128, 0}};
    case 28:
    case 29:
    case 30:
    case 31:
    case 32:
        return {true, {210, 0, 0}};
    case 40:
    case 42:
        return {true, {160, 100, 0}};
    default:
        return {false, {}};
    }
}

// Dashes sit on three rows at h/8, h/4 and 3h/8 below the top, which is the quarter, middle and
// three-quarter line of the h/2 band. Each dash is 15/180 in long and starts at one of the given
// positions.
void dashRows(Band& b, std::initializer_list<int> starts) {
    for (double y : {b.T() + b.h() / 8, b.T() + b.h() / 4, b.T() + 3 * b.h() / 8})
        for (int n : starts)
            b.hline(y, n180(n), n180(n + 15));
}

// Lines along the band's top and bottom edges. The brick patterns draw their joints between them.
void brickCourses(Band& b) {
    b.hline(b.B(), 0.12222, 0.89444);
    b.hline(b.T(), 0.12222, 0.89444);
}

// The breccia fragments: x from X + 1/12, y in band heights from T.
void breccia(Band& b) {
    // Each fragment is an open list of vertices; pushing the first vertex again closes the
    // outline.
    static const std::vector<std::vector<Point>> kFragments = {
        {{0.1111, 0.25},
         {0.0833, 0.25},
         {0.0833, 0.35},
         {0.0556, 0.35},
         {0.0556, 0.5},
         {0.0722, 0.5},
         {0.0722, 0.75},
         {0.1111, 0.75}},
        {{0.25, 0.34},
         {0.2389, 0.5},
         {0.25, 0.5},
         {0.25, 0.7},
         {0.2611, 0.6},
         {0.2889, 0.7},
         {0.2778, 0.6},
         {0.2889, 0.5}},
        {{0.4722, 0.25},
         {0.4444, 0},
         {0.4167, 0.5},
         {0.4611, 0.5},
         {0.4722, 0.4},
         {0.4833, 0.6},
         {0.5056, 0.4}},
        {{0.6667, 0.3},
         {0.6389, 0.25},
         {0.6389, 0.5},
         {0.6667, 0.5},
         {0.6667, 0.6},
         {0.6944, 0.6},
         {0.7111, 0.4}},
    };
    // Band height is half the row height, so the y fractions of the fragments span the band.
    const double bandHeight = b.h() / 2;
    for (const auto& fragment : kFragments) {
        std::vector<Point> pts;
        for (Point v : fragment)
            pts.push_back({1.0 / 12 + v.x, b.T() + v.y * bandHeight});
        pts.push_back(pts.front());
        b.polyline(pts);
    }
}

void conglomerate(Band& b, bool lower, bool colour) {
    // The lower band moves its pebbles right and the upper band moves them left, so rows
    // alternate.
    const double shift = lower ? 0.05 : -0.05;
    // The radius 3h/16 gives a diameter of 3h/8, which fits inside the h/2 band centred at T +
    // h/4.
    const double r = 3 * b.h() / 16;
    const double yc = b.T() + b.h() / 4;
    const std::array<double, 4> xs{0.18889, 0.37778, 0.56667, 0.75556};
    // Fill colours, taken in order for the four pebbles in colour printing.
    const std::array<Colour, 4> fills{Colour{255, 255, 0}, kWhite, Colour{255, 0, 0}, Colour{0, 255, 255}};
    for (std::size_t i = 0; i < xs.size(); ++i) {
        if (colour) {
            // The white pebble is outlined in black so that it shows on paper.
            const Colour outline = i == 1 ? kBlack : fills[i];
            b.circle(xs[i] + shift, yc, r, Pen{kLineWidth, LineStyle::Solid, outline}, fills[i]);
        } else {
            // Black and white prints only black outlines, with no fill.
            b.circle(xs[i] + shift, yc, r, Pen{kLineWidth, LineStyle::Solid, kBlack}, std::nullopt);
        }
    }
}

void bentonite(Band& b) {
    const double h = b.h();
    // A sine wave with amplitude h/6 and a period of 135 steps of 1/180 in.
    auto w = [h](int n) { return (h / 6) * std::sin(2 * std::numbers::pi * n / 135.0); };
    double previous = 0;
    // The two waves are drawn one segment at a time, carrying the previous offset forward. Every
    // tenth step adds a vertical tie between the waves.
    for (int n = 26; n <= 161; ++n) {
        const double now = w(n);
        b.line(n180(n), b.T() + h / 6 + previous, n180(n + 1), b.T() + h / 6 + now);
        b.line(n180(n), b.T() + h / 3 + previous, n180(n + 1), b.T() + h / 3 + now);
        if (n % 10 == 0) b.vline(n180(n), b.T() + h / 6 + now, b.T() + h / 3 + now);
        previous = now;
    }
}

void chert(Band& b, bool lower, bool filled) {
    // The lower band moves its triangles half a spacing (0.075 of 0.15 in) to the right.
    const double shift = lower ? 0.075 : 0;
    for (int i = 1; i <= 6; ++i) {
        const double x = 0.15 * i + shift;
        // Each triangle is 0.05 in wide and 0.05 in high, with its apex on the band top. Repeating
        // the first point closes it.
        b.polyline({{x, b.T() + 0.05}, {x + 0.05, b.T() + 0.05}, {x + 0.025, b.T()}, {x, b.T() + 0.05}});
        if (!filled) continue;
        // Ten pairs of vertical lines, stepping 1/360 in inward from each base corner. Each line
        // ends on the slanted side, which shades the triangle.
        for (int k = 0; k < 10; ++k) {
            const double d = k / 360.0;
            const double top = b.T() + 0.05 - 2 * d; // the sides rise two to one
            b.vline(x + d, b.T() + 0.05, top);
            b.vline(x + 0.05 - d, b.T() + 0.05, top);
        }
    }
}

void marlstone(Band& b, bool lower, bool slanted) {
    // The upper and lower sets are offset by 17/180 in, so the marks of adjacent bands stagger.
    const std::initializer_list<int> upper{27, 61, 95, 129};
    const std::initializer_list<int> lowerSet{44, 78, 112};
    // The top stroke sits 0.02 in below the band top. The two legs under it reach the band bottom,
    // either vertical or leaning left by 5/180 in.
    const double top = b.T() + 0.02;
    for (int n : lower ? lowerSet : upper) {
        b.hline(top, n180(n), n180(n + 15));
        if (slanted) {
            b.line(n180(n + 5), top, n180(n), b.B());
            b.line(n180(n + 10), top, n180(n + 5), b.B());
        } else {
            b.vline(n180(n + 5), top, b.B());
            b.vline(n180(n + 10), top, b.B());
        }
    }
}

void limestone(Band& b, bool lower, bool slanted) {
    brickCourses(b);
    // Joint positions of the upper and lower sets are offset by 17/180 in, so the bricks stagger
    // like a wall.
    const std::initializer_list<int> upper{22, 56, 90, 124};
    const std::initializer_list<int> lowerSet{39, 73, 107, 141};
    for (int n : lower ? lowerSet : upper) {
        if (slanted)
            b.line(n180(n - 3), b.B(), n180(n + 3), b.T());
        else
            b.vline(n180(n), b.B(), b.T());
    }
}

// Diagonals start every step/180 in from first to last inclusive and run run/180 in across. rising
// sets whether they climb or fall from left to right.
void hatch(Band& b, int first, int last, int step, int run, bool rising) {
    for (int n = first; n <= last; n += step) {
        if (rising)
            b.line(n180(n), b.B(), n180(n + run), b.T());
        else
            b.line(n180(n), b.T(), n180(n + run), b.B());
    }
}

void tuff(Band& b, bool lower, bool welded) {
    const std::initializer_list<int> upper{26, 56, 86, 116, 146};
    const std::initializer_list<int> lowerSet{41, 71, 101, 131};
    for (int n : lower ? lowerSet : upper) {
        // A V shape 10/180 in wide with its point on the band bottom. The welded variant adds a
        // vertical stroke through the point.
        b.polyline({{n180(n), b.T()}, {n180(n + 5), b.B()}, {n180(n + 10), b.T()}});
        if (welded) b.vline(n180(n + 5), b.T(), b.B());
    }
}

// The karst block; the unconformity keeps only its wavy top line.
void karst(Band& b, double s, bool topLineOnly) {
    // Positions are in units of s above the band bottom. Code 33 uses s = h/10, so 5s is the band
    // height h/2 and the top line runs along the band top with one notch above it.
    const double Xp = kBackgroundLeft;
    const double w = 14.0 / 180;
    const double B = b.B();
    b.polyline({{Xp, B - 5 * s},
                {Xp + w, B - 6 * s},
                {Xp + 2 * w, B - 5 * s},
                {Xp + 3 * w, B - 5 * s},
                {Xp + 4 * w, B - 5 * s},
                {Xp + 5 * w, B - 5 * s},
                {Xp + 6 * w, B - 5 * s},
                {Xp + 6 * w, B - 2 * s},
                {Xp + 7 * w, B - 3 * s},
                {Xp + 8 * w, B - 4 * s},
                {Xp + 9 * w, B - 5 * s},
                {Xp + 10 * w, B - 5 * s}});
    // Code 38 passes s = h/14 and stops here, keeping only the wavy profile.
    if (topLineOnly) return;
    b.hline(B - 4 * s, Xp, Xp + 6 * w);
    b.hline(B - 4 * s, Xp + 7.5 * w, Xp + 10 * w);
    b.hline(B, Xp, Xp + 10 * w);
    b.hline(B - 2 * s, Xp, Xp + 10 * w);
    b.vline(Xp + 3 * w, B - 2 * s, B - 4 * s);
    b.vline(Xp + 8 * w, B - 2 * s, B - 4 * s);
    b.vline(Xp + 5 * w, B, B - 2 * s);
    b.vline(Xp + 10 * w, B, B - 2 * s);
}

void metamorphic(Band& b) {
    const double pi = std::numbers::pi;
    // Six pairs of concentric arcs per band, with radii 0.04 and 0.02. The arcs on the bottom edge
    // span 0 to pi and the arcs on the top edge span pi to 2pi.
    for (int i = 1; i <= 6; ++i) {
        const double x = 0.15 * i;
        for (double r : {0.04, 0.02})
            b.arc(x + 0.025, b.B(), r, 0, pi);
        for (double r : {0.04, 0.02})
            b.arc(x + 0.105, b.T(), r, pi, 2 * pi);
    }
}

void sandstone(Band& b, bool lower) {
    static constexpr int kUpper[] = {33, 67, 101, 135};
    static constexpr int kLower[] = {50, 84, 118};
    // A single dot per position on the band's middle line (T + h/4). The lower set is offset by
    // 17/180 in.
    for (int n : lower ? std::span<const int>(kLower) : std::span<const int>(kUpper))
        b.dot(n180(n), b.T() + b.h() / 4);
}

void siltstone(Band& b, bool lower) {
    static constexpr int kUpper[] = {30, 64, 98, 132};
    static constexpr int kLower[] = {47, 81, 115};
    for (int n : lower ? std::span<const int>(kLower) : std::span<const int>(kUpper))
        for (int d : {0, 1, 6, 7})
            b.dot(n180(n + d), b.T() + b.h() / 4);
}

void blackShale(Band& b, bool lower) {
    const double y = b.T() + b.h() / 8;
    // One long and one short line at h/8. Upper and lower bands swap which side has the gap.
    if (lower) {
        b.hline(y, 0.1, 0.21);
        b.hline(y, 0.3, 0.87);
    } else {
        b.hline(y, 0.1, 0.633);
        b.hline(y, 0.7, 0.87);
    }
}

void salt(Band& b) {
    const double T = b.T(), B = b.B();
    // Top and bottom courses span the background width. Verticals follow every 7/180 in from 19 to
    // 152.
    b.hline(B, kBackgroundLeft, kBackgroundRight);
    b.hline(T, kBackgroundLeft, kBackgroundRight);
    for (int n = 19; n <= 152; n += 7)
        b.vline(n180(n), T, B);
}

void igneousBasic(Band& b) {
    const double T = b.T(), B = b.B();
    // X crosses 10/180 in wide, every 11/180 in.
    for (int n = 19; n <= 140; n += 11) {
        b.line(n180(n), B, n180(n + 10), T);
        b.line(n180(n), T, n180(n + 10), B);
    }
}

void igneousAcidic(Band& b, bool colour) {
    const double T = b.T(), B = b.B(), h = b.h();
    // Wider crosses every 20/180 in, a horizontal line through the band middle, and small boxes.
    // In colour printing the boxes get a fill colour; otherwise they are filled white so the
    // crossing lines are blanked inside them.
    for (int n = 33; n <= 133; n += 20) {
        b.line(n180(n), B, n180(n + 20), T);
        b.line(n180(n), T, n180(n + 20), B);
    }
    b.hline(T + h / 4, 0.14444, 0.83333);
    for (int n = 37; n <= 137; n += 20)
        b.fill(n180(n), T + h / 6, n180(n + 7), T + h / 3, colour ? Colour{210, 0, 0} : kWhite);
}

// The strokes of each lithology over its background, by code; the lower
// band of a split row places some patterns elsewhere than the upper.
using DrawStrokes = void (*)(Band& b, bool lower, bool colour);
struct LithologyStrokes {
    int code;
    DrawStrokes draw;
};

// Each patterned code except 26 has exactly one entry here. Codes that ignore lower or colour
// discard the parameter.
constexpr LithologyStrokes kStrokes[] = {
    {1, [](Band& b, bool, bool) { breccia(b); }},
    {2, [](Band& b, bool lower, bool colour) { conglomerate(b, lower, colour); }},
    {3, [](Band& b, bool lower, bool) { sandstone(b, lower); }},
    {4, [](Band& b, bool lower, bool) { siltstone(b, lower); }},
    {5, [](Band& b, bool, bool) { b.hline(b.T() + b.h() / 8, 0.1, 0.5); }},
    {6, [](Band& b, bool lower, bool) { blackShale(b, lower); }},
    {7, [](Band& b, bool, bool) { b.hline(b.T() + b.h() / 8, 0.1, 0.388); }},
    {8, [](Band& b, bool, bool) { b.hline(b.T() + b.h() / 8, 0.1, 0.68); }},
    {9, [](Band& b, bool, bool) { b.hline(b.T() + b.h() / 8, 0.5, 0.856); }},
    {39, [](Band& b, bool, bool) { b.hline(b.T() + b.h() / 8, 0.5, 0.856); }},
    {40, [](Band& b, bool, bool) { b.hline(b.T() + b.h() / 8, 0.5, 0.856); }},
    {10,
     [](Band& b, bool, bool) {
         dashRows(b, {30, 50, 70});
     }},
    {11,
     [](Band& b, bool, bool) {
         dashRows(b, {100, 120, 140});
     }},
    {41,
     [](Band& b, bool, bool) {
         dashRows(b, {100, 120, 140});
     }},
    {42,
     [](Band& b, bool, bool) {
         dashRows(b, {100, 120, 140});
     }},
    {12, [](Band& b, bool, bool) { bentonite(b); }},
    {13, [](Band& b, bool lower, bool) { chert(b, lower, false); }},
    {14, [](Band& b, bool lower, bool) { chert(b, lower, true); }},
    {15, [](Band& b, bool lower, bool) { marlstone(b, lower, false); }},
    {16, [](Band& b, bool lower, bool) { marlstone(b, lower, true); }},
    {17, [](Band& b, bool lower, bool) { limestone(b, lower, false); }},
    {18, [](Band& b, bool lower, bool) { limestone(b, lower, false); }},
    {19, [](Band& b, bool lower, bool) { limestone(b, lower, true); }},
    {20,
     [](Band& b, bool, bool) {
         brickCourses(b);
         for (int n : {45, 113})
             b.line(n180(n), b.B(), n180(n + 20), b.T());
     }},
    {21,
     [](Band& b, bool, bool) {
         brickCourses(b);
         for (int n : {25, 78, 131})
             b.line(n180(n), b.T(), n180(n + 15), b.B());
     }},
    {22, [](Band& b, bool, bool) { hatch(b, 25, 145, 15, 15, true); }},
    {23, [](Band& b, bool, bool) { hatch(b, 25, 125, 20, 20, true); }},
    {24, [](Band& b, bool, bool) { hatch(b, 25, 145, 15, 15, false); }},
    {25, [](Band& b, bool, bool) { salt(b); }},
    {27,
     [](Band& b, bool, bool) {
         b.fill(0.13889, b.T() + b.h() / 12, 0.33333, b.T() + b.h() / 4, kBlack);
         b.fill(0.55556, b.T() + b.h() / 12, 0.88889, b.T() + b.h() / 4, kBlack);
     }},
    {28, [](Band& b, bool, bool) { igneousBasic(b); }},
    {29, [](Band& b, bool, bool colour) { igneousAcidic(b, colour); }},
    {30, [](Band& b, bool lower, bool) { tuff(b, lower, false); }},
    {31, [](Band& b, bool lower, bool) { tuff(b, lower, true); }},
    {32, [](Band& b, bool, bool) { metamorphic(b); }},
    {33, [](Band& b, bool, bool) { karst(b, b.h() / 10, false); }},
    {34,
     [](Band& b, bool, bool) {
         b.line(0.14444, b.T(), 0.83333, b.B());
         b.line(0.14444, b.B(), 0.83333, b.T());
     }},
    {35, [](Band& b, bool, bool) { b.text(0.42222, b.T(), "\\?/"); }},
    {36, [](Band& b, bool, bool) { b.text(0.76667, b.T(), "\\?"); }},
    {38, [](Band& b, bool, bool) { karst(b, b.h() / 14, true); }},
};

// A linear scan that calls every entry with a matching code. A code with no entry draws nothing.
void strokes(Band& b, int code, bool lower, bool colour) {
    for (const LithologyStrokes& s : kStrokes)
        if (s.code == code) s.draw(b, lower, colour);
}

} // namespace

bool hasLithologyPattern(int code) {
    // Code 0 and codes above 42 are also excluded; codes are read from bytes, so 0 means an empty
    // band.
    return code >= 1 && code <= 42 && code != 37;
}

void paintLithologyBand(Canvas& canvas, int code, bool lowerBand, bool colour, double h, double T, double X) {
    if (!hasLithologyPattern(code)) return;
    Band band(canvas, X, T, h);
    // Code 26 is a solid fill in both colour and black-and-white printing, with no strokes and no
    // call to backgroundOf.
    if (code == 26) {
        band.background({50, 50, 50});
        return;
    }
    if (colour) {
        const Shade shade = backgroundOf(code);
        if (shade.has) band.background(shade.colour);
    }
    // Strokes are drawn after the background, so that they stay visible on top of it.
    strokes(band, code, lowerBand, colour);
}

void defLitho(Canvas& canvas, std::uint8_t upperCode, std::uint8_t lowerCode, int colour, double h, double y,
              double X) {
    // The upper band starts one row height above y and the lower band starts half a row above it.
    // Only colour == 1 turns on colour printing; any other value prints black and white.
    paintLithologyBand(canvas, upperCode, false, colour == 1, h, y - h, X);
    paintLithologyBand(canvas, lowerCode, true, colour == 1, h, y - h / 2, X);
}

} // namespace vt::plot::Lithologies
