// The print job drawn onto recorded pages: the page seam, the job sequence,
// the page flow of blocks and of the log body, appended cores and the lists.

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include <QGuiApplication>
#include <QPrinter>

#include "plot/log_body.h"
#include "plot/print_document.h"
#include "plot/print_job.h"
#include "plot/system_printer.h"
#include "print_fixture.h"
#include "support/test_app.h"
#include "wellfile/header_record.h"

using namespace vt;
using namespace vt::plot;
using Kind = RecordingCanvas::Kind;

namespace {

// At 800 dots to the inch one narrow-layout row of 0.164042 inch spans about 131.23 dots, so the
// depth-line spacing checks below compare in dots, not inches.
constexpr double kDpi = 800;

// Text on images and PDF pages needs the fonts of an application object.
void ensureApplication() {
    vt::test::testApp();
}

// Collects every Text primitive on the page whose string matches exactly, in drawing order; an
// empty result means the text was never drawn, and a size of two means it was drawn twice.
std::vector<RecordingCanvas::Primitive> texts(const RecordingCanvas& page, const std::string& text) {
    std::vector<RecordingCanvas::Primitive> out;
    for (const auto& p : page.ofKind(Kind::Text))
        if (p.text == text) out.push_back(p);
    return out;
}

// The depth lines of the narrow curve track: full-width horizontal lines.
std::vector<double> depthLineYs(const RecordingCanvas& page) {
    std::vector<double> ys;
    for (const auto& p : page.ofKind(Kind::Line)) {
        // Only lines with exactly equal end heights count, so slanted curve segments are never
        // taken for depth lines.
        if (p.points[0].y != p.points[1].y) continue;
        // The ends must sit at 0.01 and 3.135 inch, 8 and 2508 dots at this resolution, within
        // half a dot; shorter horizontal lines such as ticks or box edges are left out.
        if (std::fabs(p.points[0].x - 0.01 * kDpi) < 0.5 && std::fabs(p.points[1].x - 3.135 * kDpi) < 0.5)
            ys.push_back(p.points[0].y);
    }
    return ys;
}

} // namespace

TEST(PrintDocument, EveryPageIsClippedToItsPrintableRectangle) {
    RecordingDocument doc(vt::test::letterAt(100));
    // A clip larger than the page is recorded as the page rectangle, and clearing it records the
    // base clip, which is the page again; hence three clip entries on page 1, all equal to the
    // page.
    doc.canvas().setClip(Rect{-50, -50, 2000, 2000});
    doc.canvas().clearClip();
    doc.newPage();
    // A clip inside the page is kept as given, after the base clip that opens page 2.
    doc.canvas().setClip(Rect{10, 20, 30, 40});
    ASSERT_EQ(doc.pageNumber(), 2);
    // letterAt(100) gives an 8.5 by 11 inch page at 100 dots to the inch, so 850 by 1100 dots.
    const Rect page{0, 0, 850, 1100};
    const auto clips1 = doc.page(1).ofKind(Kind::Clip);
    ASSERT_EQ(clips1.size(), 3u); // base, narrowed to the page, base again
    EXPECT_EQ(clips1[0].rect, page);
    EXPECT_EQ(clips1[1].rect, page);
    EXPECT_EQ(clips1[2].rect, page);
    const auto clips2 = doc.page(2).ofKind(Kind::Clip);
    ASSERT_EQ(clips2.size(), 2u);
    EXPECT_EQ(clips2[0].rect, page);
    EXPECT_EQ(clips2[1].rect, (Rect{10, 20, 30, 40}));
    EXPECT_TRUE(doc.end());
}

TEST(PrintDocument, PdfAppearsOnlyWhenTheDocumentEnds) {
    ensureApplication();
    vt::test::TempDir tmp;
    const fs::path out = tmp / "log.pdf";
    {
        PdfDocument doc(out.string(), 8.5, 11, 300);
        doc.canvas().drawLine({0, 0}, {100, 100}, Pen{});
    } // abandoned: nothing written
    EXPECT_FALSE(fs::exists(out));
    PdfDocument doc(out.string(), 8.5, 11, 300);
    doc.canvas().drawLine({0, 0}, {100, 100}, Pen{});
    // The line is drawn on page 1, and newPage opens a second page, which the file's page tree
    // must count.
    doc.newPage();
    ASSERT_TRUE(doc.end());
    const std::string pdf = vt::test::fileText(out);
    // rfind from position 0 matches only when the file begins with the PDF header.
    EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
    EXPECT_NE(pdf.find("/Count 2"), std::string::npos);
}

