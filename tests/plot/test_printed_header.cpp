// The printed well header, column legend and core header, drawn through the
// print job into recorded pages (positions) and images (what the paper shows).

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include <cstdlib>
#include <map>

#include "demo/demo_well.h"
#include "export/synopsis.h"
#include "plot/column_legend.h"
#include "plot/header_logos.h"
#include "plot/print_document.h"
#include "plot/printed_header.h"
#include "support/test_app.h"
#include "support/test_files.h"
#include "wellfile/atomic_file.h"
#include "wellfile/curve_catalogue.h"
#include "wellfile/error_log.h"
#include "wellfile/file_io.h"
#include "wellfile/text_fields.h"

using namespace vt;
using namespace vt::plot;
using vt::test::TempDir;

namespace {

void app() {
    // Called before any drawing or QImage work, by the demo fixture's constructor and by the
    // empty-header test.
    vt::test::testApp();
}

PaperGeometry letter(double dpi = 100, double height = 11) {
    // Paper and printable area are the same, so no printer margin shifts the drawing. At the
    // default 100 dots per inch, a coordinate divided by 100 is in inches.
    PaperGeometry g;
    g.paperWidth = g.printableWidth = 8.5;
    g.paperHeight = g.printableHeight = height;
    g.dpiX = g.dpiY = dpi;
    return g;
}

struct DemoWell {
    TempDir tmp;
    // This relies on tmp being declared, and so constructed, before prog. Moving prog above tmp
    // would build the path from an unconstructed folder.
    fs::path prog = tmp / "prog";
    WellModel model;
    RecordingSink sink;

    DemoWell() {
        // The error log is pointed into the temporary folder and the demo well written there
        // before the model opens it.
        app();
        fs::create_directories(prog / "ClientLogos");
        ErrorLog::instance().setFile(tmp / "errorlog.txt");
        demo::writeDemoWell(tmp / "DEMO", sink);
        reopen();
    }
    // The model is reopened after a test rewrites the header files on disk, so what gets printed
    // is read back from them.
    void reopen() { ASSERT_TRUE(openWellfile(model, OpenRequest{tmp / "DEMO", LogKind::Well, 1}, sink)); }

    GoOutcome print(PrintDocument& doc, PrintSettings s) {
        PlotJob job;
        PrintHooks hooks;
        installHeaderHooks(hooks, prog, sink);
        // Every print through the fixture covers 1000 to 1100, whatever range the caller's
        // settings held. Each call uses a new PlotJob, so page position starts afresh.
        s.fromText = "1000";
        s.toText = "1100";
        return runPrintJob(job, s, model, doc, sink, hooks);
    }
};

// The texts a page shows: those whose top lies on the page, above its usable
// length less a row, in drawing order.
std::vector<std::string> shownTexts(const RecordingCanvas& page, double usableInches = 11) {
    std::vector<std::string> out;
    for (const auto& p : page.ofKind(RecordingCanvas::Kind::Text)) {
        // Positions are recorded in dots; dividing by the page's vertical dpi gives inches. A
        // negative top means the text was drawn above the page.
        const double y = p.points[0].y / page.dpiY();
        // 0.15 inch is the row allowance: a text whose top is within that of the usable length
        // counts as cut off.
        if (y >= 0 && y + 0.15 <= usableInches) out.push_back(p.text);
    }
    return out;
}

int count(const std::vector<std::string>& texts, const std::string& s) {
    return int(std::count(texts.begin(), texts.end(), s));
}

std::optional<double> topOf(const RecordingCanvas& page, const std::string& text) {
    // Only the first text with this content is reported, as its top in inches.
    for (const auto& p : page.ofKind(RecordingCanvas::Kind::Text))
        if (p.text == text) return p.points[0].y / page.dpiY();
    return std::nullopt;
}

// Saves the pages when VT_HEADER_PNG names a folder, to look at by eye.
void savePages(const ImageDocument& doc, const std::string& name) {
    const char* dir = std::getenv("VT_HEADER_PNG");
    // With the variable unset, nothing is written. Pages are saved as name-1.png, name-2.png and
    // so on.
    if (!dir) return;
    for (std::size_t i = 0; i < doc.pages().size(); ++i)
        doc.pages()[i].save(
            QString::fromStdString(std::string(dir) + "/" + name + "-" + std::to_string(i + 1) + ".png"));
}

} // namespace

