#pragma once
// The pictures the log window draws from, prepared once: the symbol bitmap
// tables, the four grid backgrounds and the two column backgrounds.

#include <array>
#include <memory>

#include <QImage>
#include <QString>

#include "logview/log_geometry.h"
#include "logview/symbol_bitmaps.h"
#include "logview/symbol_columns.h"

namespace vt::logview {

class LogResources {
public:
    LogResources();

    // Writes any missing symbol or grid picture into the program folder, then
    // builds the symbol tables (wide form with `hints`) and reads the grid
    // pictures from it. A missing symbol picture is logged under its family's
    // label; a grid picture that cannot be read is drawn by our own code.
    void load(const QString& programFolder, bool hints = true);

    // The main window keeps the tables its symbol menus show; the log then
    // draws from the same bitmaps, so a "Symbol Hints" rebuild reaches both.
    void setSharedSymbols(const SymbolBitmaps* shared) { shared_ = shared; }
    const SymbolBitmaps& symbols() const { return shared_ ? *shared_ : own_; }

    const QImage& grid(GridBackground g) const { return grids_[std::size_t(g)]; }
    // Width of the log picture: the grid picture decides how far the log extends.
    int pictureWidth(GridBackground g) const { return grid(g).width(); }
    const ColumnBackgrounds& backgrounds() const { return backgrounds_; }
    bool loaded() const { return loaded_; }

private:
    SymbolBitmaps own_;
    const SymbolBitmaps* shared_ = nullptr;
    std::array<QImage, 4> grids_;
    ColumnBackgrounds backgrounds_;
    bool loaded_ = false;
};

} // namespace vt::logview
