/*
 * Maps the log window's geometry without any toolkit. Fixed tables turn picture x positions into
 * column identifiers and titles. Scroll values become rows, cache records, byte positions and
 * depths, and window or picture heights become row counts through the twip constants. Each
 * function only computes from its arguments and the constant tables, so the functions can be
 * called in any order.
 */
#include "logview/log_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "wellfile/numbers.h"

namespace vt::logview {
namespace {

// Bands are listed left to right, and columnAt relies on that order. Pixels 262..265, 442,
// 460..462, 480..482 and 502 fall in no band.
constexpr std::array<ColumnBand, 13> kBands{{
    {EngineeringTextColumn, 0, 200},
    {LeftDepthColumn, 201, 230},
    {RightDepthColumn, 231, 245},
    {OilStainColumn, 246, 261},
    {PorosityTypeColumn, 266, 284},
    {PercentPorosityColumn, 285, 327},
    {LithologyColumn, 326, 399},
    {GrainSizeColumn, 400, 441},
    {RoundingColumn, 443, 459},
    {SortingColumn, 463, 479},
    {RockIndexColumn, 483, 501},
    {LithologyTextColumn, 503, 709},
    {ExtraTextColumn, 710, 961},
}};

// Window chrome in twips: the menu, tool and status bars above and below the
// pictures, and the pictures' own border.
constexpr int kWindowChromeTwips = 1710;
constexpr int kPictureExtraTwips = 100;
// One 20-pixel row is 300 twips.
constexpr int kRowTwips = kRowHeight * kTwipsPerPixel;

int twipsToPixels(int twips) {
    return static_cast<int>(std::lround(double(twips) / kTwipsPerPixel));
}

} // namespace

std::span<const ColumnBand> columnBands() {
    return kBands;
}

ColumnBand columnBand(int id) {
    for (const ColumnBand& b : kBands)
        if (b.id == id) return b;
    // The fallback has right = -1, so its width() is 0 and contains() is false for every x.
    return {0, 0, -1};
}

std::span<const ColumnTitle> columnTitles() {
    // The titles also cover the gaps between the bands (442 is under "RD"), so columnTitleAt finds
    // a title for every x from 0 to 961.
    static constexpr std::array<ColumnTitle, 12> kTitles{{
        {0, 200, "DATA TRACK 1"},
        {201, 245, "DEPTH"},
        {246, 263, "OS"},
        {264, 284, "PT"},
        {285, 325, "POR %"},
        {326, 399, "LITHOLOGY"},
        {400, 441, "GR S"},
        {442, 461, "RD"},
        {462, 481, "SO"},
        {482, 502, "RI"},
        {503, 709, "SAMPLE DESCRIPTION"},
        {710, 961, "DATA TRACK 2"},
    }};
    return kTitles;
}

std::string columnTitleAt(int x) {
    for (const ColumnTitle& t : columnTitles())
        if (x >= t.left && x <= t.right) return t.text;
    return {};
}

int columnAt(int x) {
    // The loop does not stop at the first match, so at x = 326 or 327 the lithology band, listed
    // after percent porosity, wins.
    int found = 0;
    for (const ColumnBand& b : kBands)
        if (b.contains(x)) found = b.id;
    return found;
}

// Class 1 ends at 324, just left of the band's right border lines.
int percentPorosityCellX(int cls) {
    // Class 1 starts at 317 and class 5 at 285, the band's left edge.
    return 325 - kPorosityCellWidth * cls;
}
int grainSizeCellX(int cls) {
    return kGrainSizeX + kGrainCellWidth * cls;
}
int slotSymbolX(int slot, int half) {
    // Slot 2 in the lower half gives 331 + 50 + 7 = 388.
    return kSlotSymbolX + kSlotPitch * slot + kLowerHalfShift * half;
}
int stringerX(int slot) {
    return kLithologyX + kSlotPitch * slot;
}
int rowTop(int row) {
    return kRowHeight * row;
}
int halfRowTop(int row, int half) {
    return kRowHeight * row + kHalfRowHeight * half;
}

int WindowRange::base() const {
    return std::min(v, kRowsAbove);
}

std::int64_t WindowRange::firstCachedRecord() const {
    return std::max<std::int64_t>(0, std::int64_t(v) - kRowsAbove);
}

std::int64_t WindowRange::newPosition() const {
    return newScrollPosition(v);
}

std::int64_t newScrollPosition(int v) {
    // Positions count from 1 and each record takes 58 bytes, so v = 37 gives (37 - 11) * 58 + 1 =
    // 1509. Any v up to 11 gives 1, the start of the file.
    const std::int64_t p = (std::int64_t(v) - kRowsAbove) * kRecordBytes + 1;
    return p > 0 ? p : 1;
}

std::int64_t recordAtPosition(std::int64_t position) {
    // This is the inverse of newScrollPosition: position 1509 gives record 26.
    return (position - 1) / kRecordBytes;
}

double depthOfRow(double start, double step, int v, int row) {
    return start + (double(v) + row) * step;
}

int rowAtY(int y) {
    // floor keeps y = -1 in row -1; truncation would put it in row 0.
    return static_cast<int>(std::floor(double(y) / kRowHeight));
}

int logSteps(double start, double stop, double step) {
    if (step <= 0) return 0;
    // The span is cut to whole depth units before dividing: S = 1000, E = 1050.7 and D = 2 give
    // trunc(50.7) / 2 = 25.35, rounded to 25.
    return static_cast<int>(std::lround(std::trunc(stop - start) / step));
}

namespace {

int rowsForWindowTwips(int windowTwips, int previousCacheUpperBound) {
    // The two extra twips keep the division off an exact half, so the rounding
    // never depends on the rounding mode.
    const double rows = double(windowTwips - kWindowChromeTwips + 2) / kRowTwips;
    const int r = static_cast<int>(std::lround(rows));
    // Only a result below ten rows with an earlier cache falls back, to the old r (its upper bound
    // was r + 10). Otherwise a negative result becomes 0.
    if (r < kMinimumRows && previousCacheUpperBound > 0) return previousCacheUpperBound - 10;
    return std::max(r, 0);
}

} // namespace

int visibleRowsForWindowHeight(int windowHeightPx, int previousCacheUpperBound) {
    return rowsForWindowTwips(windowHeightPx * kTwipsPerPixel, previousCacheUpperBound);
}

int visibleRowsForPictureHeight(int pictureHeightPx, int previousCacheUpperBound) {
    // The picture height is turned into the matching window height by adding the 1610 twips by
    // which the window's chrome exceeds the picture's extra. The window rule is then applied.
    const int windowTwips = pictureHeightPx * kTwipsPerPixel - kPictureExtraTwips + kWindowChromeTwips;
    return rowsForWindowTwips(windowTwips, previousCacheUpperBound);
}

int windowHeightForRows(int r) {
    // 1710 twips round to 114 pixels, so 25 rows need a 614-pixel window, the initial height
    // limit.
    return kRowHeight * r + twipsToPixels(kWindowChromeTwips);
}
int pictureHeightForRows(int r) {
    // 100 twips round to 7 pixels, so 25 rows give a 507-pixel picture.
    return kRowHeight * r + twipsToPixels(kPictureExtraTwips);
}

int windowWidthFor(int screenWidthPx) {
    return std::min(screenWidthPx, 994);
}
int initialWindowHeight(int screenHeightPx) {
    return std::min(screenHeightPx, 614);
}

RowLayout layoutRows(int rows, int logStepCount) {
    RowLayout out;
    out.rows = rows;
    // A log of 12 steps in a 25-row window gives 12 rows, shrunk set and a scroll maximum of 0. A
    // negative step count gives 0 rows.
    if (logStepCount < rows) {
        out.rows = std::max(logStepCount, 0);
        out.shrunk = true;
    }
    out.scrollMaximum = std::max(0, logStepCount - out.rows);
    return out;
}

int horizontalScrollMaximum(int pictureWidth, int viewportWidth) {
    return std::max(0, pictureWidth - viewportWidth);
}

int gridShift(int v) {
    // The 64-bit product keeps large v from overflowing, and a negative remainder is moved into
    // 0..99. v = 37 gives 740 mod 100 = 40, so copy k starts at 100k - 40.
    const int s = static_cast<int>((std::int64_t(kRowHeight) * v) % kGridRepeat);
    return s < 0 ? s + kGridRepeat : s;
}

int gridCopyY(int v, int k) {
    return kGridRepeat * k - gridShift(v);
}

int gridCopyCount(int v, int pictureHeight) {
    // The first copy that starts at or below the bottom is still counted. A 507-pixel picture at v
    // = 37 gets seven copies, k = 0..6, and the last one starts at 560.
    for (int k = 0; k < kGridCopies; ++k)
        if (gridCopyY(v, k) >= pictureHeight) return k + 1;
    return kGridCopies;
}

GridBackground gridBackgroundFor(bool track1Logarithmic, bool track2Logarithmic) {
    if (track1Logarithmic) return track2Logarithmic ? GridBackground::LogLog : GridBackground::LogLin;
    return track2Logarithmic ? GridBackground::LinLog : GridBackground::LinLin;
}

const char* gridBackgroundFile(GridBackground g) {
    switch (g) {
    case GridBackground::LinLin:
        return "LinLin.bmp";
    case GridBackground::LogLin:
        return "LogLin.bmp";
    case GridBackground::LinLog:
        return "LinLog.bmp";
    case GridBackground::LogLog:
        return "LogLog.bmp";
    }
    // This is reached only for a value outside the four enumerators.
    return "LinLin.bmp";
}

std::string dragStatusText(double start, double step, int v) {
    // The depth is a single-precision value on screen, as it is in the header.
    const float depth = float(start) + float(v) * float(step);
    return freeNumber(depth) + "  ";
}

} // namespace vt::logview
