/*
 * Turns the selection in the current column into edits on the batch: row codes and lithology slots
 * are set to 0, highlighted text is deleted, and depth-column items go through deleteLeftItem or
 * deleteRightItem. Only the depth columns can return a follow-up, which the caller confirms and
 * carries out over the proposed depths.
 */
#include "editing/delete_selection.h"

#include "editing/placement.h"
#include "editing/symbol_edits.h"
#include "wellfile/depth_grid.h"
#include "wellfile/numbers.h"
#include "wellfile/symbol_vocabulary.h"

namespace vt::editing {
namespace {

// True when the symbol code in a slot belongs to the tool's family; an unknown code or the
// Lithology family never matches, so such symbols survive a range delete.
bool ofToolFamily(int code, ToolFamily f) {
    SymbolFamily fam;
    if (!slotFamily(code, fam)) return false;
    switch (f) {
    case ToolFamily::Accessories:
        return fam == SymbolFamily::Accessory;
    case ToolFamily::StringersTexture:
        return fam == SymbolFamily::StringerTexture;
    case ToolFamily::Fossil:
        return fam == SymbolFamily::Fossil;
    case ToolFamily::Lithology:
        return false;
    }
    return false;
}

} // namespace

DeleteItemResult deleteSelectedItems(EditBatch& b, const SymbolTools& tools, const Selection& s) {
    const int column = tools.currentColumn();
    if (column == kLithologyTextColumn || column == kEngineeringTextColumn || column == kExtraTextColumn) {
        if (s.text) deleteText(b, s.text->kind, s.text->record, s.text->row);
        return {};
    }
    if (!s.hasRows()) return {};
    const bool range = s.lastRow > s.firstRow;

    if (auto f = codeFieldOf(column)) {
        for (std::int64_t k = s.firstRow; k <= s.lastRow; ++k)
            setCode(b, k, *f, 0);
        return {};
    }
    if (column == kLithologyColumn) {
        const ToolFamily family = tools.toolFamily();
        if (family == ToolFamily::Lithology) return {};
        if (!range) {
            // Half and slot describe only a single selected row, so they are used only here.
            setSlot(b, s.firstRow, s.half, s.slot, 0);
            return {};
        }
        for (std::int64_t k = s.firstRow; k <= s.lastRow; ++k) {
            const DepthRecord rec = b.depthRecord(k);
            for (Half h : {Half::Upper, Half::Lower})
                for (int slot = 0; slot < 3; ++slot)
                    if (ofToolFamily(rec.symbol(h, slot + 1), family)) setSlot(b, k, h, slot, 0);
        }
        return {};
    }
    if (column != kLeftDepthColumn && column != kRightDepthColumn) return {};

    const bool left = column == kLeftDepthColumn;
    const int tool = tools.tool(left ? SymbolFamily::DepthLeft : SymbolFamily::DepthRight);
    using FollowUp = DeleteItemResult::FollowUp;
    if (range) {
        const FollowUp f = left ? (tool == kCoreTool ? FollowUp::DeleteCore : FollowUp::None)
                                : (tool == kDstTool     ? FollowUp::DeleteDst
                                   : tool == kSlideTool ? FollowUp::DeleteSlide
                                                        : FollowUp::None);
        if (f != FollowUp::None) {
            DeleteItemResult r;
            r.followUp = f;
            // The proposal runs from the top of the first row to the bottom of the last: rows 4..6
            // with start 1000 and step 1 give 1004 to 1007.
            r.from = roundHalfAway(depthOfRecord(s.firstRow, b.start(), b.step()), 6);
            r.to = roundHalfAway(depthOfRecord(s.lastRow + 1, b.start(), b.step()), 6);
            return r;
        }
        // Point tools apply row by row; their results never carry a follow-up, so they are
        // dropped.
        for (std::int64_t k = s.firstRow; k <= s.lastRow; ++k)
            left ? deleteLeftItem(b, k, tool) : deleteRightItem(b, k, tool);
        return {};
    }
    return left ? deleteLeftItem(b, s.firstRow, tool) : deleteRightItem(b, s.firstRow, tool);
}

} // namespace vt::editing
