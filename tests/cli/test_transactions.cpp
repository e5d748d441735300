// Every change of a well is one transaction. Killed at any step (a forked
// child stopped as SIGKILL would), a shift of all curves, an erase with texts,
// an XMT receive, an interval import and a paint stroke leave the demo well,
// once opened again, exactly as before or exactly as after; planned from bytes
// another program has changed since, a change writes nothing.

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "cli/commands.h"
#include "cli_run.h"
#include "curves/curve_adjuster.h"
#include "demo/demo_well.h"
#include "editing/edit_batch.h"
#include "editing/interval_table.h"
#include "editing/placement.h"
#include "editing/symbol_tools.h"
#include "support/test_files.h"
#include "support/tree_snapshot.h"
#include "wellfile/after_change.h"
#include "wellfile/change.h"
#include "wellfile/curve_catalogue.h"
#include "wellfile/curve_set.h"
#include "wellfile/file_io.h"
#include "wellfile/journal.h"
#include "wellfile/wellfile.h"

using namespace vt;
using namespace vt::cli;
using vt::test::runCli;
using vt::test::Snapshot;
using vt::test::TempDir;

namespace {

constexpr const char* kChangedElsewhere =
    "The well was changed by another program; nothing was written. Please try again.";

fs::path demoWell(const fs::path& dir) {
    RecordingSink sink;
    const demo::DemoWellReport r = demo::writeDemoWell(dir, sink);
    EXPECT_EQ(r.outcome, demo::DemoOutcome::Written);
    return dir;
}

void copyTree(const fs::path& from, const fs::path& to) {
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
}

// Runs `change` in a child; true when it ran to its end.
bool inChild(const std::function<void()>& change, int stopAfter) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        stopAfterStepsForTests(stopAfter);
        change();
        waitForWorkAfterChanges(); // as the end of the program would
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) {
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
    }
    return WIFEXITED(status);
}

WellModel openWell(const fs::path& dir) {
    WellModel m;
    RecordingSink sink;
    EXPECT_TRUE(openWellfile(m, OpenRequest{dir, LogKind::Well, 1}, sink));
    return m;
}

// Kills `change` after each of its steps in turn, from the first until it
// runs through; after each kill the well is opened (which takes back what the
// journal holds) and must be one of `states` (before, after, or for a change
// made of several changes one of the states between). Returns how many kills.
int killAtEveryStep(const fs::path& dir, const std::function<void()>& change,
                    const std::vector<Snapshot>& states) {
    const fs::path pristine = dir.parent_path() / "pristine";
    copyTree(dir, pristine);
    int kills = 0;
    for (int n = 0; n < 400; ++n) {
        copyTree(pristine, dir);
        if (inChild(change, n)) break;
        ++kills;
        openWell(dir);
        const Snapshot now = test::snapshot(dir);
        bool known = false;
        for (const auto& s : states)
            known = known || s == now;
        EXPECT_TRUE(known) << "killed after step " << n << ":" << test::difference(states.front(), now)
                           << " /" << test::difference(states.back(), now);
    }
    copyTree(pristine, dir);
    fs::remove_all(pristine);
    return kills;
}

// Before and after of one change run to its end in a child.
std::vector<Snapshot> beforeAndAfter(const fs::path& dir, const std::function<void()>& change) {
    const fs::path keep = dir.parent_path() / "keep";
    copyTree(dir, keep);
    std::vector<Snapshot> s{test::snapshot(dir)};
    EXPECT_TRUE(inChild(change, -1));
    s.push_back(test::snapshot(dir));
    EXPECT_NE(s.front(), s.back()) << "the change changed nothing";
    copyTree(keep, dir);
    fs::remove_all(keep);
    return s;
}

ino_t inodeOf(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

void expectRun(const test::CliRun& r) {
    if (r.code != 0) {
        std::fprintf(stderr, "%s", r.err.c_str());
        ::_exit(3);
    }
}

} // namespace

