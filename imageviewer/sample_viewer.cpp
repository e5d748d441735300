/*
 * Turns screen, picture and scroll-bar values into viewer geometry, all in twips. fitPicture and
 * emptyPictureSize size the picture box. zoomFactor and scrollMaximum give each level's
 * magnification and bar range, and sourceRect combines them with the two scroll values to find the
 * part of the picture a view shows. imagePosition maps a point of the box back into that part, and
 * scrollTowards goes the other way for a zoom click.
 */
#include "imageviewer/sample_viewer.h"

#include <algorithm>
#include <cmath>

#include "imageviewer/number_form.h"
#include "wellfile/numbers.h"
#include "wellfile/text_fields.h"

namespace vt::imageviewer {
namespace {

int clampLevel(int level) {
    return std::clamp(level, 1, kZoomLevels);
}

long atLeastOnePixel(long twips) {
    return std::max<long>(twips, kTwipsPerPixel);
}

// Twips are whole numbers; halves go away from zero.
long wholeTwips(double v) {
    return std::lround(v);
}

// How far along its bar a scroll value is (0 at the minimum, 1 at the maximum).
double along(int value, int maximum) {
    // A bar whose range is 1..1 (level 1) has no travel, so its value counts as the start.
    // Example: value 3 of maximum 5 gives (3-1)/4 = 0.5.
    if (maximum < 2) return 0.0;
    return double(std::clamp(value, 1, maximum) - 1) / double(maximum - 1);
}

} // namespace

int zoomFactor(int level) {
    return 1 << (clampLevel(level) - 1);
}

std::string zoomText(int level) {
    return std::to_string(100 * zoomFactor(level)) + "%";
}

int scrollMaximum(int level) {
    static constexpr int kMaxima[kZoomLevels] = {1, 5, 13, 33, 63, 129};
    return kMaxima[clampLevel(level) - 1];
}

int zoomUp(int level) {
    return clampLevel(level) == kZoomLevels ? 1 : clampLevel(level) + 1;
}

int zoomDown(int level) {
    return std::max(1, clampLevel(level) - 1);
}

Extent emptyPictureSize(Extent screen) {
    return {std::clamp(screen.width - kEmptyViewerMargin, long(kTwipsPerPixel), kMaxPictureWidth),
            std::clamp(screen.height - kEmptyViewerMargin, long(kTwipsPerPixel), kMaxPictureHeight)};
}

Extent fitPicture(Extent screen, Extent image) {
    Extent box{atLeastOnePixel(screen.width - kPictureMargin),
               atLeastOnePixel(screen.height - kPictureMargin)};
    // A picture with no size keeps the whole box.
    if (image.width <= 0 || image.height <= 0) return box;
    // Example: a 1920 x 1080 screen is 28800 x 16200 twips, so the box starts at 23300 x 10700. A
    // 3000 x 1500 twip picture is wider, so the height becomes 23300 * 1500 / 3000 = 11650. That
    // is over 9000, so k = min(12000/23300, 9000/11650) and the box ends at 12000 x 6000.
    if (image.height >= image.width)
        box.width = wholeTwips(double(box.height) * double(image.width) / double(image.height));
    else
        box.height = wholeTwips(double(box.width) * double(image.height) / double(image.width));
    // Shrinking one side alone would stretch the sample; both shrink together.
    if (box.width > kMaxPictureWidth || box.height > kMaxPictureHeight) {
        const double k = std::min(double(kMaxPictureWidth) / double(box.width),
                                  double(kMaxPictureHeight) / double(box.height));
        box.width = std::min(kMaxPictureWidth, wholeTwips(double(box.width) * k));
        box.height = std::min(kMaxPictureHeight, wholeTwips(double(box.height) * k));
    }
    return {atLeastOnePixel(box.width), atLeastOnePixel(box.height)};
}

SourceRect sourceRect(Extent image, int level, int hValue, int vValue) {
    const double z = zoomFactor(level);
    const int maximum = scrollMaximum(level);
    SourceRect r;
    r.width = double(image.width) / z;
    r.height = double(image.height) / z;
    // left runs from 0 to image * (z-1)/z, so at the bar's end the view's right edge meets the
    // picture's. Example: level 3 (z 4), width 3000, value 13 of 13 gives left 2250 and width 750.
    r.left = (z - 1) / z * along(hValue, maximum) * double(image.width);
    r.top = (z - 1) / z * along(vValue, maximum) * double(image.height);
    return r;
}

ImagePoint imagePosition(const SourceRect& src, Extent picture, double x, double y) {
    if (picture.width <= 0 || picture.height <= 0) return {};
    return {wholeTwips(src.left + x / double(picture.width) * src.width),
            wholeTwips(src.top + y / double(picture.height) * src.height)};
}

int scrollTowards(long position, long imageLength, int level) {
    if (imageLength <= 0) return 1;
    // The inverse of along. With a 3000-twip picture at level 3 (maximum 13), position 1500 gives
    // f = 6 and value 7, whose view spans 1125..1875 around the pointer.
    const double f = double(position) / double(imageLength) * double(scrollMaximum(level) - 1);
    return std::clamp(int(std::trunc(f)) + 1, 1, scrollMaximum(level));
}

double scaleFromAnswer(std::string_view answer) {
    double a = readLeadingNumber(answer);
    if (!(a > 500)) a = 500; // also a reading that is not a number at all
    // An answer of 1000 gives 0.5; any answer up to 500 gives 1.
    return 500.0 / a;
}

std::string positionText(ImagePoint p, double scale) {
    if (!(scale > 0)) scale = 1;
    return "X:" + hashForm(double(p.x) * scale) + "   Y:" + hashForm(double(p.y) * scale);
}

std::string colourText(int red, int green, int blue) {
    return "R: " + std::to_string(red) + " G: " + std::to_string(green) + " B: " + std::to_string(blue);
}

MarkedRect MarkedRect::normalized() const {
    MarkedRect r = *this;
    if (r.end.x < r.start.x) std::swap(r.start.x, r.end.x);
    if (r.end.y < r.start.y) std::swap(r.start.y, r.end.y);
    return r;
}

} // namespace vt::imageviewer
