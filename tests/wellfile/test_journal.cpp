// The well's journal: its bytes against a table written by hand, a torn or
// damaged journal removed without a write, a journal left by a killed change
// rolled back on opening, names that would lead out of the wellfile refused,
// and a change that would replace bytes another program wrote refused whole.
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/make_well.h"
#include "support/test_files.h"
#include "support/tree_snapshot.h"
#include "wellfile/atomic_file.h"
#include "wellfile/change.h"
#include "wellfile/error_log.h"
#include "wellfile/file_copy.h"
#include "wellfile/file_io.h"
#include "wellfile/journal.h"
#include "wellfile/wellfile.h"

using namespace vt;
using vt::test::TempDir;

namespace {

using ByteList = std::vector<std::uint8_t>;

ino_t inodeOf(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

bool opens(const fs::path& dir) {
    WellModel m;
    RecordingSink sink;
    return openWellfile(m, OpenRequest{dir, LogKind::Well, 1}, sink);
}

} // namespace

// One bytes entry for "W.well" at offset 58 holding {1, 2}: the header, then
// the entry's fixed part, its name and its data.
TEST(Journal, BytesFollowTheTable) {
    const ByteList got = encodeJournal({{JournalEntry::Kind::Bytes, "W.well", 58, {1, 2}}});
    ByteList body = {1, 0, 6, 0, 2, 0, 0, 0, 58,  0,   0,   0,   0,   0,   0, 0,
                     0, 0, 0, 0, 0, 0, 0, 0, 'W', '.', 'w', 'e', 'l', 'l', 1, 2};
    ASSERT_EQ(got.size(), 32 + body.size());
    EXPECT_EQ(ByteList(got.begin(), got.begin() + 24),
              (ByteList{'V', 'T', 'J', 'R', 'N', 'L', '\r', '\n', 2, 0, 0, 0,
                        1,   0,   0,   0,   32,  0,   0,    0,    0, 0, 0, 0}));
    // The check is the common XXH64 (seed 0) of the header's first 24 bytes and the body.
    EXPECT_EQ(ByteList(got.begin() + 24, got.begin() + 32), (ByteList{26, 147, 116, 3, 38, 219, 183, 58}));
    EXPECT_EQ(ByteList(got.begin() + 32, got.end()), body);
    const auto back = decodeJournal(got);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->size(), 1u);
    EXPECT_EQ(back->front().data, (ByteList{1, 2}));

    // Torn at any length, or one bit flipped anywhere: no journal.
    for (std::size_t n = 0; n < got.size(); ++n) {
        EXPECT_FALSE(decodeJournal(ByteList(got.begin(), got.begin() + std::ptrdiff_t(n)))) << n;
        ByteList flipped = got;
        flipped[n] ^= 0x10;
        EXPECT_FALSE(decodeJournal(flipped)) << n;
    }

    // The same journal as earlier programs wrote it (version 1, CRC-32s of the
    // body and of the header's first 28 bytes) is still read, and checked.
    ByteList earlier = {'V', 'T', 'J', 'R', 'N', 'L', '\r', '\n', 1,  0,   0,   0,   1,   0,   0,  0,
                        32,  0,   0,   0,   0,   0,   0,    0,    51, 198, 206, 168, 149, 180, 86, 194};
    earlier.insert(earlier.end(), body.begin(), body.end());
    const auto old = decodeJournal(earlier);
    ASSERT_TRUE(old);
    EXPECT_EQ(*old, *back);
    earlier.back() ^= 1;
    EXPECT_FALSE(decodeJournal(earlier));
}

