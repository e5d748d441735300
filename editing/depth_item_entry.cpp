/*
 * Enters a list of depth-column items into one EditBatch. Each item is first checked against the
 * log's start and stop depths. It is then sent by kind to the formation-top, interval or marker
 * writer. Items a writer refuses with EditRefused are recorded with kind, depth and reason, and
 * the loop goes on. itemEntrySummary turns the counts and refusals into one text.
 */
#include "editing/depth_item_entry.h"

#include <cmath>

#include "editing/depth_column_items.h"
#include "wellfile/numbers.h"

namespace vt::editing {
namespace {

using depthitems::ItemKind;

// Depths read from a file are decimal: a top at the stop depth is inside.
constexpr double kTolerance = 1e-6;

// An interval item is checked by both its top and its base; other kinds use the top as the base.
// NaN or infinite depths count as outside. With a stop of 1000, a top at 1000.0000005 is still
// inside because of the tolerance.
bool inside(const WellModel& m, const depthitems::DepthItem& item) {
    const double base = depthitems::isInterval(item.kind) ? item.base : item.top;
    return std::isfinite(item.top) && std::isfinite(base) && item.top >= m.start() - kTolerance &&
           base <= m.stop() + kTolerance;
}

void enterOne(EditBatch& b, const depthitems::DepthItem& item) {
    // k is the nearest depth-record number: with start 100 and step 0.5, a top at 101.2 gives 2.4,
    // which rounds to record 2. Interval items pass their depths instead.
    const std::int64_t k = std::llround((item.top - b.start()) / b.step());
    switch (item.kind) {
    case ItemKind::FormationTop:
        return placeFormationTop(b, k, item.name);
    case ItemKind::Core:
        return enterIntervalItem(b, IntervalItem::Core, item.top, item.base, item.recovered);
    case ItemKind::Dst:
        return enterIntervalItem(b, IntervalItem::Dst, item.top, item.base);
    case ItemKind::Slide:
        return enterIntervalItem(b, IntervalItem::Slide, item.top, item.base);
    case ItemKind::SidewallCore:
        return placeLeftMarker(b, k, LeftMarker::SidewallCore);
    case ItemKind::NormalFault:
        return placeLeftMarker(b, k, LeftMarker::NormalFault);
    case ItemKind::ReverseFault:
        return placeLeftMarker(b, k, LeftMarker::ReverseFault);
    case ItemKind::Casing:
        return placeRightMarker(b, k, RightMarker::Casing);
    case ItemKind::WirelineTestZone:
        return placeRightMarker(b, k, RightMarker::WirelineTestZone);
    case ItemKind::PriftedInterval:
        return placeRightMarker(b, k, RightMarker::PriftedInterval);
    }
}

} // namespace

ItemEntryResult enterDepthItems(EditBatch& b, const std::vector<depthitems::DepthItem>& items) {
    ItemEntryResult r;
    for (const auto& item : items) {
        if (!inside(b.model(), item)) {
            ++r.outside;
            continue;
        }
        // Only EditRefused is caught; any other exception leaves the loop, and items entered
        // before it are already in the batch.
        try {
            enterOne(b, item);
            ++r.entered;
        } catch (const EditRefused& e) {
            r.refused.push_back(std::string(depthitems::kindName(item.kind)) + " at " + freeNumber(item.top) +
                                ": " + e.what());
        }
    }
    return r;
}

std::string itemEntrySummary(const ItemEntryResult& r) {
    std::string out = integerText(r.entered) + (r.entered == 1 ? " item" : " items") + " entered";
    if (r.outside > 0)
        out += "; " + integerText(r.outside) + (r.outside == 1 ? " item" : " items") +
               " outside the log's depths left out";
    // The refusal reasons follow, each on its own indented line.
    if (!r.refused.empty()) out += "; " + integerText(std::int64_t(r.refused.size())) + " refused:";
    for (const auto& s : r.refused)
        out += "\n  " + s;
    return out;
}

} // namespace vt::editing
