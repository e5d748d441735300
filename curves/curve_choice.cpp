/*
 * Turns a curve set's log list into the choice list the curve dialogs show. buildCurveChoices
 * walks the list twice, first for records whose field 28 holds -1 and then for those holding 0, so
 * displayed curves come first. Each item keeps its log list position, which indexOfPosition later
 * maps back to a list index.
 */
#include "curves/curve_choice.h"

#include "wellfile/file_names.h"
#include "wellfile/numbers.h"
#include "wellfile/text_fields.h"

namespace vt::curves {

// Linear search. Several items could carry the same position only if the log list repeated one,
// and then the first match wins.
int CurveChoiceList::indexOfPosition(int position) const {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].position == position) return int(i);
    return -1;
}

CurveChoiceList buildCurveChoices(const CurveSet& set) {
    CurveChoiceList list;
    // Displayed first, then not displayed; a record holding any other value is
    // not offered at all.
    for (const std::int16_t wanted : {std::int16_t(-1), std::int16_t(0)}) {
        // Positions start at 1. The first blank extension ends the log list, so later entries are
        // never read.
        for (int pos = 1; pos <= kLogListSize; ++pos) {
            const LogListEntry& e = set.logList.entries[std::size_t(pos)];
            if (trimBlanks(e.extension).empty()) break;
            const CurvePropertyRecord& p = set.property(e.catalogueIndex);
            // Only the exact values -1 and 0 pass. Any other value in field 28 drops the curve
            // from both passes.
            if (p.int16(28) != wanted) continue;
            std::string text = (wanted == -1 ? "* " : "  ") + e.extension;
            if (toUpperAscii(e.extension).find("CUSTOM") != std::string::npos)
                text += " " + cleanText(p.label());
            list.items.push_back({text, pos, e.extension, e.catalogueIndex});
        }
        // Set after the first pass only, while items still holds just the displayed curves. Eight
        // of them make it true.
        if (wanted == -1) list.eightDisplayed = list.items.size() >= std::size_t(kMaxDisplayedCurves);
    }
    return list;
}

int displayedCurveCount(const CurveSet& set) {
    int n = 0;
    for (const auto& e : set.logList.curves())
        if (set.property(e.catalogueIndex).displayed()) ++n;
    return n;
}

} // namespace vt::curves
