// The rig's data feed read from memory, 100,000 packets (half drilling records
// 01, half chromatograph records 12, 0.02 m apart from 1000 m) in 4 KB reads:
//   BM_ReadBytes       the same bytes in the same reads, every line end found
//                      and nothing else done: the baseline
//   BM_Parse           the stream parser alone
//   BM_ParseAndStore   parsed and stored into a 1000-3000 m log through the
//                      default map, a batch (one change under the well lock)
//                      every 100 packets, as the live feed writes
// Counter: packets per second (items_per_second, on the wall clock: the store
// waits for the disk). The log is made under
// $VT_BENCH_DIR (default: the temporary folder).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

#include "bench/bench_folder.h"
#include "import/wits_store.h"
#include "import/wits_stream.h"
#include "support/make_well.h"

using namespace vt;

namespace {

constexpr int kPackets = 100000;
constexpr std::size_t kRead = 4096;

const std::string& feed() {
    static const std::string bytes = [] {
        std::string out;
        for (int k = 0; k < kPackets / 2; ++k) {
            const double d = 1000 + k * 0.02;
            out += witsPacketText({{108, d}, {110, d}, {113, 20 + (k % 100) * 0.25}, {140, (k % 50) * 0.01}});
            out += witsPacketText({{1208, d - 5},
                                   {1212, double(12000 + k % 1000)},
                                   {1213, 1500},
                                   {1214, 800},
                                   {1215, 150},
                                   {1216, 250},
                                   {1217, 60},
                                   {1218, 40}});
        }
        return out;
    }();
    return bytes;
}

const WellModel& log() {
    static const WellModel m = [] {
        const fs::path dir = bench::benchDir() / "W";
        return test::makeWell(dir, "1000", "3000", 240, {".ROP", ".GAS", ".C1", ".C2", ".C3", ".C4", ".C5"});
    }();
    return m;
}

void BM_ReadBytes(benchmark::State& state) {
    const std::string& bytes = feed();
    for (auto _ : state) {
        std::int64_t lines = 0;
        for (std::size_t at = 0; at < bytes.size(); at += kRead) {
            const std::size_t n = std::min(kRead, bytes.size() - at);
            const char* p = bytes.data() + at;
            const char* end = p + n;
            while ((p = static_cast<const char*>(std::memchr(p, '\n', std::size_t(end - p)))) != nullptr) {
                ++lines;
                ++p;
            }
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetItemsProcessed(state.iterations() * kPackets);
    state.SetBytesProcessed(state.iterations() * std::int64_t(bytes.size()));
}
BENCHMARK(BM_ReadBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Parse(benchmark::State& state) {
    const std::string& bytes = feed();
    for (auto _ : state) {
        WitsStream s(-999.25);
        std::int64_t items = 0;
        for (std::size_t at = 0; at < bytes.size(); at += kRead)
            s.feed(std::string_view(bytes).substr(at, kRead),
                   [&](const WitsPacket& p) { items += std::int64_t(p.items.size()); });
        benchmark::DoNotOptimize(items);
        if (s.counts().packets != kPackets) state.SkipWithError("packets lost");
    }
    state.SetItemsProcessed(state.iterations() * kPackets);
    state.SetBytesProcessed(state.iterations() * std::int64_t(bytes.size()));
}
BENCHMARK(BM_Parse)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ParseAndStore(benchmark::State& state) {
    const std::string& bytes = feed();
    const WellModel& m = log();
    for (auto _ : state) {
        WitsStream s(-999.25);
        WitsStore store(m, defaultWitsMap());
        for (std::size_t at = 0; at < bytes.size(); at += kRead) {
            s.feed(std::string_view(bytes).substr(at, kRead), [&](const WitsPacket& p) {
                store.add(p);
                if (store.pendingPackets() >= WitsStore::kBatchPackets) store.flush();
            });
        }
        store.flush();
        if (store.counts().samplesWritten == 0) state.SkipWithError("nothing stored");
    }
    state.SetItemsProcessed(state.iterations() * kPackets);
    state.SetBytesProcessed(state.iterations() * std::int64_t(bytes.size()));
}
BENCHMARK(BM_ParseAndStore)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
