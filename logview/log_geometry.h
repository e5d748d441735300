#pragma once
// Geometry of the log window, free of any toolkit: the column bands and their
// identifiers, the mapping between rows, depth records and depths, the range
// of the window cache, the row count a window size gives, and the vertical
// offsets of the backgrounds that scroll with the rows.
//
// All lengths are pixels of the log picture (Picture2). The window itself was
// laid out in twips; the few twip constants are kept as such and converted at
// the fixed 15 twips per pixel, so the rounding of the row count is the same.

#include <cstdint>
#include <span>
#include <string>

namespace vt::logview {

inline constexpr int kRowHeight = 20;     // one depth record per row, whatever the scale
inline constexpr int kHalfRowHeight = 10; // upper half 0..9, lower half 10..19
inline constexpr int kRowsAbove = 11;     // rows cached above the window (long texts, interval items)
inline constexpr int kMinimumRows = 10;   // a window dragged smaller keeps its previous row count
inline constexpr int kInitialRows = 25;
inline constexpr int kTwipsPerPixel = 15;
inline constexpr int kRecordBytes = 58;
inline constexpr int kGridRepeat = 100; // backgrounds repeat every five rows
inline constexpr int kGridCopies = 31;  // k = 0 .. 30

// Column identifiers, the numbers the tools and the text editor use.
enum ColumnId : int {
    OilStainColumn = 1,
    PorosityTypeColumn = 2,
    LithologyColumn = 3,
    GrainSizeColumn = 4,
    RoundingColumn = 5,
    SortingColumn = 6,
    PercentPorosityColumn = 7,
    LithologyTextColumn = 8,
    EngineeringTextColumn = 9,
    LeftDepthColumn = 10,
    RightDepthColumn = 11,
    RockIndexColumn = 12,
    ExtraTextColumn = 13,
};

// A horizontal band of the picture, both edges included.
struct ColumnBand {
    int id;
    int left;
    int right;
    int width() const { return right - left + 1; }
    bool contains(int x) const { return x >= left && x <= right; }
};

// The thirteen bands from left to right. Percent porosity (285..327) and
// lithology (326..399) share two pixels; whoever paints later owns them.
std::span<const ColumnBand> columnBands();
// Band of an identifier 1..13; a zero-width band at 0 for any other number.
ColumnBand columnBand(int id);

// The title row over the log, naming each column as the printed legend does
// (the two depth columns share one title): from `left` to `right` pixels.
struct ColumnTitle {
    int left;
    int right;
    const char* text;
};
std::span<const ColumnTitle> columnTitles();
// The title over pixel x of the log picture ("" where none is).
std::string columnTitleAt(int x);
inline constexpr int kTitleRowHeight = 16;
// Identifier of the band under x (the later band of the left-to-right order
// where two overlap), 0 outside every band.
int columnAt(int x);

// Where the code columns put their 10 x 10 symbol and the rock index its text.
inline constexpr int kOilStainSymbolX = 249;
inline constexpr int kPorosityTypeSymbolX = 270;
inline constexpr int kRoundingSymbolX = 446;
inline constexpr int kSortingSymbolX = 467;
inline constexpr int kRockIndexTextX = 487;
inline constexpr int kCodeSymbolTop = 5; // below the row's top

// Lithology band and its symbol slots.
inline constexpr int kLithologyX = 326;
inline constexpr int kLithologyCopyWidth = 74;
inline constexpr int kSlotPitch = 25;     // slot k starts 25*k to the right
inline constexpr int kSlotSymbolX = 331;  // symbols sit 5 pixels into their slot ...
inline constexpr int kLowerHalfShift = 7; // ... and 7 further right in the lower half

// Percent porosity: five 8-pixel cells, class 1 rightmost.
inline constexpr int kPercentPorosityX = 285;
inline constexpr int kPercentPorosityCopyWidth = 43;
inline constexpr int kPorosityCellWidth = 8;
inline constexpr int kPorosityClasses = 5;
int percentPorosityCellX(int cls); // cls 1..5

// Grain size: six 7-pixel cells, class 0 leftmost.
inline constexpr int kGrainSizeX = 400;
inline constexpr int kGrainSizeCopyWidth = 42;
inline constexpr int kGrainCellWidth = 7;
inline constexpr int kGrainClasses = 6;
int grainSizeCellX(int cls); // cls 0..5

// x of a symbol in slot k (0..2) of half h (0 upper, 1 lower).
int slotSymbolX(int slot, int half);
int stringerX(int slot);
int rowTop(int row);
int halfRowTop(int row, int half);

// --- Rows, records and depths ------------------------------------------------

// The window at scroll value v (the record in the top row) with r visible rows.
// The cache holds records v-11 .. v+r-1, cut at record 0.
struct WindowRange {
    int v = 0;
    int r = kInitialRows;

