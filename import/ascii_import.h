#pragma once
// ASCII column import without its window: which column of the file goes into
// the depth and into each curve of the log, the preview of the file, and the
// import itself. A value is a run of the characters "+-.0123456789"; anything
// else separates values, which are numbered from 1 on each line.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "import/depth_units.h"
#include "import/las_import.h"
#include "wellfile/wellfile.h"

namespace vt::import {

inline constexpr const char* kSelectAnItem = "Please select an item in the left window.";
inline constexpr const char* kEndOfImport = "End Of Import.";

class AsciiAssignment {
public:
    // Entries 1 to 50 of the log list are offered; columns 1 to 100.
    static constexpr int kMaxEntries = 50;
    static constexpr int kColumns = 100;

    // Entry 0 is the depth; then the log list, a custom curve with its print label.
    void setLog(const CurveSet& curves);

    int entryCount() const { return int(entries_.size()); }
    const std::string& extension(int entry) const { return entries_.at(std::size_t(entry)).ext; }
    int column(int entry) const { return entries_.at(std::size_t(entry)).column; }
    // "Depth           " or the extension without its dot to 15 characters,
    // then "From Col=" and the column when one is assigned.
    std::string entryText(int entry) const;
    // The column numbers still free, in order.
    std::vector<int> freeColumns() const;

    // "<<": the column goes to the entry (its earlier column is freed); a
    // column taken by another entry is not assigned. An entry of -1 (nothing
    // selected) gives the message to show; otherwise "".
    std::string assign(int entry, int column);
    // ">>": the entry's column is freed.
    std::string remove(int entry);

private:
    struct Entry {
        std::string ext;
        std::string label;
        int column = 0;
    };
    std::vector<Entry> entries_;
    std::vector<bool> columnUsed_ = std::vector<bool>(kColumns + 1, false);
};

// Up to `lines` first lines of a file, each as "Line 1  text".
std::vector<std::string> previewAscii(const fs::path& file, int lines = 80);

// Imports the file: `headerLines` lines are skipped; each further line gives
// a depth (its depth column, rounded to two decimals) and, when that depth
// lies from the start depth to a tenth of a step above the stop depth, a value
// for each curve with a column (0 when the line is short of that column),
// rounded to two decimals. Lines without a value in the depth column are
// skipped. Between the first and the last line written, a sample no line
// wrote becomes -999.25 (.TVD is filled in instead). When the header lines
// name a depth unit other than the log's, the file is refused unless
// `convertDepth`. Nothing is written unless the whole file reads well.
ImportResult importAscii(const WellModel& m, const fs::path& file, int headerLines,
                         const AsciiAssignment& columns, ImportProgress* progress = nullptr,
                         bool convertDepth = false);

// The depth unit the first `headerLines` lines of a file name (depth_units.h).
FileDepth asciiHeaderDepthUnit(const fs::path& file, int headerLines);

} // namespace vt::import

namespace vt {
using namespace vt::import;
} // namespace vt
