#pragma once
// A well whose .C1 to .C5 curves hold the published worked cases of the gas
// ratios, each curve file laid down byte by byte (little-endian single
// precision, the null value 00 D0 79 C4 elsewhere).

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "support/make_well.h"

namespace vt::test {

// C1 .. C5 in ppm, in the order of the published cases; the last is no gas.
inline constexpr std::array<std::array<float, 5>, 7> kGasCases = {{
    {12000, 1500, 800, 400, 100},
    {50000, 3000, 1000, 300, 60},
    {100000, 200, 50, 0, 0},
    {1000, 400, 500, 300, 200},
    {10000, 1200, 600, 100, 50},
    {1000, 10, 0, 0, 0},
    {0, 0, 0, 0, 0},
}};
// A sample after the cases with a negative C2 reading.
inline constexpr std::array<float, 5> kNegativeCase = {900, -4, 30, 20, 10};

inline std::array<std::uint8_t, 4> singleBytes(float v) {
    std::uint32_t u;
    std::memcpy(&u, &v, 4);
    return {std::uint8_t(u), std::uint8_t(u >> 8), std::uint8_t(u >> 16), std::uint8_t(u >> 24)};
}

// A metric well from 1000 to 1020 at 1:240 (step 1). Case i fills `run`
// samples from sample 10*i + 3 (run 1: exactly the depth 1000 + i + 0.3); the
// negative reading follows at depth 1007.3. Every other sample is null.
inline WellModel makeGasWell(const fs::path& dir, int run = 1,
                             std::initializer_list<const char*> exts = {".ROP", ".GAS", ".GAMMA"}) {
    WellModel m = makeWell(dir, "1000", "1020", 240, exts);
    const std::size_t samples = std::size_t(m.steps()) * 10;
    for (std::size_t c = 0; c < 5; ++c) {
        std::vector<std::uint8_t> bytes;
        bytes.reserve(samples * 4);
        for (std::size_t s = 0; s < samples; ++s) {
            std::array<std::uint8_t, 4> b = {0x00, 0xD0, 0x79, 0xC4};
            const std::size_t block = s / 10, inBlock = s % 10;
            if (inBlock >= 3 && inBlock < 3 + std::size_t(run)) {
                if (block < kGasCases.size())
                    b = singleBytes(kGasCases[block][c]);
                else if (block == kGasCases.size())
                    b = singleBytes(kNegativeCase[c]);
            }
            bytes.insert(bytes.end(), b.begin(), b.end());
        }
        writeBytes(m.file(std::string(".C") + char('1' + c)), bytes);
    }
    return m;
}

} // namespace vt::test
