// The time from a packet's arrival to the editor's window showing it: a
// loopback peer writes one drilling record at a time to File > Live Feed and
// the clock stops when its sample is written and the log reloaded (the next
// repaint shows it). The window writes at least twice a second, so most of
// this is the wait for the batch; the goal is under a second.
//   BM_PacketToWindow   one packet, arrival to the log reloaded
//   BM_ReloadOnly       the log reloaded alone: the baseline

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "logview/log_view.h"
#include "mainscreen/live_feed_window.h"
#include "mainscreen/main_screen.h"
#include "support/make_well.h"
#include "wellfile/numbers.h"

using namespace vt;

namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "bench_live_feed";
    static char* argv[] = {name, nullptr};
    static QApplication a(argc, argv);
    resetNumericLocale();
    return a;
}

struct Window {
    test::TempDir home;
    test::ScopedHome scoped{home.path()};
    test::TempDir wells;
    std::unique_ptr<MainScreen> w;
    RecordingSink sink;

    Window() {
        app();
        test::makeWell(wells / "W", "3600", "3700", 240, {".ROP", ".GAS"});
        StartupOptions options;
        options.editorProfile = true;
        w = std::make_unique<MainScreen>(options);
        w->setMessageSink(&sink);
        w->show();
        OpenRequest r;
        r.directory = wells / "W";
        w->openLog(r, sink);
    }
    ~Window() { w->shutdown(); }
};

void BM_PacketToWindow(benchmark::State& state) {
    Window win;
    QTcpServer rig;
    rig.listen(QHostAddress::LocalHost, 0);
    mainscreen::LiveFeedSettings s;
    s.endpoint.kind = WitsEndpoint::Kind::Connect;
    s.endpoint.host = "127.0.0.1";
    s.endpoint.port = rig.serverPort();
    auto* feed = new mainscreen::LiveFeed(*win.w, s);
    feed->start();
    if (!QTest::qWaitFor([&] { return rig.hasPendingConnections(); }, 5000)) {
        state.SkipWithError("no connection");
        return;
    }
    QTcpSocket* peer = rig.nextPendingConnection();
    QTest::qWaitFor([&] { return feed->statusText().contains("connected"); }, 5000);
    int k = 0;
    for (auto _ : state) {
        const double depth = 3601 + 0.1 * k++;
        const std::string packet = witsPacketText({{108, depth}, {110, depth}, {113, 10 + k}});
        const auto before = feed->store().counts().samplesWritten;
        peer->write(packet.data(), qint64(packet.size()));
        peer->flush();
        if (!QTest::qWaitFor([&] { return feed->store().counts().samplesWritten > before; }, 5000))
            state.SkipWithError("the packet was not stored");
    }
    feed->stop();
}
BENCHMARK(BM_PacketToWindow)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

void BM_ReloadOnly(benchmark::State& state) {
    Window win;
    for (auto _ : state)
        win.w->logView()->reloadWindow();
}
BENCHMARK(BM_ReloadOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