// A block of 10 bytes at 4090 moved 3 bytes later: the move, the length, the
// 3 bytes that fall off its end, then the XXH64 of each chunk as it was
// (4090..4095 and 4096..4099: chunks end at multiples of 4096). It is written
// from its last chunk, as an overlapping copy is.
TEST(Journal, MovedBlockFollowsTheTable) {
    const ByteList before = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    const ByteList after = {0, 0, 0, 10, 11, 12, 13, 14, 15, 16};
    const auto e = movedBlockEntry("W.well.GAS", 4090, before, after, 3);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind, JournalEntry::Kind::Moved);
    EXPECT_EQ(e->offset, 4090u);
    EXPECT_EQ(e->data, (ByteList{3,  0,   0,   0,   0,   0,  0,   0,  10,  0, 0, 0,  0,   0,   0,  0,  17, 18,
                                 19, 223, 169, 101, 253, 75, 151, 81, 140, 3, 6, 82, 243, 156, 97, 73, 158}));
    using Chunks = std::vector<std::pair<std::uint64_t, std::uint64_t>>;
    EXPECT_EQ(movedBlockOrder(4090, 10, 3), (Chunks{{4096, 4100}, {4090, 4096}}));
    EXPECT_EQ(movedBlockOrder(4090, 10, -3), (Chunks{{4090, 4096}, {4096, 4100}}));
    // Bytes that are no such move, or no move at all, are journalled as bytes.
    EXPECT_FALSE(movedBlockEntry("W.well.GAS", 4090, before, after, 2));
    EXPECT_FALSE(movedBlockEntry("W.well.GAS", 4090, before, after, -3));
    EXPECT_FALSE(movedBlockEntry("W.well.GAS", 4090, before, before, 0));
    EXPECT_FALSE(movedBlockEntry("W.well.GAS", 4090, before, after, 10));
}

// A moved block killed after each of its chunk writes (those written new,
// the rest old, in the order it is written) is taken back to its old bytes
// on opening, for moves either way of less and of more than a chunk; so is a
// rollback that was itself killed half way. A state no kill leaves (a new
// chunk written out of order) fits neither state: nothing is written and the
// error log says so.
TEST(Journal, MovedBlockKilledAtEveryChunkIsTakenBack) {
    TempDir tmp;
    auto& log = ErrorLog::instance();
    const fs::path oldLog = log.file();
    log.setFile(tmp / "errorlog.txt");
    log.resetLastDescription();
    WellModel m = test::makeWell(tmp / "W", "1000", "1100");
    const fs::path gas = m.file(".GAS");
    ByteList file(20000);
    for (std::size_t i = 0; i < file.size(); ++i)
        file[i] = std::uint8_t(i * 7 + i / 251);
    const std::uint64_t offset = 1000, size = 15000;
    const ByteList before(file.begin() + offset, file.begin() + offset + size);
    for (const std::int64_t by : {40, -40, 4500, -4500}) {
        const std::size_t step = std::size_t(by < 0 ? -by : by);
        ByteList after(size, 0xEE);
        if (by > 0)
            std::copy(before.begin(), before.end() - std::ptrdiff_t(step),
                      after.begin() + std::ptrdiff_t(step));
        else
            std::copy(before.begin() + std::ptrdiff_t(step), before.end(), after.begin());
        const auto e = movedBlockEntry(gas.filename().string(), offset, before, after, by);
        ASSERT_TRUE(e) << by;
        const auto order = movedBlockOrder(offset, size, by);
        ASSERT_EQ(order.size(), 4u);
        auto stateAfter = [&](const std::vector<std::size_t>& written) {
            ByteList s = file;
            for (std::size_t k : written)
                std::copy(after.begin() + std::ptrdiff_t(order[k].first - offset),
                          after.begin() + std::ptrdiff_t(order[k].second - offset),
                          s.begin() + std::ptrdiff_t(order[k].first));
            return s;
        };
        std::vector<std::size_t> written;
        for (std::size_t k = 0; k <= order.size(); ++k) {
            test::writeBytes(gas, stateAfter(written));
            writeJournal(tmp / "W", {*e});
            EXPECT_TRUE(opens(tmp / "W"));
            EXPECT_TRUE(test::fileBytes(gas) == file) << "by " << by << ", killed after chunk " << k;
            EXPECT_FALSE(fs::exists(tmp / "W" / kJournalName));
            if (k < order.size()) written.push_back(k);
        }
        // Out of order: the second chunk written without the first.
        const ByteList odd = stateAfter({1});
        test::writeBytes(gas, odd);
        writeJournal(tmp / "W", {*e});
        EXPECT_TRUE(opens(tmp / "W"));
        EXPECT_TRUE(test::fileBytes(gas) == odd) << by;
        EXPECT_FALSE(fs::exists(tmp / "W" / kJournalName));
    }
    log.setFile(oldLog);
    EXPECT_NE(test::fileText(tmp / "errorlog.txt").find("match neither their old nor their new state"),
              std::string::npos);
}

