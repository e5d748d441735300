// The toolbar pictures are a table by button index: every button draws a
// picture of its own, the separators and unknown indices draw nothing.
#include <gtest/gtest.h>

#include <QImage>

#include <map>
#include <set>

#include "mainscreen/toolbar_icons.h"
#include "support/test_app.h"

using vt::mainscreen::paintToolbarIcon;

namespace {

int inked(const QImage& img) {
    int ink = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ink += qAlpha(img.pixel(x, y)) > 0;
    return ink;
}

} // namespace

TEST(ToolbarIcons, EveryButtonHasAPictureOfItsOwn) {
    vt::test::testApp();
    const std::set<int> separators = {6, 7, 8, 12, 13, 14, 18, 19, 20};
    std::map<QByteArray, int> seen;
    for (int index = -1; index <= 36; ++index) {
        SCOPED_TRACE(index);
        const QImage img = paintToolbarIcon(index, 32).toImage();
        ASSERT_EQ(img.size(), QSize(32, 32));
        if (index < 1 || index > 34 || separators.count(index)) {
            EXPECT_EQ(inked(img), 0);
            continue;
        }
        EXPECT_GT(inked(img), 50);
        const QByteArray bytes(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes());
        const auto [first, added] = seen.emplace(bytes, index);
        EXPECT_TRUE(added) << "same picture as button " << first->second;
    }
    EXPECT_EQ(seen.size(), 25u);
}
