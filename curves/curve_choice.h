#pragma once
// The curve choice list of the curve dialogs: the log list's displayed curves
// first ("* .GAS"), then the others ("  .GAMMA"), a custom curve followed by
// its cleaned print label. Each item stands for a log list position.

#include <string>
#include <vector>

#include "wellfile/curve_set.h"

namespace vt::curves {

struct CurveChoice {
    std::string text;
    int position = 0; // log list position (1..34)
    std::string extension;
    int catalogueIndex = 0;
};

struct CurveChoiceList {
    std::vector<CurveChoice> items;
    // Eight or more curves were taken as displayed.
    bool eightDisplayed = false;
    // The item standing for log list position `position`, or -1.
    int indexOfPosition(int position) const;
};

CurveChoiceList buildCurveChoices(const CurveSet& set);

// How many curves of the log list are displayed.
int displayedCurveCount(const CurveSet& set);

// At most eight curves of the log list are displayed at a time.
inline constexpr int kMaxDisplayedCurves = 8;
inline constexpr const char* kTooManyDisplayed =
    "Sorry, you cannot display more than 8 curves simultaneously.";

} // namespace vt::curves

namespace vt {
using namespace vt::curves;
} // namespace vt
