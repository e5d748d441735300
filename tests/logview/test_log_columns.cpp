// The curves, the depth column and the text columns of the log window,
// painted into images from a hand-built wellfile: where a value lands in its
// track, the wrap fill, the packed core tenths, and the lithology captions.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <limits>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "curves/curve_plotting.h"
#include "logview/log_layers.h"
#include "logview/log_painter.h"
#include "logview/log_view.h"
#include "logview/window_cache.h"
#include "test_log_fixture.h"
#include "test_log_pictures.h"
#include "wellfile/curve_catalogue.h"
#include "wellfile/curve_file.h"
#include "wellfile/depth_items.h"
#include "wellfile/text_records.h"

namespace vt::logview {
namespace {

constexpr float N = kNullSample;
const QRgb kGamma = qRgb(128, 0, 128);
const QRgb kC1 = qRgb(255, 0, 0);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

// Text is drawn smoothed: its pixels are shades of the colour over white.
int countNear(const QImage& img, int x0, int y0, int x1, int y1, QRgb colour) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const QRgb c = img.pixel(x, y);
            if (std::abs(qRed(c) - qRed(colour)) + std::abs(qGreen(c) - qGreen(colour)) +
                    std::abs(qBlue(c) - qBlue(colour)) <
                200)
                ++n;
        }
    return n;
}

int countPixels(const QImage& img, int x0, int y0, int x1, int y1, QRgb colour) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if ((img.pixel(x, y) | 0xff000000u) == colour) ++n;
    return n;
}

// Leftmost and rightmost columns of a box holding a pixel that `ink` accepts; -1 for none.
std::pair<int, int> inkColumns(const QImage& img, int x0, int y0, int x1, int y1,
                               const std::function<bool(QRgb)>& ink) {
    int first = -1, last = -1;
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y)
            if (ink(img.pixel(x, y))) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    return {first, last};
}
bool darkInk(QRgb c) {
    return qGray(c) < 160;
}
// The curve colour (128, 0, 128) smoothed over white; never a grey grid line.
bool gammaInk(QRgb c) {
    return qRed(c) - qGreen(c) > 40 && qBlue(c) - qGreen(c) > 40;
}

// Every text of the log picture: Arial 8.25 points on a 96-dpi screen.
QFont logFont() {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(11);
    return f;
}

// A log of 60 one-metre steps from 1001 (no line top on a multiple of 50 in
// the first window, so no scale label crosses the checked rows).
struct ColumnLog : test::HandLog {
    ColumnLog() : HandLog(1001, 1061, 1, 61) {
        model.curves.logList.clear();
        write();
    }
    // Adds a displayed curve with the given samples (the same ten for every step).
    CurvePropertyRecord& curve(const char* ext, int track, bool linear, const char* range,
                               const std::vector<float>& line) {
        int pos = 1;
        while (!model.curves.logList.entries[std::size_t(pos)].extension.empty())
            ++pos;
        model.curves.logList.entries[std::size_t(pos)] = {ext, catalogueIndex(ext)};
        CurvePropertyRecord& p = model.curves.property(catalogueIndex(ext));
        p.setDisplayed(true);
        p.setTrack(std::int16_t(track));
        p.setLinear(linear);
        p.setPointToPoint(true);
        p.setPlotMode(3);
        p.setSamplesPerLine(3);
        p.setScaleInterval(1, "1001", "1061", range);
        std::vector<float> samples;
        for (int k = 0; k < 61; ++k)
            samples.insert(samples.end(), line.begin(), line.end());
        writeSamples(model.file(ext), 0, samples);
        return p;
    }
};

