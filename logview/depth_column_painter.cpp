/*
 * Draws the depth column of the log window and keeps the camera icons of the rows in view for hit
 * testing. windowLoaded has to run whenever the window's rows change. It records an icon rectangle
 * for each row whose cache record names a camera picture, and both cameraRecordAt and
 * updateDepthColumn use that list. updateDepthColumn can clear the strip first. It writes the
 * depth numbers, then walks the rows drawing pressure and sidewall marks, decoded left items,
 * formation tops and decoded right items, and finally the icons. Two TenthWalkers carry packed
 * patterns from one row into the next.
 */
#include "logview/depth_column_painter.h"

#include <cmath>
#include <exception>
#include <stdexcept>

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include "logview/log_resources.h"
#include "wellfile/depth_items.h"
#include "wellfile/depth_lookups.h"
#include "wellfile/error_log.h"
#include "wellfile/numbers.h"
#include "wellfile/wellfile.h"
#include "widgets/qt_text.h"

namespace vt::logview {
namespace {

using namespace vt::depthitems;

// Horizontal layout of the column (pixels).
constexpr int kClearLeft = 201, kClearRight = 243;
// Left-side packed cores fill from kCoreLeft to kCoreEdge and close with lines running left to
// kCoreFar. The right side uses kRightEdge and kRightFar the same way.
constexpr int kCoreLeft = 201, kCoreEdge = 210, kCoreFar = 200; // packed cores
constexpr int kOlderCoreRight = 208;
constexpr int kSymbolX = 206, kReverseFaultX = 207;
constexpr int kFormationTopX = 203;
constexpr int kDepthNumberX = 204;
constexpr int kCameraX = 215, kCameraTop = 3, kCameraSize = 16;
constexpr int kRightSymbolX = 232;
constexpr int kRightEdge = 235, kRightFar = 245, kOlderDstRight = 243;
constexpr int kTenth = 2; // a row of 20 pixels holds ten tenths

const QColor kGrey(128, 128, 128);
const QColor kLightGrey(192, 192, 192);

QFont columnFont() {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(11);
    return f;
}

// Both edges included, the way the column's boxes are given.
void fillBox(QPainter& p, int x1, int y1, int x2, int y2, const QColor& c) {
    // The swaps let callers give the corners in either order. A QRect made from two points covers
    // both of them, so x from 201 to 208 fills eight pixels.
    if (y2 < y1) std::swap(y1, y2);
    if (x2 < x1) std::swap(x1, x2);
    p.fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)), c);
}
// A tenth's box: from y0 down to (not into) the next tenth.
void fillTenth(QPainter& p, int x1, int x2, int y0, const QColor& c) {
    // The width counts both x edges. The height is exactly kTenth, so adjacent tenths never
    // overlap.
    p.fillRect(QRect(x1, y0, x2 - x1 + 1, kTenth), c);
}
void line(QPainter& p, int x1, int y1, int x2, int y2) {
    p.drawLine(x1, y1, x2, y2);
}

const DepthRecord& element(std::span<const DepthRecord> cache, int index) {
    // A row beyond the cache throws. updateDepthColumn catches the exception, logs it and keeps
    // the rows already drawn.
    if (index < 0 || std::size_t(index) >= cache.size()) throw std::out_of_range("Subscript out of range");
    return cache[std::size_t(index)];
}

// The tenths of a packed pattern; the walker keeps the side's open interval.
void drawTenths(QPainter& p, const Tenths& tenths, TenthWalker& walker, int rowTop, bool right) {
    const int edge = right ? kRightEdge : kCoreEdge;
    const int far = right ? kRightFar : kCoreFar;
    // walker.step takes each tenth in turn and decides from the side's open interval which mark
    // that tenth needs.
    for (int j = 0; j < 10; ++j) {
        const int y0 = rowTop + kTenth * j, y1 = y0 + kTenth;
        switch (walker.step(tenths[std::size_t(j)])) {
        case TenthMark::Fill:
            if (right)
                fillTenth(p, kRightEdge, kRightFar, y0, Qt::black);
            else
                fillTenth(p, kCoreLeft, kCoreEdge, y0, Qt::black);
            break;
        case TenthMark::Edge:
            line(p, edge, y0, edge, y1);
            if (right && j == 3) p.drawPoint(238, y0 + 1);
            if (right && j == 5) p.drawPoint(241, y0 + 1);
            break;
        case TenthMark::EdgeAndCloseLow:
            line(p, edge, y0, edge, y1);
            // Closes the interval with a line from the edge out to the far side at the tenth's
            // bottom. The high opening draws the same line at the tenth's top.
            line(p, edge, y1, far, y1);
            break;
        case TenthMark::EdgeAndOpenHigh:
            line(p, edge, y1, edge, y0);
            line(p, edge, y0, far, y0);
            break;
        case TenthMark::None:
            break;
        }
    }
}

