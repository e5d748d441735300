/*
 * Splits scale range texts, and builds and resolves the log list against the curve catalogue.
 */
#include "wellfile/curve_properties.h"

#include "wellfile/curve_catalogue.h"
#include "wellfile/numbers.h"
#include "wellfile/text_fields.h"

namespace vt::wellfile {

std::optional<ScaleRange> parseScaleRange(std::string_view text) {
    if (text.size() < 2) return std::nullopt;
    // Searching from index 1 lets a leading '-' be the sign of the low value. The high value is
    // read from at most 15 characters after the dash.
    auto dash = text.find('-', 1);
    if (dash == std::string_view::npos) return std::nullopt;
    ScaleRange r;
    r.left = readLeadingNumber(text.substr(0, dash));
    r.right = readLeadingNumber(text.substr(dash + 1, 15));
    return r;
}

std::vector<LogListEntry> LogList::curves() const {
    std::vector<LogListEntry> out;
    for (int i = 1; i <= kLogListSize; ++i) {
        if (trimBlanks(entries[i].extension).empty()) break;
        out.push_back(entries[i]);
    }
    return out;
}

void LogList::resolveIndices() {
    for (int i = 1; i <= kLogListSize; ++i) {
        auto& e = entries[i];
        if (trimBlanks(e.extension).empty()) break;
        int idx = catalogueIndex(trimBlanks(e.extension));
        // An extension outside the catalogue gets index 0, the .ROP record.
        e.catalogueIndex = idx < 0 ? 0 : idx;
    }
}

LogList LogList::defaults() {
    LogList l;
    const char* ext[] = {".GAS", ".ROP", ".HFC", ".GAMMA", ".TVD", ".DIL", ".SONIC", ".SP"};
    for (int i = 0; i < 8; ++i)
        l.entries[i + 1].extension = ext[i];
    l.resolveIndices();
    return l;
}

} // namespace vt::wellfile
