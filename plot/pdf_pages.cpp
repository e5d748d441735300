/*
 * Turns pages drawn on one PdfCanvas into a whole PDF file, compressing each page's content on
 * worker threads while the next page is drawn. newPage hands the finished page's operators to a
 * bounded queue and restarts the canvas. compress threads take these jobs and store each deflated
 * content in pages_ by page number, under one mutex. finish hands over the last page, closes the
 * queue, joins the workers and checks that every page got content; document then lays out the
 * numbered objects, the cross-reference table and the trailer.
 */
#include "plot/pdf_pages.h"
#include "plot/pdf_canvas.h"
#include "plot/pdf_stream.h"
#include "wellfile/numbers.h"
#include "widgets/qt_text.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <pthread.h>
#include <stdexcept>
#include <system_error>

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

namespace vt::plot {

// The text device takes the page format, so Qt lays text out at the pages' resolution and size,
// with no margins.
void setUpPdfWriter(QPdfWriter& writer, const PdfPageFormat& format) {
    writer.setResolution(int(format.dpi));
    writer.setPageSize(QPageSize(QSizeF(format.widthInches, format.heightInches), QPageSize::Inch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setCreator(QStringLiteral("Veltrum"));
    if (!format.title.empty()) writer.setTitle(qt::fromUtf8(format.title));
}

PdfPagePainters::PdfPagePainters(PdfPageFormat format, unsigned threads) : format_(std::move(format)) {
    textBuffer_ = std::make_unique<QBuffer>();
    textBuffer_->open(QIODevice::WriteOnly);
    textDevice_ = std::make_unique<QPdfWriter>(textBuffer_.get());
    setUpPdfWriter(*textDevice_, format_);
    // The canvas takes the page height in points, at 72 per inch.
    canvas_ = std::make_unique<PdfCanvas>(format_.dpi, format_.heightInches * 72, fonts_, textDevice_.get());
    // 0 asks for one thread per core, at least one since hardware_concurrency may report 0.
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    // The queue holds at most two pages per worker, so drawing blocks in handOver when it runs
    // that far ahead; e.g. 4 threads allow 8 queued pages.
    limit_ = 2 * std::size_t(threads);
    threads_.reserve(threads);
    try {
        for (unsigned t = 0; t < threads; ++t)
            threads_.emplace_back([this] { compress(); });
    } catch (const std::system_error&) {
        // Fewer threads than cores still print; none would leave every page uncompressed.
        if (threads_.empty()) throw std::runtime_error("no thread could be started to write the PDF");
    }
}

// Queued pages are dropped and both waits are woken, so a blocked drawer and idle workers see
// closed_; the workers are joined before the members they use go away.
PdfPagePainters::~PdfPagePainters() {
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        queue_.clear();
    }
    ready_.notify_all();
    room_.notify_all();
    for (std::thread& t : threads_)
        if (t.joinable()) t.join();
}

void PdfPagePainters::handOver() {
    // drawing_ is the 1-based number of the page on the canvas, 0 when none is open, so the first
    // newPage and any handOver after finish do nothing.
    if (drawing_ == 0) return;
    // The content is copied out because endPage's view is invalid once the next page begins.
    Queued job{drawing_, std::string(canvas_->endPage())};
    std::vector<QImage> images = canvas_->images();
    std::unique_lock lock(mutex_);
    // pages_ grows here, before the job is queued, so a worker always finds its page's slot.
    if (std::size_t(drawing_) > pages_.size()) pages_.resize(std::size_t(drawing_));
    pages_[std::size_t(drawing_ - 1)].images = std::move(images);
    // Blocks while the queue is full; if the queue is closed meanwhile, the page is dropped.
    room_.wait(lock, [this] { return closed_ || queue_.size() < limit_; });
    if (closed_) return;
    queue_.push_back(std::move(job));
    lock.unlock();
    ready_.notify_one();
}

Canvas& PdfPagePainters::newPage() {
    handOver();
    ++drawing_;
    canvas_->beginPage();
    return *canvas_;
}

void PdfPagePainters::add(const RecordingCanvas& page) {
    page.replay(newPage());
}

bool PdfPagePainters::next(Queued& out) {
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [this] { return closed_ || !queue_.empty(); });
    // Returns false only once the queue is closed and empty, so after finish the workers still
    // drain every queued page.
    if (queue_.empty()) return false;
    out = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    room_.notify_one();
    return true;
}

void PdfPagePainters::compress() {
    pthread_setname_np(pthread_self(), "pdf-compress"); // as top and perf show the thread
    Queued job;
    while (next(job)) {
        QByteArray content;
        std::string error;
        try {
            // Deflation runs outside the lock so workers compress in parallel; only storing the
            // result takes it.
            content = pdfDeflate(job.content);
        } catch (const std::exception& e) {
            error = e.what();
        }
        job.content = {};
        std::lock_guard lock(mutex_);
        // Only the first error is kept, and that page's content stays empty.
        if (!error.empty() && error_.empty()) error_ = error;
        pages_[std::size_t(job.number - 1)].content = std::move(content);
    }
}

QByteArray PdfPagePainters::finish() {
    handOver();
    // Reset so that a later handOver does nothing.
    drawing_ = 0;
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
    }
    ready_.notify_all();
    for (std::thread& t : threads_)
        if (t.joinable()) t.join();
    // error_ is read after the join, once no worker can write it.
    if (!error_.empty()) throw std::runtime_error(error_);
    // A page dropped by a closed queue, or whose deflation failed, has empty content and fails the
    // whole document.
    for (const Page& page : pages_)
        if (page.content.isEmpty()) throw std::runtime_error("a page of the PDF was not written");
    return document();
}

