#pragma once
// "ScaleChange" without its window: a curve's ten scale intervals used as a
// list of slots, the rounding and checks of "Add", "Delete", and where the
// intervals are saved.
//
// A slot is free when its range text holds no "-" after its first character
// (a blank slot, or the "0" a delete leaves in slot 10). An interval from
// depth 0 is therefore kept: a well may start at 0.

#include <string>
#include <vector>

#include "wellfile/curve_set.h"
#include "wellfile/wellfile.h"

namespace vt::curves {

inline constexpr int kScaleSlots = 10;

// Fixed when the dialog opens: 2 the log has .DBProp, 1 it has the older
// .scales, 0 neither (edits stay in memory).
enum class ScaleFileMode { None = 0, OlderScales = 1, Properties = 2 };
ScaleFileMode scaleFileMode(const LogPaths& log);

// Opening the dialog: .DBProp read again whole (mode 2), or .scales into the
// records of log list positions 1 to 8 (mode 1). False, with the reason, when
// the file could not be read whole: the dialog then never saves over it.
bool reloadScaleIntervals(ScaleFileMode mode, const LogPaths& log, CurveSet& set, std::string& problem);

bool isFreeScaleSlot(const CurvePropertyRecord& rec, int slot);
// Slots 1.. up to the first free one.
int usedScaleSlots(const CurvePropertyRecord& rec);
// The list rows: from, to and range text, each 15 wide, ten blanks between.
std::vector<std::string> scaleRows(const CurvePropertyRecord& rec);

// The four boxes of the dialog.
struct ScaleBoxes {
    std::string from, to, low, high;
};

// "From:" and "To:" when a variable is chosen: start and stop depth rounded down.
ScaleBoxes scaleBoxesForLog(const WellModel& m);

// What to tell the user when the scale intervals of a curve leave depths of
// the log without a scale (the first such stretch), or "" when none.
std::string scaleGapMessage(const CurvePropertyRecord& rec, const std::string& ext, const WellModel& m);

struct ScaleAdd {
    ScaleBoxes boxes;    // the boxes as "Add" rewrote them
    bool added = false;  // a slot was filled
    std::string message; // said to the user (empty when none)
};

// "Add" for the curve with extension `ext` (its record `rec`): depths rounded
// to five depth steps and checked, scale values rounded to hundredths and
// checked, depths cut to whole numbers, and the first free slot filled. With
// `rec` null (no variable chosen) only the depths are rounded.
ScaleAdd addScaleInterval(CurvePropertyRecord* rec, const std::string& ext, const ScaleBoxes& boxes,
                          const WellModel& m);

// "Delete" of list row `row` (from 1): the slots below move up, slot 10
// becomes "0", "0", "0". False when the row shows no interval.
bool deleteScaleInterval(CurvePropertyRecord& rec, int row);

// Writes the intervals the way the file mode says: .scales from log list
// positions 1 to 8, the whole .DBProp, or nothing. Throws IoError.
void saveScaleIntervals(ScaleFileMode mode, const WellModel& m);

inline constexpr const char* kProperDepthInterval = "Please enter proper depth interval.";
inline constexpr const char* kValidScales = "Please enter valid scales.";

} // namespace vt::curves

namespace vt {
using namespace vt::curves;
} // namespace vt