TEST(PrintedHeader, DemoPrintStartsWithTheHeaderThenTheColumnLegend) {
    DemoWell w;
    RecordingDocument doc(letter());
    PrintSettings s;
    ASSERT_EQ(w.print(doc, s), GoOutcome::Printed);
    std::vector<std::string> all;
    for (const auto& p : doc.pages()) {
        auto t = shownTexts(*p);
        all.insert(all.end(), t.begin(), t.end());
    }
    // Gives the index of a text's first occurrence in drawing order, or all.size() when it is
    // missing. The ASSERT_LT below therefore checks that the label is present at all.
    auto at = [&](const std::string& t) { return std::find(all.begin(), all.end(), t) - all.begin(); };
    ASSERT_LT(at("WELL NAME:"), std::ptrdiff_t(all.size()));
    // The well name is the very next text drawn after its label.
    EXPECT_EQ(all[std::size_t(at("WELL NAME:")) + 1], "KESTREL ET AL KESTREL LK 6-12-48-8");
    EXPECT_EQ(count(all, "100/06-12-048-08 W5"), 1);
    // The demo's long name is set smaller to end inside its box (narrow box
    // edge 7.98 inches), so it is printed whole.
    for (const auto& t : doc.pages()[0]->ofKind(RecordingCanvas::Kind::Text))
        if (t.text == "KESTREL ET AL KESTREL LK 6-12-48-8") {
            // The right end is the start x plus the measured width in dots, divided by the
            // horizontal dpi.
            const double right = t.points[0].x + doc.pages()[0]->measureText(t.text, t.font).width;
            EXPECT_LT(right / doc.pages()[0]->dpiX(), 7.98);
            EXPECT_LT(t.font.pointSize, 23.625);
        }
    // The header sections must come in this order across all pages, the legend sections after the
    // well header.
    EXPECT_LT(at("WELL NAME:"), at("LITHOLOGY SYMBOLS"));
    EXPECT_LT(at("LITHOLOGY SYMBOLS"), at("ACCESSORY SYMBOLS"));
    EXPECT_LT(at("ACCESSORY SYMBOLS"), at("CURVE LEGEND"));
    EXPECT_LT(at("CURVE LEGEND"), at("SAMPLE DESCRIPTION"));
    EXPECT_LT(at("SAMPLE DESCRIPTION"), std::ptrdiff_t(all.size()));
    EXPECT_EQ(count(all, "CURVE LEGEND"), 1);
    // No logo chosen: the first logo, drawn by us into the program folder.
    EXPECT_TRUE(fs::exists(w.prog / "quorvathlogo.bmp"));
    EXPECT_EQ(count(all, "SAMPLE LOG"), 1);

    ImageDocument images(letter(100));
    ASSERT_EQ(w.print(images, s), GoOutcome::Printed);
    // end() finishes the image pages before they can be saved.
    images.end();
    savePages(images, "demo-narrow");
    PrintSettings wide;
    wide.layout = Layout::Wide;
    // 11 by 17 inch paper, since the wide layout needs more than 11.5 inches refused by the paper
    // check.
    PaperGeometry tabloid = letter(100, 17);
    tabloid.paperWidth = tabloid.printableWidth = 11;
    ImageDocument wideImages(tabloid);
    ASSERT_EQ(w.print(wideImages, wide), GoOutcome::Printed);
    wideImages.end();
    savePages(wideImages, "demo-wide");
}