TEST(PrintDocument, PrinterBackEndFollowsThePrintersPage) {
    ensureApplication();
    vt::test::TempDir tmp;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat); // Qt's own PDF printer stands in for CUPS
    printer.setOutputFileName(QString::fromStdString((tmp / "printer.pdf").string()));
    printer.setPageSize(QPageSize(QPageSize::Letter));
    // With half-inch top and bottom margins on an 11 inch sheet, the printable length is 11 - 2 x
    // 0.5 = 10 inches, and the printable area starts 0.5 inch down.
    printer.setPageMargins(QMarginsF(0.25, 0.5, 0.25, 0.5), QPageLayout::Inch);
    SystemPrinter doc(printer);
    EXPECT_NEAR(doc.geometry().paperWidth, 8.5, 1e-6);
    EXPECT_NEAR(doc.pageHeight(), 10, 1e-6);          // the printable length
    EXPECT_NEAR(doc.geometry().topOffset, 0.5, 1e-6); // a sheet printer's top band
    // A printer back end feeds its paper out at the end, unlike a recording document (see
    // OutputFeedsOutContinuousFormsOnly).
    EXPECT_TRUE(doc.feedsOutAtEnd());
    doc.canvas().drawLine({0, 0}, {100, 100}, Pen{});
    doc.newPage();
    ASSERT_TRUE(doc.end());
    EXPECT_NE(vt::test::fileText(tmp / "printer.pdf").find("/Count 2"), std::string::npos);
}

TEST(PrintJob, RowsAreOneRowHeightApartForEachScale) {
    vt::test::PrintFixture f;
    for (int scale : {240, 600, 48}) {
        // A new document per scale, so page 1 holds only the lines of the scale under test.
        RecordingDocument doc(vt::test::letterAt(kDpi));
        PlotJob job;
        PrintSettings s;
        s.scale = scale;
        job.setLayout(Layout::Narrow, false);
        PrintHooks hooks;
        PrintContext ctx{job, s, doc, f.model, hooks};
        plotNarrowLog(ctx, resolveRange(f.model, "1000", "1020", Layout::Narrow));
        const auto ys = depthLineYs(doc.page(1));
        // The range 1000 to 1020 includes both ends, giving 21 depth lines at every scale.
        ASSERT_EQ(ys.size(), 21u) << scale;
        const double h = rowHeight(true, 240, scale);
        for (std::size_t i = 1; i < ys.size(); ++i)
            EXPECT_NEAR(ys[i] - ys[i - 1], h * kDpi, 1e-6) << scale;
        // pagePos is in inches: the page position ends a quarter inch below one row past the last
        // of the 21 lines.
        EXPECT_NEAR(job.pagePos, 21 * h + 0.25, 1e-9); // one row past the last, a quarter inch below
    }
}

TEST(PrintJob, LogBodyBreaksPagesAndRepeatsElevenRowsAbove) {
    vt::test::PrintFixture f;
    RecordingDocument doc(vt::test::letterAt(kDpi));
    PlotJob job;
    PrintSettings s;
    job.setLayout(Layout::Narrow, false);
    std::vector<int> pagesSeen;
    PrintHooks hooks;
    hooks.progress = [&](int p) { pagesSeen.push_back(p); };
    PrintContext ctx{job, s, doc, f.model, hooks};
    plotNarrowLog(ctx, resolveRange(f.model, "1000", "1100", Layout::Narrow));
    // 100 rows of 0.164042 inch: 16.4 inches over two pages.
    ASSERT_EQ(doc.pageNumber(), 2);
    // The progress hook is called with the page number, and its last call names the final page.
    EXPECT_EQ(pagesSeen.back(), 2);
    const double h = 0.164042;
    const auto ys = depthLineYs(doc.page(2));
    ASSERT_FALSE(ys.empty());
    // Row 68 is the first to reach the foot (68 h >= 11); it continues at the
    // top and the 11 rows before it are drawn again above the page.
    const double crossing = 68 * h;
    // 67 x 0.164042 = 10.991 stays above the 11 inch foot, but 68 rows reach 11.155. The first
    // line on page 2 is therefore 11.155 - 11 - 1.804 = -1.650 inches, above the page top.
    EXPECT_NEAR(ys.front(), (crossing - 11 - 11 * h) * kDpi, 1e-6);
    // 101 rows are 16.568 inches; adding the quarter inch and taking off the first page's 11
    // inches leaves 5.818 inches on page 2.
    EXPECT_NEAR(job.pagePos, 101 * h + 0.25 - 11, 1e-9);
}

