// View, Gas Ratios in the log window, clicked with the mouse: the zone strip
// and the ratio curves appear in the gas track, go again when unticked, and
// the choice is there when the program starts the next time.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "logview/log_view.h"
#include "mainscreen/main_screen.h"
#include "plot/gas_ratio_track.h"
#include "support/gas_well.h"
#include "support/test_app.h"

using namespace vt;

namespace {

// Opens the View menu and clicks Gas Ratios, as a user does.
void clickGasRatios(MainScreen& w) {
    QMenuBar* bar = w.menuBar();
    QMenu* view = w.menu("MnuEdit");
    ASSERT_NE(view, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(view->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    QAction* item = w.menuItem("MnuViewGasRatios");
    ASSERT_NE(item, nullptr);
    QTest::mouseClick(view, Qt::LeftButton, {}, view->actionGeometry(item).center());
    QApplication::processEvents();
}

// Pixels of the zone colour in the strip at the right edge of track 1 (x 194 to 199).
int zonePixels(MainScreen& w, GasZone zone) {
    const QImage img = w.logView()->picture2()->grab().toImage();
    const plot::Colour c = plot::gasZoneColour(zone, true);
    int n = 0;
    for (int y = 0; y < std::min(img.height(), 200); ++y)
        n += (img.pixel(197, y) & 0xFFFFFF) == (qRgb(c.r, c.g, c.b) & 0xFFFFFF);
    return n;
}

TEST(GasRatioView, ViewGasRatiosShowsTheZonesAndIsRemembered) {
    test::testApp();
    test::TempDir tmp;
    test::ScopedHome home(tmp / "home");
    test::makeGasWell(tmp / "W", 7);
    RecordingSink sink;
    {
        MainScreen w;
        w.setMessageSink(&sink);
        ASSERT_TRUE(w.openLog(OpenRequest{tmp / "W", LogKind::Well, 1}, sink));
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        EXPECT_FALSE(w.menuItem("MnuViewGasRatios")->isChecked()); // off until asked for
        EXPECT_EQ(zonePixels(w, GasZone::Oil), 0);

        clickGasRatios(w);
        EXPECT_TRUE(w.menuItem("MnuViewGasRatios")->isChecked());
        // The first depth line holds the oil case, the second the gas case.
        EXPECT_GT(zonePixels(w, GasZone::Oil), 5);
        EXPECT_GT(zonePixels(w, GasZone::Gas), 5);
        EXPECT_GT(zonePixels(w, GasZone::ResidualOil), 5);
        EXPECT_TRUE(sink.messages.empty());
        w.close();
    }
    {
        MainScreen again;
        again.setMessageSink(&sink);
        ASSERT_TRUE(again.openLog(OpenRequest{tmp / "W", LogKind::Well, 1}, sink));
        again.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
        EXPECT_TRUE(again.menuItem("MnuViewGasRatios")->isChecked());
        EXPECT_GT(zonePixels(again, GasZone::Oil), 5);
        clickGasRatios(again);
        EXPECT_EQ(zonePixels(again, GasZone::Oil), 0);
        again.close();
    }
    EXPECT_FALSE(plot::readGasRatiosChoice(tmp / "home"));
}

} // namespace