// One repaint with every layer; the layers are handed back for their models.
struct Painted {
    QImage image;
    std::unique_ptr<LogLayers> layers;
};
Painted paintLog(const WellModel& model, int v, int r) {
    const LogResources& resources = test::logPictures().resources;
    WindowCache cache;
    cache.load(model.paths, v, r + 10);
    LogFrame frame;
    frame.cache = cache.records();
    frame.v = v;
    frame.r = r;
    frame.start = model.start();
    frame.step = model.step;
    frame.grid = gridBackgroundOf(model);
    frame.picture = logPictureSize(resources, frame.grid, r);
    frame.model = &model;
    Painted out{QImage(frame.picture, QImage::Format_RGB32), std::make_unique<LogLayers>(resources)};
    out.image.fill(Qt::white);
    QPainter p(&out.image);
    LogPainter painter(resources);
    out.layers->attachTo(painter);
    painter.paint(p, frame);
    return out;
}

TEST(CurvePainting, LinearAndLogarithmicValuesLandWhereTheScaleSays) {
    ColumnLog log;
    log.curve(".GAMMA", 1, true, "0-150", std::vector<float>(10, 75));
    log.curve(".C1", 2, false, "1-100000", std::vector<float>(10, 1000));
    const QImage img = paintLog(log.model, 0, 10).image;
    // 75 on 0-150: the middle of the 200-pixel left track, three pixels thick.
    EXPECT_GT(countPixels(img, 100, 40, 102, 180, kGamma), 400);
    EXPECT_EQ(countPixels(img, 0, 40, 97, 180, kGamma), 0);
    EXPECT_EQ(countPixels(img, 105, 40, 200, 180, kGamma), 0);
    // C1 1000 with P = 0.1: two decades of 50 pixels into the right track.
    EXPECT_GT(countPixels(img, 811, 40, 813, 180, kC1), 400);
    EXPECT_EQ(countPixels(img, 711, 40, 808, 180, kC1), 0);
    EXPECT_EQ(countPixels(img, 816, 40, 961, 180, kC1), 0);
}

// Nulls between the values of a line are no data: the average of the line is
// 75 and lands in the middle, where averaging the nulls in would draw nothing.
TEST(CurvePainting, AverageLeavesNullsOut) {
    ColumnLog log;
    CurvePropertyRecord& p = log.curve(".GAMMA", 1, true, "0-150", {75, N, 75, N, 75, N, 75, N, 75, N});
    p.setPlotMode(2);
    p.setSamplesPerLine(0);
    const QImage img = paintLog(log.model, 0, 10).image;
    EXPECT_GT(countPixels(img, 100, 40, 102, 180, kGamma), 300);

    // A line of nulls alone draws nothing.
    ColumnLog empty;
    empty.curve(".GAMMA", 1, true, "0-150", std::vector<float>(10, N)).setPlotMode(2);
    const QImage none = paintLog(empty.model, 0, 10).image;
    EXPECT_EQ(countPixels(none, 0, 20, 200, 180, kGamma), 0);
}

// A damaged curve file (infinities, not-a-number, huge values) draws what it
// can and never fails the repaint.
TEST(CurvePainting, DamagedSamplesAreHarmless) {
    ColumnLog log;
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    CurvePropertyRecord& p =
        log.curve(".GAMMA", 1, true, "0-150", {75, inf, -inf, nan, 3e38f, -3e38f, 75, 75, 75, 75});
    p.setWrap(true);
    p.setSamplesPerLine(3);
    EXPECT_NO_THROW(paintLog(log.model, 0, 10));
    p.setWrap(false);
    p.setPlotMode(2);
    const QImage img = paintLog(log.model, 0, 10).image;
    EXPECT_GT(countPixels(img, 0, 20, 200, 180, kGamma), 0);
}

