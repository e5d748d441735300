#pragma once
// The later columns of the log window, owned together: the depth columns,
// the curves and the text columns, joined to a repaint in their slots.

#include "logview/curve_painter.h"
#include "logview/depth_column_painter.h"
#include "logview/log_painter.h"
#include "logview/text_columns.h"

namespace vt::logview {

struct LogLayers {
    explicit LogLayers(const LogResources& resources) : depthColumns(resources) {}
    LogLayers(const LogLayers&) = delete;
    LogLayers& operator=(const LogLayers&) = delete;

    void attachTo(LogPainter& painter) {
        painter.setLayer(LayerSlot::DepthColumns, &depthColumns);
        painter.setLayer(LayerSlot::Curves, &curves);
        painter.setLayer(LayerSlot::TextColumns, &texts);
    }

    DepthColumnPainter depthColumns;
    CurvePainter curves;
    TextColumns texts;
};

} // namespace vt::logview
