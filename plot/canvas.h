// The drawing surface of the printed painters: a few primitives in device
// pixels, so that one painter serves the printer, PDF, images and the screen.
// QPainterCanvas draws through any QPainter; RecordingCanvas keeps what was
// drawn so that the geometry can be checked exactly.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <QImage>

class QFont;
class QPaintDevice;
class QPainter;

namespace vt::plot {

struct Colour {
    std::uint8_t r = 0, g = 0, b = 0;
    friend constexpr bool operator==(Colour, Colour) = default;
};
inline constexpr Colour kBlack{0, 0, 0};
inline constexpr Colour kWhite{255, 255, 255};

// The printer's pen styles 0 to 4.
enum class LineStyle { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4 };

// The hatch brush styles 0 to 5 (the fill styles a curve's wrap is hatched with).
enum class HatchStyle {
    Horizontal = 0,
    Vertical = 1,
    ForwardDiagonal = 2,
    BackwardDiagonal = 3,
    Cross = 4,
    DiagonalCross = 5
};

struct Pen {
    double width = 1; // device pixels
    LineStyle style = LineStyle::Solid;
    Colour colour = kBlack;
    friend bool operator==(const Pen&, const Pen&) = default;
};

struct Point {
    double x = 0, y = 0;
    friend constexpr bool operator==(Point, Point) = default;
};

struct Rect {
    double left = 0, top = 0, right = 0, bottom = 0;
    friend constexpr bool operator==(Rect, Rect) = default;
};

struct Font {
    std::string name = "Arial";
    double pointSize = 8;
    bool bold = false;
    bool underline = false;
    friend bool operator==(const Font&, const Font&) = default;
};

struct TextSize {
    double width = 0, height = 0;
};

// Angles are in radians, counterclockwise as seen on the page from the
// positive x axis, so 0 to pi is the upper half whatever way y runs.
// Text is always drawn on a transparent background, its position being the
// top-left corner of the text.
class Canvas {
public:
    virtual ~Canvas() = default;

    virtual double dpiX() const = 0;
    virtual double dpiY() const = 0;

    virtual void drawLine(Point a, Point b, const Pen& pen) = 0;
    virtual void drawPolyline(std::span<const Point> points, const Pen& pen) = 0;
    virtual void drawBox(Rect r, const Pen& pen) = 0; // outline only
    virtual void fillBox(Rect r, Colour fill) = 0;    // no outline
    // Filled by the odd-even rule; either part may be left out.
    virtual void drawPolygon(std::span<const Point> points, const std::optional<Pen>& outline,
                             const std::optional<Colour>& fill) = 0;
    virtual void drawEllipse(Point centre, double rx, double ry, const std::optional<Pen>& outline,
                             const std::optional<Colour>& fill) = 0;
    // Hatch lines in the colour over the inside (odd-even rule), the gaps left
    // as they are; no outline. A canvas without hatching fills solidly.
    virtual void hatchPolygon(std::span<const Point> points, HatchStyle style, Colour colour) {
        (void)style;
        drawPolygon(points, std::nullopt, colour);
    }
    virtual void drawArc(Point centre, double rx, double ry, double startAngle, double endAngle,
                         const Pen& pen) = 0;
    // A dot as wide as the pen.
    virtual void drawPoint(Point p, const Pen& pen) = 0;
    virtual void drawText(Point topLeft, std::string_view utf8, const Font& font, Colour colour) = 0;
    virtual TextSize measureText(std::string_view utf8, const Font& font) const = 0;
    virtual void drawImage(Rect target, const QImage& image) = 0;
    virtual void setClip(Rect r) = 0;
    virtual void clearClip() = 0;

    void drawCircle(Point centre, double r, const Pen& pen) { drawEllipse(centre, r, r, pen, std::nullopt); }
};

// Converts the painters' inches to the canvas's device pixels.
class Inches {
public:
    explicit Inches(const Canvas& canvas) : dpiX_(canvas.dpiX()), dpiY_(canvas.dpiY()) {}
    Point at(double x, double y) const { return {x * dpiX_, y * dpiY_}; }
    Rect box(double x1, double y1, double x2, double y2) const {
        return {x1 * dpiX_, y1 * dpiY_, x2 * dpiX_, y2 * dpiY_};
    }
    // Radii follow the horizontal resolution, as the printer's circles do.
    double radius(double r) const { return r * dpiX_; }
    double dpiX() const { return dpiX_; }
    double dpiY() const { return dpiY_; }

private:
    double dpiX_, dpiY_;
};

// The Qt font of a canvas font on `device` when the canvas draws at `dpiY`
// (point sizes follow the canvas's resolution, not the device's).
QFont qtFont(const Font& font, const QPaintDevice* device, double dpiY);

// Draws on any QPainter (widget, QImage, QPrinter, QPdfWriter). The dpi is the
// painter's device's unless given, so an image can stand in for a printer page.
class QPainterCanvas final : public Canvas {
public:
    explicit QPainterCanvas(QPainter& painter, double dpiX = 0, double dpiY = 0);

