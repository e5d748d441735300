#pragma once
// The client litho file: every lithology description of the well log in depth
// order, in long hand from the dictionary, each after its depth interval.

#include <filesystem>
#include <string>
#include <string_view>

#include "wellfile/dictionary.h"

namespace vt::exports {

namespace fs = std::filesystem;

class LithoDescriptionExport {
public:
    explicit LithoDescriptionExport(const Dictionary& dictionary) : dict_(dictionary) {}

    fs::path Well;    // the depth-record file of the well log
    fs::path OutFile; // the file written (Windows-1252)

    // Writes the descriptions of the depth steps from start to stop. Returns
    // the bytes written. Throws IoError.
    std::uint64_t createBriscoFile(float startDepth, float stopDepth);

    // One description as written: the depth part (when the interval is not 0
    // to 0), two blanks and the tidied long-hand text.
    std::string reportText(float top, float bottom, std::string_view description) const;

private:
    // A copy: converting a line may touch the table's state, never the
    // window's dictionary.
    mutable Dictionary dict_;
};

} // namespace vt::exports

namespace vt {
using namespace vt::exports;
} // namespace vt