// 180 on 0-150 runs 40 pixels beyond the 200-pixel track: wrapped, the
// overflow is hatched from the track's left edge and nothing is annotated.
TEST(CurvePainting, WrappedCurveHatchesItsOverflow) {
    ColumnLog log;
    CurvePropertyRecord& p = log.curve(".GAMMA", 1, true, "0-150", std::vector<float>(10, 180));
    p.setWrap(true);
    p.setFillStyle(1); // vertical hatch
    const QImage img = paintLog(log.model, 0, 10).image;
    EXPECT_GT(countPixels(img, 0, 40, 39, 180, kGamma), 200);
    EXPECT_EQ(countPixels(img, 43, 40, 199, 180, kGamma), 0);

    // Not wrapped: drawn at the right edge and annotated with its value.
    p.setWrap(false);
    const QImage plain = paintLog(log.model, 0, 10).image;
    EXPECT_EQ(countPixels(plain, 0, 40, 39, 180, kGamma), 0);
    EXPECT_GT(countPixels(plain, 200, 40, 200, 180, kGamma), 100);
    EXPECT_GT(countNear(plain, 170, 45, 198, 56, kGamma), 5); // " 180" right-aligned at 200
}

// The scale label reads the print label, "(", the units as stored (eight
// characters, blanks kept) and ")", as the printed log and its legend show it:
// "GR(API     )" on the first line, where the scale starts, from x 66.
TEST(CurvePainting, ScaleLabelKeepsTheStoredUnits) {
    ColumnLog log;
    CurvePropertyRecord& p = log.curve(".GAMMA", 1, true, "0-150", std::vector<float>(10, N));
    p.setLabel("GR");
    p.setUnits("API");
    ASSERT_EQ(curveplot::scaleLabelText(p), "GR(API     )");
    // A units field never written (all NUL) shows eight blanks as well.
    CurvePropertyRecord raw;
    raw.setLabel("GR");
    for (std::size_t i = 0; i < 8; ++i)
        raw.raw[CurvePropertyRecord::Units.offset + i] = 0;
    EXPECT_EQ(curveplot::scaleLabelText(raw), "GR(        )");

    const QImage img = paintLog(log.model, 0, 10).image;
    const QFontMetrics m(logFont());
    const auto [first, last] = inkColumns(img, 60, 0, 170, 13, gammaInk);
    EXPECT_NEAR(first, 66, 2);
    // The closing bracket stands after the five blanks of the units field.
    EXPECT_GT(last, 66 + m.horizontalAdvance(QStringLiteral("GR(API     ")));
    EXPECT_LE(last, 66 + m.horizontalAdvance(QStringLiteral("GR(API     )")) + 1);
}

// The packed tenths FF FF FF fill the whole core strip of the row; F3 FF FF
// leave the last tenth empty.
TEST(DepthColumnPainting, PackedCoreTenths) {
    ColumnLog log;
    const std::string whole = depthitems::packTenths({3, 3, 3, 3, 3, 3, 3, 3, 3, 3});
    ASSERT_EQ(whole, std::string("\xFF\xFF\xFF", 3));
    for (std::size_t i = 0; i < 3; ++i) {
        log.at(5, 38 + i) = 0xFF;
        log.at(6, 38 + i) = std::uint8_t(i == 0 ? 0xF3 : 0xFF);
    }
    log.write();
    const QImage img = paintLog(log.model, 0, 10).image;
    EXPECT_EQ(countPixels(img, 201, 100, 210, 119, kBlack), 10 * 20);
    EXPECT_EQ(countPixels(img, 201, 120, 210, 137, kBlack), 10 * 18);
    EXPECT_EQ(countPixels(img, 201, 138, 210, 139, kBlack), 0);
}

