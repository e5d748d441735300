#pragma once
// The curve adjuster without its window: the shift in whole depth steps from
// the slider's tenths, the depth range checks, and the shift of one curve,
// of every curve, or of the depth records with the lithology texts' depths.
//
// Each shift reads the range once, moves it in memory and writes it back as
// one block per file, all files or none, and returns the exact change it
// wrote (an undo writes the old bytes back).

#include <optional>
#include <string>

#include "wellfile/change.h"
#include "wellfile/wellfile.h"

namespace vt::curves {

// The slider runs from -200 ("Up", -20 depth units) to 200 ("Down", +20), in
// tenths of a depth unit.
inline constexpr int kShiftSliderLimit = 200;

// "Move = " and the slider value / 10 rounded to a whole number (" 3", "-2").
std::string moveLabel(int tenths);
// The slider value for a typed shift: typed x 10 rounded, or nothing when it
// is not a number or lies outside -200 to 200.
std::optional<int> sliderValueOfTyped(const std::string& typed);
// Whole depth steps of a shift of `tenths` tenths: rounded halves away from zero.
int shiftSteps(int tenths, double step);

struct ShiftRange {
    double from = 0; // on the depth grid
    double to = 0;
    int steps = 0;    // k: the range moves k depth steps down (up when negative)
    double shift = 0; // k x D
};

// The range and shift of a request: from and to on the depth grid and kept
// within the log, shortened so the moved data stays within it. Nothing when
// the request is invalid (say kInvalidShift).
std::optional<ShiftRange> shiftRange(const WellModel& m, double fromBox, double toBox, int tenths);

enum class ShiftKind { Curve, Litho, All };

struct ShiftOutcome {
    bool done = false;
    std::string message; // why nothing was shifted
    Change change;       // what was written
    int curvesShifted = 0;
    std::int64_t recordsMoved = 0;
    int textsMoved = 0;
    bool changedElsewhere = false; // another program wrote what the shift was planned from
};

// Shifts the curve `extension` (ShiftKind::Curve), the depth records (Litho)
// or every curve file of the catalogue that exists and then the depth records
// (All). A missing file is said and nothing is written. A failure to write
// (IoError) leaves every file as it was and is said in the message.
ShiftOutcome shiftData(const WellModel& m, ShiftKind kind, const std::string& extension,
                       const ShiftRange& range, FileOps& ops = diskFileOps());

// The changes alone, without writing (the benchmark and the window's tests).
Change curveShiftChange(const WellModel& m, const fs::path& curveFile, const ShiftRange& range);
Change recordShiftChange(const WellModel& m, const ShiftRange& range, std::int64_t* moved = nullptr,
                         int* texts = nullptr);

inline constexpr const char* kInvalidShift = "Please enter a valid depth range or shift amount.";
inline constexpr const char* kOverwriteQuestion =
    "You are about to overwrite data (Edit, Undo takes it back). Do you want to continue?";
inline constexpr const char* kOperationDone = "Operation done.";

} // namespace vt::curves

namespace vt {
using namespace vt::curves;
} // namespace vt
