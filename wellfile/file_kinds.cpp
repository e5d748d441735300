#include "wellfile/file_kinds.h"

#include <sys/stat.h>

namespace vt::wellfile {
namespace {

// What is wrong with a file of this kind, or nothing for a plain file.
const char* kindProblem(mode_t mode) {
    if (S_ISREG(mode)) return nullptr;
    if (S_ISDIR(mode)) return " is a folder, not a file of the well; it is not opened";
    if (S_ISFIFO(mode)) return " is a named pipe, not a file of the well; it is not opened";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return " is a device, not a file of the well; it is not opened";
    return " is not a plain file of the well; it is not opened";
}

bool isInside(const fs::path& folder, const fs::path& p) {
    auto f = folder.begin();
    auto q = p.begin();
    for (; f != folder.end(); ++f, ++q)
        if (q == p.end() || *f != *q) return false;
    return q != p.end();
}

} // namespace

std::string refusedLogFile(const LogPaths& paths) {
    const fs::path dir =
        paths.depthRecord.has_parent_path() ? paths.depthRecord.parent_path() : fs::path(".");
    std::error_code ec;
    const fs::path realDir = fs::canonical(dir, ec);
    if (ec) return {}; // no folder: the open says what is missing
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!paths.ownsName(name)) continue;
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0) continue;
        if (S_ISLNK(st.st_mode)) {
            std::error_code lec;
            const fs::path target = fs::weakly_canonical(it->path(), lec);
            if (lec || !isInside(realDir, target))
                return name + " is a link to a file outside the well; it is not opened";
            // A link to nothing inside the folder is a missing file, as if it were not there.
            if (::stat(it->path().c_str(), &st) != 0) continue;
        }
        if (const char* problem = kindProblem(st.st_mode)) return name + problem;
    }
    return {};
}

} // namespace vt::wellfile