// A DST inside one row (states 2, 1 ... 1, 2): a tick at its top, the left
// edge, the dots of tenths 3 and 5 and a closing tick at its last tenth. A
// sidewall core listed in the header at 1003.5 marks the rows of 1003 and
// 1004 (tolerance one step); the MDT point at 1006 writes its "P".
TEST(DepthColumnPainting, DstTicksDotsAndHeaderMarkers) {
    ColumnLog log;
    log.at(1, 45) = 0xF9, log.at(1, 46) = 0x55, log.at(1, 47) = 0x56; // row 1: 1002
    log.write();
    log.model.header.setText(hdr::sidewall(1).depth, "1003.5");
    log.model.v3.setText(hdrv3::pressurePoint(1).depth, "1006");
    const QImage img = paintLog(log.model, 0, 10).image;
    const int r = 20;
    EXPECT_EQ(countPixels(img, 235, r, 235, r + 19, kBlack), 20);     // the left edge
    EXPECT_GE(countPixels(img, 236, r, 245, r, kBlack), 9);           // opening tick
    EXPECT_GE(countPixels(img, 236, r + 20, 245, r + 20, kBlack), 9); // closing tick
    EXPECT_EQ(countPixels(img, 238, r + 7, 238, r + 7, kBlack), 1);   // tenth 3
    EXPECT_EQ(countPixels(img, 241, r + 11, 241, r + 11, kBlack), 1); // tenth 5
    EXPECT_EQ(countPixels(img, 237, r + 2, 244, r + 5, kBlack), 0);

    auto marked = [&](int row) {
        return countPixels(img, 206, 20 * row + 5, 215, 20 * row + 14, kBlack) > 10;
    };
    EXPECT_FALSE(marked(1));
    EXPECT_TRUE(marked(2));
    EXPECT_TRUE(marked(3));
    EXPECT_FALSE(marked(4));
    EXPECT_GT(countNear(img, 206, 105, 214, 118, kBlack), 5); // "P" on the row of 1006
    EXPECT_EQ(countNear(img, 206, 125, 214, 138, kBlack), 0);
}

// Start 1000, step 1, scrolled to 7: 1010 is written at y = 45, just above
// its row (60), and 1015 at 145; the top row's depth gets no number.
TEST(DepthColumnPainting, DepthNumbersEveryFiveRows) {
    test::HandLog log(1000, 1100, 1, 101);
    log.write();
    const QImage img = paintLog(log.model, 7, 10).image;
    EXPECT_GT(countNear(img, 204, 45, 230, 58, kBlack), 20);
    EXPECT_GT(countNear(img, 204, 145, 230, 158, kBlack), 20);
    EXPECT_EQ(countNear(img, 204, 0, 230, 44, kBlack), 0);
    EXPECT_EQ(countNear(img, 204, 60, 230, 144, kBlack), 0);

    // A start off the five-step grid: 1005 still stands just above its row (2).
    test::HandLog off(1003, 1100, 1, 98);
    off.write();
    const QImage img2 = paintLog(off.model, 0, 10).image;
    EXPECT_GT(countNear(img2, 204, 25, 230, 38, kBlack), 20);
    EXPECT_EQ(countNear(img2, 204, 45, 230, 104, kBlack), 0);
}

// Depth numbers are written first, as plain text: a recovered-core strip
// running past the number of 1005 (written in row 3) stays whole, and a
// formation top is plain text too, with a slide of its row drawn over its end.
TEST(DepthColumnPainting, CoresAndSlidesLieOverTheNumbersAndTops) {
    ColumnLog log;
    for (std::size_t row = 2; row <= 5; ++row)
        for (std::size_t i = 0; i < 3; ++i)
            log.at(row, 38 + i) = 0xFF; // core tenths all recovered
    for (std::size_t i = 0; i < 3; ++i)
        log.at(4, 45 + i) = 0xFF; // row 4: slide, all ten tenths
    const char top[] = "BELLYR";
    for (std::size_t i = 0; i < 6; ++i)
        log.at(4, 32 + i) = std::uint8_t(top[i]);
    log.write();
    const QImage img = paintLog(log.model, 0, 10).image;
    EXPECT_EQ(countPixels(img, 201, 40, 210, 119, kBlack), 10 * 80); // no notch under the number or the top
    EXPECT_EQ(countPixels(img, 235, 80, 245, 99, kBlack), 11 * 20);  // the slide over the top's last letters
    EXPECT_GT(countNear(img, 211, 65, 234, 78, kBlack), 10);         // "1005" beside the strip
    EXPECT_GT(countNear(img, 211, 85, 234, 98, kBlack), 10);         // "BELLYR" beside it
}

