// The curve tools on a 5000-step log with its 32 curve files, each against a
// plain read and write of the same files in the same run:
//   BM_PlainReadWriteAll   every curve file and the depth-record file read whole, then written back (the
//   floor of a shift) BM_ShiftAll            "All": every curve file and the depth records moved one step
//   down over the whole log BM_PlainReadWriteErase the depth-record file and eight curve files read whole,
//   then written back (the floor of an erase) BM_EraseRange          5000 depth records cleared of every
//   kind, and eight curves nulled, over the whole log

#include <benchmark/benchmark.h>

#include "curves/curve_adjuster.h"
#include "curves/range_eraser.h"
#include "support/test_files.h"
#include "wellfile/curve_catalogue.h"
#include "wellfile/curve_file.h"
#include "wellfile/file_io.h"
#include "wellfile/wellfile.h"

using namespace vt;

namespace {

constexpr double kStart = 1000, kStop = 6000; // 5000 steps at D = 1

struct Log {
    vt::test::TempDir tmp;
    WellModel m;
    std::vector<fs::path> curves;
    Log() {
        const fs::path dir = tmp / "LONG";
        fs::create_directories(dir);
        m.paths = LogPaths::forDirectory(dir, LogKind::Well);
        m.header.setStartDepth(float(kStart));
        m.header.setStopDepth(float(kStop));
        m.step = 1;
        std::vector<std::uint8_t> records(std::size_t(m.steps()) * 58);
        for (std::size_t i = 0; i < records.size(); ++i)
            records[i] = std::uint8_t(i % 7);
        writeAt(m.paths.depthRecord, 0, records);
        std::vector<float> samples(std::size_t(m.steps()) * 10);
        for (std::size_t s = 0; s < samples.size(); ++s)
            samples[s] = float(s % 100);
        for (int i = 0; i < kCreatedCurveCount; ++i) {
            curves.push_back(m.file(curveCatalogue()[std::size_t(i)]));
            writeAt(curves.back(), 0, encodeSamples(samples));
        }
    }
};

Log& log() {
    static Log l;
    return l;
}

// Every file read whole and held, then every file written back: the least a
// change of several files that is written all or nothing must do.
void plainReadWrite(const std::vector<fs::path>& files) {
    std::vector<std::vector<std::uint8_t>> held;
    for (const auto& f : files)
        held.push_back(readAll(f));
    for (std::size_t i = 0; i < files.size(); ++i) {
        held[i][0] ^= 1;
        writeAt(files[i], 0, held[i]);
    }
}

void BM_PlainReadWriteAll(benchmark::State& state) {
    std::vector<fs::path> files = log().curves;
    files.push_back(log().m.paths.depthRecord);
    for (auto _ : state)
        plainReadWrite(files);
}
BENCHMARK(BM_PlainReadWriteAll)->Unit(benchmark::kMillisecond);

void BM_ShiftAll(benchmark::State& state) {
    const auto range = shiftRange(log().m, kStart, kStop, 10);
    for (auto _ : state) {
        const ShiftOutcome out = shiftData(log().m, ShiftKind::All, "", *range);
        if (!out.done) state.SkipWithError(out.message.c_str());
        benchmark::DoNotOptimize(out.change.writes.size());
    }
}
BENCHMARK(BM_ShiftAll)->Unit(benchmark::kMillisecond);

void BM_PlainReadWriteErase(benchmark::State& state) {
    std::vector<fs::path> files(log().curves.begin(), log().curves.begin() + 8);
    files.push_back(log().m.paths.depthRecord);
    for (auto _ : state)
        plainReadWrite(files);
}
BENCHMARK(BM_PlainReadWriteErase)->Unit(benchmark::kMillisecond);

void BM_EraseRange(benchmark::State& state) {
    EraseRequest r;
    r.fromBox = kStart;
    r.toBox = kStop;
    for (int i = 0; i < 8; ++i)
        r.curves.push_back(curveCatalogue()[std::size_t(i)]);
    r.kinds.fill(true);
    for (auto _ : state) {
        const EraseOutcome out = eraseRange(log().m, r);
        if (!out.done) state.SkipWithError(out.message.c_str());
        benchmark::DoNotOptimize(out.change.writes.size());
    }
}
BENCHMARK(BM_EraseRange)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
