#pragma once
// The program folder: the user's own copy of the program's data files
// (vt.dic, errorlog.txt, send, recv, ClientLogos, blanks, manual, symbol
// pictures). It is $VELTRUM_HOME when set, else $XDG_DATA_HOME/veltrum, else
// ~/.local/share/veltrum; on first use it is created and seeded from the
// installed data, and files the user already has are never overwritten.

#include <filesystem>

namespace vt::wellfile {

namespace fs = std::filesystem;

fs::path programFolderPath();
// Where the installed data lives: share/veltrum beside the program's bin
// folder, else the build's install prefix, else the source tree's data/.
fs::path installedDataPath();
// Creates the folder and its send, recv and ClientLogos subfolders, copies in
// whatever of the installed data is missing, and points the error log at it.
// Returns the folder.
fs::path ensureProgramFolder();

} // namespace vt::wellfile

namespace vt {
using namespace vt::wellfile;
} // namespace vt
