#pragma once
// The gas ratio columns a LAS file carries when asked for: WH, BH and CH after
// the curves, and in LAS 3.0 the fluid zone as the code curve ZONE. Each row's
// ratios come from that row's C1 to C5 values as the file writes them (the
// largest sample of the row's interval), so a reader can check them against
// the component columns; -999.25 stands for a ratio that cannot be computed.

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "wellfile/file_names.h"

namespace vt::exports {

struct ExportStep;

class GasRatioColumns {
public:
    // `firstWalkCurve`: where the component files start among the step walk's curves.
    GasRatioColumns(const LogPaths& log, std::size_t firstWalkCurve, bool zoneColumn);

    // The five component files to append to the walk's curves (a missing
    // file as an empty path: it is read as no data).
    const std::vector<std::filesystem::path>& walkFiles() const { return files_; }

    // Curve section lines, numbering the columns on from `n`.
    std::string las2CurveLines(int& n) const;
    std::string las3DefinitionLines(int& n) const;
    // The mnemonics added to the LAS 2.0 "~A" line, each in its own print zone.
    void las2Mnemonics(std::string& line) const;

    // The row's values: WH, BH, CH (and ZONE) from samples first..first+count-1.
    void las2Values(std::string& row, const ExportStep& step, int first, int count) const;
    void las3Values(std::string& row, const ExportStep& step, int first, int count) const;

private:
    std::vector<std::string> values(const ExportStep& step, int first, int count) const;

    std::size_t first_;
    bool zone_;
    std::array<bool, 5> present_{};
    std::vector<std::filesystem::path> files_;
};

} // namespace vt::exports

namespace vt {
using namespace vt::exports;
} // namespace vt
