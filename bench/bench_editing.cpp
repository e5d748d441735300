// Edits on a 6000-step log, each written to its depth record at once:
//   BM_RecordReadWrite   one depth record read and written back with the plain file calls (the floor)
//   BM_ClickEdit         a click: the lithology of one half row through the edit operation and its commit
//   BM_PlainPaint500     500 records read and written back one by one (the floor of a drag)
//   BM_Paint500          a drag over 500 rows, one commit per row passed as the pointer moves
//   BM_Paint500OneBatch  the same stroke gathered into one commit (as the interval import writes)

#include <benchmark/benchmark.h>

#include "editing/edit_batch.h"
#include "editing/placement.h"
#include "editing/symbol_edits.h"
#include "support/test_files.h"
#include "wellfile/file_io.h"
#include "wellfile/wellfile.h"

using namespace vt;
using namespace vt::editing;

namespace {

struct Log {
    vt::test::TempDir tmp;
    WellModel m;
    Log() {
        const fs::path dir = tmp / "LONG";
        fs::create_directories(dir);
        m.paths = LogPaths::forDirectory(dir, LogKind::Well);
        m.header.setStartDepth(5);
        m.header.setStopDepth(6005);
        m.step = 1;
        writeAt(m.paths.depthRecord, 0, std::vector<std::uint8_t>(6001 * 58, 0));
    }
};

Log& log() {
    static Log l;
    return l;
}

void BM_RecordReadWrite(benchmark::State& state) {
    const fs::path& f = log().m.paths.depthRecord;
    std::uint8_t v = 0;
    for (auto _ : state) {
        auto rec = readAt(f, 58 * 3000, 58);
        rec[0] = ++v % 40;
        writeAt(f, 58 * 3000, rec);
    }
}
BENCHMARK(BM_RecordReadWrite)->Unit(benchmark::kMicrosecond);

void BM_ClickEdit(benchmark::State& state) {
    int code = 0;
    for (auto _ : state) {
        EditBatch b(log().m);
        SetLithology(b, 3000, Half::Upper, 1 + (++code % 30));
        benchmark::DoNotOptimize(b.commit());
    }
}
BENCHMARK(BM_ClickEdit)->Unit(benchmark::kMicrosecond);

void BM_PlainPaint500(benchmark::State& state) {
    const fs::path& f = log().m.paths.depthRecord;
    std::uint8_t v = 0;
    for (auto _ : state) {
        ++v;
        for (std::int64_t k = 1000; k < 1500; ++k) {
            auto rec = readAt(f, std::uint64_t(58 * k), 58);
            rec[0] = rec[1] = v % 40;
            writeAt(f, std::uint64_t(58 * k), rec);
        }
    }
}
BENCHMARK(BM_PlainPaint500)->Unit(benchmark::kMillisecond);

void BM_Paint500(benchmark::State& state) {
    SymbolTools tools;
    int code = 0;
    for (auto _ : state) {
        tools.choose(SymbolFamily::Lithology, 1 + (++code % 30));
        PaintStroke stroke(tools, kLithologyColumn);
        Change all;
        for (std::int64_t k = 1000; k < 1500; ++k) {
            EditBatch b(log().m);
            stroke.paintTo(b, {kLithologyColumn, k, Half::Lower});
            all.append(b.commit());
        }
        benchmark::DoNotOptimize(all);
    }
}
BENCHMARK(BM_Paint500)->Unit(benchmark::kMillisecond);

void BM_Paint500OneBatch(benchmark::State& state) {
    SymbolTools tools;
    int code = 0;
    for (auto _ : state) {
        tools.choose(SymbolFamily::Lithology, 1 + (++code % 30));
        PaintStroke stroke(tools, kLithologyColumn);
        EditBatch b(log().m);
        stroke.paintTo(b, {kLithologyColumn, 1000, Half::Upper});
        stroke.paintTo(b, {kLithologyColumn, 1499, Half::Lower});
        benchmark::DoNotOptimize(b.commit());
    }
}
BENCHMARK(BM_Paint500OneBatch)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
