/*
 * Holds the fixed list of curve extensions and finds an extension's position in it.
 */
#include "wellfile/curve_catalogue.h"

#include "wellfile/file_names.h"

namespace vt::wellfile {

const std::array<std::string, kCatalogueSize>& curveCatalogue() {
    // Built once, on the first call, and then shared by every caller.
    static const std::array<std::string, kCatalogueSize> kCatalogue = {
        ".ROP",     ".GAS",     ".GAS2",    ".GAMMA",   ".TVD",     ".TRQ",     ".SONIC",   ".SP",
        ".CNT",     ".LDT",     ".MIL",     ".SPeD",    ".DILS",    ".DILM",    ".DILD",    ".DUALLL",
        ".IEL",     ".CAL",     ".C1",      ".C2",      ".C3",      ".C4",      ".C5",      ".C6",
        ".C7",      ".C8",      ".OI",      ".PR",      ".HD",      ".BLKDEN",  ".DENCOR",  ".PE",
        ".CUSTOM1", ".CUSTOM2", ".CUSTOM3", ".CUSTOM4", ".CUSTOM5", ".CUSTOM6", ".CUSTOM7", ".CUSTOM8",
        ".HFC",     ".DIL",     ".CNL",
    };
    return kCatalogue;
}

int catalogueIndex(std::string_view ext) {
    const auto& c = curveCatalogue();
    // Linear search comparing through equalsNoCase. The first match wins, and -1 means no entry
    // matched.
    for (int i = 0; i < kCatalogueSize; ++i)
        if (equalsNoCase(c[i], ext)) return i;
    return -1;
}

} // namespace vt::wellfile