namespace {

// Every core, test, logging run and sidewall core of the header filled, with
// texts that name their entry, so each can be counted on the pages.
void fillEverything(WellModel& m) {
    auto& h = m.header;
    // Twenty cores and twenty logging runs, each text carrying its number so its occurrences can
    // be counted.
    for (int n = 1; n <= 20; ++n) {
        const auto c = hdr::core(n);
        h.setText(c.type, "Conventional");
        h.setText(c.formation, "CoreFm" + std::to_string(n));
        h.setText(c.from, std::to_string(1000 + n));
        h.setText(c.to, std::to_string(1010 + n));
        h.setText(c.cut, "9");
        h.setText(c.recovered, "8.5");
        const auto r = hdr::loggingRun(n);
        h.setText(r.company, "Company" + std::to_string(n));
        h.setText(r.from, "1000");
        h.setText(r.to, "2485");
        h.setText(r.suite, "GR-SP-DT" + std::to_string(n));
        h.setText(r.remarks, "RunRemark" + std::to_string(n));
    }
    for (int n = 1; n <= 10; ++n) {
        const auto d = hdr::dst(n);
        h.setText(d.company, "Tester" + std::to_string(n));
        h.setText(d.formation, "DstFm" + std::to_string(n));
        h.setText(d.type, "Conventional");
        h.setText(d.from, "2000");
        h.setText(d.to, "2010");
        h.setText(d.flow, "Flow" + std::to_string(n));
        h.setText(d.recovery, "Recovery" + std::to_string(n));
        for (int l : {0, 1, 5, 6})
            m.v2.setText(hdrv2::dstLine(n, l), "DstLine" + std::to_string(n) + "." + std::to_string(l));
    }
    // Five rows of hole sizes and casing fill only the grid's first column.
    for (int r = 1; r <= 5; ++r) {
        h.setText(hdr::grid(hdr::HoleSizes, r, 0), std::to_string(100 + r));
        h.setText(hdr::grid(hdr::Casing, r, 0), std::to_string(200 + r));
    }
}

} // namespace

