// The store on a long log: a 6000 m metric well at 1:240 (6001 depth steps).
//   BM_Create              lay down the whole file set
//   BM_Open                open it (header, curve set, deepest-data walk)
//   BM_ReadWindows         windows of 36 depth records and their 8 curves, top to bottom
//   BM_ReadWindowsBaseline the same bytes read with plain file streams (the floor)

#include <benchmark/benchmark.h>

#include <fstream>

#include "support/test_files.h"
#include "wellfile/curve_catalogue.h"
#include "wellfile/curve_file.h"
#include "wellfile/wellfile.h"

using namespace vt;

namespace {

const char* const kCurves[] = {".ROP", ".GAS", ".GAMMA", ".SONIC", ".C1", ".C2", ".C3", ".DILD"};

// The range 5 to 6005 gives the 6001 depth steps; units and scale are left at their request
// defaults.
CreateRequest longWell(const fs::path& dir) {
    CreateRequest r;
    r.directory = dir;
    r.fromText = "5";
    r.toText = "6005";
    for (const char* e : kCurves)
        r.curves[std::size_t(catalogueIndex(e))] = true;
    return r;
}

struct Fixture {
    vt::test::TempDir tmp;
    WellModel model;
    Fixture() {
        fs::create_directories(tmp / "LONG");
        RecordingSink sink;
        // The outcome is not checked here; a failed create would show up later as empty reads.
        createWellfile(model, longWell(tmp / "LONG"), sink);
        // Data down to 5900 m so the open walk has something to find.
        std::vector<float> gas(59000, 25.f);
        // At 10 samples per step, 59000 samples cover the first 5900 steps.
        writeSamples(model.file(".GAS"), 0, gas);
        // The log is reopened after the write, so the model's open state reflects the new deepest
        // data.
        openWellfile(model, {tmp / "LONG", LogKind::Well, 1}, sink);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_Create(benchmark::State& state) {
    for (auto _ : state) {
        // A new TempDir in each iteration gives every create an empty folder, and its removal at
        // the end of the iteration falls inside the timing.
        vt::test::TempDir tmp;
        fs::create_directories(tmp / "LONG");
        WellModel m;
        RecordingSink sink;
        benchmark::DoNotOptimize(createWellfile(m, longWell(tmp / "LONG"), sink));
    }
}
BENCHMARK(BM_Create)->Unit(benchmark::kMillisecond);

void BM_Open(benchmark::State& state) {
    auto& f = fixture();
    for (auto _ : state) {
        // A new model in each iteration keeps open state from carrying over between runs.
        WellModel m;
        RecordingSink sink;
        benchmark::DoNotOptimize(openWellfile(m, {f.tmp / "LONG", LogKind::Well, 1}, sink));
    }
}
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond);

void BM_ReadWindows(benchmark::State& state) {
    auto& f = fixture();
    const auto steps = f.model.steps();
    std::vector<fs::path> files;
    for (const char* e : kCurves)
        files.push_back(f.model.file(e));
    std::int64_t windows = 0;
    for (auto _ : state) {
        // Windows step 25 rows. Each one asks for 36 records from 11 above v, which is v-11
        // through v+24.
        for (std::int64_t v = 0; v + 25 < steps; v += 25) {
            auto block = readDepthRecords(f.model.paths.depthRecord, v - 11, 36);
            benchmark::DoNotOptimize(block.data());
            for (const auto& c : files) {
                // At 10 samples per step, 360 samples are the 36 steps starting at v.
                auto s = readSamples(c, v * 10, 360);
                benchmark::DoNotOptimize(s.data());
            }
            ++windows;
        }
    }
    // kIsRate divides the window count by the elapsed time.
    state.counters["windows/s"] = benchmark::Counter(double(windows), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadWindows)->Unit(benchmark::kMillisecond);

void BM_ReadWindowsBaseline(benchmark::State& state) {
    auto& f = fixture();
    const auto steps = f.model.steps();
    std::vector<fs::path> files;
    for (const char* e : kCurves)
        files.push_back(f.model.file(e));
    // The buffers hold 36 records of 58 bytes and 360 samples of 4 bytes.
    std::vector<char> rec(58 * 36), samples(360 * 4);
    std::int64_t windows = 0;
    for (auto _ : state) {
        for (std::int64_t v = 0; v + 25 < steps; v += 25) {
            // A fresh stream is opened per window and per file, so the open cost is counted as it
            // is in the library path.
            std::ifstream in(f.model.paths.depthRecord, std::ios::binary);
            // The offset is clamped at 0, so the first window v = 0 reads from byte 0 rather than
            // seeking before the file.
            in.seekg(std::max<std::int64_t>(0, v - 11) * 58);
            in.read(rec.data(), std::streamsize(rec.size()));
            benchmark::DoNotOptimize(rec.data());
            for (const auto& c : files) {
                std::ifstream cin(c, std::ios::binary);
                // Each step takes 10 samples of 4 bytes, 40 bytes; for example v = 25 seeks to
                // byte 1000.
                cin.seekg(v * 40);
                cin.read(samples.data(), std::streamsize(samples.size()));
                benchmark::DoNotOptimize(samples.data());
            }
            ++windows;
        }
    }
    state.counters["windows/s"] = benchmark::Counter(double(windows), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadWindowsBaseline)->Unit(benchmark::kMillisecond);

} // namespace

// No Qt application object is created; this benchmark touches only files.
BENCHMARK_MAIN();
