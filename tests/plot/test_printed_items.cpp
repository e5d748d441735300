// The printed curves and depth-column items on the recording canvas.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "plot/depth_column_print.h"
#include "plot/plot_points.h"
#include "print_fixture.h"
#include "wellfile/depth_items.h"

using namespace vt;
using namespace vt::plot;
using Kind = RecordingCanvas::Kind;

namespace {

constexpr double kDpi = 800; // a track of 3.125 inch is 2500 pixels: the half lands exactly

// The x of every point of the curve's first pass, in inches from the track's edge.
std::vector<double> curveXs(const RecordingCanvas& c, double trackLeftInches) {
    std::vector<double> xs;
    for (const auto& p : c.ofKind(Kind::Polyline))
        if (p.pen && p.pen->width == 4)
            for (const auto& pt : p.points)
                xs.push_back(pt.x / kDpi - trackLeftInches);
    return xs;
}

struct Rows {
    RecordingCanvas canvas{kDpi, kDpi};
    std::unique_ptr<PlotPoints> points;
    Rows(const WellModel& m, double trackBlockX = 3.325) {
        PlotPointsSetup s;
        s.copy = &m;
        s.dpiX = s.dpiY = kDpi;
        s.trackBlockX = trackBlockX;
        points = std::make_unique<PlotPoints>(s);
    }
    void draw(std::int64_t from, std::int64_t to, double xOffset, bool wide) {
        for (std::int64_t k = from; k <= to; ++k)
            points->plotDataPoints(canvas, k, xOffset, 1000 + double(k), 1 + 0.1 * double(k - from), 0.1,
                                   wide);
        points->endPage(canvas);
    }
};

} // namespace

TEST(PlotPoints, HalfOfALinearScaleLandsMidTrackInBothLayouts) {
    vt::test::PrintFixture f;
    f.fillGamma(75, 1010);
    struct Case {
        bool wide;
        double xOffset, want;
    } cases[] = {{false, 0.01, 1.5625}, {true, 0, 1.4125}};
    for (const auto& c : cases) {
        Rows rows(f.model);
        rows.draw(3, 8, c.xOffset, c.wide);
        const auto xs = curveXs(rows.canvas, c.xOffset);
        ASSERT_FALSE(xs.empty());
        // The first of the five passes lies on the value; the others a pixel further each.
        EXPECT_NEAR(*std::min_element(xs.begin(), xs.end()), c.want, 1e-9) << c.wide;
        for (double x : xs)
            EXPECT_LE(x, c.want + 4 / kDpi + 1e-9) << c.wide;
    }
}

TEST(PlotPoints, SamplesPastTheEndOfTheFileAreNoData) {
    vt::test::PrintFixture f;
    f.fillGamma(75, 1010);
    // The file ends after row 20: later rows must not read as 0 (drawn at the left edge).
    fs::resize_file(f.model.file(".GAMMA"), 4 * 205);
    Rows rows(f.model);
    rows.draw(10, 40, 0.01, false);
    const auto xs = curveXs(rows.canvas, 0.01);
    ASSERT_FALSE(xs.empty());
    for (double x : xs)
        EXPECT_NEAR(x, 1.5625 + 2 / kDpi, 2 / kDpi + 1e-9);
}

TEST(PlotPoints, AScaleChangeStartsWithAVerticalStroke) {
    vt::test::PrintFixture f;
    f.fillGamma(75, 1010);
    CurveSet set;
    loadCurveSet(f.model.paths, set);
    set.property(catalogueIndex(".GAMMA")).setScaleInterval(1, "0", "1005", "0-150");
    set.property(catalogueIndex(".GAMMA")).setScaleInterval(2, "1005", "99999", "0-300");
    writeCurveProperties(f.model.paths, set.properties);
    f.reopen();
    Rows rows(f.model);
    rows.draw(3, 7, 0.01, false);
    // Rows 1003 and 1004 on 0-150 (mid track), 1005 on 0-300 (a quarter), joined
    // by a vertical stroke at the new x rather than a slanted line.
    const auto xs = curveXs(rows.canvas, 0.01);
    ASSERT_GE(xs.size(), 4u);
    EXPECT_NEAR(xs.front(), 1.5625, 1e-9);
    bool vertical = false;
    for (const auto& p : rows.canvas.ofKind(Kind::Polyline))
        if (p.pen && p.pen->width == 4 && p.points.size() >= 2 && p.points[0].x == p.points[1].x &&
            std::fabs(p.points[0].x / kDpi - 0.01 - 0.78125) < 1e-9)
            vertical = true;
    EXPECT_TRUE(vertical);
}

