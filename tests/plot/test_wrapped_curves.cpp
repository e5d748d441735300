// The fill polygons of wrapped curves: what they keep and what they hatch.
#include <gtest/gtest.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "plot/wrapped_curves.h"
#include "support/test_app.h"

using vt::FilledPolygon;
using vt::WrappedCurves;
using vt::plot::RecordingCanvas;

namespace {

std::unique_ptr<FilledPolygon> polygon(const char* name, int xOffset, vt::plot::Canvas* canvas) {
    auto p = std::make_unique<FilledPolygon>();
    p->Name = name;
    p->XOffset = xOffset;
    p->Color = {255, 0, 0};
    p->FillStyle = 4;
    p->hdc = canvas;
    p->createClippingRegion(0, 0, 200, 100);
    return p;
}

TEST(WrappedCurves, CollectionKeysAndPoints) {
    RecordingCanvas canvas;
    WrappedCurves curves;
    curves.add(polygon(".GAMMA", 200, &canvas));
    curves.add(polygon(".gamma", 50, &canvas)); // same key: ignored
    curves.add(polygon(".SP", 200, &canvas));
    EXPECT_EQ(curves.count(), 2);
    ASSERT_NE(curves.item(".GAMMA"), nullptr);
    EXPECT_EQ(curves.item(".GAMMA")->XOffset, 200);
    EXPECT_EQ(curves.item(".C1"), nullptr);
    curves.remove(".C1"); // absent: no error
    curves.remove(".SP");
    EXPECT_EQ(curves.count(), 1);

    FilledPolygon& g = *curves.item(".GAMMA");
    g.addPoint(240, 7);
    EXPECT_EQ(g.points().back(), (FilledPolygon::PolygonPoint{40, 7}));
    // A long printed page: no point is dropped.
    for (int i = 0; i < 20000; ++i)
        g.addPoint(300, i);
    EXPECT_EQ(g.count(), 20001);

    curves.doEndPoints(15000, 15); // (15000 + 770) / 15 = 1051.3
    EXPECT_EQ(g.points().back(), (FilledPolygon::PolygonPoint{-2200, 1051}));

    curves.outputCurve();
    EXPECT_EQ(g.count(), 0);
    const auto hatches = canvas.ofKind(RecordingCanvas::Kind::HatchPolygon);
    ASSERT_EQ(hatches.size(), 1u);
    EXPECT_EQ(hatches[0].points.size(), 20002u);
    EXPECT_EQ(hatches[0].hatch, vt::plot::HatchStyle::Cross);
    // The hatch is clipped to the polygon's rectangle and the clip removed after.
    const auto clips = canvas.ofKind(RecordingCanvas::Kind::Clip);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].rect, (vt::plot::Rect{0, 0, 200, 100}));
    EXPECT_EQ(canvas.primitives().back().kind, RecordingCanvas::Kind::ClearClip);

    // Empty polygons draw nothing and get no end point.
    canvas.clear();
    curves.doEndPoints(15000, 15);
    curves.outputCurve();
    EXPECT_TRUE(canvas.primitives().empty());
    curves.clearCurves();
    EXPECT_EQ(curves.count(), 0);
}

// A curve 40 pixels beyond a 200-pixel track is hatched back from the track's
// left edge, 40 pixels wide.
TEST(WrappedCurves, OverflowIsHatchedFromTheLeftEdge) {
    vt::test::testApp();

    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    vt::plot::QPainterCanvas canvas(painter);
    auto p = polygon(".GAMMA", 200, &canvas);
    p->FillStyle = 1; // vertical lines
    p->addPoint(0, 0);
    p->addPoint(240, 0);
    p->addPoint(240, 100);
    p->addPoint(0, 100);
    p->outputFilledPolygon();
    painter.end();

    int inside = 0, outside = 0;
    for (int x = 0; x < 200; ++x)
        for (int y = 10; y < 90; ++y)
            if (image.pixelColor(x, y) == QColor(255, 0, 0)) (x < 40 ? inside : outside)++;
    EXPECT_GT(inside, 300);
    EXPECT_EQ(outside, 0);
}

} // namespace
