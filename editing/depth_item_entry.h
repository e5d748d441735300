#pragma once
// Entering a list of depth-column items at once (tops, cores and tests read
// from an exchange file): each item goes through the same writer and checks
// as when it is entered by hand, all into one batch, so the whole list lands
// as one change or not at all.

#include <string>
#include <vector>

#include "editing/edit_batch.h"
#include "wellfile/depth_item_list.h"

namespace vt::editing {

struct ItemEntryResult {
    int entered = 0;
    int outside = 0;                  // items outside the log's depths, left out
    std::vector<std::string> refused; // items in the way of others: the reason, naming the depth
};

// Enters `items` into the batch. An item outside the log is counted and left
// out; one the entry rules refuse (another item in the way, a slide in a core
// log) is named in `refused` and left out; the others are entered.
ItemEntryResult enterDepthItems(EditBatch& b, const std::vector<depthitems::DepthItem>& items);

// "7 items entered; 2 outside the log's depths were left out; ..."
std::string itemEntrySummary(const ItemEntryResult& r);

} // namespace vt::editing