TEST(PrintJob, PaperRefusalsPrintNothingAndLeaveTheDialogReady) {
    vt::test::PrintFixture f;
    struct Case {
        double width, length;
        Layout layout;
        const char* message;
    } cases[] = {
        {8.35, 11, Layout::Narrow, "Paper width should be 8.5 inches or greater."},
        {8.5, 2.5, Layout::Narrow, "paper length should be greater than 3 inches."},
        {10.7, 11, Layout::Wide, "Paper width should be greater than 11.5 inch wide."},
    };
    for (const auto& c : cases) {
        // Each case changes only the paper size or layout; the width or length is just under the
        // limit that the message names.
        RecordingDocument doc(vt::test::letterAt(100, c.width, c.length));
        PlotJob job;
        PrintSettings s;
        s.layout = c.layout;
        RecordingSink sink;
        EXPECT_EQ(runPrintJob(job, s, f.model, doc, sink, {}), GoOutcome::Refused);
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0], c.message);
        // A page number of 0 means no page was begun; both job flags are cleared so a later Go can
        // run.
        EXPECT_EQ(doc.pageNumber(), 0);
        EXPECT_FALSE(job.jobActive);
        EXPECT_FALSE(job.printing);
    }
}

TEST(PrintJob, NeitherLogNorHeaderTicksBothAndPrints) {
    vt::test::PrintFixture f;
    RecordingDocument doc(vt::test::letterAt(100));
    PlotJob job;
    PrintSettings s;
    s.log = s.headers = false;
    s.fromText = "1000";
    s.toText = "1010";
    RecordingSink sink;
    EXPECT_EQ(runPrintJob(job, s, f.model, doc, sink, {}), GoOutcome::Printed);
    // The settings are passed by reference, and the job turns both boxes back on before it prints.
    EXPECT_TRUE(s.log && s.headers);
    // The closing "hit <output>" line is the plot dialog's own, not the job's.
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0],
              "TIP: In order to print anything you must have\nLOG, HEADER or both selected.");
    EXPECT_FALSE(job.jobActive || job.printing);
    // While the printing flag is set, runPrintJob returns Busy before doing anything.
    job.printing = true; // a Go while one is drawn does nothing
    EXPECT_EQ(runPrintJob(job, s, f.model, doc, sink, {}), GoOutcome::Busy);
}

TEST(PrintJob, TwoJobsShareOneDocumentAndOneLegend) {
    vt::test::PrintFixture f;
    RecordingDocument doc(vt::test::letterAt(100));
    PlotJob job;
    PrintSettings s;
    s.fromText = "1000";
    s.toText = "1040";
    int legends = 0, headers = 0;
    PrintHooks hooks;
    hooks.columnLegend = [&](PrintContext&) { ++legends; };
    hooks.wellHeader = [&](PrintContext&) { ++headers; };
    RecordingSink sink;
    ASSERT_EQ(runPrintJob(job, s, f.model, doc, sink, hooks), GoOutcome::Printed);
    const double after1 = job.pagePos;
    const int pages1 = doc.pageNumber();
    // The same job and document run a second time, so the second log continues from the first
    // job's page position instead of a fresh page.
    ASSERT_EQ(runPrintJob(job, s, f.model, doc, sink, hooks), GoOutcome::Printed);
    EXPECT_EQ(legends, 1); // the second log body starts without a legend
    EXPECT_EQ(headers, 2);
    EXPECT_GT(doc.pageNumber(), pages1);
    EXPECT_NE(job.pagePos, after1);
    // Running jobs never ends the document; only finishPrintJob does, and it also resets pagePos
    // to 0.
    EXPECT_FALSE(doc.ended());
    ASSERT_TRUE(finishPrintJob(job, doc));
    EXPECT_EQ(job.pagePos, 0);
    EXPECT_TRUE(doc.endedCleanly());
}

