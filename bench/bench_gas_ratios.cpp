// The gas ratios of a 20000-step log (200000 samples of C1 to C5), against a
// plain read of the same five curve files in the same run:
//   BM_PlainReadFive   the five component files read whole
//   BM_GasRatiosRange  every sample's ratios and zone, read a block at a time

#include <benchmark/benchmark.h>

#include "curves/gas_ratios.h"
#include "support/test_files.h"
#include "wellfile/curve_file.h"
#include "wellfile/file_io.h"
#include "wellfile/wellfile.h"

using namespace vt;

namespace {

constexpr double kStart = 1000, kStop = 21000; // 20000 steps at D = 1

struct Log {
    vt::test::TempDir tmp;
    WellModel m;
    Log() {
        const fs::path dir = tmp / "GAS";
        fs::create_directories(dir);
        m.paths = LogPaths::forDirectory(dir, LogKind::Well);
        m.header.setStartDepth(float(kStart));
        m.header.setStopDepth(float(kStop));
        m.step = 1;
        writeAt(m.paths.depthRecord, 0, std::vector<std::uint8_t>(std::size_t(m.steps()) * 58));
        for (std::size_t c = 0; c < 5; ++c) {
            std::vector<float> samples(std::size_t(m.steps()) * 10);
            for (std::size_t s = 0; s < samples.size(); ++s)
                samples[s] = float((s * (c + 3)) % 5000) / float(c + 1);
            writeAt(m.file(kGasComponentCurves[c]), 0, encodeSamples(samples));
        }
    }
};

Log& log() {
    static Log l;
    return l;
}

void BM_PlainReadFive(benchmark::State& state) {
    Log& l = log();
    for (auto _ : state)
        for (const char* ext : kGasComponentCurves)
            benchmark::DoNotOptimize(readAll(l.m.file(ext)));
}
BENCHMARK(BM_PlainReadFive)->Unit(benchmark::kMillisecond);

void BM_GasRatiosRange(benchmark::State& state) {
    Log& l = log();
    for (auto _ : state) {
        std::size_t zones = 0;
        forEachGasSample(l.m, kStart, kStop + 0.9, true,
                         [&](const GasSample& s) { zones += s.ratios.zone ? 1 : 0; });
        benchmark::DoNotOptimize(zones);
    }
}
BENCHMARK(BM_GasRatiosRange)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