void drawOlderCore(QPainter& p, const OlderCore& c, int r) {
    // offset, recovered and lost count tenths from the row top. With r 40, offset 2, recovered 5
    // and lost 1, the grey recovered part spans 44 to 54 and the white lost part 54 to 56.
    const int top = r + kTenth * c.offset;
    const int recoveredEnd = r + kTenth * (c.offset + c.recovered);
    const int end = r + kTenth * (c.offset + c.recovered + c.lost);
    if (c.recovered > 0) fillBox(p, kCoreLeft, top, kOlderCoreRight, recoveredEnd, kGrey);
    if (c.lost > 0) fillBox(p, kCoreLeft, recoveredEnd, kOlderCoreRight, end, Qt::white);
    if (c.state == '1') line(p, kCoreLeft, top, kOlderCoreRight, top);
    line(p, kOlderCoreRight, top, kOlderCoreRight, end);
    // The bottom line is drawn when the state closes the core here, or when the core ends before
    // the row's tenth 10.
    if (c.state == '2' || c.offset + c.recovered + c.lost < 10) line(p, kCoreLeft, end, kOlderCoreRight, end);
}

void drawOlderDst(QPainter& p, const OlderInterval& d, int r) {
    const int top = r + kTenth * d.offset;
    const int end = r + kTenth * (d.offset + d.length);
    if (d.length > 0) fillBox(p, kRightEdge, top, kOlderDstRight, end, kLightGrey);
    line(p, kRightEdge, top, kRightEdge, end);
    if (d.state == '1') line(p, kRightEdge, top, kOlderDstRight, top);
    if (d.state == '2' || d.offset + d.length < 10) line(p, kRightEdge, end, kOlderDstRight, end);
}

// The column's texts, placed by their top, and its 10 x 10 symbols.
struct ColumnInk {
    QPainter& p;
    int ascent;
    const SymbolBitmaps& symbols;

    // y is the text's top; adding the ascent gives drawText its baseline.
    void text(int x, int y, const QString& t) { p.drawText(QPoint(x, y + ascent), t); }
    void symbol(SymbolFamily family, int code, int x, int y) {
        // A code without a bitmap draws nothing. Only the image's top-left 10 x 10 pixels are
        // drawn.
        if (const QImage* bmp = symbols.bitmap(family, code))
            p.drawImage(QPoint(x, y), *bmp, QRect(0, 0, 10, 10));
    }
};

// Each number is placed by its own row, so a log whose start depth is not a
// multiple of five steps still has its numbers beside the rows they name (for
// one that is, this is 100 i - (20 s mod 100) - 15). Written without a
// format: a blank stands for the plus sign.
void drawDepthNumbers(ColumnInk& ink, const LogFrame& frame) {
    const double step = frame.step, top = frame.start;
    const int s = frame.v;
    // k0 counts whole groups of five steps up to the window top plus half a step. With start 0,
    // step 1 and frame.v 7, k0 is 1, so the first number is 10 at row 3; with 20-pixel rows its y
    // is 45.
    const double k0 = std::trunc((top + s * step + step / 2) / (5 * step));
    for (int i = 1; i <= 30; ++i) {
        // Adding 0.5 before truncating turns a sum such as 9.9999 into 10.
        const double number = std::trunc(k0 * 5 * step + i * 5 * step + 0.5);
        const auto row = std::lround((number - top) / step) - s;
        const int y = int(kRowHeight * row) - 15;
        // At most 30 numbers are written, fewer once one would start below the picture.
        if (y > frame.picture.height()) break;
        ink.text(kDepthNumberX, y, qt::fromUtf8(signedInteger(static_cast<long long>(number))));
    }
}

void drawLeftItem(ColumnInk& ink, const LeftItem& item, TenthWalker& walker, int r, int y) {
    switch (item.form) {
    case LeftForm::SidewallCore:
        ink.symbol(SymbolFamily::DepthLeft, 3, kSymbolX, y);
        break;
    case LeftForm::NormalFault:
        ink.symbol(SymbolFamily::DepthLeft, 4, kSymbolX, y);
        break;
    case LeftForm::ReverseFault:
        ink.symbol(SymbolFamily::DepthLeft, 5, kReverseFaultX, y);
        break;
    case LeftForm::OlderCore:
        drawOlderCore(ink.p, item.core, r);
        break;
    default:
        break;
    }
    if (item.tenths) drawTenths(ink.p, *item.tenths, walker, r, false);
}

void drawRightItem(ColumnInk& ink, const RightItem& item, TenthWalker& walker, int r, int y) {
    switch (item.form) {
    case RightForm::OlderDst:
        drawOlderDst(ink.p, item.interval, r);
        break;
    case RightForm::Casing:
        ink.symbol(SymbolFamily::DepthRight, 2, kRightSymbolX, y);
        break;
    case RightForm::WirelineTestZone:
        ink.symbol(SymbolFamily::DepthRight, 3, kRightSymbolX, y);
        break;
    case RightForm::PriftedInterval:
        ink.symbol(SymbolFamily::DepthRight, 4, kRightSymbolX, y);
        break;
    case RightForm::OlderSlide:
        if (item.interval.length > 0)
            fillBox(ink.p, kRightEdge, r + kTenth * item.interval.offset, kRightFar,
                    r + kTenth * (item.interval.offset + item.interval.length), Qt::black);
        break;
    default:
        break;
    }
    if (item.tenths) drawTenths(ink.p, *item.tenths, walker, r, true);
}

} // namespace

