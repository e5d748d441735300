// The archive layer: archives that the usual zip programs open, archives they
// make that we open, and hostile archives that must write nothing outside the
// folder they are unpacked into.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include "archive/zip_archive.h"
#include "archive_fixture.h"
#include "wellfile/file_limits.h"

namespace vt {
namespace {

using test::TempDir;
using Snapshot = std::map<std::string, std::vector<std::uint8_t>>;

const std::string kPassword = "ZwkT#7$3";

// A wellfile-like tree with everything the exclusions talk about.
void fillTree(const fs::path& d) {
    test::writeText(d / "W.hdr", std::string(11867, 'h'));
    test::writeText(d / "W.well", std::string(58 * 300, '\0'));
    test::writeText(d / "W.well.GAS", std::string(40000, '\x44'));
    test::writeText(d / "old.TMP", "scratch");
    test::writeText(d / "log.pdf", "%PDF");
    test::writeText(d / "W.zip", "an older archive");
    test::writeText(d / "records" / "W_Wellfile.doc", "doc");
    test::writeText(d / "records" / "deep" / "x.Zip", "zip at depth");
    test::writeText(d / "Bitmaps" / "core 1.bmp", std::string(5000, 'B'));
    fs::create_directories(d / "ann");
    fs::create_symlink("/etc/hostname", d / "link.txt");
}

Snapshot without(Snapshot s, std::initializer_list<const char*> gone) {
    for (auto g : gone)
        s.erase(g);
    return s;
}

TEST(ZipArchive, PatternsMatchWithoutRegardToCase) {
    struct Case {
        const char* name;
        const char* pattern;
        bool match;
    } cases[] = {
        {"a.tmp", "*.tmp", true},
        {"A.TMP", "*.tmp", true},
        {"a.tmpx", "*.tmp", false},
        {"records", "records", true},
        {"Records", "records", true},
        {"records2", "records", false},
        {"x.zip.Viewer", "*.zip", false},
        {"abc", "a?c", true},
        {"ac", "a?c", false},
        {"", "*", true},
        {"aXbXc", "a*b*c", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(matchesPattern(c.name, c.pattern), c.match) << c.name << " " << c.pattern;
}

TEST(ZipArchive, MemberNamesAreCheckedBeforeUse) {
    for (const char* ok : {"A-12.well", "records/A-12_Wellfile.doc", "Bitmaps/", "a b/c.d"})
        EXPECT_TRUE(safeMemberName(ok)) << ok;
    EXPECT_EQ(*safeMemberName("Bitmaps\\core.bmp"), "Bitmaps/core.bmp"); // '\' read as '/'
    for (const char* bad : {"", "/etc/passwd", "../x", "a/../../x", "a\\..\\..\\x", "..\\x", "C:/x", "c:x",
                            "a//b", "./a", "a/./b", "tab\tname", "bell\x07", "del\x7f", "/"})
        EXPECT_FALSE(safeMemberName(bad)) << bad;
}

// Made here, opened by Info-ZIP unzip and 7-Zip with the password; the
// exclusions hold at any depth, links are left out, folders come along.
TEST(ZipArchive, ArchivesOpenWithTheUsualZipPrograms) {
    if (!test::have("unzip")) GTEST_SKIP() << "unzip is not installed (scripts/install-deps.sh)";
    TempDir tmp;
    const fs::path src = tmp / "W";
    fillTree(src);
    ArchiveContents editor{true, {"*.tmp", "*.pdf", "*.zip"}};
    const fs::path archive = tmp / "W.zip";
    ASSERT_TRUE(makeArchive(src, archive, kPassword, editor).ok());
    const Snapshot expected =
        without(test::snapshot(src), {"old.TMP", "log.pdf", "W.zip", "records/deep/x.Zip", "link.txt@"});

    ASSERT_EQ(test::run("unzip -P '" + kPassword + "' -d " + test::quote(tmp / "unzip") + " " +
                        test::quote(archive)),
              0);
    EXPECT_EQ(test::difference(expected, test::snapshot(tmp / "unzip")), "");
    EXPECT_NE(test::run("unzip -P wrong -d " + test::quote(tmp / "wrong") + " " + test::quote(archive)), 0);

    const std::string seven = test::sevenZip();
    if (seven.empty()) GTEST_SKIP() << "7-Zip is not installed (scripts/install-deps.sh)";
    ASSERT_EQ(test::run(seven + " x '-p" + kPassword + "' -o" + test::quote(tmp / "7z") + " " +
                        test::quote(archive)),
              0);
    EXPECT_EQ(test::difference(expected, test::snapshot(tmp / "7z")), "");
}

TEST(ZipArchive, ArchivesOfInfoZipRestoreHere) {
    if (!test::have("zip")) GTEST_SKIP() << "zip is not installed (scripts/install-deps.sh)";
    TempDir tmp;
    const fs::path src = tmp / "W";
    fillTree(src);
    fs::remove(src / "link.txt");
    ASSERT_EQ(test::run("cd " + test::quote(src) + " && zip -q -r -P 'pw 2' ../in.zip ."), 0);
    fs::create_directories(tmp / "out");
    ExtractOptions o;
    o.passwords = {"first wrong", "pw 2"};
    const ArchiveStatus s = extractArchive(tmp / "in.zip", tmp / "out", o);
    ASSERT_TRUE(s.ok()) << s.message();
    EXPECT_EQ(test::difference(test::snapshot(src), test::snapshot(tmp / "out")), "");
}

TEST(ZipArchive, TopLevelOnlyWhenNotRecursive) {
    TempDir tmp;
    fillTree(tmp / "W");
    std::vector<std::string> names;
    for (const auto& m :
         collectMembers(tmp / "W", {false, {"*.tmp", "*.pdf", "*.zip", "records", "bitmaps"}}))
        names.push_back(m.name);
    EXPECT_EQ(names, (std::vector<std::string>{"W.hdr", "W.well", "W.well.GAS"}));
}

// A member written by hand: a stored, unencrypted archive of one file "hi".
std::vector<std::uint8_t> handMadeZip(const std::string& name) {
    const auto n = std::uint8_t(name.size());
    std::vector<std::uint8_t> z = {
        0x50, 0x4B, 0x03, 0x04, // local header
        0x14, 0x00,             // version needed 2.0
        0x00, 0x00,             // flags
        0x00, 0x00,             // stored
        0x00, 0x00, 0x21, 0x00, // time, date 1980-01-01
        0xAC, 0x2A, 0x93, 0xD8, // CRC-32 of "hi"
        0x02, 0x00, 0x00, 0x00, // compressed size
        0x02, 0x00, 0x00, 0x00, // size
        n,    0x00,             // name length
        0x00, 0x00,             // extra length
    };
    z.insert(z.end(), name.begin(), name.end());
    z.insert(z.end(), {'h', 'i'});
    const auto central = std::uint8_t(z.size());
    const std::vector<std::uint8_t> dir = {
        0x50, 0x4B, 0x01, 0x02, 0x14, 0x00, 0x14, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x21, 0x00, 0xAC, 0x2A, 0x93, 0xD8, 0x02, 0x00, 0x00, 0x00,
        0x02, 0x00, 0x00, 0x00, n,    0x00, 0x00, 0x00, 0x00, 0x00, // comment length
        0x00, 0x00,                                                 // disk
        0x00, 0x00,                                                 // internal attributes
        0x00, 0x00, 0x00, 0x00,                                     // external attributes
        0x00, 0x00, 0x00, 0x00,                                     // offset of the local header
    };
    z.insert(z.end(), dir.begin(), dir.end());
    z.insert(z.end(), name.begin(), name.end());
    const std::vector<std::uint8_t> end = {
        0x50, 0x4B, 0x05, 0x06,    0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, std::uint8_t(46 + n),
        0x00, 0x00, 0x00, central, 0x00, 0x00, 0x00, 0x00, 0x00};
    z.insert(z.end(), end.begin(), end.end());
    return z;
}

TEST(ZipArchive, ReadsAnArchiveWrittenByHand) {
    TempDir tmp;
    test::writeBytes(tmp / "hand.zip", handMadeZip("note.txt"));
    fs::create_directories(tmp / "out");
    ASSERT_TRUE(extractArchive(tmp / "hand.zip", tmp / "out", {}).ok());
    EXPECT_EQ(test::fileText(tmp / "out" / "note.txt"), "hi");
}

void le(std::vector<std::uint8_t>& z, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        z.push_back(std::uint8_t(v >> (8 * i)));
}

// One deflated member written by hand whose headers state `declared` bytes,
// whatever the raw deflate `stream` really gives.
std::vector<std::uint8_t> deflatedZip(const std::string& name, std::uint32_t declared,
                                      const std::vector<std::uint8_t>& stream) {
    std::vector<std::uint8_t> z;
    auto common = [&] {
        le(z, 20, 2);            // version needed 2.0
        le(z, 0, 2);             // flags
        le(z, 8, 2);             // deflated
        le(z, 0x00210000, 4);    // time, date 1980-01-01
        le(z, 0, 4);             // CRC-32 (never reached)
        le(z, stream.size(), 4); // compressed size
        le(z, declared, 4);      // size
        le(z, name.size(), 2);   // name length
        le(z, 0, 2);             // extra length
    };
    le(z, 0x04034B50, 4);
    common();
    z.insert(z.end(), name.begin(), name.end());
    z.insert(z.end(), stream.begin(), stream.end());
    const std::size_t central = z.size();
    le(z, 0x02014B50, 4);
    le(z, 20, 2); // made by
    common();
    le(z, 0, 2); // comment length
    le(z, 0, 2); // disk
    le(z, 0, 2); // internal attributes
    le(z, 0, 4); // external attributes
    le(z, 0, 4); // offset of the local header
    z.insert(z.end(), name.begin(), name.end());
    const std::size_t dirSize = z.size() - central;
    le(z, 0x06054B50, 4);
    le(z, 0, 4); // disks
    le(z, 1, 2);
    le(z, 1, 2);
    le(z, dirSize, 4);
    le(z, central, 4);
    le(z, 0, 2);
    return z;
}

// Members larger than any file of a well are refused from the size the
// archive states, before anything is written, and again from the bytes
// themselves when the stated size lies; nothing is left in the folder.
TEST(ZipArchive, MembersLargerThanAWellFileAreRefused) {
    TempDir tmp;
    const std::vector<std::uint8_t> empty = {0x03, 0x00}; // a final fixed block holding nothing
    std::vector<std::uint8_t> thousandZeros = {0x01, 0xE8, 0x03, 0x17, 0xFC}; // one stored block
    thousandZeros.resize(thousandZeros.size() + 1000, 0);
    struct Case {
        const char* what;
        std::string name;
        std::uint32_t declared;
        std::vector<std::uint8_t> stream;
        std::uint64_t limit; // 0: the well's own limits
        ArchiveError error;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"curve of 3 GiB", "A-12.well.GAMMA", 0xC0000000u, empty, 0, ArchiveError::TooLarge,
         "A-12.well.GAMMA: more than 100 MB"},
        {"just past a well file", "A-12.well.ltxt", std::uint32_t(kMaxWellFileBytes + 1), empty, 0,
         ArchiveError::TooLarge, "more than 100 MB"},
        {"picture of 300 MB", "Bitmaps/core.bmp", 300000000u, empty, 0, ArchiveError::TooLarge,
         "Bitmaps/core.bmp: more than 256 MB"},
        {"picture of 200 MB passes the cap", "Bitmaps/core.bmp", 200000000u, empty, 0, ArchiveError::Damaged,
         "shorter than it says"},
        {"stated 10, inflates 1000", "A-12.well", 10u, thousandZeros, 100, ArchiveError::None, ""},
    };
    for (const auto& c : cases) {
        const fs::path archive = tmp / "a.zip";
        test::writeBytes(archive, deflatedZip(c.name, c.declared, c.stream));
        const fs::path out = tmp / "out";
        fs::remove_all(out);
        fs::create_directories(out);
        ExtractOptions o;
        if (c.limit) o.sizeLimit = [&](const std::string&) { return c.limit; };
        const ArchiveStatus st = extractArchive(archive, out, o);
        EXPECT_FALSE(st.ok()) << c.what;
        if (c.error != ArchiveError::None) {
            EXPECT_EQ(st.error, c.error) << c.what << ": " << st.message();
        }
        EXPECT_NE(st.message().find(c.says), std::string::npos) << c.what << ": " << st.message();
        EXPECT_TRUE(fs::is_empty(out)) << c.what;
    }
}

// Hostile archives: each is refused with the reason, and nothing appears
// outside the folder it was unpacked into (a file planted beside it stays).
TEST(ZipArchive, HostileArchivesWriteNothingOutside) {
    using test::Member;
    struct Case {
        const char* what;
        std::vector<Member> members;
        ArchiveError error;
        const char* password = nullptr;
    };
    const std::vector<Case> cases = {
        {"parent", {{"../evil.txt", "x"}}, ArchiveError::UnsafeMember},
        {"absolute", {{"/tmp/evil.txt", "x"}}, ArchiveError::UnsafeMember},
        {"drive", {{"C:/evil.txt", "x"}}, ArchiveError::UnsafeMember},
        {"drive relative", {{"c:evil.txt", "x"}}, ArchiveError::UnsafeMember},
        {"backslashes", {{"a\\..\\..\\evil.txt", "x"}}, ArchiveError::UnsafeMember},
        {"deep parent", {{"ok.txt", "fine"}, {"a/b/../../../evil.txt", "x"}}, ArchiveError::UnsafeMember},
        {"control", {{"ev\x01il.txt", "x"}}, ArchiveError::UnsafeMember},
        {"link", {{"link", "/etc", true}, {"link/evil.txt", "x"}}, ArchiveError::UnsafeMember},
        {"twice", {{"a.txt", "1"}, {"b.txt", "2"}}, ArchiveError::UnsafeMember}, // b.txt renamed below
        {"file and folder", {{"a", "1"}, {"a/b", "2"}}, ArchiveError::UnsafeMember},
        {"wrong password", {{"a.txt", "secret"}}, ArchiveError::WrongPassword, "other"},
    };
    for (const auto& c : cases) {
        TempDir tmp;
        test::buildZip(tmp / "a.zip", c.members, c.password);
        if (std::string(c.what) == "twice") {
            // libzip will not add a name twice: the second name is changed in place.
            auto bytes = test::fileBytes(tmp / "a.zip");
            for (std::size_t i = 0; i + 5 <= bytes.size(); ++i)
                if (std::string(bytes.begin() + std::ptrdiff_t(i), bytes.begin() + std::ptrdiff_t(i + 5)) ==
                    "b.txt")
                    bytes[i] = 'a';
            test::writeBytes(tmp / "a.zip", bytes);
        }
        test::writeText(tmp / "evil.txt", "planted");
        fs::create_directories(tmp / "out");
        ExtractOptions o;
        o.passwords = {kPassword};
        const ArchiveStatus s = extractArchive(tmp / "a.zip", tmp / "out", o);
        // Traditional encryption checks one byte of the password: one wrong
        // password in 256 passes it and shows as data that does not check.
        if (c.error == ArchiveError::WrongPassword && s.error == ArchiveError::Damaged)
            EXPECT_NE(s.message().find("password"), std::string::npos) << s.message();
        else
            EXPECT_EQ(s.error, c.error) << c.what << ": " << s.message();
        EXPECT_FALSE(s.message().empty());
        EXPECT_EQ(test::fileText(tmp / "evil.txt"), "planted") << c.what;
        EXPECT_TRUE(fs::is_empty(tmp / "out")) << c.what;
        EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator()), 3) << c.what;
    }
    // Written by hand too: the name alone decides.
    TempDir tmp;
    test::writeBytes(tmp / "hand.zip", handMadeZip("../hi.txt"));
    fs::create_directories(tmp / "out");
    EXPECT_EQ(extractArchive(tmp / "hand.zip", tmp / "out", {}).error, ArchiveError::UnsafeMember);
    EXPECT_FALSE(fs::exists(tmp / "hi.txt"));
}

// Damaged archives: cut short, one byte flipped in a member, not a zip at all.
TEST(ZipArchive, DamagedArchivesAreRefused) {
    TempDir tmp;
    fillTree(tmp / "W");
    ASSERT_TRUE(makeArchive(tmp / "W", tmp / "good.zip", kPassword, {}).ok());
    const auto good = test::fileBytes(tmp / "good.zip");

    auto cut = good;
    cut.resize(good.size() / 2);
    auto flipped = good;
    flipped[200] ^= 0x40; // inside the first member's data
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::vector<ArchiveError> errors;
    } cases[] = {
        {"truncated", cut, {ArchiveError::NotAnArchive, ArchiveError::Damaged}},
        {"flipped", flipped, {ArchiveError::Damaged}},
        {"text", {'n', 'o', 't', ' ', 'z', 'i', 'p'}, {ArchiveError::NotAnArchive}},
        {"empty", {}, {ArchiveError::NotAnArchive, ArchiveError::Damaged}},
    };
    for (const auto& c : cases) {
        test::writeBytes(tmp / "bad.zip", c.bytes);
        fs::remove_all(tmp / "out");
        fs::create_directories(tmp / "out");
        ExtractOptions o;
        o.passwords = {"first wrong", kPassword};
        const ArchiveStatus s = extractArchive(tmp / "bad.zip", tmp / "out", o);
        EXPECT_NE(std::find(c.errors.begin(), c.errors.end(), s.error), c.errors.end())
            << c.what << ": " << s.message();
        EXPECT_FALSE(verifyArchive(tmp / "bad.zip", kPassword).ok()) << c.what;
    }
    EXPECT_EQ(extractArchive(tmp / "none.zip", tmp / "out", {}).error, ArchiveError::Missing);
}

