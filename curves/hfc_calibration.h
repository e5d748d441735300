#pragma once
// HFC calibration without its window: C1 to C4 between two depths multiplied
// by attenuation x dilution x calibration ("Calculate"), or divided by it
// again ("UnDo"). Samples without a value (below -15) are left as they are.
// Every curve is read once and changed in memory; the curves and the stored
// calibration (.HFCCalibration) are then written as one change, so a failure
// leaves all of them as they were.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "wellfile/change.h"
#include "wellfile/wellfile.h"

namespace vt::curves {

inline constexpr const char* kAttenuationItems[] = {"x 1",  "x 2",   "x 5",   "x 10", "x 20",
                                                    "x 50", "x 100", "x 200", "x 500"};
inline constexpr int kDilutions[] = {1, 5, 25};
inline constexpr const char* kHfcCurves[] = {".C1", ".C2", ".C3", ".C4"};

// The number of an attenuation item: its text from the second character on.
double attenuationOf(const std::string& item);

struct HfcRequest {
    double from = 0; // the depth boxes, read as numbers
    double to = 0;
    int dilution = 1;
    std::optional<double> attenuation; // no item chosen
    // ppm per chart division of C1..C4, as typed: kept in double so that the
    // factor is rounded to a sample's precision once, when it is stored.
    std::array<double, 4> calibration{};
    bool undo = false;
};

struct HfcOutcome {
    bool done = false;   // the calculation ran (some curves may have failed)
    std::string message; // what the window says
    Change change;       // what reached the disk
    std::vector<std::string> curvesChanged;
};

// The factor a component is multiplied with, or nothing when its calibration
// leaves it alone (Calculate: 0 < t <= 5; UnDo: 0 < t < 2, dividing).
std::optional<double> hfcFactor(const HfcRequest& r, double calibration);

// The largest calibration taken, in ppm per chart division.
inline constexpr double kHfcMaxCalibration = 1000;
// Why the calibration cannot be used (not a number, below 0, above the
// largest), or "". 0 is a component never calibrated.
std::string hfcCalibrationProblem(const std::array<double, 4>& calibration);

HfcOutcome runHfcCalibration(const WellModel& m, const HfcRequest& r, FileOps& ops = diskFileOps());

// The change of one curve, without writing (empty when nothing changes).
Change hfcCurveChange(const WellModel& m, const fs::path& curve, double from, double to, double factor,
                      bool divide);

inline constexpr const char* kHfcDone = "Good job, the HFC calculations are done.";
inline constexpr const char* kHfcUndone = "HFC undo calculations done.";
inline constexpr const char* kHfcNoAttenuation = "Please choose an attenuation.";
inline constexpr const char* kHfcCaption = "Calculate ppm from the HFC chart units";

} // namespace vt::curves

namespace vt {
using namespace vt::curves;
} // namespace vt
