#include "wellfile/bytes.h"

#include "wellfile/cp1252.h"
#include "wellfile/text_fields.h"

namespace vt::wellfile {

std::string getRawText(ConstBytes b, TextSpan f) {
    std::string_view raw(reinterpret_cast<const char*>(b.data() + f.offset), f.width);
    return cp1252ToUtf8(raw);
}

std::string getText(ConstBytes b, TextSpan f) {
    return cleanText(getRawText(b, f));
}

void putText(Bytes b, TextSpan f, std::string_view utf8) {
    std::string enc = utf8ToCp1252(utf8);
    for (std::size_t i = 0; i < f.width; ++i)
        b[f.offset + i] = i < enc.size() ? static_cast<std::uint8_t>(enc[i]) : std::uint8_t(' ');
}

} // namespace vt::wellfile
