#pragma once
// The range eraser ("Delete Range") without its window: the checked curves
// get the null value strictly between the samples at the two depths, and the
// checked kinds of depth-record data are cleared from the record at the from
// depth down to the one before the to depth. Text and picture records named
// by a cleared number are freed (in-use flag 0; the text stays).
//
// The range is read once, cleared in memory and written back as one block
// per file, all files or none; the exact change is returned.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "wellfile/change.h"
#include "wellfile/wellfile.h"

namespace vt::curves {

// The depth-record check boxes, in the order the window shows them.
enum class EraseKind {
    EngineeringText,
    OilStain,
    PorosityType,
    PercentPorosity,
    LithologyAndAccessories,
    GrainSize,
    Roundness,
    Sorting,
    SneiderIndex,
    LithologyText,
    ExtraText,
    DepthColumn,
    CameraInfo,
};
inline constexpr int kEraseKindCount = 13;

struct EraseKindInfo {
    EraseKind kind;
    std::string_view caption; // the check box
    std::string_view name;    // the command line's word
};
const std::array<EraseKindInfo, kEraseKindCount>& eraseKinds();

struct EraseRequest {
    double fromBox = 0; // the depth boxes, read as numbers
    double toBox = 0;
    std::vector<std::string> curves; // extensions of the checked curves
    std::array<bool, kEraseKindCount> kinds{};
    bool any() const;
};

struct EraseOutcome {
    bool done = false;
    std::string message; // why nothing was erased
    Change change;
    std::int64_t samplesCleared = 0; // per curve
    std::int64_t recordsCleared = 0; // depth records looked at
    int textsFreed = 0;
    std::vector<std::string> curvesMissing; // checked curves without a file (skipped)
    bool changedElsewhere = false;          // another program wrote what the erase was planned from
};

EraseOutcome eraseRange(const WellModel& m, const EraseRequest& request, FileOps& ops = diskFileOps());

// The change alone, without writing.
EraseOutcome eraseRangeChange(const WellModel& m, const EraseRequest& request);

inline constexpr const char* kLegalDepthRange = "Please enter legal depth range.";
inline constexpr const char* kEraseQuestion =
    "Caution: Last chance to abort changes. Do you want to continue?";

} // namespace vt::curves

namespace vt {
using namespace vt::curves;
} // namespace vt
