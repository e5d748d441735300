// The pages of a PDF written by the program's own writer: each page is drawn
// straight into PDF operators on the job's thread as the job lays it out, and
// compressed on every core while the job goes on (compressing is the costly
// part). The document is put together from the pages in page order, with each
// font, image and hatch written once.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <QByteArray>

#include "plot/canvas.h"
#include "plot/pdf_fonts.h"

class QBuffer;
class QPdfWriter;

namespace vt::plot {

class PdfCanvas;

struct PdfPageFormat {
    double widthInches = 8.5, heightInches = 11;
    double dpi = 600;
    std::string title;
};

// Gives a writer the sheet, resolution and title of the format, no margins.
void setUpPdfWriter(QPdfWriter& writer, const PdfPageFormat& format);

// Draws pages into PDF and compresses them on one thread per core.
class PdfPagePainters {
public:
    // threads 0: one per core.
    explicit PdfPagePainters(PdfPageFormat format, unsigned threads = 0);
    ~PdfPagePainters();
    PdfPagePainters(const PdfPagePainters&) = delete;
    PdfPagePainters& operator=(const PdfPagePainters&) = delete;

    // The next page's canvas, to be drawn on this thread; the page before it
    // is handed over to be compressed. Waits while many pages are still to be
    // compressed, so a long log never holds more than a few at once.
    Canvas& newPage();
    // A recorded page drawn as the next page.
    void add(const RecordingCanvas& page);
    // Waits for every page and returns the whole PDF (empty without pages);
    // throws std::runtime_error when a page could not be compressed.
    QByteArray finish();

private:
    struct Page {
        QByteArray content; // compressed
        std::vector<QImage> images;
    };
    struct Queued {
        int number = 0;
        std::string content;
    };

    void handOver();
    void compress();
    bool next(Queued& out);
    QByteArray document() const;

    PdfPageFormat format_;
    PdfFonts fonts_;
    // Text is laid out for a PDF device of the format's resolution.
    std::unique_ptr<QBuffer> textBuffer_;
    std::unique_ptr<QPdfWriter> textDevice_;
    std::unique_ptr<PdfCanvas> canvas_;
    int drawing_ = 0;         // the number of the page on the canvas, 0 before the first
    std::vector<Page> pages_; // by page number, from 1
    std::string error_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable ready_, room_;
    std::deque<Queued> queue_;
    std::size_t limit_ = 4;
    bool closed_ = false;
};

} // namespace vt::plot
