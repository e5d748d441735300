#pragma once
// The curves of the log window: every displayed curve of the log list in its
// track, read from its curve file for the rows in view only, reduced to the
// points its samples-per-line setting asks for, mapped through the scale in
// force at each line, with the scale labels, the annotations of values off
// scale and the hatched overflow of wrapped curves.

#include <vector>

#include "curves/curve_plotting.h"
#include "logview/log_painter.h"
#include "plot/wrapped_curves.h"

class QPainter;

namespace vt::logview {

// The error-log label of everything drawn while the log window paints.
inline constexpr const char* kPaintLabel = "MainScreen.Picture2_paint";

// Screen geometry of the two curve tracks (pixels of the log picture).
struct CurveTrack {
    int origin;                             // a: left edge
    int width;                              // W
    int leftValueX;                         // where the left scale value is written
    int labelX;                             // where the label and units are written
    int rightEdge;                          // right scale value and annotations end here
    static const CurveTrack& of(int track); // 1 or 2
};

class CurvePainter final : public LogLayer {
public:
    void paint(QPainter& p, const LogFrame& frame) override;

    // The collection of the screen's fill polygons (emptied after each paint).
    WrappedCurves& wrappedCurves() { return wrapped_; }

    // View, Gas Ratios: the gas ratios over the curves of the gas track.
    bool gasRatios = false;

private:
    WrappedCurves wrapped_;
};

} // namespace vt::logview
