#include "plot/print_document.h"
#include "plot/pdf_pages.h"
#include "wellfile/atomic_file.h"

#include <algorithm>
#include <stdexcept>

#include <QFont>
#include <QPainter>

namespace vt::plot {

namespace {
Rect intersect(Rect a, Rect b) {
    Rect r{std::max(std::min(a.left, a.right), b.left), std::max(std::min(a.top, a.bottom), b.top),
           std::min(std::max(a.left, a.right), b.right), std::min(std::max(a.top, a.bottom), b.bottom)};
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
}
} // namespace

void PageCanvas::attach(Canvas* page, Rect printable) {
    page_ = page;
    printable_ = printable;
    page_->setClip(printable_);
}

void PageCanvas::setClip(Rect r) {
    page_->setClip(intersect(r, printable_));
}

void PageCanvas::clearClip() {
    page_->setClip(printable_);
}

// ---- SheetCull

namespace {
// How far a line's round caps and joins reach past its points, with a pixel to spare.
double reachOf(const Pen& pen) {
    return pen.width + 1;
}

template <class PointList> Rect boundsOf(const PointList& points) {
    Rect b{points.front().x, points.front().y, points.front().x, points.front().y};
    for (const Point& p : points) {
        b.left = std::min(b.left, p.x);
        b.right = std::max(b.right, p.x);
        b.top = std::min(b.top, p.y);
        b.bottom = std::max(b.bottom, p.y);
    }
    return b;
}
} // namespace

bool SheetCull::hidden(double left, double top, double right, double bottom, double reach) const {
    return std::max(left, right) + reach < sheet_.left || std::min(left, right) - reach > sheet_.right ||
           std::max(top, bottom) + reach < sheet_.top || std::min(top, bottom) - reach > sheet_.bottom;
}

void SheetCull::drawLine(Point a, Point b, const Pen& pen) {
    if (!hidden(a.x, a.y, b.x, b.y, reachOf(pen))) target_.drawLine(a, b, pen);
}

void SheetCull::drawPolyline(std::span<const Point> points, const Pen& pen) {
    // Passed on whole when any of it may show: leaving out even hidden points
    // changes how a viewer smooths the visible part.
    if (points.empty()) return;
    const Rect b = boundsOf(points);
    if (!hidden(b.left, b.top, b.right, b.bottom, reachOf(pen))) target_.drawPolyline(points, pen);
}

void SheetCull::drawBox(Rect r, const Pen& pen) {
    if (!hidden(r.left, r.top, r.right, r.bottom, reachOf(pen))) target_.drawBox(r, pen);
}

void SheetCull::fillBox(Rect r, Colour fill) {
    if (!hidden(r.left, r.top, r.right, r.bottom, 1)) target_.fillBox(r, fill);
}

void SheetCull::drawPolygon(std::span<const Point> points, const std::optional<Pen>& outline,
                            const std::optional<Colour>& fill) {
    if (points.empty()) return;
    const Rect b = boundsOf(points);
    if (!hidden(b.left, b.top, b.right, b.bottom, outline ? reachOf(*outline) : 1))
        target_.drawPolygon(points, outline, fill);
}

void SheetCull::drawEllipse(Point c, double rx, double ry, const std::optional<Pen>& outline,
                            const std::optional<Colour>& fill) {
    if (!hidden(c.x - rx, c.y - ry, c.x + rx, c.y + ry, outline ? reachOf(*outline) : 1))
        target_.drawEllipse(c, rx, ry, outline, fill);
}

void SheetCull::hatchPolygon(std::span<const Point> points, HatchStyle style, Colour colour) {
    if (points.empty()) return;
    const Rect b = boundsOf(points);
    if (!hidden(b.left, b.top, b.right, b.bottom, 1)) target_.hatchPolygon(points, style, colour);
}

void SheetCull::drawArc(Point c, double rx, double ry, double a0, double a1, const Pen& pen) {
    if (!hidden(c.x - rx, c.y - ry, c.x + rx, c.y + ry, reachOf(pen)))
        target_.drawArc(c, rx, ry, a0, a1, pen);
}

void SheetCull::drawPoint(Point p, const Pen& pen) {
    if (!hidden(p.x, p.y, p.x, p.y, reachOf(pen))) target_.drawPoint(p, pen);
}

void SheetCull::drawImage(Rect target, const QImage& image) {
    if (!hidden(target.left, target.top, target.right, target.bottom, 1)) target_.drawImage(target, image);
}

// ---- PrintDocument

void PrintDocument::ensurePage() {
    if (pageNumber_ > 0) return;
    pageNumber_ = 1;
    canvas_.attach(beginPage(true), Rect{0, 0, geometry_.printableWidth * geometry_.dpiX,
                                         geometry_.printableHeight * geometry_.dpiY});
}

Canvas& PrintDocument::canvas() {
    ensurePage();
    return canvas_;
}

void PrintDocument::newPage() {
    if (ended_) return;
    if (pageNumber_ == 0) ensurePage();
    ++pageNumber_;
    canvas_.attach(beginPage(false), Rect{0, 0, geometry_.printableWidth * geometry_.dpiX,
                                          geometry_.printableHeight * geometry_.dpiY});
}

bool PrintDocument::end() {
    if (ended_) return true;
    ensurePage(); // an empty document still has its one page
    ended_ = true;
    return finish();
}

void useFreeArial() {
    // The fontconfig alias would pick it too; naming it keeps the metrics fixed
    // when the alias is missing.
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
}

// ---- PdfDocument

PdfDocument::PdfDocument(const std::filesystem::path& path, double widthInches, double heightInches,
                         double dpi, const std::string& title)
    : PrintDocument(PaperGeometry{widthInches, heightInches, widthInches, heightInches, 0, dpi, dpi, true}) {
    useFreeArial();
    // The document is made in memory and goes to its file through the atomic
    // file, so a full disk is reported and never leaves a torn PDF behind.
    try {
        file_ = std::make_unique<AtomicFile>(path);
    } catch (const IoError& e) {
        error_ = e.what();
        return;
    }
    try {
        painters_ = std::make_unique<PdfPagePainters>(PdfPageFormat{widthInches, heightInches, dpi, title});
    } catch (const std::runtime_error& e) {
        error_ = e.what();
    }
}

PdfDocument::~PdfDocument() {
    cull_.reset();
    painters_.reset();
}

Canvas* PdfDocument::beginPage(bool) {
    // Pages are drawn on the writer's canvas, which also measures text as the
    // PDF device lays it out. Without the writer (the file could not be made)
    // the job still runs its course on a page that is thrown away; the error
    // is told at the end.
    Canvas* page = painters_ ? &painters_->newPage() : nullptr;
    if (!page) {
        if (!scratch_) scratch_ = std::make_unique<RecordingCanvas>(geometry_.dpiX, geometry_.dpiY);
        scratch_->clear();
        page = scratch_.get();
    }
    cull_ = std::make_unique<SheetCull>(
        *page, Rect{0, 0, geometry_.paperWidth * geometry_.dpiX, geometry_.paperHeight * geometry_.dpiY});
    return cull_.get();
}

bool PdfDocument::finish() {
    if (!painters_) return false;
    try {
        const QByteArray bytes = painters_->finish();
        file_->write(bytes.constData(), std::size_t(bytes.size()));
        file_->commit();
    } catch (const std::runtime_error& e) { // the file's IoError, or the pages not drawn or joined
        error_ = e.what();
        return false;
    }
    return true;
}

// ---- ImageDocument

ImageDocument::ImageDocument(PaperGeometry g) : PrintDocument(g) {
    useFreeArial();
}

ImageDocument::~ImageDocument() {
    closePainter();
}

void ImageDocument::closePainter() {
    canvas_.reset();
    if (painter_) painter_->end();
    painter_.reset();
}

Canvas* ImageDocument::beginPage(bool) {
    closePainter();
    QImage page(int(geometry_.printableWidth * geometry_.dpiX + 0.5),
                int(geometry_.printableHeight * geometry_.dpiY + 0.5), QImage::Format_RGB32);
    page.fill(Qt::white);
    // The image's own resolution makes its point sizes those of the page.
    page.setDotsPerMeterX(int(geometry_.dpiX / 0.0254 + 0.5));
    page.setDotsPerMeterY(int(geometry_.dpiY / 0.0254 + 0.5));
    pages_.push_back(std::move(page));
    painter_ = std::make_unique<QPainter>(&pages_.back());
    painter_->setRenderHint(QPainter::Antialiasing, false);
    canvas_ = std::make_unique<QPainterCanvas>(*painter_, geometry_.dpiX, geometry_.dpiY);
    return canvas_.get();
}

bool ImageDocument::finish() {
    closePainter();
    return true;
}

// ---- RecordingDocument

RecordingDocument::RecordingDocument(PaperGeometry g) : PrintDocument(g) {}

Canvas* RecordingDocument::beginPage(bool) {
    pages_.push_back(std::make_unique<RecordingCanvas>(geometry_.dpiX, geometry_.dpiY));
    return pages_.back().get();
}

} // namespace vt::plot
