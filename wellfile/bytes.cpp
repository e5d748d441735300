#include "wellfile/bytes.h"

#include <cstring>

#include "wellfile/cp1252.h"
#include "wellfile/text_fields.h"

namespace vt::wellfile {

std::string getRawText(ConstBytes b, TextSpan f) {
    std::string_view raw(reinterpret_cast<const char*>(b.data() + f.offset), f.width);
    return cp1252ToUtf8(raw);
}

std::string getText(ConstBytes b, TextSpan f) {
    std::string_view raw(reinterpret_cast<const char*>(b.data() + f.offset), f.width);
    // The padding after the text (blanks, or zeros in a record never
    // written) is what cleaning drops anyway: long text fields are mostly
    // padding, so it is cut before the text is decoded.
    std::size_t end = raw.size();
    // Eight bytes at a time while they are all blanks or all zeros (a
    // description's 512 bytes are mostly that), then byte by byte.
    while (end >= 8) {
        std::uint64_t word;
        std::memcpy(&word, raw.data() + end - 8, 8);
        if (word != 0x2020202020202020ull && word != 0) break;
        end -= 8;
    }
    while (end > 0 &&
           (raw[end - 1] == ' ' || raw[end - 1] == '\0' || raw[end - 1] == '\n' || raw[end - 1] == '\f'))
        --end;
    raw = raw.substr(0, end);
    return cleanText(cp1252ToUtf8(raw));
}

void putText(Bytes b, TextSpan f, std::string_view utf8) {
    std::string enc = utf8ToCp1252(utf8);
    for (std::size_t i = 0; i < f.width; ++i)
        b[f.offset + i] = i < enc.size() ? static_cast<std::uint8_t>(enc[i]) : std::uint8_t(' ');
}

} // namespace vt::wellfile