TEST(PlotPoints, ScaleLabelsEveryFiftyMetresAtOneTo240) {
    vt::test::PrintFixture f;
    f.fillGamma(75, 1010);
    Rows rows(f.model);
    rows.draw(48, 52, 0.01, false);
    int labels = 0;
    for (const auto& t : rows.canvas.ofKind(Kind::Text))
        if (t.text == " 150") ++labels;
    EXPECT_EQ(labels, 1); // only the row of 1050
    EXPECT_EQ(PlotPoints::labelFactor(true, 240, 1200), 5);
    EXPECT_EQ(PlotPoints::labelFactor(true, 240, 240), 1);
    EXPECT_EQ(PlotPoints::labelFactor(false, 240, 240), 2);
    EXPECT_EQ(PlotPoints::labelFactor(true, 48, 1200), 25);
}

namespace {

double inches(double px) {
    return px / kDpi;
}

std::string bytes(std::initializer_list<int> b) {
    std::string s;
    for (int c : b)
        s.push_back(char(c));
    return s;
}

} // namespace

TEST(DepthColumns, PackedCorePatternFillsItsRecoveredTenths) {
    // 0xFF FF FF: state 3 in all ten tenths; 0xF3 FF FF: the last tenth is 0.
    struct Case {
        std::string code;
        int boxes;
        double lastBottom;
    } cases[] = {{bytes({0xFF, 0xFF, 0xFF}), 10, 2.0}, {bytes({0xF3, 0xFF, 0xFF}), 9, 1.9}};
    for (const auto& c : cases) {
        DepthColumnWalkers walkers;
        RecordingCanvas canvas(kDpi, kDpi);
        printDepthItem(canvas, c.code, 3.125, 0.1, 1.0, 2.0, DepthSide::Left, walkers);
        const auto fills = canvas.ofKind(Kind::FillBox);
        ASSERT_EQ(int(fills.size()), c.boxes);
        double bottom = 0;
        for (const auto& b : fills) {
            EXPECT_NEAR(inches(b.rect.left), 3.125, 1e-9);
            EXPECT_NEAR(inches(b.rect.right), 3.225, 1e-9);
            bottom = std::max(bottom, inches(b.rect.bottom));
        }
        EXPECT_NEAR(bottom, c.lastBottom, 1e-9); // with F3 the last tenth stays white
    }
}

TEST(DepthColumns, DrillStemTestInOneRowOpensAndClosesItsInterval) {
    // States 2, 1 x 8, 2 from the top: v = 2 + 1*4 + ... + 2*4^9, marker F.
    depthitems::Tenths t{2, 1, 1, 1, 1, 1, 1, 1, 1, 2};
    const std::string code = depthitems::packTenths(t);
    DepthColumnWalkers walkers;
    RecordingCanvas canvas(kDpi, kDpi);
    printDepthItem(canvas, code, 3.641, 0.1, 1.0, 2.0, DepthSide::Right, walkers);
    EXPECT_FALSE(walkers.right.open());
    int across = 0, edge = 0;
    for (const auto& l : canvas.ofKind(Kind::Line)) {
        if (l.points[0].y == l.points[1].y) {
            ++across;
            EXPECT_TRUE(std::fabs(inches(l.points[0].y) - 1.0) < 1e-9 ||
                        std::fabs(inches(l.points[0].y) - 2.0) < 1e-9);
        } else if (std::fabs(inches(l.points[0].x) - 3.541) < 1e-9) {
            ++edge;
        }
    }
    EXPECT_EQ(across, 2);                             // the top of tenth 0 and the bottom of tenth 9
    EXPECT_EQ(edge, 10);                              // the edge through the whole row
    EXPECT_EQ(canvas.ofKind(Kind::Point).size(), 2u); // tenths 3 and 5
}

