// A PDF by the program's own writer, compressed on several threads: the
// pages come out in order, each looks to the pixel as Qt's PDF writer draws it, the text
// reads back, the file's cross-reference table points at its objects, and
// text is laid out by the measures of the PDF device. The embedded faces are
// cut down to the glyphs used, checked on a face made by hand.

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

#include "plot/pdf_fonts.h"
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
    page->drawText({300, 1500}, "Page " + std::to_string(n), Font{"Arial", 10.0 + n, n % 2 == 0, n % 3 == 0},
                   kBlack);
    return page;
}

// The reference: every page drawn one after the other on Qt's own writer.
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
        painters.add(*samplePage(n));
    return painters.finish();
}

// The same picture: every line, fill and hatch on the same pixels. Glyph
// edges alone may differ by a few levels, as the embedded face keeps the
// font's own outlines where Qt's writer redraws them.
::testing::AssertionResult samePicture(const QImage& got, const QImage& want) {
    if (got.size() != want.size()) return ::testing::AssertionFailure() << "the sizes differ";
    const QImage a = got.convertToFormat(QImage::Format_RGB32),
                 b = want.convertToFormat(QImage::Format_RGB32);
    int differing = 0, most = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (p[x] == q[x]) continue;
            ++differing;
            most = std::max({most, std::abs(qRed(p[x]) - qRed(q[x])), std::abs(qGreen(p[x]) - qGreen(q[x])),
                             std::abs(qBlue(p[x]) - qBlue(q[x]))});
        }
    }
    if (most <= 24 && differing <= a.width() * a.height() / 200) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " pixels differ, by up to " << most;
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

// More pages than compressing threads, fewer, one each and a single thread:
// the pages come in page order, and every page is the picture Qt's writer
// draws.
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
            EXPECT_TRUE(samePicture(page->renderToImage(100, 100), expected[std::size_t(i)]))
                << "page " << i + 1;
        }
    }
}

// Every entry of the cross-reference table gives the offset of its object, so
// a reader needs no repair to find them.
TEST(PdfPages, CrossReferencesPointAtTheirObjects) {
    vt::test::testApp();
    const QByteArray pdf = drawnOnThreads(3, 2);
    ASSERT_TRUE(pdf.startsWith("%PDF-1.4\n"));
    const qsizetype start = pdf.lastIndexOf("startxref\n");
    ASSERT_GT(start, 0);
    const qsizetype xref = pdf.mid(start + 10).split('\n').front().toLongLong();
    ASSERT_TRUE(pdf.mid(xref).startsWith("xref\n0 "));
    const QList<QByteArray> lines = pdf.mid(xref).split('\n');
    const int count = lines[1].split(' ')[1].toInt();
    ASSERT_GT(count, 20); // the fixed objects, three pages and a face at least
    EXPECT_EQ(lines[2], "0000000000 65535 f ");
    for (int n = 1; n < count; ++n) {
        const QByteArray& entry = lines[2 + n];
        ASSERT_EQ(entry.size(), 19) << n;
        const qsizetype at = entry.left(10).toLongLong();
        EXPECT_TRUE(pdf.mid(at).startsWith(QByteArray::number(n) + " 0 obj\n")) << "object " << n;
    }
    EXPECT_NE(pdf.indexOf("trailer\n<</Size " + QByteArray::number(count) + " /Root 1 0 R /Info 3 0 R>>"),
              -1);
}

namespace {

QByteArray bytes(std::initializer_list<int> b) {
    QByteArray out;
    for (int v : b)
        out += char(v);
    return out;
}

} // namespace

// A face of four glyphs in short offsets: 0 (kept always), 1 a simple glyph,
// 2 a composite of glyph 3, 3 a simple glyph. Asking for glyph 2 keeps 0, 2
// and 3 with their bytes as they were, empties 1, and writes long offsets.
TEST(PdfFonts, SubsetKeepsTheGlyphsUsedAndTheirParts) {
    std::map<std::string, QByteArray> tables;
    QByteArray head(54, '\0');
    head[18] = char(0x08); // 2048 units to the em
    head[51] = 0;          // short offsets
    tables["head"] = head;
    tables["maxp"] = bytes({0, 0, 0x50, 0, 0, 4});
    const QByteArray g0 = bytes({0, 1, 0, 0, 0, 0, 0, 10, 0, 10, 0xA0, 0xA1});
    const QByteArray g1 = bytes({0, 1, 0, 0, 0, 0, 0, 20, 0, 20, 0xB0, 0xB1});
    // numberOfContours -1, bounds; one component: flags (words), glyph 3, dx dy.
    const QByteArray g2 = bytes({0xFF, 0xFF, 0, 0, 0, 0, 0, 30, 0, 30, 0x00, 0x01, 0x00, 0x03, 0, 5, 0, 6});
    const QByteArray g3 = bytes({0, 1, 0, 0, 0, 0, 0, 40, 0, 40, 0xC0, 0xC1});
    tables["glyf"] = g0 + g1 + g2 + g3;
    // Short offsets are halved: 0, 12, 24, 42, 54.
    tables["loca"] = bytes({0, 0, 0, 6, 0, 12, 0, 21, 0, 27});
    tables["hhea"] = QByteArray(36, '\0');
    tables["hmtx"] = bytes({4, 0, 0, 0});

    const QByteArray file = trueTypeSubset(tables, {2});
    ASSERT_GE(file.size(), 12);
    const auto u16 = [&](qsizetype at) { return (std::uint8_t(file[at]) << 8) | std::uint8_t(file[at + 1]); };
    const auto u32 = [&](qsizetype at) {
        return (std::uint32_t(u16(at)) << 16) | std::uint32_t(u16(at + 2));
    };
    EXPECT_EQ(u32(0), 0x00010000u);
    const int tablesWritten = u16(4);
    EXPECT_EQ(tablesWritten, 6); // glyf head hhea hmtx loca maxp: no OS/2 here
    std::map<std::string, QByteArray> read;
    std::string lastTag;
    for (int t = 0; t < tablesWritten; ++t) {
        const qsizetype entry = 12 + 16 * t;
        const std::string tag = file.mid(entry, 4).toStdString();
        EXPECT_LT(lastTag, tag) << "the directory is sorted by tag";
        lastTag = tag;
        const qsizetype at = u32(entry + 8);
        EXPECT_EQ(at % 4, 0) << tag;
        read[tag] = file.mid(at, u32(entry + 12));
    }
    // Glyph 0, glyph 1 emptied, glyph 2 and its part 3, each padded to four bytes.
    const QByteArray pad = bytes({0, 0, 0, 0}).left(4 - g2.size() % 4);
    EXPECT_EQ(read["glyf"], g0 + g2 + pad + g3);
    EXPECT_EQ(read["loca"], bytes({0, 0, 0, 0, 0, 0, 0, 12, 0, 0, 0, 12, 0, 0, 0, 32, 0, 0, 0, 44}));
    EXPECT_EQ(read["head"][51], char(1)) << "long offsets";
    EXPECT_EQ(read["maxp"], tables["maxp"]);
    EXPECT_EQ(read["hmtx"], tables["hmtx"]);
}

TEST(PdfPages, NoPagesMakeNoDocument) {
    vt::test::testApp();
    PdfPagePainters painters(PdfPageFormat{kWidth, kHeight, kDpi, ""}, 2);
    EXPECT_TRUE(painters.finish().isEmpty());
}

// The job lays text out (shrinking it to fit, stacking lines) by what the
// page's canvas measures: the document's page measures as Qt's PDF device
// does, not by a recording's rough rule.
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
