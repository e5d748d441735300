/*
 * Cleans stored fields: cleanText drops line feeds, form feeds and NULs, then trimBlanks cuts only
 * spaces at both ends, so tabs stay.
 */
#include "wellfile/text_fields.h"

namespace vt::wellfile {

std::string cleanText(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (char c : text)
        if (c != '\n' && c != '\f' && c != '\0') kept += c;
    return trimBlanks(kept);
}

std::string trimBlanks(std::string_view text) {
    auto b = text.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    auto e = text.find_last_not_of(' ');
    // For "  ab " b is 2 and e is 3, so e - b + 1 = 2 characters, giving "ab".
    return std::string(text.substr(b, e - b + 1));
}

std::string directoryOfPath(std::string_view path) {
    auto p = path.rfind('/');
    return p == std::string_view::npos ? std::string() : std::string(path.substr(0, p));
}

} // namespace vt::wellfile
