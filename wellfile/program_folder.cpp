/*
 * Picks the user's program folder from the environment and finds the installed data.
 * ensureProgramFolder then creates the folder and its subfolders, copies in any missing data
 * files, and points the error log there.
 */
#include "wellfile/program_folder.h"

#include <cstdlib>

#include "wellfile/error_log.h"

#ifndef VT_INSTALLED_DATA_DIR
#define VT_INSTALLED_DATA_DIR ""
#endif
#ifndef VT_SOURCE_DATA_DIR
#define VT_SOURCE_DATA_DIR ""
#endif

namespace vt::wellfile {

fs::path programFolderPath() {
    // An empty variable counts as unset, so an empty VELTRUM_HOME falls through to XDG_DATA_HOME.
    if (const char* home = std::getenv("VELTRUM_HOME"); home && *home) return fs::path(home);
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "veltrum";
    const char* user = std::getenv("HOME");
    // Without HOME the folder becomes /tmp/.local/share/veltrum.
    return fs::path(user && *user ? user : "/tmp") / ".local" / "share" / "veltrum";
}

fs::path installedDataPath() {
    std::error_code ec;
    // Beside the program first ({prefix}/bin -> {prefix}/share/veltrum), so a
    // package installed under another prefix than the build's finds its own data.
    if (const fs::path exe = fs::read_symlink("/proc/self/exe", ec); !ec) {
        // An executable at /opt/x/bin/prog gives /opt/x/share/veltrum; this is used only when that
        // folder exists.
        const fs::path p = exe.parent_path().parent_path() / "share" / "veltrum";
        if (fs::is_directory(p, ec)) return p;
    }
    // The macro defaults to "", which the empty check skips.
    if (fs::path p = VT_INSTALLED_DATA_DIR; !p.empty() && fs::is_directory(p, ec)) return p;
    // This result may be empty, and ensureProgramFolder then copies nothing.
    return fs::path(VT_SOURCE_DATA_DIR);
}

fs::path ensureProgramFolder() {
    const fs::path folder = programFolderPath();
    std::error_code ec;
    fs::create_directories(folder, ec);
    for (const char* sub : {"send", "recv", "ClientLogos"})
        fs::create_directories(folder / sub, ec);
    const fs::path data = installedDataPath();
    if (!data.empty() && fs::is_directory(data, ec)) {
        // Each call takes an error_code, so none throws. The walk ends when the iterator reports
        // an error or reaches the end.
        for (auto it = fs::recursive_directory_iterator(data, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            // Each entry lands at the same relative place under the folder. A file that already
            // exists there is left untouched.
            const fs::path rel = fs::relative(it->path(), data, ec);
            const fs::path target = folder / rel;
            if (it->is_directory(ec))
                fs::create_directories(target, ec);
            else if (!fs::exists(target, ec))
                fs::copy_file(it->path(), target, ec);
        }
    }
    // The error log is set only after the folder exists.
    ErrorLog::instance().setFile(folder / "errorlog.txt");
    return folder;
}

} // namespace vt::wellfile
