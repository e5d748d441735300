// Backup and restore: the round trip, the viewer copy and its name, the copy
// step, the passwords, and restores that must leave an existing well alone.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "archive/archive_passwords.h"
#include "archive/backup.h"
#include "archive/xmt.h"
#include "archive_fixture.h"
#include "support/foreign_lock.h"
#include "wellfile/well_lock.h"

namespace vt {
namespace {

using test::TempDir;
using Snapshot = std::map<std::string, std::vector<std::uint8_t>>;

// The demo well with the user's own files that a backup must never delete.
struct Fixture : test::DemoWellFixture {
    Fixture() {
        test::writeText(well / "notes.zip", "mine");
        test::writeText(well / "draft.tmp", "mine too");
        test::writeText(well / "records" / "A-12_Wellfile.doc", "report");
        test::writeText(well / "records" / "print.PDF", "%PDF");
        fs::create_directories(well / "ann");
        test::writeText(well / "ann" / "Annot.txt", "annotation");
    }
    std::string password() { return editorPassword(program); }
};

// A folder as it stands, less the error log (failures are logged there).
Snapshot state(const fs::path& root) {
    Snapshot s = test::snapshot(root);
    std::erase_if(s, [](const auto& kv) { return fs::path(kv.first).filename() == "errorlog.txt"; });
    return s;
}

Snapshot without(Snapshot s, std::initializer_list<const char*> gone) {
    for (auto g : gone)
        EXPECT_EQ(s.erase(g), 1u) << g;
    return s;
}

// Editor backup, then restore elsewhere: the same wellfile byte for byte, less
// the excluded files; the user's files in the wellfile folder are all still there.
TEST(Backup, EditorBackupRestoresByteIdentical) {
    Fixture f;
    const Snapshot before = test::snapshot(f.well);
    const BackupResult b = makeBackupArchive(f.well, f.program, BackupKind::Editor, true, f.password());
    ASSERT_TRUE(b.status.ok()) << b.status.message();
    EXPECT_EQ(b.archive, f.program / "send" / "A-12.zip");
    EXPECT_EQ(test::difference(before, test::snapshot(f.well)), "");
    EXPECT_TRUE(verifyArchive(b.archive, f.password()).ok());

    RecordingSink sink;
    const RestoreResult r = restoreArchive(b.archive, f.program, f.tmp / "office", sink);
    ASSERT_TRUE(r.restored) << (sink.messages.empty() ? "" : sink.messages[0]);
    EXPECT_EQ(r.wellfile, f.tmp / "office" / "A-12" / "A-12.well");
    EXPECT_EQ(test::difference(without(before, {"notes.zip", "draft.tmp", "records/print.PDF"}),
                               test::snapshot(f.tmp / "office" / "A-12")),
              "");
    // Nothing else was left in the target folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(f.tmp / "office"), fs::directory_iterator()), 1);
}

TEST(Backup, ViewerBackupNeedsTheLocation) {
    Fixture f;
    RecordingSink sink;
    EXPECT_FALSE(makeViewerCopy(f.model, f.program, " \n", sink));
    EXPECT_EQ(sink.messages.back(), "Please enter a location for the main well in the header.");
    WellModel core = f.model;
    core.paths.depthRecord = f.well / "A-12.core1";
    EXPECT_FALSE(makeViewerCopy(core, f.program, "", sink));
    EXPECT_EQ(sink.messages.back(),
              "Please go back and open the main well (not the core), \n then backup to viewer.");
}

// The viewer archive is named after the location (slashes as dashes), leaves
// out the records and, when asked, the pictures, and restores on any viewer.
TEST(Backup, ViewerBackupIsNamedAfterTheLocation) {
    Fixture f;
    RecordingSink sink;
    const auto copy = makeViewerCopy(f.model, f.program, "12/04-W5", sink);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->filename(), "12-04-W5_vw");
    EXPECT_FALSE(fs::exists(f.program / "12-04-W5_vw")) << "the copy is staged out of sight";
    for (bool pictures : {true, false}) {
        const BackupResult b =
            makeBackupArchive(*copy, f.program, BackupKind::Viewer, pictures, viewerPassword(f.program));
        ASSERT_TRUE(b.status.ok()) << b.status.message();
        EXPECT_EQ(b.archive, f.program / "send" / "12-04-W5_vw.zip.Viewer");
        std::vector<std::string> names;
        ASSERT_TRUE(listArchive(b.archive, names).ok());
        EXPECT_NE(std::find(names.begin(), names.end(), "12-04-W5_vw.well"), names.end());
        EXPECT_NE(std::find(names.begin(), names.end(), "12-04-W5_vw.hdr"), names.end());
        for (const auto& n : names) {
            EXPECT_NE(n.substr(0, 8), "records/") << n;
            if (!pictures) {
                EXPECT_EQ(n.find('/'), std::string::npos) << n;
            }
        }
        EXPECT_EQ(std::count_if(names.begin(), names.end(),
                                [](const std::string& n) { return equalsNoCase(n, "bitmaps/"); }),
                  pictures ? 1 : 0);
    }
    deleteViewerFiles(*copy);
    EXPECT_FALSE(fs::exists(*copy));
    EXPECT_FALSE(fs::exists(copy->parent_path()));

