#pragma once
// "Delete Selection" (Ctrl+D, and "Delete Item" of the symbol menus): what is
// selected in the current column is removed.
//
//   oil stain, porosity type, rounding, sorting, rock index: the row's code
//   lithology: the selected slot of the selected half (not with the tool
//       family Lithology, which deletes nothing)
//   text columns: the highlighted text
//   depth columns: the item on the row, by the side's current tool
//   grain size, percent porosity, none: nothing
//
// A selection of several rows (a drag with Shift) deletes row by row; in the
// lithology column it removes the symbols of the current tool family from
// both halves, and an interval tool of a depth column proposes the rows'
// depths for its delete dialog.

#include <cstdint>
#include <optional>

#include "editing/depth_column_items.h"
#include "editing/edit_batch.h"
#include "editing/symbol_tools.h"
#include "editing/text_edits.h"

namespace vt::editing {

struct Selection {
    std::int64_t firstRow = -1; // depth records; -1: no row selected
    std::int64_t lastRow = -1;
    Half half = Half::Upper;          // of a single selected row
    int slot = 0;                     // 0..2
    std::optional<SelectedText> text; // the highlighted label
    bool hasRows() const { return firstRow >= 0 && lastRow >= firstRow; }
};

DeleteItemResult deleteSelectedItems(EditBatch& b, const SymbolTools& tools, const Selection& s);

} // namespace vt::editing
