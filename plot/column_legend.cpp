/*
 * Draws the column legend and the core header for printing, each into its own RecordedBlock, and
 * then lays that block onto the pages with flowRecordedBlock. The legend stacks a symbol legend
 * with the curve legend in its lower-right corner, an annotation line, and a strip of vertical
 * column titles and grain and porosity scales below it. A narrow or wide flag chooses between two
 * sets of coordinates in inches, measured from the left margin lm_ and the block's top. The core
 * header reads the well's header file from the core's folder and lists optional well fields and
 * the core's line in a box. Any exception is written to the error log under the routine's label
 * instead of leaving the printing.
 */
#include "plot/column_legend.h"

#include <cmath>
#include <exception>
#include <numbers>

#include "curves/curve_plotting.h"
#include "plot/annotation_marks.h"
#include "plot/block_flow.h"
#include "plot/printer_fonts.h"
#include "wellfile/error_log.h"
#include "wellfile/file_io.h"
#include "wellfile/file_names.h"
#include "wellfile/numbers.h"
#include "wellfile/text_fields.h"
#include "wellfile/well_location.h"

namespace vt::plot {

namespace {

// Inches from lm_ across and from the legend's top down, one pair per layout.
struct Placed {
    const char* text;
    double nx, ny, wx, wy;
};

// The symbol legend's texts: narrow (x, y) and wide (x, y), from lm and the
// legend's top.
constexpr Placed kLegendTexts[] = {
    {"POROSITY", 0.55, 0.1, 3.05, 0.15},
    {"x - intergranular", 0.09, 0.25, 2.59, 0.3},
    {"x - intercrystalline", 0.09, 0.4, 2.59, 0.45},
    {"v - vuggy", 0.09, 0.55, 2.59, 0.6},
    {"o - organic", 0.09, 0.7, 2.59, 0.75},
    {"fn - fenestral", 0.09, 0.85, 2.59, 0.9},
    {"p - pinpoint", 1.2, 0.25, 3.7, 0.3},
    {"f - fracture", 1.2, 0.4, 3.7, 0.45},
    {"m - moldic", 1.2, 0.55, 3.7, 0.6},
    {"e - earthy", 1.2, 0.7, 3.7, 0.75},
    {"io - interoolitic", 1.2, 0.85, 3.7, 0.9},
    {"GRAIN SIZE", 2.6, 0.1, 5.1, 0.15},
    {"slt - silt", 2.1, 0.25, 4.6, 0.3},
    {"vf - very fine", 2.1, 0.4, 4.6, 0.45},
    {"f - fine", 2.1, 0.55, 4.6, 0.6},
    {"m - medium", 2.1, 0.7, 4.6, 0.75},
    {"c - coarse", 2.85, 0.25, 5.35, 0.3},
    {"vc - very coarse", 2.85, 0.4, 5.35, 0.45},
    {"SORTING", 4.1, 0.1, 6.6, 0.15},
    {"p - poorly", 3.975, 0.25, 6.475, 0.3},
    {"m - moderately", 3.975, 0.4, 6.475, 0.45},
    {"w - well", 3.975, 0.55, 6.475, 0.6},
    {"OTHER SYMBOLS", 5.8, 0.1, 8.3, 0.15},
    {"DST", 5.55, 0.25, 8.05, 0.3},
    {"Core", 5.55, 0.4, 8.05, 0.45},
    {"Sidewall Core", 5.55, 0.55, 8.05, 0.6},
    {"RTF", 5.55, 0.7, 8.05, 0.75},
    {"P    MDT pressure point", 5.35, 0.85, 7.85, 0.85},
    {"Fault", 7.0, 0.25, 9.5, 0.3},
    {"Reverse Fault", 7.0, 0.4, 9.5, 0.45},
    {"Slide", 7.0, 0.6, 9.5, 0.65},
    {"Rotate", 7.0, 0.75, 9.5, 0.8},
    {"OILSTAIN", 0.5, 1.0, 0.5, 1.15},
    {"     - dead", 0.1, 1.12, 0.25, 1.3},
    {"     - questionable (no fluorescence in solvent)", 0.1, 1.27, 0.25, 1.45},
    {"     - live", 0.1, 1.57, 0.25, 1.75},
    {"TEXTURE", 3.0, 0.9, 3.0, 1.15},
    {"C - chalky", 2.7, 1.05, 2.7, 1.3},
    {"cx - cryptocrystalline", 2.7, 1.2, 2.7, 1.45},
    {"e - earthy", 2.7, 1.35, 2.7, 1.6},
    {"L - lithographic", 2.7, 1.5, 2.7, 1.75},
};

class LegendPainter {
public:
    // Drawing goes to the block's canvas and context; real_ supplies the job, the well copy and
    // the pages the block is flowed onto. Inches are turned into pixels with the real document's
    // resolution.
    LegendPainter(PrintContext& real, bool narrow)
        : real_(real), block_(real), ctx_(block_.ctx()), c_(block_.canvas()), narrow_(narrow) {
        dpiX_ = real.doc.dpiX();
        dpiY_ = real.doc.dpiY();
    }

