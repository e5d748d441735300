/*
 * Turns a click or a drag on the log into edits on an EditBatch. placeTool dispatches on the
 * spot's column: code columns get a code, the lithology column gets a lithology or a slot symbol
 * by tool family, class columns get a toggled bit and depth columns get markers. Where a dialog is
 * needed, it returns an Ask or OpenText outcome instead. A PaintStroke serves one press-drag: it
 * walks every half row between pointer positions and paints each one once, keeping the press's
 * class state for the rest.
 */
#include "editing/placement.h"

#include <algorithm>

#include "editing/depth_column_items.h"

namespace vt::editing {

// Only the five per-row code columns map to a field; placeTool and PaintStroke use this to choose
// per-row handling.
std::optional<CodeField> codeFieldOf(int column) {
    switch (column) {
    case kOilStainColumn:
        return CodeField::OilStain;
    case kPorosityTypeColumn:
        return CodeField::PorosityType;
    case kRoundingColumn:
        return CodeField::Rounding;
    case kSortingColumn:
        return CodeField::Sorting;
    case kRockIndexColumn:
        return CodeField::RockIndex;
    default:
        return std::nullopt;
    }
}

namespace {

SymbolFamily familyOf(CodeField f) {
    switch (f) {
    case CodeField::OilStain:
        return SymbolFamily::OilStain;
    case CodeField::PorosityType:
        return SymbolFamily::PorosityType;
    case CodeField::Sorting:
        return SymbolFamily::Sorting;
    case CodeField::Rounding:
        return SymbolFamily::Rounding;
    case CodeField::RockIndex:
        return SymbolFamily::RockIndex;
    }
    return SymbolFamily::OilStain;
}

// Compares the whole record after the edit with the copy taken before it, so a tool that sets what
// the row already holds reports Unchanged.
PlaceOutcome changed(EditBatch& b, std::int64_t k, const DepthRecord& before) {
    return b.depthRecord(k) == before ? PlaceOutcome::Unchanged : PlaceOutcome::Changed;
}

ClassColumn classColumnOf(int column) {
    return column == kPercentPorosityColumn ? ClassColumn::PercentPorosity : ClassColumn::GrainSize;
}

} // namespace

PlaceOutcome placeTool(EditBatch& b, const SymbolTools& tools, const LogSpot& spot,
                       const std::string& formationTop) {
    const std::int64_t k = spot.record;
    if (auto f = codeFieldOf(spot.column)) {
        const DepthRecord before = b.depthRecord(k);
        setCode(b, k, *f, tools.code(familyOf(*f)));
        return changed(b, k, before);
    }
    switch (spot.column) {
    case kLithologyColumn: {
        const DepthRecord before = b.depthRecord(k);
        switch (tools.toolFamily()) {
        case ToolFamily::Lithology:
            setLithologyAt(b, k, spot.half, tools.code(SymbolFamily::Lithology));
            return changed(b, k, before);
        case ToolFamily::Accessories:
        case ToolFamily::StringersTexture:
        case ToolFamily::Fossil: {
            const SymbolFamily fam = tools.toolFamily() == ToolFamily::Accessories ? SymbolFamily::Accessory
                                     : tools.toolFamily() == ToolFamily::Fossil
                                         ? SymbolFamily::Fossil
                                         : SymbolFamily::StringerTexture;
            // fillSlot writes only when it places the symbol, so its result maps straight to an
            // outcome without comparing records.
            switch (fillSlot(b, k, spot.half, tools.code(fam))) {
            case FillResult::Placed:
                return PlaceOutcome::Changed;
            case FillResult::AlreadyThere:
                return PlaceOutcome::Unchanged;
            case FillResult::Full:
                return PlaceOutcome::SlotsFull;
            }
        }
        }
        return PlaceOutcome::Nothing;
    }
    case kPercentPorosityColumn:
    case kGrainSizeColumn:
        // A toggle always alters the bit, so Changed is returned without a comparison.
        toggleClass(b, k, spot.half, classColumnOf(spot.column), spot.classBit);
        return PlaceOutcome::Changed;
    case kLeftDepthColumn: {
        const int tool = tools.tool(SymbolFamily::DepthLeft);
        if (tool == kCoreTool) return PlaceOutcome::AskCore;
        if (tool == kInsertBitmapTool) return PlaceOutcome::AskPicture;
        const DepthRecord before = b.depthRecord(k);
        if (tool == kFormationTopTool)
            placeFormationTop(b, k, formationTop);
        else
            placeLeftMarker(b, k,
                            tool == kSidewallCoreTool  ? LeftMarker::SidewallCore
                            : tool == kNormalFaultTool ? LeftMarker::NormalFault
                                                       : LeftMarker::ReverseFault);
        return changed(b, k, before);
    }
    case kRightDepthColumn: {
        const int tool = tools.tool(SymbolFamily::DepthRight);
        if (tool == kDstTool) return PlaceOutcome::AskDst;
        if (tool == kSlideTool)
            return slideAllowed(b.model()) ? PlaceOutcome::AskSlide : PlaceOutcome::Nothing;
        const DepthRecord before = b.depthRecord(k);
        placeRightMarker(b, k,
                         tool == kCasingTool     ? RightMarker::Casing
                         : tool == kWirelineTool ? RightMarker::WirelineTestZone
                                                 : RightMarker::PriftedInterval);
        return changed(b, k, before);
    }
    case kLithologyTextColumn:
    case kEngineeringTextColumn:
    case kExtraTextColumn:
        return PlaceOutcome::OpenText;
    default:
        return PlaceOutcome::Nothing;
    }
}

PaintStroke::PaintStroke(const SymbolTools& tools, int column, std::string formationTop)
    : tools_(tools), column_(column), formationTop_(std::move(formationTop)) {}

bool PaintStroke::paints(int column) {
    return codeFieldOf(column).has_value() || column == kLithologyColumn ||
           column == kPercentPorosityColumn || column == kGrainSizeColumn;
}

PlaceOutcome PaintStroke::paintOne(EditBatch& b, const LogSpot& spot) {
    // Code columns are painted once per row, so both halves share the key record; other columns
    // key by half row, record * 2 + half, matching paintTo's decoding where even is the upper
    // half.
    const bool perRow = codeFieldOf(column_).has_value();
    const std::int64_t key = perRow ? spot.record : spot.record * 2 + int(spot.half);
    // A key already in done_ was painted earlier in this stroke, even if the drag doubled back, so
    // it is left alone.
    if (!done_.insert(key).second) return PlaceOutcome::Unchanged;
    if (column_ == kPercentPorosityColumn || column_ == kGrainSizeColumn) {
        const ClassColumn c = classColumnOf(column_);
        const DepthRecord before = b.depthRecord(spot.record);
        // The first class cell of the stroke toggles and records the result in classOn_; every
        // later cell is set to that same state, so a drag either fills or clears cells.
        if (!classOn_) {
            classOn_ = toggleClass(b, spot.record, spot.half, c, spot.classBit);
            return PlaceOutcome::Changed;
        }
        setClass(b, spot.record, spot.half, c, spot.classBit, *classOn_);
        return changed(b, spot.record, before);
    }
    return placeTool(b, tools_, spot, formationTop_);
}

PlaceOutcome PaintStroke::paintTo(EditBatch& b, const LogSpot& at) {
    LogSpot spot = at;
    // The stroke stays in the column where it was pressed, whatever column the pointer is over
    // now.
    spot.column = column_;
    const std::int64_t here = spot.record * 2 + int(spot.half);
    // The press paints at its own spot in any column, even one paints() rejects, so depth and text
    // columns still act on a plain click.
    if (!last_) {
        last_ = here;
        return paintOne(b, spot);
    }
    if (!paints(column_)) return PlaceOutcome::Unchanged; // placed at the press only
    const std::int64_t from = *last_;
    last_ = here;
    // The pointer is still on the last painted half row, which is already in done_, so this yields
    // Unchanged.
    if (from == here) return paintOne(b, spot);
    const std::int64_t dir = here > from ? 1 : -1;
    PlaceOutcome out = PlaceOutcome::Unchanged;
    // Starts one past the last painted half row and runs to this one inclusive: from 10 to 13
    // paints 11 (record 5 lower), 12 (record 6 upper) and 13 (record 6 lower), returning the last
    // outcome.
    for (std::int64_t h = from + dir;; h += dir) {
        LogSpot s = spot;
        s.record = h / 2;
        s.half = h % 2 == 0 ? Half::Upper : Half::Lower;
        out = paintOne(b, s);
        if (h == here) break;
    }
    return out;
}

} // namespace vt::editing
