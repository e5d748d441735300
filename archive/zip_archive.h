#pragma once
// The archive layer: password-protected zip archives made and read in-process.
//
// Making: the regular files of a folder (its subfolders too when recursive),
// minus the exclusions, under names relative to the folder with '/', each
// deflated and protected with the traditional PKWARE encryption every zip
// program reads. The archive is always new: it is written under a temporary
// name beside its target, read back with every CRC checked, and only then
// renamed into place.
//
// Reading: every member name is checked before anything is written (no
// absolute names, no "..", no drive letters or control characters, no links,
// nothing that would land outside the target once '\' is read as '/'), the
// declared sizes are checked against the free space, and the members go into
// a folder the caller made fresh for them. No member larger than a well's
// files can be is written, whatever its header says.
//
// Passwords never appear in a status, a message or the error log.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt::archive {

namespace fs = std::filesystem;

enum class ArchiveError {
    None,
    Cancelled,     // the user pressed Cancel
    Missing,       // the archive does not exist
    NotAnArchive,  // not a zip archive at all
    Damaged,       // truncated, a CRC that does not match, data that does not inflate
    WrongPassword, // no password given opens it
    NoSpace,       // the disk is full (or would be)
    UnsafeMember,  // a member name or kind that could write outside the target
    Empty,         // nothing to archive
    ReadFailed,    // a file could not be read
    WriteFailed,   // a file could not be written
    TooLarge,      // a member larger than any file a well holds
};

struct ArchiveStatus {
    ArchiveError error = ArchiveError::None;
    std::string detail; // the member or file concerned and the system's reason

    bool ok() const { return error == ArchiveError::None; }
    // One sentence for the user saying what failed.
    std::string message() const;
};

// Progress from 0 to 1; returning false cancels.
using ArchiveProgress = std::function<bool(double done)>;

struct ArchiveContents {
    bool recursive = true;
    // Name patterns ('*' and '?', no regard to case) matched against every
    // file and folder name at any depth; an excluded folder takes all it holds.
    std::vector<std::string> exclusions;
};

// Whether a name matches a pattern ('*' any run, '?' one character), without
// regard to (ASCII) case.
bool matchesPattern(std::string_view name, std::string_view pattern);

struct ArchiveMember {
    std::string name; // relative, '/' separated; folders end in '/'
    fs::path file;    // the file on disk (empty for folders)
    std::uint64_t size = 0;
};

// What an archive of `folder` holds, in name order: regular files only (links
// are left out, never followed), with the folders between them. The
// program's own temporary files and folders (a file being replaced, a
// finished journal on its way out) are never part of it.
std::vector<ArchiveMember> collectMembers(const fs::path& folder, const ArchiveContents& contents);

// Makes `archive` from `folder`. A failure or a cancel leaves `archive` as it
// was (an older archive of that name is replaced only by a complete new one).
ArchiveStatus makeArchive(const fs::path& folder, const fs::path& archive, const std::string& password,
                          const ArchiveContents& contents, const ArchiveProgress& progress = {});

// Reads every member back with the password and checks its CRC.
ArchiveStatus verifyArchive(const fs::path& archive, const std::string& password,
                            const ArchiveProgress& progress = {});

// A member name made safe: '\' read as '/', or nothing when the name is
// refused (absolute, "..", ".", an empty part, a drive letter, a control
// character). Folders keep their trailing '/'.
std::optional<std::string> safeMemberName(std::string_view raw);

struct ExtractOptions {
    // Members must all lie in the archive's root (transfer archives).
    bool flat = false;
    // The passwords to try, in order; the first that opens the archive is used.
    std::vector<std::string> passwords;
    // The largest size a member may have, by its name; refused from the size
    // the archive states and again while inflating. Empty: wellMemberLimit.
    using SizeLimit = std::function<std::uint64_t(const std::string& name)>;
    SizeLimit sizeLimit;
};

// The limit for a member of a well's archive: a file of the well itself (in
// the archive's root) at most the largest file a well holds, a picture or
// document in a subfolder at most the picture cap.
std::uint64_t wellMemberLimit(const std::string& name);

// Extracts `archive` into `folder`, which the caller made fresh and empty.
// Nothing is written before every member has been checked. On failure the
// folder may hold part of the members: the caller removes it.
ArchiveStatus extractArchive(const fs::path& archive, const fs::path& folder, const ExtractOptions& options,
                             const ArchiveProgress& progress = {});

// The names of the members, checked as extraction checks them (fuzzing, tests).
ArchiveStatus listArchive(const fs::path& archive, std::vector<std::string>& names);

} // namespace vt::archive

namespace vt {
using namespace vt::archive;
} // namespace vt
