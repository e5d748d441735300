#pragma once
// The synopsis: a one-page summary of the well header as plain text and as a
// rich-text copy with its headings in bold.

#include <filesystem>
#include <string>
#include <vector>

#include "export/rtf_writer.h"

namespace vt {

namespace fs = std::filesystem;
struct WellModel;

struct SynopsisText {
    std::string text;          // UTF-8, CR LF line ends
    std::vector<RtfBold> bold; // the headings that were written
};
SynopsisText SynopsisOf(const WellModel& m);

struct SynopsisFiles {
    fs::path text;           // records/Synopsis.txt in the wellfile's folder
    fs::path rtf;            // records/Synopsis.rtf
    fs::path destinationRtf; // Synopsis.rtf in the destination folder
};
// Writes the three files (the text file in Windows-1252), each through a
// temporary file. Throws IoError; files already written stay.
SynopsisFiles Exportsynopsis(const WellModel& m, const fs::path& destination);

} // namespace vt
