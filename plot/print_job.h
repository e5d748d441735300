// One print job drawn into an open print document: the job sequence of "Go",
// the page flow of blocks, the text primitive and the two closing lists. The
// plot dialog and `veltrum print` both drive it; messages go to a MessageSink.
#pragma once

#include <functional>
#include <string_view>

#include "plot/print_document.h"
#include "plot/print_settings.h"
#include "wellfile/messages.h"
#include "wellfile/wellfile.h"

namespace vt::plot {

struct PrintContext;

// The printed well and core headers and the column legend are drawn by their
// own painters; a job without them prints the log body and the closing lists.
// Each draws from job.pagePos with the block flow (printBlock) and leaves
// pagePos below what it drew.
struct PrintHooks {
    std::function<void(PrintContext&)> wellHeader;
    std::function<void(PrintContext&)> coreHeader;
    std::function<void(PrintContext&)> columnLegend;
    // Told the page number whenever a page starts ("Working on Page:  ").
    std::function<void(int page)> progress;
    // Lets pending window events run during long drawing; may be empty.
    std::function<void()> keepAlive;
};

struct PrintContext {
    PlotJob& job;
    const PrintSettings& settings;
    PrintDocument& doc;
    const WellModel& copy; // the print copy of the log being printed
    const PrintHooks& hooks;

    Canvas& canvas() { return doc.canvas(); }
    bool metric() const { return isMetric(copy); }
    // Issues a page break and reports the new page.
    void pageBreak();
};

// The text primitive: x and y are device pixels of the text's top-left corner;
// font 1 to 5. The text ends before the first control character; it is clipped
// to the layout's width and to an inch above and below.
void writeToPrinter(PrintContext& ctx, double x, double y, std::string_view text, int font);
// The same in a font of the caller's; with `rightEdge` (device pixels) above 0 a
// text that would run past it is set smaller (down to a third of its size) so it
// ends there, printed whole.
void writeToPrinter(PrintContext& ctx, double x, double y, std::string_view text, Font font,
                    double rightEdge = 0);
// A black outline in inches, four lines of the given width in pixels.
void drawPrintBox(PrintContext& ctx, double x1, double y1, double x2, double y2, double widthPixels);

// Draws a block (header, legend, closing list) from pagePos: draw(start) draws
// it from `start` (inches) and returns its end. A block that reaches the end of
// the page is drawn again from the top of the next, so what did not fit prints
// there. Returns the block's last end position.
double printBlock(PrintContext& ctx, const std::function<double(double start)>& draw);

void printSidewallCoreList(PrintContext& ctx);
void printMdtList(PrintContext& ctx);

enum class GoOutcome { Printed, Refused, Busy, Failed };

// "Go": the paper checks, then headers, log body, appended cores and the closing
// lists of `open` (the open wellfile) into the document. The settings may be
// changed (both "Log" and "Headers" ticked when neither was).
GoOutcome runPrintJob(PlotJob& job, PrintSettings& settings, const WellModel& open, PrintDocument& doc,
                      MessageSink& sink, const PrintHooks& hooks);

// "Output": ends the document; continuous forms get their feed-out pages.
bool finishPrintJob(PlotJob& job, PrintDocument& doc);

// Makes the print copy of a log: its paths, header records and step, with the
// curve set read again from its files.
WellModel initPrintVars(const WellModel& open);

} // namespace vt::plot
