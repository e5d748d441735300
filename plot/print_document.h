// The print document: pages of a printer, a PDF file, images or a recording,
// each drawn through the same Canvas in device pixels. The printable rectangle
// is every page's base clip, so a block drawn partly above or below a page is
// cut there as a printer would cut it; the painters' own clips only narrow it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QImage>

#include "plot/canvas.h"

class QPainter;

namespace vt::wellfile {
class AtomicFile;
} // namespace vt::wellfile
namespace vt {
using namespace vt::wellfile;
} // namespace vt

namespace vt::plot {

// Forwards to the canvas of the current page, holding every clip inside the
// page's printable rectangle.
class PageCanvas final : public Canvas {
public:
    void attach(Canvas* page, Rect printable);
    Canvas* page() const { return page_; }

    double dpiX() const override { return page_->dpiX(); }
    double dpiY() const override { return page_->dpiY(); }
    void drawLine(Point a, Point b, const Pen& pen) override { page_->drawLine(a, b, pen); }
    void drawPolyline(std::span<const Point> points, const Pen& pen) override {
        page_->drawPolyline(points, pen);
    }
    void drawBox(Rect r, const Pen& pen) override { page_->drawBox(r, pen); }
    void fillBox(Rect r, Colour fill) override { page_->fillBox(r, fill); }
    void drawPolygon(std::span<const Point> points, const std::optional<Pen>& outline,
                     const std::optional<Colour>& fill) override {
        page_->drawPolygon(points, outline, fill);
    }
    void drawEllipse(Point c, double rx, double ry, const std::optional<Pen>& outline,
                     const std::optional<Colour>& fill) override {
        page_->drawEllipse(c, rx, ry, outline, fill);
    }
    void hatchPolygon(std::span<const Point> points, HatchStyle style, Colour colour) override {
        page_->hatchPolygon(points, style, colour);
    }
    void drawArc(Point c, double rx, double ry, double a0, double a1, const Pen& pen) override {
        page_->drawArc(c, rx, ry, a0, a1, pen);
    }
    void drawPoint(Point p, const Pen& pen) override { page_->drawPoint(p, pen); }
    void drawText(Point topLeft, std::string_view utf8, const Font& font, Colour colour) override {
        page_->drawText(topLeft, utf8, font, colour);
    }
    TextSize measureText(std::string_view utf8, const Font& font) const override {
        return page_->measureText(utf8, font);
    }
    void drawImage(Rect target, const QImage& image) override { page_->drawImage(target, image); }
    void setClip(Rect r) override;
    void clearClip() override;

private:
    Canvas* page_ = nullptr;
    Rect printable_;
};

// Leaves out what falls wholly outside the sheet before it reaches the PDF
// writer: blocks are drawn from above a page's top (the part that printed on
// the page before) and the writer would compress every hidden line of them.
// What shows is drawn exactly as given; text is always passed on.
class SheetCull final : public Canvas {
public:
    SheetCull(Canvas& target, Rect sheet) : target_(target), sheet_(sheet) {}

    double dpiX() const override { return target_.dpiX(); }
    double dpiY() const override { return target_.dpiY(); }
    void drawLine(Point a, Point b, const Pen& pen) override;
    void drawPolyline(std::span<const Point> points, const Pen& pen) override;
    void drawBox(Rect r, const Pen& pen) override;
    void fillBox(Rect r, Colour fill) override;
    void drawPolygon(std::span<const Point> points, const std::optional<Pen>& outline,
                     const std::optional<Colour>& fill) override;
    void drawEllipse(Point c, double rx, double ry, const std::optional<Pen>& outline,
                     const std::optional<Colour>& fill) override;
    void hatchPolygon(std::span<const Point> points, HatchStyle style, Colour colour) override;
    void drawArc(Point c, double rx, double ry, double a0, double a1, const Pen& pen) override;
    void drawPoint(Point p, const Pen& pen) override;
    void drawText(Point topLeft, std::string_view utf8, const Font& font, Colour colour) override {
        target_.drawText(topLeft, utf8, font, colour);
    }
    TextSize measureText(std::string_view utf8, const Font& font) const override {
        return target_.measureText(utf8, font);
    }
    void drawImage(Rect target, const QImage& image) override;
    void setClip(Rect r) override { target_.setClip(r); }
    void clearClip() override { target_.clearClip(); }

private:
    // Whether a shape within these bounds, widened by `reach` pixels, misses the sheet.
    bool hidden(double left, double top, double right, double bottom, double reach) const;

