// Printing a long log to PDF: a metric 1:240 well of 3000 m (one row a metre)
// with eight displayed curves and every symbol column filled on every row,
// printed at 1:240 in both layouts.
//   BM_PrintNarrow/1500, /3000   the narrow layout over 1500 m and 3000 m
//   BM_PrintWide/1500, /3000     the wide layout
//   BM_PrintBlank/3000           the baseline: the same pages with no curves and
//                                empty rows (grid, depth lines and labels only)
// Counters: pages and the PDF's size in bytes. Twice the range should cost
// about twice the time. VT_BENCH_PDF_DIR keeps the last PDF of each.
// A PDF's pages are painted on threads of their own: compare the Time (wall)
// column; the CPU column counts only the thread that runs the job.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include <QGuiApplication>

#include "plot/print_job.h"
#include "support/test_files.h"
#include "wellfile/atomic_file.h"
#include "wellfile/curve_catalogue.h"
#include "wellfile/curve_file.h"
#include "wellfile/curve_set.h"
#include "wellfile/file_io.h"
#include "wellfile/numbers.h"
#include "wellfile/wellfile.h"

using namespace vt;

namespace {

constexpr double kTop = 1000, kBottom = 4000;
const char* const kCurves[] = {".ROP", ".GAS", ".GAMMA", ".SONIC", ".SP", ".C1", ".C2", ".TVD"};

std::array<bool, 32> choice() {
    std::array<bool, 32> c{};
    for (auto e : kCurves)
        c[std::size_t(catalogueIndex(e))] = true;
    return c;
}

std::vector<std::uint8_t> filledRecords(std::int64_t n) {
    std::vector<std::uint8_t> b(58 * std::size_t(n), 0);
    for (std::int64_t k = 0; k < n; ++k) {
        std::uint8_t* r = &b[58 * std::size_t(k)];
        r[0] = std::uint8_t(1 + k % 36);
        r[1] = std::uint8_t(1 + (k + 7) % 36);
        for (int s = 0; s < 3; ++s) {
            r[2 + s] = std::uint8_t(1 + (k + s) % 34);
            r[5 + s] = std::uint8_t(1 + (k + 3 * s) % 34);
        }
        r[18] = std::uint8_t(1 + k % 4);
        r[19] = std::uint8_t(k % 32);
        r[20] = std::uint8_t((k * 7) % 32);
        r[21] = std::uint8_t(1 + k % 9);
        r[22] = std::uint8_t(k % 64);
        r[23] = std::uint8_t((k * 5) % 64);
        r[24] = std::uint8_t(1 + k % 3);
        r[25] = std::uint8_t(1 + k % 4);
        r[26] = std::uint8_t(1 + k % 10);
    }
    return b;
}

struct Well {
    vt::test::TempDir tmp;
    WellModel full, blank;

    Well() {
        full = make("FULL", true);
        blank = make("BLANK", false);
    }

    WellModel make(const char* name, bool filled) {
        const fs::path dir = tmp / name;
        fs::create_directories(dir);
        RecordingSink sink;
        CreateRequest r;
        r.directory = dir;
        r.scale = 240;
        r.fromText = "1000";
        r.toText = "4000";
        r.curves = choice();
        WellModel m;
        createWellfile(m, r, sink);
        CurveSet set;
        loadCurveSet(m.paths, set);
        for (auto e : kCurves) {
            auto& p = set.property(catalogueIndex(e));
            p.setDisplayed(filled);
            p.setSamplesPerLine(4); // Auto: every sample of a full row becomes a point
            p.setPlotMode(2);
            p.setLinear(true);
            p.setScaleInterval(1, "0", "99999", "0-200");
        }
        writeCurveProperties(m.paths, set.properties);
        if (filled) {
            const std::int64_t samples = 10 * std::int64_t(kBottom - kTop + 1);
            int c = 0;
            for (auto e : kCurves) {
                std::vector<float> v(static_cast<std::size_t>(samples));
                for (std::int64_t s = 0; s < samples; ++s)
                    v[std::size_t(s)] =
                        float(100 + 80 * std::sin(double(s) / (37.0 + 11 * c)) + (s * 7 % 13));
                writeSamples(m.file(e), 0, v);
                ++c;
            }
            writeWholeFile(m.paths.depthRecord, filledRecords(std::int64_t(kBottom - kTop) + 1));
        }
        openWellfile(m, OpenRequest{dir, LogKind::Well, 1}, sink);
        return m;
    }
};

Well& well() {
    static Well w;
    return w;
}

void print(benchmark::State& state, const WellModel& m, plot::Layout layout) {
    const fs::path out = well().tmp / "bench.pdf";
    const double range = double(state.range(0));
    int pages = 0;
    for (auto _ : state) {
        plot::PdfDocument doc(out.string(), layout == plot::Layout::Wide ? 11 : 8.5,
                              layout == plot::Layout::Wide ? 17 : 11);
        plot::PlotJob job;
        plot::PrintSettings s;
        s.layout = layout;
        s.scale = 240;
        s.depthIndicator = 10;
        s.fromText = std::to_string(int(kTop));
        s.toText = std::to_string(int(kTop + range));
        RecordingSink sink;
        plot::runPrintJob(job, s, m, doc, sink, {});
        pages = doc.pageNumber();
        plot::finishPrintJob(job, doc);
    }
    // With VT_BENCH_PDF_DIR the last print is kept there, to compare prints
    // of two builds (pdftotext, pdftoppm).
    if (const char* keep = std::getenv("VT_BENCH_PDF_DIR"); keep && *keep) {
        std::error_code ec;
        const char* kind = &m == &well().blank ? "blank" : layout == plot::Layout::Wide ? "wide" : "narrow";
        const std::string name = std::string(kind) + "-" + std::to_string(state.range(0)) + ".pdf";
        fs::copy_file(out, fs::path(keep) / name, fs::copy_options::overwrite_existing, ec);
    }
    state.counters["pages"] = pages;
    state.counters["bytes"] = double(fileSize(out).value_or(0));
    state.counters["metres"] = range;
}

void BM_PrintNarrow(benchmark::State& state) {
    print(state, well().full, plot::Layout::Narrow);
}
void BM_PrintWide(benchmark::State& state) {
    print(state, well().full, plot::Layout::Wide);
}
void BM_PrintBlank(benchmark::State& state) {
    print(state, well().blank, plot::Layout::Narrow);
}

BENCHMARK(BM_PrintBlank)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PrintNarrow)->Arg(1500)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PrintWide)->Arg(1500)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    vt::resetNumericLocale();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
