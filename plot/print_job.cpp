/*
 * Draws one print job into an open PrintDocument. runPrintJob checks the paper and marks the
 * PlotJob busy. It then draws the headers through the hooks, the log body, any appended core logs
 * and finally the sidewall-core and MDT lists. Blocks flow down the page through printBlock, which
 * reads and advances job.pagePos (inches from the page top) and calls PrintContext::pageBreak when
 * a block or its end passes the page foot. Text goes through writeToPrinter, which cuts it at
 * control bytes, shrinks it to a right edge and clips it. After one or more jobs, finishPrintJob
 * ends the document and resets the page position for the next one.
 */
#include "plot/print_job.h"

#include <algorithm>
#include <exception>

#include "plot/log_body.h"
#include "plot/printer_fonts.h"
#include "wellfile/curve_set.h"
#include "wellfile/error_log.h"
#include "wellfile/header_record.h"
#include "wellfile/numbers.h"
#include "wellfile/text_fields.h"

namespace vt::plot {

// The document opens the page first, so the progress hook is told the new page's number; keepAlive
// then lets window events run between pages.
void PrintContext::pageBreak() {
    doc.newPage();
    if (hooks.progress) hooks.progress(doc.pageNumber());
    if (hooks.keepAlive) hooks.keepAlive();
}

// Font numbers are turned into a Font by printerFont; no right edge is given, so this form never
// shrinks the text.
void writeToPrinter(PrintContext& ctx, double x, double y, std::string_view text, int font) {
    writeToPrinter(ctx, x, y, text, printerFont(font));
}

void writeToPrinter(PrintContext& ctx, double x, double y, std::string_view text, Font font,
                    double rightEdge) {
    std::string out;
    for (unsigned char c : text) {
        // Bytes 0 to 10 end the text, so a padded record field prints only what comes before the
        // padding; bytes above 127 are kept, so UTF-8 passes through.
        if (c <= 10) break;
        out.push_back(char(c));
    }
    // The degree sign of older records was stored as the code of "ø".
    for (std::size_t p = out.find("\xC3\xB8"); p != std::string::npos; p = out.find("\xC3\xB8", p + 2))
        out.replace(p, 2, "\xC2\xB0");
    // A text of blanks draws nothing and leaves the clip as it was.
    if (trimBlanks(out).empty()) return;
    Canvas& c = ctx.canvas();
    // Example: x at 600 and rightEdge at 1800 leave 1200 pixels. A 12 pt text measuring 1500 is
    // set at 12*1200/1500 = 9.6 pt. A text measuring 6000 would need 2.4 pt, but the floor of a
    // third keeps it at 4 pt.
    if (rightEdge > x) {
        const TextSize full = c.measureText(out, font);
        if (full.width > rightEdge - x) {
            font.pointSize = std::max(font.pointSize * (rightEdge - x) / full.width, font.pointSize / 3);
            // Lowered so the smaller letters stand on the line the full-size ones would.
            y += (full.height - c.measureText(out, font).height) * 0.8;
        }
    }
    // The width of the layout in inches: 7.9 for the narrow layout, 10.2 for the wide one.
    const double across = ctx.settings.layout == Layout::Narrow ? 7.9 : 10.2;
    // The clip starts 30 pixels left of x and an inch above y, and reaches across the layout's
    // width and to an inch below y; the printable rectangle of the page narrows it further.
    c.setClip(Rect{x - 30, y - c.dpiY(), across * c.dpiX(), y + c.dpiY()});
    c.drawText(Point{x, y}, out, font, kBlack);
    // Cleared at once so that later drawing on the page is not cut to this text's strip.
    c.clearClip();
}

// Corners are in inches, mapped to pixels through in.at, while the pen width stays in pixels; the
// four sides run round from (x1,y1) and meet at the corners.
void drawPrintBox(PrintContext& ctx, double x1, double y1, double x2, double y2, double widthPixels) {
    Canvas& c = ctx.canvas();
    const Inches in(c);
    const Pen pen{widthPixels, LineStyle::Solid, kBlack};
    c.drawLine(in.at(x1, y1), in.at(x2, y1), pen);
    c.drawLine(in.at(x2, y1), in.at(x2, y2), pen);
    c.drawLine(in.at(x2, y2), in.at(x1, y2), pen);
    c.drawLine(in.at(x1, y2), in.at(x1, y1), pen);
}

// draw may run twice, once from the current position and once from the next page, so it must only
// draw and return the same end for the same start.
double printBlock(PrintContext& ctx, const std::function<double(double)>& draw) {
    PlotJob& job = ctx.job;
    job.pageHeight = ctx.doc.pageHeight();
    double end = draw(job.pagePos);
    const double usable = job.usableLength(ctx.settings.cutSheet);
    // Example: page height 11, not a cut sheet, a 3-inch block started at 9 ends at 12. If that
    // reaches usableLength, pagePos becomes 9-11 = -2 and the page breaks. The redraw from -2 ends
    // at 1, and its top 2 inches fall above the page and are clipped away.
    if (end >= usable) {
        // What did not fit is printed at the top of the next page; the part that
        // fitted falls above that page and is cut by it.
        job.pagePos -= ctx.settings.cutSheet ? usable : job.pageHeight;
        ctx.pageBreak();
        end = draw(job.pagePos);
    }
    job.pagePos = end;
    // A block that fitted may still end at or past the page foot; the excess carries over, so an
    // end of 11.2 on an 11-inch page leaves pagePos 0.2 on the new page.
    if (job.pagePos >= job.pageHeight) {
        job.pagePos -= job.pageHeight;
        ctx.pageBreak();
    }
    return end;
}

namespace {

// Line spacing of the closing lists in inches, also used as the gap left below a finished list.
constexpr double kListLine = 0.25;

std::string unitText(const PrintContext& ctx) {
    return ctx.metric() ? "m" : "ft";
}

// Moves pagePos below a closing list, breaking the page when it passes the foot.
void afterList(PrintContext& ctx, double end) {
    // Works like the end of printBlock, but with a gap: an end of 10.9 on an 11-inch page gives
    // 11.15, which becomes 0.15 on a new page.
    ctx.job.pagePos = end + kListLine;
    if (ctx.job.pagePos >= ctx.job.pageHeight) {
        ctx.job.pagePos -= ctx.job.pageHeight;
        ctx.pageBreak();
    }
}

void listBox(PrintContext& ctx, double start, double end) {
    // The box reaches 7.99 inches across on the narrow layout and 10.41 on the wide one; its lines
    // are 0.025 inch wide, 15 pixels at 600 dpi.
    const double right = 0.01 + (ctx.settings.layout == Layout::Narrow ? 7.98 : 10.4);
    drawPrintBox(ctx, 0.01, start, right, end, 0.025 * ctx.doc.dpiY());
}

// The remarks under a list's entries, then its box; returns the list's foot.
double closeList(PrintContext& ctx, const std::vector<std::string>& remarks, double start, double line) {
    // Each remark goes one list line lower, half an inch in, in font 1; line is in inches and is
    // turned into device pixels here.
    for (const auto& r : remarks) {
        line += kListLine;
        writeToPrinter(ctx, 0.51 * ctx.doc.dpiX(), line * ctx.doc.dpiY(), r, 1);
    }
    // The box's foot is one list line under the last written line, so it encloses that line;
    // start, the block's top, is its head.
    const double end = line + kListLine;
    listBox(ctx, start, end);
    return end;
}

} // namespace

void printSidewallCoreList(PrintContext& ctx) {
    // A failure while reading or drawing is written to the error log and stops only this list, so
    // the MDT list and the job's outcome still follow.
    try {
        const bool narrow = ctx.settings.layout == Layout::Narrow;
        const WellModel& m = ctx.copy;
        struct Entry {
            std::string name, depth;
        };
        std::vector<Entry> entries;
        // Each record holds up to 20 slots, and slots with no formation name are dropped, so the
        // printed numbers count kept entries, not slot numbers.
        auto take = [&](const auto& rec, std::size_t base) {
            for (int n = 1; n <= 20; ++n) {
                const auto f = hdr::sidewallAt(base, n);
                std::string name = cleanText(rec.text(f.formation));
                if (!name.empty()) entries.push_back({name, cleanText(rec.text(f.depth))});
            }
        };
        take(m.header, hdr::SidewallOffset);
        take(m.v2, hdrv2::SidewallOffset);
        take(m.v3, hdrv3::SidewallOffset);
        std::vector<std::string> remarks;
        for (std::size_t i = 0; i < 2; ++i) {
            std::string r = cleanText(m.v2.text(hdrv2::MoreComments.at(i)));
            if (!r.empty()) remarks.push_back(r);
        }
        // Nothing to print: no block is drawn and pagePos is left where it was.
        if (entries.empty() && remarks.empty()) return;

        const double dpiX = ctx.doc.dpiX(), dpiY = ctx.doc.dpiY();
        // Entries go two to a line: an odd number starts a new line in the left column, and an
        // even one shares it at 4.01 or 5.51 inches. Five entries thus take three lines below the
        // title. The title comes only with the first entry, so a list of remarks alone has none.
        auto draw = [&](double start) {
            double line = start; // top of the line being written
            for (std::size_t i = 0; i < entries.size(); ++i) {
                const int number = int(i) + 1;
                if (number == 1) {
                    line += kListLine;
                    writeToPrinter(ctx, (0.01 + (narrow ? 3.25 : 4.0)) * dpiX, line * dpiY,
                                   "Cores (Sidewall)", 3);
                }
                const bool left = number % 2 == 1;
                if (left) line += kListLine;
                const double col = left ? 0.01 : (narrow ? 4.01 : 5.51);
                writeToPrinter(ctx, (col + 0.1875) * dpiX, line * dpiY, "Formation:", 3);
                std::string text = std::to_string(number) + ") " + entries[i].name;
                // A depth is shown only when it reads as a positive number, so a blank or zero
                // depth leaves just the name.
                if (readLeadingNumber(entries[i].depth) > 0)
                    text += "  Depth " + entries[i].depth + " " + unitText(ctx);
                writeToPrinter(ctx, (col + 1.25) * dpiX, line * dpiY, text, 1);
            }
            return closeList(ctx, remarks, start, line);
        };
        afterList(ctx, printBlock(ctx, draw));
    } catch (const std::exception& e) {
        writeErrorLog("PrinterOutputForm.PrintSidewallCoreList", 0, e.what());
    }
}

// Gathers up to 60 pressure points from the v3 record and up to two pressure remarks; it is drawn
// like the sidewall list, with the same error handling.
void printMdtList(PrintContext& ctx) {
    try {
        const bool narrow = ctx.settings.layout == Layout::Narrow;
        const WellModel& m = ctx.copy;
        struct Entry {
            std::string name, depth, pressure;
        };
        std::vector<Entry> entries;
        for (int n = 1; n <= 60; ++n) {
            const auto f = hdrv3::pressurePoint(n);
            std::string name = cleanText(m.v3.text(f.formation));
            if (!name.empty())
                entries.push_back({name, cleanText(m.v3.text(f.depth)), cleanText(m.v3.text(f.pressure))});
        }
        std::vector<std::string> remarks;
        for (std::size_t i = 0; i < 2; ++i) {
            std::string r = cleanText(m.v3.text(hdrv3::PressureComments.at(i)));
            if (!r.empty()) remarks.push_back(r);
        }
        if (entries.empty() && remarks.empty()) return;

        const double dpiX = ctx.doc.dpiX(), dpiY = ctx.doc.dpiY();
        const int startPage = ctx.doc.pageNumber();
        auto draw = [&](double start) {
            // When draw runs on a page other than the one the list started on, as on printBlock's
            // redraw, a one-pixel white point is put at one inch by one inch before the list.
            if (ctx.doc.pageNumber() != startPage)
                ctx.canvas().drawPoint(Inches(ctx.canvas()).at(1, 1), Pen{1, LineStyle::Solid, kWhite});
            double line = start;
            for (std::size_t i = 0; i < entries.size(); ++i) {
                const int number = int(i) + 1;
                if (number == 1) {
                    line += kListLine;
                    writeToPrinter(ctx, (0.01 + (narrow ? 3.25 : 4.0)) * dpiX, line * dpiY, "MDTs", 3);
                }
                // The narrow layout puts every entry on its own line; the wide one pairs them,
                // with even numbers at 5.26 inches.
                const bool left = narrow || number % 2 == 1;
                if (left) line += kListLine;
                const double col = left ? 0.01 : 5.26;
                std::string text = std::to_string(number) + ") " + entries[i].name;
                if (readLeadingNumber(entries[i].depth) > 0)
                    text += " @ " + entries[i].depth + " " + unitText(ctx);
                // The pressure is added only when it reads as positive, with kPa for metric logs
                // and lbs otherwise.
                if (readLeadingNumber(entries[i].pressure) > 0)
                    text += " P=" + entries[i].pressure + " " + (ctx.metric() ? "kPa" : "lbs");
                writeToPrinter(ctx, (col + 0.25) * dpiX, line * dpiY, text, 1);
            }
            return closeList(ctx, remarks, start, line);
        };
        // The list moves the page position below itself like the sidewall list,
        // so the next job in the document starts under it instead of over it.
        afterList(ctx, printBlock(ctx, draw));
    } catch (const std::exception& e) {
        writeErrorLog("PrinterOutputForm.PrintMdtList", 0, e.what());
    }
}

// If reading the curve set throws, the error is logged and the copy is returned anyway.
WellModel initPrintVars(const WellModel& open) {
    WellModel copy = open;
    try {
        // The print copy reads the curve set again, so edits the window has not
        // stored yet do not reach the paper half-made.
        loadCurveSet(copy.paths, copy.curves);
    } catch (const std::exception& e) {
        writeErrorLog("PrinterOutputForm.RetrieveFileSpecs", 0, e.what());
    }
    return copy;
}

namespace {

// The typed from and to depths are resolved against the copy's own start, stop and step before the
// body is plotted.
void printLog(PrintContext& ctx, const PrintSettings& settings, Layout layout) {
    const PrintRange range = resolveRange(ctx.copy, settings.fromText, settings.toText, layout);
    plotLog(ctx, layout, range);
}

} // namespace

GoOutcome runPrintJob(PlotJob& job, PrintSettings& settings, const WellModel& open, PrintDocument& doc,
                      MessageSink& sink, const PrintHooks& hooks) {
    // The change is made in the caller's settings, so the dialog keeps both boxes ticked and this
    // job prints both.
    if (!settings.log && !settings.headers) {
        sink.message("TIP: In order to print anything you must have\nLOG, HEADER or both selected.");
        settings.log = settings.headers = true;
    }
    // Checked before the Guard exists, so a refused call does not clear the flags of the job that
    // is already running.
    if (job.jobActive || job.printing) return GoOutcome::Busy;
    job.setLayout(settings.layout, settings.wysiwyg);

    // Every way out of a job leaves the dialog ready for the next one.
    struct Guard {
        PlotJob& job;
        ~Guard() {
            job.jobActive = false;
            job.printing = false;
        }
    } guard{job};
    job.printing = true;

    const PaperGeometry& paper = doc.geometry();
    // A refused paper size only sends the message: nothing is drawn, and jobActive is never set.
    if (const PaperRefusal refusal = checkPaper(paper.paperWidth, paper.paperHeight, settings.layout)) {
        sink.message(refusal.text);
        return GoOutcome::Refused;
    }
    job.jobActive = true;
    job.pageHeight = doc.pageHeight();
    job.dpiX = doc.dpiX();
    job.dpiY = doc.dpiY();

    try {
        const Layout layout = settings.layout;
        WellModel copy = initPrintVars(open);
        job.isWellLog = open.kind == LogKind::Well;
        job.isCoreLog = !job.isWellLog;
        // Only a document with no page yet announces page 1, so a further job into the same
        // document does not announce it again.
        if (doc.pageNumber() == 0 && hooks.progress) hooks.progress(1);

        // When cores are appended and the open log is a core, its headers and body are not printed
        // here; only the core files found in its folder are printed below.
        if (!(settings.appendCores && open.kind == LogKind::Core)) {
            PrintContext ctx{job, settings, doc, copy, hooks};
            if (settings.headers) {
                if (job.isWellLog && hooks.wellHeader) hooks.wellHeader(ctx);
                if (job.isCoreLog && hooks.coreHeader) hooks.coreHeader(ctx);
            }
            if (settings.log) printLog(ctx, settings, layout);
        }

        if (settings.appendCores) {
            // Every appended core prints at scale 48 over its own full depth range, while the
            // layout stays the job's.
            PrintSettings coreSettings = settings;
            coreSettings.scale = 48;
            const fs::path dir = open.paths.depthRecord.parent_path();
            for (int i : detectCoreFiles(dir)) {
                WellModel core;
                // Messages from a core that fails to open are logged with code 7 instead of being
                // shown, and the loop moves on to the next core.
                RecordingSink quiet; // a core that does not open is skipped, as a missing one is
                if (!openWellfile(core, OpenRequest{dir, LogKind::Core, i}, quiet)) {
                    for (const auto& msg : quiet.messages)
                        writeErrorLog("PrinterOutputForm.Go_Click", 7, msg);
                    continue;
                }
                job.isWellLog = false;
                job.isCoreLog = true;
                coreSettings.fromText = shortestNumber(core.start());
                coreSettings.toText = shortestNumber(core.stop());
                job.legendPrinted = false;
                PrintContext ctx{job, coreSettings, doc, core, hooks};
                if (settings.headers && hooks.coreHeader) hooks.coreHeader(ctx);
                printLog(ctx, coreSettings, layout);
            }
        }

        // The closing lists read a fresh print copy of the open log, not a core, and use the job's
        // own settings rather than coreSettings.
        copy = initPrintVars(open);
        PrintContext ctx{job, settings, doc, copy, hooks};
        printSidewallCoreList(ctx);
        printMdtList(ctx);
    } catch (const std::exception& e) {
        writeErrorLog("PrinterOutputForm.Go_Click", 0, e.what());
        return GoOutcome::Failed;
    }
    return GoOutcome::Printed;
}

bool finishPrintJob(PlotJob& job, PrintDocument& doc) {
    // A continuous-form document ending on an odd page number gets two more pages started, so the
    // last drawn sheet is fed out.
    if (doc.feedsOutAtEnd() && doc.pageNumber() % 2 == 1) {
        doc.newPage();
        doc.newPage();
    }
    // Resetting the flow lets the next job in a new document begin at the top of its first page.
    job.pagePos = 0;
    job.legendPrinted = false;
    return doc.end();
}

} // namespace vt::plot