TEST(DepthColumns, OlderCoreFormAndSidewallWedge) {
    DepthColumnWalkers walkers;
    RecordingCanvas canvas(kDpi, kDpi);
    // "CO", state "1", offset 0, recovered 5, lost 5.
    printDepthItem(canvas, "CO1055", 3.125, 0.1, 1.0, 2.0, DepthSide::Left, walkers);
    const auto fills = canvas.ofKind(Kind::FillBox);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_NEAR(inches(fills[0].rect.top), 1.0, 1e-9);
    EXPECT_NEAR(inches(fills[0].rect.bottom), 1.5, 1e-9);
    const auto lines = canvas.ofKind(Kind::Line);
    ASSERT_EQ(lines.size(), 1u); // the right edge only: no line across at either end
    EXPECT_NEAR(inches(lines[0].points[0].x), 3.225, 1e-9);

    RecordingCanvas wedge(kDpi, kDpi);
    printDepthItem(wedge, "SI", 3.125, 0.1, 0.2, 2.0, DepthSide::Left, walkers);
    const auto w = wedge.ofKind(Kind::Line);
    ASSERT_FALSE(w.empty());
    EXPECT_NEAR(inches(w.front().points[0].x), 3.125, 1e-9); // apex at the column edge
    EXPECT_NEAR(inches(w.back().points[0].y), 1.8, 1e-6);    // base spans the whole row
    EXPECT_NEAR(inches(w.back().points[1].y), 2.0, 1e-6);
}

// An interval opened in one row closes in a later one, each side on its own:
// a pattern on one side neither opens nor closes the other's interval.
TEST(DepthColumns, EachSideCarriesItsOwnOpenIntervalFromRowToRow) {
    const std::string opens = depthitems::packTenths({0, 0, 0, 0, 0, 0, 0, 0, 0, 2});
    const std::string closes = depthitems::packTenths({1, 1, 2, 0, 0, 0, 0, 0, 0, 0});
    DepthColumnWalkers walkers;
    RecordingCanvas canvas(kDpi, kDpi);
    printDepthItem(canvas, opens, 3.125, 0.1, 1.0, 2.0, DepthSide::Left, walkers);
    EXPECT_TRUE(walkers.left.open());
    EXPECT_FALSE(walkers.right.open());
    // The right side's state 2 opens its own interval rather than closing the left's.
    printDepthItem(canvas, opens, 3.641, 0.1, 1.0, 2.0, DepthSide::Right, walkers);
    EXPECT_TRUE(walkers.left.open());
    EXPECT_TRUE(walkers.right.open());
    RecordingCanvas next(kDpi, kDpi);
    printDepthItem(next, closes, 3.125, 0.1, 1.0, 3.0, DepthSide::Left, walkers);
    EXPECT_FALSE(walkers.left.open());
    EXPECT_TRUE(walkers.right.open());
    // Edge through tenths 0 to 2 and the closing line across at the bottom of tenth 2.
    int across = 0;
    for (const auto& l : next.ofKind(Kind::Line))
        if (l.points[0].y == l.points[1].y) {
            ++across;
            EXPECT_NEAR(inches(l.points[0].y), 2.3, 1e-9);
            EXPECT_EQ(*l.pen, (Pen{2, LineStyle::Solid, kBlack}));
        }
    EXPECT_EQ(across, 1);
    EXPECT_EQ(next.ofKind(Kind::Line).size(), 4u);

    // A fresh job starts with both closed.
    EXPECT_FALSE(PlotJob{}.depthColumn.left.open());
    EXPECT_FALSE(PlotJob{}.depthColumn.right.open());
}

TEST(PlotPoints, WrappedCurveFillKeepsEveryPointOfALongPage) {
    vt::test::PrintFixture f;
    f.fillGamma(200, 10 * 2001); // beyond the 0-150 scale: the curve wraps on every row
    {
        WellModel m = f.model;
        CurveSet set;
        loadCurveSet(m.paths, set);
        auto& p = set.property(catalogueIndex(".GAMMA"));
        p.setWrap(true);
        p.setSamplesPerLine(3); // ten points a row
        writeCurveProperties(m.paths, set.properties);
        f.reopen();
    }
    PlotPointsSetup s;
    s.copy = &f.model;
    s.dpiX = s.dpiY = 100;
    s.pageHeight = 400; // one very long continuous page
    PlotPoints points(s);
    RecordingCanvas canvas(100, 100);
    for (std::int64_t k = 0; k < 2000; ++k)
        points.plotDataPoints(canvas, k, 0.01, 1000 + double(k), 0.1 * double(k), 0.1, false);
    points.finish(canvas);
    const auto fills = canvas.ofKind(Kind::HatchPolygon);
    ASSERT_EQ(fills.size(), 1u);
    // 2000 rows of ten points, two polygon points each, plus the start and end points.
    EXPECT_GE(fills[0].points.size(), 2000u * 10u);
    for (const auto& t : canvas.ofKind(Kind::Text))
        EXPECT_NE(t.text, "200"); // a wrapped curve is not annotated
}