    // The strip starts at B, the legend box's bottom, and its column lines run 1.375 inches below
    // it, which is where the block ends.
    void draw(double T) {
        PlotJob& job = real_.job;
        job.leftMargin = lm_;
        // A white dot, invisible on white paper, is the recording's first primitive.
        c_.drawPoint(Inches(c_).at(0.1, 0.1), Pen{1, LineStyle::Solid, kWhite});
        texts(T);
        otherSymbols(T);
        oilStain(T);
        const double B = curveLegend(T);
        strip(B);
        flowRecordedBlock(real_, block_, B + 1.375);
    }

private:
    // Text goes through writeToPrinter on the block's context, always in printer font 2.
    void text(double x, double y, const std::string& s) { writeToPrinter(ctx_, x * dpiX_, y * dpiY_, s, 2); }
    Point at(double x, double y) const { return {x * dpiX_, y * dpiY_}; }
    Pen pen(double width) const { return Pen{width, LineStyle::Solid, kBlack}; }
    void line(double x1, double y1, double x2, double y2, double width = 2) {
        c_.drawLine(at(x1, y1), at(x2, y2), pen(width));
    }
    Rect rect(double x1, double y1, double x2, double y2) const {
        return {x1 * dpiX_, y1 * dpiY_, x2 * dpiX_, y2 * dpiY_};
    }

    void texts(double T) {
        // Each entry picks its narrow or wide position from the same table.
        for (const Placed& p : kLegendTexts)
            text(lm_ + (narrow_ ? p.nx : p.wx), T + (narrow_ ? p.ny : p.wy), p.text);
        if (narrow_) {
            text(lm_ + 0.1, T + 1.42, "     - spotty (fluorescence in solvent)");
            text(lm_ + 0.09, T + 1.7, "ROCK INDEX:     IA > 100md, IB 10md - 100md, IC 1md - 10md");
            text(lm_ + 0.95, T + 1.85, "ID  0.5md - 1md, II 0.07md - 0.5md, III < 0.07md");
        } else {
            text(lm_ + 0.25, T + 1.6, "     - spotty        (fluorescence in solvent)");
            text(lm_ + 0.7, T + 0.15, "ROCK INDEX");
            // Only the wide layout splits the rock index over two columns of three lines.
            const char* left[] = {"IA > 100 md", "IB   10md - 100md", "IC   1md - 10md"};
            const char* right[] = {"ID   0.5md - 1md", "II    0.07md - 0.5md", "III  < 0.07md"};
            for (int i = 0; i < 3; ++i) {
                text(lm_ + 0.09, T + 0.3 + 0.15 * i, left[i]);
                text(lm_ + 1.2, T + 0.3 + 0.15 * i, right[i]);
            }
        }
    }

