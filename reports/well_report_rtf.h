#pragma once
// The four rich-text documents of the well report, made from the stored grid
// files without any window: a title block, the grid lines, tab stops per
// document, the title bold, underlined and centred.

#include <filesystem>
#include <string>
#include <vector>

#include "reports/report_grid.h"
#include "reports/report_well.h"
#include "wellfile/messages.h"

namespace vt::reports {

namespace fs = std::filesystem;

// The title of document n ("FORMATION TOPS (m)" for document 2 in metres).
std::string wellReportTitle(int n, const UnitWords& units);
// The title block: title, blank line, the column headings, a rule, blank line (CR LF line ends).
std::string wellReportTitleBlock(int n, const UnitWords& units);
// The whole document: the title block and each grid-file line.
std::string wellReportRtf(int n, const UnitWords& units, const std::vector<std::string>& gridLines);

struct WellReportFile {
    int document = 0;
    fs::path path;
    bool written = false;
    std::string error; // why it was not written
};

// Makes the document of every grid file the wellfile holds into `folder`
// (created when missing), replacing files of the same names. A document that
// cannot be written, or is open in an office program, is reported in its
// entry and the others are still made.
// Nothing is made for a document without a grid file.
std::vector<WellReportFile> writeWellReportRtf(const fs::path& wellDirectory, const fs::path& folder,
                                               const UnitWords& units);

// "Create .RTF Reports" without a window: the documents of the stored grids
// into `folder` (the wellfile's records folder when empty), with the unit
// words of the well's depth units; failures are told to the user, and so is
// where the documents went.
std::vector<WellReportFile> generateWellReport(const ReportWell& well, MessageSink& sink,
                                               fs::path folder = {});

} // namespace vt::reports

namespace vt {
using namespace vt::reports;
} // namespace vt
