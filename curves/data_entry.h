#pragma once
// The data entry window ("Data Entry ") without its window: fourteen rows of
// one curve, a buffer of 140 samples read from the window start, the
// spinners, "Go To Depth" and the store.
//
// Positions are byte positions in the curve file counted from 1, as the
// window has always remembered them; they are kept on sample boundaries. The
// store writes only the rows the user changed, so scrolling and "Go To Depth"
// never rewrite a value, and never writes past the end of the curve file.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "wellfile/change.h"
#include "wellfile/wellfile.h"

namespace vt::curves {

inline constexpr int kDataEntryRows = 14;
inline constexpr int kDataEntryBuffer = 140; // samples
inline constexpr const char* kPointsPerLineItems[] = {"1 point per line", "2 points per line",
                                                      "5 points per line", "10 points per line"};
// Samples between two rows for each points-per-line item.
inline constexpr int kPointsPerLineSteps[] = {10, 5, 2, 1};

struct DataEntryPosition {
    std::int64_t windowStart = 1;
    std::int64_t cursor = 1;
    std::int64_t offset = 0;
    bool operator==(const DataEntryPosition&) const = default;
};

// The positions remembered per item of the curve list; lives as long as the
// program.
class DataEntryPositions {
public:
    DataEntryPosition at(int item) const;
    void put(int item, const DataEntryPosition& p) { table_[item] = p; }
    static DataEntryPositions& program();

private:
    std::map<int, DataEntryPosition> table_;
};

class DataEntryRows {
public:
    struct Row {
        std::string depth;   // " 1000.5"
        std::string value;   // " 12.35"
        bool inFile = false; // the row's sample lies inside the curve file
    };

    DataEntryRows(const WellModel& m, DataEntryPositions& positions);

    // Choosing a curve (list item `item`): the message when it cannot be shown
    // (no wellfile, no curve file: nothing is created), else the
    // points-per-line item its samples-per-line field selects, and the rows.
    struct Choice {
        bool ok = false;
        std::string message;
        int pointsItem = 0;
    };
    Choice chooseCurve(int item, const std::string& extension, int samplesPerLine,
                       const std::string& logWord = " well ");
    // Choosing a points-per-line item: the step, the remembered position, the rows.
    void choosePoints(int pointsItem);

    bool hasCurve() const { return !file_.empty(); }
    int step() const { return step_; }
    const DataEntryPosition& position() const { return pos_; }
    std::int64_t endLimit() const;
    const std::array<Row, kDataEntryRows>& rows() const { return rows_; }
    // The sample index of row i.
    std::int64_t sampleOfRow(int i) const;

    // The typed texts of the rows the user changed (nothing for the others)
    // go into the curve file: read as numbers (blank 0), rounded to two
    // decimals. Returns what was written; throws IoError (nothing written).
    using Edits = std::array<std::optional<std::string>, kDataEntryRows>;
    Change store(const Edits& edits, FileOps& ops = diskFileOps());

    // The spinners: `rows` is 1 (small) or 10 (large).
    void scrollUp(int rows);
    void scrollDown(int rows);
    void goToDepth(double depth);
    // Reads the buffer again and shows it (after an undo elsewhere).
    void display();

private:
    void restore(int item);
    void clampOffset();

    const WellModel& m_;
    DataEntryPositions& positions_;
    fs::path file_;
    int item_ = -1;
    int step_ = 10;
    DataEntryPosition pos_;
    std::vector<float> buffer_;
    std::int64_t fileSamples_ = 0;
    std::array<Row, kDataEntryRows> rows_{};
};

} // namespace vt::curves

namespace vt {
using namespace vt::curves;
} // namespace vt