    // The marks of the depth columns, as the log body draws them.
    void otherSymbols(double T) {
        // The wide layout shifts the symbols 2.5 inches right and 0.05 down, the same shift the
        // wide texts of kLegendTexts carry.
        const double dx = lm_ + (narrow_ ? 0 : 2.5), dy = T + (narrow_ ? 0 : 0.05);
        auto X = [&](double x) { return dx + x; };
        auto Y = [&](double y) { return dy + y; };
        // DST: a box with three dots.
        const double dstLeft = narrow_ ? X(5.25) : lm_ + 5.2 + 2.5;
        c_.drawBox(rect(dstLeft, Y(0.25), X(5.4), Y(0.35)), pen(2));
        for (double x : {5.25, 5.3, 5.35})
            c_.drawPoint(at(X(x), Y(0.3)), pen(2));
        // Core: filled above open.
        c_.fillBox(rect(X(5.2), Y(0.4), X(5.4), Y(0.45)), kBlack);
        c_.drawBox(rect(X(5.2), Y(0.45), X(5.4), Y(0.5)), pen(2));
        // Sidewall core: a wedge pointing left.
        for (int i = 0; i <= 10; ++i) {
            const double m = i * 0.01;
            line(X(5.3 + m), Y(0.6 - m / 2), X(5.3 + m), Y(0.6 + m / 2));
        }
        // RTF: a triangle with a dot.
        const double apex = narrow_ ? X(5.31) : lm_ + 5.33 + 2.5;
        // The first point is repeated to close the outline; a polyline leaves the triangle
        // unfilled.
        const Point tri[] = {at(apex, Y(0.75)), at(X(5.4), Y(0.715)), at(X(5.4), Y(0.785)),
                             at(apex, Y(0.75))};
        c_.drawPolyline(tri, pen(2));
        c_.drawPoint(at(X(5.37), Y(0.75)), pen(2));
        // Fault and reverse fault.
        line(X(6.7), Y(0.3), X(6.7), Y(0.35));
        line(X(6.8), Y(0.3), X(6.8), Y(0.35));
        for (double x : {6.7, 6.725, 6.75})
            line(X(x), Y(0.35), X(x + 0.05), Y(0.3));
        for (double x : {6.7, 6.725, 6.75})
            line(X(x), Y(0.5), X(x + 0.05), Y(0.45));
        line(X(6.7), Y(0.45), X(6.75), Y(0.45));
        line(X(6.75), Y(0.5), X(6.8), Y(0.5));
        // Slide and rotate.
        c_.fillBox(rect(X(6.7), Y(0.6), X(6.9), Y(0.65)), kBlack);
        c_.drawBox(rect(X(6.7), Y(0.75), X(6.9), Y(0.8)), pen(2));
    }

    void oilStain(double T) {
        const double x = lm_ + (narrow_ ? 0.1 : 0.25);
        const double ys[] = {1.17, 1.32, 1.47, 1.62}, wys[] = {1.35, 1.5, 1.65, 1.8};
        // Radius 0.05 inch, from the horizontal resolution as Inches::radius does.
        const double r = 0.05 * dpiX_;
        const Pen thin = pen(1);
        auto centre = [&](int i) { return at(x, T + (narrow_ ? ys[i] : wys[i])); };
        auto diameter = [&](Point c) { c_.drawLine({c.x, c.y - r}, {c.x, c.y + r}, thin); };
        constexpr double pi = std::numbers::pi;
        // dead: the right half closed by its diameter.
        c_.drawArc(centre(0), r, r, 3 * pi / 2, 2.5 * pi, thin);
        diameter(centre(0));
        // questionable: the outline.
        c_.drawEllipse(centre(1), r, r, thin, std::nullopt);
        // spotty: black with its left half white.
        const Point s = centre(2);
        c_.drawEllipse(s, r, r, thin, kBlack);
        std::vector<Point> left;
        // Twenty-five points from π/2 to 3π/2, top through left to bottom; y is subtracted because
        // it grows downward. The polygon's closing edge is the vertical diameter, and the white
        // fill covers the left half of the black disc drawn above.
        for (int i = 0; i <= 24; ++i) {
            const double a = pi / 2 + pi * i / 24;
            left.push_back({s.x + r * std::cos(a), s.y - r * std::sin(a)});
        }
        c_.drawPolygon(left, thin, kWhite);
        // live: a black disc.
        c_.drawEllipse(centre(3), r, r, thin, kBlack);
    }

