#pragma once
// Just enough JSON output for the command-line tool: objects, arrays, strings
// (escaped), numbers and booleans, written in order.

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "wellfile/numbers.h"

namespace vt::cli {

inline std::string jsonString(std::string_view s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += char(c);
            }
        }
    }
    return out + "\"";
}

inline std::string jsonNumber(double v) {
    if (!std::isfinite(v)) return "null";
    return GeneralNumber(v, 10);
}

} // namespace vt::cli