// The block flow once drew a long header a second time only, so what lay past
// the second page was lost; every entry must now be on the paper, once.
TEST(PrintedHeader, AFullHeaderShowsEveryEntryOnceAcrossItsPages) {
    struct Case {
        Layout layout;
        bool cutSheet;
    };
    // The cut-sheet band is tried with the narrow layout only.
    for (const Case c :
         {Case{Layout::Narrow, false}, Case{Layout::Narrow, true}, Case{Layout::Wide, false}}) {
        const bool cutSheet = c.cutSheet;
        const bool narrow = c.layout == Layout::Narrow;
        // A new demo well per case, so no case sees files another case wrote.
        DemoWell w;
        fillEverything(w.model);
        // The header is printed from the print copy, made from the files.
        for (const auto& [file, rec] : {std::pair{w.model.paths.header, &w.model.header.raw},
                                        std::pair{w.model.paths.headerFile("V2"), &w.model.v2.raw}})
            writeWholeFile(file, *rec);
        PrintSettings s;
        // log false prints the header alone, without the depth log.
        s.log = false;
        s.cutSheet = cutSheet;
        s.layout = c.layout;
        PaperGeometry g = letter();
        if (!narrow) g.paperWidth = g.printableWidth = 11;
        RecordingDocument doc(g);
        PlotJob job;
        // 0.57 inch is taken off at top and bottom: usable length is 11 − 2 × 0.57 = 9.86 inches.
        job.cutSheetMargin = cutSheet ? 0.57 : 0;
        PrintHooks hooks;
        installHeaderHooks(hooks, w.prog, w.sink);
        s.fromText = "1000";
        s.toText = "1100";
        ASSERT_EQ(runPrintJob(job, s, w.model, doc, w.sink, hooks), GoOutcome::Printed);
        const double usable = job.usableLength(cutSheet);
        // The filled header must run to at least four pages, or the flow over page ends is not
        // tested.
        ASSERT_GE(doc.pages().size(), 4u) << "a header of several pages";

        std::vector<std::string> all;
        for (const auto& p : doc.pages()) {
            // Measured against the usable length, so texts in the cut-sheet band are not counted
            // as shown.
            auto t = shownTexts(*p, usable);
            all.insert(all.end(), t.begin(), t.end());
        }
        // Counts texts containing the needle, because core and run entries are drawn as one
        // composed line.
        auto contains = [&](const std::string& needle) {
            int n = 0;
            for (const auto& t : all)
                if (t.find(needle) != std::string::npos) ++n;
            return n;
        };
        for (int n = 1; n <= 20; ++n) {
            const std::string k = std::to_string(n);
            EXPECT_EQ(contains(k + ") CoreFm" + k + "  From"), 1)
                << "core " << n << " cut sheet " << cutSheet;
            // The run line reads in a different order per layout: company first when narrow, run
            // number first when wide.
            EXPECT_EQ(contains(narrow ? "Company" + k + "  Run  " + k : " Run  " + k + "  Company" + k), 1)
                << "run " << n;
            EXPECT_EQ(count(all, "RunRemark" + k), 1) << "run " << n;
        }
        for (int n = 1; n <= 10; ++n) {
            const std::string k = std::to_string(n);
            EXPECT_EQ(count(all, "Tester" + k), 1) << "test " << n;
            for (int l : {0, 1, 5, 6})
                EXPECT_EQ(count(all, "DstLine" + k + "." + std::to_string(l)), 1);
        }
        // Sections that occur once in the header must not repeat on a later page.
        EXPECT_EQ(count(all, "LITHOLOGY SYMBOLS"), 1);
        EXPECT_EQ(count(all, "FOSSIL SYMBOLS"), 1);
        EXPECT_EQ(count(all, "Hole Size:"), 1);
        EXPECT_EQ(count(all, "Casing:"), 1);

        // No text is drawn where a page would cut it: each lies inside the band.
        for (const auto& p : doc.pages())
            for (const auto& t : p->ofKind(RecordingCanvas::Kind::Text)) {
                const double y = t.points[0].y / p->dpiY();
                // Any text whose top lies on the usable part of a page must end at least 0.2 inch
                // above its end.
                if (y >= 0 && y < usable) {
                    EXPECT_LE(y + 0.2, usable) << t.text;
                }
            }

        // Images are rendered for the plain cases only, with a new job so page state from the
        // recorded run does not carry over.
        if (!cutSheet) {
            ImageDocument images(g);
            PlotJob job2;
            ASSERT_EQ(runPrintJob(job2, s, w.model, images, w.sink, hooks), GoOutcome::Printed);
            images.end();
            savePages(images, narrow ? "full-header" : "full-header-wide");
        }
    }
}

