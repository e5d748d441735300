// The log window with its curves, 30 rows shown, eight displayed curves at ten
// samples per line, against the repaint of the symbol columns alone.
//   BM_SymbolColumnsRepaint  grid and symbol columns only (the baseline)
//   BM_FullRepaint           the same plus depth column, eight curves and texts
//   BM_FullRepaintAfterLoad  a full repaint right after a cache load: the text
//                            labels and camera icons are rebuilt as well
//   BM_CurvesOnly            the curve layer alone

#include <benchmark/benchmark.h>

#include <cmath>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "logview/log_layers.h"
#include "logview/log_painter.h"
#include "logview/log_resources.h"
#include "logview/window_cache.h"
#include "support/test_files.h"
#include "wellfile/atomic_file.h"
#include "wellfile/curve_catalogue.h"
#include "wellfile/curve_file.h"
#include "wellfile/file_io.h"
#include "wellfile/numbers.h"
#include "wellfile/text_records.h"
#include "wellfile/wellfile.h"

using namespace vt;

namespace {

// Times the painting of the log window on one fixed well of 2000 depth records, built once in a
// temporary folder. filledRecords supplies the depth-record bytes, and Fixture writes them along
// with fifty lithology texts and eight curve files, then loads the resources. Each benchmark loads
// a WindowCache at kTop and builds one LogFrame from it. It then paints repeatedly into a white
// RGB32 image of the frame's picture size. Comparing the runs separates the curve layer, the added
// layers and the rebuild after a load from the base repaint.
constexpr int kRows = 30;
// Depths run from 1000 to 1000 + 1999 = 2999 at step 1.
constexpr int kRecords = 2000;
// This is the first shown row. The cache loads kRows + 10 = 40 records from here, so the 30 shown
// rows cover depths 1500 to 1529.
constexpr int kTop = 500;

// Each record is 58 bytes. Its fields get values that cycle at different periods, so neighbouring
// rows differ. For example, r[0] is 1 at k = 0, 42 at k = 41, and wraps back to 1 at k = 42.
std::vector<std::uint8_t> filledRecords() {
    std::vector<std::uint8_t> b(58 * std::size_t(kRecords), 0);
    for (int k = 0; k < kRecords; ++k) {
        std::uint8_t* r = &b[58 * std::size_t(k)];
        r[0] = std::uint8_t(1 + k % 42);
        r[1] = std::uint8_t(1 + (k + 7) % 42);
        for (int s = 0; s < 3; ++s) {
            r[2 + s] = std::uint8_t(1 + (k + s) % 34);
            // The middle slot takes 101 to 127 (k % 27 is 0 to 26), while the other two stay in 1
            // to 34.
            r[5 + s] = std::uint8_t(s == 1 ? 101 + k % 27 : 1 + (k + 3 * s) % 34);
        }
        r[18] = std::uint8_t(1 + k % 4);
        r[19] = std::uint8_t(k % 32);
        r[21] = std::uint8_t(1 + k % 9);
        r[22] = std::uint8_t(k % 64);
        r[24] = std::uint8_t(1 + k % 3);
        r[25] = std::uint8_t(1 + k % 4);
        r[26] = std::uint8_t(1 + k % 10);
        // A core on every other stretch of ten rows, a text every five rows.
        if ((k / 10) % 2 == 0) r[38] = r[39] = r[40] = 0xFF;
        // r[8] cycles through 1 to 50, the same range as the fifty text records the fixture
        // writes. At k = 500, (500 / 5) % 50 = 0 gives 1. Within the window, rows 500 to 509 and
        // 520 to 529 have cores and rows 510 to 519 do not.
        if (k % 5 == 0) r[8] = std::uint8_t(1 + (k / 5) % 50);
    }
    return b;
}

struct Fixture {
    vt::test::TempDir tmp;
    WellModel model;
    logview::LogResources resources;
    Fixture() {
        model.paths = LogPaths::forDirectory(tmp / "CURVES", LogKind::Well);
        fs::create_directories(tmp / "CURVES");
        model.header.setStartDepth(1000);
        model.header.setStopDepth(1000 + (kRecords - 1));
        model.step = 1;
        writeWholeFile(model.paths.depthRecord, filledRecords());

        // The intervals start at 1001 through 1050, each five deep.
        for (int r = 1; r <= 50; ++r) {
            TextRecord t(TextKind::Lithology);
            t.setFontSize(8);
            t.setHeightTwips(600);
            t.setWidthTwips(3105);
            t.setInterval(float(1000 + r), float(1005 + r));
            t.storeText("SH: dk gy-blk, frm, fis, slty lams, sid nods, pyr, calc in pt, tr glauc");
            writeTextRecord(model.file(".ltxt"), r, t);
        }

        // Eight displayed curves, four in each track, two of them logarithmic.
        const char* exts[] = {".ROP", ".GAS", ".GAMMA", ".SP", ".C1", ".C2", ".DILD", ".SONIC"};
        model.curves.logList.clear();
        for (int i = 0; i < 8; ++i) {
            model.curves.logList.entries[std::size_t(i + 1)] = {exts[i], catalogueIndex(exts[i])};
            CurvePropertyRecord& p = model.curves.property(catalogueIndex(exts[i]));
            const bool right = i >= 4;
            p.setDisplayed(true);
            p.setTrack(right ? 2 : 1);
            // Only .C1 and .C2 (i = 4 and 5) are logarithmic, and both sit in the right track.
            p.setLinear(!(i == 4 || i == 5));
            p.setPointToPoint(i % 2 == 0);
            p.setLineStyle(std::int16_t(i % 3));
            p.setSamplesPerLine(3);
            p.setPlotMode(1);
            // The shown depths 1500 to 1529 fall inside the first interval, so only its scale is
            // drawn.
            p.setScaleInterval(1, "1000", "1800", "0-100");
            p.setScaleInterval(2, "1800", "3000", "0-200");
            std::vector<float> samples(std::size_t(kRecords) * 10);
            for (std::size_t s = 0; s < samples.size(); ++s)
                samples[s] = float(50 + 45 * std::sin(double(s) * (0.01 + 0.003 * i)) + (i == 4 ? 900 : 0));
            writeSamples(model.file(exts[i]), 0, samples);
        }
        // LogPainter and logPictureSize read these resources, so they must be loaded before any
        // frame or target is built.
        resources.load(QString::fromStdString((tmp / "home").string()));
    }
    // f.model points into the fixture, which lives until the process ends.
    logview::LogFrame frame(const logview::WindowCache& cache, int v) const {
        logview::LogFrame f;
        f.cache = cache.records();
        f.v = v;
        f.r = kRows;
        f.start = model.start();
        f.step = model.step;
        f.grid = logview::gridBackgroundOf(model);
        f.picture = logview::logPictureSize(resources, f.grid, kRows);
        f.model = &model;
        return f;
    }
};

// The fixture is built on the first call only, so every benchmark shares the same files and
// temporary folder.
Fixture& fixture() {
    static Fixture f;
    return f;
}

// The image is sized with the same arguments as frame().picture, so the painting fits it exactly.
QImage target() {
    const auto& f = fixture();
    QImage img(logview::logPictureSize(f.resources, logview::gridBackgroundOf(f.model), kRows),
               QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

void BM_SymbolColumnsRepaint(benchmark::State& state) {
    auto& f = fixture();
    logview::WindowCache cache;
    cache.load(f.model.paths, kTop, kRows + 10);
    QImage img = target();
    logview::LogPainter painter(f.resources);
    const auto frame = f.frame(cache, kTop);
    for (auto _ : state) {
        // A new QPainter on each pass ends its painting when it goes out of scope. DoNotOptimize
        // keeps the image's writes from being dropped.
        QPainter p(&img);
        painter.paint(p, frame);
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_SymbolColumnsRepaint)->Unit(benchmark::kMicrosecond);

void BM_FullRepaint(benchmark::State& state) {
    auto& f = fixture();
    logview::WindowCache cache;
    cache.load(f.model.paths, kTop, kRows + 10);
    QImage img = target();
    logview::LogPainter painter(f.resources);
    logview::LogLayers layers(f.resources);
    // Attaching the layers is the only difference from BM_SymbolColumnsRepaint, so the gap between
    // the two runs is the cost of the layers.
    layers.attachTo(painter);
    const auto frame = f.frame(cache, kTop);
    for (auto _ : state) {
        QPainter p(&img);
        painter.paint(p, frame);
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMicrosecond);

void BM_FullRepaintAfterLoad(benchmark::State& state) {
    auto& f = fixture();
    logview::WindowCache cache;
    cache.load(f.model.paths, kTop, kRows + 10);
    QImage img = target();
    logview::LogPainter painter(f.resources);
    logview::LogLayers layers(f.resources);
    layers.attachTo(painter);
    const auto frame = f.frame(cache, kTop);
    for (auto _ : state) {
        // Marking the window as loaded before each paint makes every pass rebuild the text labels
        // and camera icons.
        painter.markWindowLoaded();
        QPainter p(&img);
        painter.paint(p, frame);
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_FullRepaintAfterLoad)->Unit(benchmark::kMicrosecond);

void BM_CurvesOnly(benchmark::State& state) {
    auto& f = fixture();
    logview::WindowCache cache;
    cache.load(f.model.paths, kTop, kRows + 10);
    QImage img = target();
    // The curve layer is painted alone, with no resources and no symbol columns.
    logview::CurvePainter curves;
    const auto frame = f.frame(cache, kTop);
    for (auto _ : state) {
        QPainter p(&img);
        curves.paint(p, frame);
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_CurvesOnly)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // Fonts and images need the application object; no window is opened.
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The locale is reset after the application object is made, because on Unix Qt sets the C
    // locale from the environment.
    vt::resetNumericLocale();
    benchmark::Initialize(&argc, argv);
    // Arguments the benchmark library does not recognize end the run with status 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
