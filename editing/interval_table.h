#pragma once
// Lithology intervals from a table, as geologists keep them in spreadsheets:
// one row per interval, "top,base,lithology[,percent][,description]".
//
// - Fields are separated by commas or by semicolons (the first line tells
//   which); a field may be quoted ("..." with "" for a quote). With
//   semicolons a depth may be written with a decimal comma (1200,5).
// - A header line (its first field not a number) is allowed as the first line;
//   blank lines are skipped.
// - The lithology is its code (1..42) or its name in the lithology menu
//   ("Sandstone", "Shale Gray"; either the menu caption or the full name), in
//   any case; "Delete" (37) clears the lithology.
// - The percent (1..100, "%" allowed) shares an interval between several
//   lithologies: rows with the same top and base are spread over the
//   interval's half rows in proportion, evenly mixed (50 and 50 alternate the
//   halves); a share below 100 leaves the rest of the half rows as they are.
// - What follows is the description, commas and all; it becomes the
//   lithology text at the interval's top, with the interval in front.
//   Several descriptions of one interval are joined with "; ".
//
// Every row is read and checked against the log before anything is written;
// a bad row is refused with its line number.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "editing/edit_batch.h"

namespace vt::editing {

class IntervalTableError : public std::runtime_error {
public:
    IntervalTableError(int line, const std::string& what);
    int line() const { return line_; }

private:
    int line_;
};

struct IntervalRow {
    int line = 0; // from 1, as an editor counts
    double top = 0, base = 0;
    int lithology = 0; // 1..42; 37 clears
    std::optional<double> percent;
    std::string description; // UTF-8
};

// The lithology a table names, in any case: its code, its menu caption
// ("LimeStone Mud"), its full name ("Limestone mud supported") or the words
// of its status text ("Lime. Mud").
std::optional<int> lithologyCodeOf(std::string_view field);
// The menu captions of the lithologies nearest to a name no lithology has,
// nearest first: those whose caption or name holds it, then by spelling.
std::vector<std::string> closestLithologies(std::string_view field, std::size_t count);

// Throws IntervalTableError for the first bad line.
std::vector<IntervalRow> readIntervalTable(std::string_view text);

struct IntervalImport {
    int intervals = 0;    // distinct top and base
    int halfRows = 0;     // half rows whose lithology the table sets
    int descriptions = 0; // lithology texts committed
};

// Puts the lithologies and descriptions into the batch through the edit
// operations. Throws IntervalTableError (with the row's line) when a row
// does not fit the log; the batch is then not to be committed.
IntervalImport planIntervals(EditBatch& b, const std::vector<IntervalRow>& rows);

} // namespace vt::editing
