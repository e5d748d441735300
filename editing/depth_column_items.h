#pragma once
// Entering and deleting the items of the two depth columns: formation tops,
// sidewall cores and faults on the left, casing points, wireline test zones
// and prifted intervals on the right (point items of one row), and cores,
// DSTs and slide intervals (interval items, written as packed tenths into
// every depth record they cross).
//
// Interval items are walked in tenths of the depth step counted from the
// start of the log, as whole numbers: tenth T lies in depth record T / 10 at
// position T % 10. So a core log, whose step is 0.2, loses no tenth to
// rounding, and a well log with a whole-number step writes what it always did.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "editing/edit_batch.h"

namespace vt::editing {

enum class IntervalItem { Core, Dst, Slide };

// Tenth index of a depth, rounded to the nearest tenth.
std::int64_t tenthIndex(double depth, double start, double step);

// The core dialog's own check of its three boxes ("OK" stays open when it
// fails): empty when To > From and To >= From + Recovered, else the message.
std::string coreDialogProblem(double from, double to, double recovered);
// The interval dialog's check: "'From' should be less than 'to'." or empty.
std::string intervalDialogProblem(double from, double to);

// The check after the dialog: empty when the entry lies inside the log, else
// the message after which the dialog is shown again.
std::string entryProblem(const WellModel& m, IntervalItem item, double from, double to, double recovered = 0);
std::string deletionProblem(const WellModel& m, IntervalItem item, double from, double to);

// Slides are entered in well logs only (a core log's depth-record file is
// "{name}.core{n}").
bool isCoreLog(const WellModel& m);
bool slideAllowed(const WellModel& m);

// The writers: a free check over every depth record from the one of From to
// the one of To (EditRefused with the message naming the depth when an item
// is in the way), then the tenths merged into the item fields.
void fillInCore(EditBatch& b, double from, double to, double recovered);
void fillInDST(EditBatch& b, double from, double to);
void fillInSlRot(EditBatch& b, double from, double to);
// entryProblem, then the writer; EditRefused with the message when refused.
void enterIntervalItem(EditBatch& b, IntervalItem item, double from, double to, double recovered = 0);

// Blanks the item fields holding the item over the depth records the
// interval covers (a packed pattern is removed whole, whatever it holds);
// the older lettered forms are also removed from the record of To.
void deleteCore(EditBatch& b, double from, double to);
void deleteDST(EditBatch& b, double from, double to);
void deleteSlide(EditBatch& b, double from, double to);
// deletionProblem, then the delete; EditRefused with the message when refused.
void deleteIntervalItem(EditBatch& b, IntervalItem item, double from, double to);

// --- Point items ---------------------------------------------------------

// The answer to "Enter formation top abbreviation (5 characters)": trimmed
// and cut to 5 characters.
std::string formationTopAbbreviation(std::string_view answer);
// Writes the abbreviation into the row's formation top field. A blank one
// changes nothing; one the column would not show (its first character below
// "0" and not "-") is refused.
void placeFormationTop(EditBatch& b, std::int64_t k, std::string_view abbreviation);

enum class LeftMarker { SidewallCore, NormalFault, ReverseFault };    // "SI", "NF", "RF"
enum class RightMarker { Casing, WirelineTestZone, PriftedInterval }; // "C", "W", "P"
// A marker replaces another marker of its side; a core (or a DST or slide)
// on the row is refused rather than cut.
void placeLeftMarker(EditBatch& b, std::int64_t k, LeftMarker marker);
void placeRightMarker(EditBatch& b, std::int64_t k, RightMarker marker);

// --- "Delete Item" on the selected row --------------------------------------

// The left tools 1..6 and right tools 1..5 of the depth-column menus.
enum LeftTool : int {
    kFormationTopTool = 1,
    kCoreTool,
    kSidewallCoreTool,
    kNormalFaultTool,
    kReverseFaultTool,
    kInsertBitmapTool
};
enum RightTool : int { kDstTool = 1, kCasingTool, kWirelineTool, kPriftedTool, kSlideTool };

// What a deletion on one row leaves to ask: an interval item is deleted over
// an interval the user confirms in the dialog, proposed here as the extent of
// the item around the row.
struct DeleteItemResult {
    enum class FollowUp { None, DeleteCore, DeleteDst, DeleteSlide } followUp = FollowUp::None;
    double from = 0, to = 0;
};
DeleteItemResult deleteLeftItem(EditBatch& b, std::int64_t k, int leftTool);

// The core (left) or DST or slide (right) that row k already holds, as its
// dialog shows it: the run of marked tenths through the row and, for a core,
// the recovered length (its first, filled tenths). Nothing when the row holds
// no such item; an item of the older form gives the row's own step.
struct IntervalAtRow {
    double from = 0, to = 0, recovered = 0;
};
std::optional<IntervalAtRow> intervalAt(EditBatch& b, std::int64_t k, IntervalItem item);
DeleteItemResult deleteRightItem(EditBatch& b, std::int64_t k, int rightTool);

} // namespace vt::editing
