// The pages of a PDF drawn on every core: the print job records each page as
// it goes (cheap), painting threads turn the recorded pages into PDF (the
// costly part: Qt's writer compresses every path), and the parts are joined
// into one PDF in page order without compressing anything again.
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

class QPdfWriter;

namespace vt::plot {

struct PdfPageFormat {
    double widthInches = 8.5, heightInches = 11;
    double dpi = 600;
    std::string title;
};

// Gives a writer the sheet, resolution and title of the format, no margins.
void setUpPdfWriter(QPdfWriter& writer, const PdfPageFormat& format);

// Draws recorded pages into PDF on one thread per core and joins them.
class PdfPagePainters {
public:
    // threads 0: one per core.
    explicit PdfPagePainters(PdfPageFormat format, unsigned threads = 0);
    ~PdfPagePainters();
    PdfPagePainters(const PdfPagePainters&) = delete;
    PdfPagePainters& operator=(const PdfPagePainters&) = delete;

    // Hands over the next page; waits while many pages are still to be painted,
    // so a long log never holds more than a few recorded pages at once.
    void add(std::unique_ptr<RecordingCanvas> page);
    // Waits for every page and returns the whole PDF; throws std::runtime_error
    // when a part could not be drawn or joined.
    QByteArray finish();

private:
    struct Part {
        std::vector<int> pages; // the document's page numbers, in the part's order
        QByteArray pdf;
        std::string error;
    };
    struct Queued {
        int number = 0;
        std::unique_ptr<RecordingCanvas> page;
    };

    void paintPart(Part& part);
    bool next(Queued& out);
    QByteArray join();

    PdfPageFormat format_;
    std::vector<Part> parts_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable ready_, room_;
    std::deque<Queued> queue_;
    std::size_t limit_ = 4;
    int added_ = 0;
    bool closed_ = false;
};

} // namespace vt::plot
