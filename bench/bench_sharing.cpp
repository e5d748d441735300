// Sharing a long log: a 6000 m well (10 to 6000 m at one metre a step, 5991
// depth steps) with the eight displayed curves of a mud log, beds of 7 m with
// a shale streak in each, symbols, oil stains, formation tops and a
// description every 25 m, written
//   BM_Las20Baseline  as LAS 2.0 of the same eight curves, one row a step
//   BM_Witsml         as the two WITSML documents (log and mud log)
//   BM_HtmlPage       as the page of the log
// The goal for each sharing format is at most twice the LAS 2.0 time.
// Counter bytes_per_second is the output written.
//
// The log is written under $VT_BENCH_DIR (default: the temporary folder).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "bench/bench_folder.h"
#include "export/las_writer.h"
#include "export/witsml_writer.h"
#include "plot/html_page.h"
#include "wellfile/curve_catalogue.h"
#include "wellfile/curve_file.h"
#include "wellfile/curve_set.h"
#include "wellfile/file_io.h"
#include "wellfile/messages.h"
#include "wellfile/text_records.h"
#include "wellfile/wellfile.h"

using namespace vt;

namespace {

constexpr const char* kCurves[] = {".ROP", ".GAS", ".GAMMA", ".DILD", ".C1", ".C2", ".C3", ".C4"};

using bench::benchDir;

struct Log {
    WellModel model;
    ExportCurveList curves;
};

const Log& deepWell() {
    static Log log = [] {
        Log l;
        const fs::path dir = benchDir() / "DEEP";
        fs::remove_all(dir);
        fs::create_directories(dir);
        CreateRequest r;
        r.directory = dir;
        r.units = DepthUnits::Meter;
        r.scale = 240;
        r.fromText = "10";
        r.toText = "6000";
        for (const char* e : kCurves)
            r.curves[std::size_t(catalogueIndex(e))] = true;
        for (const char* e : {".C5"})
            r.curves[std::size_t(catalogueIndex(e))] = true;
        RecordingSink sink;
        if (createWellfile(l.model, r, sink) != CreateOutcome::Created) {
            for (const auto& m : sink.messages)
                std::fprintf(stderr, "%s\n", m.c_str());
            std::abort();
        }
        const std::int64_t steps = l.model.steps();
        std::vector<float> v(std::size_t(steps) * 10);
        int c = 0;
        for (const char* e : kCurves) {
            for (std::size_t s = 0; s < v.size(); ++s)
                v[s] = 1.0f + float((s * 7919 + std::size_t(c) * 104729) % 100000) / 100.0f;
            writeSamples(l.model.file(e), 0, v);
            auto& p = l.model.curves.property(catalogueIndex(e));
            p.setDisplayed(true);
            p.setSamplesPerLine(2);
            l.curves.push_back({e, true});
            ++c;
        }
        saveCurveSet(l.model.paths, l.model.curves);
        std::vector<DepthRecord> recs(static_cast<std::size_t>(steps));
        std::vector<std::uint8_t> texts;
        int described = 0;
        for (std::size_t k = 0; k < recs.size(); ++k) {
            const auto bed = std::uint8_t(1 + (k / 7) % 36);
            recs[k].setLithology(Half::Upper, bed);
            recs[k].setLithology(Half::Lower, k % 7 == 3 ? 5 : bed); // a shale streak in every bed
            recs[k].setSymbol(Half::Upper, 1, std::uint8_t(1 + k % 34));
            recs[k].setOilStain(k % 50 < 5 ? std::uint8_t(1 + k % 4) : 0);
            recs[k].setRounding(std::uint8_t(k % 5));
            if (k % 250 == 0) recs[k].setFormationTopBytes("FM" + std::to_string(k / 250));
            if (k % 25 == 0) {
                TextRecord t(TextKind::Lithology);
                t.storeText("SS: lt gy, vf-f gr, sbang, mod srt, calc cmt, mica, carb flks, fr por; SH: med "
                            "gy, sft.");
                t.setInterval(float(k), float(k + 25));
                texts.insert(texts.end(), t.raw.begin(), t.raw.end());
                recs[k].setLithoText(std::int16_t(++described));
            }
        }
        std::vector<std::uint8_t> bytes;
        for (const auto& rec : recs)
            bytes.insert(bytes.end(), rec.raw.begin(), rec.raw.end());
        writeAt(l.model.paths.depthRecord, 0, bytes);
        writeAt(l.model.file(".ltxt"), 0, texts);
        return l;
    }();
    return log;
}

void BM_Las20Baseline(benchmark::State& state) {
    const Log& l = deepWell();
    const fs::path out = benchDir() / "deep.las";
    std::uint64_t bytes = 0;
    for (auto _ : state)
        bytes += writeLasFile(l.model, l.curves, {}, out);
    state.SetBytesProcessed(std::int64_t(bytes));
}
BENCHMARK(BM_Las20Baseline)->Unit(benchmark::kMillisecond);

void BM_Witsml(benchmark::State& state) {
    const Log& l = deepWell();
    std::uint64_t bytes = 0;
    for (auto _ : state)
        bytes += writeWitsmlFiles(l.model, benchDir()).bytes;
    state.SetBytesProcessed(std::int64_t(bytes));
}
BENCHMARK(BM_Witsml)->Unit(benchmark::kMillisecond);

void BM_HtmlPage(benchmark::State& state) {
    const Log& l = deepWell();
    std::uint64_t bytes = 0;
    for (auto _ : state)
        bytes += fileSize(plot::writeHtmlPage(l.model, benchDir())).value_or(0);
    state.SetBytesProcessed(std::int64_t(bytes));
}
BENCHMARK(BM_HtmlPage)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
