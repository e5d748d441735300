#pragma once
// The gas ratios in the log window when View, Gas Ratios is ticked: the same
// painter as the printed log, over the samples of the rows in view, in the
// gas track.

class QPainter;

namespace vt::logview {

struct LogFrame;

// Draws the ratios of the window's samples (line n of the window holds samples
// 10(v+n)+1 .. 10(v+n)+10, 2 pixels each, as the curves are drawn).
void paintGasRatios(QPainter& p, const LogFrame& frame);

} // namespace vt::logview