// A depth number is written the way a number without a format is: a blank
// stands in front of it for the plus sign, so its digits begin one blank's
// width to the right of the column's number position (204).
TEST(DepthColumnPainting, DepthNumbersKeepTheirLeadingBlank) {
    test::HandLog log(1000, 1100, 1, 101);
    log.write();
    const QImage img = paintLog(log.model, 7, 10).image; // 1010 at y = 45
    QImage bare(60, 20, QImage::Format_RGB32);
    bare.fill(Qt::white);
    {
        QPainter p(&bare);
        p.setFont(logFont());
        p.setPen(Qt::black);
        p.drawText(QPoint(4, QFontMetrics(logFont()).ascent()), QStringLiteral("1010"));
    }
    const int digitsAt = inkColumns(bare, 0, 0, 59, 19, darkInk).first - 4; // ink offset of the bare digits
    const int blank = QFontMetrics(logFont()).horizontalAdvance(QLatin1Char(' '));
    ASSERT_GT(blank, 0);
    const int inkAt = inkColumns(img, 201, 45, 243, 58, darkInk).first;
    EXPECT_NEAR(inkAt, 204 + blank + digitsAt, 1);
}

TEST(DepthColumnPainting, CameraIconsFollowTheCachedRows) {
    ColumnLog log;
    CameraPictureRecord cam;
    cam.setInUse(true);
    cam.setFileName("core1.png");
    writeCameraRecord(log.model.file(".CBitmap"), 1, cam);
    log.at(4, 50) = 1;
    log.write();
    const Painted painted = paintLog(log.model, 0, 10);
    const auto& icons = painted.layers->depthColumns.cameraIcons();
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].rect, QRect(215, 83, 16, 16));
    EXPECT_EQ(painted.layers->depthColumns.cameraRecordAt(QPoint(220, 90)), 1);
    EXPECT_GT(countPixels(painted.image, 215, 83, 230, 98, kBlack), 10);
}

// A double click on a camera icon names the picture inside the wellfile's
// picture folder; a stored name that climbs out of it names nothing.
TEST(DepthColumnPainting, CameraIconOpensOnlyPicturesInsideTheWellfile) {
    ColumnLog log;
    test::writeText(log.dir / "A-12" / "bitmaps" / "core1.png", "x");
    test::writeText(log.dir / "secret.png", "x");
    for (auto [r, name] : {std::pair{1, "CORE1.png"}, std::pair{2, "../../secret.png"}}) {
        CameraPictureRecord cam;
        cam.setInUse(true);
        cam.setFileName(name);
        writeCameraRecord(log.model.file(".CBitmap"), r, cam);
    }
    log.at(1, 50) = 1;
    log.at(3, 50) = 2;
    log.write();

    test::testApp();
    LogView view;
    view.setProgramFolder(test::logPictures().path());
    view.resize(700, view.heightForRows(10));
    view.show();
    view.setModel(&log.model);
    QCoreApplication::processEvents();
    QStringList heard;
    QObject::connect(&view, &LogView::cameraPictureRequested, [&](const QString& p) { heard << p; });
    auto doubleClick = [&](QPoint at) {
        QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(at), view.picture2()->mapToGlobal(QPointF(at)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view.picture2(), &e);
    };
    doubleClick({220, 28}); // row 1
    doubleClick({220, 68}); // row 3
    doubleClick({100, 28}); // no icon
    ASSERT_EQ(heard.size(), 1);
    EXPECT_TRUE(heard[0].endsWith(QStringLiteral("A-12/bitmaps/core1.png")));
}

