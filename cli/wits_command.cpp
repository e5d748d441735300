// veltrum wits: the rig's data feed (WITS level 0) over TCP or a serial line,
// appended to a log's curves while the well is drilled; and veltrum wits send,
// which replays a log's curves as such a feed.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <csignal>
#include <iostream>
#include <memory>
#include <unistd.h>

#include "cli/cli_args.h"
#include "cli/cli_sink.h"
#include "cli/commands.h"
#include "import/depth_units.h"
#include "import/wits_link.h"
#include "import/wits_store.h"
#include "wellfile/curve_file.h"
#include "wellfile/file_io.h"
#include "wellfile/numbers.h"
#include "wellfile/program_folder.h"
#include "wellfile/well_lock.h"
#include "wellfile/wellfile.h"
#include "widgets/qt_text.h"

namespace vt::cli {
namespace {

// Implements two commands over WITS level 0 packets. receive opens a log and builds a WitsMap,
// either the default one or one read from --map, and a WitsStore over it. It then runs a Qt event
// loop in which WitsLink delivers bytes, WitsStream cuts them into packets, the store collects
// them and batches are flushed when due; a 100 ms timer checks Ctrl+C and --seconds. After the
// loop a last flush is retried while the well lock is busy. The exit status reflects write errors,
// unwritten packets and how the link fared. send builds all packets up front with replayPackets
// and writes them over a blocking socket, paced by --rate. InterruptGuard lets Ctrl+C end either
// loop.
constexpr const char* kUsage =
    "usage: veltrum wits DIR (--connect HOST:PORT | --listen [HOST:]PORT | --serial DEVICE [--baud 9600])\n"
    "                   [--packets N] [--seconds S] [--null V] [--map FILE] [--depth-units m|ft] [--core N]\n"
    "       veltrum wits send DIR (--connect HOST:PORT | --listen [HOST:]PORT) [--from D --to D]\n"
    "                   [--rate PACKETS_PER_S] [--core N]\n"
    "Reads the rig's data feed (WITS level 0: \"&&\", lines of a 4-digit code and a value, \"!!\") and\n"
    "appends it to the curves of the log in DIR until N packets, S seconds or Ctrl+C. Record 01 lands at\n"
    "the hole depth (0110): 0113 -> .ROP, 0140 -> .GAS; record 12 at its sample depth (1208): 1212 -> .C1,\n"
    "1213 -> .C2, 1214 -> .C3, 1215+1216 -> .C4, 1217+1218 -> .C5. --map FILE replaces these with lines\n"
    "CODE=.EXT or CODE+CODE=.EXT (CODE=DEPTH names a record's depth item). A value goes to the nearest\n"
    "sample, rounded to two decimals; a value equal to --null leaves the sample as it is; records outside\n"
    "the log are counted and skipped. --depth-units gives the feed's depth unit when it is not the log's.\n"
    "Samples are written at least every second or every 100 packets, under the well lock. A connection\n"
    "lost after it worked is made again every 3 s, at most 5 times. Exit 0 when the feed was read as\n"
    "asked, 1 when the connection never worked, the feed ended before N packets or the well cannot be\n"
    "written.\n"
    "wits send replays the log's .ROP and .GAS (record 01) and .C1 to .C5 (record 12) sample by sample\n"
    "between --from and --to (the whole log by default), --rate packets a second (10; 0 as fast as\n"
    "the line takes them); -999.25 is sent for samples without data.\n";

// Set only by the signal handler and read by both loops; it is atomic so the handler's store is
// seen by the main flow.
std::atomic<bool> gInterrupted{false};

// C linkage matches what sigaction expects; the handler only sets the flag.
extern "C" void onInterrupt(int) {
    gInterrupted = true;
}

// Ctrl+C ends the feed cleanly (the last batch written) instead of killing it.
class InterruptGuard {
public:
    // Clears the flag first, so an interrupt from an earlier command in this process does not end
    // this one. It then routes SIGINT and SIGTERM to onInterrupt and keeps the previous handlers.
    InterruptGuard() {
        gInterrupted = false;
        struct sigaction sa {};
        sa.sa_handler = onInterrupt;
        sigemptyset(&sa.sa_mask);
        sigaction(SIGINT, &sa, &old_);
        sigaction(SIGTERM, &sa, &oldTerm_);
    }
    // Restores both previous handlers when the command's scope ends.
    ~InterruptGuard() {
        sigaction(SIGINT, &old_, nullptr);
        sigaction(SIGTERM, &oldTerm_, nullptr);
    }

private:
    struct sigaction old_ {};
    struct sigaction oldTerm_ {};
};

// The commands run without a window; Qt's sockets need an application object.
std::unique_ptr<QCoreApplication> ensureApplication() {
    // Returns null when an application already exists; the caller's pointer then owns nothing.
    if (QCoreApplication::instance()) return nullptr;
    // Static because the application keeps references to argc and argv.
    static int argc = 1;
    static char name[] = "veltrum";
    static char* argv[] = {name, nullptr};
    auto app = std::make_unique<QCoreApplication>(argc, argv);
    resetNumericLocale();
    return app;
}

// An absent option gives the fallback. An option that is present but not a number, such as
// "--seconds ten", is a usage error.
double numberArg(const Args& a, const char* name, double fallback) {
    const auto v = a.value(name);
    if (!v) return fallback;
    const auto n = parseNumber(*v);
    if (!n) throw UsageError(std::string("--") + name + " needs a number, not \"" + *v + "\"");
    return *n;
}

// The folder is read as the last positional, so the same code serves receive ("DIR") and send
// ("send DIR").
bool openLog(const Args& a, WellModel& m, CliSink& sink) {
    const int core = a.intValue("core", 0);
    if (core != 0 && (core < 1 || core > 15)) throw UsageError("--core must be 1 to 15");
    ensureProgramFolder();
    return openWellfile(
        m, OpenRequest{a.positional.back(), core ? LogKind::Core : LogKind::Well, core ? core : 1}, sink);
}

WitsEndpoint endpointArg(const Args& a, bool serialAllowed) {
    // --serial counts only where it is allowed, and exactly one endpoint option must be given.
    const int given = int(a.has("connect")) + int(a.has("listen")) + int(serialAllowed && a.has("serial"));
    if (given != 1)
        throw UsageError(serialAllowed
                             ? "give one of --connect HOST:PORT, --listen [HOST:]PORT, --serial DEVICE"
                             : "give one of --connect HOST:PORT, --listen [HOST:]PORT");
    if (auto c = a.value("connect")) {
        if (auto e = WitsEndpoint::connectTo(*c)) return *e;
        throw UsageError("--connect takes HOST:PORT, not \"" + *c + "\"");
    }
    if (auto l = a.value("listen")) {
        if (auto e = WitsEndpoint::listenOn(*l)) return *e;
        throw UsageError("--listen takes [HOST:]PORT, not \"" + *l + "\"");
    }
    // Reached only with --serial, because exactly one option was given and neither --connect nor
    // --listen was present.
    WitsEndpoint e;
    e.kind = WitsEndpoint::Kind::Serial;
    e.device = *a.value("serial");
    e.baud = a.intValue("baud", 9600);
    if (e.baud <= 0) throw UsageError("--baud must be positive");
    return e;
}

void say(const QString& text) {
    std::cerr << qt::toUtf8(text) << std::endl;
}

int receive(const Args& a) {
    if (a.positional.size() != 1) throw UsageError("give the wellfile folder");
    const WitsEndpoint endpoint = endpointArg(a, true);
    // 0 means no packet limit; a --seconds value of 0 likewise means no time limit.
    const int packetsWanted = a.intValue("packets", 0);
    if (packetsWanted < 0) throw UsageError("--packets must not be negative");
    const double seconds = numberArg(a, "seconds", 0);
    if (seconds < 0) throw UsageError("--seconds must not be negative");
    std::optional<double> null;
    if (a.value("null")) null = numberArg(a, "null", 0);
    FileDepth feedUnit;
    // Without --depth-units, feedUnit keeps its default; per the usage, the option is for feeds
    // whose depth unit differs from the log's.
    if (auto u = a.value("depth-units")) {
        if (*u == "m")
            feedUnit.unit = FileDepthUnit::Meter;
        else if (*u == "ft")
            feedUnit.unit = FileDepthUnit::Feet;
        else
            throw UsageError("--depth-units is m or ft, not \"" + *u + "\"");
        feedUnit.written = *u;
    }

    CliSink sink;
    WellModel m;
    if (!openLog(a, m, sink)) return 1;
    WitsMap map = defaultWitsMap();
    if (auto file = a.value("map")) {
        try {
            map = readWitsMapFile(*file);
        } catch (const std::exception& e) {
            sink.message(std::string("The map cannot be used: ") + e.what());
            return 1;
        }
    }
    const DepthConversion conversion{feedUnit, m.units};
    // Checked before any connection is made: a target file that exists but cannot be written ends
    // the command at once, instead of after packets have arrived.
    for (const auto& t : map.targets) {
        const fs::path f = m.file(t.ext);
        if (fileExists(f) && ::access(f.c_str(), W_OK) != 0) {
            sink.message("The well cannot be written: " + f.string() + " is read-only.");
            return 1;
        }
    }
    WitsStream stream(null);
    WitsStore store(m, map, conversion.factor());
    // Map targets whose file is missing from the log are listed now; their values are not written.
    for (const auto& ext : store.curvesMissing())
        std::cout << "not written (the log has no " << ext << " file)\n";

    const auto app = ensureApplication();
    const InterruptGuard interrupt;
    WitsLink link(endpoint, 5, 3000);
    QEventLoop loop;
    int rc = 0;
    bool failedLink = false;
    std::string ioError;
    QElapsedTimer clock;
    clock.start();

    // Writes a batch only when the store says one is due and no write error has happened. A failed
    // write records the error and ends the loop, so no later batch is attempted.
    auto flushDue = [&] {
        if (!ioError.empty() || !store.due(std::chrono::steady_clock::now())) return;
        try {
            store.flush();
        } catch (const IoError& e) {
            ioError = e.what();
            loop.quit();
        }
    };
    QObject::connect(&link, &WitsLink::bytesArrived, &loop, [&](const QByteArray& bytes) {
        // The stream calls back once per complete packet. One read can hold several packets, so
        // those beyond --packets are dropped, not stored.
        stream.feed(std::string_view(bytes.constData(), std::size_t(bytes.size())), [&](const WitsPacket& p) {
            if (packetsWanted > 0 && store.counts().packets >= packetsWanted) return;
            store.add(p);
        });
        flushDue();
        if (packetsWanted > 0 && store.counts().packets >= packetsWanted) loop.quit();
    });
    QObject::connect(&link, &WitsLink::connected, &loop,
                     [](const QString& peer) { say("connected: " + peer); });
    QObject::connect(&link, &WitsLink::waiting, &loop, [](const QString& what) { say(what); });
    // failedLink later tells a link that gave up apart from a loop that ended for another reason.
    QObject::connect(&link, &WitsLink::failed, &loop, [&](const QString& why) {
        say(why);
        failedLink = true;
        loop.quit();
    });
    QTimer tick;
    // Runs every 100 ms. It checks Ctrl+C and the --seconds limit against the clock started before
    // the loop, then flushes if a batch is due, so a quiet feed still gets written.
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (gInterrupted || (seconds > 0 && double(clock.elapsed()) >= seconds * 1000)) loop.quit();
        flushDue();
    });
    tick.start(100);
    // The link starts on the event loop's first pass, after all the connections above are in
    // place.
    QTimer::singleShot(0, &loop, [&] { link.start(); });
    loop.exec();
    tick.stop();
    link.stop();

