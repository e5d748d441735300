// The two style pickers: their pictures and the Qt styles the stored numbers
// stand for, SelectedIndex, the user's mouse and keys, the prompt's place and
// the persisted properties.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <set>
#include <vector>

#include "controls/fillpick/hatch_brushes.h"
#include "controls/fillpick/hatch_pattern.h"
#include "controls/linepick/line_styles.h"
#include "controls/linepick/pen_styles.h"

using namespace vt;

namespace {

class AppEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "test_style_pickers";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
    }
};
const auto* const kApp = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

bool ink(const QImage& img, int x, int y) {
    return qGray(img.pixel(x, y)) < 128;
}

// Which hatch a picture shows, told by the straight lines that run through it
// from edge to edge: 0 horizontal, 1 vertical, 2 falling to the right, 3 rising
// to the right, 4 both straight, 5 both diagonal, -1 anything else.
int hatchShown(const QImage& img) {
    const int w = img.width(), h = img.height();
    auto lineFrom = [&](int x, int y, int dx, int dy) {
        for (; x >= 0 && x < w && y >= 0 && y < h; x += dx, y += dy)
            if (!ink(img, x, y)) return false;
        return true;
    };
    bool horizontal = false, vertical = false, falling = false, rising = false;
    for (int y = 0; y < h; ++y)
        horizontal |= lineFrom(0, y, 1, 0);
    for (int x = 0; x < w; ++x)
        vertical |= lineFrom(x, 0, 0, 1);
    // Diagonals are taken only where they cross the whole height.
    for (int x = 0; x + h <= w; ++x)
        falling |= lineFrom(x, 0, 1, 1);
    for (int x = 0; x + h <= w; ++x)
        rising |= lineFrom(x, h - 1, 1, -1);
    const int kinds = horizontal + vertical + falling + rising;
    if (kinds == 1) return horizontal ? 0 : vertical ? 1 : falling ? 2 : 3;
    if (kinds == 2 && horizontal && vertical) return 4;
    if (kinds == 2 && falling && rising) return 5;
    return -1;
}

// Which line style a row of a picture shows, told by its dashes (the runs cut
// by the edges left out): 0 one unbroken line, 1 equal dashes longer than their
// gaps, 2 equal dashes no longer than their gaps, 3 long and short dashes in
// turn, 4 a long dash then two short ones, -1 anything else.
int lineShown(const QImage& img, int row) {
    std::vector<int> dashes, gaps;
    int x = 0;
    const int w = img.width();
    while (x < w && ink(img, x, row))
        ++x;
    if (x == w) return 0;
    while (x < w) {
        const int gapStart = x;
        while (x < w && !ink(img, x, row))
            ++x;
        const int dashStart = x;
        while (x < w && ink(img, x, row))
            ++x;
        if (x == w) break; // a dash cut by the right edge
        gaps.push_back(dashStart - gapStart);
        dashes.push_back(x - dashStart);
    }
    if (dashes.size() < 3) return -1;
    const int longest = *std::max_element(dashes.begin(), dashes.end());
    const int shortest = *std::min_element(dashes.begin(), dashes.end());
    if (longest == shortest) return dashes[0] > gaps[1] ? 1 : 2;
    // Count the short dashes between two long ones.
    std::set<int> shortRuns;
    int run = -1;
    for (int d : dashes) {
        if (d == longest) {
            if (run >= 0) shortRuns.insert(run);
            run = 0;
        } else if (run >= 0) {
            ++run;
        }
    }
    if (shortRuns == std::set<int>{1}) return 3;
    if (shortRuns == std::set<int>{2}) return 4;
    return -1;
}

bool onlyBlackAndWhite(const QImage& img) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != qRgb(0, 0, 0) && img.pixel(x, y) != qRgb(255, 255, 255)) return false;
    return true;
}

// Whether the picture appears, pixel for pixel, somewhere inside a grabbed widget.
bool shows(const QImage& grabbed, const QImage& picture) {
    const QImage big = grabbed.convertToFormat(QImage::Format_RGB888);
    for (int top = 0; top + picture.height() <= big.height(); ++top) {
        for (int left = 0; left + picture.width() <= big.width(); ++left) {
            bool same = true;
            for (int y = 0; y < picture.height() && same; ++y)
                for (int x = 0; x < picture.width() && same; ++x)
                    same = big.pixel(left + x, top + y) == picture.pixel(x, y);
            if (same) return true;
        }
    }
    return false;
}

QComboBox* listOf(QWidget& picker) {
    return picker.findChild<QComboBox*>(QStringLiteral("ImageCombo1"));
}
QLabel* labelOf(QWidget& picker) {
    return picker.findChild<QLabel*>(QStringLiteral("lblPrompt"));
}

} // namespace

