/*
 * Turns the log plotter's drawing calls into PDF page content, writing operators into one growing
 * byte buffer in device pixels under a flipped page matrix. A page runs from beginPage through the
 * drawing calls to endPage, whose view holds the page's content. Pen, fill and dash settings are
 * cached and written only when they change; Q restores reset that cache. Text is laid out by Qt
 * once per text and font and then kept. Glyphs of TrueType faces are registered with the shared
 * PdfFonts and drawn as text, while other faces are filled as outlines; images drawn on the page
 * are gathered per page.
 */
#include "plot/pdf_canvas.h"
#include "plot/pdf_fonts.h"
#include "wellfile/numbers.h"
#include "widgets/qt_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>

namespace vt::plot {

namespace {

// Each colour byte as the fraction PDF takes, written once.
struct ColourText {
    char text[8];
    unsigned char length;
};
// Built on first use; entry k holds the text of k/255 (k = 51 gives 0.2) and its length, so
// colour() copies bytes instead of formatting three numbers per call.
const std::array<ColourText, 256>& colourTexts() {
    static const auto table = [] {
        std::array<ColourText, 256> t{};
        for (unsigned k = 0; k < 256; ++k)
            t[k].length = std::uint8_t(writeThousandths(t[k].text, k / 255.0) - t[k].text);
        return t;
    }();
    return table;
}

// The dash pattern of a pen style in pen widths, as the printer's pens have it.
std::span<const double> dashesOf(LineStyle style) {
    static constexpr double kDash[] = {4, 2}, kDot[] = {1, 2}, kDashDot[] = {4, 2, 1, 2},
                            kDashDotDot[] = {4, 2, 1, 2, 1, 2};
    switch (style) {
    case LineStyle::Dash:
        return kDash;
    case LineStyle::Dot:
        return kDot;
    case LineStyle::DashDot:
        return kDashDot;
    case LineStyle::DashDotDot:
        return kDashDotDot;
    case LineStyle::Solid:
        break;
    }
    return {};
}

// The cap and join numbers of PDF: round ones for the printer's pens, the
// square cap and bevel join of a hairline dot, a flat cap for underlines.
constexpr int kRound = 1, kSquareCap = 2, kBevelJoin = 2, kFlatCap = 0;

// Swaps edges so left ≤ right and top ≤ bottom, keeping widths and heights written from it
// non-negative.
Rect normalized(Rect r) {
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

} // namespace

// Each pattern draws one-unit lines in an 8 by 8 tile; diagonals run from -1 to 9 so their ends
// pass the tile's edges and neighbouring tiles join without gaps. Cross is the Horizontal and
// Vertical lines together, DiagonalCross both diagonals. A style outside the enumerators gives an
// empty string.
std::string hatchPatternContent(HatchStyle style) {
    switch (style) {
    case HatchStyle::Horizontal:
        return "1 w\n0 4 m\n8 4 l\nS\n";
    case HatchStyle::Vertical:
        return "1 w\n4 0 m\n4 8 l\nS\n";
    case HatchStyle::ForwardDiagonal:
        return "1 w\n-1 3 m\n5 9 l\n3 -1 m\n9 5 l\nS\n";
    case HatchStyle::BackwardDiagonal:
        return "1 w\n-1 5 m\n5 -1 l\n3 9 m\n9 3 l\nS\n";
    case HatchStyle::Cross:
        return "1 w\n4 0 m\n4 8 l\n0 4 m\n8 4 l\nS\n";
    case HatchStyle::DiagonalCross:
        return "1 w\n-1 3 m\n5 9 l\n3 -1 m\n9 5 l\n-1 5 m\n5 -1 l\n3 9 m\n9 3 l\nS\n";
    }
    return {};
}

PdfCanvas::PdfCanvas(double dpi, double pageHeightPoints, PdfFonts& fonts, const QPaintDevice* textDevice)
    : dpi_(dpi), pageHeight_(pageHeightPoints), fonts_(fonts), textDevice_(textDevice) {}

void PdfCanvas::Buffer::grow(std::size_t need) {
    // At least what is needed, at least double the old capacity and never under 65536 bytes: from
    // 65536 with need 70000 it grows to 131072. Only size_ bytes are copied, since the rest is
    // unwritten.
    const std::size_t capacity = std::max({need, 2 * capacity_, std::size_t(1) << 16});
    auto data = std::make_unique_for_overwrite<char[]>(capacity);
    std::copy(data_.get(), data_.get() + size_, data.get());
    data_ = std::move(data);
    capacity_ = capacity;
}

void PdfCanvas::colour(Colour c, std::string_view op) {
    const auto& t = colourTexts();
    // Three numbers of at most eight characters and their spaces take 27 bytes, leaving 13 for op;
    // the longest op passed here, a pattern name with "scn", is 8.
    char* at = out_.room(40);
    for (std::uint8_t v : {c.r, c.g, c.b}) {
        at = std::copy(t[v].text, t[v].text + t[v].length, at);
        *at++ = ' ';
    }
    at = std::copy(op.begin(), op.end(), at);
    out_.done(at);
}

// Makes the next stroke and fill write all their settings again; it follows each Q, after which
// the PDF state no longer matches the cache.
void PdfCanvas::resetState() {
    stroke_ = Stroke{};
    fillSet_ = false;
}

void PdfCanvas::beginPage() {
    out_.clear();
    images_.clear();
    resetState();
    // Device pixels, y down, on the sheet's points; the state of the whole
    // page is kept outside the clip's save, so a clip can be replaced.
    const std::string scale = shortestNumber(72.0 / dpi_);
    // At 600 dpi the scale is 0.12, so a pixel is 0.12 points; the negative y scale and the page
    // height shift put pixel row 0 at the sheet's top. The q opened here is the one setClip and
    // clearClip close with their Q and reopen.
    out_.append("/GS gs\n" + scale + " 0 0 -" + scale + " 0 " + shortestNumber(pageHeight_) + " cm\nq\n");
}

std::string_view PdfCanvas::endPage() {
    // Closes the q opened in beginPage or by the last clip.
    out_.append("Q\n");
    // Layouts cached by layOut are discarded once there are more than 20000, so references to them
    // are not held across pages.
    if (laidOut_.size() > 20000) laidOut_.clear(); // a bound on what odd texts keep
    // The view refers to out_'s storage, which beginPage clears for the next page.
    return out_.view();
}

namespace {

// Positions and sizes are cut (towards zero, not rounded) to hundredths of a
// device pixel (at 600 dpi, a twentieth of a micrometre), as PDF writers
// commonly cut theirs to some digits: a line on a pixel's edge at any
// resolution then falls on the same side of it as from another writer.
// Dashed lines and dots keep nine digits: where a dash falls along a line
// follows its start to any precision.
template <bool Precise> char* writeNumber(char* at, double v) {
    if constexpr (Precise)
        return writeNineDigits(at, v);
    else
        return writeCutHundredths(at, v);
}

template <bool Precise> char* writePoint(char* at, Point p, char op) {
    at = writeNumber<Precise>(at, p.x);
    *at++ = ' ';
    at = writeNumber<Precise>(at, p.y);
    *at++ = ' ';
    *at++ = op;
    *at++ = '\n';
    return at;
}

} // namespace

void PdfCanvas::number(double v) {
    char* at = out_.room(40);
    // precise_ is set by the last call that chose a pen or fill, so numbers follow the style of
    // the shape being drawn.
    at = precise_ ? writeNumber<true>(at, v) : writeNumber<false>(at, v);
    *at++ = ' ';
    out_.done(at);
}

void PdfCanvas::point(Point p, const char* op) {
    char* at = out_.room(80);
    // Only the first character of op is written.
    out_.done(precise_ ? writePoint<true>(at, p, op[0]) : writePoint<false>(at, p, op[0]));
}

void PdfCanvas::strokeState(double width, int cap, int join, LineStyle style, Colour colour) {
    // Each setting is compared with the cached one and written only when it differs, so runs of
    // lines in one pen write their settings once.
    if (!stroke_.colourSet || !(stroke_.colour == colour)) {
        this->colour(colour, "RG\n");
        stroke_.colourSet = true;
        stroke_.colour = colour;
    }
    if (width != stroke_.width) {
        number(width);
        op("w\n");
    }
    if (cap != stroke_.cap) {
        // Cap and join are written as one digit; the values used here are 0 to 2.
        const char text[] = {char('0' + cap), ' ', 'J', '\n'};
        op({text, sizeof text});
    }
    if (join != stroke_.join) {
        const char text[] = {char('0' + join), ' ', 'j', '\n'};
        op({text, sizeof text});
    }
    // Dashes are measured in pen widths (a hairline's as one unit wide).
    if (!stroke_.dashSet || style != stroke_.style || (style != LineStyle::Solid && width != stroke_.width)) {
        const double unit = width < 0.001 ? 1 : width;
        op("[");
        for (double d : dashesOf(style))
            number(std::max(0.0001, d * unit));
        op("] 0 d\n");
        stroke_.dashSet = true;
        stroke_.style = style;
    }
    stroke_.width = width;
    stroke_.cap = cap;
    stroke_.join = join;
}

void PdfCanvas::strokeWith(const Pen& pen) {
    // Dashed lines are written with nine digits, solid ones cut to hundredths.
    precise_ = pen.style != LineStyle::Solid;
    // The style is clamped to the first five enumerators so dashesOf gets a listed style.
    strokeState(pen.width, kRound, kRound, LineStyle(std::clamp(int(pen.style), 0, 4)), pen.colour);
}

void PdfCanvas::fillWith(Colour colour) {
    precise_ = false;
    if (fillSet_ && fill_ == colour) return;
    this->colour(colour, "rg\n");
    fillSet_ = true;
    fill_ = colour;
}

void PdfCanvas::polygon(std::span<const Point> points) {
    // Needs at least one point; the drawing calls return before this on an empty span. The first
    // point is repeated as the last line before h closes the path.
    point(points.front(), "m");
    for (std::size_t i = 1; i < points.size(); ++i)
        point(points[i], "l");
    point(points.front(), "l");
    op("h\n");
}

void PdfCanvas::path(const QPainterPath& p) {
    const int n = p.elementCount();
    QPointF start;
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element e = p.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            start = e;
            point({e.x, e.y}, "m");
            break;
        case QPainterPath::LineToElement:
            point({e.x, e.y}, "l");
            break;
        // Qt stores a cubic curve as this element, the first control point, followed by two data
        // elements: the second control point and the end point. All three are written with one c
        // and the loop skips the two data elements; a curve lacking them is dropped.
        case QPainterPath::CurveToElement:
            if (i + 2 < n) {
                const QPainterPath::Element c2 = p.elementAt(i + 1), to = p.elementAt(i + 2);
                number(e.x);
                number(e.y);
                number(c2.x);
                number(c2.y);
                point({to.x, to.y}, "c");
                i += 2;
            }
            break;
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    // Closes the subpath with h when it ends where the last move started, as the ellipse's curves
    // do.
    if (n > 1 && p.elementAt(n - 1) == start) op("h\n");
}

void PdfCanvas::drawLine(Point a, Point b, const Pen& pen) {
    strokeWith(pen);
    point(a, "m");
    point(b, "l");
    op("S\n");
}

void PdfCanvas::drawPolyline(std::span<const Point> points, const Pen& pen) {
    if (points.size() < 2) return;
    strokeWith(pen);
    // The longest point is two numbers below 1e15 with three decimals.
    const auto write = precise_ ? writePoint<true> : writePoint<false>;
    // The write function is chosen once for the whole polyline, and room is reserved in one call
    // for every point plus the closing "S\n".
    char* at = write(out_.room(48 * points.size() + 2), points.front(), 'm');
    for (std::size_t i = 1; i < points.size(); ++i)
        at = write(at, points[i], 'l');
    *at++ = 'S';
    *at++ = '\n';
    out_.done(at);
}

void PdfCanvas::rectangle(Rect r) {
    r = normalized(r);
    number(r.left);
    number(r.top);
    number(r.right - r.left);
    number(r.bottom - r.top);
    // PDF re takes the corner then width and height, which normalizing keeps non-negative.
    op("re\n");
}

void PdfCanvas::drawBox(Rect r, const Pen& pen) {
    strokeWith(pen);
    rectangle(r);
    op("S\n");
}

void PdfCanvas::fillBox(Rect r, Colour fill) {
    fillWith(fill);
    rectangle(r);
    op("f\n");
}

std::string_view PdfCanvas::shapeWith(const std::optional<Pen>& outline, const std::optional<Colour>& fill) {
    // The fill is set before the outline so precise_ ends as the outline's pen sets it. The
    // operators are even-odd: B* fills and strokes, f* only fills. With neither given this returns
    // S, so callers return before calling it.
    if (fill) fillWith(*fill);
    if (outline) strokeWith(*outline);
    return outline && fill ? "B*\n" : fill ? "f*\n" : "S\n";
}

void PdfCanvas::drawPolygon(std::span<const Point> points, const std::optional<Pen>& outline,
                            const std::optional<Colour>& fill) {
    if (points.empty() || (!outline && !fill)) return;
    const std::string_view paint = shapeWith(outline, fill);
    polygon(points);
    op(paint);
}

void PdfCanvas::drawEllipse(Point centre, double rx, double ry, const std::optional<Pen>& outline,
                            const std::optional<Colour>& fill) {
    if (!outline && !fill) return;
    const std::string_view paint = shapeWith(outline, fill);
    QPainterPath p;
    // Qt builds the ellipse from cubic curves, which path() writes with c operators.
    p.addEllipse(QRectF(centre.x - rx, centre.y - ry, 2 * rx, 2 * ry));
    path(p);
    op(paint);
}

void PdfCanvas::hatchPolygon(std::span<const Point> points, HatchStyle style, Colour colour) {
    if (points.empty()) return;
    precise_ = false;
    // Selects the pattern colour space; the colour components then tint pattern H followed by the
    // style's digit, clamped to 0 to 5, whose tile hatchPatternContent gives.
    op("/PCS cs ");
    const char pattern[] = {'/', 'H', char('0' + std::clamp(int(style), 0, 5)), ' ', 's', 'c', 'n', '\n'};
    this->colour(colour, {pattern, sizeof pattern});
    fillSet_ = false; // the fill is a pattern now
    polygon(points);
    op("f*\n");
}

void PdfCanvas::drawArc(Point centre, double rx, double ry, double startAngle, double endAngle,
                        const Pen& pen) {
    double sweep = endAngle - startAngle;
    // Angles are in radians; a start of 3π/2 and an end of π/2 give a sweep of -π, made π here.
    // Qt's arcTo takes degrees, so both are converted.
    if (sweep < 0) sweep += 2 * std::numbers::pi; // an arc always runs counterclockwise
    const QRectF bounds(centre.x - rx, centre.y - ry, 2 * rx, 2 * ry);
    const double toDegrees = 180.0 / std::numbers::pi;
    QPainterPath p;
    p.arcMoveTo(bounds, startAngle * toDegrees);
    p.arcTo(bounds, startAngle * toDegrees, sweep * toDegrees);
    strokeWith(pen);
    path(p);
    op("S\n");
}

void PdfCanvas::drawPoint(Point p, const Pen& pen) {
    // For a pen up to 1.5 pixels wide a zero-width line with a square cap marks one device dot;
    // wider pens give a filled square of the pen's width, so width 3 covers 1.5 pixels on each
    // side of the point.
    if (pen.width <= 1.5) {
        // A hairline as long as a thousandth of a pixel: one device dot.
        strokeState(0, kSquareCap, kBevelJoin, LineStyle::Solid, pen.colour);
        // Nine digits are needed because, cut to hundredths, the 0.001 step would vanish and both
        // ends would coincide.
        precise_ = true;
        point(p, "m");
        point({p.x, p.y + 0.001}, "l");
        op("S\n");
        return;
    }
    const double w = pen.width;
    fillBox(Rect{p.x - w / 2, p.y - w / 2, p.x + w / 2, p.y + w / 2}, pen.colour);
}

const PdfCanvas::LaidOut& PdfCanvas::layOut(std::string_view utf8, const Font& font) {
    std::string key;
    key.reserve(utf8.size() + font.name.size() + 16);
    // NUL bytes separate the text, font name, size and the b and u flags, so no two different
    // texts and fonts share a key.
    key.append(utf8).append(1, '\0').append(font.name).append(1, '\0');
    key.append(shortestNumber(font.pointSize)).append(font.bold ? "b" : "").append(font.underline ? "u" : "");
    if (const auto it = laidOut_.find(key); it != laidOut_.end()) return it->second;

    const QString text = qt::fromUtf8(utf8);
    const QFont qfont = qtFont(font, textDevice_, dpi_);
    QTextLayout layout(text, qfont, const_cast<QPaintDevice*>(textDevice_));
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // The text is one unwrapped line; a line too narrow could still break it, so its width is set
    // far beyond any text. If Qt makes no line, the result has no runs and drawText draws nothing.
    if (line.isValid()) line.setLineWidth(1e6);
    layout.endLayout();

    LaidOut out;
    if (line.isValid()) {
        out.ascent = line.ascent();
        out.width = line.naturalTextWidth();
        const QList<uint> characters = text.toUcs4();
        for (const QGlyphRun& run : layout.glyphRuns()) {
            const QRawFont raw = run.rawFont();
            LaidOut::Run r;
            r.pixelSize = raw.pixelSize();
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
                r.glyphs.push_back(std::uint16_t(glyphs[i]));
                r.positions.push_back(positions[i]);
            }
            // Only TrueType outlines are embedded; a face of other outlines
            // (a fallback for scripts the printer's font lacks) is drawn as
            // the glyphs' shapes.
            if (raw.fontTable("glyf").isEmpty()) {
                r.face = -1;
                for (const quint32 g : glyphs)
                    r.outlines.push_back(raw.pathForGlyph(g));
                out.runs.push_back(std::move(r));
                continue;
            }
            // fonts_ maps the raw font to its face number, used below as the /F resource name.
            r.face = fonts_.faceOf(raw);
            // Which character each glyph stands for, where one does: the
            // text read back from the page.
            std::vector<std::pair<std::uint16_t, char32_t>> used;
            // A character is paired with its glyph only when it maps to exactly one glyph found in
            // this run.
            for (const uint c : characters) {
                const char32_t one = c;
                const QList<quint32> g = raw.glyphIndexesForString(QString::fromUcs4(&one, 1));
                if (g.size() == 1 && glyphs.contains(g.front()))
                    used.emplace_back(std::uint16_t(g.front()), one);
            }
            // Every glyph of the run is also listed with character 0, so glyphs matching no single
            // character are registered too.
            for (const quint32 g : glyphs)
                used.emplace_back(std::uint16_t(g), char32_t(0));
            fonts_.use(r.face, used);
            out.runs.push_back(std::move(r));
        }
        if (font.underline) {
            // Under the baseline by the face's own measures, as Qt underlines:
            // whole pixels from the left, half a pixel below.
            const QFontMetricsF metrics(qfont, textDevice_);
            // An underline position of 1.2 pixels gives an offset of 2.5 below the baseline.
            out.underlineOffset = std::ceil(metrics.underlinePos()) + 0.5;
            out.underlineWidth = metrics.lineWidth();
        }
    }
    return laidOut_.emplace(std::move(key), std::move(out)).first->second;
}

void PdfCanvas::drawText(Point topLeft, std::string_view utf8, const Font& font, Colour colour) {
    if (utf8.empty()) return;
    const LaidOut& text = layOut(utf8, font);
    // An empty layout draws nothing.
    if (text.runs.empty()) return;
    // Text is filled, so the fill colour is set once for every run.
    fillWith(colour);
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const LaidOut::Run& run : text.runs) {
        if (run.glyphs.empty()) continue;
        if (run.face < 0) {
            // Faces without TrueType outlines are filled glyph by glyph as paths at their laid-out
            // positions.
            for (std::size_t i = 0; i < run.outlines.size(); ++i) {
                path(run.outlines[i].translated(topLeft.x + run.positions[i].x(),
                                                topLeft.y + run.positions[i].y()));
                op("f\n");
            }
            continue;
        }
        op("BT\n/F");
        op(std::to_string(run.face));
        op(" ");
        number(run.pixelSize);
        // The text matrix flips y back, since the page matrix turns device pixels upside down and
        // glyphs would print mirrored.
        op("Tf 1 0 0 -1 0 0 Tm\n");
        // As Qt places glyphs: the run's start on the page cut down to 64ths
        // of a pixel, then the glyphs' own offsets, each in whole 64ths, so
        // written exactly.
        const auto sixtyFourths = [](double v) { return std::trunc(v * 64); };
        // startX is in 64ths: at a left of 10.3 with a first glyph at 0 it is 659, and a glyph at
        // 5.5 lands at 659 + 352 = 1011, 15.796875 pixels.
        const double startX =
            sixtyFourths(topLeft.x + run.positions.front().x()) - run.positions.front().x() * 64;
        double lastX = 0, lastY = 0;
        for (std::size_t i = 0; i < run.glyphs.size(); ++i) {
            const double x = startX + run.positions[i].x() * 64,
                         y = sixtyFourths(topLeft.y + run.positions[i].y());
            // Td moves from the previous glyph's position, so only differences are written; y is
            // negated because of the flipped text matrix.
            op(shortestNumber((x - lastX) / 64));
            op(" ");
            op(shortestNumber((lastY - y) / 64));
            op(" ");
            const unsigned g = run.glyphs[i];
            // The glyph is written as four hex digits; 16 bytes hold "Td <", the digits and ">
            // Tj\n".
            char* at = std::copy_n("Td <", 4, out_.room(16));
            for (int shift = 12; shift >= 0; shift -= 4)
                *at++ = kHex[(g >> shift) & 15];
            out_.done(std::copy_n("> Tj\n", 5, at));
            lastX = x;
            lastY = y;
        }
        op("ET\n");
    }
    if (font.underline) {
        // The flat cap ends the underline exactly at the floored left and right edges of the text.
        const double y = topLeft.y + text.ascent + text.underlineOffset;
        strokeState(text.underlineWidth, kFlatCap, kBevelJoin, LineStyle::Solid, colour);
        point({std::floor(topLeft.x), y}, "m");
        point({std::floor(topLeft.x + text.width), y}, "l");
        op("S\n");
    }
}