    if (ioError.empty()) {
        // The last batch: another program may hold the lock for a moment.
        try {
            // A false return means the batch was not written yet. The loop gives up after 100
            // tries 50 ms apart, about five seconds.
            for (int tries = 0; tries < 100 && !store.flush(); ++tries)
                QThread::msleep(50);
        } catch (const IoError& e) {
            ioError = e.what();
        }
    }
    std::cout << witsSummary(stream.counts(), store.counts()) << "\n";
    if (auto d = store.lastDepth()) std::cout << "last depth: " << shortestNumber(*d) << "\n";
    if (auto d = store.lastBitDepth()) std::cout << "last bit depth: " << shortestNumber(*d) << "\n";
    if (!ioError.empty()) {
        sink.message("The well cannot be written: " + ioError);
        return 1;
    }
    // Packets still pending after those retries were never written to the well.
    if (store.pendingPackets() > 0) {
        sink.message(std::string(kWellBusyMessage) + " " + integerText(store.pendingPackets()) +
                     " packets were not written.");
        return 1;
    }
    // A link that never connected fails, and it gets its own message only when failed() has not
    // explained it already. A link that connected and then failed is an error only when --packets
    // was set and not reached.
    if (!link.everConnected()) {
        if (!failedLink) sink.message("Nobody connected to " + endpoint.describe() + ".");
        rc = 1;
    } else if (failedLink && packetsWanted > 0 && store.counts().packets < packetsWanted) {
        sink.message("The feed ended after " + integerText(store.counts().packets) + " of " +
                     integerText(packetsWanted) + " packets.");
        rc = 1;
    }
    return rc;
}

