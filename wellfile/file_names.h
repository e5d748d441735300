#pragma once
// Names of the files of a log.
//
// Wellfiles come from Windows, where "A-12.Dbases" and "A-12.dbases" are the
// same file. Every name is therefore looked up without regard to (ASCII) case,
// an exact match preferred; a file that does not exist yet is written with the
// capitalisation the program always used.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vt::wellfile {

namespace fs = std::filesystem;

bool equalsNoCase(std::string_view a, std::string_view b);
bool startsWithNoCase(std::string_view s, std::string_view prefix);
bool endsWithNoCase(std::string_view s, std::string_view suffix);
std::string toUpperAscii(std::string_view s);

// The one rule for the name of a new well (Create, Save As, the command line):
// empty when `name` may be a well's folder, else what to tell the user. A
// period is refused, since the well's files are named "{well}.{extension}".
std::string wellNameProblem(std::string_view name);

// The existing file whose name equals p's without regard to case (p itself when
// it exists), or p unchanged when there is none.
fs::path resolveNoCase(const fs::path& p);

enum class LogKind { Well, Core };

// The two base paths of one log: every other file name appends to them.
struct LogPaths {
    fs::path header;      // {dir}/{name}.hdr  or {dir}/{name}.hdrc{core}
    fs::path depthRecord; // {dir}/{name}.well or {dir}/{name}.core{core}

    static LogPaths forDirectory(const fs::path& dir, LogKind kind, int core = 0);
    // Resolves both against the files present.
    LogPaths resolved() const;

    // depth-record path + extension, resolved without regard to case.
    fs::path file(std::string_view ext) const;
    // header path + suffix ("V2", "V3"), resolved likewise.
    fs::path headerFile(std::string_view suffix) const;

    // Every existing file that belongs to this log: the header and its two
    // supplements and the depth-record file with every extension appended to it.
    // Files of other logs in the same folder (core 1 vs core 10) are not included.
    std::vector<fs::path> existingFiles() const;
    // Whether a name in the log's folder is one of those files' names.
    bool ownsName(std::string_view name) const;
};

} // namespace vt::wellfile

namespace vt {
using namespace vt::wellfile;
} // namespace vt
