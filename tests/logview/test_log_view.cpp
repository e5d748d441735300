// The log window as a widget: scrolling reloads the cache in one block and
// repaints, the row count follows the window and shrinks to a short log, the
// status bar follows the dragged scroll box, and without a wellfile a scroll
// tells the user to open one.

#include <gtest/gtest.h>

#include <QScrollBar>

#include "logview/log_view.h"
#include "test_log_fixture.h"
#include "test_log_pictures.h"

namespace vt {
namespace {

namespace rec = test::rec;

// What a signal of the view said, in order.
struct Heard {
    QStringList texts;
    Heard(LogView& view, void (LogView::*signal)(const QString&)) {
        QObject::connect(&view, signal, [this](const QString& t) { texts << t; });
    }
};
using logview::pictureHeightForRows;

// A view whose viewport holds exactly `rows` rows.
struct ShownView {
    QGuiApplication& app = test::testApp(); // before the widget
    LogView view;
    explicit ShownView(int rows) {
        view.setProgramFolder(test::logPictures().path());
        view.resize(700, view.heightForRows(rows));
        view.show();
        QCoreApplication::processEvents();
    }
};

// 300 records 1000 .. 1600 at D = 2; record k carries k % 45 + 1 as its upper lithology.
struct LongLog : test::HandLog {
    LongLog() : HandLog(1000, 1600, 2, 310) {
        for (std::size_t k = 0; k < 310; ++k)
            at(k, rec::LithoUpper) = std::uint8_t(k % 45 + 1);
        write();
    }
};

TEST(LogView, ScrollingReloadsTheCacheAtTheScrollValue) {
    LongLog log;
    ShownView shown(30);
    LogView& view = shown.view;
    view.setModel(&log.model);
    EXPECT_EQ(view.visibleRows(), 30);
    EXPECT_EQ(log.model.cacheUpperBound, 40);
    EXPECT_EQ(view.vScroll1()->maximum(), 300 - 30);
    EXPECT_EQ(view.vScroll1()->singleStep(), 1);
    EXPECT_EQ(view.vScroll1()->pageStep(), 5);
    EXPECT_EQ(view.picture2()->height(), pictureHeightForRows(30));
    EXPECT_EQ(view.picture2()->width(), 962);

    struct Case {
        int v;
        std::int64_t position;
        int base;
    };
    const Case cases[] = {{0, 1, 0}, {11, 1, 11}, {20, 523, 11}, {270, 259 * 58 + 1, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        view.setScrollValue(c.v);
        const auto& cache = view.windowCache();
        EXPECT_EQ(view.scrollValue(), c.v);
        EXPECT_EQ(log.model.scrollValue, c.v);
        EXPECT_EQ(cache.newScrollPosition, c.position);
        EXPECT_EQ(cache.base(), c.base);
        EXPECT_EQ(cache.records().size(), 41u);
        EXPECT_EQ(cache.row(0).lithology(Half::Upper), c.v % 45 + 1);
        EXPECT_EQ(cache.row(29).lithology(Half::Upper), (c.v + 29) % 45 + 1);
    }
    // The picture on screen is the picture the painter gives for the same window.
    const QImage screen = view.picture2()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage painted = logview::renderLogImage(log.model, 270, 30, test::logPictures().resources);
    EXPECT_EQ(screen, painted);
}

TEST(LogView, AShortLogShrinksTheWindow) {
    test::HandLog log(1000, 1016, 2, 9); // 8 steps
    log.write();
    ShownView shown(25);
    shown.view.setModel(&log.model);
    EXPECT_EQ(shown.view.visibleRows(), 8);
    EXPECT_EQ(shown.view.vScroll1()->maximum(), 0);
    EXPECT_EQ(log.model.cacheUpperBound, 18);
    EXPECT_EQ(shown.view.picture2()->height(), pictureHeightForRows(8));

    // A longer log in the same window gets its rows back.
    LongLog longer;
    shown.view.setModel(&longer.model);
    EXPECT_EQ(shown.view.visibleRows(), 25);
    EXPECT_EQ(shown.view.vScroll1()->maximum(), 275);
}

TEST(LogView, ResizingChangesTheRowsAndKeepsTheScrollValue) {
    LongLog log;
    ShownView shown(25);
    LogView& view = shown.view;
    view.setModel(&log.model);
    view.setScrollValue(100);
    view.resize(700, view.heightForRows(40));
    QCoreApplication::processEvents();
    EXPECT_EQ(view.visibleRows(), 40);
    EXPECT_EQ(view.vScroll1()->maximum(), 260);
    EXPECT_EQ(view.scrollValue(), 100);
    EXPECT_EQ(view.windowCache().records().size(), 51u);
    EXPECT_EQ(view.windowCache().row(39).lithology(Half::Upper), 139 % 45 + 1);
}

TEST(LogView, DraggingShowsTheDepthInTheStatusBar) {
    test::HandLog log(1000, 1600, 2, 300);
    log.write();
    ShownView shown(25);
    shown.view.setModel(&log.model);
    Heard status(shown.view, &LogView::statusText);
    const int before = shown.view.windowCache().scrollValue();
    emit shown.view.vScroll1()->sliderMoved(37);
    ASSERT_EQ(status.texts.size(), 1);
    EXPECT_EQ(status.texts.at(0), QStringLiteral(" 1074  "));
    // The window itself moves only when the scroll box is let go.
    EXPECT_EQ(shown.view.windowCache().scrollValue(), before);
}

TEST(LogView, ScrollingWithoutAWellfileAsksForOne) {
    ShownView shown(25);
    Heard messages(shown.view, &LogView::userMessage);
    Heard status(shown.view, &LogView::statusText);
    shown.view.vScroll1()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(messages.texts.at(0), QStringLiteral("Please, open or create a well file first."));
    EXPECT_EQ(shown.view.scrollValue(), 0);
    emit shown.view.vScroll1()->sliderMoved(5);
    EXPECT_EQ(status.texts.size(), 0);
    // Opening the window on no model at all is quiet.
    shown.view.setModel(nullptr);
    EXPECT_EQ(messages.texts.size(), 1);
}

} // namespace
} // namespace vt
