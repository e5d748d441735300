// The screen's symbol and grid bitmaps. Each symbol picture is drawn by our own
// vector painters at screen size - symbol at the left, a short written hint to
// its right - and written once into the program folder under its file name, so
// a user may replace any picture with one of their own.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include <QImage>
#include <QString>
#include <QStringList>

#include "wellfile/symbol_vocabulary.h"

namespace vt::logview {

// Full picture of a code as its picture file holds it: 10 pixels high and as
// wide as the family's wide form (lithology 115, the others 45 or 50).
// A null image for codes that have no picture.
QImage renderSymbolPicture(SymbolFamily family, int code);

// Log window backgrounds: one per combination of linear and logarithmic tracks.
enum class GridKind { LinLin, LinLog, LogLin, LogLog };
inline constexpr int kGridPictureWidth = 962;  // the log extends as far as its background
inline constexpr int kGridPictureHeight = 100; // five rows; the picture repeats down the log
QString gridPictureName(GridKind kind);
GridKind gridKindFor(bool track1Logarithmic, bool track2Logarithmic);
QImage renderGridPicture(GridKind kind);

// Every picture file name the program folder needs (symbols and grids), once each.
QStringList symbolPictureNames();

struct EnsureReport {
    QStringList written; // names of the files made now
    QStringList failed;  // names that could not be written
};

// Writes every missing symbol and grid picture into folder (created when
// missing). Existing files are left as they are.
EnsureReport ensureSymbolBitmaps(const QString& folder);

// The left W x 10 pixels of a picture, padded with white when the picture is
// smaller than that.
QImage cropSymbolPicture(const QImage& picture, SymbolFamily family, bool hints);

// Loads a code's picture from folder and crops it; null when the family keeps
// no bitmap for the code or the file cannot be read.
QImage loadSymbolBitmap(const QString& folder, SymbolFamily family, int code, bool hints);

// The bitmap tables of the symbol menus and the log, one per family, indexed
// by menu position.
class SymbolBitmaps {
public:
    // Receives the routine label and the error description of a missing picture.
    using ErrorSink = std::function<void(std::string_view routine, std::string_view description)>;

    // Start-up: every family.
    void buildAll(const QString& folder, bool hints, const ErrorSink& onError);
    // "Symbol Hints" toggled: every family but stringers and textures, which
    // keep the form built at start-up.
    void applyHints(const QString& folder, bool hints, const ErrorSink& onError);
    // One family: a missing picture is reported and the rest of the family skipped.
    void buildFamily(SymbolFamily family, const QString& folder, bool hints, const ErrorSink& onError);

    // Null when there is no bitmap for the code.
    const QImage* bitmap(SymbolFamily family, int code) const;
    // Bitmap of a symbol slot code of a depth record (accessory, stringer or texture, fossil).
    const QImage* slotBitmap(int slotCode) const;

private:
    std::vector<std::vector<QImage>> tables_ = std::vector<std::vector<QImage>>(11);
};

} // namespace vt::logview
