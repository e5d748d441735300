// A wellfile treated as a hostile file, a full disk, a second writer or a kill
// would treat it: nothing is written outside the wellfile, no damaged header
// opens as a log, no failed write is renamed into place, and a change killed
// half way is completed on the next opening.

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "support/make_well.h"
#include "support/test_files.h"
#include "wellfile/after_change.h"
#include "wellfile/atomic_file.h"
#include "wellfile/curve_names.h"
#include "wellfile/journal.h"
#include "wellfile/well_lock.h"
#include "wellfile/wellfile.h"
#include "wellfile/write_faults.h"

namespace vt {
namespace {

using test::TempDir;

// What a folder holds once this program's work after its changes (a
// finished journal's removal) is done, as another program would find it.
std::vector<std::string> entries(const fs::path& dir) {
    waitForWorkAfterChanges();
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

bool opens(const fs::path& dir, RecordingSink& sink) {
    WellModel m;
    return openWellfile(m, OpenRequest{dir, LogKind::Well, 1}, sink);
}

// Runs `child` in a forked process and reports how it ended: the exit code, or
// 128 + the signal that stopped it.
template <typename F> int inChild(F child) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        child();
        waitForWorkAfterChanges(); // as the end of the program would
        std::_Exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

// Extensions are what the catalogue and custom curves use; anything that could
// reach another folder or file is not one.
TEST(CurveNames, OnlyDotAndLettersOrDigits) {
    for (const char* good : {".GAMMA", ".C1", ".CUSTOM8", ".SPeD", ".dild"})
        EXPECT_TRUE(isCurveExtension(good)) << good;
    for (const char* bad : {"", ".", "GAMMA", ".X/../../victim", "./x", "..", ".A B", ".A.B", ".GAMMA\r",
                            ".ÄB", ".ABCDEFGHIJKLMNOPQ"})
        EXPECT_FALSE(isCurveExtension(bad)) << bad;
}

// A log list naming a path is refused where it is read, with its line; the
// file the entry pointed at is never touched.
TEST(HostileWellfile, LogListEntryThatIsAPathIsRefusedWithItsLine) {
    TempDir tmp;
    test::makeWell(tmp / "W", "1000", "1100");
    test::writeText(tmp / "W" / "W.well.dbases", ".ROP\r\n.X/../../victim\r\n\r\n");
    RecordingSink sink;
    EXPECT_FALSE(opens(tmp / "W", sink));
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_NE(sink.messages[0].find("W.well.dbases line 2"), std::string::npos) << sink.messages[0];
    EXPECT_NE(sink.messages[0].find(".X/../../victim"), std::string::npos);

    // Junk after the list's blank end line is never used, so it is no reason to refuse.
    test::writeText(tmp / "W" / "W.well.dbases", ".ROP\r\n.GAS\r\n\r\n../x\r\n");
    RecordingSink ok;
    EXPECT_TRUE(opens(tmp / "W", ok)) << (ok.messages.empty() ? "" : ok.messages[0]);
}

// Headers damaged in every way seen are refused by the one check, with one
// message naming the values; a sound one opens.
TEST(HostileWellfile, DamagedHeadersAreRefusedNamingTheirValues) {
    // Little-endian singles, written out by hand.
    const std::vector<std::uint8_t> k1000{0x00, 0x00, 0x7A, 0x44}, k1100{0x00, 0x80, 0x89, 0x44},
        kNaN{0x00, 0x00, 0xC0, 0x7F}, kInf{0x00, 0x00, 0x80, 0x7F}, kMinusInf{0x00, 0x00, 0x80, 0xFF},
        kMinus5000{0x00, 0x40, 0x9C, 0xC5}, kTiny{0x07, 0x00, 0x00, 0x00} /* 1e-44 */,
        k1e38{0x99, 0x76, 0x96, 0x7E}, kMinus1e38{0x99, 0x76, 0x96, 0xFE}, k5000{0x00, 0x40, 0x9C, 0x45};
    struct Case {
        const char* name;
        std::size_t headerBytes; // the header cut to this size
        std::vector<std::uint8_t> start, stop;
        const char* says; // a piece of the message, empty: opens
    };
    const Case cases[] = {
        {"sound", 11867, k1000, k1100, ""},
        {"cut to 100 bytes", 100, k1000, k1100, "holds 100 bytes of its 11867"},
        {"cut before the depth range", 1934, k1000, k1100, "holds 1934 bytes"},
        {"start not a number", 11867, kNaN, k1100, "start depth not a number, stop depth 1100"},
        {"infinite stop", 11867, k1000, kInf, "stop depth infinite"},
        {"minus infinite start", 11867, kMinusInf, k1100, "start depth minus infinite"},
        {"start above zero", 11867, kMinus5000, k1100, "start depth -5000"},
        {"start a tiny number", 11867, kTiny, k1100, "files hold 108 depth steps, the range 1101"},
        {"stop above start", 11867, k1e38, kMinus1e38, "start depth 1e+38, stop depth -1e+38"},
        {"stop far past the files", 11867, k1000, k5000, "files hold 108 depth steps, the range 4001"},
        {"more steps than a log may hold", 11867, k1000, k1e38, "more than 200000 depth steps"},
    };
    for (const Case& c : cases) {
        TempDir tmp;
        WellModel made = test::makeWell(tmp / "W", "1000", "1100");
        auto header = test::fileBytes(made.paths.header);
        test::poke(header, 1932, c.start);
        test::poke(header, 1936, c.stop);
        header.resize(c.headerBytes);
        test::writeBytes(made.paths.header, header);
        RecordingSink sink;
        const bool opened = opens(tmp / "W", sink);
        EXPECT_EQ(opened, *c.says == 0) << c.name;
        if (*c.says == 0) continue;
        ASSERT_EQ(sink.messages.size(), 1u) << c.name;
        EXPECT_NE(sink.messages[0].find(c.says), std::string::npos) << c.name << ": " << sink.messages[0];
        EXPECT_NE(sink.messages[0].find("W.hdr"), std::string::npos) << c.name;
    }
}

// A file of the log that is there but cannot be read is named when the log
// is opened, never shown as an empty column.
TEST(HostileWellfile, UnreadableFileIsNamed) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop the superuser from reading";
    TempDir tmp;
    WellModel made = test::makeWell(tmp / "W", "1000", "1100");
    for (const char* ext : {".GAMMA", ".DBProp", ".dbases"}) {
        fs::permissions(made.file(ext), fs::perms::none);
        RecordingSink sink;
        EXPECT_FALSE(opens(tmp / "W", sink)) << ext;
        ASSERT_EQ(sink.messages.size(), 1u) << ext;
        EXPECT_NE(sink.messages[0].find(std::string("W.well") + ext), std::string::npos) << sink.messages[0];
        fs::permissions(made.file(ext), fs::perms(0644));
    }
}

// A record file cut to less than one record is named rather than read as
// empty records.
TEST(HostileWellfile, RecordFileShorterThanOneRecordIsNamed) {
    for (const char* ext : {"", ".ltxt", ".DBProp", ".CBitmap"}) {
        TempDir tmp;
        WellModel made = test::makeWell(tmp / "W", "1000", "1100");
        const fs::path f = *ext ? made.file(ext) : made.paths.depthRecord;
        test::writeText(f, "0123456789");
        RecordingSink sink;
        EXPECT_FALSE(opens(tmp / "W", sink)) << ext;
        ASSERT_EQ(sink.messages.size(), 1u) << ext;
        EXPECT_NE(sink.messages[0].find(f.filename().string() + " is damaged: it holds 10 bytes"),
                  std::string::npos)
            << sink.messages[0];
    }
}

// A full disk part way through a set of files fails the whole set: no target
// changes and no temporary file stays.
TEST(FullDisk, NoFailedWriteIsRenamedIntoPlace) {
    TempDir dir;
    writeWholeFile(dir / "W.well.GAS", std::string(5000, 'g'));
    writeWholeFile(dir / "W.well.ROP", std::string(5000, 'r'));
    failWritesAfterForTests(6000);
    try {
        AtomicFileSet set;
        set.add(dir / "W.well.GAS") << std::string(5000, 'G');
        set.add(dir / "W.well.ROP") << std::string(5000, 'R');
        set.commit();
        ADD_FAILURE() << "the full disk was not reported";
    } catch (const IoError& e) {
        EXPECT_NE(std::string(e.what()).find("No space left on device"), std::string::npos) << e.what();
    }
    failWritesAfterForTests(-1);
    EXPECT_EQ(test::fileText(dir / "W.well.GAS"), std::string(5000, 'g'));
    EXPECT_EQ(test::fileText(dir / "W.well.ROP"), std::string(5000, 'r'));
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"W.well.GAS", "W.well.ROP"}));
}

