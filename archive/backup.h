#pragma once
// Backup and restore of a wellfile.
//
// An editor backup ("To VT") is the whole wellfile folder, protected with this
// installation's own key; a viewer backup ("To Viewer") is a copy of the well
// named after its location, without the report documents and optionally
// without the pictures, protected with the password every viewer shares. Both
// are made in the program folder's send folder and may then be copied to
// another folder. A restore unpacks an archive into a fresh folder, checks
// that it holds the well, and only then puts it in place of {folder}/N.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "archive/zip_archive.h"
#include "wellfile/file_copy.h"
#include "wellfile/maintenance.h"
#include "wellfile/messages.h"
#include "wellfile/wellfile.h"

namespace vt::archive {

namespace fs = std::filesystem;

enum class BackupKind { Editor, Viewer };

// What goes into the archive: the editor backup everything but *.tmp, *.pdf
// and *.zip at any depth; the viewer backup also leaves out the records
// folder, and without pictures it takes the top folder only.
ArchiveContents backupContents(BackupKind kind, bool pictures);

// {program folder}/send/N.zip for an editor archive of folder N, N.zip.Viewer
// for a viewer archive.
fs::path backupArchivePath(const fs::path& programFolder, const fs::path& folder, BackupKind kind);

struct BackupResult {
    ArchiveStatus status;
    fs::path archive; // the archive in the send folder
};

// Makes the archive of `folder` in the send folder (made when missing). Only
// an older archive of the same name there is replaced, and only by a complete
// one; nothing in the wellfile folder is deleted.
BackupResult makeBackupArchive(const fs::path& folder, const fs::path& programFolder, BackupKind kind,
                               bool pictures, const std::string& password,
                               const ArchiveProgress& progress = {});

// Step 1 to 3 of the viewer backup: the location text must be there (else the
// user is told to open the main well or enter a location), then saveViewerCopy makes
// the temporary copy "{location}_vw" (or the next name free in the program
// folder) in a temporary folder of the send folder. Returns that copy's
// folder, or nothing; deleteViewerFiles removes it.
std::optional<fs::path> makeViewerCopy(const WellModel& m, const fs::path& programFolder,
                                       const std::string& location, MessageSink& sink,
                                       const RandomSource& random = {});

// The copy of a finished archive into another folder.
enum class CopyOutcome { Copied, SameAsArchive, TooBig, Failed, Cancelled };
struct BackupCopy {
    CopyOutcome outcome = CopyOutcome::Failed;
    fs::path copy;
    std::string message; // what the user is told ("" when copied)
};
// Checks the free space of the target's file system and copies the archive
// there under its own name (replacing an older copy only once complete). The
// archive's own folder is refused. `drive` names the target in the messages
// (the folder itself when empty).
BackupCopy copyBackup(const fs::path& archive, const fs::path& targetFolder, const std::string& drive = {},
                      const CopyProgress& progress = {});

// ---- Restore ---------------------------------------------------------------

struct RestorePlan {
    fs::path archive;    // the file to read, as the user named it
    std::string name;    // N, the well's folder name
    fs::path target;     // {folder}/N
    bool viewer = false; // the name ends in .Viewer: the viewer password first
};

// The checks before anything is unpacked: the file exists, its name holds
// ".zip" and gives a plain, portable folder name N that is no program folder
// entry. A download named like A-12[1].zip gives the well A-12 and keeps its
// own name. Messages go to the sink; nothing when refused.
std::optional<RestorePlan> planRestore(const fs::path& archive, const fs::path& programFolder,
                                       const fs::path& into, MessageSink& sink);

// The passwords a restore tries, the likelier first.
std::vector<std::string> restorePasswords(const fs::path& programFolder, bool viewerFirst);

// An unpacked well waiting to be put in place; removed unless installed.
class ExtractedWell {
public:
    ExtractedWell() = default;
    ~ExtractedWell();
    ExtractedWell(const ExtractedWell&) = delete;
    ExtractedWell& operator=(const ExtractedWell&) = delete;
    ExtractedWell(ExtractedWell&& o) noexcept : folder_(std::move(o.folder_)) { o.folder_.clear(); }

    const fs::path& folder() const { return folder_; }
    void reset(fs::path folder) { folder_ = std::move(folder); }
    fs::path release() {
        fs::path f = std::move(folder_);
        folder_.clear();
        return f;
    }

private:
    fs::path folder_;
};

// Unpacks into a fresh folder beside the target and checks that N.hdr and
// N.well are there. The target is not touched.
ArchiveStatus extractWell(const RestorePlan& plan, const std::vector<std::string>& passwords,
                          ExtractedWell& out, const ArchiveProgress& progress = {});

enum class InstallOutcome { Installed, Declined, Failed };
struct InstallResult {
    InstallOutcome outcome = InstallOutcome::Failed;
    fs::path wellfile; // the restored depth-record file
};
// Puts the unpacked well in place. An existing {folder}/N is replaced only
// under its well lock (held by another program: the busy message, nothing
// changed) and after the question, by swapping the two folders in one
// rename; the old one is then removed.
InstallResult installWell(const RestorePlan& plan, ExtractedWell& well, MessageSink& sink);

// The question asked before an existing well is replaced.
std::string replaceWellQuestion(const std::string& name);

struct RestoreResult {
    bool restored = false;
    fs::path wellfile;
    ArchiveStatus status; // why not, when it failed while unpacking
};
// The whole restore without a window: plan, unpack, install. Failures are
// told to the sink and logged ("RestoreWell").
RestoreResult restoreArchive(const fs::path& archive, const fs::path& programFolder, const fs::path& into,
                             MessageSink& sink, const ArchiveProgress& progress = {});

} // namespace vt::archive

namespace vt {
using namespace vt::archive;
} // namespace vt