TEST(PrintedHeader, LabelsFollowUnitsRegionAndLogos) {
    struct Case {
        const char* units;
        const char* region;
        const char* province;
        const char* label;
    };
    const Case cases[] = {
        {"meter", "NWT", "Northwest Territory", "TERRITORY:"},
        {"meter", "AB", "NWT", "TERRITORY:"},
        {"meter", "AB", "Alberta", "PROVINCE:"},
        {"feet", "USA", "Texas", "STATE/COUNTY:"},
    };
    for (const Case& c : cases) {
        DemoWell w;
        // The units and region codes are written to the header file and read back before printing.
        w.model.header.setDepthUnits(c.units);
        w.model.header.setText(hdr::RegionCode, c.region);
        w.model.header.setText(hdr::Province, c.province);
        writeWholeFile(w.model.paths.header, w.model.header.raw);
        w.reopen();
        RecordingDocument doc(letter());
        PrintSettings s;
        s.log = false;
        ASSERT_EQ(w.print(doc, s), GoOutcome::Printed);
        // Labels are looked for on the first page only.
        const auto texts = shownTexts(doc.page(1));
        EXPECT_EQ(count(texts, c.label), 1) << c.region << " " << c.province;
    }

    DemoWell w;
    // A client bitmap of the user's own, one inch wide at 100 dots per inch.
    QImage client(100, 40, QImage::Format_RGB32);
    client.fill(Qt::red);
    client.setDotsPerMeterX(3937);
    client.setDotsPerMeterY(3937);
    ASSERT_TRUE(client.save(QString::fromStdString((w.prog / "ClientLogos" / "acme.bmp").string())));
    // A logo picture the user put in place is never replaced.
    QImage own(10, 10, QImage::Format_RGB32);
    own.fill(Qt::green);
    own.save(QString::fromStdString((w.prog / "KTRX.bmp").string()));
    // The picture's bytes are kept so the check below can show the print left it untouched.
    const auto before = vt::test::fileBytes(w.prog / "KTRX.bmp");

    PrintSettings s;
    s.log = false;
    s.clientLogo = "acme.bmp";
    s.logo = "KTRX logo";
    RecordingDocument doc(letter());
    ASSERT_EQ(w.print(doc, s), GoOutcome::Printed);
    // With a logo chosen, the "SAMPLE LOG" title is not drawn.
    EXPECT_EQ(count(shownTexts(doc.page(1)), "SAMPLE LOG"), 0);
    const auto images = doc.page(1).ofKind(RecordingCanvas::Kind::Image);
    ASSERT_EQ(images.size(), 2u);
    // The first image spans 6.73 to 7.73 inches: one inch wide, like the client bitmap at 100 dpi.
    EXPECT_NEAR(images[0].rect.right / 100, 7.73, 1e-4); // right edge at 7.73 inch
    EXPECT_NEAR(images[0].rect.left / 100, 6.73, 1e-4);
    EXPECT_NEAR(images[1].rect.left / 100, 0.18, 1e-4);
    EXPECT_EQ(vt::test::fileBytes(w.prog / "KTRX.bmp"), before);
    EXPECT_TRUE(fs::exists(w.prog / "Halcrest.bmp"));

    // "Not Listed" and "None" draw no image, and the title comes back.
    s.clientLogo = "Not Listed";
    s.logo = "None";
    RecordingDocument doc2(letter());
    ASSERT_EQ(w.print(doc2, s), GoOutcome::Printed);
    EXPECT_EQ(count(shownTexts(doc2.page(1)), "SAMPLE LOG"), 1);
    EXPECT_TRUE(doc2.page(1).ofKind(RecordingCanvas::Kind::Image).empty());
}

// The demo header in metres and in feet: a wellfile in feet shows every date
// month first, on the printed header and in the synopsis alike, the spud and
// T.D. dates with their time of day included.
TEST(PrintedHeader, EveryDateOfAFeetWellShowsMonthFirst) {
    struct Case {
        const char* units;
        const char* spud;
        const char* consulting;
    } cases[] = {
        {"meter", "14/01/2024  06:30 hrs", "20/01/2024 to 03/02/2024"},
        {"feet", "01/14/2024  06:30 hrs", "01/20/2024 to 02/03/2024"},
    };
    for (const Case& c : cases) {
        DemoWell w;
        w.model.header.setDepthUnits(c.units);
        // The T.D. date is stored day first. The feet case below expects it swapped, the metre
        // case unchanged.
        w.model.header.setText(hdr::TdDate, "28/02/2024  18:45 hrs");
        writeWholeFile(w.model.paths.header, w.model.header.raw);
        w.reopen();
        const std::string td =
            std::string(c.units) == "feet" ? "02/28/2024  18:45 hrs" : "28/02/2024  18:45 hrs";

        for (Layout layout : {Layout::Narrow, Layout::Wide}) {
            PrintSettings s;
            s.log = false;
            s.layout = layout;
            // 11 by 17 inch paper in both layouts keeps the whole header on page 1, shown down to
            // 17 inches.
            PaperGeometry paper = letter(100, 17);
            paper.paperWidth = paper.printableWidth = 11;
            RecordingDocument doc(paper);
            ASSERT_EQ(w.print(doc, s), GoOutcome::Printed);
            const auto texts = shownTexts(doc.page(1), 17);
            EXPECT_EQ(count(texts, c.spud), 1) << c.units;
            EXPECT_EQ(count(texts, td), 1) << c.units;
            EXPECT_EQ(count(texts, c.consulting), 1) << c.units;
        }

        // The synopsis applies the same swap. Each label is padded to a fixed width and each line
        // ends in CR LF.
        const std::string synopsis = synopsisOf(w.model).text;
        EXPECT_NE(synopsis.find("SPUD DATE               " + std::string(c.spud) + "\r\n"), std::string::npos)
            << c.units;
        EXPECT_NE(synopsis.find("T.D. DATE               " + td + "\r\n"), std::string::npos) << c.units;
    }
}