    // The symbol legend's box and the curve legend in its corner; returns B.
    double curveLegend(double T) {
        const double right = lm_ + (narrow_ ? 7.98 : 10.4);
        // The box's line width is 0.025 inch rounded to whole pixels.
        drawPrintBox(ctx_, lm_, T, right, T + 2.0, std::round(0.025 * dpiX_));
        const double B = T + 2.0;
        const double top = B - (narrow_ ? 1.0 : 0.9);
        line(lm_ + 4.0, B, lm_ + 4.0, top, 1);
        line(lm_ + 4.0, top, right, top, 1);
        text(lm_ + 5.42, B - 0.85, "CURVE LEGEND");

        // Nine places, three columns of three rows below the heading; from the ninth curve on,
        // every curve takes the last place, so they print over one another.
        static constexpr Point kPlaces[] = {{4.25, -0.65}, {4.25, -0.45}, {4.25, -0.25},
                                            {5.5, -0.65},  {5.5, -0.45},  {5.5, -0.25},
                                            {6.75, -0.65}, {6.75, -0.45}, {6.75, -0.25}};
        int place = 0;
        const CurveSet& curves = real_.copy.curves;
        for (const LogListEntry& e : curves.logList.curves()) {
            // Only displayed curves with a non-blank extension take a place.
            if (trimBlanks(e.extension).empty()) continue;
            const CurvePropertyRecord& p = curves.property(e.catalogueIndex);
            if (!p.displayed()) continue;
            const Point pl = kPlaces[std::min(place, 8)];
            // The place advances before the narrow layout skips curves outside track 1, so narrow
            // entries keep the places they have in the wide layout.
            ++place;
            if (narrow_ && p.track() != 1) continue;
            Colour colour = kBlack;
            if (ctx_.settings.colour) {
                const auto cc = curveplot::curveColor(e.extension, p.colour());
                colour = {cc.r, cc.g, cc.b};
            }
            // The units as stored, blanks and all, as the legend always showed them.
            std::string units = getRawText(p.raw, CurvePropertyRecord::Units);
            // NUL bytes are dropped but blanks kept, so padded units print padded.
            std::erase(units, '\0');
            const std::string label = trimBlanks(p.label()) + "(" + units + ")";
            const double x = (lm_ + pl.x) * dpiX_, y = (B + pl.y) * dpiY_;
            const double across = narrow_ ? 7.9 : 10.2;
            // The clip runs from 30 pixels left of the label to the legend's right edge and an
            // inch above and below, cutting long labels at the edge.
            c_.setClip(Rect{x - 30, y - dpiY_, across * dpiX_, y + dpiY_});
            c_.drawText({x, y}, label, printerFont(2), colour);
            c_.clearClip();
            const int style = p.lineStyle();
            // Line styles outside 0 to 4 draw solid; a solid sample is 4 pixels wide, other styles
            // 1.
            const LineStyle ls = style >= 0 && style <= 4 ? LineStyle(style) : LineStyle::Solid;
            c_.drawLine(at(pl.x + 0.875, B + pl.y + 0.0625), at(pl.x + 1.125, B + pl.y + 0.0625),
                        Pen{ls == LineStyle::Solid ? 4.0 : 1.0, ls, colour});
        }
        annotationLegend(B);
        return B;
    }

