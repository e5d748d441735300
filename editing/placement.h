#pragma once
// What a click or a drag on the log does with the current tools, as edit
// operations on the rows under the pointer (the window turns the pointer
// position into a column, a row, a half and, in the percent-porosity and
// grain-size columns, a class).
//
// - code columns (oil stain, porosity type, rounding, sorting, rock index):
//   the family's current code on the row;
// - lithology column: with the tool family Lithology the half's lithology
//   (the erase tool 37 clears it), with the other families the first empty
//   symbol slot of the half;
// - percent porosity and grain size: the clicked class of the half toggled;
// - depth columns: the current point item on the row; cores, DSTs, slides and
//   pictures ask for their dialog instead.
//
// A press-drag paints the tool over every half row passed, each once: the
// code columns set each row passed, the class columns set the class the way
// the press toggled it. Depth columns and texts are not painted.

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "editing/edit_batch.h"
#include "editing/symbol_edits.h"
#include "editing/symbol_tools.h"

namespace vt::editing {

struct LogSpot {
    int column = kNoColumn;  // column identifier 1..13
    std::int64_t record = 0; // depth record of the row
    Half half = Half::Upper;
    int classBit = 0; // percent porosity 0..4 (0 rightmost), grain size 0..5 (0 leftmost)
};

enum class PlaceOutcome {
    Changed,   // the row's record is (to be) written
    Unchanged, // the row shows the tool already
    SlotsFull, // the half holds three symbols
    AskCore,   // the core dialog is to be shown
    AskDst,
    AskSlide,
    AskPicture, // the picture dialog, for this row
    OpenText,   // a text column: the text editor opens there
    Nothing,    // no tool works here
};

// The code a code column sets, or nothing for other columns.
std::optional<CodeField> codeFieldOf(int column);

// `formationTop` is the abbreviation last asked for ("Formation Top").
PlaceOutcome placeTool(EditBatch& b, const SymbolTools& tools, const LogSpot& spot,
                       const std::string& formationTop = {});

class PaintStroke {
public:
    PaintStroke(const SymbolTools& tools, int column, std::string formationTop = {});
    // Paints from the half row painted last (none at the press) down or up to
    // this spot's half row. Returns the outcome at the spot.
    PlaceOutcome paintTo(EditBatch& b, const LogSpot& spot);
    int column() const { return column_; }
    // Whether a drag in this column paints (the symbol columns do).
    static bool paints(int column);

private:
    PlaceOutcome paintOne(EditBatch& b, const LogSpot& spot);
    const SymbolTools& tools_;
    int column_;
    std::string formationTop_;
    std::optional<std::int64_t> last_; // half row: record * 2 + half
    std::set<std::int64_t> done_;      // half rows (rows for per-row fields) painted
    std::optional<bool> classOn_;
};

} // namespace vt::editing
