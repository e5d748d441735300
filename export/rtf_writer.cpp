#include "export/rtf_writer.h"

#include <algorithm>
#include <cstdint>

namespace vt {
namespace {

// Decodes one UTF-8 character at i (a malformed byte reads as itself, Latin-1).
char32_t nextChar(std::string_view s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + std::size_t(len) > s.size()) {
        ++i;
        return b;
    }
    char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k < len; ++k) {
        const auto cont = static_cast<unsigned char>(s[i + std::size_t(k)]);
        if ((cont >> 6) != 2) {
            ++i;
            return b;
        }
        c = (c << 6) | (cont & 0x3F);
    }
    i += std::size_t(len);
    return c;
}

void unicodeEscape(std::string& out, char32_t c) {
    auto one = [&](std::uint16_t u) { out += "\\u" + std::to_string(static_cast<std::int16_t>(u)) + "?"; };
    if (c > 0xFFFF) {
        c -= 0x10000;
        one(static_cast<std::uint16_t>(0xD800 + (c >> 10)));
        one(static_cast<std::uint16_t>(0xDC00 + (c & 0x3FF)));
    } else {
        one(static_cast<std::uint16_t>(c));
    }
}

} // namespace

std::string RtfDocument(std::string_view text, const std::vector<RtfBold>& boldRanges) {
    std::vector<bool> bold(text.size(), false);
    for (const auto& r : boldRanges)
        for (std::size_t i = r.offset; i < r.offset + r.length && i < text.size(); ++i) bold[i] = true;

    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fmodern\\fcharset0 Courier New;}}\r\n"
                      "\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1134\\margb1134\r\n"
                      "\\pard\\plain\\f0\\fs18 ";
    bool on = false;
    for (std::size_t i = 0; i < text.size();) {
        if (bold[i] != on) {
            on = bold[i];
            out += on ? "\\b " : "\\b0 ";
        }
        const char ch = text[i];
        if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            continue;
        }
        if (ch == '\n') {
            out += "\\par\r\n";
            ++i;
            continue;
        }
        if (ch == '\\' || ch == '{' || ch == '}') {
            out += '\\';
            out += ch;
            ++i;
            continue;
        }
        const char32_t c = nextChar(text, i);
        if (c < 0x20) continue;
        if (c < 0x80) out += static_cast<char>(c);
        else unicodeEscape(out, c);
    }
    if (on) out += "\\b0 ";
    out += "\\par\r\n}\r\n";
    return out;
}

} // namespace vt