TEST(ColumnLegend, CurvePlacesFollowTheListAndTheLegendFlowsOverAPageEnd) {
    DemoWell w;
    // Displayed curves in list order on tracks 1, 2 and 1; the rest hidden.
    auto& set = w.model.curves;
    // Takes the first three displayed curves in list order: the second goes on track 2, the others
    // on track 1, and every later curve is hidden.
    std::vector<int> shown;
    for (const auto& e : set.logList.curves()) {
        auto& p = set.property(e.catalogueIndex);
        if (!p.displayed()) continue;
        if (shown.size() < 3) {
            p.setTrack(shown.size() == 1 ? 2 : 1);
            shown.push_back(e.catalogueIndex);
        } else {
            p.setDisplayed(false);
        }
    }
    ASSERT_EQ(shown.size(), 3u);
    // The properties are written to disk so the print copy made by initPrintVars sees these
    // tracks.
    writeCurveProperties(w.model.paths, set.properties);
    auto label = [&](int i) {
        const auto& p = set.property(shown[std::size_t(i)]);
        std::string units = getRawText(p.raw, CurvePropertyRecord::Units);
        // NUL bytes are stripped from the raw units field before it is set in brackets after the
        // label.
        std::erase(units, '\0');
        return trimBlanks(p.label()) + "(" + units + ")";
    };

    for (Layout layout : {Layout::Narrow, Layout::Wide}) {
        PaperGeometry g = letter(100, 17);
        g.paperWidth = g.printableWidth = 11;
        RecordingDocument doc(g);
        PlotJob job;
        // The legend starts two inches down a 17-inch page, far from any page end.
        job.pageHeight = 17;
        job.pagePos = 2;
        job.setLayout(layout, false);
        PrintSettings s;
        s.layout = layout;
        WellModel copy = initPrintVars(w.model);
        PrintHooks hooks;
        PrintContext ctx{job, s, doc, copy, hooks};
        if (layout == Layout::Narrow)
            plotNarrowColumnLegend(ctx, 2);
        else
            plotWideColumnHeader(ctx, 2);
        // The legend is 3.375 inches tall: from 2 the position ends at 5.375.
        EXPECT_NEAR(job.pagePos, 5.375, 1e-9);
        // Curve labels sit 0.2 inch apart above this line: 3.35, 3.55 and 3.75 inches.
        const double B = 4.0;
        const auto first = topOf(doc.page(1), label(0));
        ASSERT_TRUE(first);
        EXPECT_NEAR(*first, B - 0.65, 1e-9);
        if (layout == Layout::Narrow) {
            // In the narrow legend, the track-2 curve is left out, but its 3.55 place stays empty
            // and the third curve keeps 3.75.
            EXPECT_FALSE(topOf(doc.page(1), label(1))) << "a curve of track 2 keeps its place empty";
            EXPECT_NEAR(*topOf(doc.page(1), label(2)), B - 0.25, 1e-9);
        } else {
            EXPECT_NEAR(*topOf(doc.page(1), label(1)), B - 0.45, 1e-9);
            EXPECT_NEAR(*topOf(doc.page(1), label(2)), B - 0.25, 1e-9);
        }
    }

    // A legend starting an inch above the page end goes on over the break: its
    // last 2.375 inches stand at the top of the next page.
    RecordingDocument doc(letter());
    PlotJob job;
    PrintSettings s;
    WellModel copy = initPrintVars(w.model);
    PrintHooks hooks;
    PrintContext ctx{job, s, doc, copy, hooks};
    // Starting at 10 on an 11-inch page, the 3.375-inch legend ends at 13.375, which is 2.375 on
    // the next page.
    job.pagePos = 10;
    plotNarrowColumnLegend(ctx, 10);
    EXPECT_EQ(doc.pageNumber(), 2);
    EXPECT_NEAR(job.pagePos, 2.375, 1e-9);
    EXPECT_EQ(count(shownTexts(doc.page(1)), "POROSITY"), 1);
    EXPECT_EQ(count(shownTexts(doc.page(2)), "POROSITY"), 0);
    EXPECT_EQ(count(shownTexts(doc.page(2)), "SAMPLE DESCRIPTION"), 1);
    // Sample description stands at 1.375, one inch above the legend's end on the second page.
    EXPECT_NEAR(*topOf(doc.page(2), "SAMPLE DESCRIPTION"), 1 + 0.375, 1e-9);
}

