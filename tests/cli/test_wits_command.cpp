// veltrum wits against real peers on this machine: socat serving the fixture
// over TCP on the loopback address and over a pseudo-terminal pair standing
// for the serial cable, and veltrum wits send feeding veltrum wits. Every
// wait is bounded; without socat the peer tests are skipped.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QThread>

#include <csignal>
#include <fstream>

#include "cli/commands.h"
#include "cli_run.h"
#include "support/wits_fixture.h"
#include "wellfile/curve_file.h"

namespace vt {
namespace {

using test::runCli;
using test::TempDir;

QCoreApplication& app() {
    static int argc = 1;
    static char name[] = "test_wits_command";
    static char* argv[] = {name, nullptr};
    static QCoreApplication a(argc, argv);
    return a;
}

// A port nobody listens on now (the system picks it).
int freePort() {
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

bool haveSocat() {
    return !QStandardPaths::findExecutable("socat").isEmpty();
}

// Waits (bounded) until the process has printed `text` on either channel.
bool waitForOutput(QProcess& p, const char* text, QByteArray& seen, int ms = 10000) {
    for (int waited = 0; waited < ms; waited += 50) {
        seen += p.readAll();
        if (seen.contains(text)) return true;
        if (p.state() == QProcess::NotRunning) return false;
        p.waitForReadyRead(50);
    }
    return false;
}

void startProcess(QProcess& p, const QString& program, const QStringList& args) {
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    ASSERT_TRUE(p.waitForStarted(5000)) << program.toStdString();
}

void stopProcess(QProcess& p) {
    if (p.state() == QProcess::NotRunning) return;
    p.kill();
    p.waitForFinished(5000);
}

void expectFixtureStored(const WellModel& m) {
    for (const auto& e : test::kWitsFixtureSamples)
        EXPECT_EQ(test::sampleBytes(m, e.ext, e.sample), e.bytes) << e.ext;
}

TEST(WitsCommand, FixtureServedOverTcpIsStoredToTheByte) {
    if (!haveSocat()) GTEST_SKIP() << "socat is not installed";
    app();
    TempDir t;
    test::ScopedHome home(t / "home");
    const WellModel m = test::makeWitsWell(t / "W");
    test::writeText(t / "fixture.txt", "noise before the first packet\r\n" + test::kWitsFixture);
    const int port = freePort();
    QProcess socat;
    startProcess(socat, "socat",
                 {"-d", "-d", "-u", QString::fromStdString("FILE:" + (t / "fixture.txt").string()),
                  QStringLiteral("TCP-LISTEN:%1,bind=127.0.0.1,reuseaddr").arg(port)});
    QByteArray seen;
    ASSERT_TRUE(waitForOutput(socat, "listening", seen)) << seen.toStdString();
    const auto r = runCli(cli::runWits, {(t / "W").string(), "--connect", "127.0.0.1:" + std::to_string(port),
                                         "--packets", "2", "--seconds", "20"});
    stopProcess(socat);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("packets: 2 (record 01: 1, record 12: 1)\nsamples written: 7\n"), std::string::npos)
        << r.out;
    expectFixtureStored(m);
}

// The serial cable: socat joins two pseudo-terminals; veltrum reads one end,
// the test writes the fixture into the other.
TEST(WitsCommand, FixtureOverAPseudoTerminalPairIsStoredToTheByte) {
    if (!haveSocat()) GTEST_SKIP() << "socat is not installed";
    app();
    TempDir t;
    test::ScopedHome home(t / "home");
    const WellModel m = test::makeWitsWell(t / "W");
    const std::string rig = (t / "rig").string(), cable = (t / "cable").string();
    QProcess socat;
    startProcess(socat, "socat",
                 {"-d", "-d", QString::fromStdString("pty,raw,echo=0,link=" + rig),
                  QString::fromStdString("pty,raw,echo=0,link=" + cable)});
    QByteArray seen;
    ASSERT_TRUE(waitForOutput(socat, "starting data transfer loop", seen)) << seen.toStdString();
    QProcess wits;
    startProcess(wits, VT_VELTRUM,
                 {"wits", QString::fromStdString((t / "W").string()), "--serial",
                  QString::fromStdString(cable), "--baud", "19200", "--packets", "2", "--seconds", "20"});
    QByteArray said;
    ASSERT_TRUE(waitForOutput(wits, "connected", said)) << said.toStdString();
    {
        // The rig's end of the cable is a terminal device, not a file of a
        // well: the feed is typed into it as a rig would send it.
        std::ofstream out(rig, std::ios::binary);
        out << test::kWitsFixture;
    }
    ASSERT_TRUE(wits.waitForFinished(25000));
    said += wits.readAll();
    stopProcess(socat);
    EXPECT_EQ(wits.exitCode(), 0) << said.toStdString();
    EXPECT_TRUE(said.contains("samples written: 7")) << said.toStdString();
    expectFixtureStored(m);
}

// wits send feeds wits over the loopback address; the receiver runs until
// Ctrl+C, which must still write its last batch. Nulls and values of every
// curve between the depths come back as the same bytes.
TEST(WitsCommand, SendToReceiveRoundTripsCurvesAndCtrlCWritesTheLastBatch) {
    app();
    TempDir t;
    test::ScopedHome home(t / "home");
    const WellModel source = test::makeWitsWell(t / "A");
    const WellModel target = test::makeWitsWell(t / "B");
    const char* exts[] = {".ROP", ".GAS", ".C1", ".C2", ".C3", ".C4", ".C5"};
    // Samples 500..539 (3650 to 3653.9 m): two-decimal values, some nulls.
    for (int c = 0; c < 7; ++c) {
        std::vector<float> v;
        for (int k = 0; k < 40; ++k)
            v.push_back(k % 7 == c ? kNullSample : float(double((c + 1) * 1000 + k * 37) / 100.0));
        writeSamples(source.file(exts[c]), 500, v);
    }
    const int port = freePort();
    QProcess wits;
    startProcess(wits, VT_VELTRUM,
                 {"wits", QString::fromStdString((t / "B").string()), "--listen",
                  QStringLiteral("127.0.0.1:%1").arg(port), "--null", "-999.25", "--seconds", "30"});
    QByteArray said;
    ASSERT_TRUE(waitForOutput(wits, "listening", said)) << said.toStdString();
    const auto r =
        runCli(cli::runWits, {"send", (t / "A").string(), "--connect", "127.0.0.1:" + std::to_string(port),
                              "--from", "3650", "--to", "3653.9", "--rate", "0"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("packets sent: 80 of 80 (3650 to 3653.9)"), std::string::npos) << r.out;
    // Interrupt right away: the packets still waiting for their batch are
    // written on the way out.
    ASSERT_TRUE(waitForOutput(wits, "connected", said));
    QThread::msleep(200);
    ::kill(pid_t(wits.processId()), SIGINT);
    ASSERT_TRUE(wits.waitForFinished(10000));
    said += wits.readAll();
    EXPECT_EQ(wits.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(wits.exitCode(), 0) << said.toStdString();
    EXPECT_TRUE(said.contains("packets: 80 (record 01: 40, record 12: 40)")) << said.toStdString();
    for (const char* e : exts)
        EXPECT_EQ(test::fileBytes(target.file(e)), test::fileBytes(source.file(e))) << e;
}

TEST(WitsCommand, FailuresAndWrongUse) {
    app();
    TempDir t;
    test::ScopedHome home(t / "home");
    test::makeWitsWell(t / "W");
    const std::string w = (t / "W").string();
    // Nobody listens: the connection never worked.
    auto r =
        runCli(cli::runWits, {w, "--connect", "127.0.0.1:" + std::to_string(freePort()), "--seconds", "5"});
    EXPECT_EQ(r.code, 1);
    // A map with a wrong line says which.
    test::writeText(t / "map.txt", "0113=.ROP\n0140=GAS\n");
    r = runCli(cli::runWits, {w, "--connect", "127.0.0.1:1", "--map", (t / "map.txt").string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("map.txt, line 2 (0140=GAS): \"GAS\" is not a curve extension"), std::string::npos)
        << r.err;
    struct Usage {
        std::vector<std::string> args;
        const char* says;
    };
    const std::vector<Usage> wrong = {
        {{w}, "give one of --connect"},
        {{w, "--connect", "localhost"}, "--connect takes HOST:PORT"},
        {{w, "--listen", "99999"}, "--listen takes [HOST:]PORT"},
        {{w, "--serial", "/dev/null", "--depth-units", "yd"}, "--depth-units is m or ft"},
        {{w, "--connect", "127.0.0.1:5", "--null", "none"}, "--null needs a number"},
        {{"send", w, "--connect", "127.0.0.1:5", "--from", "3000"}, "must lie within the log"},
        {{"send", w, "--serial", "/dev/null"}, "unknown option"},
    };
    for (const auto& u : wrong) {
        r = runCli(cli::runWits, u.args);
        EXPECT_EQ(r.code, 2) << u.says;
        EXPECT_NE(r.err.find(u.says), std::string::npos) << r.err;
    }
}

} // namespace
} // namespace vt
