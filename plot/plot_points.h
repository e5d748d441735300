// PlotPoints: the curves of the printed log, one row at a time. Each curve file
// is read once per window of rows, not once per row; samples past the end of a
// file are no data.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "curves/curve_plotting.h"
#include "plot/canvas.h"
#include "plot/wrapped_curves.h"
#include "wellfile/wellfile.h"

namespace vt::plot {

struct PlotPointsSetup {
    const WellModel* copy = nullptr; // the print copy of the log
    double dpiX = 600, dpiY = 600;
    double pageHeight = 11;     // inches
    double trackBlockX = 3.325; // x of track 2 in the wide layout
    bool colour = true;
    int printScale = 240;
    double fontPoints = 8; // the row font, for right-aligned labels
};

class PlotPoints {
public:
    explicit PlotPoints(const PlotPointsSetup& setup);
    ~PlotPoints();

    // Forgets the last points and previous scales of every curve.
    void reset();
    // Draws one row: k the depth-record index from the top depth, xOffset the
    // layout's x offset (inches), d the depth of the row's lower edge, y that
    // edge (inches), h the row height. The ten samples of the step below d are
    // drawn from y downwards.
    void plotDataPoints(Canvas& canvas, std::int64_t k, double xOffset, double d, double y, double h,
                        bool wide);
    // The page end: closes the fill polygons of wrapped curves and hatches them.
    void endPage(Canvas& canvas);
    // The end of a log: as a page end, then the polygons are dropped.
    void finish(Canvas& canvas);

    // Track geometry in pixels, for tests and the grid.
    struct Track {
        double left = 0, width = 0;
        int decades = 4;
    };
    Track track(int number, double xOffset, bool wide) const;
    // Rows between regular scale labels.
    static int labelFactor(bool metric, int wellScale, int printScale);

private:
    struct Curve;
    struct Row;
    const std::vector<float>& samplesFor(Curve& curve, std::int64_t k);
    FilledPolygon* polygonFor(Canvas& canvas, const Curve& curve, const Track& t, double pageHeightPx);
    void drawScaleLabel(Canvas& canvas, const Curve& curve, const Track& t,
                        const std::optional<ScaleRange>& drawing, Row& row);
    void addRowPoints(Canvas& canvas, Curve& curve, const Track& t, const curveplot::CurveScale& scale,
                      bool scaleChange, FilledPolygon* polygon, Row& row);

    PlotPointsSetup setup_;
    std::vector<std::unique_ptr<Curve>> curves_; // in drawing order
    WrappedCurves wrapped_;
};

} // namespace vt::plot
