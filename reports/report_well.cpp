/*
 * Builds the ReportWell snapshot of an open wellfile and supplies the folder paths and office lock
 * checks that the report code shares.
 */
#include "reports/report_well.h"

#include "wellfile/file_io.h"
#include "wellfile/file_names.h"
#include "wellfile/header_record.h"
#include "wellfile/numbers.h"
#include "wellfile/text_fields.h"

namespace vt::reports {

ReportWell reportWellFrom(const WellModel& m, std::string location, fs::path programFolder) {
    ReportWell w;
    // A model with no open wellfile gives a default-constructed ReportWell.
    if (!m.isOpen()) return w;
    // The wellfile directory is taken as the folder holding the depth record file.
    w.directory = m.paths.depthRecord.parent_path();
    w.wellName = m.header.text(hdr::WellName);
    w.location = cleanText(location);
    w.company = m.header.text(hdr::Company);
    w.uwi = m.header.text(hdr::Uwi);
    w.depthUnits = m.header.depthUnits();
    w.programFolder = std::move(programFolder);
    return w;
}

fs::path recordsFolder(const fs::path& wellDirectory) {
    return resolveNoCase(wellDirectory / "records");
}

fs::path ensureRecordsFolder(const fs::path& wellDirectory) {
    const fs::path records = recordsFolder(wellDirectory);
    std::error_code ec;
    // An existing folder is returned untouched. Otherwise any missing parents are made too, and a
    // failure throws IoError with the system's reason.
    if (fs::is_directory(records, ec)) return records;
    fs::create_directories(records, ec);
    if (ec) throw IoError("Cannot make the folder " + records.string() + ": " + ec.message());
    return records;
}

fs::path blanksFolder(const fs::path& programFolder) {
    return resolveNoCase(programFolder / "blanks");
}

bool openElsewhere(const fs::path& document) {
    const std::string name = document.filename().string();
    const fs::path folder = document.parent_path();
    // Office suites leave these lock files beside a document they hold open: report.docx counts as
    // held while .~lock.report.docx# or ~$report.docx exists.
    for (const std::string& lock : {".~lock." + name + "#", "~$" + name})
        if (fileExists(resolveNoCase(folder / lock))) return true;
    return false;
}

std::string openElsewhereMessage(const fs::path& document) {
    return "The document " + document.filename().string() +
           " is open in another program. Please close it there first, then try again.";
}

std::string lastPathPart(std::string_view path) {
    // Cuts after the last backslash, slash, colon or dot: "C:\wells\A1" gives "A1", and a path
    // with none of these comes back whole.
    const std::size_t at = path.find_last_of("\\/:.");
    return std::string(at == std::string_view::npos ? path : path.substr(at + 1));
}

} // namespace vt::reports
