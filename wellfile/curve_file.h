#pragma once
// Curve data files: ten little-endian single-precision samples per depth
// step and nothing else; sample s lies at depth S + s*D/10, byte offset 4*s.
// -999.25 marks a sample without data; any value below -15 is drawn as none.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "wellfile/file_names.h"

namespace vt::wellfile {

namespace fs = std::filesystem;

constexpr float kNullSample = -999.25f; // bytes 00 D0 79 C4
constexpr float kLowestDrawnValue = -15.0f;
inline bool isDrawnValue(float v) {
    return v >= kLowestDrawnValue;
}

// Number of depth steps from S to E inclusive, the way the grid loops run to
// E + D/2 so rounding cannot drop the last one.
std::int64_t depthStepCount(double start, double stop, double step);

// Lays down the curve files of a new log: a .Stub of (steps) blocks of ten
// null samples, copied to catalogue entries 0..31, then removed. Throws IoError.
void createCurveFileSet(const LogPaths& log, double start, double stop, double step);

// Reads `count` samples from `first`; samples past the end read as 0.
std::vector<float> readSamples(const fs::path& file, std::int64_t first, std::size_t count);
// The same into `out`, whose room is kept: a walk over a long log reads block after block.
void readSamples(const fs::path& file, std::int64_t first, std::size_t count, std::vector<float>& out);
// Writes samples in place from `first` (the file grows when needed).
void writeSamples(const fs::path& file, std::int64_t first, const std::vector<float>& values);
// Number of samples the file holds.
std::int64_t sampleCount(const fs::path& file);

// Appends 10*(newStop - stop)/D + 6 null samples to every curve file of the
// catalogue that exists; files that do not exist are not created.
void extendCurveFiles(const LogPaths& log, double stop, double newStop, double step);

bool curveExists(const LogPaths& log, std::string_view ext);

std::vector<std::uint8_t> encodeSamples(const std::vector<float>& values);
std::vector<float> decodeSamples(const std::vector<std::uint8_t>& bytes);

} // namespace vt::wellfile

namespace vt {
using namespace vt::wellfile;
} // namespace vt
