#pragma once
// "Data Curve Attributes" without its window: what the controls show for a
// curve's property record, and the store of the controls back into the record
// and the log's files. The displayed-curve limit is checked when a record is
// stored: a store that would display a ninth curve writes nothing and leaves
// the record as it was, so memory and files stay in agreement.

#include <optional>
#include <string>

#include "curves/curve_choice.h"
#include "wellfile/wellfile.h"

namespace vt::curves {

// The lists of the dialog, in their order.
inline constexpr const char* kTrackItems[] = {"Track 1", "Track 2"};
inline constexpr const char* kGraphTypeItems[] = {"Point to Point", "Block"};
inline constexpr const char* kSamplesPerLineItems[] = {"1", "2", "5", "10", "Auto"};

// The controls of the dialog as values.
struct AttributeForm {
    int track = -1; // list index, -1 none selected
    std::string label;
    bool linear = true;
    std::string units;
    int graphType = -1;      // 0 "Point to Point", 1 "Block", -1 none
    int lineStyle = -1;      // the line picker's SelectedIndex (-1 none)
    int samplesPerLine = -1; // list index, -1 none
    bool plot = false;       // " Plot This Variable"
    bool plotEnabled = true;
    int plotMode = 1; // 1 maximum, 2 average, 3 each
    bool wrap = false;
    int fillStyle = -1; // the fill picker's SelectedIndex (-1 none)
    bool plotAnnotation = false;
};

// What the controls show for a record.
AttributeForm showCurveAttributes(const CurvePropertyRecord& rec, bool eightDisplayed);

// The record the controls give, from the record as it is.
CurvePropertyRecord storedCurveAttributes(const CurvePropertyRecord& rec, const AttributeForm& form);

struct AttributeStore {
    bool stored = false;  // the record took the controls' values
    bool written = false; // the log's files were written
    std::string message;  // said to the user when not stored
    // The track grids chosen by the store (logarithmic when true).
    bool leftLogarithmic = false;
    bool rightLogarithmic = false;
};

// The curve properties as the attribute and scale dialogs reload them when
// they open. `readWhole` is false when .DBProp could not be read or is
// shorter than its 151 records: the dialogs then never save over it.
struct PropertyReload {
    bool hasProperties = false; // the log has .DBProp
    bool readWhole = true;
    std::string problem;
};
// Step 3 of opening the attribute dialog: .DBProp read again (kept in memory
// as it was when it cannot be read whole), else the older .Curves and
// .CustomColors into the records of log list positions 1 to 8.
PropertyReload reloadCurveProperties(const LogPaths& log, CurveSet& set, bool olderScalesToo = false);

// Reads .DBProp whole into `props`; false (props unchanged, the reason in
// `problem`) when it cannot be read or is shorter than its 151 records.
bool readWholeProperties(const fs::path& file, CurveProperties& props, std::string& problem);

inline constexpr const char* kPropertiesNotSaved =
    "The curve properties of this log could not be read whole, so they are not saved.";

// Stores the controls into the record of log list position `position`, then
// writes .DBProp, or the older .Curves and .CustomColors, or nothing (a log
// with neither). Refused without a write when the store would display more
// than eight curves, when the properties were not read whole, or when the
// files cannot be written (the record then keeps its old value).
AttributeStore storeCurveAttributes(WellModel& m, int position, const AttributeForm& form, bool readWhole);

} // namespace vt::curves

namespace vt {
using namespace vt::curves;
} // namespace vt
