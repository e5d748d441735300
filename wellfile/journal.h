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
// check of each chunk of the block as it was. The block is written in place
// one chunk (at most one page of 4096 bytes, on page boundaries) per write,
// in the order of an overlapping copy, so that after a kill the chunks still
// old and the chunks already new each lie together; the rollback finds where
// they meet by the checks and derives the old bytes from the new ones.
//
// The file is a small offset table, little-endian:
//
//   header (32 bytes)
//   | offset | size | field                                          |
//   |      0 |    8 | magic "VTJRNL\r\n"                            |
//   |      8 |    4 | version (1)                                    |
//   |     12 |    4 | entry count                                    |
//   |     16 |    8 | body length (bytes after the header)           |
//   |     24 |    8 | XXH64 (seed 0) of header bytes 0..23 and body  |
//
//   (Version 1, of earlier programs and still read: bytes 24..27 the CRC-32
//   of the body, 28..31 the CRC-32 of header bytes 0..27.)
//
//   entry (24 bytes, then the name, then the data)
//   | offset | size | field                                          |
//   |      0 |    1 | kind (1 bytes, 2 length, 3 absent, 4 rename,   |
//   |        |      |       5 remove, 6 moved block)                 |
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
//   | 16+|m| |  8 k | XXH64 of each of its k chunks as they were     |
//   Chunks: the block cut at every multiple of 4096 of the file offset.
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

struct JournalEntry {
    enum class Kind : std::uint8_t { Bytes = 1, Length = 2, Absent = 3, Rename = 4, remove = 5, Moved = 6 };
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

// The entry of a block of `name` at `offset` that holds `before` and will
// hold `after`, when `after` is `before` moved by `by` bytes (after[k + by]
// == before[k] wherever both lie in the block); nothing otherwise.
std::optional<JournalEntry> movedBlockEntry(const std::string& name, std::uint64_t offset,
                                            const std::vector<std::uint8_t>& before,
                                            const std::vector<std::uint8_t>& after, std::int64_t by);
// The chunks of a moved block, [from, to) in the file, in the order they are
// written so that a kill leaves the old and the new chunks each together.
std::vector<std::pair<std::uint64_t, std::uint64_t>> movedBlockOrder(std::uint64_t offset, std::uint64_t size,
                                                                     std::int64_t by);

// A name the journal may hold: relative, no ".." or "." part, no empty part,
// at most one subfolder.
bool journalNameAllowed(const std::string& name);

// Stores the entries in `folder` and syncs the file and (`folderToo`) the
// folder. Throws IoError.
void writeJournal(const fs::path& folder, const std::vector<JournalEntry>& entries, bool folderToo = true);
// Removes the journal once its change is complete and synced; `durably`
// syncs the folder too. Throws IoError.
void removeJournal(const fs::path& folder, bool durably = true);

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
