/*
 * Draws the log window's geological columns through a QPainter from the rows, bitmap tables and
 * tiled backgrounds held by reference. Each update routine walks the visible rows, fetches their
 * depth records by bounds-checked index, and copies symbol pieces, rock-index text or black class
 * cells into place. Every public routine runs inside guarded, so a failure is logged under that
 * routine's label and stops only its own column. The percent-porosity and grain-size routines
 * restore their scrolled background before filling cells; the code columns and lithology clear or
 * overdraw their own bands.
 */
#include "logview/symbol_columns.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include "logview/log_geometry.h"
#include "logview/symbol_bitmaps.h"
#include "wellfile/error_log.h"

namespace vt::logview {
namespace {

// Each background picture is exactly one grid period high, so restoreBackground can tile it by
// taking positions modulo this height.
constexpr int kBackgroundHeight = kGridRepeat;

// Dotted lines set every other pixel; the tile height is even, so the dots
// stay in step where the tiles meet.
void dottedVertical(QImage& img, int x) {
    for (int y = 0; y < img.height(); y += 2)
        img.setPixel(x, y, qRgb(0, 0, 0));
}
void solidVertical(QImage& img, int x) {
    for (int y = 0; y < img.height(); ++y)
        img.setPixel(x, y, qRgb(0, 0, 0));
}
void horizontalLines(QImage& img) {
    // Draws a line every half row; only rows at a multiple of kGridRepeat are solid, and since the
    // picture is kGridRepeat high that is just its top line, which recurs once per tile.
    for (int y = 0; y < img.height(); y += kHalfRowHeight) {
        const bool solid = y % kGridRepeat == 0;
        for (int x = 0; x < img.width(); x += solid ? 1 : 2)
            img.setPixel(x, y, qRgb(0, 0, 0));
    }
}

QImage whitePicture(int width) {
    QImage img(width, kBackgroundHeight, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

const char* const kOilStainLabel = "UpdateOilStainColumn";
const char* const kPorosityLabel = "UpdatePorosityColumn";
const char* const kRoundnessLabel = "UpdateRoundnessColumn";
const char* const kSortingLabel = "UpdateSortingColumn";
const char* const kFrameWorkLabel = "UpdateFrameWorkColumn";
const char* const kLithologyLabel = "UpdateLithologyColumn";
const char* const kPercentPorosityLabel = "UpdatePercentPorosity";
const char* const kGrainSizeLabel = "UpdateGrainSizeColumn";

// Arial 8.25 points on a 96-dpi screen.
constexpr int kRockIndexFontPixels = 11;

} // namespace

QImage makePercentPorPicture() {
    // 43 pixels so that the copy of 43 brings both border lines (x 0 and 42).
    QImage img = whitePicture(43);
    horizontalLines(img);
    for (int x : {8, 15, 24, 31})
        dottedVertical(img, x);
    for (int x : {0, 42})
        solidVertical(img, x);
    return img;
}

// The right border sits at x 42 of a 45-wide picture, so columns 43 and 44 stay white.
QImage makeGrainsizePicture() {
    QImage img = whitePicture(45);
    horizontalLines(img);
    for (int x : {7, 14, 21, 28, 35})
        dottedVertical(img, x);
    for (int x : {0, 42})
        solidVertical(img, x);
    return img;
}

ColumnBackgrounds ColumnBackgrounds::make() {
    return {makePercentPorPicture(), makeGrainsizePicture()};
}

SymbolColumns::SymbolColumns(const ColumnRows& rows, const SymbolBitmaps& bitmaps,
                             const ColumnBackgrounds& backgrounds)
    : rows_(rows), bitmaps_(bitmaps), backgrounds_(backgrounds) {}

// A routine that fails is logged under its own name and ends; the columns of
// the other routines are drawn all the same.
template <typename Draw> void SymbolColumns::guarded(const char* label, Draw draw) const {
    try {
        draw();
    } catch (const std::exception& e) {
        // Anything thrown inside draw, such as element's out_of_range, ends here, so the rows
        // drawn before the throw stay on the picture.
        writeErrorLog(label, 0, e.what());
    }
}

namespace {
// An index below zero or past the cache's end throws instead of reading outside the span; guarded
// turns that into a log entry.
const DepthRecord& element(std::span<const DepthRecord> cache, int index) {
    if (index < 0 || std::size_t(index) >= cache.size()) throw std::out_of_range("Subscript out of range");
    return cache[std::size_t(index)];
}
} // namespace

// Shared body of the four one-code columns: the member-function pointer picks the record field, so
// one loop serves oil stain, porosity type, rounding and sorting.
void SymbolColumns::codeColumn(QPainter& p, bool refresh, int column, int x, SymbolFamily family,
                               std::uint8_t (DepthRecord::*code)() const) const {
    if (refresh) {
        const ColumnBand band = columnBand(column);
        p.fillRect(QRect(band.left, 0, band.width(), rows_.pictureHeight), Qt::white);
    }
    // Row i reads element base() + i, where base() is v capped at 11: with v = 4 row 0 reads
    // element 4, with v = 30 it reads element 11.
    const int b = rows_.base();
    for (int i = 0; i < rows_.r; ++i) {
        const int c = (element(rows_.cache, b + i).*code)();
        // Code 0 means the row holds no symbol; a code without a bitmap is passed over as well,
        // leaving the refresh fill or earlier drawing in place.
        if (c == 0) continue;
        // Only the top-left 10 x 10 pixels are copied, the symbol itself without any hint drawn to
        // its right.
        if (const QImage* bmp = bitmaps_.bitmap(family, c))
            p.drawImage(QPoint(x, rowTop(i) + kCodeSymbolTop), *bmp, QRect(0, 0, 10, 10));
    }
}

void SymbolColumns::updateOilStainColumn(QPainter& p, bool refresh) const {
    guarded(kOilStainLabel, [&] {
        codeColumn(p, refresh, OilStainColumn, kOilStainSymbolX, SymbolFamily::OilStain,
                   &DepthRecord::oilStain);
    });
}

void SymbolColumns::updatePorosityColumn(QPainter& p, bool refresh) const {
    guarded(kPorosityLabel, [&] {
        codeColumn(p, refresh, PorosityTypeColumn, kPorosityTypeSymbolX, SymbolFamily::PorosityType,
                   &DepthRecord::porosityType);
    });
}

void SymbolColumns::updateRoundnessColumn(QPainter& p, bool refresh) const {
    guarded(kRoundnessLabel, [&] {
        codeColumn(p, refresh, RoundingColumn, kRoundingSymbolX, SymbolFamily::Rounding,
                   &DepthRecord::rounding);
    });
}

void SymbolColumns::updateSortingColumn(QPainter& p, bool refresh) const {
    guarded(kSortingLabel, [&] {
        codeColumn(p, refresh, SortingColumn, kSortingSymbolX, SymbolFamily::Sorting, &DepthRecord::sorting);
    });
}

void SymbolColumns::updateFrameWorkColumn(QPainter& p, bool refresh) const {
    guarded(kFrameWorkLabel, [&] {
        const ColumnBand band = columnBand(RockIndexColumn);
        if (refresh) p.fillRect(QRect(band.left, 0, band.width(), rows_.pictureHeight), Qt::white);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(kRockIndexFontPixels);
        p.save();
        p.setFont(font);
        p.setPen(Qt::black);
        const int ascent = QFontMetrics(font).ascent();
        const int b = rows_.base();
        for (int i = 0; i < rows_.r; ++i) {
            const std::string_view name = rockIndexShortName(element(rows_.cache, b + i).rockIndex());
            if (name.empty()) continue;
            // drawText takes a baseline point, so adding the ascent puts the top of the letters at
            // kCodeSymbolTop, level with the symbols of the other columns.
            p.drawText(QPoint(kRockIndexTextX, rowTop(i) + kCodeSymbolTop + ascent),
                       QString::fromLatin1(name.data(), qsizetype(name.size())));
        }
        p.restore();
    });
}

void SymbolColumns::updateLithologyColumn(QPainter& p) const {
    guarded(kLithologyLabel, [&] {
        const int b = rows_.base();
        for (int i = 0; i < rows_.r; ++i) {
            const DepthRecord& rec = element(rows_.cache, b + i);
            // Each row has two halves, h 0 upper and h 1 lower, each kHalfRowHeight tall and each
            // with its own lithology and symbols.
            for (int h = 0; h < 2; ++h) {
                const Half half = h == 0 ? Half::Upper : Half::Lower;
                const int y = halfRowTop(i, h);
                if (const int c = rec.lithology(half); c != 0) {
                    // Codes without a picture (43 to 45) leave the half as it is.
                    if (const QImage* bmp = bitmaps_.bitmap(SymbolFamily::Lithology, c))
                        p.drawImage(QPoint(kLithologyX, y), *bmp,
                                    QRect(0, 0, kLithologyCopyWidth, kHalfRowHeight));
                } else {
                    // A zero lithology clears the half to white, wiping symbols left from an
                    // earlier drawing before this half's symbols are drawn.
                    p.fillRect(QRect(kLithologyX, y, kLithologyCopyWidth, kHalfRowHeight), Qt::white);
                }
                // Symbols after the lithology of the same half, over it.
                for (int k = 0; k < 3; ++k) {
                    // Slots 1 to 3 are drawn in order, so a later slot covers an earlier one where
                    // they overlap.
                    const int s = rec.symbol(half, k + 1);
                    if (s == 0) continue;
                    const QImage* bmp = bitmaps_.slotBitmap(s);
                    if (!bmp) continue;
                    // Stringers take a per-slot position and the wider kStringerScreenWidth copy;
                    // other symbols sit at a spot that also depends on the half.
                    if (isStringerCode(s))
                        p.drawImage(QPoint(stringerX(k), y), *bmp,
                                    QRect(0, 0, kStringerScreenWidth, kHalfRowHeight));
                    else
                        p.drawImage(QPoint(slotSymbolX(k, h), y), *bmp,
                                    QRect(0, 0, kSymbolScreenWidth, kHalfRowHeight));
                }
            }
        }
    });
}

// Restores a column background. Its source starts 20*v mod 100 pixels lower
// than the target, so the grid lines move with the rows; the picture is one
// period high and is copied as often as the height needs.
void SymbolColumns::restoreBackground(QPainter& p, const QImage& picture, int x, int width, bool refresh,
                                      int y) const {
    // Without refresh only a 30-pixel strip is restored: y = 45 gives pixels 35 to 64, and y = 5
    // is clamped to 0 to 29.
    int top = 0, bottom = rows_.pictureHeight;
    if (!refresh) {
        top = std::max(0, y - 10);
        bottom = top + 30;
    }
    const int shift = gridShift(rows_.v);
    for (int t = top; t < bottom;) {
        // For a 100-pixel picture and a shift of 40 from top 0: the first copy takes source rows
        // 40 to 99 into 0 to 59, then sy wraps to 0 and whole periods follow, the last one cut
        // short at bottom.
        const int sy = (t + shift) % kBackgroundHeight;
        const int h = std::min(kBackgroundHeight - sy, bottom - t);
        p.drawImage(QRect(x, t, width, h), picture, QRect(0, sy, width, h));
        t += h;
    }
}

void SymbolColumns::updatePercentPorosity(QPainter& p, bool refresh, int y) const {
    guarded(kPercentPorosityLabel, [&] {
        restoreBackground(p, backgrounds_.PercentPor, kPercentPorosityX, kPercentPorosityCopyWidth, refresh,
                          y);
        // The background goes down before the cells, so a class that was cleared disappears;
        // without refresh only the strip around y is restored, while every row's cells are filled
        // again.
        const int b = rows_.base();
        for (int i = 0; i < rows_.r; ++i) {
            const DepthRecord& rec = element(rows_.cache, b + i);
            for (int h = 0; h < 2; ++h) {
                const int bits = rec.porosity(h == 0 ? Half::Upper : Half::Lower);
                // Classes count from 1, bit j - 1 marking class j: a value of 5 (binary 101)
                // blacks the cells of classes 1 and 3.
                for (int j = 1; j <= kPorosityClasses; ++j)
                    if (bits & (1 << (j - 1)))
                        p.fillRect(QRect(percentPorosityCellX(j), halfRowTop(i, h), kPorosityCellWidth,
                                         kHalfRowHeight),
                                   Qt::black);
            }
        }
    });
}

void SymbolColumns::updateGrainSizeColumn(QPainter& p, bool refresh, int y) const {
    guarded(kGrainSizeLabel, [&] {
        restoreBackground(p, backgrounds_.Grainsize, kGrainSizeX, kGrainSizeCopyWidth, refresh, y);
        const int b = rows_.base();
        for (int i = 0; i < rows_.r; ++i) {
            const DepthRecord& rec = element(rows_.cache, b + i);
            for (int h = 0; h < 2; ++h) {
                const int bits = rec.grainSize(h == 0 ? Half::Upper : Half::Lower);
                // Grain classes count from 0, bit j marking class j: a value of 6 (binary 110)
                // blacks cells 1 and 2.
                for (int j = 0; j < kGrainClasses; ++j)
                    if (bits & (1 << j))
                        p.fillRect(
                            QRect(grainSizeCellX(j), halfRowTop(i, h), kGrainCellWidth, kHalfRowHeight),
                            Qt::black);
            }
        }
    });
}

} // namespace vt::logview
