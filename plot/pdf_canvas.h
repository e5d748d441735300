// A canvas that writes a PDF page's drawing operators itself: the same
// geometry, pens, fills, hatches and text as Qt's PDF writer draws for the
// same calls (the pages look the same at any resolution), at a fraction of
// its cost. Text is laid out by Qt for the PDF device and written as glyphs of
// faces embedded once per document (PdfFonts).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <QPainterPath>
#include <QPointF>

#include "plot/canvas.h"

class QPaintDevice;

namespace vt::plot {

class PdfFonts;

// The six tiling patterns of the hatch styles, as the page names them
// ("/H0" to "/H5" in the colour space "/PCS"), each of 8 device pixels.
std::string hatchPatternContent(HatchStyle style);

class PdfCanvas final : public Canvas {
public:
    // `textDevice` is the PDF device text is laid out for (its resolution
    // sizes the fonts); `pageHeightPoints` the sheet's height in points.
    PdfCanvas(double dpi, double pageHeightPoints, PdfFonts& fonts, const QPaintDevice* textDevice);

    // Starts a page's content anew.
    void beginPage();
    // The page's operators, ended, valid until the next page begins; the
    // images it drew, each named on the page "/I<cacheKey>".
    std::string_view endPage();
    const std::vector<QImage>& images() const { return images_; }

    double dpiX() const override { return dpi_; }
    double dpiY() const override { return dpi_; }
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
    // The operators as they are written: room is asked for first, then the
    // text is written straight into it.
    class Buffer {
    public:
        char* room(std::size_t n) {
            if (size_ + n > capacity_) grow(size_ + n);
            return data_.get() + size_;
        }
        void done(char* end) { size_ = std::size_t(end - data_.get()); }
        void append(std::string_view text) {
            std::copy(text.begin(), text.end(), room(text.size()));
            size_ += text.size();
        }
        void clear() { size_ = 0; }
        std::string_view view() const { return {data_.get(), size_}; }

    private:
        void grow(std::size_t need);
        std::unique_ptr<char[]> data_;
        std::size_t size_ = 0, capacity_ = 0;
    };

    // A text as Qt lays it out for the device: its glyph runs with their
    // positions from the top left corner. Labels repeat on every page, so
    // each is laid out once.
    struct LaidOut {
        struct Run {
            int face = 0; // -1: a face that cannot be embedded, drawn as outlines
            double pixelSize = 0;
            std::vector<std::uint16_t> glyphs;
            std::vector<QPointF> positions;
            std::vector<QPainterPath> outlines; // of each glyph, for face -1
        };
        std::vector<Run> runs;
        double ascent = 0, width = 0;
        double underlineOffset = 0, underlineWidth = 0;
    };
    const LaidOut& layOut(std::string_view utf8, const Font& font);

    // The stroking state as the operators last set it.
    struct Stroke {
        double width = -1;
        int cap = -1, join = -1;
        LineStyle style = LineStyle::Solid;
        bool dashSet = false;
        bool colourSet = false;
        Colour colour;
    };

    void number(double v);
    void point(Point p, const char* op);
    void op(std::string_view text) { out_.append(text); }
    void colour(Colour c, std::string_view op);
    void strokeWith(const Pen& pen);
    void strokeState(double width, int cap, int join, LineStyle style, Colour colour);
    void fillWith(Colour colour);
    void path(const QPainterPath& path);
    void polygon(std::span<const Point> points);
    void rectangle(Rect r);
    // Sets the fill and outline of a closed shape; its painting operator.
    std::string_view shapeWith(const std::optional<Pen>& outline, const std::optional<Colour>& fill);
    void resetState();

    double dpi_, pageHeight_;
    PdfFonts& fonts_;
    const QPaintDevice* textDevice_;
    Buffer out_;
    std::vector<QImage> images_;
    std::unordered_map<std::string, LaidOut> laidOut_;
    Stroke stroke_;
    bool fillSet_ = false;
    bool precise_ = false; // the primitive's numbers in nine digits (dashes, dots)
    Colour fill_;
};

} // namespace vt::plot
