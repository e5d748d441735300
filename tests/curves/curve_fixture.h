#pragma once
// A log for the curve tool tests: the depth-record file of the edit tests and
// curve files written sample by sample, each sample's four bytes laid down by
// hand (little-endian single precision).

#include <cstring>
#include <string>
#include <vector>

#include "editing/edit_fixture.h"
#include "wellfile/curve_catalogue.h"
#include "wellfile/curve_set.h"

namespace vt::test {

inline ByteList le32(float v) {
    std::uint32_t u;
    std::memcpy(&u, &v, 4);
    return {std::uint8_t(u), std::uint8_t(u >> 8), std::uint8_t(u >> 16), std::uint8_t(u >> 24)};
}

inline float sampleAt(const ByteList& file, std::size_t s) {
    std::uint32_t u = std::uint32_t(file[4 * s]) | std::uint32_t(file[4 * s + 1]) << 8 |
                      std::uint32_t(file[4 * s + 2]) << 16 | std::uint32_t(file[4 * s + 3]) << 24;
    float v;
    std::memcpy(&v, &u, 4);
    return v;
}

// The null value as it lies on disk.
inline const ByteList kNullBytes = {0x00, 0xD0, 0x79, 0xC4};

// Writes a curve file of the log's full length (ten samples a depth step)
// with sample s = value(s).
template <class F> ByteList writeCurve(const TestLog& log, const std::string& ext, F value) {
    ByteList b;
    const std::size_t n = std::size_t(log.m.steps()) * 10;
    for (std::size_t s = 0; s < n; ++s) {
        const ByteList v = le32(value(s));
        b.insert(b.end(), v.begin(), v.end());
    }
    writeBytes(log.file(ext), b);
    return b;
}

// Gives the log the list `exts`, the first `displayed` of them displayed, and
// (writeProps) a .DBProp of 151 records, zero but for those flags.
inline void setCurves(TestLog& log, std::vector<std::string> exts, int displayed, bool writeProps = true) {
    log.m.curves.logList.clear();
    for (std::size_t i = 0; i < exts.size(); ++i) {
        log.m.curves.logList.entries[i + 1] = {exts[i], catalogueIndex(exts[i])};
        log.m.curves.property(catalogueIndex(exts[i])).setDisplayed(int(i) < displayed);
    }
    if (writeProps) writeCurveProperties(log.m.paths, log.m.curves.properties);
}

inline ByteList sampleBytes(const ByteList& file, std::size_t s) {
    return ByteList(file.begin() + 4 * s, file.begin() + 4 * s + 4);
}

} // namespace vt::test