TEST(Transactions, ShiftOfAllCurvesIsWholeAfterAKill) {
    TempDir tmp;
    test::ScopedHome home(tmp / "home");
    const fs::path dir = demoWell(tmp / "DEMO");
    auto shift = [&] {
        expectRun(runCli(runCurves, {"shift", dir.string(), "--curve", "all", "--from", "1100", "--to",
                                     "1400", "--by", "2"}));
    };
    const auto states = beforeAndAfter(dir, shift);
    EXPECT_GT(killAtEveryStep(dir, shift, states), 10);
}

// A shift over the whole log is written in place; its journal holds each
// block's move (a few KB, no copy of the curves); with the journal switched
// off the same kills leave a half-shifted well, which shows the kills land
// between the files.
TEST(Transactions, WholeLogShiftIsWrittenInPlaceAndIsWholeAfterAKill) {
    TempDir tmp;
    test::ScopedHome home(tmp / "home");
    const fs::path dir = demoWell(tmp / "DEMO");
    auto shift = [&] {
        expectRun(runCli(runCurves, {"shift", dir.string(), "--curve", "all", "--from", "1000", "--to",
                                     "2400", "--by", "2"}));
    };
    const fs::path gamma = openWell(dir).file(".GAMMA");
    const auto states = beforeAndAfter(dir, shift);
    EXPECT_GT(killAtEveryStep(dir, shift, states), 10);

    const fs::path pristine = tmp / "pristine-off";
    copyTree(dir, pristine);
    // Stopped once its journal is stored: a move per curve file and the depth
    // records; old bytes only of the descriptions, whose depths change.
    EXPECT_FALSE(inChild(shift, 0));
    const auto journal = decodeJournal(test::fileBytes(dir / kJournalName));
    ASSERT_TRUE(journal);
    int moves = 0;
    for (const auto& e : *journal) {
        if (e.kind == JournalEntry::Kind::Bytes) {
            EXPECT_TRUE(e.name.ends_with(".ltxt")) << e.name;
        }
        // Written in one write each: the move, the bytes that fall off, a
        // seam of a step's bytes and a check per page.
        if (e.kind == JournalEntry::Kind::MovedAtOnce) {
            ++moves;
            EXPECT_LT(e.data.size(), *fileSize(dir / e.name) / 16) << e.name;
        }
    }
    EXPECT_EQ(moves, 10); // nine curves and the depth records
    openWell(dir);
    EXPECT_EQ(test::snapshot(dir), states.front());

    const ino_t inPlace = inodeOf(gamma);
    EXPECT_TRUE(inChild(shift, -1));
    EXPECT_EQ(inodeOf(gamma), inPlace) << "the shift replaced its files rather than writing them in place";

    // The same kills without the journal: some leave neither state.
    int torn = 0;
    for (int n = 0; n < 60; ++n) {
        copyTree(pristine, dir);
        const bool ran = inChild(
            [&] {
                journalOffForTests(true);
                shift();
            },
            n);
        if (ran) break;
        openWell(dir);
        const Snapshot now = test::snapshot(dir);
        if (now != states.front() && now != states.back()) ++torn;
    }
    EXPECT_GT(torn, 0);
}

