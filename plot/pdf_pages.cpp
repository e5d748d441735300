#include "plot/pdf_pages.h"
#include "widgets/qt_text.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <system_error>

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#define POINTERHOLDER_TRANSITION 4 // the plain smart pointers of qpdf 11, no legacy holder
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

namespace vt::plot {

void setUpPdfWriter(QPdfWriter& writer, const PdfPageFormat& format) {
    writer.setResolution(int(format.dpi));
    writer.setPageSize(QPageSize(QSizeF(format.widthInches, format.heightInches), QPageSize::Inch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setCreator(QStringLiteral("Veltrum"));
    if (!format.title.empty()) writer.setTitle(qt::fromUtf8(format.title));
}

PdfPagePainters::PdfPagePainters(PdfPageFormat format, unsigned threads) : format_(std::move(format)) {
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    limit_ = 2 * std::size_t(threads);
    parts_.resize(threads);
    threads_.reserve(threads);
    try {
        for (Part& part : parts_)
            threads_.emplace_back([this, &part] { paintPart(part); });
    } catch (const std::system_error&) {
        // Fewer threads than cores still print; none would leave every page unpainted.
        if (threads_.empty()) throw std::runtime_error("no thread could be started to draw the PDF");
    }
}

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

void PdfPagePainters::add(std::unique_ptr<RecordingCanvas> page) {
    std::unique_lock lock(mutex_);
    room_.wait(lock, [this] { return closed_ || queue_.size() < limit_; });
    if (closed_) return;
    queue_.push_back(Queued{++added_, std::move(page)});
    lock.unlock();
    ready_.notify_one();
}

bool PdfPagePainters::next(Queued& out) {
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [this] { return closed_ || !queue_.empty(); });
    if (queue_.empty()) return false;
    out = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    room_.notify_one();
    return true;
}

void PdfPagePainters::paintPart(Part& part) {
    // Each thread has a writer of its own: Qt's painters may draw on separate
    // devices in separate threads.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    setUpPdfWriter(writer, format_);
    QPainter painter;
    std::unique_ptr<QPainterCanvas> canvas;
    Queued job;
    while (next(job)) {
        try {
            if (!painter.isActive()) {
                if (!painter.begin(&writer)) throw std::runtime_error("the PDF writer did not start");
                canvas = std::make_unique<QPainterCanvas>(painter, format_.dpi, format_.dpi);
            } else {
                writer.newPage();
            }
            job.page->replay(*canvas);
            part.pages.push_back(job.number);
        } catch (const std::exception& e) {
            if (part.error.empty()) part.error = e.what();
        }
        job.page.reset();
    }
    canvas.reset();
    if (painter.isActive()) painter.end();
    part.pdf = buffer.data();
}

QByteArray PdfPagePainters::finish() {
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
    }
    ready_.notify_all();
    for (std::thread& t : threads_)
        if (t.joinable()) t.join();
    for (const Part& part : parts_)
        if (!part.error.empty()) throw std::runtime_error(part.error);
    return join();
}

namespace {

// A part as read back: its document and its pages in the part's order.
struct ReadPart {
    std::unique_ptr<QPDF> pdf;
    std::vector<QPDFPageObjectHelper> pages;
};

// The joined document: each page taken from the part that drew it, in page
// order, with the first part's title and creator. The parts' streams are
// already compressed; they are copied as they are.
QByteArray writeJoined(const std::vector<ReadPart>& parts,
                       const std::vector<std::pair<std::size_t, std::size_t>>& where) {
    QPDF whole;
    whole.emptyPDF();
    QPDFPageDocumentHelper wholePages(whole);
    for (std::size_t n = 1; n < where.size(); ++n)
        wholePages.addPage(parts.at(where[n].first).pages.at(where[n].second), false);
    QPDFObjectHandle info = parts.front().pdf->getTrailer().getKey("/Info");
    if (info.isIndirect()) whole.getTrailer().replaceKey("/Info", whole.copyForeignObject(info));

    QPDFWriter writer(whole);
    writer.setOutputMemory();
    writer.setDecodeLevel(qpdf_dl_none);
    writer.setCompressStreams(false);
    writer.setMinimumPDFVersion(parts.front().pdf->getPDFVersion());
    writer.write();
    const std::shared_ptr<Buffer> bytes = writer.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char*>(bytes->getBuffer()), qsizetype(bytes->getSize()));
}

} // namespace

QByteArray PdfPagePainters::join() {
    std::vector<const Part*> used;
    for (const Part& part : parts_)
        if (!part.pages.empty()) used.push_back(&part);
    if (used.empty()) return {};
    if (used.size() == 1) return used.front()->pdf; // one part is the whole document as it is

    try {
        std::vector<ReadPart> parts;
        std::vector<std::pair<std::size_t, std::size_t>> where(
            std::size_t(added_ + 1)); // page -> part, index
        for (const Part* part : used) {
            ReadPart r;
            r.pdf = std::make_unique<QPDF>();
            r.pdf->processMemoryFile("part", part->pdf.constData(), std::size_t(part->pdf.size()));
            r.pages = QPDFPageDocumentHelper(*r.pdf).getAllPages();
            if (r.pages.size() != part->pages.size())
                throw std::runtime_error("a part of the PDF lost pages");
            for (std::size_t k = 0; k < part->pages.size(); ++k)
                where.at(std::size_t(part->pages[k])) = {parts.size(), k};
            parts.push_back(std::move(r));
        }
        return writeJoined(parts, where);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("the PDF's pages could not be joined: ") + e.what());
    }
}

} // namespace vt::plot
