// The page of the log: one file that needs nothing else, valid for an HTML
// checker, and drawn by a real browser (headless Chromium) with its curves,
// lithology patterns, descriptions and formation tops, at the depth range the
// address asks for.

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <set>

#include <QImage>

#include "cli/cli_run.h"
#include "cli/commands.h"
#include "demo/demo_well.h"
#include "export/export_fixture.h"
#include "export/export_records.h"
#include "plot/html_page.h"
#include "support/test_files.h"
#include "support/tool_run.h"
#include "wellfile/curve_catalogue.h"
#include "wellfile/depth_items.h"
#include "wellfile/numbers.h"
#include "wellfile/text_fields.h"
#include "wellfile/text_records.h"
#include "wellfile/wellfile.h"

namespace vt::test {
namespace {

class DemoPage : public ::testing::Test {
protected:
    void SetUp() override {
        RecordingSink sink;
        ASSERT_EQ(demo::writeDemoWell(tmp / "DEMO", sink).outcome, demo::DemoOutcome::Written);
        ASSERT_TRUE(openWellfile(model, {tmp / "DEMO", LogKind::Well, 1}, sink));
        fs::create_directories(tmp / "out");
        page = plot::writeHtmlPage(model, tmp / "out");
        html = fileText(page);
    }

    // Headless Chromium on the page, bounded in time, with a profile of its own.
    ToolRun chromium(const std::string& what, const std::string& query) {
        const fs::path profile = tmp / "profile";
        fs::create_directories(profile);
        const std::string url = "file://" + page.string() + query;
        return runTool(
            "cd '" + tmp.path().string() +
            "' && timeout 90 chromium --headless --no-sandbox --disable-gpu --disable-background-networking "
            "--disable-component-update --disable-sync --no-first-run --hide-scrollbars "
            "--window-size=1000,900 --user-data-dir='" +
            profile.string() + "' " + what + " '" + url + "' 2>/dev/null");
    }

    // The first formation top of the well at or below `from`: its depth and name.
    std::pair<double, std::string> formationTopBelow(double from) {
        const auto recs = readDepthRecords(model.paths.depthRecord, 0, std::size_t(model.recordCount()));
        for (std::size_t k = 0; k < recs.size(); ++k) {
            const double d = model.start() + double(k) * model.step;
            const std::string t = trimBlanks(depthitems::formationTopText(recs[k].formationTopBytes()));
            if (d >= from && !t.empty()) return {d, t};
        }
        return {0, ""};
    }