namespace {

// The file layer of a program that dies part way through a write: every
// write goes out one page (4096 bytes, on page boundaries) at a time, first
// to last, as the system copies a long write, and after `pages` pages and
// `bytes` bytes of the next the program is killed, so a block is left torn
// at a page boundary or, as a write the system cut short, inside a page
// (or, `fails`, the write fails there as on a bad disk).
class DyingOps : public FileOps {
public:
    explicit DyingOps(int pages, std::size_t bytes = 0, bool fails = false)
        : left_(pages), bytes_(bytes), fails_(fails) {}
    void writeAt(const fs::path& file, std::uint64_t offset,
                 const std::vector<std::uint8_t>& bytes) override {
        for (std::uint64_t at = offset; at < offset + bytes.size();) {
            const std::uint64_t next = std::min<std::uint64_t>(offset + bytes.size(), (at / 4096 + 1) * 4096);
            const auto from = bytes.begin() + std::ptrdiff_t(at - offset);
            if (left_-- == 0) {
                const std::uint64_t part = std::min<std::uint64_t>(bytes_, next - at);
                FileOps::writeAt(file, at, std::vector<std::uint8_t>(from, from + std::ptrdiff_t(part)));
                if (fails_) throw IoError("Cannot write " + file.string() + ": Input/output error");
                ::kill(::getpid(), SIGKILL);
            }
            FileOps::writeAt(file, at, std::vector<std::uint8_t>(from, from + std::ptrdiff_t(next - at)));
            at = next;
        }
    }

private:
    int left_;
    std::size_t bytes_;
    bool fails_;
};

} // namespace

// The writes of a shift of the whole log torn after every third page in turn
// (every file torn at several pages): the opened well is as before or as
// after every time. Without the journal some tears leave a file half
// shifted. A write that fails half way leaves the well as before at once;
// undo and redo of the shift, whole or torn (its blocks move earlier: inside
// a page too), give the states back.
TEST(Transactions, WholeLogShiftTornAtEveryPageIsWhole) {
    TempDir tmp;
    test::ScopedHome home(tmp / "home");
    const fs::path dir = demoWell(tmp / "DEMO");
    auto shift = [&](int pages) {
        const WellModel m = openWell(dir);
        const auto range = shiftRange(m, 1000, 2400, 20);
        if (!range) ::_exit(4);
        DyingOps ops(pages);
        if (!shiftData(m, ShiftKind::All, {}, *range, ops).done) ::_exit(5);
    };
    const auto states = beforeAndAfter(dir, [&] { shift(-1); });
    const fs::path pristine = tmp / "pristine";
    copyTree(dir, pristine);
    auto tearAt = [&](int pages, bool journal) {
        copyTree(pristine, dir);
        const bool ran = inChild(
            [&] {
                journalOffForTests(!journal);
                shift(pages);
            },
            -1);
        if (!ran) openWell(dir);
        return std::make_pair(ran, test::snapshot(dir));
    };
    int tears = 0, pages = 0;
    for (; pages < 2000; pages += 3) {
        const auto [ran, now] = tearAt(pages, true);
        if (ran) break;
        ++tears;
        EXPECT_TRUE(now == states.front() || now == states.back())
            << "torn after page " << pages << ":" << test::difference(states.front(), now);
    }
    EXPECT_GT(tears, 20);
    int torn = 0;
    for (int n = 1; n < pages; n += 20) {
        const auto [ran, now] = tearAt(n, false);
        torn += !ran && now != states.front() && now != states.back();
    }
    EXPECT_GT(torn, 0);

    copyTree(pristine, dir);
    const WellModel m = openWell(dir);
    const auto range = shiftRange(m, 1000, 2400, 20);
    ASSERT_TRUE(range);
    DyingOps failing(pages / 2, 0, true);
    const ShiftOutcome failed = shiftData(m, ShiftKind::All, {}, *range, failing);
    EXPECT_FALSE(failed.done);
    EXPECT_NE(failed.message.find("Input/output error"), std::string::npos) << failed.message;
    EXPECT_EQ(test::snapshot(dir), states.front());

    const ShiftOutcome out = shiftData(m, ShiftKind::All, {}, *range);
    ASSERT_TRUE(out.done) << out.message;
    revertChange(out.change);
    EXPECT_EQ(test::snapshot(dir), states.front());
    applyChange(out.change);
    EXPECT_EQ(test::snapshot(dir), states.back());
    for (const std::pair<int, int>& tear :
         {std::pair{1, 0}, {pages / 3, 1000}, {pages / 2, 1}, {pages - 4, 4095}}) {
        const int n = tear.first, bytes = tear.second;
        EXPECT_FALSE(inChild(
            [&] {
                DyingOps dying(n, std::size_t(bytes));
                revertChange(out.change, dying);
            },
            -1));
        openWell(dir);
        const Snapshot now = test::snapshot(dir);
        EXPECT_TRUE(now == states.front() || now == states.back())
            << "undo torn after page " << n << " and " << bytes << " bytes";
        if (now == states.front()) applyChange(out.change);
    }
}