    Canvas& target_;
    Rect sheet_;
};

// What a printing routine needs to know of the paper.
struct PaperGeometry {
    double paperWidth = 8.5; // inches, the whole sheet
    double paperHeight = 11;
    double printableWidth = 8.5;
    double printableHeight = 11; // the page height the routines flow by
    double topOffset = 0;        // unprintable band at the top of the sheet, inches
    double dpiX = 600, dpiY = 600;
    bool colour = true;
};

class PrintDocument {
public:
    virtual ~PrintDocument() = default;

    const PaperGeometry& geometry() const { return geometry_; }
    double dpiX() const { return geometry_.dpiX; }
    double dpiY() const { return geometry_.dpiY; }
    // The printable page length in inches.
    double pageHeight() const { return geometry_.printableHeight; }

    // The current page's canvas; the first page begins on first use.
    Canvas& canvas();
    // 1 for the first page; 0 before anything was drawn.
    int pageNumber() const { return pageNumber_; }
    void newPage();
    // Ends the document; false when it could not be written.
    bool end();
    bool ended() const { return ended_; }
    // Continuous-form printers feed out the last sheet with blank pages.
    virtual bool feedsOutAtEnd() const { return false; }
    virtual std::string errorText() const { return {}; }

protected:
    explicit PrintDocument(PaperGeometry g) : geometry_(g) {}
    // Returns the canvas of a new page (the first one too).
    virtual Canvas* beginPage(bool first) = 0;
    virtual bool finish() = 0;

    PaperGeometry geometry_;

private:
    void ensurePage();
    PageCanvas canvas_;
    int pageNumber_ = 0;
    bool ended_ = false;
};

class PdfPagePainters;

// A PDF file, written to a temporary file and renamed into place at the end.
// Pages are drawn into PDF as the job lays them out and compressed on every
// core.
class PdfDocument final : public PrintDocument {
public:
    // width and height of the sheet in inches; dpi of the drawing grid.
    PdfDocument(const std::filesystem::path& path, double widthInches, double heightInches, double dpi = 600,
                const std::string& title = {});
    ~PdfDocument() override;
    std::string errorText() const override { return error_; }

private:
    Canvas* beginPage(bool first) override;
    bool finish() override;

    std::unique_ptr<AtomicFile> file_;
    std::unique_ptr<PdfPagePainters> painters_;
    std::unique_ptr<RecordingCanvas> scratch_;
    std::unique_ptr<SheetCull> cull_;
    std::string error_;
};

// One white image per page, for tests and previews.
class ImageDocument final : public PrintDocument {
public:
    explicit ImageDocument(PaperGeometry g);
    ~ImageDocument() override;
    const std::vector<QImage>& pages() const { return pages_; }

private:
    Canvas* beginPage(bool first) override;
    bool finish() override;
    void closePainter();

    std::vector<QImage> pages_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<QPainterCanvas> canvas_;
};

// Keeps every primitive of every page, for exact tests of positions.
class RecordingDocument final : public PrintDocument {
public:
    explicit RecordingDocument(PaperGeometry g);
    const std::vector<std::unique_ptr<RecordingCanvas>>& pages() const { return pages_; }
    const RecordingCanvas& page(int n) const { return *pages_.at(std::size_t(n - 1)); }
    bool endedCleanly() const { return finished_; }

private:
    Canvas* beginPage(bool first) override;
    bool finish() override {
        finished_ = true;
        return true;
    }

    std::vector<std::unique_ptr<RecordingCanvas>> pages_;
    bool finished_ = false;
};

// Arial of the printed log is drawn with a metric-compatible free face.
void useFreeArial();

} // namespace vt::plot
