#pragma once
// The page flow of the printed header blocks. A block is drawn once into a
// recording, in inches from the top of the page it starts on, and then laid
// onto as many pages as it needs: page k shows the band from k usable page
// lengths down, so a block of any length prints whole, each part once.

#include <memory>

#include "plot/print_document.h"
#include "plot/print_job.h"

namespace vt::plot {

// A recording document as wide as the real one and as long as any block, with
// a print context of its own, so the block is drawn with the very same text
// primitive and box.
class RecordedBlock {
public:
    explicit RecordedBlock(PrintContext& real);
    PrintContext& ctx() { return ctx_; }
    Canvas& canvas() { return doc_.canvas(); }
    const RecordingCanvas& recording() {
        canvas();
        return doc_.page(1);
    }

private:
    RecordingDocument doc_;
    PrintContext ctx_;
};

// The usable page length of the document: the page, or the band between the
// cut-sheet margins.
double usablePageLength(PrintContext& ctx);

// Lays the recorded block onto the current page and, while its end lies below
// the usable page length, onto further pages; job.pagePos ends below the block.
// Returns the number of page breaks issued.
int flowRecordedBlock(PrintContext& ctx, RecordedBlock& block, double end);

// Where a row of the given height that would start at `top` starts so that it
// does not cross the end of a page band (bands are `length` long from 0): a row
// that would cross moves to the top of the next band, `gap` below it.
double keepRowOnPage(double top, double height, double length, double gap = 0.05);

} // namespace vt::plot