    int base() const;                       // b = min(v, 11)
    std::int64_t firstCachedRecord() const; // max(0, v - 11): cache element 0
    int cacheUpperBound() const { return r + 10; }
    int cacheSize() const { return r + 11; } // elements 0 .. r + 10
    std::int64_t recordOfRow(int row) const { return std::int64_t(v) + row; }
    int cacheIndexOfRow(int row) const { return base() + row; }
    // Byte position (from 1) of cache element 0 in the depth-record file.
    std::int64_t newPosition() const;
};

// Byte position of the window's first cached record: (v - 11)*58 + 1, or 1
// when that is not positive.
std::int64_t newScrollPosition(int v);
// Record (from 0) at a byte position (from 1).
std::int64_t recordAtPosition(std::int64_t position);

double depthOfRow(double start, double step, int v, int row);
// Row under a y position of the picture (may be negative above the top).
int rowAtY(int y);

// Depth steps of the log as the window counts them: trunc(E - S) / D, rounded.
int logSteps(double start, double stop, double step);

// --- Window size ---------------------------------------------------------------

// Rows shown in a main window of the given height: (height - 1710 twips + 2
// twips) / 20 pixels, rounded. Below 10 rows a window that already had a
// cache keeps its previous row count (cache upper bound - 10); pass 0 as the
// previous upper bound when there was none.
int visibleRowsForWindowHeight(int windowHeightPx, int previousCacheUpperBound);
// The same rule for the height of the log picture's viewport: the main window
// is 1610 twips taller than the pictures.
int visibleRowsForPictureHeight(int pictureHeightPx, int previousCacheUpperBound);
// Window height for r rows: 20*r pixels + 1710 twips.
int windowHeightForRows(int r);
// Height of the viewport and the log picture for r rows: 20*r pixels + 100 twips.
int pictureHeightForRows(int r);
// The main window at start-up and after each resize is at most 994 x 614 pixels.
int windowWidthFor(int screenWidthPx);
int initialWindowHeight(int screenHeightPx);

struct RowLayout {
    int rows = kInitialRows; // r after the rules
    int scrollMaximum = 0;   // n - r, 0 when the log is shorter than the window
    bool shrunk = false;     // the window was shrunk to the length of the log
};
// Rows and scroll maximum once a log of n depth steps is open in a window that
// would show `rows`: a log shorter than the window shrinks it to n rows.
RowLayout layoutRows(int rows, int logStepCount);

// Horizontal scroll bar maximum: the pixels by which the picture is wider than its viewport.
int horizontalScrollMaximum(int pictureWidth, int viewportWidth);

// --- Scrolling backgrounds ------------------------------------------------------

// How far the backgrounds are shifted up at scroll value v: 20*v mod 100.
int gridShift(int v);
// y of the k-th copy of the grid picture: 100*k - (20*v mod 100).
int gridCopyY(int v, int k);
// Number of grid copies a picture of the given height receives: copies stop
// after the first one that starts below the bottom, and after k = 30.
int gridCopyCount(int v, int pictureHeight);

enum class GridBackground { LinLin, LogLin, LinLog, LogLog };
// Track 1 is the left curve track, track 2 the right one.
GridBackground gridBackgroundFor(bool track1Logarithmic, bool track2Logarithmic);
// Picture file of the background in the program folder ("LinLin.bmp", ...).
const char* gridBackgroundFile(GridBackground g);

// --- Status bar ------------------------------------------------------------------

// The depth of the scroll box while it is dragged: S + v*D in the free number
// form followed by two blanks (S = 1000, D = 2, v = 37 gives " 1074  ").
std::string dragStatusText(double start, double step, int v);

} // namespace vt::logview