// The packets of a log's curves between two depths, one record 01 and one
// record 12 per sample; a sum's second item is sent as 0 so the stored sum
// comes back as it was.
std::vector<std::string> replayPackets(const WellModel& m, double from, double to) {
    // S is the log start and D its step. Both ends go through sampleIndexOf, so from equal to to
    // yields one sample and two packets.
    const double S = m.start(), D = m.step;
    const std::int64_t first = sampleIndexOf(from, S, D), last = sampleIndexOf(to, S, D);
    const std::size_t n = std::size_t(last - first + 1);
    const char* exts[] = {".ROP", ".GAS", ".C1", ".C2", ".C3", ".C4", ".C5"};
    std::vector<std::vector<float>> curves;
    for (const char* e : exts)
        curves.push_back(fileExists(m.file(e)) ? readSamples(m.file(e), first, n)
                                               : std::vector<float>(n, kNullSample));
    auto v = [&](int curve, std::size_t k) {
        const float x = curves[std::size_t(curve)][k];
        // Null samples are sent as the null value itself; every other value is rounded to
        // hundredths.
        return x == kNullSample ? double(kNullSample) : roundHundredths(double(x));
    };
    std::vector<std::string> out;
    out.reserve(2 * n);
    for (std::size_t k = 0; k < n; ++k) {
        const double depth = roundHalfAway(S + double(first + std::int64_t(k)) * D / 10, 3);
        // Record 01 carries the depth in both 108 and 110, along with .ROP and .GAS.
        out.push_back(witsPacketText({{108, depth}, {110, depth}, {113, v(0, k)}, {140, v(1, k)}}));
        // Record 12 carries the sample depth and C1 to C3. C4 and C5 each go in the first item of
        // a pair whose second item is 0.
        out.push_back(witsPacketText({{1208, depth},
                                      {1212, v(2, k)},
                                      {1213, v(3, k)},
                                      {1214, v(4, k)},
                                      {1215, v(5, k)},
                                      {1216, 0},
                                      {1217, v(6, k)},
                                      {1218, 0}}));
    }
    return out;
}

