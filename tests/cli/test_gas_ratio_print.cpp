// The gas ratios on the printed log: nothing of them unless asked for; when
// asked, the legend names and the curves and zone strip in the gas track.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "cli/commands.h"
#include "plot/gas_ratio_track.h"
#include "plot/print_document.h"
#include "plot/print_fixture.h"
#include "plot/print_job.h"
#include "support/gas_well.h"
#include "support/test_app.h"
#include "wellfile/curve_catalogue.h"

using namespace vt;
using namespace vt::plot;

namespace {

bool havePdfToText() {
    return std::system("pdftotext -v >/dev/null 2>&1") == 0;
}

std::string pdfText(const fs::path& dir, const fs::path& pdf, bool gasRatios) {
    cli::CommandArgs args = {dir.string(), "--pdf", pdf.string(), "--from", "1000", "--to", "1020"};
    if (gasRatios) args.push_back("--gas-ratios");
    EXPECT_EQ(cli::runPrint(args), 0);
    const fs::path text = pdf.string() + ".txt";
    EXPECT_EQ(std::system(("pdftotext -layout '" + pdf.string() + "' '" + text.string() + "'").c_str()), 0);
    return test::fileText(text);
}

std::vector<QImage> pages(const WellModel& m, bool gasRatios) {
    PrintSettings s;
    s.fromText = "1000";
    s.toText = "1020";
    s.headers = false;
    s.gasRatios = gasRatios;
    ImageDocument doc(test::letterAt(100));
    PlotJob job;
    RecordingSink sink;
    EXPECT_EQ(runPrintJob(job, s, m, doc, sink, {}), GoOutcome::Printed);
    EXPECT_TRUE(doc.end());
    return doc.pages();
}

const char* const kLegendNames[] = {
    "GAS RATIOS", "Wh wetness %",          "Bh balance", "Ch character", "very dry gas",
    "dry gas",    "wet gas or condensate", "light oil",  "unclassified", "residual oil"};

// Without the flag the C1 to C5 data leave no trace: the gas well prints as the
// same well without gas does, text and pixels.
TEST(GasRatioPrint, WithoutTheFlagTheLogPrintsAsBefore) {
    test::testApp();
    test::TempDir tmp;
    test::ScopedHome home(tmp / "home");
    fs::create_directories(tmp / "a");
    fs::create_directories(tmp / "b");
    const WellModel gas = test::makeGasWell(tmp / "a" / "W", 7);
    const WellModel none = test::makeWell(tmp / "b" / "W", "1000", "1020");
    const auto withGas = pages(gas, false), without = pages(none, false);
    ASSERT_EQ(withGas.size(), without.size());
    for (std::size_t i = 0; i < withGas.size(); ++i)
        EXPECT_TRUE(withGas[i] == without[i]) << "page " << i + 1;

    if (!havePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is needed for the PDF text";
    const std::string a = pdfText(tmp / "a" / "W", tmp / "a.pdf", false);
    const std::string b = pdfText(tmp / "b" / "W", tmp / "b.pdf", false);
    EXPECT_EQ(a, b);
    for (const char* name : kLegendNames)
        EXPECT_EQ(a.find(name), std::string::npos) << name;
}

TEST(GasRatioPrint, WithTheFlagTheLegendCurvesAndZoneStripShow) {
    test::testApp();
    test::TempDir tmp;
    test::ScopedHome home(tmp / "home");
    const WellModel m = test::makeGasWell(tmp / "W", 7);
    const auto p = pages(m, true);
    ASSERT_FALSE(p.empty());
    const QImage& page = p[0];
    // The zone strip: the last 0.08 inch of the narrow track (0.01 + 3.125 inch).
    const int stripX = int((0.01 + 3.125 - 0.04) * 100);
    std::set<QRgb> strip;
    for (int y = 0; y < page.height(); ++y)
        strip.insert(page.pixel(stripX, y) & 0xFFFFFF);
    for (GasZone z : {GasZone::Oil, GasZone::Gas, GasZone::VeryDryGas, GasZone::ResidualOil,
                      GasZone::WetGasOrCondensate}) {
        const Colour c = gasZoneColour(z, true);
        EXPECT_TRUE(strip.count(qRgb(c.r, c.g, c.b) & 0xFFFFFF)) << gasZoneName(z);
    }
    // Each curve's colour inside the track, below the legend (1.1 inch).
    for (GasCurve c : {GasCurve::Wh, GasCurve::Bh, GasCurve::Ch}) {
        const Colour want = gasCurvePen(c, true, 1).colour;
        int hits = 0;
        for (int y = 115; y < page.height(); ++y)
            for (int x = 1; x < stripX - 4; ++x)
                hits += (page.pixel(x, y) & 0xFFFFFF) == (qRgb(want.r, want.g, want.b) & 0xFFFFFF);
        EXPECT_GT(hits, 10) << gasCurveLegendText(c);
    }

    if (!havePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is needed for the PDF text";
    const std::string text = pdfText(tmp / "W", tmp / "gas.pdf", true);
    for (const char* name : kLegendNames)
        EXPECT_NE(text.find(name), std::string::npos) << name;
    // The column legend is still there, below the gas legend.
    EXPECT_LT(text.find("GAS RATIOS"), text.find("CURVE LEGEND"));
}

// The gas track: the chromatograph's track before that of the total gas; the
// narrow layout has one track only.
TEST(GasRatioPrint, GasTrackFollowsTheChromatographCurves) {
    test::TempDir tmp;
    test::ScopedHome home(tmp / "home");
    WellModel m = test::makeWell(tmp / "W", "1000", "1020", 240, {".GAS", ".C1", ".C3"});
    auto property = [&](const char* ext) -> CurvePropertyRecord& {
        return m.curves.property(catalogueIndex(ext));
    };
    property(".GAS").setTrack(1);
    property(".C1").setTrack(2);
    property(".C3").setTrack(1);
    for (const char* ext : {".GAS", ".C1", ".C3"})
        property(ext).setDisplayed(true);
    EXPECT_EQ(gasTrackOf(m, true), 2);
    EXPECT_EQ(gasTrackOf(m, false), 1);
    property(".C1").setDisplayed(false);
    EXPECT_EQ(gasTrackOf(m, true), 1); // .C3
    property(".C3").setDisplayed(false);
    property(".GAS").setTrack(2);
    EXPECT_EQ(gasTrackOf(m, true), 2);
    property(".GAS").setDisplayed(false);
    EXPECT_EQ(gasTrackOf(m, true), 1);
}

// The mapping of the two scales: four decades from 0.1, and 0 to 2.
TEST(GasRatioPrint, ScalesMapToTheTrack) {
    EXPECT_DOUBLE_EQ(gasLogX(0.1, 400), 0);
    EXPECT_DOUBLE_EQ(gasLogX(1, 400), 100);
    EXPECT_DOUBLE_EQ(gasLogX(1000, 400), 400);
    EXPECT_DOUBLE_EQ(gasLogX(2004, 400), 400); // beyond the scale: at its edge
    EXPECT_DOUBLE_EQ(gasLogX(0, 400), 0);
    EXPECT_DOUBLE_EQ(gasLinearX(0.5, 400), 100);
    EXPECT_DOUBLE_EQ(gasLinearX(3, 400), 400);
}

} // namespace
