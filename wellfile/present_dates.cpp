/*
 * Swaps the leading two-digit day and month fields and copies everything from the year on
 * unchanged.
 */
#include "wellfile/present_dates.h"

namespace vt::wellfile {

std::optional<std::string> monthFirstDate(std::string_view text) {
    // Reads past the end give '\0', so a text shorter than seven characters fails the check.
    auto at = [&](std::size_t i) { return i < text.size() ? text[i] : '\0'; };
    auto digit = [&](std::size_t i) { return at(i) >= '0' && at(i) <= '9'; };
    if (!(digit(0) && digit(1) && at(2) == '/' && digit(3) && digit(4) && at(5) == '/' && digit(6)))
        return std::nullopt;
    return std::string(text.substr(3, 2)) + "/" + std::string(text.substr(0, 2)) + "/" +
           std::string(text.substr(6));
}

} // namespace vt::wellfile