// The stored caption is replaced by the record's interval, never doubled; the
// label is placed in the description column on its row.
TEST(TextColumnPainting, LithologyCaptionAndLabelTable) {
    ColumnLog log;
    TextRecord litho(TextKind::Lithology);
    litho.setFontSize(8);
    litho.setHeightTwips(300);
    litho.setWidthTwips(3105);
    litho.setInterval(1200.5f, 1203.0f);
    litho.storeText("[1200 - 1203.5] Sandstone, light grey, fine grained, well sorted");
    writeTextRecord(log.model.file(".ltxt"), 1, litho);
    TextRecord note(TextKind::Engineering);
    note.setFontSize(8);
    note.setHeightTwips(300);
    note.setWidthTwips(1500);
    note.setLeftTwips(30);
    note.storeText(".RTrip for bit");
    writeTextRecord(log.model.file(".etxt"), 1, note);
    putInt16(log.bytes, 58 * 2 + 8, 1);  // row 2: lithology text 1
    putInt16(log.bytes, 58 * 2 + 10, 1); // row 2: engineering text 1
    log.write();

    const Painted painted = paintLog(log.model, 0, 10);
    const auto& labels = painted.layers->texts.labels();
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_TRUE(labels[0].caption.startsWith(QStringLiteral("[1200.5 - 1203] Sandstone, light grey")));
    EXPECT_EQ(labels[0].rect.topLeft(), QPoint(503, 40));
    EXPECT_EQ(labels[0].record, 1);
    EXPECT_EQ(labels[0].kind(), TextKind::Lithology);
    EXPECT_GT(labels[0].rect.height(), 12); // measured: the description wraps
    EXPECT_EQ(labels[1].caption, QStringLiteral("Trip for bit"));
    EXPECT_TRUE(labels[1].rightJustified);
    EXPECT_EQ(labels[1].rect, QRect(2, 40, 100, 20));
    EXPECT_EQ(labels[1].kind(), TextKind::Engineering);
    EXPECT_GT(countNear(painted.image, 503, 40, 709, 55, kBlack), 30);
}

// The cache reaches 11 rows above the window: a long text that begins 5 rows
// above still reaches into it; one that begins 12 rows above is not laid out.
TEST(TextColumnPainting, TextsFromRowsAboveTheWindow) {
    ColumnLog log;
    for (int r = 1; r <= 2; ++r) {
        TextRecord t(TextKind::Lithology);
        t.setFontSize(8);
        t.setHeightTwips(2000);
        t.setWidthTwips(3105);
        t.storeText(r == 1 ? "Five rows above" : "Twelve rows above");
        writeTextRecord(log.model.file(".ltxt"), r, t);
    }
    putInt16(log.bytes, 58 * 15 + 8, 1);
    putInt16(log.bytes, 58 * 8 + 8, 2);
    log.write();
    const Painted painted = paintLog(log.model, 20, 10);
    std::vector<DisplayLabel> shown;
    for (const DisplayLabel& l : painted.layers->texts.labels())
        if (l.visible) shown.push_back(l);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, QStringLiteral("Five rows above"));
    EXPECT_EQ(shown[0].rect, QRect(503, -100, 207, 133));
}