    // The annotations drawn over the tracks, listed on the legend's last line;
    // a well without annotations keeps its legend as it was.
    void annotationLegend(double B) {
        const auto marks =
            annotationMarks(real_.copy, ctx_.settings.colour, "PrintOutputForm.Plot_Narrow_Column_Legend");
        std::string line;
        for (const AnnotationMark& m : marks) {
            // The narrow legend lists only annotations over track 1.
            if (narrow_ && m.track != 1) continue;
            // Two marks give "ANNOTATIONS: " then their texts joined by "; ".
            line += (line.empty() ? "ANNOTATIONS: " : "; ") + annotationLegendText(m.annotation);
        }
        // Nothing is drawn when no annotation is listed.
        if (line.empty()) return;
        const double right = lm_ + (narrow_ ? 7.9 : 10.2);
        // The line is clipped to a strip just above B inside the curve legend, so a long list is
        // cut at the right edge.
        c_.setClip(rect(lm_ + 4.05, B - 0.2, right, B - 0.01));
        c_.drawText(at(lm_ + 4.1, B - 0.17), line, printerFont(2), kBlack);
        c_.clearClip();
    }

    void strip(double S) {
        const double sb = real_.job.symbolBlockX, tb = real_.job.trackBlockX;
        auto rowTop = [&](int k) { return S + 0.125 * k; };
        const char* titles[] = {" OIL STAIN", "  POR TYPE", "    %     ", "GR S%     ",
                                " ROUNDNESS", "   SORTING", "ROCK INDEX"};
        const double nx[] = {3.65, 3.78, 4.0, 5.1, 5.31, 5.427, 5.61};
        const double wx[] = {0.01, 0.13, 0.43, 1.52, 1.67, 1.79, 1.99};
        // Each title is ten characters written one per row downward; character k lands in row k at
        // S + 0.125 k, and blanks leave their row empty.
        for (int t = 0; t < 7; ++t)
            for (int k = 1; k <= 10; ++k) {
                const char ch = titles[t][k - 1];
                if (ch == ' ') continue;
                // Narrow columns are fixed; wide ones follow the job's symbol block position.
                text(lm_ + (narrow_ ? nx[t] : sb + wx[t]), rowTop(k), std::string(1, ch));
            }
        if (narrow_) {
            text(lm_ + 1.0, rowTop(3), "DATA TRACK1");
            text(lm_ + 6.25, rowTop(3), "SAMPLE DESCRIPTION");
        } else {
            text(lm_ + 0.85, rowTop(3), "DATA TRACK 1");
            text(lm_ + tb + 0.85, rowTop(3), "DATA TRACK 2");
            text(lm_ + sb + 2.64, rowTop(3), "SAMPLE DESCRIPTION");
        }
        // Grain size scale: a bar growing by a twentieth of an inch per class.
        const char* grains[] = {"silt", "  vf", "   f", "   m", "   c", "  vc"};
        const double E = lm_ + (narrow_ ? 4.999 : sb + 1.36);
        const double grainBar = lm_ + (narrow_ ? 4.999 : sb + 1.37);
        // Rows 5 to 10, silt to very coarse, with bars from 0.05 to 0.30 inch long.
        for (int k = 5; k <= 10; ++k) {
            text(E - 0.049 * 4, rowTop(k), grains[k - 5]);
            c_.fillBox(rect(grainBar, rowTop(k) + 0.03, grainBar + (k - 4) * 0.05, rowTop(k) + 0.095),
                       kBlack);
        }
        // Porosity scale: a bar growing to the left.
        const char* low[] = {"   (3%)", "   (6%)", "   (9%)", "   (12%)", "  (>12%)"};
        const char* normal[] = {"p  (6%)", "f  (12%)", "g  (18%)", "vg (24%)", "e (>24%)"};
        const double porX = lm_ + (narrow_ ? 4.24 : sb + 0.64);
        const double porBar = lm_ + (narrow_ ? 4.22 : sb + 0.59);
        const double porStep = narrow_ ? 0.0628 : 0.0626;
        // Rows 6 to 10, with bars growing from 0.0628 inch (narrow) or 0.0626 (wide) to five times
        // that, leftward from porBar; the labels follow the low-porosity setting.
        for (int k = 6; k <= 10; ++k) {
            text(porX, rowTop(k), (ctx_.settings.lowPorosityScale ? low : normal)[k - 6]);
            c_.fillBox(rect(porBar - (k - 5) * porStep, rowTop(k) + 0.03, porBar, rowTop(k) + 0.095), kBlack);
        }
        // Column lines continuing those of the log body.
        std::vector<double> xs;
        if (narrow_)
            xs = {0, 3.125, 3.641, 3.766, 3.906, 4.22, 4.999, 5.297, 5.3905, 5.547, 5.7625, 7.98};
        else
            xs = {0,         2.825,     tb,        sb,        sb + 0.12, sb + 0.28, sb + 0.59,
                  sb + 1.37, sb + 1.66, sb + 1.76, sb + 1.92, sb + 2.13, 10.4};
        for (double x : xs)
            line(lm_ + x, S, lm_ + x, S + 1.375, 4);
    }