TEST(CoreHeader, NamesTheCoreAndKeepsToTheUsablePage) {
    DemoWell w;
    RecordingSink sink;
    // Core log 3 of the demo well.
    CreateRequest r;
    r.directory = w.tmp / "DEMO";
    r.kind = LogKind::Core;
    r.core = 3;
    // A core log of core 3 at scale 48, covering 1500 to 1510 with the gamma curve only.
    r.scale = 48;
    r.fromText = "1500";
    r.curves[std::size_t(catalogueIndex(".GAMMA"))] = true;
    r.toText = "1510";
    WellModel core;
    ASSERT_EQ(createWellfile(core, r, sink), CreateOutcome::Created)
        << (sink.messages.empty() ? "" : sink.messages[0]);

    PrintSettings s;
    RecordingDocument doc(letter());
    PlotJob job;
    PrintHooks hooks;
    PrintContext ctx{job, s, doc, core, hooks};
    job.pagePos = 1;
    // Drawn with the narrow settings and no expanded header, starting one inch down.
    plotNarrowCoreHeader(ctx, sink);
    const auto texts = shownTexts(doc.page(1));
    ASSERT_EQ(texts.size(), 1u);
    const auto c3 = hdr::core(3);
    // The text is built from core 3's fields in the main well header, with lengths in metres.
    const std::string expected = "CORE # 3  -  Formation:" + w.model.header.text(c3.formation) +
                                 "  Cut:" + w.model.header.text(c3.cut) +
                                 " m  Recovered:" + w.model.header.text(c3.recovered) + " m";
    EXPECT_EQ(texts[0], expected);
    // The line's top is 1 + 0.4063 − 0.3 = 1.1063, and the position then moves a further 0.25 to
    // 1.6563.
    EXPECT_NEAR(*topOf(doc.page(1), expected), 1.1063, 1e-9);
    EXPECT_NEAR(job.pagePos, 1 + 0.4063 + 0.25, 1e-9);

    // Expanded, with the cut-sheet band: a header reaching into the bottom
    // margin goes on the next page instead.
    s.expandedHeader = true;
    s.cutSheet = true;
    job.cutSheetMargin = 0.57;
    job.pagePos = 9.5;
    plotNarrowCoreHeader(ctx, sink);
    EXPECT_EQ(doc.pageNumber(), 2);
    const double usable = job.usableLength(true); // 11 - 2 x 0.57
    const double coreLine = 9.5 + 5 * 0.4063 - 0.3;
    // On the new page the line is at 11.2315 − 9.86 = 1.3715, and the position at 1.3715 + 0.3 +
    // 0.25 = 1.9215.
    EXPECT_NEAR(*topOf(doc.page(2), expected), coreLine - usable, 1e-9);
    EXPECT_NEAR(job.pagePos, 9.5 + 5 * 0.4063 - usable + 0.25, 1e-9);
    // Page 1 keeps only the header drawn before; the expanded one went to page 2.
    EXPECT_EQ(count(shownTexts(doc.page(1), usable), expected), 1); // the first core header only
    EXPECT_EQ(count(shownTexts(doc.page(1), usable), "Wellname:") +
                  count(shownTexts(doc.page(2), usable), "Wellname:"),
              1);

    // No well log header in the folder: the user is told, nothing is drawn.
    fs::rename(w.model.paths.header, w.tmp / "moved.hdr");
    // The page count and position are kept to show that nothing was drawn and nothing moved.
    const int pages = doc.pageNumber();
    const double pos = job.pagePos;
    plotNarrowCoreHeader(ctx, sink);
    ASSERT_FALSE(sink.messages.empty());
    EXPECT_NE(sink.messages.back().find("Where is "), std::string::npos);
    EXPECT_NE(
        sink.messages.back().find("?\n Remember to create a main well(+header) file first (if only a dummy)"),
        std::string::npos);
    EXPECT_EQ(doc.pageNumber(), pages);
    EXPECT_EQ(job.pagePos, pos);
    // The core number is read from the digits after hdrc; a plain .hdr gives 0.
    EXPECT_EQ(coreNumberOfHeaderPath("DEMO.hdrc12"), 12);
    EXPECT_EQ(coreNumberOfHeaderPath("DEMO.hdr"), 0);
}