TEST(Journal, NamesStayInsideTheWellfile) {
    for (const char* ok : {"W.well", "W.well.ltxt", "Bitmaps/chips.png"})
        EXPECT_TRUE(journalNameAllowed(ok)) << ok;
    for (const char* bad :
         {"", ".", "..", "../x", "/etc/passwd", "a/../../x", "a/b/c", "Bitmaps/", "/", "a//b"})
        EXPECT_FALSE(journalNameAllowed(bad)) << bad;
}

// A journal left by a killed change is taken back when the well is opened:
// bytes written back, a grown file cut, a made file removed, the journal gone.
TEST(Journal, OpeningRollsALeftJournalBack) {
    TempDir tmp;
    WellModel m = test::makeWell(tmp / "W", "1000", "1100");
    const ByteList well = test::fileBytes(m.paths.depthRecord);
    const auto before = test::snapshot(tmp / "W");
    // The change had written two records, grown the lithology texts and made a picture.
    writeAt(m.paths.depthRecord, 0, ByteList(116, 7));
    writeAt(m.file(".ltxt"), 0, ByteList(528, 9));
    fs::create_directories(tmp / "W" / "Bitmaps");
    test::writeText(tmp / "W" / "Bitmaps" / "new.png", "picture");
    writeJournal(tmp / "W",
                 {{JournalEntry::Kind::Length, "W.well", well.size(), {}},
                  {JournalEntry::Kind::Bytes, "W.well", 0, ByteList(well.begin(), well.begin() + 116)},
                  {JournalEntry::Kind::Absent, "W.well.ltxt", 0, {}},
                  {JournalEntry::Kind::Absent, "Bitmaps/new.png", 0, {}}});
    ASSERT_TRUE(opens(tmp / "W"));
    const auto after = test::snapshot(tmp / "W");
    // The picture folder the change made stays, empty.
    auto expected = before;
    expected["Bitmaps/"] = {};
    EXPECT_EQ(test::difference(expected, after), "");
}

// A journal torn while it was written means its change had not begun: it is
// removed and nothing else is touched.
TEST(Journal, TornJournalIsRemovedWithoutAWrite) {
    TempDir tmp;
    WellModel m = test::makeWell(tmp / "W", "1000", "1100");
    const auto before = test::snapshot(tmp / "W");
    ByteList j = encodeJournal({{JournalEntry::Kind::Bytes, "W.well", 0, ByteList(58, 0xEE)}});
    j.resize(j.size() - 3);
    test::writeBytes(tmp / "W" / kJournalName, j);
    ASSERT_TRUE(opens(tmp / "W"));
    EXPECT_EQ(test::difference(before, test::snapshot(tmp / "W")), "");
}

// A journal that names a file outside the well (by "..", an absolute name or
// a folder that is a link) writes nothing there.
TEST(Journal, HostileJournalWritesNothingOutside) {
    TempDir tmp;
    test::makeWell(tmp / "W", "1000", "1100");
    test::writeText(tmp / "victim", "precious");
    fs::create_directories(tmp / "outside");
    test::writeText(tmp / "outside" / "file", "precious");
    fs::create_directory_symlink(tmp / "outside", tmp / "W" / "linked");
    const auto well = test::snapshot(tmp / "W");
    const std::vector<std::vector<JournalEntry>> journals = {
        {{JournalEntry::Kind::Bytes, "../victim", 0, {'X'}}},
        {{JournalEntry::Kind::Length, (tmp / "victim").string(), 0, {}}},
        {{JournalEntry::Kind::Absent, "linked/file", 0, {}}},
        {{JournalEntry::Kind::Bytes, "linked/file", 0, {'X'}}},
        {{JournalEntry::Kind::Rename, "../victim", 0, {'W', '.', 'h', 'd', 'r'}}},
        {{JournalEntry::Kind::remove, "../victim", 0, {}}},
        {{JournalEntry::Kind::remove, "linked/file", 0, {}}},
        {{JournalEntry::Kind::Bytes, "W.well", std::uint64_t(1) << 40, {'X'}}},
    };
    for (const auto& j : journals) {
        writeJournal(tmp / "W", j);
        opens(tmp / "W");
        EXPECT_EQ(test::fileText(tmp / "victim"), "precious") << j.front().name;
        EXPECT_EQ(test::fileText(tmp / "outside" / "file"), "precious") << j.front().name;
        EXPECT_FALSE(fs::exists(tmp / "W" / kJournalName));
        EXPECT_EQ(test::difference(well, test::snapshot(tmp / "W")), "") << j.front().name;
    }
}

