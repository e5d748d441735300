#pragma once
// Whole-file copies and the rules for folder names the program makes from
// outside text (a well name typed by the user, an archive's name, a header
// field). Copies stream through the atomic file, so a copy is either complete
// under its name or not there, and memory stays flat whatever the file size.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vt::wellfile {

namespace fs = std::filesystem;

// Called with the bytes copied so far; returning false stops the copy.
using CopyProgress = std::function<bool(std::uint64_t done)>;

// Copies a regular file (a symbolic link is refused, never followed) to
// `target`, replacing it only once the copy is complete and synced. Throws
// IoError; a stopped copy throws CopyCancelled. The target is then unchanged.
void copyWholeFile(const fs::path& source, const fs::path& target, const CopyProgress& progress = {});

class CopyCancelled : public std::runtime_error {
public:
    CopyCancelled() : std::runtime_error("The copy was cancelled.") {}
};

// Bytes free for this user on the file system that holds `folder`, or
// nothing when it cannot be told.
std::optional<std::uint64_t> freeSpace(const fs::path& folder);

// One name that is a single folder of its own: not empty, not "." or "..",
// without '/' or '\' and without control characters.
bool isPlainName(std::string_view name);
// A plain name that Windows also takes as a folder name (peers restore these
// there): none of < > : " | ? *, no trailing blank or period, and not a device
// name such as CON, PRN, AUX, NUL, COM1 or LPT1 (with or without extension).
bool isPortableFolderName(std::string_view name);
// The entries of the program folder that a well must never take the place of
// (send, recv, blanks, manual, ClientLogos), compared without regard to case.
bool isProgramFolderEntry(std::string_view name);

// Removes a folder tree the program made itself; links inside are removed,
// never followed. Errors are ignored (the caller reports what matters).
void removeTree(const fs::path& folder) noexcept;

// A new, empty folder with a unique temporary name telling `what` it is for
// (see kTemporaryPrefix) inside `parent`, readable by the user only. Throws IoError.
fs::path makeUniqueFolder(const fs::path& parent, std::string_view what);

// Removes the temporary files and folders in `folder` that an earlier run
// left behind when it was killed: those named with kTemporaryPrefix whose
// process is no longer running and that were last changed before this run
// began. Another program's work in progress is never touched. Returns how
// many were removed; errors are passed over.
int removeLeftovers(const fs::path& folder) noexcept;

// Swaps two folders in one rename, so each name always holds one whole
// folder; where the file system cannot, the old one is moved aside first and
// moved back when the new one cannot take its place. False with errno set.
bool exchangeFolders(const fs::path& a, const fs::path& b);

} // namespace vt::wellfile

namespace vt {
using namespace vt::wellfile;
} // namespace vt
