/*
 * Rules behind the log type dialog, with no widgets. Fixed tables place catalogue indices 0 to 31
 * on two tabs, and the log list gives the first checks. The OK and Cancel decisions come from the
 * checks, the curve set's displayed flags and the size of the log's .dbases.
 */
#include "curves/log_type_rules.h"

#include "wellfile/file_io.h"

namespace vt::curves {
namespace {

// Each entry is catalogue index, caption, column and row. Wireline and Auxiliary together cover
// each index from 0 to 31 once.
constexpr LogTypeBox kWireline[] = {
    {0, "ROP", 0, 0},    {1, "GAS1", 0, 1},  {2, "GAS2", 0, 2},  {3, "GR", 0, 3},    {4, "TVD", 0, 4},
    {5, "TORQUE", 0, 5}, {6, "SONIC", 1, 0}, {7, "SP", 1, 1},    {8, "CNT", 1, 2},   {9, "LDT", 1, 3},
    {10, "MIL", 1, 4},   {11, "SPeD", 1, 5}, {12, "DILS", 2, 0}, {13, "DILM", 2, 1}, {14, "DILD", 2, 2},
    {15, "DLL", 2, 3},   {16, "IEL", 2, 4},  {17, "CAL", 2, 5},
};
constexpr LogTypeBox kAuxiliary[] = {
    {18, "C1", 0, 0},
    {19, "C2", 0, 1},
    {20, "C3", 0, 2},
    {21, "C4", 0, 3},
    {22, "C5", 0, 4},
    {23, "C6", 0, 5},
    {24, "C7", 1, 0},
    {25, "C8", 1, 1},
    {26, "OI", 1, 2},
    {27, "PR (Poisson's ratio)", 1, 3},
    {28, "Hole Diameter", 1, 4},
    {29, "Bulk Density", 1, 5},
    {30, "Den. Corr.", 2, 0},
    {31, "PE", 2, 1},
};

} // namespace

std::span<const LogTypeBox> logTypeBoxes(LogTypeTab tab) {
    // Any tab other than Wireline gets the Auxiliary table.
    if (tab == LogTypeTab::Wireline) return kWireline;
    return kAuxiliary;
}

std::string_view logTypeTabCaption(LogTypeTab tab) {
    return tab == LogTypeTab::Wireline ? "Wireline" : "Auxiliary";
}

LogTypeChecks checksFromLogList(const LogList& list) {
    LogTypeChecks checks{};
    for (const auto& e : list.curves())
        if (e.catalogueIndex >= 0 && e.catalogueIndex < kSelectableCurves)
            checks[std::size_t(e.catalogueIndex)] = true;
    return checks;
}

LogTypeSelectionResult checkLogTypeOk(const LogPaths& log, const LogTypeChecks& checked, CurveSet& set,
                                      LogTypeMode mode) {
    // Apply leaves every check to applyLogTypeSelection; the counts below are made only for
    // Collect.
    if (mode == LogTypeMode::Apply) return applyLogTypeSelection(log, checked, set);
    int count = 0, displayed = 0;
    for (int i = 0; i < kSelectableCurves; ++i) {
        if (!checked[std::size_t(i)]) continue;
        ++count;
        if (set.property(i).displayed()) ++displayed;
    }
    // The tests run in this order, so a selection that is both too large and has more than 8
    // displayed gets only the too-many message.
    if (count == 0) return {false, "Please select at least 1 log."};
    if (count > kLogListSize) return {false, "Please no more than 34 logs at a time."};
    if (displayed > 8) return {false, "Sorry, you cannot display more than 8 curves simultaneously."};
    return {true, {}};
}

DbasesState dbasesState(const LogPaths& log) {
    // A log without a depth record counts as Missing without touching the disk, as does a .dbases
    // whose size cannot be read.
    if (log.depthRecord.empty()) return DbasesState::Missing;
    auto size = fileSize(log.file(".dbases"));
    if (!size) return DbasesState::Missing;
    return *size == 0 ? DbasesState::Empty : DbasesState::NonEmpty;
}

LogTypeCancel logTypeCancel(DbasesState dbases) {
    switch (dbases) {
    case DbasesState::NonEmpty:
        return LogTypeCancel::Close;
    case DbasesState::Empty:
        return LogTypeCancel::StayWithHint;
    case DbasesState::Missing:
        return LogTypeCancel::AskExit;
    }
    // Reached only for a value outside the enum.
    return LogTypeCancel::AskExit;
}

} // namespace vt::curves