// A change of several records writes a journal before its first write and
// removes it after the last; one of one record writes none.
TEST(Journal, ChangeOfSeveralRecordsIsJournalled) {
    TempDir tmp;
    WellModel m = test::makeWell(tmp / "W", "1000", "1100");
    struct Watching : FileOps {
        fs::path journal;
        int seen = 0;
        void writeAt(const fs::path& f, std::uint64_t off, const std::vector<std::uint8_t>& b) override {
            seen += fs::exists(journal);
            FileOps::writeAt(f, off, b);
        }
    } ops;
    ops.journal = tmp / "W" / kJournalName;
    Change two;
    two.writes.push_back(
        *blockWrite(Target::DepthRecord, 0, m.paths.depthRecord, 0, ByteList(58, 0), ByteList(58, 1)));
    two.writes.push_back(
        *blockWrite(Target::DepthRecord, 5, m.paths.depthRecord, 290, ByteList(58, 0), ByteList(58, 2)));
    applyChange(two, ops);
    EXPECT_EQ(ops.seen, 2);
    EXPECT_FALSE(fs::exists(ops.journal));
    revertChange(two, ops);
    EXPECT_EQ(ops.seen, 4);
    EXPECT_EQ(readAt(m.paths.depthRecord, 0, 58), ByteList(58, 0));
    Change one;
    one.writes.push_back(two.writes.front());
    ops.seen = 0;
    applyChange(one, ops);
    EXPECT_EQ(ops.seen, 0);
    // Applying it again finds its own bytes where it planned the old ones.
    EXPECT_THROW(applyChange(one, ops), WellChanged);
}

// Undo of a change that grew a file, after another program appended a record
// of its own: cutting the file back would take the other record with it, so
// the undo is refused and both records stay.
TEST(Journal, UndoNeverCutsAnotherProgramsRecords) {
    TempDir tmp;
    WellModel m = test::makeWell(tmp / "W", "1000", "1100");
    const fs::path pool = tmp / "W" / "W.well.etxt";
    Change grow;
    grow.writes.push_back(*blockWrite(Target::EngineeringText, 1, pool, 0, ByteList(10, 0), ByteList(10, 5)));
    applyChange(grow);
    writeAt(pool, 10, ByteList(10, 6)); // the other program's record
    const ByteList both = test::fileBytes(pool);
    EXPECT_THROW(revertChange(grow), WellChanged);
    EXPECT_EQ(test::fileBytes(pool), both);
}

// A journal of renames and removals, left once every new file was complete,
// is completed on opening: the renames not yet done are done, the file the
// change removes goes, and nothing else changes.
TEST(Journal, OpeningCompletesALeftJournalOfRenames) {
    TempDir tmp;
    WellModel m = test::makeWell(tmp / "W", "1000", "1100");
    test::writeText(tmp / "W" / "W.well.GAS", "old gas");
    test::writeText(tmp / "W" / "W.well.ROP", "new rop"); // renamed before the kill
    test::writeText(tmp / "W" / "W.well.SP", "made by the change undone");
    test::writeText(tmp / "W" / ".veltrum-tmp-1-W.well.GAS-Ab12Cd", "new gas");
    const auto header = test::fileBytes(m.paths.header);
    const std::string temp = ".veltrum-tmp-1-W.well.GAS-Ab12Cd";
    writeJournal(tmp / "W",
                 {{JournalEntry::Kind::Rename, "W.well.ROP", 0, ByteList{'.', 'g', 'o', 'n', 'e'}},
                  {JournalEntry::Kind::Rename, "W.well.GAS", 0, ByteList(temp.begin(), temp.end())},
                  {JournalEntry::Kind::remove, "W.well.SP", 0, {}}});
    ASSERT_TRUE(opens(tmp / "W"));
    EXPECT_EQ(test::fileText(tmp / "W" / "W.well.GAS"), "new gas");
    EXPECT_EQ(test::fileText(tmp / "W" / "W.well.ROP"), "new rop");
    EXPECT_FALSE(fs::exists(tmp / "W" / "W.well.SP"));
    EXPECT_FALSE(fs::exists(tmp / "W" / ".veltrum-tmp-1-W.well.GAS-Ab12Cd"));
    EXPECT_FALSE(fs::exists(tmp / "W" / kJournalName));
    EXPECT_EQ(test::fileBytes(m.paths.header), header);
}

