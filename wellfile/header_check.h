#pragma once
// The check a log passes once, when it is opened, before any command or window
// works on it: the header record is whole, its depth range is finite, starts
// at zero or deeper, does not end above its start, spans no more depth steps
// than a create allows, and does not reach far past the steps the log's files
// hold (records and samples past the end of a file read as empty, so a file a
// little short is no damage). A damaged header is refused with one message
// naming the values it holds, instead of opening a log from 0 to 0 or reading
// far past its files.

#include <cstdint>
#include <filesystem>
#include <string>

#include "wellfile/header_record.h"

namespace vt::wellfile {

namespace fs = std::filesystem;

struct HeaderFacts {
    fs::path header;               // the header file, for the message
    std::uint64_t headerBytes = 0; // its size
    double step = 1;               // the depth step its scale and units give
    std::int64_t heldSteps = 0;    // steps the depth-record and curve files hold, the longest
};

// Empty when the log may be opened; otherwise the message for the user.
std::string headerProblem(const HeaderRecord& h, const HeaderFacts& facts);

// A depth as the header message shows it: "not a number" and "infinite" for
// values a damaged header may hold, else up to seven significant digits.
std::string headerDepthText(double v);

} // namespace vt::wellfile

namespace vt {
using namespace vt::wellfile;
} // namespace vt