    double dpiX() const override { return dpiX_; }
    double dpiY() const override { return dpiY_; }
    void drawLine(Point a, Point b, const Pen& pen) override;
    void drawPolyline(std::span<const Point> points, const Pen& pen) override;
    void drawBox(Rect r, const Pen& pen) override;
    void fillBox(Rect r, Colour fill) override;
    void drawPolygon(std::span<const Point> points, const std::optional<Pen>& outline,
                     const std::optional<Colour>& fill) override;
    void drawEllipse(Point centre, double rx, double ry, const std::optional<Pen>& outline,
                     const std::optional<Colour>& fill) override;
    void hatchPolygon(std::span<const Point> points, HatchStyle style, Colour colour) override;
    void drawArc(Point centre, double rx, double ry, double startAngle, double endAngle,
                 const Pen& pen) override;
    void drawPoint(Point p, const Pen& pen) override;
    void drawText(Point topLeft, std::string_view utf8, const Font& font, Colour colour) override;
    TextSize measureText(std::string_view utf8, const Font& font) const override;
    void drawImage(Rect target, const QImage& image) override;
    void setClip(Rect r) override;
    void clearClip() override;

private:
    QPainter& painter_;
    double dpiX_, dpiY_;
};

// Keeps every primitive with its position in drawing order.
class RecordingCanvas final : public Canvas {
public:
    enum class Kind {
        Line,
        Polyline,
        Box,
        FillBox,
        Polygon,
        Ellipse,
        Arc,
        Point,
        Text,
        Image,
        Clip,
        ClearClip,
        HatchPolygon
    };

    struct Primitive {
        Kind kind{};
        std::vector<Point> points; // line ends, polyline or polygon vertices, centre, point, text corner
        Rect rect;                 // boxes, images, clips
        std::optional<Pen> pen;
        std::optional<Colour> fill; // fill of boxes, polygons and ellipses; colour of text
        double rx = 0, ry = 0;
        double startAngle = 0, endAngle = 0;
        std::string text;
        Font font;
        QImage image;
        HatchStyle hatch = HatchStyle::Horizontal; // HatchPolygon
    };

    explicit RecordingCanvas(double dpiX = 600, double dpiY = 600) : dpiX_(dpiX), dpiY_(dpiY) {}

    double dpiX() const override { return dpiX_; }
    double dpiY() const override { return dpiY_; }
    void drawLine(Point a, Point b, const Pen& pen) override;
    void drawPolyline(std::span<const Point> points, const Pen& pen) override;
    void drawBox(Rect r, const Pen& pen) override;
    void fillBox(Rect r, Colour fill) override;
    void drawPolygon(std::span<const Point> points, const std::optional<Pen>& outline,
                     const std::optional<Colour>& fill) override;
    void drawEllipse(Point centre, double rx, double ry, const std::optional<Pen>& outline,
                     const std::optional<Colour>& fill) override;
    void hatchPolygon(std::span<const Point> points, HatchStyle style, Colour colour) override;
    void drawArc(Point centre, double rx, double ry, double startAngle, double endAngle,
                 const Pen& pen) override;
    void drawPoint(Point p, const Pen& pen) override;
    void drawText(Point topLeft, std::string_view utf8, const Font& font, Colour colour) override;
    // A rough measure (0.6 em per character, 1.2 em high): enough for layout tests.
    TextSize measureText(std::string_view utf8, const Font& font) const override;
    void drawImage(Rect target, const QImage& image) override;
    void setClip(Rect r) override;
    void clearClip() override;

    // Text is measured by this canvas when given: a recording that stands in
    // for a device lays text out as the device will.
    void measureWith(const Canvas* measurer) { measurer_ = measurer; }

    const std::vector<Primitive>& primitives() const { return primitives_; }
    std::vector<Primitive> ofKind(Kind kind) const;
    void clear() { primitives_.clear(); }

    // Draws the recorded primitives again on another canvas, each position
    // mapped by scale and offset (radii and text scaled alike); pen widths are
    // kept unless penWidth is given (dots keep theirs: thinner ones vanish).
    void replay(Canvas& target, double scale = 1, Point offset = {},
                std::optional<double> penWidth = std::nullopt) const;

private:
    double dpiX_, dpiY_;
    const Canvas* measurer_ = nullptr;
    std::vector<Primitive> primitives_;
};

} // namespace vt::plot