TEST(Transactions, EraseWithTextsIsWholeAfterAKill) {
    TempDir tmp;
    test::ScopedHome home(tmp / "home");
    const fs::path dir = demoWell(tmp / "DEMO");
    auto erase = [&] {
        expectRun(
            runCli(runCurves, {"erase", dir.string(), "--from", "1000", "--to", "2000", "--kinds",
                               "lithology-text,engineering-text,extra-text,lithology", "--curves", ".ROP"}));
    };
    const auto states = beforeAndAfter(dir, erase);
    EXPECT_GT(killAtEveryStep(dir, erase, states), 3);
}

TEST(Transactions, XmtReceiveIsWholeAfterAKill) {
    TempDir tmp;
    test::ScopedHome home(tmp / "home");
    const fs::path sent = demoWell(tmp / "a" / "DEMO");
    const fs::path archive = tmp / "interval.xmt";
    ASSERT_EQ(
        runCli(runXmt, {"send", sent.string(), "--from", "1500", "--to", "1800", "--out", archive.string()})
            .code,
        0);
    // The receiving well lost the interval's texts and symbols, so the receive
    // writes records, text pools and curves.
    const fs::path dir = demoWell(tmp / "b" / "DEMO");
    ASSERT_EQ(runCli(runCurves, {"erase", dir.string(), "--from", "1000", "--to", "2400", "--kinds",
                                 "lithology-text,engineering-text,extra-text,lithology", "--curves", ".ROP"})
                  .code,
              0);
    auto receive = [&] { expectRun(runCli(runXmt, {"receive", dir.string(), archive.string()})); };
    const auto states = beforeAndAfter(dir, receive);
    EXPECT_GT(killAtEveryStep(dir, receive, states), 5);
}

TEST(Transactions, IntervalImportIsWholeAfterAKill) {
    TempDir tmp;
    test::ScopedHome home(tmp / "home");
    const fs::path dir = demoWell(tmp / "DEMO");
    test::writeText(tmp / "beds.csv", "top;base;lithology;percent;description\n"
                                      "1100;1110;Sandstone;;clean sand\n"
                                      "1110;1130;Coal;;bright coal\n"
                                      "1130;1135;shale gray;;silty\n");
    auto import = [&] {
        expectRun(runCli(runImport, {"intervals", dir.string(), (tmp / "beds.csv").string()}));
    };
    const auto states = beforeAndAfter(dir, import);
    EXPECT_GT(killAtEveryStep(dir, import, states), 3);
}

// Extending appends to the depth records and every curve and then writes the
// stop depth: killed in between, the opened well is its old length again.
TEST(Transactions, ExtendIsWholeAfterAKill) {
    TempDir tmp;
    test::ScopedHome home(tmp / "home");
    const fs::path dir = demoWell(tmp / "DEMO");
    auto extend = [&] { expectRun(runCli(runExtend, {dir.string(), "--to", "2700"})); };
    const auto states = beforeAndAfter(dir, extend);
    EXPECT_GE(killAtEveryStep(dir, extend, states), 4);
}

