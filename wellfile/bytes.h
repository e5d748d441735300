#pragma once
// Little-endian field access over raw record bytes.
//
// Every stored record is read and written field by field at its offset, never
// by casting a packed structure: the files come from another platform and the
// layouts have odd sizes (58, 11867, 1512 bytes).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace vt::wellfile {

using Bytes = std::span<std::uint8_t>;
using ConstBytes = std::span<const std::uint8_t>;

inline std::int16_t getInt16(ConstBytes b, std::size_t off) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[off] | (b[off + 1] << 8)));
}
inline void putInt16(Bytes b, std::size_t off, std::int16_t v) {
    auto u = static_cast<std::uint16_t>(v);
    b[off] = static_cast<std::uint8_t>(u & 0xFF);
    b[off + 1] = static_cast<std::uint8_t>(u >> 8);
}
inline std::int32_t getInt32(ConstBytes b, std::size_t off) {
    std::uint32_t u = std::uint32_t(b[off]) | (std::uint32_t(b[off + 1]) << 8) |
                      (std::uint32_t(b[off + 2]) << 16) | (std::uint32_t(b[off + 3]) << 24);
    return static_cast<std::int32_t>(u);
}
inline void putInt32(Bytes b, std::size_t off, std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        b[off + i] = static_cast<std::uint8_t>((u >> (8 * i)) & 0xFF);
}
inline float getSingle(ConstBytes b, std::size_t off) {
    std::uint32_t u = static_cast<std::uint32_t>(getInt32(b, off));
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}
inline void putSingle(Bytes b, std::size_t off, float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    putInt32(b, off, static_cast<std::int32_t>(u));
}

// A fixed-width text field inside a record.
struct TextSpan {
    std::size_t offset;
    std::size_t width;
    // The n-th element (from 0) of an array of fields of this width laid out back to back.
    constexpr TextSpan at(std::size_t n) const { return {offset + n * width, width}; }
};

// Text field as stored, decoded from Windows-1252 into UTF-8, zero bytes kept.
std::string getRawText(ConstBytes b, TextSpan f);
// Text field read the way every reader does: zero bytes, line feeds and form
// feeds removed, blanks trimmed (cleanText).
std::string getText(ConstBytes b, TextSpan f);
// Writes a UTF-8 string as Windows-1252, left-justified, padded with blanks and
// cut at the field width (never in the middle of a character).
void putText(Bytes b, TextSpan f, std::string_view utf8);

} // namespace vt::wellfile

namespace vt {
using namespace vt::wellfile;
} // namespace vt
