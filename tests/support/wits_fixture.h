#pragma once
// The feed the live-feed tests send: one drilling record (01) at hole depth
// 3652.10 and one chromatograph record (12) at sample depth 3651.00, with the
// bytes the log's curves must hold afterwards, written out by hand.

#include <cstdint>
#include <string>
#include <vector>

#include "support/make_well.h"
#include "support/test_files.h"

namespace vt::test {

inline const std::string kWitsFixture =
    "&&\r\n01083652.10\r\n01103652.10\r\n011323.38\r\n01400.85\r\n!!\r\n"
    "&&\r\n12083651.00\r\n121212000\r\n12131500\r\n1214800\r\n1215150\r\n1216250\r\n121760\r\n121840\r\n!!"
    "\r\n";

// A log from 3600 to 3700 m at 1:240 (one metre a step, ten samples a metre).
inline WellModel makeWitsWell(const fs::path& dir) {
    return makeWell(dir, "3600", "3700", 240, {".ROP", ".GAS", ".C1", ".C2", ".C3", ".C4", ".C5"});
}

struct ExpectedSample {
    const char* ext;
    std::int64_t sample;
    std::vector<std::uint8_t> bytes; // little-endian single
};
// 3652.1 m is sample 521, 3651 m sample 510.
inline const std::vector<ExpectedSample> kWitsFixtureSamples = {
    {".ROP", 521, {0x3d, 0x0a, 0xbb, 0x41}}, // 23.38
    {".GAS", 521, {0x9a, 0x99, 0x59, 0x3f}}, // 0.85
    {".C1", 510, {0x00, 0x80, 0x3b, 0x46}},  // 12000
    {".C2", 510, {0x00, 0x80, 0xbb, 0x44}},  // 1500
    {".C3", 510, {0x00, 0x00, 0x48, 0x44}},  // 800
    {".C4", 510, {0x00, 0x00, 0xc8, 0x43}},  // 150 + 250 = 400
    {".C5", 510, {0x00, 0x00, 0xc8, 0x42}},  // 60 + 40 = 100
};
inline const std::vector<std::uint8_t> kNullBytes = {0x00, 0xd0, 0x79, 0xc4};

inline std::vector<std::uint8_t> sampleBytes(const WellModel& m, const char* ext, std::int64_t sample) {
    const auto all = fileBytes(m.file(ext));
    const auto at = std::size_t(sample) * 4;
    if (all.size() < at + 4) return {};
    return std::vector<std::uint8_t>(all.begin() + std::ptrdiff_t(at), all.begin() + std::ptrdiff_t(at + 4));
}

} // namespace vt::test
