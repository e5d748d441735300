/*
 * Drives one whole repaint of the log picture. The grid copies come first, then the symbol columns
 * built over the frame's cached rows, with the three optional layers called in their slots between
 * those columns. Each layer's windowLoaded runs once, at the start of the first paint after
 * markWindowLoaded. renderLogImage builds its own cache, frame, painter and layers to paint one
 * picture off screen.
 */
#include "logview/log_painter.h"

#include <QPainter>

#include "logview/log_layers.h"
#include "logview/log_resources.h"
#include "logview/symbol_columns.h"
#include "logview/window_cache.h"
#include "wellfile/wellfile.h"

namespace vt::logview {

LogPainter::LogPainter(const LogResources& resources) : resources_(resources) {}

void LogPainter::paintGrid(QPainter& p, const QImage& grid, int v, int pictureHeight) {
    const int copies = gridCopyCount(v, pictureHeight);
    for (int k = 0; k < copies; ++k)
        p.drawImage(QPoint(0, gridCopyY(v, k)), grid);
}

void LogPainter::paint(QPainter& p, const LogFrame& frame) {
    // The flag starts true, so a new painter tells its layers before its first paint. Empty slots
    // are skipped.
    if (windowLoaded_) {
        for (LogLayer* layer : layers_)
            if (layer) layer->windowLoaded(frame);
        windowLoaded_ = false;
    }
    auto drawLayer = [&](LayerSlot slot) {
        // Each layer paints between save and restore, so pen, brush or clip changes it makes do
        // not reach the columns painted after it.
        if (LogLayer* layer = layers_[std::size_t(slot)]) {
            p.save();
            layer->paint(p, frame);
            p.restore();
        }
    };

    paintGrid(p, resources_.grid(frame.grid), frame.v, frame.picture.height());

    const ColumnRows rows{frame.cache, frame.v, frame.r, frame.picture.height()};
    const SymbolColumns columns(rows, resources_.symbols(), resources_.backgrounds());
    // The code columns and the lithology draw over the grid just drawn; the
    // bit-set columns, the depth columns and the rock index restore their own
    // bands first.
    columns.updateOilStainColumn(p, false);
    columns.updatePorosityColumn(p, false);
    columns.updateRoundnessColumn(p, false);
    columns.updateSortingColumn(p, false);
    columns.updateLithologyColumn(p);
    // Percent porosity is painted after the lithology, so it owns pixels 326 and 327, which the
    // two bands share.
    columns.updatePercentPorosity(p, true);
    columns.updateGrainSizeColumn(p, true);
    drawLayer(LayerSlot::DepthColumns);
    columns.updateFrameWorkColumn(p, true);
    drawLayer(LayerSlot::Curves);
    drawLayer(LayerSlot::TextColumns);
}

QSize logPictureSize(const LogResources& resources, GridBackground grid, int r) {
    return {resources.pictureWidth(grid), pictureHeightForRows(r)};
}

GridBackground gridBackgroundOf(const WellModel& model) {
    return gridBackgroundFor(model.curves.trackIsLogarithmic(1), model.curves.trackIsLogarithmic(2));
}

QImage renderLogImage(const WellModel& model, int v, int r, const LogResources& resources) {
    WindowCache cache;
    // The upper bound r + 10 gives r + 11 cache elements, which leaves room for the eleven rows
    // above the window. A closed model's cache is reset to that bound instead of loaded.
    const int upperBound = r + 10;
    if (model.isOpen())
        cache.load(model.paths, v, upperBound);
    else
        cache.reset(upperBound);

    LogFrame frame;
    frame.cache = cache.records();
    frame.v = v;
    frame.r = r;
    frame.start = model.start();
    frame.step = model.step;
    frame.grid = gridBackgroundOf(model);
    frame.picture = logPictureSize(resources, frame.grid, r);
    frame.model = &model;

    // The image starts white, so anything the grid copies do not cover stays white.
    QImage image(frame.picture, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    LogPainter painter(resources);
    LogLayers layers(resources);
    // The painter keeps raw pointers to the layers. Both are locals here, so the pointers stay
    // valid through paint.
    layers.attachTo(painter);
    painter.paint(p, frame);
    return image;
}

} // namespace vt::logview
