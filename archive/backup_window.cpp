/*
 * Runs the main window's backup and restore commands. Each command gets its password, then hands
 * the slow step (making, unpacking or copying an archive) to NotifyUser::runWith, which runs it on
 * a worker thread, and turns the returned status into a message on the sink. A finished backup
 * archive goes to offerBackupCopy, which loops over the copy dialog. A restore goes plan, password
 * list, extract, install, and returns the installed depth-record file. A Cancel in the notice ends
 * each command without a message.
 */
#include "archive/backup_window.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

#include "archive/archive_passwords.h"
#include "archive/backup.h"
#include "archive/copy_to_drive_dialog.h"
#include "archive/notify_user_window.h"
#include "wellfile/error_log.h"
#include "wellfile/file_io.h"
#include "wellfile/file_names.h"
#include "widgets/qt_text.h"

namespace vt::archive {
namespace {

// A drive counts as removable only by its mount path prefix; for these the user is asked to insert
// a disk before the copy starts.
bool isRemovable(const QString& drive) {
    return drive.startsWith("/media/") || drive.startsWith("/mnt/") || drive.startsWith("/run/media/");
}

void makeAndOffer(QWidget* parent, const fs::path& folder, const fs::path& programFolder, BackupKind kind,
                  bool pictures, const std::string& password, MessageSink& sink) {
    // The lambda captures by reference, which holds because runWith returns only after the work on
    // the notice's thread has ended.
    const BackupResult made = NotifyUser::runWith<BackupResult>(parent, [&](const WorkProgress& p) {
        return makeBackupArchive(folder, programFolder, kind, pictures, password, p);
    });
    // Cancel in the notice ends the command with no message and no copy offer.
    if (made.status.error == ArchiveError::Cancelled) return;
    if (!made.status.ok()) {
        sink.message("Error creating backup: " + made.status.message());
        return;
    }
    offerBackupCopy(parent, made.archive, sink);
}

} // namespace

void offerBackupCopy(QWidget* parent, const fs::path& archive, MessageSink& sink) {
    // The archive size turns copied bytes into the notice's 0..1 fraction. When the size cannot be
    // read, 1 is used, which keeps the division defined.
    const double size = double(fileSize(archive).value_or(1));
    // A copy refused because the target is the archive's own folder reopens the dialog; every
    // other outcome ends the loop.
    for (;;) {
        CopyToDrive dialog(sink, parent);
        if (dialog.exec() != QDialog::Accepted) return; // the archive stays in the send folder
        const QString drive = dialog.drive();
        const std::string where = qt::toUtf8(drive);
        // The prompt comes before the copy, so the user can insert the medium while the message is
        // shown.
        if (isRemovable(drive)) sink.message("Please, insert a disk in drive " + where + " and click 'OK'.");
        const fs::path target = dialog.path();
        const BackupCopy copied = NotifyUser::runWith<BackupCopy>(parent, [&](const WorkProgress& p) {
            return copyBackup(archive, target, where,
                              [&](std::uint64_t done) { return p(double(done) / size); });
        });
        // The dialog is built anew on each pass, so it opens on the drive remembered from the pass
        // before.
        switch (copied.outcome) {
        case CopyOutcome::SameAsArchive:
            sink.message(copied.message);
            continue;
        case CopyOutcome::Copied:
            sink.message("Your file copy on " + where + " is finished: " + copied.copy.string() + ".");
            return;
        case CopyOutcome::Cancelled:
            return;
        // TooBig and Failed: copyBackup's message says why, and the archive stays in the send
        // folder.
        default:
            sink.message(copied.message);
            return;
        }
    }
}

void backUpToVT(QWidget* parent, const WellModel& m, const fs::path& programFolder, MessageSink& sink) {
    // Without an open wellfile there is nothing to back up; the command returns silently.
    if (!m.isOpen()) return;
    std::string password;
    try {
        // A password that cannot be obtained is logged under "MakeBackup" and ends the command
        // before any archive work.
        password = editorPassword(programFolder);
    } catch (const std::exception& e) {
        writeErrorLog("MakeBackup", 3, e.what());
        sink.message(std::string("Error creating backup: ") + e.what());
        return;
    }
    // The wellfile folder is the depth-record file's folder; an editor backup always includes the
    // pictures.
    makeAndOffer(parent, m.paths.depthRecord.parent_path(), programFolder, BackupKind::Editor, true, password,
                 sink);
}

void backUpToViewer(QWidget* parent, const WellModel& m, const fs::path& programFolder,
                    const std::string& location, MessageSink& sink) {
    if (!m.isOpen()) return;
    std::string password;
    try {
        password = viewerPassword(programFolder);
    } catch (const std::exception& e) {
        writeErrorLog("MakeBackup", 3, e.what());
        sink.message(std::string("Error creating backup: ") + e.what());
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The viewer copy is made in the foreground under a wait cursor; when it fails, its own
    // message has already gone to the sink.
    const auto copy = makeViewerCopy(m, programFolder, location, sink);
    QApplication::restoreOverrideCursor();
    if (!copy) return;
    // The pictures question comes only once the copy exists, so a refused copy asks nothing.
    const bool pictures = sink.askYesNo("Do you want to include bitmaps in your viewer file?");
    const BackupResult made = NotifyUser::runWith<BackupResult>(parent, [&](const WorkProgress& p) {
        return makeBackupArchive(*copy, programFolder, BackupKind::Viewer, pictures, password, p);
    });
    // The temporary copy is removed whatever the archive's outcome, before the status is looked
    // at.
    deleteViewerFiles(*copy);
    if (made.status.error == ArchiveError::Cancelled) return;
    if (!made.status.ok()) {
        sink.message("Error creating backup: " + made.status.message());
        return;
    }
    offerBackupCopy(parent, made.archive, sink);
}

fs::path runRestoreDialog(QWidget* parent, const fs::path& programFolder, MessageSink& sink,
                          const fs::path& archive) {
    fs::path file = archive;
    // A given archive skips the file dialog; that is how restoreAtStartup uses this function.
    if (file.empty()) {
        // Archives arrive in the program's send folder: the dialog starts there.
        std::error_code ec;
        const fs::path send = resolveNoCase(programFolder / "send");
        const QString start = fs::is_directory(send, ec) ? qt::fromPath(send) : QDir::homePath();
        const QString chosen = QFileDialog::getOpenFileName(parent, "Please Select a ZIP File", start,
                                                            "ZIP archives (*.zip *.ZIP);;All Files (*)");
        if (chosen.isEmpty()) return {};
        file = qt::toPath(chosen);
    }
    // A refused plan has already told the user why.
    const auto plan = planRestore(file, programFolder, {}, sink);
    if (!plan) return {};
    // An archive named .Viewer tries the viewer password first.
    const auto passwords = restorePasswords(programFolder, plan->viewer);
    // The unpacked folder is held by this object; when the function returns before installWell
    // takes it, it goes with `well`.
    ExtractedWell well;
    const ArchiveStatus s = NotifyUser::runWith<ArchiveStatus>(
        parent, [&](const WorkProgress& p) { return extractWell(*plan, passwords, well, p); });
    // A cancelled unpack returns quietly, with nothing installed.
    if (s.error == ArchiveError::Cancelled) return {};
    if (!s.ok()) {
        writeErrorLog("RestoreWell", 7, s.message());
        sink.message("Error restoring well: " + s.message());
        return {};
    }
    const InstallResult installed = installWell(*plan, well, sink);
    // Declined and Failed both return an empty path, which tells the caller there is nothing to
    // open.
    return installed.outcome == InstallOutcome::Installed ? installed.wellfile : fs::path();
}

fs::path restoreAtStartup(const fs::path& archive, const fs::path& programFolder, MessageSink& sink) {
    // There is no parent window, so the notice and the dialogs have no owner.
    return runRestoreDialog(nullptr, programFolder, sink, archive);
}

} // namespace vt::archive
