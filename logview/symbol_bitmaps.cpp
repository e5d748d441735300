/*
 * Renders the symbol and grid pictures the log and the symbol menus draw from, writes the missing
 * ones as files into a folder, and reads them back into one table per family. Each symbol picture
 * is kHeight pixels high and the family's wide width: a family-specific routine draws the symbol
 * in the narrow left part and the written hint fills the rest. ensureSymbolBitmaps renders only
 * files that do not exist yet. SymbolBitmaps::buildFamily then reads each entry's file, crops it
 * to the narrow or wide width according to hints, and stores it at the entry's menu index, where
 * bitmap and slotBitmap look it up.
 */
#include "logview/symbol_bitmaps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <span>
#include <string>

#include "plot/accessories.h"
#include "plot/canvas.h"
#include "plot/image_file.h"
#include "plot/lithologies.h"
#include "widgets/qt_text.h"

namespace vt::logview {
namespace {

using plot::Point;
using plot::RecordingCanvas;

constexpr int kHeight = kSymbolBitmapHeight;
// Lines of one pixel read better than the printer's two at ten pixels high.
constexpr double kScreenPen = 1;

// White RGB32 so the hint area and any part a symbol leaves empty stay white.
QImage blankPicture(int width) {
    QImage image(width, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The short written hint: the tool description without its family prefix, or
// the name where the description is only a letter code (porosity types).
QString hintOf(SymbolFamily family, const SymbolEntry& entry) {
    if (family == SymbolFamily::PorosityType) return qt::fromUtf8(entry.name);
    // Keeps the text after the last colon, trimmed, so "Family: Name" gives "Name"; text without a
    // colon is used whole.
    QString text = qt::fromUtf8(entry.description);
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    if (colon >= 0) text = text.mid(colon + 1);
    return text.trimmed();
}

void drawHint(QPainter& painter, const QString& hint, int left, int right) {
    QFont font(QStringLiteral("Arial"));
    // The largest size that fits the space, but never below legibility; what
    // still does not fit is cut off at the picture's edge.
    int size = 9;
    // Tries 9 and then 8 pixels; when neither fits, 7 is used anyway.
    for (; size > 7; --size) {
        font.setPixelSize(size);
        if (QFontMetricsF(font).horizontalAdvance(hint) <= right - left) break;
    }
    font.setPixelSize(size);
    painter.setFont(font);
    painter.setPen(QColor(60, 60, 60));
    painter.setClipRect(QRect(left, 0, right - left, kHeight));
    // The 1000-pixel rectangle keeps drawText from wrapping or eliding; the clip rectangle is what
    // cuts the text at right.
    painter.drawText(QRect(left, 0, 1000, kHeight), Qt::AlignLeft | Qt::AlignVCenter, hint);
    // Clipping is turned off so later drawing with the same painter is not clipped.
    painter.setClipping(false);
}

struct Bounds {
    // Starts inverted, left at the largest double and right at the lowest, so empty() holds until
    // the first add sets all four edges.
    double left = std::numeric_limits<double>::max(), top = left;
    double right = std::numeric_limits<double>::lowest(), bottom = right;
    bool empty() const { return left > right; }
    void add(double x, double y) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
};

// The drawn extent of a recorded symbol (texts excepted).
Bounds boundsOf(const RecordingCanvas& rec) {
    Bounds b;
    // Ellipses and arcs count their whole bounding ellipse, boxes their corners; texts, images and
    // clip changes count nothing; every other kind counts its points.
    for (const auto& p : rec.primitives()) {
        switch (p.kind) {
        case RecordingCanvas::Kind::Ellipse:
        case RecordingCanvas::Kind::Arc:
            b.add(p.points[0].x - p.rx, p.points[0].y - p.ry);
            b.add(p.points[0].x + p.rx, p.points[0].y + p.ry);
            break;
        case RecordingCanvas::Kind::Box:
        case RecordingCanvas::Kind::FillBox:
            b.add(p.rect.left, p.rect.top);
            b.add(p.rect.right, p.rect.bottom);
            break;
        case RecordingCanvas::Kind::Text:
        case RecordingCanvas::Kind::Image:
        case RecordingCanvas::Kind::Clip:
        case RecordingCanvas::Kind::ClearClip:
            break;
        default:
            for (Point q : p.points)
                b.add(q.x, q.y);
        }
    }
    return b;
}

// The printer's symbol, recorded at a high resolution and fitted into a cell
// of width x 10 pixels at the left of the picture. Letter symbols are written
// to fill the cell instead of at their printed size, which would not fit.
void drawSlotSymbol(QPainter& painter, int code, int cellWidth) {
    constexpr double kRecordDpi = 1000;
    RecordingCanvas rec(kRecordDpi, kRecordDpi);
    // Recorded at the origin at 1000 dpi so the bounds below are in thousandths of an inch.
    plot::accessories::drawSymbol(rec, code, 0, 0, true);

    const auto texts = rec.ofKind(RecordingCanvas::Kind::Text);
    // A symbol containing text is drawn as its first text only, at 11 pixels centred in the cell;
    // its recorded shapes are not drawn.
    if (!texts.empty()) {
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(11);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, -1, cellWidth, kHeight + 1), Qt::AlignCenter, qt::fromUtf8(texts[0].text));
        return;
    }
    const Bounds b = boundsOf(rec);
    if (b.empty()) return;
    // Symbols are 0.05 inch, which becomes the full cell; larger ones shrink to fit.
    const double inset = 1; // keeps a stroke on the border inside the cell
    // 0.05 inch is 50 recorded units, so natural maps 50 units onto kHeight pixels (0.2 pixels per
    // unit at ten pixels high).
    const double natural = kHeight / (0.05 * kRecordDpi);
    const double bw = b.right - b.left, bh = b.bottom - b.top;
    double scale = natural;
    // Each dimension with extent limits the scale to the cell less the inset on both sides: 120
    // units wide in a 20-pixel cell gives 18 / 120 = 0.15, below the natural 0.2; 80 units gives
    // 0.225, so natural stays.
    if (bw > 0) scale = std::min(scale, (cellWidth - 2 * inset) / bw);
    if (bh > 0) scale = std::min(scale, (kHeight - 2 * inset) / bh);
    // Subtracting the scaled left and top edges moves the drawing to the origin, then the free
    // space is split evenly on both sides.
    const Point offset{(cellWidth - bw * scale) / 2 - b.left * scale,
                       (kHeight - bh * scale) / 2 - b.top * scale};
    plot::QPainterCanvas canvas(painter, kRecordDpi, kRecordDpi);
    // Replayed with the computed scale and offset and a one-pixel pen.
    rec.replay(canvas, scale, offset, kScreenPen);
}

// Forwards to a canvas on the picture, but writes texts at a size that fits
// the ten-pixel band: the printer's 8 points would be cut off at screen size.
class FittedTextCanvas final : public plot::Canvas {
public:
    explicit FittedTextCanvas(plot::Canvas& inner) : inner_(inner) {}
    double dpiX() const override { return inner_.dpiX(); }
    double dpiY() const override { return inner_.dpiY(); }
    void drawLine(Point a, Point b, const plot::Pen& pen) override { inner_.drawLine(a, b, pen); }
    void drawPolyline(std::span<const Point> pts, const plot::Pen& pen) override {
        inner_.drawPolyline(pts, pen);
    }
    void drawBox(plot::Rect r, const plot::Pen& pen) override { inner_.drawBox(r, pen); }
    void fillBox(plot::Rect r, plot::Colour c) override { inner_.fillBox(r, c); }
    void drawPolygon(std::span<const Point> pts, const std::optional<plot::Pen>& outline,
                     const std::optional<plot::Colour>& fill) override {
        inner_.drawPolygon(pts, outline, fill);
    }
    void drawEllipse(Point c, double rx, double ry, const std::optional<plot::Pen>& outline,
                     const std::optional<plot::Colour>& fill) override {
        inner_.drawEllipse(c, rx, ry, outline, fill);
    }
    void drawArc(Point c, double rx, double ry, double a0, double a1, const plot::Pen& pen) override {
        inner_.drawArc(c, rx, ry, a0, a1, pen);
    }
    void drawPoint(Point p, const plot::Pen& pen) override { inner_.drawPoint(p, pen); }
    void drawText(Point topLeft, std::string_view text, const plot::Font& font, plot::Colour c) override {
        plot::Font fitted = font;
        // Points are pixels times 72 over the dpi, so this asks for nine pixels at the canvas
        // resolution; the text is also raised one pixel.
        fitted.pointSize = 9.0 * 72.0 / dpiY(); // nine pixels high
        inner_.drawText({topLeft.x, topLeft.y - 1}, text, fitted, c);
    }
    plot::TextSize measureText(std::string_view text, const plot::Font& font) const override {
        return inner_.measureText(text, font);
    }
    void drawImage(plot::Rect r, const QImage& image) override { inner_.drawImage(r, image); }
    void setClip(plot::Rect r) override { inner_.setClip(r); }
    void clearClip() override { inner_.clearClip(); }

private:
    plot::Canvas& inner_;
};

// A pattern band of ten pixels: the column's coloured background spans the
// symbol part of the picture, and the upper band's strokes are used.
void drawLithology(QPainter& painter, int code, int patternWidth) {
    constexpr double kLeft = 0.10556, kRight = 0.87222;
    // The dpi is chosen so the span from kLeft to kRight, in inches, comes out exactly
    // patternWidth pixels wide; the -kLeft offset below puts kLeft at x 0.
    const double dpi = patternWidth / (kRight - kLeft);
    // The band is painted twice kHeight high; the clip below keeps only its upper kHeight rows.
    const double h = 2.0 * kHeight / dpi;
    RecordingCanvas rec(dpi, dpi);
    plot::Lithologies::paintLithologyBand(rec, code, false, true, h, 0, -kLeft);
    plot::QPainterCanvas canvas(painter, dpi, dpi);
    FittedTextCanvas fitted(canvas);
    // Clipping to the pattern width keeps the pattern out of the hint area.
    painter.setClipRect(QRect(0, 0, patternWidth, kHeight));
    rec.replay(fitted, 1, {}, kScreenPen);
    painter.setClipping(false);
}

// The erase tool of the lithology menu.
void drawEraser(QPainter& painter, int width) {
    painter.setPen(QPen(QColor(200, 0, 0), 1));
    painter.drawRect(QRect(0, 0, width - 1, kHeight - 1));
    painter.drawLine(0, 0, width - 1, kHeight - 1);
    painter.drawLine(0, kHeight - 1, width - 1, 0);
}

// Oil stain as the printed log shows it: a circle, half or wholly filled.
void drawOilStain(QPainter& painter, int code) {
    const QRectF circle(1, 1, 8, 8);
    painter.setPen(QPen(Qt::black, 1));
    switch (code) {
    case 1: // dead: the right half closed by its diameter
        // Qt angles are in sixteenths of a degree from three o'clock, counter-clockwise: starting
        // at -90 and spanning 180 covers the right half.
        painter.drawArc(circle, -90 * 16, 180 * 16);
        painter.drawLine(QPointF(5, 1), QPointF(5, 9));
        break;
    case 2:
        painter.drawEllipse(circle);
        break;
    case 3: // spotty: the right half filled
        painter.drawEllipse(circle);
        painter.setBrush(Qt::black);
        painter.drawPie(circle, -90 * 16, 180 * 16);
        painter.setBrush(Qt::NoBrush);
        break;
    case 4:
        painter.setBrush(Qt::black);
        painter.drawEllipse(circle);
        painter.setBrush(Qt::NoBrush);
        break;
    default:
        break;
    }
}

void drawLetters(QPainter& painter, std::string_view letters) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The rectangle starts one pixel above the picture to raise the 11-pixel letters; surrounding
    // spaces are trimmed first.
    painter.drawText(QRect(0, -1, 10, kHeight + 1), Qt::AlignCenter, qt::fromUtf8(letters).trimmed());
}

// Depth-column tools, shaped as the printed depth column draws them.
void drawDepthItem(QPainter& painter, SymbolFamily family, int tool) {
    painter.setPen(QPen(Qt::black, 1));
    // Black pen and fill for the solid shapes; the brush is cleared at the end so the painter is
    // left without a fill.
    painter.setBrush(Qt::black);
    if (family == SymbolFamily::DepthLeft) {
        switch (tool) {
        case 1: // formation top: a line across with its name above
            painter.drawLine(0, 8, 9, 8);
            painter.drawLine(2, 2, 8, 2);
            painter.drawLine(5, 2, 5, 6);
            break;
        case 2:
            painter.fillRect(QRect(1, 0, 7, 10), Qt::black);
            break;
        case 3: { // sidewall core: a wedge pointing left
            const QPointF wedge[] = {{0, 5}, {9, 0}, {9, 9}};
            painter.drawPolygon(wedge, 3);
            break;
        }
        case 4:
        case 5: // faults: three diagonals with ticks
            for (int k = 0; k < 3; ++k)
                painter.drawLine(k * 3, 9, 3 + k * 3, 0);
            if (tool == 4) {
                painter.drawLine(8, 0, 8, 3);
                painter.drawLine(0, 9, 0, 6);
            } else {
                painter.drawLine(6, 9, 9, 9);
                painter.drawLine(0, 0, 3, 0);
            }
            break;
        default:
            break;
        }
    } else {
        switch (tool) {
        case 1: // drill-stem test: edge, ticks and the two dots
            painter.drawLine(2, 0, 2, 9);
            painter.drawLine(2, 0, 9, 0);
            painter.drawLine(2, 9, 9, 9);
            painter.drawPoint(5, 3);
            painter.drawPoint(7, 6);
            break;
        case 2: { // casing point: a right triangle in the lower right corner
            const QPointF tri[] = {{0, 9}, {9, 9}, {9, 0}};
            painter.drawPolygon(tri, 3);
            break;
        }
        case 3:
        case 4: { // wireline test zone (outline) and prifted interval (solid)
            const QPointF tri[] = {{9, 5}, {1, 9}, {1, 1}};
            // The brush is set per tool so the outlined form stays empty.
            painter.setBrush(tool == 4 ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
            painter.drawPolygon(tri, 3);
            if (tool == 3) painter.drawPoint(3, 5);
            break;
        }
        default:
            break;
        }
    }
    painter.setBrush(Qt::NoBrush);
}

} // namespace

// Returns a null image for an unknown code or an entry without a picture file name. RockIndex
// draws no symbol, only the hint.
QImage renderSymbolPicture(SymbolFamily family, int code) {
    const SymbolEntry* entry = findSymbol(family, code);
    if (!entry || entry->picture.empty()) return {};
    const SymbolFamilyInfo& info = symbolFamilyInfo(family);
    QImage image = blankPicture(info.wideWidth);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    int symbolWidth = info.narrowWidth;
    switch (family) {
    case SymbolFamily::Lithology:
        if (code == kLithologyEraseCode)
            drawEraser(painter, symbolWidth);
        else
            drawLithology(painter, code, symbolWidth);
        break;
    case SymbolFamily::StringerTexture:
        // Stringer codes use a wider symbol cell, which also moves the hint to the right.
        if (isStringerCode(code)) symbolWidth = kStringerScreenWidth;
        drawSlotSymbol(painter, code, symbolWidth);
        break;
    case SymbolFamily::Accessory:
    case SymbolFamily::Fossil:
        drawSlotSymbol(painter, code, symbolWidth);
        break;
    case SymbolFamily::OilStain:
        drawOilStain(painter, code);
        break;
    case SymbolFamily::Rounding:
        drawLetters(painter, roundnessPrintLetter(code));
        break;
    case SymbolFamily::Sorting:
        drawLetters(painter, sortingPrintLetter(code));
        break;
    case SymbolFamily::PorosityType:
        drawLetters(painter, porosityTypePrintLetters(code));
        break;
    case SymbolFamily::DepthLeft:
    case SymbolFamily::DepthRight:
        drawDepthItem(painter, family, code);
        break;
    case SymbolFamily::RockIndex:
        break;
    }
    // The hint starts two pixels right of the symbol cell and is clipped at the wide width.
    drawHint(painter, hintOf(family, *entry), symbolWidth + 2, info.wideWidth);
    return image;
}

QString gridPictureName(GridKind kind) {
    switch (kind) {
    case GridKind::LinLin:
        return QStringLiteral("LinLin.bmp");
    case GridKind::LinLog:
        return QStringLiteral("LinLog.bmp");
    case GridKind::LogLin:
        return QStringLiteral("LogLin.bmp");
    case GridKind::LogLog:
        return QStringLiteral("LogLog.bmp");
    }
    // Reached only for a value outside the four kinds; gives an empty name.
    return {};
}

GridKind gridKindFor(bool track1Logarithmic, bool track2Logarithmic) {
    // The first track picks the first word of the name, the second track the second.
    if (track1Logarithmic) return track2Logarithmic ? GridKind::LogLog : GridKind::LogLin;
    return track2Logarithmic ? GridKind::LinLog : GridKind::LinLin;
}

namespace {

struct Track {
    // Left edge and width in pixels; decades is used only when the track is logarithmic.
    int left, width, decades;
};
constexpr Track kTrack1{0, 200, 4};
constexpr Track kTrack2{711, 250, 5};
constexpr int kDecadeWidth = 50;
constexpr int kRowHeight = 20;

const QColor kMinorLine(200, 200, 200);
const QColor kMajorLine(130, 130, 130);
const QColor kBorderLine(90, 90, 90);

void verticalLine(QPainter& p, int x, const QColor& colour, Qt::PenStyle style) {
    p.setPen(QPen(colour, 1, style));
    p.drawLine(x, 0, x, kGridPictureHeight - 1);
}

void drawTrack(QPainter& p, const Track& t, bool logarithmic) {
    // Row lines, the one at the top of each five-row block heavier so the
    // depth numbers written every five rows sit on it.
    for (int y = 0; y < kGridPictureHeight; y += kRowHeight) {
        // Only the line at y 0 is solid and darker; every other row line is dotted.
        p.setPen(QPen(y == 0 ? kMajorLine : kMinorLine, 1, y == 0 ? Qt::SolidLine : Qt::DotLine));
        p.drawLine(t.left, y, t.left + t.width, y);
    }
    if (logarithmic) {
        for (int k = 0; k < t.decades; ++k)
            for (int n = 2; n <= 9; ++n) {
                // Minor lines sit at log10(n) of a decade: n 2 gives 0.301 × 50 = 15 pixels, n 5
                // gives 35.
                const int x =
                    t.left + k * kDecadeWidth +
                    static_cast<int>(std::lround(std::log10(static_cast<double>(n)) * kDecadeWidth));
                verticalLine(p, x, kMinorLine, Qt::DotLine);
            }
        // Major lines only between decades; the track edges are drawn as borders below.
        for (int k = 1; k < t.decades; ++k)
            verticalLine(p, t.left + k * kDecadeWidth, kMajorLine, Qt::SolidLine);
    } else {
        for (int i = 1; i < 10; ++i) {
            // Integer division at tenths: the first track gets a line every 20 pixels, the second
            // every 25, with the middle one (i 5) solid.
            const int x = t.left + i * t.width / 10;
            verticalLine(p, x, i == 5 ? kMajorLine : kMinorLine, i == 5 ? Qt::SolidLine : Qt::DotLine);
        }
    }
    verticalLine(p, t.left, kBorderLine, Qt::SolidLine);
    verticalLine(p, t.left + t.width, kBorderLine, Qt::SolidLine);
}

} // namespace

// The two tracks get their linear or logarithmic rulings from the kind; the column borders between
// them are the same for all four kinds.
QImage renderGridPicture(GridKind kind) {
    QImage image(kGridPictureWidth, kGridPictureHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    const bool log1 = kind == GridKind::LogLin || kind == GridKind::LogLog;
    const bool log2 = kind == GridKind::LinLog || kind == GridKind::LogLog;
    drawTrack(p, kTrack1, log1);
    drawTrack(p, kTrack2, log2);
    // Borders of the columns between the tracks.
    for (int x : {230, 245, 265, 284, 442, 461, 481, 502})
        verticalLine(p, x, kMinorLine, Qt::SolidLine);
    return image;
}

QStringList symbolPictureNames() {
    QStringList names;
    // The set keeps each shared file name once, in the order first met; the four grid names come
    // last.
    std::set<QString> seen;
    for (SymbolFamily family : allSymbolFamilies())
        for (const SymbolEntry& e : symbolFamilyInfo(family).entries) {
            if (e.picture.empty()) continue;
            const QString name = qt::fromUtf8(e.picture);
            if (seen.insert(name).second) names << name;
        }
    for (GridKind k : {GridKind::LinLin, GridKind::LinLog, GridKind::LogLin, GridKind::LogLog})
        names << gridPictureName(k);
    return names;
}

EnsureReport ensureSymbolBitmaps(const QString& folder) {
    EnsureReport report;
    // The folder is created if missing; a failure here shows up as failed writes.
    QDir().mkpath(folder);
    const QDir dir(folder);
    std::set<QString> done;
    auto ensure = [&](const QString& name, auto render) {
        // The render function runs only for a name not yet handled and whose file does not exist,
        // so existing files are never overwritten.
        if (!done.insert(name).second) return; // one file serves codes that share a picture
        const QString path = dir.filePath(name);
        if (QFileInfo::exists(path)) return;
        if (plot::writeImageFile(render(), qt::toPath(path)))
            report.written << name;
        else
            report.failed << name;
    };
    for (SymbolFamily family : allSymbolFamilies())
        for (const SymbolEntry& e : symbolFamilyInfo(family).entries) {
            if (e.picture.empty()) continue;
            ensure(qt::fromUtf8(e.picture), [&] { return renderSymbolPicture(family, e.code); });
        }
    for (GridKind k : {GridKind::LinLin, GridKind::LinLog, GridKind::LogLin, GridKind::LogLog})
        ensure(gridPictureName(k), [&] { return renderGridPicture(k); });
    return report;
}

QImage cropSymbolPicture(const QImage& picture, SymbolFamily family, bool hints) {
    const int width = symbolBitmapWidth(family, hints);
    // Zero width, meaning the family has no bitmap, or an unreadable file gives a null image.
    if (width <= 0 || picture.isNull()) return {};
    QImage out = blankPicture(width);
    QPainter painter(&out);
    // Copies the left width × kHeight part onto white; a smaller source leaves the rest white.
    painter.drawImage(QPoint(0, 0), picture, QRect(0, 0, width, kHeight));
    return out;
}

QImage loadSymbolBitmap(const QString& folder, SymbolFamily family, int code, bool hints) {
    const SymbolEntry* entry = findSymbol(family, code);
    if (!entry || entry->picture.empty()) return {};
    const QImage picture(QDir(folder).filePath(qt::fromUtf8(entry->picture)));
    return cropSymbolPicture(picture, family, hints);
}

void SymbolBitmaps::buildFamily(SymbolFamily family, const QString& folder, bool hints,
                                const ErrorSink& onError) {
    const SymbolFamilyInfo& info = symbolFamilyInfo(family);
    auto& table = tables_[static_cast<std::size_t>(family)];
    // The table is reset to one null image per menu slot, so families with no narrow width stay
    // all null.
    table.assign(static_cast<std::size_t>(symbolMenuCount(family)), QImage());
    if (info.narrowWidth == 0) return;
    for (const SymbolEntry& e : info.entries) {
        if (e.picture.empty()) continue;
        QImage bitmap = loadSymbolBitmap(folder, family, e.code, hints);
        // The first missing file is reported once, as "File not found:" and its name under the
        // family's label, and building stops; later entries of that family stay null.
        if (bitmap.isNull()) {
            if (onError) {
                const std::string description = "File not found: " + std::string(e.picture);
                onError(info.routineLabel, description);
            }
            return;
        }
        table[static_cast<std::size_t>(symbolMenuIndex(family, e.code))] = std::move(bitmap);
    }
}

void SymbolBitmaps::buildAll(const QString& folder, bool hints, const ErrorSink& onError) {
    for (SymbolFamily family : allSymbolFamilies())
        buildFamily(family, folder, hints, onError);
}

void SymbolBitmaps::applyHints(const QString& folder, bool hints, const ErrorSink& onError) {
    // StringerTexture is not rebuilt, so its table keeps the form it was last built with.
    for (SymbolFamily family : allSymbolFamilies())
        if (family != SymbolFamily::StringerTexture) buildFamily(family, folder, hints, onError);
}

const QImage* SymbolBitmaps::bitmap(SymbolFamily family, int code) const {
    const int index = symbolMenuIndex(family, code);
    // Null for a code with no menu index, an index past the table, or a slot whose picture did not
    // load; the pointer stays valid only until that family is rebuilt.
    if (index < 0) return nullptr;
    const auto& table = tables_[static_cast<std::size_t>(family)];
    if (static_cast<std::size_t>(index) >= table.size() || table[static_cast<std::size_t>(index)].isNull())
        return nullptr;
    return &table[static_cast<std::size_t>(index)];
}

const QImage* SymbolBitmaps::slotBitmap(int slotCode) const {
    SymbolFamily family;
    // slotFamily finds the family a slot code belongs to; codes with none give null.
    if (!slotFamily(slotCode, family)) return nullptr;
    return bitmap(family, slotCode);
}

} // namespace vt::logview
