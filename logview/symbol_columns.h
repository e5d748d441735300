#pragma once
// The geological columns of the log window, drawn from the window cache:
// lithology with its accessory, stringer, texture and fossil symbols, percent
// porosity, grain size, oil stain, porosity type, rounding, sorting and rock
// index. Each routine draws every visible row of its column through a
// QPainter, so the same code paints the screen and an image; none of them
// knows the window.

#include <span>

#include <QImage>

#include "wellfile/depth_record.h"
#include "wellfile/symbol_vocabulary.h"

class QPainter;

namespace vt::logview {

class SymbolBitmaps;

// The two column backgrounds, white with black lines, 100 pixels high: the
// pattern repeats every five rows, so the pictures are tiled down the log.
struct ColumnBackgrounds {
    QImage PercentPor; // 43 wide: solid at 0 and 42, dotted at 8, 15, 24, 31
    QImage Grainsize;  // 45 wide: solid at 0 and 42, dotted at 7, 14, 21, 28, 35

    static ColumnBackgrounds make();
};
QImage makePercentPorPicture();
QImage makeGrainsizePicture();

// The rows a routine draws: rows 0 .. r-1 from cache elements b .. b+r-1.
struct ColumnRows {
    std::span<const DepthRecord> cache;
    int v = 0;             // scroll value: record in the top row
    int r = 0;             // visible rows
    int pictureHeight = 0; // height of the target picture
    int base() const { return v < 11 ? v : 11; }
};

class SymbolColumns {
public:
    SymbolColumns(const ColumnRows& rows, const SymbolBitmaps& bitmaps, const ColumnBackgrounds& backgrounds);

    // With `refresh` set, the code columns first fill their band with white;
    // otherwise they draw over what is there.
    void updateOilStainColumn(QPainter& p, bool refresh) const;
    void updatePorosityColumn(QPainter& p, bool refresh) const;
    void updateRoundnessColumn(QPainter& p, bool refresh) const;
    void updateSortingColumn(QPainter& p, bool refresh) const;
    void updateFrameWorkColumn(QPainter& p, bool refresh) const;
    // Always redraws its rows: a half without lithology is cleared to white.
    void updateLithologyColumn(QPainter& p) const;
    // With `refresh` set, the background of the whole band is restored;
    // otherwise only 30 pixels from y - 10 (the rows around a tool's click).
    void updatePercentPorosity(QPainter& p, bool refresh, int y = 0) const;
    void updateGrainSizeColumn(QPainter& p, bool refresh, int y = 0) const;

private:
    template <typename Draw> void guarded(const char* label, Draw draw) const;
    void codeColumn(QPainter& p, bool refresh, int column, int x, SymbolFamily family,
                    std::uint8_t (DepthRecord::*code)() const) const;
    void restoreBackground(QPainter& p, const QImage& picture, int x, int width, bool refresh, int y) const;

    ColumnRows rows_;
    const SymbolBitmaps& bitmaps_;
    const ColumnBackgrounds& backgrounds_;
};

} // namespace vt::logview