    const RestoreResult r =
        restoreArchive(f.program / "send" / "12-04-W5_vw.zip.Viewer", f.program, {}, sink);
    ASSERT_TRUE(r.restored);
    EXPECT_EQ(r.wellfile, f.program / "12-04-W5_vw" / "12-04-W5_vw.well");
    WellModel opened;
    EXPECT_TRUE(openWellfile(opened, OpenRequest{r.wellfile.parent_path(), LogKind::Well, 1}, sink));
}

TEST(Backup, CopyStepRefusesTheSendFolderAndCopiesElsewhere) {
    Fixture f;
    const BackupResult b = makeBackupArchive(f.well, f.program, BackupKind::Editor, true, f.password());
    ASSERT_TRUE(b.status.ok());
    const BackupCopy same = copyBackup(b.archive, f.program / "send");
    EXPECT_EQ(same.outcome, CopyOutcome::SameAsArchive);
    EXPECT_EQ(
        same.message,
        "There already is a backup in the 'send' directory.\nPlease choose a different file destination.");
    fs::create_directories(f.tmp / "usb");
    const BackupCopy done = copyBackup(b.archive, f.tmp / "usb", "/media/usb");
    ASSERT_EQ(done.outcome, CopyOutcome::Copied) << done.message;
    EXPECT_EQ(test::fileBytes(f.tmp / "usb" / "A-12.zip"), test::fileBytes(b.archive));
    int calls = 0;
    test::writeText(f.tmp / "usb" / "A-12.zip", "older copy");
    EXPECT_EQ(copyBackup(b.archive, f.tmp / "usb", {}, [&](std::uint64_t) { return ++calls < 1; }).outcome,
              CopyOutcome::Cancelled);
    EXPECT_EQ(test::fileText(f.tmp / "usb" / "A-12.zip"), "older copy");
}

TEST(Backup, PasswordsComeFromTheSettingAndTheKeyFile) {
    Fixture f;
    EXPECT_EQ(viewerPassword(f.program), "ZwkT#7$3");
    const std::string key = editorPassword(f.program);
    EXPECT_EQ(key.size(), 16u);
    EXPECT_EQ(key.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_EQ(editorPassword(f.program), key); // made once
    struct stat st {};
    ASSERT_EQ(::stat((f.program / "editor.key").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The same well gives the same transfer password everywhere, another well another.
    EXPECT_EQ(transferPassword(f.program, "A-12.well"),
              deriveTransferPassword("A51B955620AC6FA798035868", "a-12.WELL"));
    EXPECT_EQ(deriveTransferPassword("key", "A-12.well"), deriveTransferPassword("key", "A-12.WELL"));
    EXPECT_NE(deriveTransferPassword("key", "A-12.well"), deriveTransferPassword("key", "A-13.well"));
    EXPECT_EQ(deriveTransferPassword("key", "A-12.well").size(), 16u);

    test::writeText(f.program / "editor.key", "not a key\n");
    EXPECT_THROW(editorPassword(f.program), PasswordError);
    fs::remove(f.program / "archive.conf");
    EXPECT_THROW(viewerPassword(f.program), PasswordError);
    EXPECT_THROW(transferPassword(f.program, "A-12.well"), PasswordError);
}

// A process number that no longer runs: a child that has ended.
long endedProcess() {
    const pid_t pid = ::fork();
    if (pid == 0) std::_Exit(0);
    ::waitpid(pid, nullptr, 0);
    return long(pid);
}

// What a killed restore, backup or transfer left (a folder and an archive
// being written, named as the program names its temporary files) is removed
// by the next one; what a running program is making, or anything else, stays.
// A killed viewer backup leaves nothing in sight and does not change the
// next backup's archive name.
TEST(Backup, LeftoversOfKilledRunsAreRemovedByTheNextOne) {
    Fixture f;
    const fs::path send = f.program / "send", recv = f.program / "recv";
    fs::create_directories(send);
    fs::create_directories(recv);
    const std::string dead = std::to_string(endedProcess());
    const auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
    auto leftover = [&](const fs::path& p, bool folder) {
        if (folder)
            test::writeText(p / "A-12.well", "half");
        else
            test::writeText(p, "half an archive");
        fs::last_write_time(p, past);
        return p;
    };
    const pid_t running = ::fork();
    if (running == 0) {
        ::pause();
        std::_Exit(0);
    }
    const std::vector<fs::path> gone = {
        leftover(f.program / (".veltrum-tmp-" + dead + "-restore-A-12-Ab12Cd"), true),
        leftover(send / (".veltrum-tmp-" + dead + "-A-12.zip-Xy34Zw"), false),
        leftover(send / (".veltrum-tmp-" + dead + "-viewer-Qq11Rr"), true),
        leftover(recv / (".veltrum-tmp-" + dead + "-xmt-Pp22Ss"), true),
    };
    const std::vector<fs::path> kept = {
        leftover(f.program / (".veltrum-tmp-" + std::to_string(running) + "-restore-A-12-Ab12Ce"), true),
        leftover(send / (".veltrum-tmp-" + std::to_string(::getpid()) + "-A-12.zip-Xy34Zx"), false),
        leftover(send / ".A-12.zip.Xy34Zw", false), // not a name of ours
    };
    RecordingSink sink;
    sink.answers = {true};
    const BackupResult b = makeBackupArchive(f.well, f.program, BackupKind::Editor, true, f.password());
    ASSERT_TRUE(b.status.ok());
    ASSERT_TRUE(restoreArchive(b.archive, f.program, {}, sink).restored);
    EXPECT_FALSE(receiveXmt(f.model, f.program, f.tmp / "none.xmt", "0123456789ABCDEF").ok);
    ::kill(running, SIGKILL);
    ::waitpid(running, nullptr, 0);
    for (const auto& p : gone)
        EXPECT_FALSE(fs::exists(p)) << p;
    for (const auto& p : kept)
        EXPECT_TRUE(fs::exists(p)) << p;

    // A viewer backup killed before it removed its copy, then the next one.
    const auto first = makeViewerCopy(f.model, f.program, "12/04-W5", sink);
    ASSERT_TRUE(first);
    for (const auto& e : fs::directory_iterator(f.program))
        EXPECT_EQ(e.path().filename().string().find("_vw"), std::string::npos) << e.path();
    const auto second = makeViewerCopy(f.model, f.program, "12/04-W5", sink);
    ASSERT_TRUE(second);
    EXPECT_EQ(backupArchivePath(f.program, *second, BackupKind::Viewer), send / "12-04-W5_vw.zip.Viewer");
    deleteViewerFiles(*second);
}

// A download named A-12[1].zip restores into A-12 and keeps its name (the
// user's file is not renamed); a name that is no plain folder name is
// refused before anything happens.
TEST(Restore, ArchiveNamesGiveTheWellFolder) {
    Fixture f;
    const BackupResult b = makeBackupArchive(f.well, f.program, BackupKind::Editor, true, f.password());
    ASSERT_TRUE(b.status.ok());
    fs::create_directories(f.tmp / "Downloads");
    fs::copy_file(b.archive, f.tmp / "Downloads" / "A-12[1].zip");
    RecordingSink sink;
    const RestoreResult r = restoreArchive(f.tmp / "Downloads" / "A-12[1].zip", f.program, {}, sink);
    ASSERT_TRUE(r.restored);
    EXPECT_EQ(r.wellfile, f.program / "A-12" / "A-12.well");
    EXPECT_FALSE(fs::exists(f.tmp / "Downloads" / "A-12.zip"));
    EXPECT_TRUE(fs::exists(f.tmp / "Downloads" / "A-12[1].zip"));
    fs::copy_file(b.archive, f.tmp / "Downloads" / "A-12.zip");
    fs::copy_file(b.archive, f.tmp / "Downloads" / "A-12[2].zip");
    sink.answers = {true};
    ASSERT_TRUE(restoreArchive(f.tmp / "Downloads" / "A-12[2].zip", f.program, {}, sink).restored);
    EXPECT_TRUE(fs::exists(f.tmp / "Downloads" / "A-12[2].zip"));

    struct Case {
        const char* file;
        const char* says;
    } cases[] = {
        {"missing.zip", "File does not exist."},
        {"A-12.rar", "This is not a zip file."},
        {"send.zip", "no well name"},
        {"CON.zip", "no well name"},
        {".zip", "no well name"},
        {"a?b.zip", "no well name"},
    };
    for (const auto& c : cases) {
        if (std::string(c.file) != "missing.zip") fs::copy_file(b.archive, f.tmp / c.file);
        RecordingSink s;
        const auto before = state(f.program);
        EXPECT_FALSE(restoreArchive(f.tmp / c.file, f.program, {}, s).restored) << c.file;
        ASSERT_EQ(s.messages.size(), 1u) << c.file;
        EXPECT_NE(s.messages[0].find(c.says), std::string::npos) << s.messages[0];
        EXPECT_EQ(test::difference(before, state(f.program)), "") << c.file;
    }
}

// An existing well is replaced only after Yes; No leaves it byte-identical.
TEST(Restore, ReplacesAnExistingWellOnlyAfterTheQuestion) {
    Fixture f;
    const BackupResult b = makeBackupArchive(f.well, f.program, BackupKind::Editor, true, f.password());
    ASSERT_TRUE(b.status.ok());
    test::writeText(f.program / "A-12" / "A-12.well", "an older well");
    test::writeText(f.program / "A-12" / "only-here.txt", "x");
    const Snapshot before = test::snapshot(f.program);

    RecordingSink no;
    no.answers = {false};
    EXPECT_FALSE(restoreArchive(b.archive, f.program, {}, no).restored);
    EXPECT_EQ(no.questions, std::vector<std::string>{replaceWellQuestion("A-12")});
    EXPECT_EQ(test::difference(before, test::snapshot(f.program)), "");

    RecordingSink yes;
    yes.answers = {true};
    ASSERT_TRUE(restoreArchive(b.archive, f.program, {}, yes).restored);
    EXPECT_EQ(test::fileBytes(f.program / "A-12" / "A-12.well"), test::fileBytes(f.well / "A-12.well"));
    EXPECT_FALSE(fs::exists(f.program / "A-12" / "only-here.txt"));
    for (const auto& e : fs::directory_iterator(f.program))
        EXPECT_EQ(e.path().filename().string().find(".A-12"), std::string::npos) << e.path();
}

// Another program changing the well holds its lock: the restore says so and
// changes nothing, not even after Yes; once the lock is free it replaces.
TEST(Restore, WaitsForTheLockOfTheWellItReplaces) {
    Fixture f;
    const BackupResult b = makeBackupArchive(f.well, f.program, BackupKind::Editor, true, f.password());
    ASSERT_TRUE(b.status.ok());
    test::writeText(f.program / "A-12" / "A-12.well", "an older well");
    const Snapshot before = state(f.program);
    {
        test::ForeignLock other(f.program / "A-12");
        RecordingSink s;
        s.answers = {true};
        EXPECT_FALSE(restoreArchive(b.archive, f.program, {}, s).restored);
        EXPECT_EQ(s.messages, std::vector<std::string>{kWellBusyMessage});
        EXPECT_TRUE(s.questions.empty());
        EXPECT_EQ(test::difference(before, state(f.program)), "");
    }
    RecordingSink yes;
    yes.answers = {true};
    ASSERT_TRUE(restoreArchive(b.archive, f.program, {}, yes).restored);
    EXPECT_EQ(test::fileBytes(f.program / "A-12" / "A-12.well"), test::fileBytes(f.well / "A-12.well"));
}

// Hostile, damaged, wrongly protected and incomplete archives named like the
// well: the existing well stays byte-identical, nothing lands outside, and the
// message says what failed.
TEST(Restore, BadArchivesLeaveTheExistingWellAlone) {
    Fixture f;
    const BackupResult good = makeBackupArchive(f.well, f.program, BackupKind::Editor, true, f.password());
    ASSERT_TRUE(good.status.ok());
    RecordingSink yes;
    yes.answers = {true};
    ASSERT_TRUE(restoreArchive(good.archive, f.program, {}, yes).restored);
    const auto goodBytes = test::fileBytes(good.archive);

    using test::Member;
    // The well's header and depth records are enough to be restored: hostile
    // members are added to them.
    std::vector<Member> members;
    for (const auto& m : test::membersOf(f.well))
        if (m.name == "A-12.hdr" || m.name == "A-12.well" || m.name == "A-12.well.ltxt") members.push_back(m);
    auto plus = [&](Member extra) {
        auto m = members;
        m.push_back(std::move(extra));
        return m;
    };
    auto withoutHeader = members;
    std::erase_if(withoutHeader, [](const Member& m) { return m.name == "A-12.hdr"; });
    auto cut = goodBytes;
    cut.resize(cut.size() * 2 / 3);
    auto flipped = goodBytes;
    flipped[goodBytes.size() / 3] ^= 0x01;

    struct Case {
        const char* what;
        std::vector<Member> members; // built with the editor key when not empty
        std::vector<std::uint8_t> bytes;
        const char* says;
        const char* password = nullptr;
    };
    const std::vector<Case> cases = {
        {"parent", plus({"../escaped.txt", "x"}), {}, "outside its folder"},
        {"absolute", plus({"/tmp/escaped.txt", "x"}), {}, "outside its folder"},
        {"backslash", plus({"..\\escaped.txt", "x"}), {}, "outside its folder"},
        {"drive", plus({"C:\\escaped.txt", "x"}), {}, "outside its folder"},
        {"control", plus({"esc\naped.txt", "x"}), {}, "outside its folder"},
        {"link", plus({"Bitmaps/up", "..", true}), {}, "outside its folder"},
        {"no header", withoutHeader, {}, "holds no well A-12"},
        {"wrong password", members, {}, "password", "not ours"},
        {"truncated", {}, cut, ""},
        {"flipped byte", {}, flipped, "damaged"},
    };
    const std::string key = f.password();
    for (const auto& c : cases) {
        const fs::path archive = f.tmp / "in" / "A-12.zip";
        fs::create_directories(archive.parent_path());
        if (!c.members.empty())
            test::buildZip(archive, c.members, c.password ? c.password : key.c_str());
        else
            test::writeBytes(archive, c.bytes);
        const Snapshot before = state(f.tmp.path());
        RecordingSink s;
        s.answers = {true};
        EXPECT_FALSE(restoreArchive(archive, f.program, {}, s).restored) << c.what;
        ASSERT_EQ(s.messages.size(), 1u) << c.what;
        EXPECT_NE(s.messages[0].find(c.says), std::string::npos) << c.what << ": " << s.messages[0];
        EXPECT_TRUE(s.questions.empty()) << c.what;
        EXPECT_EQ(test::difference(before, state(f.tmp.path())), "") << c.what;
    }
}

// The disk fills while unpacking: reported, the existing well unchanged.
TEST(Restore, NoSpaceLeavesTheExistingWell) {
    Fixture f;
    const BackupResult b = makeBackupArchive(f.well, f.program, BackupKind::Editor, true, f.password());
    ASSERT_TRUE(b.status.ok());
    RecordingSink yes;
    yes.answers = {true};
    ASSERT_TRUE(restoreArchive(b.archive, f.program, {}, yes).restored);
    const Snapshot before = state(f.program);
    RecordingSink s;
    s.answers = {true};
    {
        test::FileSizeLimit limit(20000);
        EXPECT_FALSE(restoreArchive(b.archive, f.program, {}, s).restored);
    }
    ASSERT_EQ(s.messages.size(), 1u);
    EXPECT_NE(s.messages[0].find("could not be written"), std::string::npos) << s.messages[0];
    EXPECT_EQ(test::difference(before, state(f.program)), "");
}

} // namespace
} // namespace vt
