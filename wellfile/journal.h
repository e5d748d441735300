#pragma once
// The one journal of a wellfile: every change that writes more than one
// record or file first stores, in the wellfile folder, what is needed to take
// it back (the bytes it will overwrite, each file's old length or that it did
// not exist), syncs it, then writes, syncs what it wrote and removes the
// journal. Opening the well (under the well lock) rolls a journal that was
// left behind back, so after a kill the well is exactly as before or exactly
// as after. A change that replaces whole files (the curve files of an import)
// writes each new file beside the old one and stores instead, once every new
// file is complete, the names it renames and the names it removes; the old
// files are their own before-images until the renames, and the next opening
// completes the renames and removals.
//
// A large block that moves along its file (a shift of every curve: each
// curve file and the depth records) keeps no copy of its bytes: the entry
// holds how far the block moves, the bytes that fall off its end, and a
// check of each page (4096 bytes of the file) of the block as it was. The
// block is written in one write, first to last: the system copies a write
// into the file a page at a time in that order and a kill stops it between
// two pages, so the pages already new lie before the pages still old. A
// block that moves earlier loses nothing its new bytes do not hold; one that
// moves later loses, where the write stops, the bytes just before that
// point, so its entry also holds, for each page boundary inside the block,
// the |move| bytes before it (its seams). The rollback finds where old and
// new meet by the checks (inside a page too, for a move earlier) and
// derives the old bytes from the new ones. A block that moves later by more
// than a quarter of a page (its seams would hold a quarter of it or more) is
// written one page per write from its end, as an overlapping copy is (the
// entry of version 2), so that the pages still old lie before the new ones.
//
// The file is a small offset table, little-endian:
//
//   header (32 bytes)
//   | offset | size | field                                          |
//   |      0 |    8 | magic "VTJRNL\r\n"                            |
//   |      8 |    4 | version (3)                                    |
//   |     12 |    4 | entry count                                    |
//   |     16 |    8 | body length (bytes after the header)           |
//   |     24 |    8 | XXH64 (seed 0) of header bytes 0..23 and body  |
//
//   (Of earlier programs and still read: version 2, the same without
//   entries of kind 7; version 1, also without kind 6, bytes 24..27 the
//   CRC-32 of the body, 28..31 the CRC-32 of header bytes 0..27.)
//
//   entry (24 bytes, then the name, then the data)
//   | offset | size | field                                          |
//   |      0 |    1 | kind (1 bytes, 2 length, 3 absent, 4 rename,   |
//   |        |      |       5 remove, 6 moved block written a page   |
//   |        |      |       per write, 7 moved block in one write)   |
//   |      1 |    1 | 0                                              |
//   |      2 |    2 | name length                                    |
//   |      4 |    4 | data length                                    |
//   |      8 |    8 | offset (bytes) or length (length)              |
//   |     16 |    8 | 0                                              |
//
//   moved block data (offset: where the block starts in its file)
//   | offset | size | field                                          |
//   |      0 |    8 | how far it moves, in bytes (signed; + later)   |
//   |      8 |    8 | its length n                                   |
//   |     16 |  |m| | the bytes that fall off: its last m bytes when |
//   |        |      | it moves later, its first |m| when earlier     |
//   |        |    s | kind 7 moving later only: its seams, for each  |
//   |        |      | multiple b of 4096 with offset < b < offset+n, |
//   |        |      | first to last, the block's bytes from          |
//   |        |      | max(offset, b - m) to b as they were           |
//   |        |  8 k | a check of each of its k pages as they were:   |
//   |        |      | XXH64 (seed 0) for kind 6, XXH3 64-bit for 7   |
//   Pages: the block cut at every multiple of 4096 of the file offset.
//
// Names are relative to the wellfile folder (plain names, or a plain subfolder
// and a plain name); a rename's data is the temporary file's name. A journal
// that holds a rename or a removal is completed, one without them is rolled
// back. A journal
// whose checksums fail was torn while being written, before any write of its
// change: it is removed. A name that would lead outside the folder is refused.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "wellfile/file_names.h"

