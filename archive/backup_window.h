#pragma once
// The backup and restore commands of the main window, one entry function each:
//   backUpToVT           File, Backup, "To VT"      editor archive of the open wellfile
//   backUpToViewer       File, Backup, "To Viewer"  viewer archive named after the location
//   runRestoreDialog   File, "Restore" (Ctrl+R)   restores an archive chosen in a file dialog
//   restoreAtStartup     VT_Viewer ARCHIVE           restores before the main window is up
// The archive is made or unpacked under the progress notice; a finished backup
// is offered to the copy dialog. The restores return the restored well log's
// depth-record file for the caller to open (empty when nothing was restored).

#include <filesystem>
#include <string>

#include "wellfile/messages.h"
#include "wellfile/wellfile.h"

class QWidget;

namespace vt::archive {

namespace fs = std::filesystem;

void backUpToVT(QWidget* parent, const WellModel& m, const fs::path& programFolder, MessageSink& sink);
// `location` is the well location text of the header (the caller formats it).
void backUpToViewer(QWidget* parent, const WellModel& m, const fs::path& programFolder,
                    const std::string& location, MessageSink& sink);

fs::path runRestoreDialog(QWidget* parent, const fs::path& programFolder, MessageSink& sink,
                          const fs::path& archive = {});
fs::path restoreAtStartup(const fs::path& archive, const fs::path& programFolder, MessageSink& sink);

// The copy step after a backup: the copy dialog until the user cancels, the
// copy is made, or it cannot be made.
void offerBackupCopy(QWidget* parent, const fs::path& archive, MessageSink& sink);

} // namespace vt::archive

namespace vt {
using namespace vt::archive;
} // namespace vt