TEST(PrintJob, AppendedCoresPrintAtCoreScaleAndSkipMissingOnes) {
    vt::test::PrintFixture f;
    // Only cores 1 and 3 get a wellfile in the fixture's directory, so core 2 is missing and must
    // be skipped without a header.
    for (int core : {1, 3}) {
        WellModel c;
        RecordingSink sink;
        CreateRequest r;
        r.directory = f.dir;
        r.kind = LogKind::Core;
        r.core = core;
        r.scale = 48;
        r.fromText = core == 1 ? "1020" : "1060";
        r.toText = core == 1 ? "1023" : "1062";
        r.curves = vt::test::curveChoice({".GAMMA"});
        ASSERT_EQ(createWellfile(c, r, sink), CreateOutcome::Created);
    }
    RecordingDocument doc(vt::test::letterAt(100));
    PlotJob job;
    PrintSettings s;
    s.appendCores = true;
    s.fromText = "1000";
    s.toText = "1010";
    std::vector<std::string> coreHeaders;
    std::vector<int> scales;
    int legends = 0;
    PrintHooks hooks;
    hooks.coreHeader = [&](PrintContext& ctx) {
        coreHeaders.push_back(ctx.copy.paths.header.filename().string());
        // Each core header is reached with the settings switched to that core's scale of 48.
        scales.push_back(ctx.settings.scale);
    };
    hooks.columnLegend = [&](PrintContext&) { ++legends; };
    RecordingSink sink;
    ASSERT_EQ(runPrintJob(job, s, f.model, doc, sink, hooks), GoOutcome::Printed);
    // The core headers come in core number order and include none for the missing core 2.
    EXPECT_EQ(coreHeaders, (std::vector<std::string>{"WELL.hdrc1", "WELL.hdrc3"}));
    EXPECT_EQ(scales, (std::vector<int>{48, 48}));
    EXPECT_EQ(legends, 3); // the well log and each core start with a legend
    EXPECT_TRUE(job.isCoreLog);
}

TEST(PrintJob, BlockThatDoesNotFitIsDrawnAgainAtTheTopOfTheNextPage) {
    vt::test::PrintFixture f;
    RecordingDocument doc(vt::test::letterAt(100));
    PlotJob job;
    PrintSettings s;
    PrintHooks hooks;
    PrintContext ctx{job, s, doc, f.model, hooks};
    // Half an inch above the foot of an 11 inch page, a block one inch tall cannot fit.
    job.pagePos = 10.5;
    std::vector<double> starts;
    const double end = printBlock(ctx, [&](double start) {
        starts.push_back(start);
        // The text sits 0.75 inch into the block: at 1125 dots on the first pass, below the
        // 1100-dot page, and at (-0.5 + 0.75) x 100 = 25 on the second.
        writeToPrinter(ctx, 100, (start + 0.75) * 100, "block", 1);
        return start + 1;
    });
    // The second start is 10.5 - 11 = -0.5: the block is drawn again shifted up by one page
    // length, so the part that spilled over appears at the top.
    EXPECT_EQ(starts, (std::vector<double>{10.5, -0.5}));
    EXPECT_DOUBLE_EQ(end, 0.5);
    EXPECT_DOUBLE_EQ(job.pagePos, 0.5);
    ASSERT_EQ(doc.pageNumber(), 2);
    const auto t = texts(doc.page(2), "block");
    ASSERT_EQ(t.size(), 1u);
    EXPECT_DOUBLE_EQ(t[0].points[0].y, 25); // the part that did not fit, at the page top
}

TEST(PrintJob, ClosingListsMoveThePagePositionBelowThemselves) {
    vt::test::PrintFixture f;
    f.model.header.setText(hdr::sidewall(1).formation, "Viking");
    f.model.header.setText(hdr::sidewall(1).depth, "1050.5");
    f.model.header.setText(hdr::sidewall(2).formation, "Belly River");
    f.model.v3.setText(hdrv3::pressurePoint(1).formation, "Cardium");
    f.model.v3.setText(hdrv3::pressurePoint(1).depth, "1060");
    f.model.v3.setText(hdrv3::pressurePoint(1).pressure, "12000");
    RecordingDocument doc(vt::test::letterAt(100));
    PlotJob job;
    PrintSettings s;
    PrintHooks hooks;
    PrintContext ctx{job, s, doc, f.model, hooks};
    job.pagePos = 1;
    printSidewallCoreList(ctx);
    // Heading, one line for both entries (two columns), end, a quarter inch gap.
    EXPECT_DOUBLE_EQ(job.pagePos, 1 + 0.25 + 0.25 + 0.25 + 0.25);
    EXPECT_EQ(texts(doc.page(1), "1) Viking  Depth 1050.5 m").size(), 1u);
    const auto right = texts(doc.page(1), "2) Belly River");
    ASSERT_EQ(right.size(), 1u);
    // The second entry sits in the right column, at 4.01 + 1.25 = 5.26 inches, 526 dots.
    EXPECT_DOUBLE_EQ(right[0].points[0].x, (4.01 + 1.25) * 100);
    const double beforeMdt = job.pagePos;
    printMdtList(ctx);
    EXPECT_EQ(texts(doc.page(1), "1) Cardium @ 1060 m P=12000 kPa").size(), 1u);
    // A following job starts below the list, not over it.
    EXPECT_DOUBLE_EQ(job.pagePos, beforeMdt + 0.75 + 0.25);
}

