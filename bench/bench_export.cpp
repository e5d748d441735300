// Export of a long log: 20,000 ft at 1:240 (a 2 ft step, 10,000 depth records)
// with 34 curves, written at ten rows a step.
//   BM_ExportLas20        100,000 rows x 34 curves, LAS 2.0 in print zones
//   BM_ExportLas30        20,000 rows x 34 curves (3.0 writes half steps), with
//                         the fourteen text columns and the depth records read
//   BM_ExportXml          10,000 depth-step elements and 34 x 10,000 curve values
//   BM_ExportSql          10,000 step rows with 34 curve values as an SQL script
//   BM_ExportPpdm         the seven PPDM files of 20,000 half steps
//   BM_ExportGeologAscii  the .GASC loader file of 20,000 half steps
//   BM_CopyBaseline       the floor: the 34 curve files read as the writers read
//                         them and 60 MB written through the atomic file as the
//                         exports write theirs, nothing formatted
// Counter bytes_per_second is the output written (MB/s in the report).
//
// The log is written under $VT_BENCH_DIR (default: the temporary folder).

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/bench_folder.h"
#include "export/geolog_export.h"
#include "export/las_writer.h"
#include "export/ppdm_export.h"
#include "export/sql_script.h"
#include "export/xml_export.h"
#include "wellfile/atomic_file.h"
#include "wellfile/curve_catalogue.h"
#include "wellfile/curve_file.h"
#include "wellfile/messages.h"
#include "wellfile/text_records.h"
#include "wellfile/wellfile.h"

using namespace vt;

namespace {

constexpr int kCurves = 34;

using bench::benchDir;

struct Log {
    WellModel model;
    ExportCurveList curves;
};

// The 32 curves of a new log and two custom curves, every sample a value.
const Log& longLog() {
    static Log log = [] {
        Log l;
        const fs::path dir = benchDir() / "LONG";
        fs::remove_all(dir);
        fs::create_directories(dir);
        CreateRequest r;
        r.directory = dir;
        r.units = DepthUnits::Feet;
        r.scale = 240;
        r.fromText = "1000";
        r.toText = "20998";
        r.curves.fill(true);
        RecordingSink sink;
        if (createWellfile(l.model, r, sink) != CreateOutcome::Created) std::abort();
        const std::int64_t steps = l.model.steps();
        std::vector<float> v(std::size_t(steps) * 10);
        for (int c = 0; c < kCurves; ++c) {
            const std::string& ext = curveCatalogue()[std::size_t(c)];
            for (std::size_t s = 0; s < v.size(); ++s)
                v[s] = float((s * 7919 + std::size_t(c) * 104729) % 100000) / 100.0f;
            writeSamples(l.model.file(ext), 0, v);
            l.curves.push_back({ext, true});
        }
        std::vector<DepthRecord> recs(static_cast<std::size_t>(steps));
        for (std::size_t k = 0; k < recs.size(); ++k) {
            recs[k].setLithology(Half::Upper, std::uint8_t(k % 43));
            recs[k].setSymbol(Half::Lower, 1, std::uint8_t(101 + k % 27));
            recs[k].setGrainSize(Half::Upper, std::uint8_t(k % 64));
        }
        std::vector<std::uint8_t> bytes;
        for (const auto& rec : recs)
            bytes.insert(bytes.end(), rec.raw.begin(), rec.raw.end());
        writeWholeFile(l.model.paths.depthRecord, bytes);
        return l;
    }();
    return log;
}

void exportLas(benchmark::State& state, LasVersion v) {
    const Log& l = longLog();
    LasOptions o;
    o.version = v;
    o.intervalIndex = 3;
    const fs::path out = benchDir() / "out.las";
    std::uint64_t bytes = 0;
    for (auto _ : state)
        bytes += writeLasFile(l.model, l.curves, o, out);
    state.SetBytesProcessed(std::int64_t(bytes));
    state.counters["rows"] =
        double(v == LasVersion::V20 ? (l.model.steps() - 1) * 10 + 1 : (l.model.steps() - 1) * 2 + 1);
    state.counters["curves"] = kCurves;
}

void BM_ExportLas20(benchmark::State& state) {
    exportLas(state, LasVersion::V20);
}
void BM_ExportLas30(benchmark::State& state) {
    exportLas(state, LasVersion::V30);
}

void BM_ExportXml(benchmark::State& state) {
    const Log& l = longLog();
    std::uint64_t bytes = 0;
    for (auto _ : state) {
        XmlExport x(l.model, l.curves, false);
        x.OutFile = benchDir() / "out.xml";
        bytes += x.createXML();
    }
    state.SetBytesProcessed(std::int64_t(bytes));
}

void BM_ExportSql(benchmark::State& state) {
    const Log& l = longLog();
    std::uint64_t bytes = 0;
    for (auto _ : state) {
        SqlScriptExport x(l.curves, false);
        x.Well = l.model.paths.depthRecord;
        x.OutFile = benchDir() / "out.ddl";
        bytes += x.createScript();
    }
    state.SetBytesProcessed(std::int64_t(bytes));
}

void BM_ExportPpdm(benchmark::State& state) {
    const Log& l = longLog();
    std::uint64_t bytes = 0;
    fs::create_directories(benchDir() / "ppdm");
    for (auto _ : state) {
        PpdmExport x(false);
        x.UWI = "100/01-01-001-01W5/00";
        x.Drive = benchDir() / "ppdm";
        x.exportWell(l.model.paths.depthRecord);
        for (const auto& e : fs::directory_iterator(x.Drive))
            bytes += e.file_size();
    }
    state.SetBytesProcessed(std::int64_t(bytes));
}

void BM_ExportGeologAscii(benchmark::State& state) {
    const Log& l = longLog();
    std::uint64_t bytes = 0;
    for (auto _ : state) {
        GeologAsciiExport x(false);
        x.units = "Feet  ";
        x.Drive = benchDir();
        for (const auto& f : x.exportWell(l.model.paths.depthRecord))
            bytes += fs::file_size(f);
    }
    state.SetBytesProcessed(std::int64_t(bytes));
}

void BM_CopyBaseline(benchmark::State& state) {
    const Log& l = longLog();
    const std::string block(1 << 20, 'x');
    const fs::path out = benchDir() / "out.raw";
    std::uint64_t bytes = 0;
    for (auto _ : state) {
        for (const auto& c : l.curves)
            benchmark::DoNotOptimize(
                readSamples(l.model.file(c.extension), 0, std::size_t(l.model.steps()) * 10));
        // The same way the export writes its file, so the ratio is the cost of
        // making the text, not of the writing.
        AtomicFile f(out);
        for (int i = 0; i < 60; ++i)
            f.write(block.data(), block.size());
        f.commit();
        bytes += f.bytesWritten();
    }
    state.SetBytesProcessed(std::int64_t(bytes));
}

} // namespace

BENCHMARK(BM_CopyBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportLas20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportLas30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportXml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportSql)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportPpdm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportGeologAscii)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