// A 16 by 16 drawing on a transparent ground. The half-pixel coordinates put the one-pixel
// antialiased outlines on pixel centres.
QImage cameraIconPicture() {
    QImage img(kCameraSize, kCameraSize, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(70, 70, 70));
    p.drawRoundedRect(QRectF(1.5, 4.5, 13, 9), 1.5, 1.5); // body
    p.drawRect(QRectF(5.5, 2.5, 5, 2));                   // viewfinder
    p.setBrush(QColor(170, 200, 230));
    p.drawEllipse(QPointF(8, 9), 3, 3); // lens
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 5.5, 2, 1.5)); // flash
    return img;
}

void DepthColumnPainter::windowLoaded(const LogFrame& frame) {
    // The list is cleared first, so a closed or missing model leaves no icons from an earlier
    // window.
    icons_.clear();
    if (!frame.model || !frame.model->isOpen()) return;
    // Row i of the window is cache entry base plus i. A cache shorter than the window just ends
    // the list.
    const int b = frame.base();
    for (int i = 0; i < frame.r; ++i) {
        const std::size_t k = std::size_t(b + i);
        if (k >= frame.cache.size()) break;
        // Record 0 means no camera picture, the same value cameraRecordAt returns on a miss.
        if (const int record = frame.cache[k].cameraPicture(); record != 0)
            icons_.push_back(
                {QRect(kCameraX, kRowHeight * i + kCameraTop, kCameraSize, kCameraSize), record});
    }
}

// Hit-tests against the rectangles from the last windowLoaded, so it answers for the rows as they
// were then.
int DepthColumnPainter::cameraRecordAt(QPoint point) const {
    for (const CameraIcon& icon : icons_)
        if (icon.rect.contains(point)) return icon.record;
    return 0;
}

void DepthColumnPainter::updateDepthColumn(QPainter& p, const LogFrame& frame, bool clear) const {
    p.save();
    try {
        // The whole height of the picture: a window taller than 30 rows must
        // not keep the grid lines of the background below row 30.
        if (clear) fillBox(p, kClearLeft, 0, kClearRight, frame.picture.height(), Qt::white);
        // The strip is cleared even without an open model. This early return restores the painter
        // itself because it skips the restore at the end.
        if (!frame.model || !frame.model->isOpen() || frame.step <= 0) {
            p.restore();
            return;
        }
        const WellModel& model = *frame.model;
        const double step = frame.step, top = frame.start;
        const int s = frame.v;
        const QFont font = columnFont();
        p.setFont(font);
        p.setPen(Qt::black);
        ColumnInk ink{p, QFontMetrics(font).ascent(), resources_.symbols()};

        // The sidewall and pressure-point depths are built once per paint and then looked up for
        // each row.
        const SidewallDepths sidewalls = sidewallDepths(model.header, model.v2, model.v3);
        const std::array<std::string, 60> pressures = pressurePointDepths(model.v3);

        // The depth numbers go first, as plain text; each row's items are drawn
        // over them, so a core strip or a slide running past a number stays
        // whole. A row's formation top is written after its left-side items and
        // before its right-side ones.
        p.setPen(Qt::black);
        p.setBackgroundMode(Qt::TransparentMode);
        drawDepthNumbers(ink, frame);

        // The walkers live outside the row loop, so an interval still open at the end of one row
        // continues into the next.
        TenthWalker left, right;
        const int b = frame.base();
        for (int i = 0; i < frame.r; ++i) {
            const DepthRecord& rec = element(frame.cache, b + i);
            const int r = kRowHeight * i;
            const int y = r + 5;
            // The row depth is a float, matching the float step passed to both lookups.
            const auto d = float(top + (i + s) * step);
            // A pressure point of kind MDT is marked with the letter P. A sidewall core of kind SI
            // gets the same symbol as a decoded sidewall-core item.
            if (pressurePointAt(d, float(step), pressures) == "MDT")
                ink.text(kSymbolX, y, QStringLiteral("P"));
            if (sidewallCoreAt(d, float(step), sidewalls) == "SI")
                ink.symbol(SymbolFamily::DepthLeft, 3, kSymbolX, y);
            drawLeftItem(ink, decodeLeftItem(rec.leftItemBytes()), left, r, y);
            if (const std::string top6 = formationTopText(rec.formationTopBytes()); !top6.empty())
                ink.text(kFormationTopX, y, qt::fromUtf8(top6));
            drawRightItem(ink, decodeRightItem(rec.rightItemBytes()), right, r, y);
        }
        p.setBackgroundMode(Qt::TransparentMode);
        // The icons go last, so no row item covers them.
        for (const CameraIcon& icon : icons_)
            p.drawImage(icon.rect.topLeft(), cameraIcon_);
    } catch (const std::exception& e) {
        // A failure in any row is logged here, and the painter state is still restored below.
        writeErrorLog(kDepthColumnLabel, 0, e.what());
    }
    p.restore();
}

} // namespace vt::logview