TEST(PrintJob, OutputFeedsOutContinuousFormsOnly) {
    RecordingDocument doc(vt::test::letterAt(100));
    PlotJob job;
    // Asking for the canvas begins page 1, so the two newPage calls bring the count to 3.
    doc.canvas();
    doc.newPage();
    doc.newPage(); // page 3
    ASSERT_TRUE(finishPrintJob(job, doc));
    EXPECT_EQ(doc.pageNumber(), 3); // a file is not fed out
}

TEST(PrintJob, CutSheetsBreakAtTheUsableLengthAndWhitenBelow) {
    vt::test::PrintFixture f;
    RecordingDocument doc(vt::test::letterAt(kDpi));
    PlotJob job;
    // With the margin taken off both ends, 60 rows (9.843 inches) fit the 9.86 inch band and row
    // 61 (10.007) does not.
    job.cutSheetMargin = 0.57; // usable band 11 - 2 x 0.57 = 9.86 inches
    PrintSettings s;
    s.cutSheet = true;
    job.setLayout(Layout::Narrow, false);
    PrintHooks hooks;
    PrintContext ctx{job, s, doc, f.model, hooks};
    plotNarrowLog(ctx, resolveRange(f.model, "1000", "1080", Layout::Narrow));
    ASSERT_GE(doc.pageNumber(), 2);
    const double h = 0.164042;
    // Row 61 (10.007 inches) is the first below the band: the rest of the sheet
    // is painted white and the next sheet goes on 11 rows above its top, so its
    // first new depth line lies 10 rows above the printable band.
    bool whitened = false;
    for (const auto& b : doc.page(1).ofKind(Kind::FillBox))
        if (b.fill == kWhite && std::fabs(b.rect.top - (61 * h + 0.014) * kDpi) < 1e-6) whitened = true;
    EXPECT_TRUE(whitened);
    const auto ys = depthLineYs(doc.page(2));
    ASSERT_FALSE(ys.empty());
    // The first new depth line on sheet 2 lies -10 x 0.164042 x 800 = -1312.3 dots, above the top
    // of the sheet.
    EXPECT_NEAR(ys.front(), -10 * h * kDpi, 1e-6);
}

TEST(PrintJob, ImagePagesShowTheLogAndThePdfHoldsOnlyVectors) {
    ensureApplication();
    vt::test::PrintFixture f;
    f.fillGamma(75, 1010);
    // The depth record is 101 rows of 58 bytes; row 0 stays zero, and the first two bytes of every
    // other row are set to 3.
    std::vector<std::uint8_t> records(58 * 101, 0);
    for (std::size_t k = 1; k < 101; ++k)
        records[58 * k] = records[58 * k + 1] = 3; // a lithology on every row
    vt::test::writeBytes(f.model.paths.depthRecord, records);
    PrintSettings s;
    s.fromText = "1000";
    s.toText = "1040";
    {
        ImageDocument doc(vt::test::letterAt(100));
        PlotJob job;
        RecordingSink sink;
        ASSERT_EQ(runPrintJob(job, s, f.model, doc, sink, {}), GoOutcome::Printed);
        ASSERT_TRUE(doc.end());
        ASSERT_EQ(doc.pages().size(), 1u);
        const QImage& page = doc.pages()[0];
        EXPECT_EQ(page.width(), 850);
        EXPECT_EQ(page.height(), 1100);
        // The lithology column (4.23 to 5.0 inches) is painted at 3 inches down.
        int inked = 0;
        // At 100 dots to the inch, columns 425 to 499 span 4.25 to 5.0 inches, and row 300 lies 3
        // inches down; more than 20 of these 75 pixels must be non-white.
        for (int x = 425; x < 500; ++x)
            inked += page.pixel(x, 300) != qRgb(255, 255, 255);
        EXPECT_GT(inked, 20);
    }
    vt::test::TempDir tmp;
    const fs::path out = tmp / "log.pdf";
    // No resolution is given here, so the document's default is used.
    PdfDocument pdf(out.string(), 8.5, 11);
    PlotJob job;
    RecordingSink sink;
    ASSERT_EQ(runPrintJob(job, s, f.model, pdf, sink, {}), GoOutcome::Printed);
    ASSERT_TRUE(finishPrintJob(job, pdf));
    const std::string bytes = vt::test::fileText(out);
    // An image object anywhere in the file would mean some part of the log was drawn as pixels
    // instead of vectors.
    EXPECT_EQ(bytes.find("/Subtype /Image"), std::string::npos); // patterns stay sharp when zoomed
}
