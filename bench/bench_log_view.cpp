// The log window on a log with every symbol column filled, 30 rows shown.
//   BM_Repaint          one whole repaint of the picture from the window cache
//   BM_ScrollStep       one row down: the cache load (one read, the check) and the repaint
//   BM_CacheLoad        the cache load alone
//   BM_GridBaseline     the grid background alone, the floor of any repaint

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "logview/log_painter.h"
#include "logview/log_resources.h"
#include "logview/window_cache.h"
#include "support/test_files.h"
#include "wellfile/atomic_file.h"
#include "wellfile/file_io.h"
#include "wellfile/numbers.h"
#include "wellfile/wellfile.h"

using namespace vt;

namespace {

// Every load asks for kRows + 10 records, so each window read below covers 40 records.
constexpr int kRows = 30;
// At a step of 2 from depth 1000, the last of the 2000 records sits at 1000 + 2 * 1999 = 4998,
// which the fixture sets as the stop depth.
constexpr int kRecords = 2000;

// Every field of every record set to a code that survives the check.
std::vector<std::uint8_t> filledRecords() {
    // Records are laid end to end at 58 bytes each, 116000 bytes for 2000 of them, and
    // zero-filled, so any byte not set below stays 0.
    std::vector<std::uint8_t> b(58 * std::size_t(kRecords), 0);
    for (int k = 0; k < kRecords; ++k) {
        std::uint8_t* r = &b[58 * std::size_t(k)];
        // Each byte cycles with k at its own period, so neighbouring rows differ; for example k =
        // 0 gives r[0] = 1 and r[1] = 8.
        r[0] = std::uint8_t(1 + k % 42);
        r[1] = std::uint8_t(1 + (k + 7) % 42);
        // Every fourth record takes codes 51 to 59 in bytes 2 to 4 instead of 1 to 34; for example
        // k = 4, s = 0 gives 51 + 4 % 9 = 55.
        const bool stringers = k % 4 == 0;
        for (int s = 0; s < 3; ++s) {
            r[2 + s] = std::uint8_t(stringers ? 51 + (k + s) % 9 : 1 + (k + s) % 34);
            // The middle slot, s == 1, always gets 101 to 127 whatever k is.
            r[5 + s] = std::uint8_t(s == 1 ? 101 + k % 27 : 1 + (k + 3 * s) % 34);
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

// The header and step are set by hand and only the depth-record file is written, so no curve files
// exist for this log.
struct Fixture {
    vt::test::TempDir tmp;
    WellModel model;
    logview::LogResources resources;
    Fixture() {
        model.paths = LogPaths::forDirectory(tmp / "FILLED", LogKind::Well);
        fs::create_directories(tmp / "FILLED");
        model.header.setStartDepth(1000);
        model.header.setStopDepth(1000 + 2 * (kRecords - 1));
        model.step = 2;
        writeWholeFile(model.paths.depthRecord, filledRecords());
        // Resources are read from a home folder under the same temporary directory.
        resources.load(QString::fromStdString((tmp / "home").string()));
    }
    // The frame holds a pointer to model, so it is only valid while the fixture lives. The static
    // fixture() keeps it alive for the whole run.
    logview::LogFrame frame(const logview::WindowCache& cache, int v) const {
        logview::LogFrame f;
        f.cache = cache.records();
        f.v = v;
        f.r = kRows;
        f.start = model.start();
        f.step = model.step;
        f.picture = logview::logPictureSize(resources, f.grid, kRows);
        f.model = &model;
        return f;
    }
};

// The function-local static writes the log once, on first use, and every benchmark then shares it.
Fixture& fixture() {
    static Fixture f;
    return f;
}

// Each benchmark paints into its own white image, sized for the LinLin grid and 30 rows.
QImage target() {
    QImage img(logview::logPictureSize(fixture().resources, logview::GridBackground::LinLin, kRows),
               QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

void BM_Repaint(benchmark::State& state) {
    auto& f = fixture();
    logview::WindowCache cache;
    // Loading once before the loop leaves BM_Repaint timing only the paint from the cache, at top
    // row 500.
    cache.load(f.model.paths, 500, kRows + 10);
    QImage img = target();
    logview::LogPainter painter(f.resources);
    const auto frame = f.frame(cache, 500);
    for (auto _ : state) {
        // The QPainter is built inside the loop, so beginning and ending painting on the image is
        // counted in each iteration.
        QPainter p(&img);
        painter.paint(p, frame);
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_Repaint)->Unit(benchmark::kMicrosecond);

void BM_ScrollStep(benchmark::State& state) {
    auto& f = fixture();
    logview::WindowCache cache;
    QImage img = target();
    logview::LogPainter painter(f.resources);
    int v = 0;
    for (auto _ : state) {
        // v runs 1, 2, … up to 1969 and then wraps to 0.
        v = (v + 1) % (kRecords - kRows);
        cache.load(f.model.paths, v, kRows + 10);
        // This is called after each load and before the paint, in the same order a scroll would
        // use.
        painter.markWindowLoaded();
        QPainter p(&img);
        painter.paint(p, f.frame(cache, v));
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMicrosecond);

void BM_CacheLoad(benchmark::State& state) {
    auto& f = fixture();
    logview::WindowCache cache;
    int v = 0;
    for (auto _ : state) {
        v = (v + 1) % (kRecords - kRows);
        benchmark::DoNotOptimize(cache.load(f.model.paths, v, kRows + 10));
    }
}
BENCHMARK(BM_CacheLoad)->Unit(benchmark::kMicrosecond);

void BM_GridBaseline(benchmark::State& state) {
    auto& f = fixture();
    QImage img = target();
    const QImage& grid = f.resources.grid(logview::GridBackground::LinLin);
    for (auto _ : state) {
        QPainter p(&img);
        // The static call needs no LogPainter and no cache, so it measures only the grid blit.
        logview::LogPainter::paintGrid(p, grid, 7, img.height());
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_GridBaseline)->Unit(benchmark::kMicrosecond);

} // namespace

// QT_QPA_PLATFORM is forced to offscreen only when it is not already set.
int main(int argc, char** argv) {
    // Fonts and images need the application object; no window is opened.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    vt::resetNumericLocale();
    benchmark::Initialize(&argc, argv);
    // An unknown flag ends the run with status 1 before any benchmark starts.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