TEST(TextColumnPainting, StoringALabelWritesItsRecord) {
    test::testApp(); // the description is measured in its font
    ColumnLog log;
    std::vector<DepthRecord> cache(5);

    // An extra text (left edge at 710 or beyond), right-justified.
    DisplayLabel extra;
    extra.rect = QRect(716, 40, 240, 20);
    extra.caption = QStringLiteral("Casing point");
    extra.rightJustified = true;
    EXPECT_FALSE(storeDisplayLabelToDisk(log.model, cache, extra, 1, nullptr));
    TextRecord rec = readTextRecord(log.model.file(".extxt"), TextKind::Extra, 1);
    EXPECT_EQ(rec.storedText(), ".RCasing point");
    EXPECT_EQ(rec.inUseFlag(), -1);
    EXPECT_FLOAT_EQ(rec.leftTwips(), 716 * 15);
    EXPECT_EQ(rec.widthTwips(), 240 * 15);

    // Stored with a blank caption: the marker is part of the text, so the
    // record stays in use (flag FF FF), ".R" and blanks after it.
    extra.caption.clear();
    storeDisplayLabelToDisk(log.model, cache, extra, 1, nullptr);
    const std::vector<std::uint8_t> bytes = test::fileBytes(log.model.file(".extxt"));
    ASSERT_EQ(bytes.size(), 268u);
    std::vector<std::uint8_t> text(256, ' ');
    text[0] = '.', text[1] = 'R';
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 2),
              (std::vector<std::uint8_t>{0xFF, 0xFF}));
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 12, bytes.end()), text);
    EXPECT_EQ(getNextAvailableRecord(log.model.file(".extxt"), TextKind::Extra), 2);

    // A description: the interval dialog is prefilled with 0 and 0 for a free
    // record, and its answer becomes the caption's interval.
    DisplayLabel litho;
    litho.rect = QRect(503, 0, 207, 20);
    litho.caption = QStringLiteral("Sandstone, fine grained");
    float askedFrom = -1, askedTo = -1;
    auto confirm = [&](float from, float to) {
        askedFrom = from, askedTo = to;
        return IntervalAnswer{true, 1200.5f, 1203};
    };
    EXPECT_TRUE(storeDisplayLabelToDisk(log.model, cache, litho, 2, confirm));
    EXPECT_EQ(askedFrom, 0);
    EXPECT_EQ(askedTo, 0);
    EXPECT_EQ(litho.caption, QStringLiteral("[1200.5 - 1203] Sandstone, fine grained"));
    rec = readTextRecord(log.model.file(".ltxt"), TextKind::Lithology, 2);
    EXPECT_EQ(rec.storedText(), "[1200.5 - 1203] Sandstone, fine grained");
    EXPECT_FLOAT_EQ(rec.intervalTop(), 1200.5f);

    // Cancelled: the stored interval and the caption stay; the dialog showed them.
    litho.caption = QStringLiteral("[1200.5 - 1203] Sandstone, medium grained");
    auto cancel = [&](float from, float to) {
        askedFrom = from, askedTo = to;
        return IntervalAnswer{};
    };
    storeDisplayLabelToDisk(log.model, cache, litho, 2, cancel);
    EXPECT_FLOAT_EQ(askedFrom, 1200.5f);
    EXPECT_FLOAT_EQ(askedTo, 1203);
    rec = readTextRecord(log.model.file(".ltxt"), TextKind::Lithology, 2);
    EXPECT_EQ(rec.storedText(), "[1200.5 - 1203] Sandstone, medium grained");
    EXPECT_FLOAT_EQ(rec.intervalBottom(), 1203);
}

TEST(TextColumnPainting, FormatLithoTextKeepsTheDescription) {
    struct Case {
        float from, to;
        const char* text;
        const char* want;
    } cases[] = {
        {1200.5f, 1203, "[1200 - 1203.5] Sandstone", "[1200.5 - 1203] Sandstone"},
        {1200, 1201, "3-5% vuggy porosity", "[1200 - 1201] 3-5% vuggy porosity"},
        {1200, 1201, "[1200 - 1201] [1200 - 1201] Shale", "[1200 - 1201] Shale"},
        {1200, 1201, "[fractured] Shale", "[1200 - 1201] [fractured] Shale"},
        {0, 0, "[1200 - 1201] Shale", "[1200 - 1201] Shale"},
        {1203.4f, 1205.25f, "Salt", "[1203.4 - 1205.25] Salt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatLithoText(c.from, c.to, c.text), c.want) << c.text;
    EXPECT_EQ(textKindAtLeft(710), TextKind::Extra);
    EXPECT_EQ(textKindAtLeft(709), TextKind::Lithology);
    EXPECT_EQ(textKindAtLeft(251), TextKind::Lithology);
    EXPECT_EQ(textKindAtLeft(250), TextKind::Engineering);
}

} // namespace
} // namespace vt::logview
