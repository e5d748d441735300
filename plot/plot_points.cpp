/*
 * Draws the curves of a printed log onto a Canvas, one depth row at a time. The constructor picks
 * each displayed catalogue curve in drawing order and fixes its colour, pen, track, scale table
 * and sample file. For each row, plotDataPoints works out every curve's scale, draws any scale
 * label, and adds the row's points to the curve's pending strokes and, for wrapped curves, to a
 * fill polygon. Strokes pile up across rows and are drawn only by endPage, which also outputs the
 * wrapped polygons; finish does the same and then drops them.
 */
#include "plot/plot_points.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "wellfile/curve_catalogue.h"
#include "wellfile/curve_file.h"
#include "wellfile/error_log.h"
#include "wellfile/file_io.h"
#include "wellfile/numbers.h"
#include "wellfile/text_fields.h"

namespace vt::plot {

namespace {
// Each row takes ten samples, so one window covers 2048 rows of a curve.
constexpr std::int64_t kSampleWindow = 10 * 2048; // samples read at once per curve
constexpr int kPasses = 5;                        // a printed curve is drawn five times, a pixel apart
} // namespace

// Settings fixed by the constructor, plus state carried from row to row and page to page.
struct PlotPoints::Curve {
    std::string extension;
    const CurvePropertyRecord* property = nullptr;
    curveplot::ScaleTable scales;
    Colour colour;
    int track = 1;
    bool linear = true;
    bool wrapped = false;
    double multiplier = 1;
    Pen pen;
    fs::path file;
    std::int64_t fileSamples = 0;
    // The window of samples in memory.
    std::int64_t first = 0;
    std::vector<float> samples;
    // The ten samples of the current row; samplesFor returns it by reference, so the next call for
    // the same curve overwrites it.
    std::vector<float> row = std::vector<float>(10);
    // Memory between rows.
    // Cleared, a curve starts with its first scale counted as a change, so it
    // begins with a vertical stroke instead of a line from the track's edge.
    double lastX = 0;
    std::pair<double, double> previousScale{0, 0};
    // Strokes collected since the last page end, one polyline per pass.
    std::vector<std::vector<std::vector<Point>>> strokes =
        std::vector<std::vector<std::vector<Point>>>(kPasses);
    // True while the last point ended a drawn segment, so the next row can extend the same
    // polyline; off-track points and page ends set it false.
    bool strokeOpen = false;
    // The track's column over the whole page height, set on every row and used when the strokes
    // are flushed.
    Rect clip;
};

// Non-metric logs always give 2. Metric logs look up the well scale w and print scale s, e.g. w=48
// with s=600 gives 10; combinations not listed give 1.
int PlotPoints::labelFactor(bool metric, int w, int s) {
    if (!metric) return 2;
    if (w == 48) {
        if (s == 240 || s == 200) return 5;
        if (s == 600 || s == 500) return 10;
        if (s == 1200) return 25;
        return 1;
    }
    if (w == 200 || w == 240) {
        if (s == 600 || s == 500) return 2;
        if (s == 1200) return 5;
        return 1;
    }
    if (w == 500 || w == 600) return s == 1200 ? 2 : 1;
    return 1;
}

// Property points into the model behind setup_.copy, so that model must outlive this object. Blank
// extensions, extensions not in the catalogue and curves that are not displayed are skipped. A
// missing file gives fileSamples 0, so every sample of that curve reads as null.
PlotPoints::PlotPoints(const PlotPointsSetup& setup) : setup_(setup) {
    const WellModel& m = *setup_.copy;
    const auto entries = m.curves.logList.curves();
    std::vector<std::string> extensions;
    for (const auto& e : entries)
        extensions.push_back(e.extension);
    for (std::size_t i : curveplot::curveDrawingOrder(extensions)) {
        const std::string ext = trimBlanks(entries[i].extension);
        if (ext.empty()) continue;
        const int index = catalogueIndex(ext);
        if (index < 0) continue;
        const CurvePropertyRecord& p = m.curves.property(index);
        if (!p.displayed()) continue;
        auto c = std::make_unique<Curve>();
        c->extension = ext;
        c->property = &p;
        c->scales = curveplot::ScaleTable::of(p);
        const auto cc = curveplot::curveColor(ext, p.colour());
        c->colour = setup_.colour ? Colour{cc.r, cc.g, cc.b} : kBlack;
        c->track = p.track();
        c->linear = p.linear();
        c->wrapped = p.wrap();
        c->multiplier =
            c->linear ? 1 : curveplot::logMultiplier(ext, c->track, p.units(), curveplot::Surface::Paper);
        // The stored style is clamped to 0..4 before it is cast; style 0 draws 4 pixels wide and
        // the others 1.
        const int style = std::clamp<int>(p.lineStyle(), 0, 4);
        c->pen = Pen{style == 0 ? 4.0 : 1.0, LineStyle(style), c->colour};
        c->file = m.file(ext);
        c->fileSamples = fileExists(c->file) ? sampleCount(c->file) : 0;
        curves_.push_back(std::move(c));
    }
}

PlotPoints::~PlotPoints() = default;

// Leaves the pending strokes and sample windows alone.
void PlotPoints::reset() {
    for (auto& c : curves_) {
        c->lastX = 0;
        c->previousScale = {0, 0};
    }
}

// In the narrow layout every track starts at xOffset and is 3.125 inches wide (1875 px at 600
// dpi). In the wide layout track 2 sits trackBlockX further right, 2.69 inches wide with 5
// decades, and other tracks are 2.825 inches wide.
PlotPoints::Track PlotPoints::track(int number, double xOffset, bool wide) const {
    if (!wide) return {xOffset * setup_.dpiX, 3.125 * setup_.dpiX, 4};
    if (number == 2) return {(xOffset + setup_.trackBlockX) * setup_.dpiX, 2.69 * setup_.dpiX, 5};
    return {xOffset * setup_.dpiX, 2.825 * setup_.dpiX, 4};
}

// Row k uses samples 10k+1 through 10k+10. When they are not all inside the window, the window is
// reloaded from 40 samples earlier, clamped at 0. For example, k=3000 gives from=30001 and
// first=29961, so the window holds samples 29961 to 50440.
const std::vector<float>& PlotPoints::samplesFor(Curve& c, std::int64_t k) {
    const std::int64_t from = 10 * k + 1;
    if (from < c.first || from + 10 > c.first + std::int64_t(c.samples.size())) {
        c.first = std::max<std::int64_t>(0, from - 40);
        c.samples.assign(std::size_t(kSampleWindow), kNullSample);
        // A window that starts at or past the file's end reads nothing and stays all null.
        const std::int64_t available = std::min<std::int64_t>(kSampleWindow, c.fileSamples - c.first);
        if (available > 0) {
            // Samples past the end of the file hold no data: they stay null, never 0.
            const auto read = readSamples(c.file, c.first, std::size_t(available));
            std::copy(read.begin(), read.end(), c.samples.begin());
        }
    }
    for (int i = 0; i < 10; ++i)
        c.row[std::size_t(i)] = c.samples[std::size_t(from - c.first + i)];
    return c.row;
}

namespace {

// Positive values get a leading space; zero and negative values do not.
std::string valueText(double v) {
    std::string s = shortestNumber(v);
    return v > 0 ? " " + s : s;
}

// Changes no clip when nothing is pending. Polylines with fewer than two points are dropped, and
// every pass is emptied, so the next page starts clean.
void flushStrokes(Canvas& canvas, std::vector<std::vector<std::vector<Point>>>& strokes, const Pen& pen,
                  Rect clip) {
    bool any = false;
    for (const auto& pass : strokes)
        any = any || !pass.empty();
    if (!any) return;
    canvas.setClip(clip);
    for (auto& pass : strokes) {
        for (const auto& line : pass)
            if (line.size() >= 2) canvas.drawPolyline(line, pen);
        pass.clear();
    }
    canvas.clearClip();
}

} // namespace

// What the curves of one row share: where it is, and how far the labels and
// off-scale values of each track have been pushed along.
struct PlotPoints::Row {
    std::int64_t k = 0;
    double d = 0, y = 0, h = 0;
    double step = 1;
    bool regularLabel = false;
    Font font;
    // Indexed by the curve's track number and shared by every curve of that track in the row, so
    // labels of several curves stack.
    double labelOffset[3] = {0, 0, 0};
    double annotationWidth[3] = {0, 0, 0};
};

void PlotPoints::plotDataPoints(Canvas& canvas, std::int64_t k, double xOffset, double d, double y, double h,
                                bool wide) {
    // Any exception is logged, the clip is cleared, and the row's remaining curves are skipped.
    try {
        const WellModel& m = *setup_.copy;
        Row row;
        row.k = k;
        row.d = d;
        row.y = y;
        row.h = h;
        row.step = m.step > 0 ? m.step : 1;
        const int a =
            labelFactor(trimBlanks(m.header.depthUnits()) == "meter", m.header.scale(), setup_.printScale);
        // For example, a=10 with step 0.5 gives 2500, so only rows where round(d*10) is a multiple
        // of 2500 carry a regular label, which is every 250 depth units.
        const long long labelEvery = std::max<long long>(1, std::llround(a * 500 * row.step));
        row.regularLabel = static_cast<long long>(std::trunc(d * 10 + 0.5)) % labelEvery == 0;
        row.font = Font{"Arial", setup_.fontPoints, false, false};
        const double pageHeightPx = setup_.pageHeight * setup_.dpiY;

        for (auto& cp : curves_) {
            Curve& c = *cp;
            // The narrow layout has no room for track 2.
            if (!wide && c.track == 2) continue;
            const Track t = track(c.track, xOffset, wide);
            c.clip = Rect{t.left, 0, t.left + t.width, pageHeightPx};
            FilledPolygon* polygon = c.wrapped ? polygonFor(canvas, c, t, pageHeightPx) : nullptr;

            // The scale the row is drawn with, and whether it changed since the last row.
            const auto drawing = curveplot::drawingScale(c.scales, d);
            // A row with no drawing scale is recorded as {-1, -1}, so moving into or out of a
            // scale counts as a change.
            const std::pair<double, double> lr =
                drawing ? std::pair{drawing->left, drawing->right} : std::pair{-1.0, -1.0};
            const bool scaleChange = c.previousScale != lr;
            c.previousScale = lr;
            const curveplot::CurveScale scale = c.linear ? curveplot::CurveScale::linearOf(drawing)
                                                         : curveplot::CurveScale::logarithmic(c.multiplier);
            drawScaleLabel(canvas, c, t, drawing, row);
            addRowPoints(canvas, c, t, scale, scaleChange, polygon, row);
        }
    } catch (const std::exception& e) {
        writeErrorLog("PlotDataPoints", 0, e.what());
        canvas.clearClip();
    }
}

// The fill polygon of a wrapped curve, made at its first row of the page.
FilledPolygon* PlotPoints::polygonFor(Canvas& canvas, const Curve& c, const Track& t, double pageHeightPx) {
    // Polygons are keyed by extension and made once, clipped to the track's column.
    FilledPolygon* polygon = wrapped_.item(c.extension);
    if (!polygon) {
        auto p = std::make_unique<FilledPolygon>();
        p->Color = c.colour;
        p->Name = c.extension;
        p->hdc = &canvas;
        p->FillStyle = c.property->fillStyle();
        p->XOffset = std::int32_t(t.width);
        p->createClippingRegion(std::int32_t(t.left), 0, std::int32_t(t.left + t.width),
                                std::int32_t(pageHeightPx));
        wrapped_.add(std::move(p));
        polygon = wrapped_.item(c.extension);
    }
    // Whenever the polygon holds no points, the fixed point (-400, -2000) is put in before the
    // row's points.
    if (polygon->count() == 0) polygon->addPoint(-400, -2000);
    return polygon;
}

// The scale label of a row: at a scale ending at the row's foot, one starting
// at its top, or at every regular label row for the scale the row lies inside.
void PlotPoints::drawScaleLabel(Canvas& canvas, const Curve& c, const Track& t,
                                const std::optional<ScaleRange>& drawing, Row& row) {
    const double dpiX = setup_.dpiX, dpiY = setup_.dpiY;
    const double d = row.d, step = row.step;
    std::optional<ScaleRange> labelScale;
    bool labelChange = false;
    double& offset = row.labelOffset[c.track];
    // The first interval that matches decides the label. An interval ending one step below d moves
    // the label up 0.1 inch; at 600 dpi the first such label sits at 54-60 = -6 px. An interval
    // starting at d moves it down 0.11 inch, but on a regular label row the scan goes on. An
    // interval containing d uses the row's drawing scale.
    for (const auto& iv : c.scales.intervals) {
        if (!iv.range) continue;
        const double from = std::trunc(iv.from), to = std::trunc(iv.to);
        if (std::fabs(to - (d + step)) <= step / 2) {
            labelScale = iv.range;
            labelChange = true;
            if (offset == 0) offset = 0.09 * dpiY;
            offset -= 0.1 * dpiY;
            break;
        }
        if (std::fabs(from - d) <= step / 2) {
            labelScale = iv.range;
            if (!row.regularLabel) {
                labelChange = true;
                if (offset == 0) offset = -0.09 * dpiY;
                offset += 0.11 * dpiY;
                break;
            }
            continue;
        }
        if (from < d && d < to && !labelChange) {
            // Inside: the interval the row is drawn with.
            labelScale = drawing;
            break;
        }
    }
    // Draws nothing unless the row has a scale change or is a regular label row.
    if (!labelChange && !row.regularLabel) return;
    const double ly = row.y * dpiY + offset;
    curveplot::LabelScale ls;
    ls.scale = labelScale;
    const auto values = curveplot::labelValues(ls, c.linear, c.multiplier, c.track);
    canvas.drawText({t.left, ly}, values.left ? valueText(*values.left) : std::string("No Scale"), row.font,
                    c.colour);
    canvas.drawText({t.left + t.width / 3, ly}, curveplot::scaleLabelText(*c.property), row.font, c.colour);
    if (values.right) {
        const std::string r = valueText(*values.right);
        // The right value is right-aligned by an estimated width of fontPoints*dpiX/135 per
        // character: 8 points at 600 dpi is about 35.6 px a character.
        const double start = t.left + t.width - dpiX * setup_.fontPoints * double(r.size()) / 135;
        canvas.drawText({start, ly}, r, row.font, c.colour);
    }
    // A regular label pushes the next label of this track down 0.11 inch.
    if (!labelChange) offset += 0.11 * dpiY;
}

// Points of the row, from its lower edge down one row height, into the
// curve's strokes (and its fill polygon when wrapped).
void PlotPoints::addRowPoints(Canvas& canvas, Curve& c, const Track& t, const curveplot::CurveScale& scale,
                              bool scaleChange, FilledPolygon* polygon, Row& row) {
    const double dpiX = setup_.dpiX, dpiY = setup_.dpiY;
    const auto& samples = samplesFor(c, row.k);
    const std::vector<float> points =
        curveplot::linePoints(samples, c.property->samplesPerLine(), c.property->plotMode());
    // Each point covers group samples of the row; two points give group 5, so each point spans
    // half the row height.
    const int group = points.empty() ? 10 : 10 / int(points.size());
    double y0 = row.y * dpiY;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double v = points[i];
        const double y1 = y0 + group * row.h / 10 * dpiY;
        double x = curveplot::valueToX(v, scale, t.width, t.decades, 1, curveplot::Surface::Paper);
        // Off-scale values of curves that are not wrapped are written as text, moved left from the
        // track's right edge by 1/16 inch per character, adding up along the row for each track.
        if (!c.wrapped && curveplot::isOffScale(v, scale, c.track, curveplot::Surface::Paper)) {
            const std::string text = shortestNumber(v);
            row.annotationWidth[c.track] += 0.0625 * dpiX * double(text.size());
            canvas.drawText({t.left + t.width - row.annotationWidth[c.track], y1}, text, row.font, c.colour);
        }
        double lastX = c.lastX;
        // Only curves that are not wrapped are held at the right edge; a negative x on either end
        // breaks the stroke below.
        if (!c.wrapped) {
            x = std::min(x, t.width);
            lastX = std::min(lastX, t.width);
        }
        const bool firstOfChange = scaleChange && i == 0;
        if (x >= 0 && lastX >= 0) {
            // Each pass is offset one more pixel in both x and y, which thickens the printed line.
            for (int g = 0; g < kPasses; ++g) {
                auto& pass = c.strokes[std::size_t(g)];
                const double px = t.left + x + g, plx = t.left + lastX + g, py0 = y0 + g, py1 = y1 + g;
                auto continueAt = [&](Point p) {
                    // Rows meet where the last one ended, so a curve stays one
                    // polyline from page end to page end.
                    if (!c.strokeOpen || pass.empty() || pass.back().empty() ||
                        std::fabs(pass.back().back().x - p.x) > 0.01 ||
                        std::fabs(pass.back().back().y - p.y) > 0.01)
                        pass.push_back({p});
                };
                // After a scale change only a vertical stroke is drawn at the new x, without
                // joining the old x. Otherwise step mode draws across at y0 and then down, and
                // point-to-point mode draws a diagonal.
                if (firstOfChange) {
                    pass.push_back({{px, py0}});
                    pass.back().push_back({px, py1});
                } else if (!c.property->pointToPoint()) {
                    continueAt({plx, py0});
                    pass.back().push_back({px, py0});
                    pass.back().push_back({px, py1});
                } else {
                    continueAt({plx, py0});
                    pass.back().push_back({px, py1});
                }
            }
            c.strokeOpen = true;
            // The polygon gets the same shape once, with no pass offsets and coordinates cut to
            // whole pixels.
            if (polygon) {
                if (firstOfChange || !c.property->pointToPoint()) {
                    polygon->addPoint(std::int32_t(t.left + x), std::int32_t(y0));
                    polygon->addPoint(std::int32_t(t.left + x), std::int32_t(y1));
                } else {
                    polygon->addPoint(std::int32_t(t.left + x), std::int32_t(y1));
                }
            }
        } else {
            c.strokeOpen = false;
            // Off-track points still extend the fill polygon, at the row's lower y.
            if (polygon) polygon->addPoint(std::int32_t(t.left + x), std::int32_t(y1));
        }
        // The unclamped x is kept, so clamping applies again on the next row.
        c.lastX = x;
        y0 = y1;
    }
}

// Strokes are drawn once per page, each curve under its own clip; strokeOpen is reset so the next
// page begins a new polyline.
void PlotPoints::endPage(Canvas& canvas) {
    for (auto& c : curves_) {
        flushStrokes(canvas, c->strokes, c->pen, c->clip);
        c->strokeOpen = false;
    }
    // Wrapped curves work in twips, 1440 per inch: at 600 dpi that is 2.4 twips per pixel, and an
    // 11-inch page is 15840 twips.
    const double twipsPerPixel = 1440.0 / setup_.dpiY;
    wrapped_.doEndPoints(setup_.pageHeight * 1440, twipsPerPixel);
    wrapped_.outputCurve();
}

void PlotPoints::finish(Canvas& canvas) {
    endPage(canvas);
    wrapped_.clearCurves();
}

} // namespace vt::plot
