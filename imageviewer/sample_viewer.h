#pragma once
// The sample viewer's arithmetic, without a window: the size the picture is
// shown at, the six zoom steps and their scroll ranges, the part of the
// picture a view shows, where the pointer lies in the picture, the measurement
// scale and the status texts.
//
// Lengths are in twips (1/1440 inch) as the viewer has always measured them:
// a picture pixel is 15 twips, so calibrations made with the scale question
// keep their meaning.

#include <string>
#include <string_view>

namespace vt::imageviewer {

inline constexpr int kTwipsPerPixel = 15;
inline constexpr int kZoomLevels = 6;

// Largest shown picture, and the margins left around it on the screen.
inline constexpr long kMaxPictureWidth = 12000, kMaxPictureHeight = 9000;
inline constexpr long kEmptyViewerMargin = 1550, kPictureMargin = 5500;

struct Extent {
    long width = 0, height = 0; // twips
    bool operator==(const Extent&) const = default;
};

// Zoom level 1..6: factor 1, 2, 4, ... 32; texts "100%" to "3200%"; scroll
// maxima 1, 5, 13, 33, 63, 129. Levels outside 1..6 are taken as the nearest.
int zoomFactor(int level);
std::string zoomText(int level);
int scrollMaximum(int level);
// Left button: one step up, from 3200% back to 100%. Right button: one step
// down, never below 100%.
int zoomUp(int level);
int zoomDown(int level);

// The picture box of an empty viewer on a screen of that size.
Extent emptyPictureSize(Extent screen);
// The picture box for a loaded picture: from the screen less the margins, the
// side across the picture's longer side follows its proportions; a box larger
// than 12000 x 9000 shrinks to fit with its proportions kept. Never below one pixel.
Extent fitPicture(Extent screen, Extent image);

// The part of the picture (twips) a view shows at a zoom level and scroll values.
struct SourceRect {
    double left = 0, top = 0, width = 0, height = 0;
};
SourceRect sourceRect(Extent image, int level, int hValue, int vValue);

// The picture position under a point of the shown picture box (twips), rounded to whole twips.
struct ImagePoint {
    long x = 0, y = 0;
    bool operator==(const ImagePoint&) const = default;
};
ImagePoint imagePosition(const SourceRect& src, Extent picture, double x, double y);

// After a zoom click the view moves towards the pointer: the scroll value for
// a picture position at a level (both bars alike).
int scrollTowards(long position, long imageLength, int level);

// The answer to "500 micro-meter = How many x units": read leniently, raised
// to 500 when 500 or less; the scale is 500 / answer.
double scaleFromAnswer(std::string_view answer);

// Status bar panel 1: "X:1000   Y:250" (position times the scale; a scale of
// 0 or less counts as 1).
std::string positionText(ImagePoint p, double scale);
// Status bar panel 3: "R: 200 G: 10 B: 0".
std::string colourText(int red, int green, int blue);

// The marked rectangle with its start in the upper left corner.
struct MarkedRect {
    ImagePoint start, end;
    MarkedRect normalized() const;
    bool empty() const { return start.x == end.x || start.y == end.y; }
};

} // namespace vt::imageviewer