// A stroke writes as the pointer moves: each move is one change, so a kill
// leaves the rows up to some move painted, each move whole.
TEST(Transactions, PaintStrokeIsWholeAtEveryMoveAfterAKill) {
    TempDir tmp;
    test::ScopedHome home(tmp / "home");
    const fs::path dir = demoWell(tmp / "DEMO");
    const std::vector<std::int64_t> moves = {40, 46, 47, 60, 61};
    std::vector<Snapshot> states{test::snapshot(dir)};
    auto stroke = [&](bool snap) {
        const WellModel m = openWell(dir);
        SymbolTools tools;
        tools.choose(SymbolFamily::Lithology, 26);
        editing::PaintStroke s(tools, kLithologyColumn);
        for (std::int64_t row : moves) {
            editing::EditBatch b(m);
            s.paintTo(b, {kLithologyColumn, row, Half::Lower});
            b.commit();
            if (snap) states.push_back(test::snapshot(dir));
        }
    };
    const fs::path keep = tmp / "keep";
    copyTree(dir, keep);
    stroke(true);
    copyTree(keep, dir);
    EXPECT_GT(killAtEveryStep(
                  dir, [&] { stroke(false); }, states),
              4);
}

// Two programs plan on the same well: the second one's plan replaces bytes the
// first has changed since, so it is refused and the first one's texts stay.
// The log type selection writes the log list and the properties as one
// change: after a kill both are of the old selection or both of the new, the
// shorter list cuts the file to its lines, and a selection planned from
// properties another program has changed since writes nothing.
TEST(Transactions, LogTypeSelectionIsWholeAfterAKill) {
    TempDir tmp;
    test::ScopedHome home(tmp / "home");
    const fs::path dir = demoWell(tmp / "DEMO");
    const WellModel m = openWell(dir);
    std::array<bool, 32> checked{};
    checked[0] = checked[2] = true; // two curves, fewer than the demo's list
    auto select = [&] {
        CurveSet set;
        loadCurveSet(m.paths, set);
        if (!applyLogTypeSelection(m.paths, checked, set).accepted) ::_exit(3);
    };
    const auto states = beforeAndAfter(dir, select);
    EXPECT_GT(killAtEveryStep(dir, select, states), 1);

    EXPECT_TRUE(inChild(select, -1));
    const std::string list = curveCatalogue()[0] + "\r\n" + curveCatalogue()[2] + "\r\n";
    EXPECT_EQ(test::fileText(m.file(".dbases")), list);

    CurveSet set;
    loadCurveSet(m.paths, set);
    checked[4] = true;
    auto props = readAll(m.file(".DBProp"));
    props[5] ^= 1;
    writeAt(m.file(".DBProp"), 0, props);
    const Snapshot between = test::snapshot(dir);
    EXPECT_THROW(applyLogTypeSelection(m.paths, checked, set), WellChanged);
    EXPECT_EQ(test::difference(between, test::snapshot(dir)), "");
}

TEST(Transactions, SecondIntervalImportPlannedBeforeTheFirstWroteIsRefused) {
    TempDir tmp;
    test::ScopedHome home(tmp / "home");
    const std::string dir = (tmp / "A-12").string();
    ASSERT_EQ(runCli(runCreate, {dir, "--from", "1000", "--to", "1100", "--curves", ".ROP"}).code, 0);
    const WellModel m = openWell(dir);
    using namespace vt::editing;
    EditBatch first(m), second(m);
    planIntervals(first,
                  readIntervalTable("top;base;lithology;percent;description\n1000;1004;Sandstone;;first\n"));
    planIntervals(second,
                  readIntervalTable("top;base;lithology;percent;description\n1010;1014;Coal;;second\n"));
    first.commit();
    const Snapshot between = test::snapshot(dir);
    try {
        second.commit();
        ADD_FAILURE() << "the second plan was written over the first";
    } catch (const WellChanged& e) {
        EXPECT_STREQ(e.what(), kChangedElsewhere);
    }
    EXPECT_EQ(test::difference(between, test::snapshot(dir)), "");
}

