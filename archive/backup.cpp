/*
 * Makes and restores well backup archives. For making, backupContents picks what goes in,
 * backupArchivePath names the archive in the send folder and makeBackupArchive writes it;
 * makeViewerCopy stages a viewer copy in send, and copyBackup copies a finished archive elsewhere.
 * restoreArchive chains planRestore, restorePasswords, extractWell and installWell in that order.
 * The archive is unpacked into a fresh folder beside the target and only then renamed or swapped
 * into place, so a failed or declined restore leaves the existing well as it was. Errors other
 * than cancelling go to the error log.
 */
#include "archive/backup.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

#include "archive/archive_passwords.h"
#include "wellfile/atomic_file.h"
#include "wellfile/error_log.h"
#include "wellfile/file_copy.h"
#include "wellfile/file_io.h"
#include "wellfile/file_names.h"
#include "wellfile/numbers.h"
#include "wellfile/text_fields.h"
#include "wellfile/well_lock.h"

namespace vt::archive {
namespace {

constexpr const char* kRestoreLabel = "RestoreWell";

// A rename that never replaces an existing entry.
bool renameNoReplace(const fs::path& from, const fs::path& to) {
    // Linux renameat2 with RENAME_NOREPLACE fails with errno set instead of overwriting;
    // installWell reads that errno.
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
}

// The location text as the archive name takes it: line feeds, form feeds and
// NULs removed, blanks trimmed.
std::string cleanLocation(const std::string& s) {
    return cleanText(s);
}

std::size_t findNoCase(const std::string& s, std::string_view what) {
    // Both sides are upper-cased in ASCII only, so the index found is also valid in s.
    return toUpperAscii(s).find(toUpperAscii(what));
}

} // namespace

ArchiveContents backupContents(BackupKind kind, bool pictures) {
    ArchiveContents c;
    // Name patterns of files no backup carries: scratch files, printed logs
    // and earlier archives.
    c.exclusions = {"*.tmp", "*.pdf", "*.zip"};
    // Editor backups keep only the three exclusions. Viewer backups also leave out records, and
    // without pictures they stay in the top folder and drop bitmaps.
    if (kind == BackupKind::Viewer) {
        c.exclusions.push_back("records");
        if (!pictures) {
            c.recursive = false;
            c.exclusions.push_back("bitmaps");
        }
    }
    return c;
}

fs::path backupArchivePath(const fs::path& programFolder, const fs::path& folder, BackupKind kind) {
    // A folder given with a trailing separator has an empty filename, so its parent's name is
    // used: "/w/A-12/" and "/w/A-12" both give send/A-12.zip, or A-12.zip.Viewer for a viewer
    // backup.
    const std::string n =
        folder.filename().empty() ? folder.parent_path().filename().string() : folder.filename().string();
    return programFolder / "send" / (n + (kind == BackupKind::Viewer ? ".zip.Viewer" : ".zip"));
}

BackupResult makeBackupArchive(const fs::path& folder, const fs::path& programFolder, BackupKind kind,
                               bool pictures, const std::string& password, const ArchiveProgress& progress) {
    BackupResult r;
    r.archive = backupArchivePath(programFolder, folder, kind);
    std::error_code ec;
    fs::create_directories(r.archive.parent_path(), ec);
    if (ec) {
        r.status = {ArchiveError::WriteFailed, r.archive.parent_path().string() + ": " + ec.message()};
        return r;
    }
    removeLeftovers(r.archive.parent_path());
    r.status = makeArchive(folder, r.archive, password, backupContents(kind, pictures), progress);
    // A cancel is the user's choice and is not logged; the status is returned in every case.
    if (!r.status.ok() && r.status.error != ArchiveError::Cancelled)
        writeErrorLog("MakeBackup", 5, r.status.message());
    return r;
}

std::optional<fs::path> makeViewerCopy(const WellModel& m, const fs::path& programFolder,
                                       const std::string& location, MessageSink& sink,
                                       const RandomSource& random) {
    if (!m.isOpen()) return std::nullopt;
    const std::string loc = cleanLocation(location);
    if (loc.empty()) {
        // The depth record path is searched for CORE, ignoring case, to tell a core log from the
        // main well and pick the message.
        if (findNoCase(m.paths.depthRecord.string(), "CORE") != std::string::npos)
            sink.message("Please go back and open the main well (not the core), \n then backup to viewer.");
        else
            sink.message("Please enter a location for the main well in the header.");
        return std::nullopt;
    }
    // The copy is staged in a temporary folder of the send folder, never
    // among the wells: a killed backup leaves nothing a user sees, and the
    // next backup finds the same name free and makes the same archive name.
    const fs::path send = programFolder / "send";
    std::error_code ec;
    fs::create_directories(send, ec);
    removeLeftovers(send);
    fs::path stage;
    try {
        stage = makeUniqueFolder(send, "viewer");
    } catch (const IoError& e) {
        sink.message(std::string("The copy of the wellfile could not be made: ") + e.what());
        return std::nullopt;
    }
    // The copy is named from the location plus "_vw". An empty returned name means saveViewerCopy
    // failed, and the stage folder is removed so no half-made copy stays in send.
    const std::string name = saveViewerCopy(m, programFolder, loc + "_vw", sink, random, stage);
    if (name.empty()) {
        removeTree(stage);
        return std::nullopt;
    }
    return stage / name;
}

BackupCopy copyBackup(const fs::path& archive, const fs::path& targetFolder, const std::string& drive,
                      const CopyProgress& progress) {
    BackupCopy r;
    const std::string where = drive.empty() ? targetFolder.string() : drive;
    const fs::path target = targetFolder / archive.filename();
    std::error_code ec;
    // Copying onto itself is refused when the paths match ignoring case or the target folder is
    // the archive's own folder. fs::equivalent reports an error through ec and returns false,
    // which leaves the check to the path test.
    if (toUpperAscii(target.lexically_normal().string()) ==
            toUpperAscii(archive.lexically_normal().string()) ||
        fs::equivalent(targetFolder, archive.parent_path(), ec)) {
        r.outcome = CopyOutcome::SameAsArchive;
        r.message =
            "There already is a backup in the 'send' directory.\nPlease choose a different file destination.";
        return r;
    }
    const auto size = fileSize(archive);
    if (!size) {
        r.message = "The backup " + archive.string() + " is not there any more.";
        return r;
    }
    // When the free space cannot be had, the copy is tried anyway.
    if (auto free = freeSpace(targetFolder); free && *free < *size) {
        r.outcome = CopyOutcome::TooBig;
        r.message = "The file is too big for drive " + where +
                    ".\nPlease, delete some files or try a different disk.";
        return r;
    }
    try {
        copyWholeFile(archive, target, progress);
    } catch (const CopyCancelled&) {
        r.outcome = CopyOutcome::Cancelled;
        return r;
    } catch (const std::exception& e) {
        writeErrorLog("MakeBackup", 9, e.what());
        r.message = e.what();
        return r;
    }
    r.outcome = CopyOutcome::Copied;
    r.copy = target;
    return r;
}

// ---- Restore ---------------------------------------------------------------

std::optional<RestorePlan> planRestore(const fs::path& archive, const fs::path& programFolder,
                                       const fs::path& into, MessageSink& sink) {
    RestorePlan plan;
    plan.archive = archive;
    std::string fileName = archive.filename().string();

    // A downloaded copy "well[1].zip" stands for "well.zip"; the user's file
    // keeps its name, only the well's name is taken without the bracket.
    const std::size_t open = fileName.find('[', 1);
    const std::size_t close = open == std::string::npos ? std::string::npos : fileName.find(']', open);
    std::error_code ec;
    if (close != std::string::npos) fileName = fileName.substr(0, open) + fileName.substr(close + 1);
    // symlink_status counts a dangling link as present.
    if (fs::symlink_status(plan.archive, ec).type() == fs::file_type::not_found) {
        sink.message("File does not exist.");
        return std::nullopt;
    }
    const std::size_t zip = findNoCase(fileName, ".ZIP");
    if (zip == std::string::npos) {
        sink.message("This is not a zip file.");
        return std::nullopt;
    }
    // The well name is everything before the first ".ZIP" in any case, so "A-12.zip.Viewer" gives
    // A-12 and a viewer backup.
    plan.name = fileName.substr(0, zip);
    if (!isPortableFolderName(plan.name) || isProgramFolderEntry(plan.name)) {
        sink.message("The archive's name \"" + fileName +
                     "\" gives no well name that can be a folder of its own; "
                     "please rename the archive (for example A-12.zip).");
        return std::nullopt;
    }
    plan.viewer = endsWithNoCase(fileName, ".Viewer");
    // An empty into means the well goes straight into the program folder.
    const fs::path folder = into.empty() ? programFolder : into;
    fs::create_directories(programFolder / "recv", ec);
    plan.target = folder / plan.name;
    return plan;
}

std::vector<std::string> restorePasswords(const fs::path& programFolder, bool viewerFirst) {
    std::vector<std::string> out;
    // A password that cannot be had is logged and skipped, so the list may hold one password or
    // none. Asking for the editor password may create editor.key.
    auto add = [&](auto getter) {
        try {
            out.push_back(getter(programFolder));
        } catch (const std::exception& e) {
            writeErrorLog(kRestoreLabel, 7, e.what());
        }
    };
    if (viewerFirst) {
        add(viewerPassword);
        add(editorPassword);
    } else {
        add(editorPassword);
        add(viewerPassword);
    }
    return out;
}

ExtractedWell::~ExtractedWell() {
    removeTree(folder_);
}

ArchiveStatus extractWell(const RestorePlan& plan, const std::vector<std::string>& passwords,
                          ExtractedWell& out, const ArchiveProgress& progress) {
    const fs::path parent = plan.target.parent_path();
    std::error_code ec;
    fs::create_directories(parent, ec);
    if (ec) return {ArchiveError::WriteFailed, parent.string() + ": " + ec.message()};
    removeLeftovers(parent);
    try {
        // The unpack folder sits beside the target, so the later rename or swap stays within one
        // folder.
        out.reset(makeUniqueFolder(parent, "restore-" + plan.name));
    } catch (const std::exception& e) {
        return {ArchiveError::WriteFailed, e.what()};
    }
    ExtractOptions options;
    options.passwords = passwords;
    ArchiveStatus s = extractArchive(plan.archive, out.folder(), options, progress);
    if (!s.ok()) {
        removeTree(out.release());
        return s;
    }
    // A successful unpack must also hold NAME.hdr and NAME.well, matched ignoring case, or the
    // archive is reported as damaged.
    if (!fileExists(resolveNoCase(out.folder() / (plan.name + ".hdr"))) ||
        !fileExists(resolveNoCase(out.folder() / (plan.name + ".well")))) {
        removeTree(out.release());
        return {ArchiveError::Damaged,
                "it holds no well " + plan.name + " (" + plan.name + ".hdr and " + plan.name + ".well)"};
    }
    return {};
}

std::string replaceWellQuestion(const std::string& name) {
    return "There is a well " + name +
           " already. Do you want to replace it with the well in the archive?\n"
           "(The files of the existing well " +
           name + " are removed.)";
}

InstallResult installWell(const RestorePlan& plan, ExtractedWell& well, MessageSink& sink) {
    InstallResult r;
    if (well.folder().empty()) return r;
    // The unpacked folder was private while it filled; the well is an ordinary folder.
    std::error_code ec;
    fs::permissions(well.folder(),
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec,
                    ec);
    fs::path target = plan.target;
    // EEXIST or ENOTEMPTY means a well of this name is already there; any other error stops with
    // nothing changed.
    if (!renameNoReplace(well.folder(), target)) {
        if (errno != EEXIST && errno != ENOTEMPTY) {
            const std::string why = std::strerror(errno);
            writeErrorLog(kRestoreLabel, 8, target.string() + ": " + why);
            sink.message("The well could not be put in place (" + target.string() + ": " + why + ").");
            return r;
        }
        // The well being replaced may be open in another program that is
        // changing it: its lock is held from before the question to the end.
        std::unique_ptr<WellLock> lock;
        try {
            // The lock is taken before asking, so the well cannot be changed elsewhere between the
            // answer and the swap.
            lock = std::make_unique<WellLock>(target);
        } catch (const IoError& e) {
            sink.message(e.what());
            return r;
        }
        if (!sink.askYesNo(replaceWellQuestion(plan.name))) {
            r.outcome = InstallOutcome::Declined;
            return r;
        }
        // Both folders stay whole: one rename swaps them.
        if (!exchangeFolders(well.folder(), target)) {
            const std::string why = std::strerror(errno);
            writeErrorLog(kRestoreLabel, 8, target.string() + ": " + why);
            sink.message("The well could not be replaced (" + target.string() + ": " + why +
                         "); it is unchanged.");
            return r;
        }
        syncFolder(target.parent_path());
        removeTree(well.release()); // now the old well
    } else {
        // The folder is now the installed well, so it is released rather than removed.
        well.release();
        syncFolder(target.parent_path());
    }
    r.outcome = InstallOutcome::Installed;
    // The result names the resolved depth record of the well log in its new folder.
    r.wellfile = LogPaths::forDirectory(target, LogKind::Well).resolved().depthRecord;
    return r;
}

RestoreResult restoreArchive(const fs::path& archive, const fs::path& programFolder, const fs::path& into,
                             MessageSink& sink, const ArchiveProgress& progress) {
    RestoreResult r;
    auto plan = planRestore(archive, programFolder, into, sink);
    if (!plan) return r;
    ExtractedWell well;
    r.status = extractWell(*plan, restorePasswords(programFolder, plan->viewer), well, progress);
    if (!r.status.ok()) {
        // Cancelling is silent; other failures are logged and shown.
        if (r.status.error != ArchiveError::Cancelled) {
            writeErrorLog(kRestoreLabel, 7, r.status.message());
            sink.message("Error restoring well: " + r.status.message());
        }
        return r;
    }
    const InstallResult installed = installWell(*plan, well, sink);
    // A declined or failed install leaves restored false while the status stays ok.
    if (installed.outcome != InstallOutcome::Installed) return r;
    r.restored = true;
    r.wellfile = installed.wellfile;
    return r;
}

} // namespace vt::archive