// A curve file kept elsewhere through a link stays a link: the file it points
// at gets the new bytes.
TEST(LinkedFiles, ReplacingALinkedFileKeepsTheLink) {
    TempDir dir;
    fs::create_directories(dir / "elsewhere");
    writeWholeFile(dir / "elsewhere" / "gamma", std::string("old"));
    fs::create_symlink(dir / "elsewhere" / "gamma", dir / "W.well.GAMMA");
    writeWholeFile(dir / "W.well.GAMMA", std::string("new"));
    EXPECT_TRUE(fs::is_symlink(dir / "W.well.GAMMA"));
    EXPECT_EQ(test::fileText(dir / "elsewhere" / "gamma"), "new");
}

// One writer at a time across programs; the same program may take the lock
// again inside a change; readers are not blocked.
TEST(WellLockTest, SecondWriterIsToldTheWellIsBusy) {
    TempDir tmp;
    test::makeWell(tmp / "W", "1000", "1100");
    int ready[2], release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        WellLock held(tmp / "W");
        char c = 1;
        (void)!::write(ready[1], &c, 1);
        (void)!::read(release[0], &c, 1);
        std::_Exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    try {
        WellLock second(tmp / "W");
        ADD_FAILURE() << "two writers held the well at once";
    } catch (const WellBusy& e) {
        EXPECT_EQ(std::string(e.what()), kWellBusyMessage);
    }
    RecordingSink sink;
    EXPECT_TRUE(opens(tmp / "W", sink)) << "a reader opens while a writer is at work";
    (void)!::write(release[1], &c, 1);
    int status = 0;
    ::waitpid(pid, &status, 0);
    for (int fd : {ready[0], ready[1], release[0], release[1]})
        ::close(fd);

    WellLock first(tmp / "W");
    EXPECT_NO_THROW(WellLock again(tmp / "W")) << "the same program takes it again";
}

