#pragma once
// Annotations drawn over their curve's track, on screen and on paper alike: a
// rectangular one as a box from its base to its top value between its depths,
// a contour one as an outline at its base value (a line at the base with short
// ends towards the track's left edge), thin and in the curve's colour. The
// log is drawn a row at a time, so each row draws its own part: a change of
// scale within an annotation is followed where it happens.

#include <string>
#include <vector>

#include "curves/curve_plotting.h"
#include "editing/annotations.h"
#include "plot/canvas.h"
#include "wellfile/wellfile.h"

namespace vt::plot {

// One annotation with its curve's drawing: where and how its values land.
struct AnnotationMark {
    editing::Annotation annotation;
    int track = 1;
    Colour colour = kBlack;
    curveplot::ScaleTable scales{};
    bool linear = true;
    std::string units; // for the multiplier of a logarithmic curve
};

// The annotations of the log whose curve is displayed, in the order of the
// file. A missing or unreadable file gives none (an unreadable one is noted
// in the error log under `routine`).
std::vector<AnnotationMark> annotationMarks(const WellModel& m, bool colour, const char* routine);

// Where the track of a mark lies on the surface, in pixels of the canvas.
struct MarkTrack {
    double left = 0, width = 0;
    int decades = 4;
    double unitsPerPixel = 1; // what valueToX counts in per pixel of the track width
    curveplot::Surface surface = curveplot::Surface::Paper;
};

// Draws the part of each mark between the depths `top` and `bottom` of one
// row, which spans y0..y1 pixels. trackOf gives a mark's track or a width of
// 0 when the track is not drawn.
template <class TrackOf>
void drawAnnotationRow(Canvas& c, const std::vector<AnnotationMark>& marks, double top, double bottom,
                       double y0, double y1, TrackOf&& trackOf);

// The legend's words for one annotation: ".GAMMA 1000.00-1050.50 20 to 35".
std::string annotationLegendText(const editing::Annotation& a);

// The drawing of one row of one mark (what the template calls).
void drawAnnotationPart(Canvas& c, const AnnotationMark& mark, const MarkTrack& t, double top, double bottom,
                        double y0, double y1);

template <class TrackOf>
void drawAnnotationRow(Canvas& c, const std::vector<AnnotationMark>& marks, double top, double bottom,
                       double y0, double y1, TrackOf&& trackOf) {
    for (const AnnotationMark& m : marks) {
        const MarkTrack t = trackOf(m.track);
        if (t.width > 0) drawAnnotationPart(c, m, t, top, bottom, y0, y1);
    }
}

} // namespace vt::plot
