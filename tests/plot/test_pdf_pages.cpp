// A PDF drawn on several threads and joined: the pages come out in order,
// each looks as it does when the pages are drawn one after the other on one
// writer, and text is laid out by the measures of the PDF device.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <poppler-qt6.h>

#include "plot/pdf_pages.h"
#include "plot/print_document.h"
#include "support/test_app.h"
#include "support/test_files.h"

using namespace vt;
using namespace vt::plot;
namespace fs = std::filesystem;

namespace {

constexpr double kDpi = 600;
constexpr double kWidth = 4, kHeight = 3; // inches: small pages render fast

// Page n differs from its neighbours in everything the painter keeps between
// calls (clip, pen, dashes, fill, font), so a thread that carried one page's
// state into the next page it draws would show.
std::unique_ptr<RecordingCanvas> samplePage(int n) {
    auto page = std::make_unique<RecordingCanvas>(kDpi, kDpi);
    page->setClip(Rect{0, 0, kWidth * kDpi, kHeight * kDpi});
    const auto style = LineStyle(n % 5);
    const Colour colour{std::uint8_t(40 * n % 256), std::uint8_t(90 + 10 * n), 30};
    page->drawLine({100, 100}, {2300, 100 + 60.0 * n}, Pen{double(1 + n % 4), style, colour});
    page->fillBox(Rect{200, 300, 700, 900}, colour);
    const std::vector<Point> poly{{900, 300}, {1500, 1100}, {800 + 40.0 * n, 1200}};
    page->drawPolygon(poly, Pen{3, LineStyle::Solid, kBlack}, std::nullopt);
    page->drawEllipse({1800, 900}, 200, 120 + 10.0 * n, std::nullopt, Colour{0, 0, 255});
    if (n % 2 == 1) page->setClip(Rect{0, 1300, 1200, 1800}); // left set into the next draws
    page->hatchPolygon(std::vector<Point>{{100, 1250}, {2200, 1250}, {2200, 1700}, {100, 1700}},
                       HatchStyle(n % 6), Colour{200, 0, 0});
    page->drawText({300, 1500}, "Page " + std::to_string(n), Font{"Arial", 10.0 + n, n % 2 == 0, false},
                   kBlack);
    return page;
}

// The reference: every page drawn one after the other on one writer.
QByteArray drawnInOrder(int pages) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(int(kDpi));
        writer.setPageSize(QPageSize(QSizeF(kWidth, kHeight), QPageSize::Inch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        QPainterCanvas canvas(painter, kDpi, kDpi);
        for (int n = 1; n <= pages; ++n) {
            if (n > 1) writer.newPage();
            samplePage(n)->replay(canvas);
        }
    }
    return buffer.data();
}

QByteArray drawnOnThreads(int pages, unsigned threads) {
    PdfPagePainters painters(PdfPageFormat{kWidth, kHeight, kDpi, "Well A-12"}, threads);
    for (int n = 1; n <= pages; ++n)
        painters.add(samplePage(n));
    return painters.finish();
}

std::unique_ptr<Poppler::Document> open(const QByteArray& pdf) {
    auto doc = Poppler::Document::loadFromData(pdf);
    if (doc) {
        doc->setRenderHint(Poppler::Document::Antialiasing);
        doc->setRenderHint(Poppler::Document::TextAntialiasing);
    }
    return doc;
}

} // namespace

// More pages than threads, fewer, one each and a single thread: the parts are
// joined in page order, and every page is the page drawn in order, to the pixel.
TEST(PdfPages, JoinedPagesAreThePagesDrawnInOrder) {
    vt::test::testApp();
    constexpr int kPages = 7;
    const auto reference = open(drawnInOrder(kPages));
    ASSERT_TRUE(reference);
    ASSERT_EQ(reference->numPages(), kPages);
    std::vector<QImage> expected;
    for (int i = 0; i < kPages; ++i)
        expected.push_back(reference->page(i)->renderToImage(100, 100));

    for (unsigned threads : {1u, 2u, 3u, 7u, 9u}) {
        SCOPED_TRACE(threads);
        const auto doc = open(drawnOnThreads(kPages, threads));
        ASSERT_TRUE(doc);
        ASSERT_EQ(doc->numPages(), kPages);
        EXPECT_EQ(doc->info(QStringLiteral("Title")), QStringLiteral("Well A-12"));
        EXPECT_EQ(doc->info(QStringLiteral("Creator")), QStringLiteral("Veltrum"));
        for (int i = 0; i < kPages; ++i) {
            const auto page = doc->page(i);
            EXPECT_EQ(page->text(QRectF()).trimmed(), QStringLiteral("Page %1").arg(i + 1));
            EXPECT_TRUE(page->renderToImage(100, 100) == expected[std::size_t(i)]) << "page " << i + 1;
        }
    }
}

TEST(PdfPages, NoPagesMakeNoDocument) {
    vt::test::testApp();
    PdfPagePainters painters(PdfPageFormat{kWidth, kHeight, kDpi, ""}, 2);
    EXPECT_TRUE(painters.finish().isEmpty());
}

// The job lays text out (shrinking it to fit, stacking lines) by what the
// page's canvas measures: the recorded page measures as the PDF device does,
// not by the recording's rough rule.
TEST(PdfPages, DocumentMeasuresTextAsThePdfWriter) {
    vt::test::testApp();
    useFreeArial();
    vt::test::TempDir tmp;
    PdfDocument doc((tmp / "m.pdf").string(), 8.5, 11, kDpi);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(int(kDpi));
    QPainter painter(&writer);
    const QPainterCanvas device(painter, kDpi, kDpi);
    for (const Font& font : {Font{"Arial", 8, false, false}, Font{"Arial", 14, true, false}}) {
        const TextSize want = device.measureText("Sandstone, fine grained", font);
        const TextSize got = doc.canvas().measureText("Sandstone, fine grained", font);
        EXPECT_DOUBLE_EQ(got.width, want.width);
        EXPECT_DOUBLE_EQ(got.height, want.height);
    }
    painter.end();
}

// Many pages on a long log pass through a short queue: all of them arrive,
// in order, and a document given up half way stops its threads and writes nothing.
TEST(PdfPages, LongDocumentsAndAbandonedOnes) {
    vt::test::testApp();
    vt::test::TempDir tmp;
    const fs::path out = tmp / "long.pdf";
    {
        PdfDocument doc(out.string(), kWidth, kHeight, kDpi);
        for (int n = 1; n <= 30; ++n) {
            if (n > 1) doc.newPage();
            doc.canvas().drawText({100, 100}, "Sheet " + std::to_string(n), Font{}, kBlack);
        }
    }
    EXPECT_FALSE(fs::exists(out));

    PdfDocument doc(out.string(), kWidth, kHeight, kDpi);
    for (int n = 1; n <= 30; ++n) {
        if (n > 1) doc.newPage();
        doc.canvas().drawText({100, 100}, "Sheet " + std::to_string(n), Font{}, kBlack);
    }
    ASSERT_TRUE(doc.end()) << doc.errorText();
    const auto pdf = open(QByteArray::fromStdString(vt::test::fileText(out)));
    ASSERT_TRUE(pdf);
    ASSERT_EQ(pdf->numPages(), 30);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(pdf->page(i)->text(QRectF()).trimmed(), QStringLiteral("Sheet %1").arg(i + 1));
}
