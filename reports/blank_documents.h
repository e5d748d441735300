#pragma once
// The blank documents of the program folder's `blanks` folder, made by this
// code: the well report (.docx), the expense sheet and the fax and hub AM/PM
// report templates (.xlsx). Each is laid out as a real report with labelled
// boxes; the boxes the program fills are the cells the reports write.

#include <filesystem>
#include <string>
#include <vector>

#include "reports/zip_parts.h"

namespace vt::reports {

namespace fs = std::filesystem;

struct BlankDocument {
    std::string fileName; // "report.blank.fax.xlsx"
    Package package;
};

// The four blanks, in a fixed order.
std::vector<BlankDocument> blankDocuments();

// Writes the blanks into `folder` (created when missing), replacing files of
// the same names; returns their paths.
std::vector<fs::path> writeBlankDocuments(const fs::path& folder);

} // namespace vt::reports

namespace vt {
using namespace vt::reports;
} // namespace vt
