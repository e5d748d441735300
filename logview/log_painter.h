#pragma once
// The repaint of the log picture, in its fixed order: grid background, oil
// stain, porosity type, rounding, sorting, lithology with symbols, percent
// porosity, grain size, depth columns, rock index, curves, text columns.
// It paints through any QPainter (the window, an image, a printer page) and
// reads nothing but the frame it is given.

#include <array>
#include <span>

#include <QImage>
#include <QSize>

#include "logview/log_geometry.h"
#include "wellfile/depth_record.h"

class QPainter;

namespace vt::wellfile {
struct WellModel;
} // namespace vt::wellfile
namespace vt {
using namespace vt::wellfile;
} // namespace vt

namespace vt::logview {

class LogResources;

// Everything one repaint reads.
struct LogFrame {
    std::span<const DepthRecord> cache; // the window cache, element 0 = record max(0, v-11)
    int v = 0;                          // scroll value: record in the top row
    int r = 0;                          // visible rows
    double start = 0;                   // S
    double step = 1;                    // D
    QSize picture;                      // size of the log picture
    GridBackground grid = GridBackground::LinLin;
    const WellModel* model = nullptr; // the open log, for layers that read its files
    int base() const { return WindowRange{v, r}.base(); }
};

// A group of columns drawn by a later part of the window (depth columns,
// curves, texts). It is told once after each load of the window cache, before
// its first paint, so it can rebuild what it derives from the cached rows.
class LogLayer {
public:
    virtual ~LogLayer() = default;
    virtual void windowLoaded(const LogFrame&) {}
    virtual void paint(QPainter& p, const LogFrame& frame) = 0;
};

enum class LayerSlot {
    DepthColumns, // between grain size and rock index; restores its own bands
    Curves,       // over the symbol columns, in the two curve tracks
    TextColumns,  // last, over everything
};

class LogPainter {
public:
    explicit LogPainter(const LogResources& resources);

    void setLayer(LayerSlot slot, LogLayer* layer) { layers_[std::size_t(slot)] = layer; }
    LogLayer* layer(LayerSlot slot) const { return layers_[std::size_t(slot)]; }

    // After each load of the window cache: the layers rebuild on the next paint.
    void markWindowLoaded() { windowLoaded_ = true; }

    // One whole repaint of the picture.
    void paint(QPainter& p, const LogFrame& frame);

    // The grid picture copied down the picture at y = 100*k - (20*v mod 100).
    static void paintGrid(QPainter& p, const QImage& grid, int v, int pictureHeight);

private:
    const LogResources& resources_;
    std::array<LogLayer*, 3> layers_{};
    bool windowLoaded_ = true;
};

// Loads the window at scroll value v with r rows from the model's depth-record
// file and paints the whole picture into an image (tests, benchmarks, the
// screenshot of the command-line tool).
QImage renderLogImage(const WellModel& model, int v, int r, const LogResources& resources);

// The size of the log picture for r rows with the given grid.
QSize logPictureSize(const LogResources& resources, GridBackground grid, int r);

// The grid the model's curve tracks call for.
GridBackground gridBackgroundOf(const WellModel& model);

} // namespace vt::logview
