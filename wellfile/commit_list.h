#pragma once
// The commit list of a change that replaces several files of a wellfile (the
// curve files of one import): when every new file is written and synced, the
// list of (temporary name, file name) pairs is stored in the folder, the new
// files are renamed over the old ones, and the list is removed. A program
// killed between the renames leaves the list behind, and the next opening of
// the wellfile completes the renames, so the files are never a mix of old and
// new. The list is written only once every temporary file is complete, so a
// temporary file it names that is gone has been renamed already.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "wellfile/file_names.h"

namespace vt {

namespace fs = std::filesystem;

inline constexpr const char* kCommitListName = ".veltrum-commit";

using CommitEntries =
    std::vector<std::pair<std::string, std::string>>; // temporary, target (names in one folder)

// Stores the list in `folder`. Throws IoError.
void writeCommitList(const fs::path& folder, const CommitEntries& entries);
// Removes the list once every rename is done. Throws IoError.
void removeCommitList(const fs::path& folder);

// Completes a commit the list left in the log's folder says was under way and
// removes temporary files of the log's files that a killed writer left. Does
// nothing while another program holds the well's lock. Returns what was done,
// for the error log (empty when nothing was left over). Throws IoError when a
// rename fails.
std::string recoverInterruptedCommit(const LogPaths& log);

// Tests only: stop the program (as a kill would) at a step of the next commit
// of several files: -1 once every file is written but before the list is
// stored, n >= 0 after the list is stored and n files are renamed. -2: never.
void stopCommitForTests(int step);
void commitStepReached(int step);

} // namespace vt
