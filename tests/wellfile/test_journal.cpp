// The well's journal: its bytes against a table written by hand, a torn or
// damaged journal removed without a write, a journal left by a killed change
// rolled back on opening, names that would lead out of the wellfile refused,
// and a change that would replace bytes another program wrote refused whole.
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/make_well.h"
#include "support/test_files.h"
#include "support/tree_snapshot.h"
#include "wellfile/after_change.h"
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
              (ByteList{'V', 'T', 'J', 'R', 'N', 'L', '\r', '\n', 3, 0, 0, 0,
                        1,   0,   0,   0,   32,  0,   0,    0,    0, 0, 0, 0}));
    // The check is the common XXH64 (seed 0) of the header's first 24 bytes and the body.
    EXPECT_EQ(ByteList(got.begin() + 24, got.begin() + 32), (ByteList{162, 97, 184, 172, 240, 87, 63, 139}));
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

    // The same journal as earlier programs wrote it is still read, and
    // checked: version 2 (the same check), version 1 (CRC-32s of the body and
    // of the header's first 28 bytes).
    const std::vector<ByteList> heads = {
        {'V', 'T', 'J', 'R', 'N', 'L', '\r', '\n', 2,  0,   0,   0, 1,  0,   0,   0,
         32,  0,   0,   0,   0,   0,   0,    0,    26, 147, 116, 3, 38, 219, 183, 58},
        {'V', 'T', 'J', 'R', 'N', 'L', '\r', '\n', 1,  0,   0,   0,   1,   0,   0,  0,
         32,  0,   0,   0,   0,   0,   0,    0,    51, 198, 206, 168, 149, 180, 86, 194}};
    for (ByteList earlier : heads) {
        earlier.insert(earlier.end(), body.begin(), body.end());
        const auto old = decodeJournal(earlier);
        ASSERT_TRUE(old);
        EXPECT_EQ(*old, *back);
        earlier.back() ^= 1;
        EXPECT_FALSE(decodeJournal(earlier));
    }
}

// A block of 10 bytes at 4090 moved 3 bytes later, written in one write:
// the move, the length, the 3 bytes that fall off its end, its seam (the 3
// bytes before the page boundary at 4096), then the XXH3 of each page as it
// was (4090..4095 and 4096..4099). Moved 3 bytes earlier: no seam, the 3
// bytes that fall off its start. Written a page per write (as a move later
// by more than a quarter of a page is), the entry keeps no seam and XXH64
// checks, and the block is written from its last page, as an overlapping
// copy is.
TEST(Journal, MovedBlockFollowsTheTable) {
    const ByteList before = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    const ByteList later = {0, 0, 0, 10, 11, 12, 13, 14, 15, 16};
    const ByteList earlier = {13, 14, 15, 16, 17, 18, 19, 0, 0, 0};
    const ByteList xxh3 = {247, 128, 30, 172, 93, 198, 77, 133, 22, 9, 40, 79, 16, 99, 132, 223};
    const ByteList xxh64 = {223, 169, 101, 253, 75, 151, 81, 140, 3, 6, 82, 243, 156, 97, 73, 158};
    auto joined = [](ByteList a, const ByteList& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const struct {
        ByteList after;
        std::int64_t by;
        JournalEntry::Kind kind;
        ByteList data;
    } cases[] = {
        {later, 3, JournalEntry::Kind::MovedAtOnce,
         joined({3, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 17, 18, 19, 13, 14, 15}, xxh3)},
        {earlier, -3, JournalEntry::Kind::MovedAtOnce,
         joined({253, 255, 255, 255, 255, 255, 255, 255, 10, 0, 0, 0, 0, 0, 0, 0, 10, 11, 12}, xxh3)},
        {later, 3, JournalEntry::Kind::Moved,
         joined({3, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 17, 18, 19}, xxh64)},
    };
    for (const auto& c : cases) {
        const auto e = movedBlockEntry("W.well.GAS", 4090, before, c.after, c.by, c.kind);
        ASSERT_TRUE(e) << c.by;
        EXPECT_EQ(e->kind, c.kind);
        EXPECT_EQ(e->offset, 4090u);
        EXPECT_EQ(e->data, c.data) << c.by << " " << int(c.kind);
        // Read back from a whole journal, as the opening reads it.
        const auto back = decodeJournal(encodeJournal({*e}));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->front(), *e);
    }
    EXPECT_EQ(movedBlockEntry("W.well.GAS", 4090, before, later, 3)->kind, JournalEntry::Kind::MovedAtOnce);
    EXPECT_EQ(movedBlockKind(1024), JournalEntry::Kind::MovedAtOnce);
    EXPECT_EQ(movedBlockKind(1025), JournalEntry::Kind::Moved);
    EXPECT_EQ(movedBlockKind(-40000), JournalEntry::Kind::MovedAtOnce);
    using Writes = std::vector<std::pair<std::uint64_t, std::uint64_t>>;
    EXPECT_EQ(movedBlockOrder(JournalEntry::Kind::Moved, 4090, 10, 3), (Writes{{4096, 4100}, {4090, 4096}}));
    EXPECT_EQ(movedBlockOrder(JournalEntry::Kind::Moved, 4090, 10, -3), (Writes{{4090, 4096}, {4096, 4100}}));
    EXPECT_EQ(movedBlockOrder(JournalEntry::Kind::MovedAtOnce, 4090, 10, 3), (Writes{{4090, 4100}}));
    // Bytes that are no such move, or no move at all, are journalled as bytes.
    EXPECT_FALSE(movedBlockEntry("W.well.GAS", 4090, before, later, 2));
    EXPECT_FALSE(movedBlockEntry("W.well.GAS", 4090, before, later, -3));
    EXPECT_FALSE(movedBlockEntry("W.well.GAS", 4090, before, before, 0));
    EXPECT_FALSE(movedBlockEntry("W.well.GAS", 4090, before, later, 10));
}

