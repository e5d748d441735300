// LAS import of large files, streamed from disk into a long metric log.
//   BM_ImportLas/50000     50,000 rows x 30 curves (about 16 MB), the whole import:
//                          header, every row read and checked, 29 curve files read
//                          once and written once
//   BM_ImportLas/500000    500,000 rows of the same (about 160 MB): memory stays flat
//   BM_FromCharsCeiling/N  the same bytes read in the same chunks and split at
//                          blanks and line ends, each token parsed by std::from_chars
//                          and nothing else done: the ceiling a LAS reader can reach
// Counters: bytes_per_second (of the LAS file), peak_rss_MB (the resident memory peak
// during the run above the resident size before it) and curve_files_MB (the size of
// the 29 curve files, which the import holds in memory while it reads).
//
// The files are written under $VT_BENCH_DIR (default: the temporary folder).

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>

#include "bench/bench_folder.h"
#include "import/las_import.h"
#include "wellfile/atomic_file.h"
#include "wellfile/curve_catalogue.h"
#include "wellfile/curve_file.h"
#include "wellfile/wellfile.h"

using namespace vt;

namespace {

constexpr int kLasCurves = 30; // the depth and 29 curves

using bench::benchDir;

// The 29 curves of the log the LAS curves go into (not .TVD, whose fill is a
// different kind of work).
std::vector<std::string> targets() {
    std::vector<std::string> out;
    for (int i = 0; i < kCreatedCurveCount && out.size() < kLasCurves - 1; ++i)
        if (curveCatalogue()[std::size_t(i)] != ".TVD") out.push_back(curveCatalogue()[std::size_t(i)]);
    return out;
}

// Rows 0.1 m apart from 1000 m: one row per curve sample.
fs::path lasFile(std::int64_t rows) {
    std::string name = "rows";
    name += std::to_string(rows);
    name += ".las";
    const fs::path p = benchDir() / name;
    if (fs::exists(p)) return p;
    AtomicFile out(p);
    out << "~Version information\n VERS.   2.0 : CWLS LOG ASCII STANDARD - VERSION 2.0\n WRAP.   NO : ONE "
           "LINE PER DEPTH STEP\n"
           "~Well information\n STRT.M 1000.0 :\n NULL.  -999.25 : NULL VALUE\n~Curve information\n DEPT.M : "
           "depth\n";
    for (int k = 1; k < kLasCurves; ++k)
        out << " C" + std::to_string(k) + ".U : curve " + std::to_string(k) + "\n";
    out << "~A\n";
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> value(-50.0, 500.0);
    std::string line;
    char buf[32];
    for (std::int64_t r = 0; r < rows; ++r) {
        line.clear();
        auto [e, ec] =
            std::to_chars(buf, buf + sizeof buf, 1000.0 + double(r) / 10, std::chars_format::fixed, 4);
        line.append(buf, e);
        for (int k = 1; k < kLasCurves; ++k) {
            line += ' ';
            auto [e2, ec2] =
                r % 97 == k ? std::to_chars(buf, buf + sizeof buf, -999.25, std::chars_format::fixed, 4)
                            : std::to_chars(buf, buf + sizeof buf, value(rng), std::chars_format::fixed, 4);
            line.append(buf, e2);
        }
        line += '\n';
        out << line;
    }
    out.commit();
    return p;
}

struct Log {
    WellModel model;
    LasPairing pairing;
};

Log& logFor(std::int64_t rows) {
    static std::map<std::int64_t, Log> logs;
    auto it = logs.find(rows);
    if (it != logs.end()) return it->second;
    Log& l = logs[rows];
    std::string name = "W";
    name += std::to_string(rows);
    const fs::path dir = benchDir() / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    CreateRequest r;
    r.directory = dir;
    r.fromText = "1000";
    r.toText = std::to_string(1000 + rows / 10 + 5);
    for (const auto& e : targets())
        r.curves[std::size_t(catalogueIndex(e))] = true;
    RecordingSink sink;
    createWellfile(l.model, r, sink);
    const auto h = readLasHeader(lasFile(rows));
    l.pairing.setLogCurves(l.model.curves.logList);
    l.pairing.setLasCurves(h);
    l.pairing.pair(0, LasPairing::kDepth);
    const auto t = targets();
    for (int k = 1; k < kLasCurves; ++k)
        l.pairing.pair(k, l.pairing.entryOf(t[std::size_t(k - 1)]));
    return l;
}

long statusKb(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + std::strlen(key));
    return 0;
}

// Resets the resident peak so each benchmark measures its own.
long resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
    return statusKb("VmRSS:");
}

void BM_ImportLas(benchmark::State& state) {
    const std::int64_t rows = state.range(0);
    const fs::path file = lasFile(rows);
    Log& l = logFor(rows);
    const long before = resetPeak();
    for (auto _ : state) {
        ImportResult r = importLas(l.model, file, l.pairing);
        if (!r.ok || r.rowsWritten != rows) state.SkipWithError(r.message.c_str());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(fs::file_size(file)));
    state.counters["peak_rss_MB"] = double(statusKb("VmHWM:") - before) / 1024;
    // What the import holds in memory: the curve files it changes, never the LAS file.
    double curves = 0;
    for (const auto& e : targets())
        curves += double(fs::file_size(l.model.file(e)));
    state.counters["curve_files_MB"] = curves / (1024 * 1024);
}
BENCHMARK(BM_ImportLas)->Arg(50000)->Arg(500000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FromCharsCeiling(benchmark::State& state) {
    const fs::path file = lasFile(state.range(0));
    const long before = resetPeak();
    for (auto _ : state) {
        std::FILE* f = std::fopen(file.c_str(), "rb");
        std::string chunk(1 << 20, '\0'), carry;
        double sum = 0;
        auto parse = [&](const char* b, const char* e) {
            double v;
            if (std::from_chars(b, e, v).ec == std::errc()) sum += v;
        };
        for (std::size_t n; (n = std::fread(chunk.data(), 1, chunk.size(), f)) > 0;) {
            const char* p = chunk.data();
            const char* const end = p + n;
            const char* tok = nullptr;
            for (; p < end; ++p) {
                const bool sep = *p == ' ' || *p == '\n' || *p == '\r' || *p == '\t';
                if (!sep && !tok) tok = p;
                if (sep && tok) {
                    if (!carry.empty()) {
                        carry.append(tok, p);
                        parse(carry.data(), carry.data() + carry.size());
                        carry.clear();
                    } else {
                        parse(tok, p);
                    }
                    tok = nullptr;
                }
            }
            if (tok) carry.append(tok, end);
        }
        std::fclose(f);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(fs::file_size(file)));
    state.counters["peak_rss_MB"] = double(statusKb("VmHWM:") - before) / 1024;
}
BENCHMARK(BM_FromCharsCeiling)->Arg(50000)->Arg(500000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
