/*
 * Puts the Canvas primitives on a QPainter and into a recording that can be replayed.
 * QPainterCanvas converts each call's points, pens, colours and fonts to Qt types and sets the
 * painter's pen and brush on every call, since the painter's state is shared from call to call.
 * RecordingCanvas appends one Primitive per call in drawing order, clips included. replay sends
 * those primitives to any other canvas, mapping positions by a scale and an offset on the way.
 * Text measuring on a recording either uses another canvas given with measureWith or a fixed
 * estimate.
 */
#include "plot/canvas.h"
#include "widgets/qt_text.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <numbers>

namespace vt::plot {
namespace {

// Colours are always opaque.
QColor toQColor(Colour c) {
    return QColor(c.r, c.g, c.b);
}

// Styles outside 0 to 4 are clamped, so a negative one draws solid and a larger one draws
// dash-dot-dot; the width stays in device pixels.
QPen toQPen(const Pen& pen) {
    static constexpr Qt::PenStyle kStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                               Qt::DashDotDotLine};
    const int style = std::clamp(static_cast<int>(pen.style), 0, 4);
    // Wide printer pens have round ends; keeping them makes joined strokes close.
    return QPen(toQColor(pen.colour), pen.width, kStyles[style], Qt::RoundCap, Qt::RoundJoin);
}

// Normalised, so a rectangle given with its corners swapped still draws.
QRectF toQRect(Rect r) {
    return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom)).normalized();
}

QPolygonF toQPolygon(std::span<const Point> points) {
    QPolygonF poly;
    poly.reserve(static_cast<qsizetype>(points.size()));
    for (Point p : points)
        poly << QPointF(p.x, p.y);
    return poly;
}

double toDegrees(double radians) {
    return radians * 180.0 / std::numbers::pi;
}

} // namespace

// A dpi of 0 or less means the device's logical dpi, or 96 when the painter has no device.
QPainterCanvas::QPainterCanvas(QPainter& painter, double dpiX, double dpiY)
    : painter_(painter), dpiX_(dpiX), dpiY_(dpiY) {
    if (dpiX_ <= 0) dpiX_ = painter.device() ? painter.device()->logicalDpiX() : 96;
    if (dpiY_ <= 0) dpiY_ = painter.device() ? painter.device()->logicalDpiY() : 96;
    painter_.setBackgroundMode(Qt::TransparentMode);
}

void QPainterCanvas::drawLine(Point a, Point b, const Pen& pen) {
    painter_.setPen(toQPen(pen));
    painter_.drawLine(QPointF(a.x, a.y), QPointF(b.x, b.y));
}

void QPainterCanvas::drawPolyline(std::span<const Point> points, const Pen& pen) {
    painter_.setPen(toQPen(pen));
    painter_.drawPolyline(toQPolygon(points));
}

// The brush is cleared first, so a fill left by an earlier call does not fill the box.
void QPainterCanvas::drawBox(Rect r, const Pen& pen) {
    painter_.setPen(toQPen(pen));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(toQRect(r));
}

// fillRect uses neither pen nor brush, so nothing outlines the box.
void QPainterCanvas::fillBox(Rect r, Colour fill) {
    painter_.fillRect(toQRect(r), toQColor(fill));
}

// The brush is reset after drawing, so later primitives that set only the pen do not inherit this
// fill.
void QPainterCanvas::drawPolygon(std::span<const Point> points, const std::optional<Pen>& outline,
                                 const std::optional<Colour>& fill) {
    painter_.setPen(outline ? toQPen(*outline) : QPen(Qt::NoPen));
    painter_.setBrush(fill ? QBrush(toQColor(*fill)) : QBrush(Qt::NoBrush));
    painter_.drawPolygon(toQPolygon(points), Qt::OddEvenFill);
    painter_.setBrush(Qt::NoBrush);
}

void QPainterCanvas::drawEllipse(Point centre, double rx, double ry, const std::optional<Pen>& outline,
                                 const std::optional<Colour>& fill) {
    painter_.setPen(outline ? toQPen(*outline) : QPen(Qt::NoPen));
    painter_.setBrush(fill ? QBrush(toQColor(*fill)) : QBrush(Qt::NoBrush));
    painter_.drawEllipse(QPointF(centre.x, centre.y), rx, ry);
    painter_.setBrush(Qt::NoBrush);
}

