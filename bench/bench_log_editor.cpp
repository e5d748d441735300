// Drawing on the log in the editor's main window (offscreen), 6000 steps:
//   BM_WindowRepaint   one repaint of the log picture as it is (the floor)
//   BM_WindowClick     a click in the lithology column: the edit, the write of
//                      its depth record, the undo entry and the repaint
//   BM_WindowDrag500   a drag over 500 rows: the pointer held below the picture
//                      scrolls a row and paints it at each move, repainted each time

#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>

#include "logview/log_geometry.h"
#include "logview/log_view.h"
#include "mainscreen/log_editor.h"
#include "mainscreen/main_screen.h"
#include "support/test_files.h"
#include "wellfile/numbers.h"
#include "wellfile/wellfile.h"

using namespace vt;

namespace {

constexpr int kLithoX = 340;

struct Window {
    vt::test::TempDir tmp;
    std::unique_ptr<vt::test::ScopedHome> home;
    std::unique_ptr<MainScreen> w;
    Window() {
        home = std::make_unique<vt::test::ScopedHome>(tmp / "home");
        const fs::path dir = tmp / "LONG";
        fs::create_directories(dir);
        WellModel m;
        RecordingSink quiet;
        CreateRequest r;
        r.directory = dir;
        r.fromText = "1000";
        r.toText = "7000";
        r.curves[0] = true;
        if (createWellfile(m, r, quiet) != CreateOutcome::Created) std::abort();
        StartupOptions o;
        o.editorProfile = true;
        w = std::make_unique<MainScreen>(o);
        w->setMessageSink(&quiet_);
        w->resize(1000, 700);
        w->show();
        OpenRequest open;
        open.directory = dir;
        if (!w->openLog(open, quiet_)) std::abort();
        w->scrollToDepth(1000);
        QApplication::processEvents();
    }
    void repaint() { w->logView()->picture2()->repaint(); }
    void choose(int code) { w->tools().choose(SymbolFamily::Lithology, code); }
    RecordingSink quiet_;
};

Window& window() {
    static Window win;
    return win;
}

void BM_WindowRepaint(benchmark::State& state) {
    Window& win = window();
    for (auto _ : state)
        win.repaint();
}
BENCHMARK(BM_WindowRepaint)->Unit(benchmark::kMicrosecond);

void BM_WindowClick(benchmark::State& state) {
    Window& win = window();
    mainscreen::LogEditor& ed = *win.w->logEditor();
    const QPoint at(kLithoX, 5 * logview::kRowHeight + 4);
    int code = 0;
    for (auto _ : state) {
        win.choose(1 + (++code % 30));
        ed.press(at, {});
        ed.release(at);
        win.repaint();
    }
}
BENCHMARK(BM_WindowClick)->Unit(benchmark::kMicrosecond);

void BM_WindowDrag500(benchmark::State& state) {
    Window& win = window();
    mainscreen::LogEditor& ed = *win.w->logEditor();
    const int bottom = win.w->logView()->visibleRows() * logview::kRowHeight + 5;
    int code = 0;
    for (auto _ : state) {
        state.PauseTiming();
        win.w->scrollToDepth(1000);
        win.choose(1 + (++code % 30));
        state.ResumeTiming();
        ed.press(QPoint(kLithoX, 4), {});
        for (int i = 0; i < 500; ++i) {
            ed.move(QPoint(kLithoX, bottom));
            win.repaint();
        }
        ed.release(QPoint(kLithoX, bottom));
    }
}
BENCHMARK(BM_WindowDrag500)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    vt::resetNumericLocale();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    window().w.reset();
    return 0;
}