// An older archive is replaced only by a complete new one; a failed or
// cancelled one leaves it and no temporary file behind.
TEST(ZipArchive, AFailedOrCancelledArchiveLeavesTheOldOne) {
    TempDir tmp;
    fillTree(tmp / "W");
    fs::create_directories(tmp / "send");
    test::writeText(tmp / "send" / "W.zip", "the older archive");
    {
        test::FileSizeLimit limit(1000);
        const ArchiveStatus s = makeArchive(tmp / "W", tmp / "send" / "W.zip", kPassword, {});
        EXPECT_FALSE(s.ok());
    }
    int calls = 0;
    const ArchiveStatus s =
        makeArchive(tmp / "W", tmp / "send" / "W.zip", kPassword, {}, [&](double) { return ++calls < 3; });
    EXPECT_EQ(s.error, ArchiveError::Cancelled);
    EXPECT_EQ(test::fileText(tmp / "send" / "W.zip"), "the older archive");
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp / "send"), fs::directory_iterator()), 1);

    // The progress runs from 0 to 1 and the archive reads back.
    double last = -1;
    bool rising = true;
    ASSERT_TRUE(makeArchive(tmp / "W", tmp / "send" / "W.zip", kPassword, {}, [&](double d) {
                    rising = rising && d >= last;
                    last = d;
                    return true;
                }).ok());
    EXPECT_TRUE(rising);
    EXPECT_DOUBLE_EQ(last, 1.0);
    EXPECT_TRUE(verifyArchive(tmp / "send" / "W.zip", kPassword).ok());
    EXPECT_EQ(makeArchive(tmp / "ann-only", tmp / "x.zip", kPassword, {}).error, ArchiveError::ReadFailed);
    fs::create_directories(tmp / "empty");
    EXPECT_EQ(makeArchive(tmp / "empty", tmp / "x.zip", kPassword, {}).error, ArchiveError::Empty);
}

} // namespace
} // namespace vt
