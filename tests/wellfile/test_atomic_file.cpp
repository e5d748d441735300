// The atomic file: a target is replaced only by a complete file, a dropped or
// failed write leaves it as it was, and nothing planted is followed.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "support/test_files.h"
#include "wellfile/atomic_file.h"

namespace vt {
namespace {

using test::TempDir;

std::vector<std::string> entries(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(AtomicFile, ReplacesOnlyOnCommitAndLeavesNoTemporaryFile) {
    TempDir dir;
    const fs::path target = dir / "WELL.hdr";
    writeWholeFile(target, std::string("old"));
    {
        AtomicFile f(target);
        f << "new ";
        f.write(std::vector<std::uint8_t>{'b', 'y', 't', 'e', 's'});
        EXPECT_EQ(test::fileText(target), "old"); // not yet
        EXPECT_EQ(entries(dir.path()).size(), 2u);
        f.commit();
    }
    EXPECT_EQ(test::fileText(target), "new bytes");
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"WELL.hdr"});

    {
        AtomicFile dropped(target);
        dropped << "never";
    } // dropped without commit
    EXPECT_EQ(test::fileText(target), "new bytes");
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"WELL.hdr"});
}

// A link planted where a temporary file might go is never written through,
// and two writers of one target never share a temporary file.
TEST(AtomicFile, TemporaryNamesAreUniqueAndFollowNoLink) {
    TempDir dir;
    const fs::path victim = dir / "victim";
    writeWholeFile(victim, std::string("keep"));
    const fs::path target = dir / "WELL.well.GAMMA";
    fs::create_symlink(victim, dir / "WELL.well.GAMMA.vt-tmp");
    fs::create_symlink(victim, dir / ".WELL.well.GAMMA.tmp");
    AtomicFile a(target), b(target);
    EXPECT_NE(a.temporary(), b.temporary());
    a << "first";
    b << "second";
    a.commit();
    b.commit();
    EXPECT_EQ(test::fileText(victim), "keep");
    EXPECT_EQ(test::fileText(target), "second");
    EXPECT_FALSE(fs::is_symlink(target));
}

// Replacing keeps the permission bits; a read-only target is refused, not
// silently replaced.
TEST(AtomicFile, KeepsPermissionsAndRefusesReadOnlyTargets) {
    TempDir dir;
    const fs::path target = dir / "curve";
    writeWholeFile(target, std::string("x"));
    fs::permissions(target, fs::perms(0640));
    writeWholeFile(target, std::string("y"));
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms(0640));
    fs::permissions(target, fs::perms(0444));
    EXPECT_THROW(writeWholeFile(target, std::string("z")), IoError);
    EXPECT_EQ(test::fileText(target), "y");
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"curve"});
}

// Several files made ready first, then renamed: a failure while preparing
// leaves every target as it was.
TEST(AtomicFile, PrepareThenCommitSeveralFiles) {
    TempDir dir;
    writeWholeFile(dir / "a", std::string("a0"));
    writeWholeFile(dir / "b", std::string("b0"));
    {
        AtomicFile a(dir / "a"), b(dir / "b");
        a << "a1";
        b << "b1";
        a.prepare();
        b.prepare();
        EXPECT_EQ(test::fileText(dir / "a"), "a0");
        a.commit();
        b.commit();
    }
    EXPECT_EQ(test::fileText(dir / "a"), "a1");
    EXPECT_EQ(test::fileText(dir / "b"), "b1");
    EXPECT_THROW(AtomicFile(dir / "missing-folder" / "x"), IoError);
}

// A set changes all its targets or none: a file that cannot be started (a
// read-only target) drops the ones written before it.
TEST(AtomicFileSet, ReplacesAllOrNone) {
    TempDir dir;
    for (const char* n : {"W.well.GAS", "W.well.ROP", "W.well.TVD"})
        writeWholeFile(dir / n, std::string("old"));
    fs::permissions(dir / "W.well.TVD", fs::perms(0444));
    {
        AtomicFileSet set;
        set.add(dir / "W.well.GAS") << "gas";
        set.add(dir / "W.well.ROP") << "rop";
        EXPECT_THROW(set.add(dir / "W.well.TVD"), IoError);
    }
    for (const char* n : {"W.well.GAS", "W.well.ROP", "W.well.TVD"})
        EXPECT_EQ(test::fileText(dir / n), "old") << n;
    EXPECT_EQ(entries(dir.path()).size(), 3u) << "no temporary file is left";

    AtomicFileSet set;
    set.add(dir / "W.well.GAS") << "gas";
    set.add(dir / "W.well.ROP") << "rop";
    EXPECT_EQ(test::fileText(dir / "W.well.GAS"), "old");
    set.commit();
    EXPECT_EQ(test::fileText(dir / "W.well.GAS"), "gas");
    EXPECT_EQ(test::fileText(dir / "W.well.ROP"), "rop");
    EXPECT_EQ(entries(dir.path()).size(), 3u);
}

} // namespace
} // namespace vt