// Out-of-range styles are clamped to 0 to 5. save and restore keep the pen and brush of the
// surrounding drawing, and the transparent background leaves the gaps between hatch lines
// unpainted.
void QPainterCanvas::hatchPolygon(std::span<const Point> points, HatchStyle style, Colour colour) {
    static constexpr Qt::BrushStyle kHatches[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                                  Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    const int s = std::clamp(static_cast<int>(style), 0, 5);
    painter_.save();
    painter_.setBackgroundMode(Qt::TransparentMode);
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(QBrush(toQColor(colour), kHatches[s]));
    painter_.drawPolygon(toQPolygon(points), Qt::OddEvenFill);
    painter_.restore();
}

// Angles run counterclockwise, so a negative sweep is turned into the arc the other way round:
// from 3π/2 to π/2 gives −π, drawn as a sweep of π.
void QPainterCanvas::drawArc(Point centre, double rx, double ry, double startAngle, double endAngle,
                             const Pen& pen) {
    double sweep = endAngle - startAngle;
    if (sweep < 0) sweep += 2 * std::numbers::pi; // an arc always runs counterclockwise
    const QRectF bounds(centre.x - rx, centre.y - ry, 2 * rx, 2 * ry);
    QPainterPath path;
    // Moving to the arc's start first keeps the path from drawing a line from the origin to the
    // arc.
    path.arcMoveTo(bounds, toDegrees(startAngle));
    path.arcTo(bounds, toDegrees(startAngle), toDegrees(sweep));
    painter_.setPen(toQPen(pen));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPath(path);
}

void QPainterCanvas::drawPoint(Point p, const Pen& pen) {
    // Thin pens draw a single cosmetic pixel; wider ones a square of the pen's width centred on
    // the point.
    if (pen.width <= 1.5) {
        painter_.setPen(QPen(toQColor(pen.colour), 0));
        painter_.drawPoint(QPointF(p.x, p.y));
        return;
    }
    const double w = pen.width;
    painter_.fillRect(QRectF(p.x - w / 2, p.y - w / 2, w, w), toQColor(pen.colour));
}

// When the canvas's dpi differs from the device's, the point size is scaled by their ratio so text
// covers the same pixels as on the canvas: 8 pt for a 600 dpi canvas on a 96 dpi image becomes 50
// pt. Without a device the ratio is 1, and sizes never go below 0.5 pt.
QFont qtFont(const Font& font, const QPaintDevice* device, double dpiY) {
    QFont f(qt::fromUtf8(font.name));
    // Sizes follow the canvas's resolution, which may differ from the device's.
    const double deviceDpi = device ? device->logicalDpiY() : dpiY;
    f.setPointSizeF(std::max(0.5, font.pointSize * dpiY / deviceDpi));
    f.setBold(font.bold);
    f.setUnderline(font.underline);
    return f;
}

// The huge rectangle with no clipping and a single line anchors the text by its top-left corner
// without wrapping or cutting it.
void QPainterCanvas::drawText(Point topLeft, std::string_view utf8, const Font& font, Colour colour) {
    painter_.setFont(qtFont(font, painter_.device(), dpiY_));
    painter_.setPen(toQColor(colour));
    painter_.setBackgroundMode(Qt::TransparentMode);
    const QString text = qt::fromUtf8(utf8);
    painter_.drawText(QRectF(topLeft.x, topLeft.y, 1e6, 1e6),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine, text);
}

TextSize QPainterCanvas::measureText(std::string_view utf8, const Font& font) const {
    // The same font conversion as drawText, so measured sizes match the drawn text.
    const QFontMetricsF metrics(qtFont(font, painter_.device(), dpiY_), painter_.device());
    const QString text = qt::fromUtf8(utf8);
    return {metrics.horizontalAdvance(text), metrics.height()};
}

void QPainterCanvas::drawImage(Rect target, const QImage& image) {
    painter_.drawImage(toQRect(target), image);
}

void QPainterCanvas::setClip(Rect r) {
    // Replaces any earlier clip; clearClip turns clipping off altogether.
    painter_.setClipRect(toQRect(r), Qt::ReplaceClip);
}

void QPainterCanvas::clearClip() {
    painter_.setClipping(false);
}

// ---- RecordingCanvas

void RecordingCanvas::drawLine(Point a, Point b, const Pen& pen) {
    // Each recording call stores the call's arguments in one Primitive and appends it, so the
    // recording keeps the order of drawing.
    Primitive p;
    p.kind = Kind::Line;
    p.points = {a, b};
    p.pen = pen;
    primitives_.push_back(std::move(p));
}

void RecordingCanvas::drawPolyline(std::span<const Point> points, const Pen& pen) {
    Primitive p;
    p.kind = Kind::Polyline;
    p.points.assign(points.begin(), points.end());
    p.pen = pen;
    primitives_.push_back(std::move(p));
}

void RecordingCanvas::drawBox(Rect r, const Pen& pen) {
    Primitive p;
    p.kind = Kind::Box;
    p.rect = r;
    p.pen = pen;
    primitives_.push_back(std::move(p));
}

void RecordingCanvas::fillBox(Rect r, Colour fill) {
    Primitive p;
    p.kind = Kind::FillBox;
    p.rect = r;
    p.fill = fill;
    primitives_.push_back(std::move(p));
}

void RecordingCanvas::drawPolygon(std::span<const Point> points, const std::optional<Pen>& outline,
                                  const std::optional<Colour>& fill) {
    Primitive p;
    p.kind = Kind::Polygon;
    p.points.assign(points.begin(), points.end());
    p.pen = outline;
    p.fill = fill;
    primitives_.push_back(std::move(p));
}

void RecordingCanvas::drawEllipse(Point centre, double rx, double ry, const std::optional<Pen>& outline,
                                  const std::optional<Colour>& fill) {
    Primitive p;
    p.kind = Kind::Ellipse;
    p.points = {centre};
    p.rx = rx;
    p.ry = ry;
    p.pen = outline;
    p.fill = fill;
    primitives_.push_back(std::move(p));
}

void RecordingCanvas::hatchPolygon(std::span<const Point> points, HatchStyle style, Colour colour) {
    Primitive p;
    p.kind = Kind::HatchPolygon;
    p.points.assign(points.begin(), points.end());
    // The hatch colour goes into fill, which replay reads back for the hatch.
    p.fill = colour;
    p.hatch = style;
    primitives_.push_back(std::move(p));
}

void RecordingCanvas::drawArc(Point centre, double rx, double ry, double startAngle, double endAngle,
                              const Pen& pen) {
    Primitive p;
    p.kind = Kind::Arc;
    p.points = {centre};
    p.rx = rx;
    p.ry = ry;
    p.startAngle = startAngle;
    p.endAngle = endAngle;
    p.pen = pen;
    primitives_.push_back(std::move(p));
}

void RecordingCanvas::drawPoint(Point pt, const Pen& pen) {
    Primitive p;
    p.kind = Kind::Point;
    p.points = {pt};
    p.pen = pen;
    primitives_.push_back(std::move(p));
}

void RecordingCanvas::drawText(Point topLeft, std::string_view utf8, const Font& font, Colour colour) {
    Primitive p;
    p.kind = Kind::Text;
    p.points = {topLeft};
    p.text = std::string(utf8);
    p.font = font;
    // The text colour is kept in fill.
    p.fill = colour;
    primitives_.push_back(std::move(p));
}

TextSize RecordingCanvas::measureText(std::string_view utf8, const Font& font) const {
    // With a measurer, text is laid out as on that device; otherwise 8 pt at 600 dpi gives an em
    // of 66.7 pixels, so "ABC" measures 120 by 80. The length counts bytes of UTF-8, not
    // characters.
    if (measurer_) return measurer_->measureText(utf8, font);
    const double em = font.pointSize * dpiY_ / 72.0;
    return {0.6 * em * static_cast<double>(utf8.size()), 1.2 * em};
}

void RecordingCanvas::drawImage(Rect target, const QImage& image) {
    Primitive p;
    p.kind = Kind::Image;
    p.rect = target;
    p.image = image;
    primitives_.push_back(std::move(p));
}

// Clips are recorded like drawing, so a replay applies them at the same point in the order.
void RecordingCanvas::setClip(Rect r) {
    Primitive p;
    p.kind = Kind::Clip;
    p.rect = r;
    primitives_.push_back(std::move(p));
}

void RecordingCanvas::clearClip() {
    Primitive p;
    p.kind = Kind::ClearClip;
    primitives_.push_back(std::move(p));
}

// Returns copies of the matching primitives, in drawing order.
std::vector<RecordingCanvas::Primitive> RecordingCanvas::ofKind(Kind kind) const {
    std::vector<Primitive> out;
    std::copy_if(primitives_.begin(), primitives_.end(), std::back_inserter(out),
                 [kind](const Primitive& p) { return p.kind == kind; });
    return out;
}

// Positions are scaled then offset: with scale 0.5 and offset (10, 0), (100, 40) lands at (60,
// 20). Radii and text point sizes follow the scale; pen widths do not, unless penWidth replaces
// them.
void RecordingCanvas::replay(Canvas& target, double scale, Point offset,
                             std::optional<double> penWidth) const {
    auto penOf = [&](const std::optional<Pen>& pen) -> std::optional<Pen> {
        // Missing pens stay missing, so polygons and ellipses recorded without an outline replay
        // without one.
        if (!pen || !penWidth) return pen;
        Pen p = *pen;
        p.width = *penWidth;
        return p;
    };
    auto map = [&](Point p) { return Point{p.x * scale + offset.x, p.y * scale + offset.y}; };
    auto mapRect = [&](Rect r) {
        const Point a = map({r.left, r.top});
        const Point b = map({r.right, r.bottom});
        return Rect{a.x, a.y, b.x, b.y};
    };
    // Drawn as recorded, the points are passed as they are; else mapped into
    // one buffer kept from primitive to primitive.
    const bool asRecorded = scale == 1 && offset == Point{};
    // Reused for every primitive, so its points are valid only until the next primitive's mapping
    // clears it.
    std::vector<Point> mapped;
    for (const Primitive& p : primitives_) {
        std::span<const Point> pts = p.points;
        if (!asRecorded) {
            mapped.clear();
            for (Point q : p.points)
                mapped.push_back(map(q));
            pts = mapped;
        }
        const std::optional<Pen> pen = penOf(p.pen);
        switch (p.kind) {
        case Kind::Line:
            // Every recorded line has two points and a pen, as drawLine stores them.
            target.drawLine(pts[0], pts[1], *pen);
            break;
        case Kind::Polyline:
            target.drawPolyline(pts, *pen);
            break;
        case Kind::Box:
            target.drawBox(mapRect(p.rect), *pen);
            break;
        case Kind::FillBox:
            target.fillBox(mapRect(p.rect), *p.fill);
            break;
        case Kind::Polygon:
            target.drawPolygon(pts, pen, p.fill);
            break;
        case Kind::Ellipse:
            target.drawEllipse(pts[0], p.rx * scale, p.ry * scale, pen, p.fill);
            break;
        case Kind::Arc:
            target.drawArc(pts[0], p.rx * scale, p.ry * scale, p.startAngle, p.endAngle, *pen);
            break;
        case Kind::Point:
            // Uses the recorded pen, not the overridden one, so a dot keeps its width.
            target.drawPoint(pts[0], *p.pen);
            break; // a dot is its pen
        case Kind::Text:
            // Text keeps its font unless the replay scales it.
            if (scale == 1) {
                target.drawText(pts[0], p.text, p.font, p.fill.value_or(kBlack));
            } else {
                Font f = p.font;
                f.pointSize *= scale;
                target.drawText(pts[0], p.text, f, p.fill.value_or(kBlack));
            }
            break;
        case Kind::Image:
            target.drawImage(mapRect(p.rect), p.image);
            break;
        case Kind::Clip:
            // The clip rectangle is mapped like any other rectangle and is not normalised here.
            target.setClip(mapRect(p.rect));
            break;
        case Kind::ClearClip:
            target.clearClip();
            break;
        case Kind::HatchPolygon:
            target.hatchPolygon(pts, p.hatch, p.fill.value_or(kBlack));
            break;
        }
    }
}

} // namespace vt::plot
