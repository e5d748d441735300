#pragma once
// LAS import without its window: the pairing of LAS curves with the curves of
// the open log, and the import itself, which reads the whole file, checks it
// and only then writes the paired curve files, each read and written once.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "import/las_reader.h"
#include "wellfile/curve_properties.h"
#include "wellfile/wellfile.h"

namespace vt::import {

inline constexpr const char* kNotLasFile = "Sorry, this file is not a LAS file, try using ImportAscii.";
inline constexpr const char* kNoDepthColumn = "Sorry, there was no depth column specified.";

// The chosen file is taken for a LAS file when its name holds ".LAS" (any case).
bool hasLasName(const fs::path& file);

// Reads the header of a LAS file (throws IoError when it cannot be read).
las::Header readLasHeader(const fs::path& file);

// Which LAS curve goes into which curve of the log. The log's curves are the
// entries of its log list, with entry 0 standing for the depth column.
class LasPairing {
public:
    static constexpr int kDepth = 0;
    static constexpr int kListWidth = 7;

    struct LasCurve {
        std::string mnemonic;
        int paired = -1; // entry of the log's curve list, -1 when not paired
        std::string unit;
        std::string description;
    };

    // Entry 0 "Depth", then the log list up to its first blank entry.
    void setLogCurves(const LogList& list);
    // The curves of a newly read header, none paired.
    void setLasCurves(const las::Header& header);
    // Unpairs everything.
    void clear();

    const std::vector<std::string>& logCurves() const { return logCurves_; }
    const std::vector<LasCurve>& lasCurves() const { return lasCurves_; }
    bool used(int entry) const { return used_.at(std::size_t(entry)); }

    // The rows of the two lists: the log's curves still free (List1; the
    // entry index of each row) and the LAS curves with their pairing (List2).
    std::vector<int> freeLogCurves() const;
    std::vector<std::string> freeLogCurveTexts() const;
    std::vector<std::string> lasCurveTexts() const;

    // Pairs LAS curve `las` with log curve `entry`: the LAS curve's earlier
    // partner becomes free, and so does the entry's earlier LAS curve.
    void pair(int las, int entry);
    void unpair(int las);

    // The first LAS curve paired with "Depth", or -1.
    int depthCurve() const;
    // Entry of a log curve by name ("Depth" or an extension, any case), or -1.
    int entryOf(std::string_view name) const;

    // Pairs the usual mnemonics (DEPT, DEPTH, MD, TDEP, INDEX in metres or
    // feet -> Depth, GR -> .GAMMA, ILD -> .DILD ...) with the log's curves
    // where both are still free. Time indexes (TIME, ETIM) are not depths.
    // A curve whose mnemonic is none of these is then paired by its unit and
    // description (unitAndDescriptionTargetOf).
    void proposeCommon();

private:
    std::vector<std::string> logCurves_;
    std::vector<bool> used_;
    std::vector<LasCurve> lasCurves_;
};

// The log curve a mnemonic usually goes into ("Depth", ".GAMMA", ...), or "".
std::string_view commonTargetOf(std::string_view mnemonic);
// The log curve a curve usually goes into by its unit and description, or "":
// GAPI/API + "gamma" -> .GAMMA; US/F, US/M + "sonic"/"transit" -> .SONIC;
// G/C3, G/CC, K/M3 + "density" -> .BLKDEN; V/V, PU, % + "neutron" -> .CNT;
// OHMM + "deep"/"medium"/"shallow"/"RXO" -> .DILD/.DILM/.DILS; MV +
// "spontaneous" -> .SP; IN, MM + "caliper" -> .CAL; B/E + "photoelectric" -> .PE.
std::string_view unitAndDescriptionTargetOf(std::string_view unit, std::string_view description);

struct ImportProgress {
    virtual ~ImportProgress() = default;
    // Bytes read of the input so far; called now and then while reading.
    virtual void reading(std::uint64_t consumed, std::uint64_t total) = 0;
    // The curve files are being written.
    virtual void writing() = 0;
};

struct ImportResult {
    bool ok = false;
    std::string message;         // why the import was refused or failed
    std::int64_t failedLine = 0; // the input line that failed, 0 when none
    std::int64_t rowsRead = 0;
    std::int64_t rowsWritten = 0; // rows within the log's depth range
    std::int64_t rowsSkipped = 0; // rows outside it, or without a depth
    std::vector<std::string> curvesWritten;
    std::vector<std::string> curvesMissing; // paired curves without a curve file
    // What the file needed read leniently: no VERS line, null words, a
    // decimal comma; one line each.
    std::vector<std::string> notes;
    // Refused because the file's depths are in other units than the log's:
    // the question whether to import them converted. Empty otherwise.
    std::string depthQuestion;
};

// The refusal of an import that would write no curve: nothing is paired
// (kNothingPaired), or none of the paired curves has a file in the log.
inline constexpr const char* kNothingPaired =
    "No curve of the file is paired with a curve of the log; nothing was imported.";
std::string nothingToImport(const ImportResult& r);

// Imports a LAS file into the open log `m`. Values equal to the file's null
// value become -999.25; every other value is rounded to two decimals; rows
// outside the log's start and stop depth are skipped. Between the first and
// the last row written, a sample no row wrote becomes -999.25 (.TVD is filled
// in instead). A file whose depths are in feet for a metre log, or the other
// way round, is refused unless `convertDepth`; one indexed by time or in an
// unknown depth unit is refused. Nothing is written unless the whole file
// reads well.
ImportResult importLas(const WellModel& m, const fs::path& file, const LasPairing& pairing,
                       ImportProgress* progress = nullptr, bool convertDepth = false);

// What a finished import says: the rows read, written inside the log and
// skipped, the curves filled, and the paired curves the log has no file for.
std::string lasImportSummary(const ImportResult& r);

} // namespace vt::import

namespace vt {
using namespace vt::import;
} // namespace vt
