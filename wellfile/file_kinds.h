#pragma once
// The files of a log must be plain files of its own folder. A symbolic link
// that leads out of the folder would let an import or a curve tool write into
// someone else's file; a named pipe or a device would hang every reader; a
// folder under a file's name reads as nothing. Such a log is not opened.

#include <string>

#include "wellfile/file_names.h"

namespace vt::wellfile {

// The first file of the log that is not a plain file of its folder, told in
// one sentence with its name ("D.well.GAMMA is a link to a file outside the
// well; it is not opened"), or "" when every file is sound. Links that stay
// inside the folder are judged by what they lead to. Nothing is opened.
std::string refusedLogFile(const LogPaths& paths);

} // namespace vt::wellfile

namespace vt {
using namespace vt::wellfile;
} // namespace vt