// A commit killed at each of its steps: before the journal the old files stay
// (the unfinished temporary files are removed on the next opening); after it
// the next opening completes the renames, so the curves are never a mix.
TEST(KilledCommit, NextOpeningCompletesOrDropsIt) {
    const std::vector<const char*> exts{".GAS", ".ROP", ".GAMMA"};
    for (int step : {-1, 0, 1, 2, 3}) {
        TempDir tmp;
        WellModel made = test::makeWell(tmp / "W", "1000", "1100");
        std::vector<std::vector<std::uint8_t>> old;
        for (const char* e : exts)
            old.push_back(test::fileBytes(made.file(e)));
        const auto before = entries(tmp / "W");

        const int how = inChild([&] {
            stopCommitForTests(step);
            AtomicFileSet set;
            for (const char* e : exts)
                set.add(made.file(e)) << std::string("new ") + e;
            set.commit();
        });
        ASSERT_EQ(how, 128 + SIGKILL) << "step " << step;
        if (step == 1) {
            EXPECT_EQ(test::fileText(made.file(".GAS")), "new .GAS") << "the kill left a mix";
            EXPECT_EQ(test::fileBytes(made.file(".ROP")), old[1]);
        }
        EXPECT_NE(entries(tmp / "W"), before) << "step " << step << ": something was left behind";

        RecordingSink sink;
        ASSERT_TRUE(opens(tmp / "W", sink)) << "step " << step;
        EXPECT_EQ(entries(tmp / "W"), before) << "step " << step << ": no journal or temporary file stays";
        for (std::size_t i = 0; i < exts.size(); ++i) {
            if (step < 0)
                EXPECT_EQ(test::fileBytes(made.file(exts[i])), old[i]) << "step " << step << " " << exts[i];
            else
                EXPECT_EQ(test::fileText(made.file(exts[i])), std::string("new ") + exts[i])
                    << "step " << step;
        }
    }
}

// Files outside any wellfile (an export's two documents) are renamed without
// a journal: a kill between the renames leaves none in the user's folder,
// where no opening of a well would ever complete it.
TEST(KilledCommit, ASetWithoutJournalLeavesNoneBehind) {
    TempDir tmp;
    fs::create_directories(tmp / "out");
    writeWholeFile(tmp / "out" / "a.xml", std::string("old a"));
    writeWholeFile(tmp / "out" / "b.xml", std::string("old b"));
    const int how = inChild([&] {
        stopCommitForTests(1);
        AtomicFileSet set(false);
        set.add(tmp / "out" / "a.xml") << "new a";
        set.add(tmp / "out" / "b.xml") << "new b";
        set.commit();
    });
    ASSERT_EQ(how, 128 + SIGKILL);
    EXPECT_EQ(test::fileText(tmp / "out" / "a.xml"), "new a");
    EXPECT_EQ(test::fileText(tmp / "out" / "b.xml"), "old b");
    EXPECT_FALSE(fs::exists(tmp / "out" / kJournalName));

    AtomicFileSet set(false);
    set.add(tmp / "out" / "a.xml") << "newer a";
    set.add(tmp / "out" / "b.xml") << "newer b";
    set.commit();
    EXPECT_EQ(test::fileText(tmp / "out" / "a.xml"), "newer a");
    EXPECT_EQ(test::fileText(tmp / "out" / "b.xml"), "newer b");
}

// The clean-up on opening passes over a temporary file that is still being
// made (a window saving curve properties while another program opens the well).
TEST(KilledCommit, OpeningLeavesAFileBeingWrittenAlone) {
    TempDir tmp;
    WellModel made = test::makeWell(tmp / "W", "1000", "1100");
    AtomicFile saving(made.file(".DBProp"));
    saving << "new properties";
    RecordingSink sink;
    ASSERT_TRUE(opens(tmp / "W", sink));
    EXPECT_TRUE(fs::exists(saving.temporary()));
    saving.commit();
    EXPECT_EQ(test::fileText(made.file(".DBProp")), "new properties");
}

} // namespace
} // namespace vt
