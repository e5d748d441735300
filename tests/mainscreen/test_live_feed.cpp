// File > Live Feed... in the editor, driven by real clicks and keys, with a
// loopback TCP peer standing for the rig: the fixture lands on its samples,
// the status bar counts packets and shows the bit depth, the log follows the
// bit until the user scrolls away and End brings it back, a lost connection
// is made again, and Stop ends the feed.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <iostream>

#include "logview/log_view.h"
#include "mainscreen/live_feed_window.h"
#include "mainscreen/main_screen.h"
#include "support/test_app.h"
#include "support/wits_fixture.h"

using namespace vt;
using vt::test::TempDir;

namespace {

QString liveStatus(MainScreen& w) {
    auto* label = w.findChild<QLabel*>("LiveFeedStatus");
    return label ? label->text() : QString();
}

double topDepth(MainScreen& w) {
    return w.model().start() + w.logView()->scrollValue() * w.model().step;
}

TEST(LiveFeedWindow, FeedFollowsTheBitReconnectsAndStops) {
    TempDir home;
    test::ScopedHome scoped(home.path());
    TempDir wells;
    test::makeWitsWell(wells / "W");
    StartupOptions options;
    options.editorProfile = true;
    MainScreen w(options);
    RecordingSink sink;
    w.setMessageSink(&sink);
    w.show();
    OpenRequest r;
    r.directory = wells / "W";
    ASSERT_TRUE(w.openLog(r, sink));
    ASSERT_TRUE(w.scrollToDepth(3600));

    QTcpServer rig;
    ASSERT_TRUE(rig.listen(QHostAddress::LocalHost, 0));

    EXPECT_FALSE(w.menuItem("MnuFileStopFeed")->isEnabled());
    // The dialog, filled in with the keyboard and started with a click.
    w.menuItem("MnuFileLiveFeed")->trigger();
    auto* dialog = w.findChild<mainscreen::LiveFeedDialog*>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->isVisible(); }, 5000));
    QTest::mouseClick(dialog->connectButton(), Qt::LeftButton, {},
                      QPoint(8, dialog->connectButton()->height() / 2));
    dialog->hostBox()->selectAll();
    QTest::keyClicks(dialog->hostBox(), "127.0.0.1");
    dialog->portBox()->selectAll();
    QTest::keyClicks(dialog->portBox(), QString::number(rig.serverPort()));
    dialog->nullBox()->selectAll();
    QTest::keyClicks(dialog->nullBox(), "-9999");
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);

    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.hasPendingConnections(); }, 5000));
    QTcpSocket* peer = rig.nextPendingConnection();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return liveStatus(w).startsWith("Live feed: connected to 127.0.0.1:"); }, 5000));
    mainscreen::LiveFeed* feed = mainscreen::liveFeedOf(w);
    ASSERT_NE(feed, nullptr);
    EXPECT_TRUE(w.menuItem("MnuFileStopFeed")->isEnabled());

    // The fixture: stored to the byte, counted, and the log scrolled down to
    // the bit. The time until the window shows it is printed, not asserted.
    QElapsedTimer sinceSent;
    sinceSent.start();
    peer->write(test::kWitsFixture.data(), qint64(test::kWitsFixture.size()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return feed->store().counts().samplesWritten == 7; }, 5000));
    std::cout << "packet to window: " << sinceSent.elapsed() << " ms\n";
    for (const auto& e : test::kWitsFixtureSamples)
        EXPECT_EQ(test::sampleBytes(w.model(), e.ext, e.sample), e.bytes) << e.ext;
    EXPECT_EQ(liveStatus(w).toStdString(), "Live feed: connected to 127.0.0.1:" +
                                               std::to_string(rig.serverPort()) + ", 2 packets, bit 3652.10");
    const int rows = w.logView()->visibleRows();
    EXPECT_LE(topDepth(w), 3652.1);
    EXPECT_GT(topDepth(w) + rows, 3652.1);

    // The user looks higher up: the view stays there while readings come in.
    QTest::keyClick(w.logView(), Qt::Key_Home);
    EXPECT_EQ(topDepth(w), 3600);
    EXPECT_FALSE(feed->following());
    EXPECT_TRUE(liveStatus(w).endsWith("End follows the bit"));
    const std::string deeper = "&&\r\n01083660\r\n01103660\r\n01135\r\n0140-9999\r\n!!\r\n";
    peer->write(deeper.data(), qint64(deeper.size()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return feed->store().counts().samplesWritten == 8; }, 5000));
    EXPECT_EQ(topDepth(w), 3600);
    EXPECT_EQ(test::sampleBytes(w.model(), ".ROP", 600), (std::vector<std::uint8_t>{0x00, 0x00, 0xa0, 0x40}));
    EXPECT_EQ(test::sampleBytes(w.model(), ".GAS", 600), test::kNullBytes); // the null value
    // End brings the bit back into view.
    QTest::keyClick(w.logView(), Qt::Key_End);
    ASSERT_TRUE(QTest::qWaitFor([&] { return feed->following(); }, 5000));
    EXPECT_LE(topDepth(w), 3660);
    EXPECT_GT(topDepth(w) + rows, 3660);

    // The rig goes away and comes back: the feed connects again by itself.
    peer->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return liveStatus(w).contains("retrying in 3 s (1 of 5)"); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.hasPendingConnections(); }, 6000));
    peer = rig.nextPendingConnection();
    ASSERT_TRUE(QTest::qWaitFor([&] { return liveStatus(w).startsWith("Live feed: connected"); }, 5000));
    const std::string later = "&&\r\n01103661\r\n01136\r\n!!\r\n";
    peer->write(later.data(), qint64(later.size()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return feed->store().counts().packets == 4; }, 5000));

    // Stop writes what is waiting and says so.
    w.menuItem("MnuFileStopFeed")->trigger();
    EXPECT_FALSE(feed->running());
    EXPECT_FALSE(w.menuItem("MnuFileStopFeed")->isEnabled());
    EXPECT_TRUE(liveStatus(w).startsWith("Live feed: stopped, 4 packets"));
    EXPECT_EQ(test::sampleBytes(w.model(), ".ROP", 610), (std::vector<std::uint8_t>{0x00, 0x00, 0xc0, 0x40}));
    EXPECT_TRUE(sink.messages.empty());
    w.shutdown();
}

TEST(LiveFeedWindow, WrongEntriesAreSaidInTheDialogAndTheViewerHasNoFeed) {
    TempDir home;
    test::ScopedHome scoped(home.path());
    mainscreen::LiveFeedDialog dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // On the button's circle: a radio button only takes clicks on its circle and text.
    QTest::mouseClick(dialog.serialButton(), Qt::LeftButton, {},
                      QPoint(8, dialog.serialButton()->height() / 2));
    ASSERT_TRUE(dialog.serialButton()->isChecked());
    EXPECT_FALSE(dialog.hostBox()->isEnabled());
    dialog.serialPortBox()->lineEdit()->selectAll();
    QTest::keyClicks(dialog.serialPortBox()->lineEdit(), "/dev/ttyS9");
    dialog.nullBox()->selectAll();
    QTest::keyClicks(dialog.nullBox(), "none");
    QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    const QString problem = dialog.findChild<QLabel*>("Problem")->text();
    EXPECT_EQ(problem.toStdString(), "The null value must be a number (or nothing).");

    MainScreen viewer;
    EXPECT_FALSE(viewer.menuItem("MnuFileLiveFeed")->isVisible());
}

} // namespace