int send(const Args& a) {
    if (a.positional.size() != 2) throw UsageError("give the wellfile folder after send");
    const WitsEndpoint endpoint = endpointArg(a, false);
    const double rate = numberArg(a, "rate", 10);
    if (rate < 0) throw UsageError("--rate must not be negative");
    CliSink sink;
    WellModel m;
    if (!openLog(a, m, sink)) return 1;
    // From and To default to the ends of the log and must lie inside it, with From not deeper than
    // To.
    const double from = numberArg(a, "from", m.start()), to = numberArg(a, "to", m.stop());
    if (!(from >= m.start() && to <= m.stop() && from <= to))
        throw UsageError("--from and --to must lie within the log (" + shortestNumber(m.start()) + " to " +
                         shortestNumber(m.stop()) + "), --from above --to");
    const auto packets = replayPackets(m, from, to);

    const auto app = ensureApplication();
    const InterruptGuard interrupt;
    QTcpSocket connection;
    QTcpServer server;
    QTcpSocket* peer = &connection;
    // Connect waits up to 10 s. Listen binds the given host, or any address when no host was
    // given.
    if (endpoint.kind == WitsEndpoint::Kind::Connect) {
        connection.connectToHost(qt::fromUtf8(endpoint.host), quint16(endpoint.port));
        if (!connection.waitForConnected(10000)) {
            sink.message("Cannot connect to " + endpoint.describe() + ": " +
                         qt::toUtf8(connection.errorString()));
            return 1;
        }
    } else {
        const QHostAddress address = endpoint.host.empty() ? QHostAddress(QHostAddress::Any)
                                                           : QHostAddress(qt::fromUtf8(endpoint.host));
        if (address.isNull() || !server.listen(address, quint16(endpoint.port))) {
            sink.message("Cannot listen on " + endpoint.describe() + ": " + qt::toUtf8(server.errorString()));
            return 1;
        }
        say(QStringLiteral("listening on %1").arg(qt::fromUtf8(endpoint.describe())));
        // A receiver has ten minutes to come; Ctrl+C ends the wait.
        for (int waited = 0; !server.hasPendingConnections() && waited < 6000 && !gInterrupted; ++waited)
            server.waitForNewConnection(100);
        // Null when the wait ended without a client, for example after Ctrl+C or at the time
        // limit.
        peer = server.nextPendingConnection();
        if (!peer) {
            sink.message("Nobody connected to " + endpoint.describe() + ".");
            return 1;
        }
    }
    say("connected: " + peer->peerAddress().toString() + ":" + QString::number(peer->peerPort()));
    QElapsedTimer clock;
    clock.start();
    std::size_t sent = 0;
    for (; sent < packets.size() && !gInterrupted; ++sent) {
        if (rate > 0) {
            // Packet n is due n/rate seconds after the start; at rate 10, the packet with sent=25
            // is due at 2500 ms. A packet that is already late goes out at once.
            const qint64 due = qint64(double(sent) * 1000.0 / rate);
            if (const qint64 wait = due - clock.elapsed(); wait > 0) QThread::msleep(std::uint64_t(wait));
        }
        peer->write(packets[sent].data(), qint64(packets[sent].size()));
        // Waits until this packet has left the buffer or the connection drops, so the pacing
        // measures packets actually handed to the line.
        while (peer->bytesToWrite() > 0 && peer->state() == QAbstractSocket::ConnectedState)
            peer->waitForBytesWritten(1000);
        // A dropped connection stops the replay, leaving sent at the packets completed so far.
        if (peer->state() != QAbstractSocket::ConnectedState) break;
    }
    const bool complete = sent == packets.size();
    peer->disconnectFromHost();
    if (peer->state() != QAbstractSocket::UnconnectedState) peer->waitForDisconnected(5000);
    std::cout << "packets sent: " << sent << " of " << packets.size() << " (" << shortestNumber(from)
              << " to " << shortestNumber(to) << ")\n";
    // An interrupted run exits 0 even when incomplete; only a receiver that closed early gives
    // exit status 1.
    if (!complete && !gInterrupted) {
        sink.message("The receiver closed the connection.");
        return 1;
    }
    return 0;
}

} // namespace

int runWits(const CommandArgs& argv) {
    // "send" is recognised only as the first argument. It stays among the positionals, which is
    // why send expects two of them.
    const bool sending = !argv.empty() && argv.front() == "send";
    Args a = sending ? parseArgs(argv, {"connect", "listen", "from", "to", "rate", "core"}, {})
                     : parseArgs(argv,
                                 {"connect", "listen", "serial", "baud", "packets", "seconds", "null", "map",
                                  "depth-units", "core"},
                                 {});
    if (a.flags.count("help")) {
        std::cout << kUsage;
        return 0;
    }
    return sending ? send(a) : receive(a);
}

} // namespace vt::cli