// Without mud, dates, samples or staff the legends follow the depth box
// directly: no empty boxes, no gaps.
TEST(PrintedHeader, AnEmptyHeaderGoesStraightFromTheDepthBoxToTheLegends) {
    app();
    TempDir tmp;
    ErrorLog::instance().setFile(tmp / "errorlog.txt");
    RecordingSink sink;
    CreateRequest r;
    r.directory = tmp / "EMPTY";
    // The folder is created first, before the wellfile is created in it.
    fs::create_directories(r.directory);
    r.fromText = "1000";
    r.toText = "1100";
    r.curves[std::size_t(catalogueIndex(".GAMMA"))] = true;
    WellModel m;
    ASSERT_EQ(createWellfile(m, r, sink), CreateOutcome::Created);

    PrintSettings s;
    s.log = false;
    s.logo = "None";
    // A 14-inch page, long enough for the whole header and the start of the legends on page 1.
    RecordingDocument doc(letter(100, 14));
    PlotJob job;
    PrintHooks hooks;
    installHeaderHooks(hooks, tmp / "prog", sink);
    ASSERT_EQ(runPrintJob(job, s, m, doc, sink, hooks), GoOutcome::Printed);
    // 1.9 plus 0.25 gives 2.15 inches, the base the depth box is measured from.
    const double T = 1.9 + 0.25;
    EXPECT_NEAR(*topOf(doc.page(1), "Total Depth:"), T + 7.255, 1e-9);
    // The legend title stands at 2.15 + 8.2198 + 0.4063 − 0.3 = 10.4761, with no empty box in
    // between.
    EXPECT_NEAR(*topOf(doc.page(1), "LITHOLOGY SYMBOLS"), T + 8.2198 + 0.4063 - 0.3, 1e-9);
    EXPECT_FALSE(topOf(doc.page(1), "Top of Data:")) << "printed only when given";
    // Three boxes of four lines each (identification, elevations, depths) come
    // before the legend's.
    int linesAbove = 0;
    for (const auto& p : doc.page(1).ofKind(RecordingCanvas::Kind::Line))
        if (p.points[0].y / 100 < T + 8.2198 && p.points[1].y / 100 < T + 8.2198) ++linesAbove;
    EXPECT_EQ(linesAbove, 3 * 4);
}
