#pragma once
// The synopsis: a one-page summary of the well header as plain text and as a
// rich-text copy with its headings in bold.

#include <filesystem>
#include <string>
#include <vector>

#include "export/rtf_writer.h"

namespace vt::wellfile {
struct WellModel;
} // namespace vt::wellfile
namespace vt {
using namespace vt::wellfile;
} // namespace vt
namespace vt::exports {

namespace fs = std::filesystem;

struct SynopsisText {
    std::string text;          // UTF-8, CR LF line ends
    std::vector<RtfBold> bold; // the headings that were written
};
SynopsisText synopsisOf(const WellModel& m);

struct SynopsisFiles {
    fs::path text;           // records/Synopsis.txt in the wellfile's folder
    fs::path rtf;            // records/Synopsis.rtf
    fs::path destinationRtf; // Synopsis.rtf in the destination folder
};
// Writes the three files (the text file in Windows-1252), each through a
// temporary file. Throws IoError; files already written stay.
SynopsisFiles exportSynopsis(const WellModel& m, const fs::path& destination);

} // namespace vt::exports

namespace vt {
using namespace vt::exports;
} // namespace vt
