/*
 * Prints a block that was drawn once into a tall recording across as many pages as it needs.
 * RecordedBlock gives the block a print context of its own, sharing the real job, settings, copy
 * and hooks, but drawing into a recording document 2000 long. flowRecordedBlock replays that
 * recording's single page onto the current page through a BandCanvas, then issues a page break and
 * replays it again shifted up by one usable page length, until the block's end fits. keepRowOnPage
 * is the matching rule for rows laid out before drawing, so that no row straddles a band's end.
 */
#include "plot/block_flow.h"

#include <algorithm>
#include <cmath>

namespace vt::plot {

namespace {

// Only the height changes, so the recording keeps the real paper's width and margins.
PaperGeometry longPaper(const PaperGeometry& g) {
    PaperGeometry p = g;
    // Long enough for every header: sixty entries of every table and both legends.
    p.printableHeight = p.paperHeight = 2000;
    return p;
}

// The overlap of two rectangles, used to keep a replayed clip inside the band.
Rect intersected(Rect a, Rect b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// Forwards to a page, keeping every clip inside one band of the page.
class BandCanvas final : public Canvas {
public:
    // The band is clipped from construction until destruction, so whatever is replayed through
    // this canvas can only mark the band's part of the page.
    BandCanvas(Canvas& page, Rect band) : page_(page), band_(band) { page_.setClip(band_); }
    ~BandCanvas() override { page_.clearClip(); }

    double dpiX() const override { return page_.dpiX(); }
    double dpiY() const override { return page_.dpiY(); }
    void drawLine(Point a, Point b, const Pen& pen) override { page_.drawLine(a, b, pen); }
    void drawPolyline(std::span<const Point> p, const Pen& pen) override { page_.drawPolyline(p, pen); }
    void drawBox(Rect r, const Pen& pen) override { page_.drawBox(r, pen); }
    void fillBox(Rect r, Colour fill) override { page_.fillBox(r, fill); }
    void drawPolygon(std::span<const Point> p, const std::optional<Pen>& o,
                     const std::optional<Colour>& f) override {
        page_.drawPolygon(p, o, f);
    }
    void drawEllipse(Point c, double rx, double ry, const std::optional<Pen>& o,
                     const std::optional<Colour>& f) override {
        page_.drawEllipse(c, rx, ry, o, f);
    }
    void hatchPolygon(std::span<const Point> p, HatchStyle s, Colour c) override {
        page_.hatchPolygon(p, s, c);
    }
    void drawArc(Point c, double rx, double ry, double a0, double a1, const Pen& pen) override {
        page_.drawArc(c, rx, ry, a0, a1, pen);
    }
    void drawPoint(Point p, const Pen& pen) override { page_.drawPoint(p, pen); }
    void drawText(Point p, std::string_view t, const Font& f, Colour c) override {
        page_.drawText(p, t, f, c);
    }
    TextSize measureText(std::string_view t, const Font& f) const override { return page_.measureText(t, f); }
    void drawImage(Rect r, const QImage& i) override { page_.drawImage(r, i); }
    // A recorded clip is narrowed to the band rather than replacing it.
    void setClip(Rect r) override { page_.setClip(intersected(r, band_)); }
    // A recorded clear-clip returns to the band instead of lifting all clipping.
    void clearClip() override { page_.setClip(band_); }

private:
    Canvas& page_;
    Rect band_;
};

} // namespace

// Only the document differs from the real context, so the block sees the same job state and
// settings as the pages it will be laid onto.
RecordedBlock::RecordedBlock(PrintContext& real)
    : doc_(longPaper(real.doc.geometry())), ctx_{real.job, real.settings, doc_, real.copy, real.hooks} {}

// Refreshes job.pageHeight from the document before asking for the usable length, so later checks
// against pageHeight see the current page size.
double usablePageLength(PrintContext& ctx) {
    ctx.job.pageHeight = ctx.doc.pageHeight();
    return ctx.job.usableLength(ctx.settings.cutSheet);
}

// Page k replays the recording shifted up by k usable lengths and clipped to the band from 0 to
// one length. With length 10 and end 23, k=0 and k=1 each break (23 and 13 exceed 10), and k=2
// leaves pagePos at 3, returning 2.
int flowRecordedBlock(PrintContext& ctx, RecordedBlock& block, double end) {
    const double length = usablePageLength(ctx);
    const RecordingCanvas& rec = block.recording();
    Canvas& first = ctx.canvas();
    const double dpiY = first.dpiY();
    const Rect band{-1e6, 0, 1e6, length * dpiY};
    int breaks = 0;
    for (int k = 0;; ++k) {
        {
            // Scoped so the band's clip is cleared before the page break below.
            BandCanvas page(ctx.canvas(), band);
            rec.replay(page, 1, Point{0, -k * length * dpiY});
        }
        // A block that ends exactly at a band's end has nothing left for the next page.
        if (length <= 0 || end - k * length <= length) {
            ctx.job.pagePos = end - k * length;
            break;
        }
        ctx.pageBreak();
        ++breaks;
    }
    // A block ending exactly at the page's height leaves pagePos on the page's end, so it is
    // wrapped to the next page's top with one more break.
    if (ctx.job.pagePos >= ctx.job.pageHeight) {
        ctx.job.pagePos -= ctx.job.pageHeight;
        ctx.pageBreak();
        ++breaks;
    }
    return breaks;
}

// With length 10, top 9.5 and height 1, the row would end at 10.5 past band 0's end, so it moves
// to 10.05. A row that cannot fit in any band, even with the gap, keeps its top.
double keepRowOnPage(double top, double height, double length, double gap) {
    if (length <= height + gap) return top;
    const double band = std::floor(top / length);
    if (top + height <= (band + 1) * length) return top;
    return (band + 1) * length + gap;
}

} // namespace vt::plot