namespace vt::wellfile {

namespace fs = std::filesystem;

inline constexpr const char* kJournalName = ".veltrum-journal";
// The `what` of a finished journal's temporary name (see retireJournal).
inline constexpr const char* kFinishedJournal = "finished-journal";

struct JournalEntry {
    enum class Kind : std::uint8_t {
        Bytes = 1,
        Length = 2,
        Absent = 3,
        Rename = 4,
        remove = 5,
        Moved = 6,      // a moved block written a page per write
        MovedAtOnce = 7 // a moved block written in one write
    };
    Kind kind = Kind::Bytes;
    std::string name;         // relative to the wellfile folder
    std::uint64_t offset = 0; // Bytes, Moved: where; Length: the old length
    // Bytes: the old bytes; Rename: the temporary name; Moved: see the table
    std::vector<std::uint8_t> data;
    bool operator==(const JournalEntry&) const = default;
};

std::vector<std::uint8_t> encodeJournal(const std::vector<JournalEntry>& entries);
// Nothing when the bytes are no whole journal (torn, damaged, another version).
std::optional<std::vector<JournalEntry>> decodeJournal(const std::vector<std::uint8_t>& bytes);

// How a block that moves by `by` bytes is written and journalled: in one
// write (MovedAtOnce) unless it moves later by more than a quarter of a page
// (Moved, a page per write).
JournalEntry::Kind movedBlockKind(std::int64_t by);
// The entry of a block of `name` at `offset` that holds `before` and will
// hold `after`, when `after` is `before` moved by `by` bytes (after[k + by]
// == before[k] wherever both lie in the block); nothing otherwise. `kind`:
// Moved or MovedAtOnce, by default movedBlockKind(by).
std::optional<JournalEntry> movedBlockEntry(const std::string& name, std::uint64_t offset,
                                            const std::vector<std::uint8_t>& before,
                                            const std::vector<std::uint8_t>& after, std::int64_t by);
std::optional<JournalEntry> movedBlockEntry(const std::string& name, std::uint64_t offset,
                                            const std::vector<std::uint8_t>& before,
                                            const std::vector<std::uint8_t>& after, std::int64_t by,
                                            JournalEntry::Kind kind);
// The writes of a moved block, [from, to) in the file, in the order they are
// made so that a kill leaves the old and the new pages each together: the
// whole block for MovedAtOnce, its pages in the order of an overlapping copy
// for Moved.
std::vector<std::pair<std::uint64_t, std::uint64_t>>
movedBlockOrder(JournalEntry::Kind kind, std::uint64_t offset, std::uint64_t size, std::int64_t by);

// A name the journal may hold: relative, no ".." or "." part, no empty part,
// at most one subfolder.
bool journalNameAllowed(const std::string& name);

// Stores the entries in `folder` and syncs the file and (`folderToo`) the
// folder. Throws IoError.
void writeJournal(const fs::path& folder, const std::vector<JournalEntry>& entries, bool folderToo = true);
// Removes the journal once its change is complete and synced; `durably`
// syncs the folder too. Throws IoError.
void removeJournal(const fs::path& folder, bool durably = true);
// The same, for a change whose lock is still held: the journal is renamed to
// a temporary name at once (no one reads it again) and removed soon by the
// thread of after_change.h, so the change does not wait for the file
// system to free its blocks. Throws IoError.
void retireJournal(const fs::path& folder);

// Rolls back (or completes) a change a journal left in the log's folder and
// removes temporary files of the log's files that a killed writer left. Does
// nothing while another program holds the well's lock. Returns what was done,
// for the error log (empty when nothing was left over). Throws IoError when
// the journal cannot be applied (it is then kept for the next opening).
std::string recoverInterruptedCommit(const LogPaths& log);
// The same for a wellfile folder (the caller holds the lock).
std::string rollBackJournal(const fs::path& folder);

// Tests only: stop the program as a kill would once `steps` more steps of
// changes have been done (a journal synced, a record written, a file
// created, renamed or removed, a journal removed); negative: never.
void stopAfterStepsForTests(int steps);
void journalStepDone();

// Tests and the benchmark's baseline only: changes written in place without
// the journal, as before it existed (a kill then tears them).
void journalOffForTests(bool off);
bool journalOff();

// Tests only, kept for the import's commit tests: stop at a step of the next
// commit of several files: -1 once every file is written but before the
// journal is stored, n >= 0 after the journal is stored and n files are
// renamed. -2: never.
void stopCommitForTests(int step);
void commitStepReached(int step);

} // namespace vt::wellfile

namespace vt {
using namespace vt::wellfile;
} // namespace vt
