// The sample viewer's arithmetic without a window: the size a picture is
// shown at, the zoom steps, where the pointer lies in the picture, the scale
// question, the status texts and the pixel count.

#include <gtest/gtest.h>

#include "imageviewer/number_form.h"
#include "imageviewer/pixel_count.h"
#include "imageviewer/rgb_image.h"
#include "imageviewer/sample_viewer.h"

using namespace vt::imageviewer;

// A 15360 x 11520 twip screen (1024 x 768 pixels).
constexpr Extent kScreen{15360, 11520};

TEST(ViewerGeometry, FitSizes) {
    struct Case {
        Extent image, shown;
    };
    const Case cases[] = {
        {{3000, 2000}, {9860, 6573}}, // wider than high: the height follows
        {{2000, 3000}, {4013, 6020}}, // higher than wide: the width follows
        {{3000, 3000}, {6020, 6020}}, // square counts as high
        // Nearly square on this screen would be 9860 x 9531: both sides shrink
        // into 12000 x 9000 together, so the sample is not stretched.
        {{3000, 2900}, {9311, 9000}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fitPicture(kScreen, c.image), c.shown) << c.image.width << "x" << c.image.height;

    // A large screen: the 12000 x 9000 limit with the proportions kept (3:2).
    EXPECT_EQ(fitPicture({28800, 16200}, {6000, 4000}), (Extent{12000, 8000}));
    // No picture, or a screen smaller than the margins: a box, never zero or negative.
    EXPECT_EQ(fitPicture(kScreen, {0, 0}), (Extent{9860, 6020}));
    EXPECT_EQ(fitPicture({3000, 3000}, {3000, 2000}), (Extent{15, 15}));
    EXPECT_EQ(emptyPictureSize(kScreen), (Extent{12000, 9000}));
    EXPECT_EQ(emptyPictureSize({9000, 6000}), (Extent{7450, 4450}));
}

TEST(ViewerGeometry, ZoomSteps) {
    // Six left clicks: 200% ... 3200% and back to 100%.
    int level = 1;
    std::vector<std::string> seen;
    for (int i = 0; i < 6; ++i)
        seen.push_back(zoomText(level = zoomUp(level)));
    EXPECT_EQ(seen, (std::vector<std::string>{"200%", "400%", "800%", "1600%", "3200%", "100%"}));
    EXPECT_EQ(zoomDown(1), 1) << "a right click at 100% stays at 100%";
    EXPECT_EQ(zoomDown(4), 3);
    const int maxima[] = {1, 5, 13, 33, 63, 129};
    for (int l = 1; l <= 6; ++l) {
        EXPECT_EQ(scrollMaximum(l), maxima[l - 1]);
        EXPECT_EQ(zoomFactor(l), 1 << (l - 1));
    }
}

TEST(ViewerGeometry, ViewAndPointer) {
    const Extent image{6000, 4000};
    // 100%: the whole picture whatever the bars say.
    SourceRect s = sourceRect(image, 1, 1, 1);
    EXPECT_EQ(s.left, 0);
    EXPECT_EQ(s.width, 6000);
    // 400% (maximum 13): a quarter of the picture; the bar at its end shows the last quarter.
    s = sourceRect(image, 3, 13, 7);
    EXPECT_DOUBLE_EQ(s.width, 1500);
    EXPECT_DOUBLE_EQ(s.left, 4500);
    EXPECT_DOUBLE_EQ(s.top, 0.75 * 0.5 * 4000);
    EXPECT_DOUBLE_EQ(sourceRect(image, 3, 99, 1).left, 4500)
        << "a value past the maximum counts as the maximum";

    // The pointer halfway across a 3000 twip box at 400% lies halfway across the view.
    EXPECT_EQ(imagePosition(s, {3000, 2000}, 1500, 0), (ImagePoint{5250, 1500}));
    EXPECT_EQ(imagePosition(sourceRect(image, 1, 1, 1), {3000, 2000}, 1000, 500), (ImagePoint{2000, 1000}));
    EXPECT_EQ(imagePosition(s, {0, 0}, 10, 10), (ImagePoint{})) << "an empty box has no positions";

    // After a zoom click the bars move towards the pointer.
    EXPECT_EQ(scrollTowards(3000, 6000, 2), 3);
    EXPECT_EQ(scrollTowards(0, 6000, 6), 1);
    EXPECT_EQ(scrollTowards(6000, 6000, 6), 129);
    EXPECT_EQ(scrollTowards(10, 0, 3), 1) << "an empty picture leaves the bar at its start";
}

TEST(ViewerGeometry, ScaleAnswersAndStatusTexts) {
    struct Case {
        const char* answer;
        double scale;
    };
    const Case cases[] = {{"1000", 0.5}, {"300", 1.0},     {"abc", 1.0}, {"", 1.0},
                          {"500", 1.0},  {" 2 000", 0.25}, {"-7", 1.0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(scaleFromAnswer(c.answer), c.scale) << c.answer;

    // Scale 0.5: a pointer 2000 twips into the picture reads 1000.
    EXPECT_EQ(positionText({2000, 333}, scaleFromAnswer("1000")), "X:1000   Y:166.5");
    EXPECT_EQ(positionText({0, 1}, 0.0), "X:0   Y:1") << "a scale of 0 counts as 1";
    EXPECT_EQ(colourText(200, 10, 0), "R: 200 G: 10 B: 0");

    struct Form {
        double v;
        const char* text;
    };
    const Form forms[] = {{1000, "1000"}, {12.5, "12.5"},  {0.375, ".38"},   {0.004, "0"},
                          {0, "0"},       {99.999, "100"}, {-3.25, "-3.25"}, {33.333333, "33.33"}};
    for (const auto& f : forms)
        EXPECT_EQ(hashForm(f.v), f.text) << f.v;

    MarkedRect m{{500, 90}, {100, 400}};
    EXPECT_EQ(m.normalized().start, (ImagePoint{100, 90}));
    EXPECT_EQ(m.normalized().end, (ImagePoint{500, 400}));
}

namespace {

// 10 x 10 white with a 3 x 4 block of resin blue (30, 100, 200) and one pixel
// of each colour just outside the blue preset's bounds.
RgbImage stainedSample() {
    RgbImage img(10, 10, rgb(255, 255, 255));
    for (int y = 2; y < 6; ++y)
        for (int x = 1; x < 4; ++x)
            img.at(x, y) = rgb(30, 100, 200);
    img.at(9, 0) = rgb(171, 100, 200); // red above 170
    img.at(9, 1) = rgb(0, 49, 200);    // green below 50
    img.at(9, 2) = rgb(0, 50, 119);    // blue below 120
    img.at(9, 3) = rgb(170, 50, 120);  // every bound met exactly
    return img;
}

PixelTally count(RgbImage& img, const ColourRange& r, bool mark = false) {
    return countPixels(img.pixels.data(), img.width, img.height, img.width, r, mark);
}

} // namespace

TEST(PixelCount, PresetsOnSyntheticPictures) {
    RgbImage sample = stainedSample();
    const ColourRange blue = *presetRange(Preset::Blue);
    EXPECT_EQ(blue, (ColourRange{0, 170, 50, 255, 120, 255}));
    const PixelTally t = count(sample, blue);
    EXPECT_EQ(t.counted, 13u) << "the 12 blue pixels and the one on the bounds";
    EXPECT_EQ(t.visited, 100u);
    EXPECT_EQ(percentText(t), "13");
    EXPECT_EQ(countText(t.counted), " 13");

    RgbImage white(40, 30, rgb(255, 255, 255));
    EXPECT_EQ(count(white, blue).counted, 0u) << "the blue preset on an all-white picture counts nothing";
    EXPECT_FALSE(presetRange(Preset::None));
    EXPECT_FALSE(presetRange(Preset::Pink)) << "Pink leaves the boxes as they are";
    EXPECT_EQ(presetByName("blue"), Preset::Blue);
    EXPECT_FALSE(presetByName("green"));

    // Bounds in either order count the same pixels.
    const ColourRange swapped{170, 0, 255, 50, 255, 120};
    EXPECT_EQ(count(sample, swapped).counted, 13u);

    // Mark Color paints exactly the counted pixels yellow.
    RgbImage marked = stainedSample();
    EXPECT_EQ(count(marked, blue, true).counted, 13u);
    EXPECT_EQ(marked.at(2, 3), rgb(255, 255, 0));
    EXPECT_EQ(marked.at(9, 3), rgb(255, 255, 0));
    EXPECT_EQ(marked.at(9, 0), rgb(171, 100, 200));
    EXPECT_EQ(count(marked, blue).counted, 0u);
}

TEST(PixelCount, EmptyPicturesAndPartsOfPictures) {
    // No pixels at all: 0 of 0 and 0 percent, no division by zero.
    const PixelTally none = countPixels(static_cast<const std::uint32_t*>(nullptr), 0, 0, 0, ColourRange{});
    EXPECT_EQ(none.visited, 0u);
    EXPECT_EQ(none.percent(), 0.0);
    EXPECT_EQ(percentText(none), "0");
    RgbImage empty;
    EXPECT_EQ(count(empty, ColourRange{0, 255, 0, 255, 0, 255}).visited, 0u);

    // A block inside a larger picture (rows a stride apart): the blue block's
    // lower right quarter holds 2 x 2 of its pixels.
    RgbImage sample = stainedSample();
    const PixelTally part = countPixels(&sample.at(2, 4), 5, 3, sample.width, *presetRange(Preset::Blue));
    EXPECT_EQ(part.visited, 15u);
    EXPECT_EQ(part.counted, 4u);
    EXPECT_EQ(percentText(part), "26.67");
}

TEST(PixelCount, RangeTextsAndBoxes) {
    EXPECT_EQ(parseRangeText("0-170,50-255,120-255"), presetRange(Preset::Blue));
    EXPECT_EQ(parseRangeText("170-0, 255-50 ,255-120"), (ColourRange{170, 0, 255, 50, 255, 120}));
    for (const char* bad : {"", "0-170,50-255", "0-170,50-255,120-256", "0-170,50-255,120", "a-b,1-2,3-4",
                            "0-1,2-3,4-5,6-7", "-1-5,0-1,0-1"})
        EXPECT_FALSE(parseRangeText(bad)) << bad;
    EXPECT_EQ(rangeText(*presetRange(Preset::Blue)), "0-170,50-255,120-255");
    EXPECT_EQ(readBound("170"), 170);
    EXPECT_EQ(readBound(" 1 7"), 17);
    EXPECT_EQ(readBound("abc"), 0);
    EXPECT_EQ(readBound(""), 0);
}
