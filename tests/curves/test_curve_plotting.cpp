// The curve rules shared by the log window and the printed log.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "curves/curve_plotting.h"
#include "wellfile/curve_file.h"

using namespace vt::curveplot;

namespace {

constexpr float N = vt::kNullSample;

// Palette before the colour field, the ROP/GAS fallback only for black, and
// black for anything the catalogue does not know.
TEST(CurveColour, PaletteFieldAndFallbacks) {
    const std::int32_t black = 0, blue = 0xFF0000, teal = 0x808000;
    struct Case {
        const char* ext;
        std::int32_t field;
        CurveColour want;
    } cases[] = {
        {".GAMMA", teal, {128, 0, 128, true}}, {".gamma", 0, {128, 0, 128, true}},
        {".FDC", 0, {0, 255, 0, true}}, // not in the catalogue, but in the palette
        {".ROP", black, {255, 0, 0, false}},   {".ROP", blue, {0, 0, 255, false}},
        {".GAS", black, {0, 0, 255, false}},   {".CUSTOM1", teal, {0, 128, 128, false}},
        {".CUSTOM1", black, {0, 0, 0, false}}, {".XYZ", teal, {0, 0, 0, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(curveColor(c.ext, c.field), c.want) << c.ext;
    EXPECT_EQ(curveColor(".GAMMA", 0).value(), 0x02000000 | 128 | (128 << 16));
    EXPECT_EQ(curveColor(".ROP", 0).value(), 255);
}

TEST(CurveScales, LogarithmicMultiplier) {
    struct Case {
        const char* ext;
        int track;
        const char* units;
        Surface surface;
        double p;
    } cases[] = {
        {".OI", 1, "", Surface::Screen, 1000},     {".DILS", 2, "ohmm", Surface::Screen, 10},
        {".C1", 2, "%", Surface::Screen, 0.1},     {".c8", 2, "", Surface::Screen, 0.1},
        {".C8", 2, "", Surface::Paper, 1},         {".GAS", 1, "units", Surface::Screen, 1},
        {".GAS", 2, "units", Surface::Screen, 10}, {".ROP", 1, "m/h", Surface::Screen, 10},
        {".SONIC", 1, "", Surface::Screen, 1},     {".GAS", 2, "ppm", Surface::Screen, 0.1},
        {".OI", 1, "xPpMx", Surface::Paper, 0.1},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(logMultiplier(c.ext, c.track, c.units, c.surface), c.p) << c.ext;
}

TEST(CurvePoints, PointsPerLineAndAuto) {
    const std::array<float, 10> three{5, 0, 7, 0, 0, 9, 0, 0, 0, 0};
    const std::array<float, 10> all{1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(pointsPerLine(0, three), 1);
    EXPECT_EQ(pointsPerLine(1, three), 2);
    EXPECT_EQ(pointsPerLine(2, three), 5);
    EXPECT_EQ(pointsPerLine(3, three), 10);
    EXPECT_EQ(pointsPerLine(7, three), 1);
    EXPECT_EQ(pointsPerLine(kAutoSamplesPerLine, three), 2);
    EXPECT_EQ(pointsPerLine(kAutoSamplesPerLine, all), 10);
    for (auto [c, points] :
         std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {2, 2}, {4, 2}, {5, 5}, {8, 5}, {9, 10}})
        EXPECT_EQ(autoPointsPerLine(c), points) << c;
}

// A null sample is no value: averaging it in would draw a point far off, and a
// point made only of nulls must not be drawn at all.
TEST(CurvePoints, PlotModesNeverDrawNulls) {
    const std::vector<float> mixed{10, N, 20, N, 30};
    const std::vector<float> empty{N, N, N};
    EXPECT_FLOAT_EQ(reducePoint(mixed, 1), 30);
    EXPECT_FLOAT_EQ(reducePoint(mixed, 2), 20);
    EXPECT_FLOAT_EQ(reducePoint(mixed, 3), 30);
    EXPECT_FLOAT_EQ(reducePoint(mixed, 0), kNoPoint);
    EXPECT_LT(reducePoint(empty, 1), -15);
    EXPECT_LT(reducePoint(empty, 2), -15);
    EXPECT_LT(reducePoint(empty, 3), -15);
    // -15 itself still counts as data.
    EXPECT_FLOAT_EQ(reducePoint(std::vector<float>{-15, 5}, 2), -5);

    const std::array<float, 10> line{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(linePoints(line, 1, 2), (std::vector<float>{3, 8}));
    EXPECT_EQ(linePoints(line, 2, 1), (std::vector<float>{2, 4, 6, 8, 10}));
    EXPECT_EQ(linePoints(line, 0, 3), (std::vector<float>{10}));
}

TEST(CurveScales, ValueToXOnScreenAndPaper) {
    const CurveScale gamma = CurveScale::linearOf(vt::ScaleRange{0, 150});
    // GAMMA 0-150 at 75: the middle of the 200-pixel left track, in twips.
    EXPECT_DOUBLE_EQ(valueToX(75, gamma, 200, 4, 15), 1500);
    EXPECT_DOUBLE_EQ(valueToX(0, gamma, 200, 4, 15), 1);      // the left edge is 1 twip in
    EXPECT_DOUBLE_EQ(valueToX(180, gamma, 200, 4, 15), 3600); // beyond the track: the caller limits it
    EXPECT_DOUBLE_EQ(valueToX(N, gamma, 200, 4, 15), N);      // negative: not drawn
    // Reversed scales (sonic) run from right to left.
    EXPECT_DOUBLE_EQ(valueToX(200, CurveScale::linearOf(vt::ScaleRange{300, 100}), 200, 4, 1), 100);
    // No scale in force: the value itself.
    EXPECT_DOUBLE_EQ(valueToX(42, CurveScale::linearOf(std::nullopt), 200, 4, 15), 42);

    // C1 1000 with P = 0.1 lies two decades into the right track (100 px).
    const CurveScale c1 = CurveScale::logarithmic(0.1);
    EXPECT_NEAR(valueToX(1000, c1, 250, 5, 15) / 15, 100, 0.1);
    EXPECT_DOUBLE_EQ(valueToX(1000, c1, 250, 5, 1, Surface::Paper), 100);
    EXPECT_DOUBLE_EQ(valueToX(5, c1, 250, 5, 15), -1); // P*v below 1
    EXPECT_DOUBLE_EQ(valueToX(N, c1, 250, 5, 15), -1);
    // A printed wide track 1 of 2.825 inch at 600 dpi: 75 on 0-150 at 1.4125 inch.
    EXPECT_DOUBLE_EQ(valueToX(75, gamma, 2.825 * 600, 4, 1, Surface::Paper), std::trunc(1.4125 * 600));
}

TEST(CurveScales, OffScaleAnnotations) {
    const CurveScale gamma = CurveScale::linearOf(vt::ScaleRange{0, 150});
    const CurveScale sonic = CurveScale::linearOf(vt::ScaleRange{300, 100});
    EXPECT_TRUE(isOffScale(180, gamma, 1));
    EXPECT_TRUE(isOffScale(-10, gamma, 1));
    EXPECT_FALSE(isOffScale(150, gamma, 1));
    EXPECT_FALSE(isOffScale(N, gamma, 1));
    EXPECT_FALSE(isOffScale(200, sonic, 1));
    EXPECT_TRUE(isOffScale(350, sonic, 1));
    const CurveScale c1 = CurveScale::logarithmic(0.1);
    EXPECT_TRUE(isOffScale(2e6, c1, 2));
    EXPECT_FALSE(isOffScale(1e6, c1, 2));
    EXPECT_FALSE(isOffScale(2e5, c1, 1));                // the screen's left track never annotates logs
    EXPECT_TRUE(isOffScale(2e5, c1, 1, Surface::Paper)); // paper does, above 10^4/P
}

vt::CurvePropertyRecord withIntervals(std::initializer_list<std::array<const char*, 3>> intervals) {
    vt::CurvePropertyRecord p;
    int j = 1;
    for (const auto& in : intervals)
        p.setScaleInterval(j++, in[0], in[1], in[2]);
    return p;
}

// A core log (step 0.2) switches scales exactly where the interval says: the
// line depths are the unrounded depths of the grid.
TEST(CurveScales, IntervalsUseTheUnroundedDepth) {
    const ScaleTable t =
        ScaleTable::of(withIntervals({{"1000", "1001.4", "0-100"}, {"1001.4", "1003", "0-200"}}));
    const double top = 1000 + 1 * 0.2;                                     // scroll value 1
    EXPECT_DOUBLE_EQ(drawingScale(t, lineDepth(top, 0.2, 5))->right, 100); // 1001.2
    EXPECT_DOUBLE_EQ(drawingScale(t, lineDepth(top, 0.2, 6))->right, 200); // 1001.4
    EXPECT_DOUBLE_EQ(startScale(t, top)->right, 100);
    EXPECT_FALSE(drawingScale(t, 1003).has_value());
    EXPECT_FALSE(startScale(t, 999).has_value());
    // An interval whose range does not parse is skipped.
    const ScaleTable bad = ScaleTable::of(withIntervals({{"1000", "1100", "150"}, {"1000", "1100", "0-50"}}));
    EXPECT_DOUBLE_EQ(drawingScale(bad, 1010)->right, 50);
}

TEST(CurveScales, LabelSearch) {
    const ScaleTable t =
        ScaleTable::of(withIntervals({{"1000", "1203", "0-100"}, {"1203", "1300", "0-200"}}));
    struct Case {
        double top;
        bool change, ending;
        double right; // 0: no scale
    } cases[] = {
        {1202, true, true, 100},   // the first scale ends at the bottom of this line
        {1203, true, false, 200},  // the second starts at its top
        {1100, false, false, 100}, // inside: labelled only for the multiple of 50
        {1300, false, false, 0},   // nothing covers it
    };
    for (const Case& c : cases) {
        const LabelScale l = labelScaleAt(t, c.top, 1);
        EXPECT_EQ(l.scaleChange, c.change) << c.top;
        EXPECT_EQ(l.ending, c.ending) << c.top;
        EXPECT_DOUBLE_EQ(l.scale ? l.scale->right : 0, c.right) << c.top;
    }
    // A scale starting on a multiple of 50 is no change; the search goes on.
    const ScaleTable fifty =
        ScaleTable::of(withIntervals({{"1150", "1250", "0-10"}, {"1000", "1300", "0-20"}}));
    const LabelScale l = labelScaleAt(fifty, 1150, 1);
    EXPECT_FALSE(l.scaleChange);
    EXPECT_DOUBLE_EQ(l.scale->right, 20);
    EXPECT_TRUE(labelsLine(l, 1150));
    EXPECT_FALSE(labelsLine(labelScaleAt(fifty, 1151, 1), 1151));

    // Ending labels stack upwards from 1, starting ones downwards from -4.
    EXPECT_EQ(nextLabelOffset(0, true), 1);
    EXPECT_EQ(nextLabelOffset(1, true), -10);
    EXPECT_EQ(nextLabelOffset(0, false), -4);
    EXPECT_EQ(nextLabelOffset(-4, false), 7);

    const LabelValues lin = labelValues(labelScaleAt(t, 1100, 1), true, 1, 1);
    EXPECT_DOUBLE_EQ(*lin.left, 0);
    EXPECT_DOUBLE_EQ(*lin.right, 100);
    const LabelValues log = labelValues({}, false, 0.1, 2);
    EXPECT_NEAR(*log.left, 10, 1e-9);
    EXPECT_NEAR(*log.right, 1000000, 1e-6);
    EXPECT_FALSE(labelValues({}, true, 1, 1).left.has_value());
}

TEST(CurveOrder, DrillingCurvesFirst) {
    const std::vector<std::string> list{".SONIC", ".gamma", ".C1", ".ROP", ".GAS2", ".SP"};
    EXPECT_EQ(curveDrawingOrder(list), (std::vector<std::size_t>{1, 3, 4, 0, 2, 5}));
}

} // namespace