    PrintContext& real_;
    RecordedBlock block_;
    PrintContext& ctx_;
    Canvas& c_;
    bool narrow_;
    double lm_ = 0.01; // both legends, the wide one too
    double dpiX_ = 600, dpiY_ = 600;
};

void printLegend(PrintContext& ctx, double start, bool narrow) {
    const char* label =
        narrow ? "PrintOutputForm.Plot_Narrow_Column_Legend" : "PrinterOutputForm.Plot_Wide_Column_Header";
    try {
        // Pages under 2 inches log error 1 and print nothing.
        if (ctx.doc.pageHeight() < 2) {
            writeErrorLog(label, 1, "Page size should be greater than 2 inches.");
            return;
        }
        LegendPainter(ctx, narrow).draw(start);
    } catch (const std::exception& e) {
        writeErrorLog(label, 0, e.what());
    }
}

void printCoreHeader(PrintContext& ctx, MessageSink& sink, bool narrow) {
    const char* label =
        narrow ? "PrinterOutputForm.Plot_Narrow_Core_Header" : "PrinterOutputForm.Plot_wide_core_header";
    try {
        // The well log of the core's folder names the well.
        const fs::path dir = ctx.copy.paths.depthRecord.parent_path();
        // The header file is named after the folder, cut to its first 32 characters and trimmed,
        // and found whatever its case.
        const std::string name = trimBlanks(dir.filename().string().substr(0, 32));
        const fs::path wellHeader = resolveNoCase(dir / (name + ".hdr"));
        // Without that file nothing is printed; the message asks for it to be made first.
        if (!fileExists(wellHeader)) {
            sink.message("Where is " + wellHeader.string() +
                         "?\n Remember to create a main well(+header) file first (if only a dummy)");
            return;
        }
        HeaderRecord h;
        h.assign(readAt(wellHeader, 0, HeaderRecord::kSize));
        // Depths are in metres only when the well's depth units read METER in any case; otherwise
        // feet.
        const std::string u = toUpperAscii(cleanText(h.text(hdr::DepthUnits))) == "METER" ? "m" : "ft";
        const double lm = narrow ? 0.01 : 0;
        ctx.job.leftMargin = lm;

        RecordedBlock block(ctx);
        PrintContext& rc = block.ctx();
        Canvas& c = block.canvas();
        const double dpiX = ctx.doc.dpiX(), dpiY = ctx.doc.dpiY();
        auto text = [&](double x, double y, const std::string& s, int font) {
            writeToPrinter(rc, x * dpiX, y * dpiY, s, font);
        };
        c.drawPoint(Inches(c).at(0.01, 0.01), Pen{1, LineStyle::Solid, kWhite});
        const double T = ctx.job.pagePos;
        double r = T;
        // Each row moves r down by one pitch and writes its text 0.3 inch above the new r, so the
        // first row is written 0.1063 below T.
        constexpr double pitch = 0.4063;
        if (ctx.settings.expandedHeader) {
            // Rows appear only for non-empty fields, so later rows move up when earlier fields are
            // blank.
            auto row = [&](const char* caption, const std::string& value, std::optional<double> valueY = {}) {
                r += pitch;
                text(lm + 0.25, r - 0.3, caption, 3);
                text(lm + 2.0, valueY.value_or(r - 0.3), value, 1);
            };
            if (const std::string w = cleanText(h.text(hdr::WellName)); !w.empty()) row("Wellname:", w);
            // The location's value is always written at T + 0.525, whichever row its caption
            // takes.
            if (!cleanText(h.text(hdr::RegionCode)).empty()) row("Location:", wellLocationText(h), T + 0.525);
            if (const std::string kb = cleanText(h.text(hdr::KbElevation)); !kb.empty())
                row("K.B.:", kb + " " + u);
            if (const std::string gl = cleanText(h.text(hdr::GroundElevation)); !gl.empty())
                row("G.L.:", gl + " " + u);
        }
        r += pitch;
        const int n = coreNumberOfHeaderPath(ctx.copy.paths.header.filename().string());
        std::string line = "CORE #" + freeNumber(n) + "  -  Formation:";
        // Only core numbers 1 to 20 have formation, cut and recovered fields; any other number, 0
        // included, prints the captions with units alone.
        if (n >= 1 && n <= 20) {
            const auto e = hdr::core(n);
            line += cleanText(h.text(e.formation)) + "  Cut:" + cleanText(h.text(e.cut)) + " " + u +
                    "  Recovered:" + cleanText(h.text(e.recovered)) + " " + u;
        } else {
            line += "  Cut: " + u + "  Recovered: " + u;
        }
        text(lm + 0.25, r - 0.3, line, 1);
        // The box encloses T to r, the last row's bottom.
        drawPrintBox(rc, lm, T, lm + (narrow ? 7.98 : 10.4), r, 0.025 * dpiY);
        // The core header keeps to the usable page length like the other blocks,
        // so on cut sheets it is not printed into the margin.
        flowRecordedBlock(ctx, block, r);
        // A quarter-inch gap follows the header, wrapping to the next page when it reaches the
        // usable length.
        ctx.job.pagePos += 0.25;
        if (ctx.job.pagePos >= usablePageLength(ctx)) {
            ctx.job.pagePos -= usablePageLength(ctx);
            ctx.pageBreak();
        }
    } catch (const std::exception& e) {
        writeErrorLog(label, 0, e.what());
    }
}

} // namespace

// The last "HDRC" in the name, matched in any case, is followed by up to two characters read as
// the number: "WELL.HDRC12" gives 12. A name without "HDRC" gives 0.
int coreNumberOfHeaderPath(const std::string& headerPath) {
    const std::string upper = toUpperAscii(headerPath);
    const auto p = upper.rfind("HDRC");
    if (p == std::string::npos) return 0;
    return int(readLeadingNumber(headerPath.substr(p + 4, 2)));
}

void plotNarrowColumnLegend(PrintContext& ctx, double start) {
    printLegend(ctx, start, true);
}
void plotWideColumnHeader(PrintContext& ctx, double start) {
    printLegend(ctx, start, false);
}
void plotNarrowCoreHeader(PrintContext& ctx, MessageSink& sink) {
    printCoreHeader(ctx, sink, true);
}
void plotWideCoreHeader(PrintContext& ctx, MessageSink& sink) {
    printCoreHeader(ctx, sink, false);
}

} // namespace vt::plot