// Each hatch picture shows the pattern of its name, black on white, 97 x 17 at
// 24 bits, with lines 8 pixels apart; and the Qt brush the table gives for the
// same number hatches the same way (Qt orders its patterns differently).
TEST(StylePictures, HatchPicturesAndBrushesAgree) {
    for (int style = 0; style < HatchPattern::kItemCount; ++style) {
        SCOPED_TRACE(style);
        const QImage picture = HatchPattern::picture(style);
        EXPECT_EQ(picture.size(), QSize(97, 17));
        EXPECT_EQ(picture.depth(), 24);
        EXPECT_TRUE(onlyBlackAndWhite(picture));
        EXPECT_EQ(hatchShown(picture), style);

        QImage brushed(32, 32, QImage::Format_RGB32);
        brushed.fill(Qt::white);
        QPainter(&brushed).fillRect(brushed.rect(), QBrush(Qt::black, hatchBrushStyle(style)));
        EXPECT_EQ(hatchShown(brushed), style);
    }
    const QImage horizontal = HatchPattern::picture(HatchPattern::Horizontal);
    std::vector<int> rows;
    for (int y = 0; y < 17; ++y)
        if (ink(horizontal, 0, y)) rows.push_back(y);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1] - rows[0], 8);
    // A damaged fill style number still hatches.
    EXPECT_EQ(hatchBrushStyle(6), Qt::HorPattern);
    EXPECT_EQ(hatchBrushStyle(-1), Qt::HorPattern);
    EXPECT_TRUE(HatchPattern::picture(6).isNull());
}

// Each line picture shows the dashes of its name on its middle row and nothing
// else; the Qt pen the table gives for the same number dashes the same way
// (Qt counts its pen styles from "no pen").
TEST(StylePictures, LinePicturesAndPensAgree) {
    for (int style = 0; style < LineStyles::kItemCount; ++style) {
        SCOPED_TRACE(style);
        const QImage picture = LineStyles::picture(style);
        EXPECT_EQ(picture.size(), QSize(97, 17));
        EXPECT_EQ(picture.depth(), 24);
        EXPECT_TRUE(onlyBlackAndWhite(picture));
        EXPECT_EQ(lineShown(picture, 8), style);
        int inkedRows = 0;
        for (int y = 0; y < 17; ++y)
            inkedRows += ink(picture, 0, y) || ink(picture, 50, y) || ink(picture, 90, y);
        EXPECT_EQ(inkedRows, 1);

        QImage drawn(200, 5, QImage::Format_RGB32);
        drawn.fill(Qt::white);
        QPainter painter(&drawn);
        painter.setPen(QPen(Qt::black, 1, linePenStyle(style)));
        painter.drawLine(0, 2, 199, 2);
        painter.end();
        EXPECT_EQ(lineShown(drawn, 2), style);
    }
    EXPECT_EQ(linePenStyle(5), Qt::SolidLine);
    EXPECT_EQ(linePenStyle(-3), Qt::SolidLine);
    EXPECT_TRUE(LineStyles::picture(5).isNull());
}

// SelectedIndex: nothing selected at first; every position reads back and the
// list shows its picture, each different from the others; a position past the
// last is refused and keeps the selection.
template <typename Picker> void checkSelection(int count) {
    Picker picker;
    picker.resize(picker.sizeHint());
    QComboBox* list = listOf(picker);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), count);
    EXPECT_EQ(picker.SelectedIndex(), -1);
    std::vector<QImage> shown;
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(picker.setSelectedIndex(i));
        EXPECT_EQ(picker.SelectedIndex(), i);
        const QImage grabbed = list->grab().toImage();
        EXPECT_TRUE(shows(grabbed, Picker::picture(i)));
        for (const QImage& earlier : shown)
            EXPECT_NE(grabbed, earlier);
        shown.push_back(grabbed);
    }
    EXPECT_FALSE(picker.setSelectedIndex(count));
    EXPECT_FALSE(picker.setSelectedIndex(-1));
    EXPECT_EQ(picker.SelectedIndex(), count - 1);
}

TEST(StylePickers, SelectedIndexReadsBackAndRefusesOthers) {
    checkSelection<HatchPattern>(6);
    checkSelection<LineStyles>(5);

    LineStyles lines;
    EXPECT_TRUE(lines.setSelectedIndex(LineStyles::DashDot));
    EXPECT_FALSE(lines.setSelectedIndex(5));
    EXPECT_EQ(lines.SelectedIndex(), 3);
    HatchPattern hatches;
    EXPECT_TRUE(hatches.setSelectedIndex(5));
    EXPECT_EQ(hatches.SelectedIndex(), HatchPattern::DiagCross);
}

// The user opens the list with the mouse and clicks a picture: it becomes the
// selection and Click is raised once; the container's own writes raise nothing.
TEST(StylePickers, ClickingAPictureSelectsIt) {
    LineStyles picker;
    picker.resize(picker.sizeHint());
    picker.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
    QSignalSpy clicks(&picker, &LineStyles::Click);
    picker.setSelectedIndex(LineStyles::Solid);
    EXPECT_EQ(clicks.count(), 0);

    QComboBox* list = listOf(picker);
    QTest::mouseClick(list, Qt::LeftButton);
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }));
    // The open list ignores a release that comes as soon as it opened (the opening
    // click's own); a user's click on a picture comes later.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    const QRect item = view->visualRect(list->model()->index(LineStyles::DashDot, 0));
    const QPoint middle(view->viewport()->width() / 2, item.center().y());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, middle);
    ASSERT_TRUE(QTest::qWaitFor([&] { return clicks.count() == 1; }));
    EXPECT_EQ(picker.SelectedIndex(), LineStyles::DashDot);
    EXPECT_FALSE(view->isVisible());
}

