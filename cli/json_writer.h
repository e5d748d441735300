#pragma once
// Just enough JSON output for the command-line tool: objects, arrays, strings
// (escaped), numbers and booleans, written in order.

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "wellfile/cp1252.h"
#include "wellfile/numbers.h"

namespace vt::cli {

// Length of the valid UTF-8 sequence at the start of `s`, 0 when there is none.
inline std::size_t utf8SequenceLength(std::string_view s) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = b(0);
    std::size_t n = c < 0x80                   ? 1
                    : (c >= 0xC2 && c <= 0xDF) ? 2
                    : (c >= 0xE0 && c <= 0xEF) ? 3
                    : (c >= 0xF0 && c <= 0xF4) ? 4
                                               : 0;
    if (n == 0 || n > s.size()) return 0;
    for (std::size_t i = 1; i < n; ++i)
        if ((b(i) & 0xC0) != 0x80) return 0;
    if (n == 3 && ((c == 0xE0 && b(1) < 0xA0) || (c == 0xED && b(1) > 0x9F))) return 0; // overlong, surrogate
    if (n == 4 && ((c == 0xF0 && b(1) < 0x90) || (c == 0xF4 && b(1) > 0x8F))) return 0;
    return n;
}

// A JSON string. Names from the disk (folders and files of a wellfile made on
// Windows) may hold Windows-1252 bytes: a byte that is not valid UTF-8 is read
// as Windows-1252, so the output is always valid UTF-8.
inline std::string jsonString(std::string_view in) {
    std::string s;
    for (std::size_t i = 0; i < in.size();) {
        const std::size_t n = utf8SequenceLength(in.substr(i));
        if (n > 0) {
            s.append(in.substr(i, n));
            i += n;
        } else {
            s += cp1252ToUtf8(in.substr(i, 1));
            ++i;
        }
    }
    std::string out = "\"";
    for (unsigned char c : s) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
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
    return generalNumber(v, 10);
}

} // namespace vt::cli
