#pragma once
// A log written byte by byte for the log window tests: a wellfile directory
// with a depth-record file of hand-set 58-byte records and a model that points
// at it (start depth, stop depth and step set by hand, no header file needed).

#include <cstdint>
#include <vector>

#include "support/test_files.h"
#include "wellfile/error_log.h"
#include "wellfile/wellfile.h"

namespace vt::test {

// Offsets of the depth record fields the tests set.
namespace rec {
constexpr std::size_t LithoUpper = 0, LithoLower = 1;
constexpr std::size_t SlotsUpper = 2, SlotsLower = 5; // three bytes each
constexpr std::size_t OilStain = 18, PorUpper = 19, PorLower = 20, PorType = 21;
constexpr std::size_t GrainUpper = 22, GrainLower = 23, Sorting = 24, Rounding = 25, RockIndex = 26;
} // namespace rec

class HandLog {
public:
    HandLog(double start, double stop, double step, std::size_t records) : bytes(records * 58, 0) {
        model.paths = LogPaths::forDirectory(dir / "A-12", LogKind::Well);
        model.header.setStartDepth(float(start));
        model.header.setStopDepth(float(stop));
        model.step = step;
        ErrorLog::instance().setFile(dir / "errorlog.txt");
        ErrorLog::instance().resetLastDescription();
    }
    std::uint8_t& at(std::size_t record, std::size_t offset) { return bytes[record * 58 + offset]; }
    void write() { writeBytes(model.paths.depthRecord, bytes); }
    std::string errorLog() const { return fileText(dir / "errorlog.txt"); }

    TempDir dir;
    WellModel model;
    std::vector<std::uint8_t> bytes;
};

} // namespace vt::test
