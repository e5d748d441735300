/*
 * Turns a log's kind, units and stored scale into its depth step, and reads a header's units
 * field, reporting through the optional flag whether it was recognised.
 */
#include "wellfile/depth_grid.h"

#include "wellfile/text_fields.h"

namespace vt::wellfile {

int effectiveScale(int stored) {
    return (stored == 48 || stored == 240 || stored == 600 || stored == 1200) ? stored : 240;
}

double depthStepFor(LogKind kind, DepthUnits units, int scale) {
    // Core logs ignore the scale; the 1:48 scale takes the default step of 1.0.
    if (kind == LogKind::Core) return units == DepthUnits::Meter ? 0.2 : 1.0;
    const bool feet = units == DepthUnits::Feet;
    switch (effectiveScale(scale)) {
    case 240:
        return feet ? 2.0 : 1.0;
    case 600:
        return feet ? 5.0 : 2.0;
    case 1200:
        return feet ? 10.0 : 5.0;
    default:
        return 1.0;
    }
}

DepthUnits parseDepthUnits(std::string_view field, bool* recognised) {
    std::string t = trimBlanks(field);
    bool ok = t == "meter" || t == "feet";
    if (recognised) *recognised = ok;
    return t == "feet" ? DepthUnits::Feet : DepthUnits::Meter;
}

} // namespace vt::wellfile
