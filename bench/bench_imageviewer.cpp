// The sample viewer on a 6000 x 4000 camera JPEG (24 megapixels), against
// reading the same file with a plain QImageReader::read in the same run.
//   BM_PlainRead        the baseline: QImageReader::read of the file
//   BM_LoadPicture      our reader: the same decode, turned into 32-bit RGB
//   BM_ViewerOpen       the viewer's "Open": read, fit to the screen, first view drawn
//   BM_ZoomCycle        six zoom steps, each view drawn from the one decoded picture
//   BM_PixelCount       "Start Count" with the blue preset over all 24 million pixels
// Counters: pixels, and for the viewer whether the picture was decoded again
// ("redecoded" stays 0: zooming draws from the same picture, never a copy).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "bench/bench_folder.h"
#include "imageviewer/picture_file.h"
#include "imageviewer/pixel_count.h"
#include "imageviewer/sample_viewer_window.h"
#include "wellfile/messages.h"

using namespace vt;
using namespace vt::imageviewer;

namespace {

// A photograph-like picture: a colour gradient with grains and patches of blue resin.
const std::string& sampleJpeg() {
    static const std::string path = [] {
        const auto file = vt::bench::benchDir() / "sample.jpg";
        QImage img(6000, 4000, QImage::Format_RGB32);
        for (int y = 0; y < img.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x) {
                const unsigned n = unsigned(x * 7919 + y * 104729) * 2654435761u;
                row[x] = qRgb(150 + int(n >> 28) * 4, 110 + x * 60 / 6000, 70 + y * 40 / 4000);
            }
        }
        QPainter p(&img);
        for (int i = 0; i < 400; ++i)
            p.fillRect((i * 2731) % 5900, (i * 1597) % 3900, 60 + i % 40, 50 + i % 30, QColor(30, 100, 200));
        p.end();
        QImageWriter writer(QString::fromStdString(file.string()), "jpeg");
        writer.setQuality(90);
        if (!writer.write(img)) std::abort();
        return file.string();
    }();
    return path;
}

void BM_PlainRead(benchmark::State& state) {
    const QString file = QString::fromStdString(sampleJpeg());
    QImageReader::setAllocationLimit(1024);
    for (auto _ : state) {
        QImageReader reader(file);
        QImage img = reader.read();
        if (img.isNull()) state.SkipWithError("cannot read");
        benchmark::DoNotOptimize(img.bits());
    }
    state.counters["pixels"] = 6000.0 * 4000.0;
}

void BM_LoadPicture(benchmark::State& state) {
    for (auto _ : state) {
        PictureLoad load = loadPicture(sampleJpeg());
        if (!load.ok()) state.SkipWithError(load.error.c_str());
        benchmark::DoNotOptimize(load.image.bits());
    }
}

void BM_ViewerOpen(benchmark::State& state) {
    RecordingSink sink;
    SampleViewer viewer(sink);
    for (auto _ : state) {
        if (!viewer.openImage(sampleJpeg())) state.SkipWithError("cannot open");
        benchmark::DoNotOptimize(viewer.shownPicture().constBits());
    }
}

void BM_ZoomCycle(benchmark::State& state) {
    RecordingSink sink;
    SampleViewer viewer(sink);
    viewer.openImage(sampleJpeg());
    const qint64 decoded = viewer.storage().cacheKey();
    for (auto _ : state)
        for (int level = 1; level <= 6; ++level) {
            viewer.selectZoom(level);
            benchmark::DoNotOptimize(viewer.shownPicture().constBits());
        }
    state.counters["redecoded"] = viewer.storage().cacheKey() == decoded ? 0 : 1;
}

void BM_PixelCount(benchmark::State& state) {
    RecordingSink sink;
    SampleViewer viewer(sink);
    viewer.openImage(sampleJpeg());
    PixelTally t;
    for (auto _ : state)
        t = viewer.countPixels(*presetRange(Preset::Blue), false);
    state.counters["pixels"] = double(t.visited);
    state.counters["percent"] = t.percent();
}

BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadPicture)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ViewerOpen)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ZoomCycle)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PixelCount)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
