/*
 * Paints the curve tracks of the log window with Qt. paint gathers the log list's curves and draws
 * annotation marks behind them. It then calls paintCurve for each displayed curve in
 * curveDrawingOrder. paintCurve reads the lines in view from the curve file, maps each point
 * through the scale in force at its line, and sends all the segments to one drawLines call. Scale
 * labels and off-scale values are queued as PendingText and written last on an opaque background.
 * Wrapped curves also feed a FilledPolygon held in wrapped_, which is output and emptied at the
 * end of every paint.
 */
#include "logview/curve_painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <memory>
#include <span>
#include <string>

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include "logview/gas_ratio_view.h"
#include "plot/annotation_marks.h"
#include "plot/canvas.h"
#include "wellfile/curve_file.h"
#include "wellfile/error_log.h"
#include "wellfile/numbers.h"
#include "wellfile/text_fields.h"
#include "wellfile/wellfile.h"
#include "widgets/qt_text.h"

namespace vt::logview {
namespace {

using namespace vt::curveplot;

constexpr double kTpx = kTwipsPerPixel;
constexpr int kLabelLineHeight = 11; // labels of one line stack this far apart
constexpr int kCharWidth = 6;        // right-aligned values assume this width per character
constexpr int kPasses = 3;           // curves are drawn three pixels thick

// Index 0 serves track 1 and index 1 serves track 2, as CurveTrack::of picks them.
const std::array<CurveTrack, 2> kTracks{{{0, 200, 0, 66, 200}, {711, 250, 715, 794, 959}}};

// Arial 8.25 points on a 96-dpi screen, like every text of the log picture.
QFont labelFont() {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(11);
    return f;
}

// Codes 1 to 4 choose a Qt dash pattern. Any other code, 0 or negative included, draws solid.
Qt::PenStyle penStyleOf(int lineStyle) {
    switch (lineStyle) {
    case 1:
        return Qt::DashLine;
    case 2:
        return Qt::DotLine;
    case 3:
        return Qt::DashDotLine;
    case 4:
        return Qt::DashDotDotLine;
    default:
        return Qt::SolidLine;
    }
}

// Twips from the track's left edge to pixels of the picture. A damaged curve
// file may hold any float; the position stays a small whole number whatever
// it reads (not-a-number lies far left, where nothing is drawn).
int toPixel(double twips) {
    if (std::isnan(twips)) return -100000;
    return int(std::lround(std::clamp(twips, -1e8, 1e8) / kTpx));
}

// A missing range compares as left and right both -1, so two missing scales count as the same
// scale.
bool sameScale(const std::optional<ScaleRange>& a, const std::optional<ScaleRange>& b) {
    const double al = a ? a->left : -1, ar = a ? a->right : -1;
    const double bl = b ? b->left : -1, br = b ? b->right : -1;
    return al == bl && ar == br;
}

// The per-line counters of one track, shared by all its curves.
struct LineCounters {
    // There is one entry per visible line. labelOffset is how far down the next label on that line
    // is pushed. annotationWidth is how much width, counted from the right edge, the off-scale
    // values already written on that line take.
    std::vector<int> labelOffset;
    std::vector<int> annotationWidth;
    explicit LineCounters(int lines)
        : labelOffset(std::size_t(std::max(lines, 0)), 0),
          annotationWidth(std::size_t(std::max(lines, 0)), 0) {}
};

// Labels and annotations are written after every curve is drawn, on their
// opaque background, so a later curve's line never runs through an earlier
// curve's figures.
struct PendingText {
    QColor colour;
    int x, top;
    QString text;
};

// counters and texts are shared by every curve of one paint, so the objects behind these
// references must outlive each call.
struct CurveJob {
    const WellModel& model;
    const CurvePropertyRecord& property;
    std::string extension;
    QPainter& p;
    const LogFrame& frame;
    LineCounters& counters;
    FilledPolygon* polygon; // wrapped curves only
    std::vector<PendingText>& texts;
};

void paintCurve(const CurveJob& job) {
    QPainter& p = job.p;
    const CurvePropertyRecord& prop = job.property;
    const int track = prop.track();
    const CurveTrack& tr = CurveTrack::of(track);
    const bool linear = prop.linear();
    const double P = linear ? 1 : logMultiplier(job.extension, track, prop.units());
    const int decades = trackDecades(track);
    const bool wrapped = job.polygon != nullptr;
    const bool blocks = prop.int16(22) != -1; // any graph type but point to point
    const CurveColour colour = curveColor(job.extension, prop.colour());
    const QColor qcolour(colour.r, colour.g, colour.b);
    const int L = job.frame.r;
    const double D = job.frame.step;
    const double stop = job.model.stop();
    // The track's right edge in twips; unwrapped curves are held at it.
    const double limit = tr.width * kTpx;

    // The window's top depth unrounded, so the depths of a core log (step 0.2)
    // meet the scale intervals where they really lie.
    const double t = job.frame.start + job.frame.v * D;
    // One sample more than the window needs is read. samples[0] is the sample just before the
    // first line, and it only sets the starting x. Line n uses the kSamplesPerLine samples after
    // it.
    const std::vector<float> samples =
        readSamples(job.model.file(job.extension), std::int64_t(job.frame.v) * kSamplesPerLine,
                    std::size_t(kSamplesPerLine * L + 1));
    const ScaleTable table = ScaleTable::of(prop);
    auto scaleOf = [&](const std::optional<ScaleRange>& r) {
        return linear ? CurveScale::linearOf(r) : CurveScale::logarithmic(P);
    };

    std::optional<ScaleRange> previous = startScale(table, t);
    double xPrev = valueToX(samples[0], scaleOf(previous), tr.width, decades, kTpx);
    if (!wrapped) xPrev = std::min(xPrev, limit);
    // x is never less than 1 here, so the first segment passes the x >= 0 test below even when the
    // first sample maps left of the track.
    xPrev = std::max(xPrev, 1.0);
    // The polygon opens at the top-left and closes at the bottom-left after the loop, so its
    // outline runs down the left edge.
    if (wrapped) job.polygon->addPoint(0, 0);

    p.setClipRect(QRect(tr.origin, 0, tr.width + 1, job.frame.picture.height()));
    QPen pen(qcolour, 1, penStyleOf(prop.lineStyle()), Qt::FlatCap);
    const QString name = qt::fromUtf8(scaleLabelText(prop));

    // The segments of the whole curve go to the painter in one call.
    std::vector<QLine> lines;
    // The block style adds two segments per point and per pass, the most any point needs.
    lines.reserve(std::size_t(L) * kSamplesPerLine * kPasses * 2);
    int y0 = 0;
    for (int n = 0; n < L; ++n) {
        const double top = lineDepth(t, D, n);
        // The curve ends at the first line that reaches past the log's stop depth; 1e-6 absorbs
        // rounding in the depth sums.
        if (lineDepth(t, D, n + 1) > stop + 1e-6) break;

        // Scale label: where a scale ends or starts, and every 50 depth units.
        const LabelScale label = labelScaleAt(table, top, D);
        int& offset = job.counters.labelOffset[std::size_t(n)];
        // offset is shared by every curve of the track, so the labels of several curves on one
        // line stack instead of overlapping.
        if (label.scaleChange) offset = nextLabelOffset(offset, label.ending);
        if (labelsLine(label, top)) {
            const int y = kRowHeight * n + 5 + offset;
            const LabelValues values = labelValues(label, linear, P, track);
            job.texts.push_back(
                {qcolour, tr.leftValueX, y,
                 values.left ? qt::fromUtf8(freeNumber(*values.left)) : QStringLiteral("No Scale")});
            job.texts.push_back({qcolour, tr.labelX, y, name});
            if (values.right) {
                const std::string right = freeNumber(*values.right);
                job.texts.push_back(
                    {qcolour, tr.rightEdge - kCharWidth * int(right.size()), y, qt::fromUtf8(right)});
            }
            // After a plain label, the next curve's label on this line goes one label line lower.
            // At a scale change, nextLabelOffset has already set the position.
            if (!label.scaleChange) offset += kLabelLineHeight;
        }

        const std::optional<ScaleRange> drawing = drawingScale(table, top);
        // On a line whose scale differs from the previous line's, points are drawn as vertical
        // strokes only. No segment then joins values mapped through two different scales.
        const bool changeLine = !sameScale(drawing, previous);
        previous = drawing;
        const CurveScale scale = scaleOf(drawing);

        const std::span<const float> lineSamples(samples.data() + 1 + kSamplesPerLine * n, kSamplesPerLine);
        const std::vector<float> points = linePoints(lineSamples, prop.samplesPerLine(), prop.plotMode());
        // Each point takes span pixels of height. If linePoints returns a quarter of
        // kSamplesPerLine points, each point takes 2 * 4 = 8.
        const int span = 2 * (kSamplesPerLine / int(points.size()));
        for (float value : points) {
            const int y1 = y0 + span;
            double x = valueToX(value, scale, tr.width, decades, kTpx);
            // Off-scale values are written before x is capped. Each one sits further left than the
            // last one on that line, by its character count times kCharWidth.
            if (!wrapped && isOffScale(value, scale, track)) {
                const std::string text = freeNumber(value);
                int& width = job.counters.annotationWidth[std::size_t(n)];
                width += kCharWidth * int(text.size());
                job.texts.push_back({qcolour, tr.rightEdge - width, y0 + 5, qt::fromUtf8(text)});
            }
            if (!wrapped) x = std::min(x, limit);
            const int px = tr.origin + toPixel(x);
            // A point left of the track, or the point after one, draws no segment. A wrapped curve
            // still adds that point to its polygon.
            if (x >= 0 && xPrev >= 0) {
                const int pxPrev = tr.origin + toPixel(xPrev);
                // Three copies, each shifted one pixel right and one down, give the curve its
                // thickness.
                for (int g = 0; g < kPasses; ++g) {
                    if (changeLine) {
                        lines.emplace_back(px + g, y0 + g, px + g, y1 + g);
                    } else if (blocks) {
                        lines.emplace_back(pxPrev + g, y0 + g, px + g, y0 + g);
                        lines.emplace_back(px + g, y0 + g, px + g, y1 + g);
                    } else {
                        lines.emplace_back(pxPrev + g, y0 + g, px + g, y1 + g);
                    }
                }
                if (wrapped) {
                    // A slanted segment adds only its end. Steps and vertical strokes add both
                    // corners, so the fill follows their square shape.
                    if (!changeLine && !blocks) {
                        job.polygon->addPoint(px, y1);
                    } else {
                        job.polygon->addPoint(px, y0);
                        job.polygon->addPoint(px, y1);
                    }
                }
            } else if (wrapped) {
                job.polygon->addPoint(px, y1);
            }
            xPrev = x;
            y0 = y1;
        }
    }
    if (wrapped) job.polygon->addPoint(0, job.frame.picture.height());
    p.setPen(pen);
    // The clip rect set above still applies to these lines and is removed just after.
    p.drawLines(lines.data(), int(lines.size()));
    p.setClipping(false);
}

} // namespace

const CurveTrack& CurveTrack::of(int track) {
    return kTracks[track == 2 ? 1 : 0];
}

void CurvePainter::paint(QPainter& p, const LogFrame& frame) {
    // Nothing is drawn without an open model, at least one line and a positive step.
    if (!frame.model || !frame.model->isOpen() || frame.r <= 0 || frame.step <= 0) return;
    const WellModel& model = *frame.model;
    const std::vector<LogListEntry> list = model.curves.logList.curves();
    std::vector<std::string> extensions;
    // extensions keeps the list's indices, blank entries included, so the indices from
    // curveDrawingOrder address both list and extensions.
    for (const LogListEntry& e : list)
        extensions.push_back(trimBlanks(e.extension));

    p.save();
    p.setFont(labelFont());
    p.setBackground(Qt::white);
    plot::QPainterCanvas canvas(p);
    // One set of line counters per track, picked below by track number minus one.
    std::array<LineCounters, 2> counters{LineCounters(frame.r), LineCounters(frame.r)};
    std::vector<PendingText> texts;

    // Annotations lie behind the curves: drawn first, a line of the log at a time.
    const std::vector<plot::AnnotationMark> marks = plot::annotationMarks(model, true, kPaintLabel);
    // The marks follow the same top-depth and stop rule as paintCurve, one log line per call, with
    // each track's geometry supplied by the lambda.
    if (!marks.empty()) {
        const double t = frame.start + frame.v * frame.step;
        const double stop = model.stop();
        for (int n = 0; n < frame.r; ++n) {
            const double top = lineDepth(t, frame.step, n), bottom = lineDepth(t, frame.step, n + 1);
            if (bottom > stop + 1e-6) break;
            plot::drawAnnotationRow(canvas, marks, top, bottom, kRowHeight * n, kRowHeight * (n + 1),
                                    [](int track) {
                                        const CurveTrack& tr = CurveTrack::of(track);
                                        return plot::MarkTrack{double(tr.origin), double(tr.width),
                                                               trackDecades(track), kTpx, Surface::Screen};
                                    });
        }
    }

    for (std::size_t i : curveDrawingOrder(extensions)) {
        const std::string& ext = extensions[i];
        if (ext.empty()) continue;
        const CurvePropertyRecord& prop = model.curves.property(list[i].catalogueIndex);
        if (!prop.displayed()) continue;
        const CurveTrack& tr = CurveTrack::of(prop.track());
        FilledPolygon* polygon = nullptr;
        // There is one polygon per extension and paint. An earlier curve in this paint may already
        // have made it in wrapped_; otherwise it is made here with the curve's colour, its fill
        // style and a clip to its track.
        if (prop.wrap()) {
            polygon = wrapped_.item(ext);
            if (!polygon) {
                auto made = std::make_unique<FilledPolygon>();
                const CurveColour c = curveColor(ext, prop.colour());
                made->Color = {c.r, c.g, c.b};
                made->Name = ext;
                made->hdc = &canvas;
                made->FillStyle = prop.fillStyle();
                made->XOffset = tr.width;
                made->createClippingRegion(tr.origin, 0, tr.origin + tr.width, frame.picture.height());
                wrapped_.add(std::move(made));
                // It is looked up again because made has been moved into wrapped_.
                polygon = wrapped_.item(ext);
            }
        }
        try {
            paintCurve({model, prop, ext, p, frame, counters[std::size_t(prop.track() - 1)], polygon, texts});
        } catch (const std::exception& e) {
            // A curve whose file cannot be read is left out; the others are drawn.
            p.setClipping(false);
            writeErrorLog(kPaintLabel, 0, e.what());
        }
    }
    p.setClipping(false);
    // Polygons are output after every curve line is drawn, then emptied so the next paint starts
    // with none.
    wrapped_.outputCurve();
    wrapped_.clearCurves();
    if (gasRatios) paintGasRatios(p, frame);
    p.setBackgroundMode(Qt::OpaqueMode);
    // Texts were queued by their top; adding the ascent gives drawText its baseline.
    const int ascent = p.fontMetrics().ascent();
    for (const PendingText& t : texts) {
        p.setPen(t.colour);
        p.drawText(QPoint(t.x, t.top + ascent), t.text);
    }
    p.setBackgroundMode(Qt::TransparentMode);
    p.restore();
}

} // namespace vt::logview
