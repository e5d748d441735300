#pragma once
// The rig's data feed stored into a log's curves while the well is drilled.
// Each record of a packet lands at the depth its depth item gives; its mapped
// items go to the nearest sample, rounded to two decimals as the imports
// round. Samples gather in memory and are written in batches, each batch one
// change under the well lock, so the windows and the other commands keep
// working on the same well while the feed runs.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "import/wits_stream.h"
#include "wellfile/wellfile.h"

namespace vt::import {

namespace fs = std::filesystem;

// Which items go where. A curve may take the sum of several items of one
// record (iC4 + nC4 into .C4); every record with curves has a depth item.
struct WitsMap {
    struct Target {
        std::vector<int> codes;
        std::string ext; // as the catalogue spells it
    };
    std::map<int, int> depthItem; // record -> code of its depth item
    std::vector<Target> targets;
};

// Record 01 at the hole depth (0110): 0113 -> .ROP, 0140 -> .GAS; record 12
// at its sample depth (1208): 1212 -> .C1, 1213 -> .C2, 1214 -> .C3,
// 1215+1216 -> .C4, 1217+1218 -> .C5.
WitsMap defaultWitsMap();

// A map file that cannot be used; the text names the line.
class WitsMapError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A map file's text: one "CODE=.EXT" or "CODE+CODE=.EXT" per line, and
// "CODE=DEPTH" naming the depth item of its record; blank lines and lines
// starting with '#' are skipped. Its curves replace the default ones; the
// default depth items (0110, 1208) hold unless the file names others.
WitsMap parseWitsMap(std::string_view text);
WitsMap readWitsMapFile(const fs::path& file);

// The code as the feed writes it ("0113").
std::string witsCode(int code);

struct WitsStoreCounts {
    std::int64_t packets = 0;
    std::map<int, std::int64_t> records; // by record number
    std::int64_t samplesWritten = 0;
    std::int64_t itemsUnknown = 0;        // neither mapped nor a depth
    std::int64_t recordsWithoutDepth = 0; // mapped record lacking a usable depth item
    std::int64_t depthsOutside = 0;       // records whose depth lies outside the log
    std::int64_t batches = 0;
};

class WitsStore {
public:
    // At most this long between two writes while packets are waiting, and at
    // most this many packets in one.
    static constexpr std::chrono::milliseconds kBatchTime{1000};
    static constexpr std::int64_t kBatchPackets = 100;

    // `depthFactor` brings the feed's depths to the log's (0.3048 from feet
    // to metres, as the imports convert). A window that shows the feed may
    // write more often than kBatchTime (`batchTime`).
    WitsStore(const WellModel& m, WitsMap map, double depthFactor = 1,
              std::chrono::milliseconds batchTime = kBatchTime);

    void add(const WitsPacket& p);
    // A batch is due: packets have waited the batch time, or kBatchPackets came.
    bool due(std::chrono::steady_clock::time_point now) const;
    // Writes what is waiting as one change under the well lock. False, with
    // everything kept for the next try, when another program holds the lock.
    // Throws IoError when the curve files cannot be written.
    bool flush();

    std::int64_t pendingPackets() const { return pendingPackets_; }
    const WitsStoreCounts& counts() const { return counts_; }
    // Curves of the map the log has no file for (nothing is written to them).
    const std::vector<std::string>& curvesMissing() const { return missing_; }
    // The last bit depth (0108) and the last depth a record landed at, in the
    // log's units.
    std::optional<double> lastBitDepth() const { return lastBitDepth_; }
    std::optional<double> lastDepth() const { return lastDepth_; }
    // The log was extended while the feed runs: later records may land deeper.
    void setStopDepth(double stop) { stop_ = stop; }
    // The wellfile folder the feed writes to.
    const fs::path& folder() const { return folder_; }

private:
    struct Slot {
        std::string ext;
        fs::path file;
        std::vector<int> codes;
        int record = 0;
        std::vector<std::pair<std::int64_t, float>> pending;
    };
    const WitsItem* find(int code) const;

    fs::path folder_;
    double start_, stop_, step_, factor_;
    std::chrono::milliseconds batchTime_;
    std::map<int, int> depthItem_;
    std::vector<Slot> slots_;
    std::vector<std::string> missing_;
    std::vector<bool> knownCode_; // by code: a depth item or a mapped item
    std::vector<int> seen_;       // by code: stamp of the packet that has it
    std::vector<int> where_;      // by code: its index in that packet
    int stamp_ = 0;
    const WitsPacket* packet_ = nullptr;
    std::int64_t pendingPackets_ = 0;
    std::chrono::steady_clock::time_point firstPending_{};
    WitsStoreCounts counts_;
    std::optional<double> lastBitDepth_, lastDepth_;
};

// The summary the command prints and the window shows: packets, records by
// kind, samples written, items unknown, packets cut, values outside the log.
std::string witsSummary(const WitsStreamCounts& stream, const WitsStoreCounts& store);

} // namespace vt::import

namespace vt {
using namespace vt::import;
} // namespace vt