TextSize PdfCanvas::measureText(std::string_view utf8, const Font& font) const {
    // Measures with Qt's metrics directly and does not use or fill the layout cache.
    const QFontMetricsF metrics(qtFont(font, textDevice_, dpi_), textDevice_);
    return {metrics.horizontalAdvance(qt::fromUtf8(utf8)), metrics.height()};
}

void PdfCanvas::drawImage(Rect target, const QImage& image) {
    if (image.isNull()) return;
    target = normalized(target);
    precise_ = false;
    if (std::none_of(images_.begin(), images_.end(),
                     [&](const QImage& i) { return i.cacheKey() == image.cacheKey(); }))
        images_.push_back(image);
    // The q and Q keep the image's matrix from affecting later drawing.
    op("q\n");
    number(target.right - target.left);
    op("0 0 ");
    // The height is top minus bottom, a negative scale, so the image's first row lands at the
    // target's top under the flipped page.
    number(target.top - target.bottom);
    number(target.left);
    number(target.bottom);
    op("cm\n/I" + std::to_string(image.cacheKey()) + " Do\nQ\n");
}

void PdfCanvas::setClip(Rect r) {
    precise_ = false;
    // Q drops the previous clip back to the state saved in beginPage, q saves it again, and W n
    // clips to the rectangle without painting it.
    op("Q q\n");
    rectangle(r);
    op("W n\n");
    resetState();
}

void PdfCanvas::clearClip() {
    // Restores the unclipped page state and saves it again for the next clip; the cached settings
    // are reset because Q restored the PDF defaults.
    op("Q q\n");
    resetState();
}

} // namespace vt::plot