namespace {

std::string ref(int object) {
    return std::to_string(object) + " 0 R";
}

// An image as an image object (and its transparency as a second one, a
// null object when it has none).
void appendImage(QByteArray& out, std::vector<qsizetype>& offsets, int number, const QImage& image) {
    const bool alpha = image.hasAlphaChannel();
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    std::string pixels;
    pixels.reserve(std::size_t(rgb.width()) * std::size_t(rgb.height()) * 3);
    // Rows are copied one at a time, width × 3 bytes each, because QImage scan lines can carry
    // padding.
    for (int y = 0; y < rgb.height(); ++y)
        pixels.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), std::size_t(rgb.width()) * 3);
    const std::string size = " /Width " + std::to_string(rgb.width()) + " /Height " +
                             std::to_string(rgb.height()) + " /BitsPerComponent 8";
    offsets[std::size_t(number)] = out.size();
    out += pdfStreamObject(number,
                           " /Type /XObject /Subtype /Image" + size + " /ColorSpace /DeviceRGB" +
                               (alpha ? " /SMask " + ref(number + 1) : std::string()),
                           pdfDeflate(pixels));
    offsets[std::size_t(number + 1)] = out.size();
    // The mask's number is always used, as a null object when there is no alpha, so each image
    // takes exactly two numbers and every offset is filled.
    if (!alpha) {
        out += QByteArray::fromStdString(std::to_string(number + 1) + " 0 obj\nnull\nendobj\n");
        return;
    }
    // The alpha channel becomes a DeviceGray soft mask of one byte a pixel.
    const QImage a = image.convertToFormat(QImage::Format_ARGB32);
    std::string mask;
    mask.reserve(std::size_t(a.width()) * std::size_t(a.height()));
    for (int y = 0; y < a.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            mask += char(qAlpha(line[x]));
    }
    out += pdfStreamObject(number + 1, " /Type /XObject /Subtype /Image" + size + " /ColorSpace /DeviceGray",
                           pdfDeflate(mask));
}

} // namespace

