#pragma once
// The one journal of a wellfile: every change that writes more than one
// record or file first stores, in the wellfile folder, what is needed to take
// it back (the bytes it will overwrite, each file's old length or that it did
// not exist), syncs it, then writes, syncs what it wrote and removes the
// journal. Opening the well (under the well lock) rolls a journal that was
// left behind back, so after a kill the well is exactly as before or exactly
// as after. A change that replaces whole files (the curve files of an import,
// a shift of every curve) writes each new file beside the old one and stores
// instead, once every new file is complete, the names it renames and the
// names it removes; the old files are their own before-images until the
// renames, and the next opening completes the renames and removals.
//
// The file is a small offset table, little-endian:
//
//   header (32 bytes)
//   | offset | size | field                                          |
//   |      0 |    8 | magic "VTJRNL\r\n"                            |
//   |      8 |    4 | version (1)                                    |
//   |     12 |    4 | entry count                                    |
//   |     16 |    8 | body length (bytes after the header)           |
//   |     24 |    4 | CRC-32 of the body                             |
//   |     28 |    4 | CRC-32 of header bytes 0..27                   |
//
//   entry (24 bytes, then the name, then the data)
//   | offset | size | field                                          |
//   |      0 |    1 | kind (1 bytes, 2 length, 3 absent, 4 rename,   |
//   |        |      |       5 remove)                                |
//   |      1 |    1 | 0                                              |
//   |      2 |    2 | name length                                    |
//   |      4 |    4 | data length                                    |
//   |      8 |    8 | offset (bytes) or length (length)              |
//   |     16 |    8 | 0                                              |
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
    enum class Kind : std::uint8_t { Bytes = 1, Length = 2, Absent = 3, Rename = 4, remove = 5 };
    Kind kind = Kind::Bytes;
    std::string name;               // relative to the wellfile folder
    std::uint64_t offset = 0;       // Bytes: where; Length: the old length
    std::vector<std::uint8_t> data; // Bytes: the old bytes; Rename: the temporary name
    bool operator==(const JournalEntry&) const = default;
};

std::vector<std::uint8_t> encodeJournal(const std::vector<JournalEntry>& entries);
// Nothing when the bytes are no whole journal (torn, damaged, another version).
std::optional<std::vector<JournalEntry>> decodeJournal(const std::vector<std::uint8_t>& bytes);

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
