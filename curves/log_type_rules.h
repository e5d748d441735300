#pragma once
// The log type selection without its window: which check box stands where,
// the count label, and the OK and Cancel rules. The dialog
// (log_type_selection.h) only shows this state.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "wellfile/curve_set.h"
#include "wellfile/file_names.h"

namespace vt::curves {

constexpr int kSelectableCurves = 32; // catalogue indices 0..31
using LogTypeChecks = std::array<bool, kSelectableCurves>;

enum class LogTypeTab { Wireline = 0, Auxiliary = 1 };

struct LogTypeBox {
    int catalogueIndex;
    std::string_view caption;
    int column; // columns of six boxes
    int row;
};
// The boxes of a tab in catalogue order: Wireline 0..17 in three columns of
// six, Auxiliary 18..31 in two columns of six and a third with two.
std::span<const LogTypeBox> logTypeBoxes(LogTypeTab tab);
std::string_view logTypeTabCaption(LogTypeTab tab);

// What the log list holds now (entries with catalogue index 0..31).
LogTypeChecks checksFromLogList(const LogList& list);

// Where the selection goes when OK is pressed.
enum class LogTypeMode {
    // A log being created: the rules are checked but nothing is written; the
    // creation writes .dbases and .DBProp from the result.
    Collect,
    // An existing log (the curve reselection of an import): OK writes
    // .dbases and .DBProp through applyLogTypeSelection.
    Apply,
};

// The OK rules. Accepted, or the message to show with the dialog kept open.
LogTypeSelectionResult checkLogTypeOk(const LogPaths& log, const LogTypeChecks& checked, CurveSet& set,
                                      LogTypeMode mode);

// The Cancel rules. `dbases` tells what the log's .dbases holds (a log being
// created has none: its creation deleted it).
enum class DbasesState { Missing, Empty, NonEmpty };
DbasesState dbasesState(const LogPaths& log);

enum class LogTypeCancel {
    Close,        // .dbases has curves: close without changes
    StayWithHint, // "You must select at least one log, then press 'OK'"
    AskExit,      // "Do you want to exit the program?" (No: the hint and stay; Yes: end the program)
};
LogTypeCancel logTypeCancel(DbasesState dbases);

inline constexpr std::string_view kLogTypeTitle = "Please Select Up to 8 Log Types";
inline constexpr std::string_view kSelectOneLogHint = "You must select at least one log, then press 'OK'";
inline constexpr std::string_view kExitProgramQuestion = "Do you want to exit the program?";

} // namespace vt::curves

namespace vt {
using namespace vt::curves;
} // namespace vt