// The CLI says so in the exact words and exits 1; a shift planned before an
// import of the same curve wrote nothing over the import.
TEST(Transactions, ShiftPlannedBeforeAnotherWriteIsRefused) {
    TempDir tmp;
    test::ScopedHome home(tmp / "home");
    const fs::path dir = demoWell(tmp / "DEMO");
    const WellModel m = openWell(dir);
    const fs::path rop = m.file(".ROP");
    Change planned;
    const auto before = readAt(rop, 400, 40);
    auto after = before;
    after[0] ^= 0x40;
    planned.writes.push_back(*blockWrite(Target::CurveSamples, 100, rop, 400, before, after));
    planned.writes.push_back(
        *blockWrite(Target::CurveSamples, 200, rop, 800, readAt(rop, 800, 4), {1, 2, 3, 4}));
    // Another program writes one of the planned places.
    auto other = readAt(rop, 800, 4);
    other[3] ^= 1;
    writeAt(rop, 800, other);
    const Snapshot between = test::snapshot(dir);
    EXPECT_THROW(applyChange(planned), WellChanged);
    EXPECT_EQ(test::difference(between, test::snapshot(dir)), "");
    // Undo of a change whose bytes were overwritten since is refused alike.
    writeAt(rop, 800, readAt(rop, 800, 4));
    Change mine;
    mine.writes.push_back(*blockWrite(Target::CurveSamples, 100, rop, 400, before, after));
    applyChange(mine);
    writeAt(rop, 402, {9});
    const Snapshot edited = test::snapshot(dir);
    EXPECT_THROW(revertChange(mine), WellChanged);
    EXPECT_EQ(test::difference(edited, test::snapshot(dir)), "");
}

// The child of the next test: the shift of all curves, run only when the test
// below starts this program under strace.
TEST(Transactions, ShiftUnderStraceChild) {
    const char* dir = std::getenv("VT_TRANSACTION_CHILD_WELL");
    if (!dir) GTEST_SKIP() << "started by StraceKillAtEveryWrite only";
    const auto r =
        runCli(runCurves, {"shift", dir, "--curve", "all", "--from", "1100", "--to", "1400", "--by", "-3"});
    ASSERT_EQ(r.code, 0) << r.err;
}

// strace kills the shift at its n-th write for n = 1, 2, ... (the system's
// own SIGKILL at the system call, not our stop): the opened well is as before
// or as after every time.
TEST(Transactions, StraceKillAtEveryWrite) {
    if (std::system("strace -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
    TempDir tmp;
    test::ScopedHome home(tmp / "home");
    const fs::path dir = demoWell(tmp / "DEMO");
    ::setenv("VT_TRANSACTION_CHILD_WELL", dir.c_str(), 1);
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    auto run = [&](int killAt) {
        const std::string inject =
            killAt > 0 ? " -e inject=pwrite64,write:signal=KILL:when=" + std::to_string(killAt)
                       : std::string();
        // LeakSanitizer cannot run under a tracer: the child leaves leak checks off.
        const std::string cmd =
            "ASAN_OPTIONS=detect_leaks=0 strace -f -qq -o /dev/null -e trace=pwrite64,write" + inject + " " +
            self + " --gtest_filter=Transactions.ShiftUnderStraceChild >/dev/null 2>&1";
        return std::system(cmd.c_str());
    };
    const fs::path keep = tmp / "keep";
    copyTree(dir, keep);
    const Snapshot before = test::snapshot(dir);
    ASSERT_EQ(run(0), 0);
    const Snapshot after = test::snapshot(dir);
    ASSERT_NE(before, after);
    int kills = 0;
    for (int n = 1; n < 200; ++n) {
        copyTree(keep, dir);
        if (run(n) == 0) break;
        ++kills;
        openWell(dir);
        const Snapshot now = test::snapshot(dir);
        EXPECT_TRUE(now == before || now == after)
            << "killed at write " << n << ":" << test::difference(before, now);
    }
    ::unsetenv("VT_TRANSACTION_CHILD_WELL");
    EXPECT_GT(kills, 10);
}