// The arrow keys move the selection, from nothing to the first picture, and
// each move raises Click; past the last picture nothing moves.
TEST(StylePickers, KeysMoveTheSelection) {
    HatchPattern picker;
    picker.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
    QComboBox* list = listOf(picker);
    list->setFocus();
    QSignalSpy clicks(&picker, &HatchPattern::Click);

    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(picker.SelectedIndex(), HatchPattern::Horizontal);
    EXPECT_EQ(clicks.count(), 1);
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(picker.SelectedIndex(), HatchPattern::DiagCross);
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(picker.SelectedIndex(), HatchPattern::Cross);
    EXPECT_EQ(clicks.count(), 7);
}

// The list keeps to the top right corner and sets the control's height; the
// line picker's prompt ends 36 twips before the list and is centred on it, the
// fill picker's touches the list at the top; a longer prompt grows leftwards.
TEST(StylePickers, PromptStandsLeftOfTheList) {
    LineStyles lines;
    lines.resize(320, 40);
    lines.show();
    QSignalSpy changed(&lines, &LineStyles::PromptChanged);
    lines.setPrompt(QStringLiteral("Line Style: "));
    EXPECT_EQ(changed.count(), 1);
    QComboBox* list = listOf(lines);
    QLabel* label = labelOf(lines);
    EXPECT_EQ(label->text(), QStringLiteral("Line Style: "));
    EXPECT_EQ(lines.height(), list->height());
    EXPECT_EQ(list->geometry().right(), 319);
    EXPECT_EQ(list->y(), 0);
    const int gap = int(std::lround(36.0 * lines.logicalDpiX() / 1440.0));
    EXPECT_EQ(label->geometry().right() + 1 + gap, list->x());
    // Centred, raised by a quarter of the label's height beyond the font's.
    const double points = label->font().pointSizeF();
    const double expectedTop = (list->height() - label->height()) / 2.0 -
                               (label->height() - points * lines.logicalDpiY() / 72.0) / 4.0;
    EXPECT_NEAR(label->y(), expectedTop, 1.0);

    const int shortLeft = label->x();
    lines.setPrompt(QStringLiteral("A much longer line style prompt: "));
    EXPECT_LT(label->x(), shortLeft);
    EXPECT_EQ(label->geometry().right() + 1 + gap, list->x());

    lines.resize(400, 40);
    EXPECT_EQ(list->geometry().right(), 399);
    EXPECT_EQ(label->geometry().right() + 1 + gap, list->x());

    HatchPattern hatches;
    hatches.resize(320, 40);
    hatches.show();
    hatches.setPrompt(QStringLiteral("Fill Style:  "));
    EXPECT_EQ(labelOf(hatches)->geometry().right() + 1, listOf(hatches)->x());
    EXPECT_EQ(labelOf(hatches)->y(), 0);
    EXPECT_EQ(hatches.height(), listOf(hatches)->height());
}

// The container stores "Prompt" and "LabelFont" (here through a settings file)
// and a new control restored from them has the same prompt and label font;
// values of the wrong kind are skipped without harm.
TEST(StylePickers, PersistedPropertiesComeBack) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    {
        HatchPattern saved;
        saved.setPrompt(QStringLiteral("Fill Style:  "));
        QSignalSpy fontChanged(&saved, &HatchPattern::LabelFontChanged);
        saved.setLabelFont(font);
        EXPECT_EQ(fontChanged.count(), 1);
        const QVariantMap bag = saved.savedProperties();
        EXPECT_EQ(QStringList(bag.keys()),
                  (QStringList{QStringLiteral("LabelFont"), QStringLiteral("Prompt")}));
        QSettings settings(dir.filePath(QStringLiteral("form.ini")), QSettings::IniFormat);
        settings.setValue(QStringLiteral("HatchPattern1"), bag);
    }
    QSettings settings(dir.filePath(QStringLiteral("form.ini")), QSettings::IniFormat);
    HatchPattern loaded;
    loaded.restoreProperties(settings.value(QStringLiteral("HatchPattern1")).toMap());
    EXPECT_EQ(loaded.Prompt(), QStringLiteral("Fill Style:  "));
    EXPECT_EQ(loaded.Font(), font);
    EXPECT_EQ(labelOf(loaded)->font(), font);

    LineStyles lines;
    lines.restoreProperties({{QStringLiteral("Prompt"), 12}, {QStringLiteral("LabelFont"), QStringList{}}});
    EXPECT_EQ(lines.Prompt(), QStringLiteral("[text]"));
    EXPECT_EQ(lines.Font(), labelOf(lines)->font());
    lines.restoreProperties({{QStringLiteral("LabelFont"), font.toString()}});
    EXPECT_EQ(lines.Font(), font);
}
