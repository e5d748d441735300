#pragma once
// What the reports need of the open wellfile: its folder, the identification
// written into the documents and the program folder holding the blanks. The
// caller builds it when the command starts, so a report is always tied to the
// wellfile it began with.

#include <filesystem>
#include <string>

#include "wellfile/wellfile.h"

namespace vt::reports {

namespace fs = std::filesystem;

struct ReportWell {
    fs::path directory;     // the wellfile directory; empty when no wellfile is open
    std::string wellName;   // the header's well name, cleaned
    std::string location;   // the well location text
    std::string company;    // cleaned
    std::string uwi;        // the unique well identifier, cleaned
    std::string depthUnits; // the header's depth units field
    fs::path programFolder; // holds the `blanks` folder

    bool isOpen() const { return !directory.empty(); }
};

// The open log's identification; `location` is the well location text.
ReportWell reportWellFrom(const WellModel& m, std::string location, fs::path programFolder);

// The wellfile's `records` folder, found without regard to case ("Records"
// made on another installation is the same folder); `records` when there is none.
fs::path recordsFolder(const fs::path& wellDirectory);
// The same, created when missing. Throws IoError.
fs::path ensureRecordsFolder(const fs::path& wellDirectory);
// The program folder's `blanks` folder, found without regard to case.
fs::path blanksFolder(const fs::path& programFolder);

// A document another program holds open: an office lock file beside it
// (".~lock.NAME#", or "~$NAME").
bool openElsewhere(const fs::path& document);
std::string openElsewhereMessage(const fs::path& document);

// The characters after the last '\', '/', ':' or '.' of the text (the whole
// text when it has none): the wellfile's folder name for its directory.
std::string lastPathPart(std::string_view path);

} // namespace vt::reports

namespace vt {
using namespace vt::reports;
} // namespace vt
