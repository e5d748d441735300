/*
 * Checks that an extension is a dot followed by 1 to 15 ASCII letters or digits.
 */
#include "wellfile/curve_names.h"

namespace vt::wellfile {

bool isCurveExtension(std::string_view ext) {
    if (ext.size() < 2 || ext.size() > kMaxCurveExtension || ext[0] != '.') return false;
    for (char c : ext.substr(1)) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit) return false;
    }
    return true;
}

} // namespace vt::wellfile