// A moved block stopped part way through its writes is taken back to its
// old bytes on opening. Written in one write: stopped at every page boundary
// (a kill stops a write between pages) and, for a move earlier, inside pages
// too (a write the system cut short). Written a page per write (a move later
// by more than a quarter page, and journals of version 2): stopped after
// each write. Moves either way of less and more than a page, the largest
// seam, and a first seam cut short by the block's start. The states a
// half-done rollback leaves have the same shapes. A state no stop leaves
// (the block written, then one byte of it changed) fits neither state:
// nothing is written and the error log says so.
TEST(Journal, MovedBlockKilledAtEveryWriteIsTakenBack) {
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
    using Kind = JournalEntry::Kind;
    const struct {
        std::int64_t by;
        Kind kind;
        std::uint64_t offset;
    } cases[] = {
        {40, Kind::MovedAtOnce, 1000},  {1024, Kind::MovedAtOnce, 1000},  {500, Kind::MovedAtOnce, 4000},
        {-40, Kind::MovedAtOnce, 1000}, {-4500, Kind::MovedAtOnce, 1000}, {4500, Kind::Moved, 1000},
        {40, Kind::Moved, 1000},        {-40, Kind::Moved, 1000},         {-4500, Kind::Moved, 1000}};
    for (const auto& c : cases) {
        const std::uint64_t size = 15000;
        const std::size_t step = std::size_t(c.by < 0 ? -c.by : c.by);
        const auto from = file.begin() + std::ptrdiff_t(c.offset);
        const ByteList before(from, from + std::ptrdiff_t(size));
        ByteList after(size, 0xEE);
        if (c.by > 0)
            std::copy(before.begin(), before.end() - std::ptrdiff_t(step),
                      after.begin() + std::ptrdiff_t(step));
        else
            std::copy(before.begin() + std::ptrdiff_t(step), before.end(), after.begin());
        const auto e = movedBlockEntry(gas.filename().string(), c.offset, before, after, c.by, c.kind);
        ASSERT_TRUE(e) << c.by;
        // One byte of its last page that is not where the move puts it: no move.
        ByteList astray = after;
        astray[size - 1 - (c.by > 0 ? 0 : step)] ^= 1;
        EXPECT_FALSE(movedBlockEntry(gas.filename().string(), c.offset, before, astray, c.by, c.kind))
            << c.by;
        const auto writes = movedBlockOrder(c.kind, c.offset, size, c.by);
        // The file once `done` bytes of the writes, in their order, are written.
        auto stateAfter = [&](std::uint64_t done) {
            ByteList s = file;
            for (const auto& [at, to] : writes) {
                const std::uint64_t n = std::min(done, to - at);
                std::copy_n(after.begin() + std::ptrdiff_t(at - c.offset), n, s.begin() + std::ptrdiff_t(at));
                done -= n;
            }
            return s;
        };
        std::vector<std::uint64_t> stops = {0};
        if (c.kind == Kind::Moved) {
            for (const auto& [at, to] : writes)
                stops.push_back(stops.back() + (to - at));
        } else {
            for (std::uint64_t b = (c.offset / 4096 + 1) * 4096; b < c.offset + size; b += 4096) {
                stops.push_back(b - c.offset);
                if (c.by < 0)
                    for (std::uint64_t inside : {1, 41, 2000, 4095})
                        stops.push_back(b - c.offset + inside);
            }
            stops.push_back(size);
        }
        for (const std::uint64_t stop : stops) {
            test::writeBytes(gas, stateAfter(stop));
            writeJournal(tmp / "W", {*e});
            EXPECT_TRUE(opens(tmp / "W"));
            EXPECT_TRUE(test::fileBytes(gas) == file) << "by " << c.by << ", stopped after byte " << stop;
            EXPECT_FALSE(fs::exists(tmp / "W" / kJournalName));
        }
        // No stop leaves it: the block written, one byte in it changed since.
        ByteList odd = stateAfter(size);
        odd[c.offset + 6000] ^= 0x5A;
        test::writeBytes(gas, odd);
        writeJournal(tmp / "W", {*e});
        EXPECT_TRUE(opens(tmp / "W"));
        EXPECT_TRUE(test::fileBytes(gas) == odd) << c.by;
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

// A journalled change renames its journal away before it lets go of the lock
// and leaves the removal to the thread that works after changes: the journal's
// name is free at once, the finished journal gone once that work is done. One
// that a kill left behind (its process gone) is removed when the well opens.
TEST(Journal, FinishedJournalIsRemovedAfterTheChange) {
    TempDir tmp;
    WellModel m = test::makeWell(tmp / "W", "1000", "1100");
    const fs::path gas = m.file(".GAS");
    test::writeBytes(gas, ByteList(8192, 1));
    Change c;
    c.writes.push_back(*blockWrite(Target::CurveSamples, 0, gas, 0, ByteList(4, 1), ByteList(4, 2)));
    c.writes.push_back(*blockWrite(Target::CurveSamples, 0, gas, 6000, ByteList(4, 1), ByteList(4, 3)));
    const auto names = [&] {
        waitForWorkAfterChanges(); // the well's making, and the change
        std::set<std::string> out;
        for (const auto& e : fs::directory_iterator(tmp / "W"))
            out.insert(e.path().filename().string());
        return out;
    };
    const auto before = names();
    applyChange(c);
    EXPECT_FALSE(fileExists(tmp / "W" / kJournalName));
    EXPECT_EQ(names(), before);

    // As a killed program would have left it: named by a process that is gone.
    const pid_t gone = ::fork();
    if (gone == 0) std::_Exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string left = ".veltrum-tmp-" + std::to_string(gone) + "-" + kFinishedJournal + "-a1b2c3";
    test::writeText(tmp / "W" / left, "VTJRNL");
    EXPECT_TRUE(opens(tmp / "W"));
    EXPECT_EQ(names(), before);
}

// A child made by fork while the parent's worker has work queued does its own
// work after changes, and its end waits for that work and nothing else.
TEST(Journal, WorkAfterChangesInAForkedChild) {
    TempDir tmp;
    test::writeText(tmp / "parent", "x");
    test::writeText(tmp / "child", "x");
    removeSoon(tmp / "parent");
    const pid_t pid = ::fork();
    if (pid == 0) {
        removeSoon(tmp / "child");
        waitForWorkAfterChanges();
        std::_Exit(fs::exists(tmp / "child") ? 1 : 0);
    }
    int status = -1;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    waitForWorkAfterChanges();
    EXPECT_FALSE(fs::exists(tmp / "parent"));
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
