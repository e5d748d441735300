#pragma once
// The one date rule of the header's date fields: a wellfile in feet shows its
// day-first dates ("dd/mm/yyyy", optionally followed by a time or a note)
// month first. The printed header and the synopsis both show dates by it.

#include <optional>
#include <string>
#include <string_view>

namespace vt::wellfile {

// "dd/mm/yyyy..." with its first two fields swapped ("mm/dd/yyyy...", what
// follows the year kept as it is); nothing for a text that does not begin
// with two digits, "/", two digits, "/" and the year's first digit.
std::optional<std::string> monthFirstDate(std::string_view text);

} // namespace vt::wellfile

namespace vt {
using namespace vt::wellfile;
} // namespace vt