QByteArray PdfPagePainters::document() const {
    const int pages = int(pages_.size());
    if (pages == 0) return {};
    // The objects: the catalogue, the page tree, the information, the shared
    // resources, the graphics state, the hatches' colour space and the six
    // hatches; then each page and its content; then the faces and the images.
    constexpr int kCatalog = 1, kPages = 2, kInfo = 3, kResources = 4, kState = 5, kHatchSpace = 6,
                  kHatch = 7;
    constexpr int kFirstPage = kHatch + 6;
    // Each page takes two numbers (page and content), each face five and each image two; e.g. 3
    // pages, 2 faces and 1 image put faces from 19 and images from 29, giving 31 objects counting
    // the free object 0.
    const int firstFace = kFirstPage + 2 * pages;
    const int faces = fonts_.faces();
    const int firstImage = firstFace + 5 * faces;
    std::vector<QImage> images;
    // Images are kept once per cacheKey, the same key naming them on every page.
    for (const Page& page : pages_)
        for (const QImage& image : page.images)
            if (std::none_of(images.begin(), images.end(),
                             [&](const QImage& i) { return i.cacheKey() == image.cacheKey(); }))
                images.push_back(image);
    const int objects = firstImage + 2 * int(images.size());

    std::vector<qsizetype> offsets(std::size_t(objects), 0);
    QByteArray out("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    // Reserves room for the header, fixed objects and page streams; fonts and images may still
    // grow the array.
    qsizetype total = out.size() + 4096;
    for (const Page& page : pages_)
        total += page.content.size() + 200;
    out.reserve(total);
    const auto plain = [&](int number, const std::string& body) {
        offsets[std::size_t(number)] = out.size();
        out += QByteArray::fromStdString(std::to_string(number) + " 0 obj\n" + body + "\nendobj\n");
    };

    // The page size in points, 72 per inch; the height also places the hatch patterns' origin.
    const std::string width = shortestNumber(format_.widthInches * 72),
                      height = shortestNumber(format_.heightInches * 72);
    plain(kCatalog, "<</Type /Catalog /Pages " + ref(kPages) + ">>");
    std::string kids;
    for (int p = 0; p < pages; ++p)
        kids += ref(kFirstPage + 2 * p) + ' ';
    plain(kPages, "<</Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + ">>");
    plain(kInfo, "<</Title " + pdfTextString(format_.title).toStdString() + " /Creator " +
                     pdfTextString("Veltrum").toStdString() + " /Producer " +
                     pdfTextString("Veltrum").toStdString() + ">>");
    // One resource dictionary, shared by every page, names all hatches, faces and images.
    std::string resources =
        "<</ExtGState <</GS " + ref(kState) + ">> /ColorSpace <</PCS " + ref(kHatchSpace) + ">> /Pattern <<";
    for (int h = 0; h < 6; ++h)
        resources += "/H" + std::to_string(h) + ' ' + ref(kHatch + h) + ' ';
    resources += ">> /Font <<";
    for (int f = 0; f < faces; ++f)
        resources += "/F" + std::to_string(f) + ' ' + ref(PdfFonts::fontObject(firstFace, f)) + ' ';
    resources += ">> /XObject <<";
    for (std::size_t i = 0; i < images.size(); ++i)
        resources += "/I" + std::to_string(images[i].cacheKey()) + ' ' + ref(firstImage + 2 * int(i)) + ' ';
    resources += ">>>>";
    plain(kResources, resources);
    // Stroke adjustment on, as printers draw thin lines.
    plain(kState, "<</Type /ExtGState /SA true /SM 0.02 /ca 1 /CA 1 /AIS false /SMask /None>>");
    plain(kHatchSpace, "[/Pattern /DeviceRGB]");
    // The pattern matrix maps 8 device pixels into points and flips y from the top of the page;
    // e.g. at 300 dpi the scale is 0.24, so a tile spans 1.92 points.
    const std::string scale = shortestNumber(72.0 / format_.dpi);
    for (int h = 0; h < 6; ++h) {
        offsets[std::size_t(kHatch + h)] = out.size();
        out += pdfStreamObject(kHatch + h,
                               " /Type /Pattern /PatternType 1 /PaintType 2 /TilingType 1 /BBox [0 0 8 8] "
                               "/XStep 8 /YStep 8 /Matrix [" +
                                   scale + " 0 0 -" + scale + " 0 " + height + "] /Resources <<>>",
                               pdfDeflate(hatchPatternContent(HatchStyle(h))));
    }
    for (int p = 0; p < pages; ++p) {
        const int page = kFirstPage + 2 * p;
        plain(page, "<</Type /Page /Parent " + ref(kPages) + " /MediaBox [0 0 " + width + ' ' + height +
                        "] /Resources " + ref(kResources) + " /Contents " + ref(page + 1) + ">>");
        offsets[std::size_t(page + 1)] = out.size();
        out += pdfStreamObject(page + 1, "", pages_[std::size_t(p)].content);
    }
    // The faces are written after all pages are drawn, so each subset holds every glyph used.
    for (const PdfFonts::Object& o : fonts_.objects(firstFace)) {
        offsets[std::size_t(o.number)] = out.size();
        out += o.text;
    }
    for (std::size_t i = 0; i < images.size(); ++i)
        appendImage(out, offsets, firstImage + 2 * int(i), images[i]);

    const qsizetype xref = out.size();
    // Each entry is exactly 20 bytes: a 10-digit offset, a 5-digit generation, the type and a
    // two-character line end.
    std::string table = "xref\n0 " + std::to_string(objects) + "\n0000000000 65535 f \n";
    char entry[24];
    for (int n = 1; n < objects; ++n) {
        std::snprintf(entry, sizeof entry, "%010lld 00000 n \n",
                      static_cast<long long>(offsets[std::size_t(n)]));
        table += entry;
    }
    // startxref gives the offset of the xref keyword, taken before the table was appended.
    table += "trailer\n<</Size " + std::to_string(objects) + " /Root " + ref(kCatalog) + " /Info " +
             ref(kInfo) + ">>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    out += QByteArray::fromStdString(table);
    return out;
}

} // namespace vt::plot