    TempDir tmp;
    WellModel model;
    fs::path page;
    std::string html;
};

TEST_F(DemoPage, TheFileStandsAloneAndStaysSmall) {
    EXPECT_EQ(page.filename(), "DEMO.html");
    EXPECT_LT(html.size(), 4u * 1024 * 1024);
    // Nothing is fetched from anywhere: no linked style sheet, script, font or
    // picture; every reference points into the page itself ("#...").
    for (const char* outside : {"<link", "src=", "@import", "@font-face", "<img", "<iframe", "<object"})
        EXPECT_EQ(html.find(outside), std::string::npos) << outside;
    const std::regex reference(R"((href\s*=\s*\\?['"]|url\()([^#'")]))");
    std::smatch m;
    EXPECT_FALSE(std::regex_search(html, m, reference)) << m.str();
    // Curves are paths, one per curve, not one element per sample.
    std::size_t paths = 0;
    for (std::size_t p = 0; (p = html.find("class='curve'", p)) != std::string::npos; ++p)
        ++paths;
    EXPECT_EQ(paths, 8u);
}

TEST_F(DemoPage, TheHtmlCheckerFindsNoError) {
    if (!haveTool("xmllint")) GTEST_SKIP() << "xmllint is not installed: the page is not checked";
    const ToolRun r = runTool("xmllint --html --noout '" + page.string() + "' 2>&1");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "");
}

TEST_F(DemoPage, ChromiumDrawsTheRangeTheAddressAsksFor) {
    if (!haveTool("chromium")) GTEST_SKIP() << "chromium is not installed: the page is not drawn";
    const auto [topDepth, topName] = formationTopBelow(1400);
    ASSERT_FALSE(topName.empty());
    const double from = std::floor(topDepth / 10) * 10 - 10, to = from + 60;
    const std::string query = "?from=" + shortestNumber(from) + "&to=" + shortestNumber(to);
    const ToolRun dom = chromium("--dump-dom", query);
    ASSERT_EQ(dom.code, 0);
    const std::string& d = dom.out;
    // The markup was laid out by the page's script (its data script is gone).
    EXPECT_EQ(d.find("id=\"logdata\""), std::string::npos);
    EXPECT_NE(d.find("id=\"logsvg\""), std::string::npos);
    EXPECT_NE(d.find("data-from=\"" + shortestNumber(from) + "\""), std::string::npos);
    EXPECT_NE(d.find("data-to=\"" + shortestNumber(to) + "\""), std::string::npos);
    // Curve paths and the program's lithology patterns.
    EXPECT_NE(d.find("<path class=\"curve\" data-curve=\".GAMMA\" d=\"M"), std::string::npos);
    EXPECT_NE(d.find("<pattern id=\"lith3\" class=\"lithology\""), std::string::npos);
    EXPECT_NE(d.find("fill=\"url(#lith3)\""), std::string::npos);
    // A description, as its record holds it.
    const TextRecord first = readTextRecord(model.file(".ltxt"), TextKind::Lithology, 1);
    const std::string words = trimBlanks(withoutIntervalCaption(cleanText(first.labelText()))).substr(0, 12);
    EXPECT_NE(d.find(words), std::string::npos) << words;
    // The formation top, at its depth.
    const std::regex top("<g class=\"top\" data-x=\"[0-9.]+\" data-y=\"[0-9.]+\" data-depth=\"" +
                         shortestNumber(topDepth) + "\" transform=\"[^\"]*\"><text[^>]*>" + topName +
                         "</text>");
    EXPECT_TRUE(std::regex_search(d, top)) << topName << " at " << topDepth;
    // Depth labels of the range shown, and none outside it.
    const std::regex label("class=\"depth\"[^>]*data-depth=\"([0-9.]+)\"");
    int labels = 0;
    for (auto it = std::sregex_iterator(d.begin(), d.end(), label); it != std::sregex_iterator();
         ++it, ++labels) {
        const std::optional<double> parsed = parseNumber((*it)[1].str());
        ASSERT_TRUE(parsed) << (*it)[1].str();
        const double v = *parsed;
        EXPECT_GE(v, from);
        EXPECT_LE(v, to);
    }
    EXPECT_GE(labels, 3);
}

TEST_F(DemoPage, ChromiumScreenshotIsNotBlank) {
    if (!haveTool("chromium")) GTEST_SKIP() << "chromium is not installed: the page is not drawn";
    const fs::path shot = tmp / "shot.png";
    const ToolRun r = chromium("--screenshot='" + shot.string() + "'", "?from=2000&to=2050");
    ASSERT_EQ(r.code, 0);
    QImage img(QString::fromStdString(shot.string()));
    ASSERT_FALSE(img.isNull());
    std::set<QRgb> colours;
    int ink = 0;
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2) {
            const QRgb c = img.pixel(x, y);
            colours.insert(c);
            ink += qGray(c) < 200;
        }
    EXPECT_GT(colours.size(), 20u);
    EXPECT_GT(ink, img.width() * img.height() / 4 / 50); // more than 2 % of the page is drawn
}

// Printing prints the range in view, with the buttons left out.
TEST_F(DemoPage, ChromiumPrintsTheRangeInView) {
    if (!haveTool("chromium")) GTEST_SKIP() << "chromium is not installed: the page is not printed";
    if (!haveTool("pdftotext")) GTEST_SKIP() << "pdftotext is not installed: the printed page is not read";
    const fs::path pdf = tmp / "print.pdf";
    ASSERT_EQ(
        chromium("--no-pdf-header-footer --print-to-pdf='" + pdf.string() + "'", "?from=2000&to=2040").code,
        0);
    const ToolRun text = runTool("pdftotext '" + pdf.string() + "' - 2>/dev/null");
    ASSERT_EQ(text.code, 0);
    for (const char* shown : {"2000", "2020", "2040", "KESTREL"})
        EXPECT_NE(text.out.find(shown), std::string::npos) << shown;
    for (const char* hidden : {"1990", "2100", "Whole log"})
        EXPECT_EQ(text.out.find(hidden), std::string::npos) << hidden;
}

// The command line writes the page when the build hands it the writer, as
// veltrum does, next to the WITSML documents.
TEST_F(DemoPage, TheCommandLineWritesThePageAndTheDocuments) {
    cli::setHtmlPageWriter(&plot::writeHtmlPage);
    const fs::path out = tmp / "cli";
    fs::create_directories(out);
    const CliRun r =
        runCli(cli::runExport, {(tmp / "DEMO").string(), "--to", out.string(), "--witsml", "--html"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("HTML: " + (out / "DEMO.html").string()), std::string::npos) << r.out;
    EXPECT_TRUE(fs::exists(out / "DEMO.log.xml"));
    EXPECT_TRUE(fs::exists(out / "DEMO.mudlog.xml"));
    EXPECT_EQ(fileText(out / "DEMO.html"), html);
}

// Texts of the well are the user's, and pages get mailed: a header field or
// a description holding markup or control characters stays text, and cannot
// end the page's script or start one.
class HostilePage : public ExportFixture {};

TEST_F(HostilePage, TextsStayText) {
    model.header.setText(hdr::WellName, "</script><script>alert(1)</script>");
    TextRecord litho(TextKind::Lithology);
    litho.storeText("<img src=x onerror=alert(2)> SS \x01 clean </svg> & more");
    litho.setInterval(1000, 1002);
    writeTextRecord(model.file(".ltxt"), 1, litho);
    const fs::path page = plot::writeHtmlPage(model, tmp / "out");
    const std::string html = fileText(page);
    EXPECT_EQ(html.find("<script>alert"), std::string::npos);
    EXPECT_EQ(html.find("<img"), std::string::npos);
    EXPECT_EQ(html.find("</svg> &"), std::string::npos);
    EXPECT_EQ(html.find('\x01'), std::string::npos);
    std::size_t closing = 0;
    for (std::size_t p = 0; (p = html.find("</script", p)) != std::string::npos; ++p)
        ++closing;
    EXPECT_EQ(closing, 2u); // the page's own two scripts
    EXPECT_NE(html.find("&lt;img src=x"), std::string::npos);
    if (haveTool("xmllint")) {
        const ToolRun r = runTool("xmllint --html --noout '" + page.string() + "' 2>&1");
        EXPECT_EQ(r.out, "");
    }
}

// Rows of one content are one rectangle of the lithology column, mixed rows
// too: four rows of sandstone over shale are one rectangle of a pattern that
// holds both bands, a row with its lower half empty one of its own; a row of
// sandstone alone keeps the plain pattern.
class LithologyRuns : public ExportFixture {};

TEST_F(LithologyRuns, RowsOfOneContentAreOneRectangle) {
    auto row = [&](int k, int upper, int lower) {
        DepthRecord r;
        r.setLithology(Half::Upper, std::uint8_t(upper));
        r.setLithology(Half::Lower, std::uint8_t(lower));
        writeDepthRecord(model.paths.depthRecord, k, r);
    };
    for (int k = 0; k < 10; ++k)
        row(k, 0, 0);
    for (int k = 3; k < 7; ++k)
        row(k, 3, 5);
    row(7, 3, 0);
    row(8, 3, 3);
    const std::string html = fileText(plot::writeHtmlPage(model, tmp / "out"));
    auto count = [&](const std::string& what) {
        std::size_t n = 0;
        for (std::size_t p = 0; (p = html.find(what, p)) != std::string::npos; ++p)
            ++n;
        return n;
    };
    EXPECT_EQ(count("fill='url(#lith3-5)'"), 1u);
    EXPECT_NE(html.find("<rect x='326' y='60' width='74' height='80' fill='url(#lith3-5)'/>"),
              std::string::npos);
    EXPECT_NE(html.find("<pattern id='lith3-5' class='lithology'"), std::string::npos);
    EXPECT_NE(html.find("<title>Sandstone over Shale Gray"), std::string::npos);
    EXPECT_NE(html.find("<rect x='326' y='140' width='74' height='20' fill='url(#lith3-0)'/>"),
              std::string::npos);
    EXPECT_NE(html.find("<rect x='326' y='160' width='74' height='20' fill='url(#lith3)'/>"),
              std::string::npos);
    EXPECT_EQ(count("<pattern id='lith"), 3u);
}

// A curve's path is written by hand-checked rules: one point a row at the
// row's bottom, whole pixels, relative steps, and the scale of each row's
// interval. ROP's largest sample of step k is 10.9 + k; from 1005 m its scale
// narrows from 0-100 to 0-50, so the track's 200 pixels put step 4 at 29 and
// step 5 at 63.
class CurvePath : public ExportFixture {};

TEST_F(CurvePath, PointsFollowTheScaleOfTheirInterval) {
    auto& rop = model.curves.property(catalogueIndex(".ROP"));
    rop.setScaleInterval(1, "1000", "1005", "0-100");
    rop.setScaleInterval(2, "1005", "1011", "0-50");
    rop.setLinear(true);
    rop.setTrack(1);
    rop.setSamplesPerLine(0);
    rop.setPlotMode(1);
    rop.setPointToPoint(true);
    const std::string html = fileText(plot::writeHtmlPage(model, tmp / "out"));
    const std::string d = "data-curve='.ROP' d='M21 20l2 20 2 20 2 20 2 20 34 20 4 20 4 20 4 20 4 20 4 20'";
    EXPECT_NE(html.find(d), std::string::npos) << html.substr(html.find("data-curve='.ROP'"), 120);

    // Held as blocks, each row's value stands over the whole row.
    rop.setPointToPoint(false);
    const std::string blocks = fileText(plot::writeHtmlPage(model, tmp / "out"));
    EXPECT_NE(
        blocks.find("data-curve='.ROP' d='M21 0v20h2v20h2v20h2v20h2v20h34v20h4v20h4v20h4v20h4v20h4v20'"),
        std::string::npos)
        << blocks.substr(blocks.find("data-curve='.ROP'"), 120);
}

// A logarithmic curve lands where the screen puts it: a decade is 50 of the
// track's 200 pixels, measured with ln/2.3026 and truncated, so 10 falls at 49
// and the least float at 50 is 10.000149726867676 (the float below it still
// at 49); 1 at the track's first pixel, beyond 10^4 at its last; values below
// 1 and nulls are not drawn. GAMMA's one point a row is the row's value.
TEST_F(CurvePath, LogarithmicValuesLandOnTheScreensPixels) {
    const float at50 = 10.000149726867676f;
    const float values[] = {0.5f, 1, 10, std::nextafter(at50, 0.0f), at50, 100, 1e4f, 1e5f, -20, 2, 20};
    std::vector<float> samples;
    for (const float v : values)
        samples.insert(samples.end(), 10, v);
    writeSamples(model.file(".GAMMA"), 0, samples);
    auto& gamma = model.curves.property(catalogueIndex(".GAMMA"));
    gamma.setDisplayed(true);
    gamma.setLinear(false);
    gamma.setTrack(1);
    gamma.setSamplesPerLine(0);
    gamma.setPlotMode(1);
    gamma.setPointToPoint(true);
    const std::string html = fileText(plot::writeHtmlPage(model, tmp / "out"));
    const std::string d = "data-curve='.GAMMA' d='M1 40l48 20 0 20 1 20 49 20 100 20 1 20M15 200l50 20'";
    EXPECT_NE(html.find(d), std::string::npos) << html.substr(html.find("data-curve='.GAMMA'"), 120);
}

} // namespace
} // namespace vt::test