// A large change that moves nothing (its journal holds the old bytes) is
// written in place, as is its undo; both leave exactly the planned bytes and
// no file of their own.
TEST(Journal, LargeChangeIsWrittenInPlaceAndUndoesExactly) {
    TempDir tmp;
    WellModel m = test::makeWell(tmp / "W", "1000", "1100");
    const fs::path gas = m.file(".GAS"), rop = m.file(".ROP");
    ByteList g(120000), r(90000);
    for (std::size_t i = 0; i < g.size(); ++i)
        g[i] = std::uint8_t(i * 7);
    for (std::size_t i = 0; i < r.size(); ++i)
        r[i] = std::uint8_t(i * 3);
    test::writeBytes(gas, g);
    test::writeBytes(rop, r);
    const auto before = test::snapshot(tmp / "W");
    Change c;
    c.writes.push_back(*blockWrite(Target::CurveSamples, 4, gas, 16, ByteList(g.begin() + 16, g.end()),
                                   ByteList(g.size() - 16, 0xAB)));
    // Grows the file past its end; the undo cuts it back.
    ByteList ropBefore(r.begin() + 80000, r.end());
    ropBefore.resize(30000, 0); // past the end: zero
    c.writes.push_back(*blockWrite(Target::CurveSamples, 0, rop, 80000, ropBefore, ByteList(30000, 0xCD)));
    const ino_t inPlace = inodeOf(gas);
    applyChange(c);
    EXPECT_EQ(inodeOf(gas), inPlace);
    ByteList g2 = g, r2 = r;
    std::fill(g2.begin() + 16, g2.end(), 0xAB);
    r2.resize(110000);
    std::fill(r2.begin() + 80000, r2.end(), 0xCD);
    EXPECT_EQ(test::fileBytes(gas), g2);
    EXPECT_EQ(test::fileBytes(rop), r2);
    revertChange(c);
    EXPECT_EQ(test::difference(before, test::snapshot(tmp / "W")), "");
}

// What earlier versions left under their older names (no process number) is
// removed once it is older than this run and nobody holds it; a name that is
// only alike, a file still locked or anything made in this run stays.
TEST(Leftovers, OlderNamesAreRemovedWhenNobodyHoldsThem) {
    TempDir tmp;
    const fs::path d = tmp / "program";
    fs::create_directories(d);
    test::writeText(d / "A-12.zip", "archive");
    test::writeText(d / "notes", "user's");
    const auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
    auto make = [&](const std::string& name, bool folder, bool old = true) {
        const fs::path p = d / name;
        if (folder)
            test::writeText(p / "A-12.well", "half");
        else
            test::writeText(p, "half");
        if (old) fs::last_write_time(p, past);
        return p;
    };
    const std::vector<fs::path> gone = {make(".A-12.restore-Ab12Cd", true), make(".xmt-Pp22Ss", true),
                                        make(".hub-Pp22Ss", true),          make(".A-12.copy-Qq11Rr", true),
                                        make(".A-12.zip.Xy34Zw", false),    make(".notes.Ab12Cd", false)};
    const std::vector<fs::path> kept = {
        make(".profile.backup", false),      // no file "profile" beside it: the user's
        make(".hub-Pp22St", false),          // a file, where the name was a folder's
        make(".xmt-Pp22Su", true, false),    // made during this run
        make(".A-12.zip.Zz99Yy", false),     // still being written (locked)
        make(".A-12.restore-Ab12C!", true)}; // no name mkdtemp makes
    const int fd = ::open(kept[3].c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(removeLeftovers(d), int(gone.size()));
    ::close(fd);
    for (const auto& p : gone)
        EXPECT_FALSE(fs::exists(p)) << p;
    for (const auto& p : kept)
        EXPECT_TRUE(fs::exists(p)) << p;
}
