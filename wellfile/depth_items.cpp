/*
 * Decodes the stored bytes of a depth record's item fields: lettered markers and older forms on
 * each side, packed ten-state patterns and their inverse, formation top text, and the camera
 * picture lookup. Short fields read as padded, so the decoders accept any length; TenthWalker
 * keeps its open flag between calls to step.
 */
#include "wellfile/depth_items.h"

#include "wellfile/cp1252.h"
#include "wellfile/file_names.h"
#include "wellfile/text_fields.h"

namespace vt::wellfile::depthitems {
namespace {

std::uint8_t code(std::string_view field, std::size_t i) {
    // Bytes past the end read as 0, so a short field is never a pattern and its missing tenths are
    // empty.
    return i < field.size() ? std::uint8_t(field[i]) : 0;
}

// ASCII letters alone are raised: the codes compared are ASCII, and the
// program's locale must not change what a stored byte means.
char letter(std::string_view field, std::size_t i, LetterCase letters) {
    const char c = i < field.size() ? field[i] : ' ';
    return letters == LetterCase::Ignore && c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

int position(std::string_view field, std::size_t i) {
    return i < field.size() ? positionValue(field.substr(i, 1)) : 0;
}

} // namespace

int positionValue(std::string_view c) {
    if (c.size() == 1 && c[0] >= '0' && c[0] <= '9') return c[0] - '0';
    if (c == "A") return 10;
    return 0;
}

bool isPackedPattern(std::string_view field) {
    // The hexadecimal form of the code has no leading zero, so 0x0F ("F")
    // counts as well as 0xF0..0xFF.
    const std::uint8_t c1 = code(field, 0);
    // For example, a first byte 0x0F passes and carries tenths 8 and 9 filled, while 0x1F fails.
    return (c1 >> 4) == 0xF || c1 == 0x0F;
}

Tenths packedTenths(std::string_view field) {
    const std::uint32_t v =
        (std::uint32_t(code(field, 0)) << 16) | (std::uint32_t(code(field, 1)) << 8) | code(field, 2);
    Tenths t{};
    // Two bits per tenth from the low end: bytes F0 00 1B give tenths 3, 2, 1, then zeros.
    for (int j = 0; j < 10; ++j)
        t[std::size_t(j)] = std::uint8_t((v >> (2 * j)) & 3);
    return t;
}

std::string packTenths(const Tenths& states) {
    // The F marker in the top nibble makes the result pass isPackedPattern; states are masked to
    // 0..3.
    std::uint32_t v = 0xF00000;
    for (int j = 0; j < 10; ++j)
        v |= std::uint32_t(states[std::size_t(j)] & 3) << (2 * j);
    return {char((v >> 16) & 0xFF), char((v >> 8) & 0xFF), char(v & 0xFF)};
}

TenthMark TenthWalker::step(std::uint8_t state) {
    switch (state & 3) {
    case TenthFilled:
        return TenthMark::Fill;
    case TenthInside:
        open_ = true;
        return TenthMark::Edge;
    case TenthBoundary:
        // A boundary toggles: it closes an open interval at its bottom, otherwise opens one at its
        // top; an inside tenth opens one without a boundary.
        if (open_) {
            open_ = false;
            return TenthMark::EdgeAndCloseLow;
        }
        open_ = true;
        return TenthMark::EdgeAndOpenHigh;
    default:
        return TenthMark::None;
    }
}

LeftItem decodeLeftItem(std::string_view field, LetterCase letters) {
    LeftItem item;
    const char a = letter(field, 0, letters), b = letter(field, 1, letters);
    if (a == 'S' && b == 'I')
        item.form = LeftForm::SidewallCore;
    else if (a == 'N' && b == 'F')
        item.form = LeftForm::NormalFault;
    else if (a == 'R' && b == 'F')
        item.form = LeftForm::ReverseFault;
    else if (a == 'C' && b == 'O') {
        item.form = LeftForm::OlderCore;
        // Offset, recovered and lost are position characters, each 0 when missing or unrecognised.
        item.core.state = field.size() > 2 ? field[2] : ' ';
        item.core.offset = position(field, 3);
        item.core.recovered = position(field, 4);
        item.core.lost = position(field, 5);
    }
    // The pattern test depends on the first byte alone, not on the form found.
    if (isPackedPattern(field)) item.tenths = packedTenths(field);
    return item;
}

RightItem decodeRightItem(std::string_view field, LetterCase letters) {
    RightItem item;
    const char a = letter(field, 0, letters);
    switch (a) {
    case '0':
    case '1':
    case '2':
        item.form = RightForm::OlderDst;
        break;
    case 'S':
        item.form = RightForm::OlderSlide;
        break;
    case 'C':
        item.form = RightForm::Casing;
        break;
    case 'W':
        item.form = RightForm::WirelineTestZone;
        break;
    case 'P':
        item.form = RightForm::PriftedInterval;
        break;
    default:
        break;
    }
    // The first byte, after any case raising, is kept as the state.
    if (item.form == RightForm::OlderDst || item.form == RightForm::OlderSlide) {
        item.interval.state = a;
        item.interval.offset = position(field, 1);
        item.interval.length = position(field, 2);
    }
    if (isPackedPattern(field)) item.tenths = packedTenths(field);
    return item;
}

std::string formationTopText(std::string_view field) {
    if (field.empty()) return {};
    const auto c = static_cast<unsigned char>(field[0]);
    // Compared unsigned, so bytes 0x80 and above pass; blanks and other bytes below '0' except '-'
    // mean no top.
    if (c < '0' && c != '-') return {};
    return cleanText(cp1252ToUtf8(field));
}

std::filesystem::path cameraPicturePath(const std::filesystem::path& wellDirectory,
                                        std::string_view storedName) {
    namespace fs = std::filesystem;
    const std::string name = cleanText(storedName);
    // Rejecting separators and '..' keeps the joined path a direct child of the picture folder.
    if (name.empty() || name == "." || name.find_first_of("/\\") != std::string::npos ||
        name.find("..") != std::string::npos)
        return {};
    std::error_code ec;
    fs::path folder;
    // With an error_code, an unreadable directory gives no entries and so an empty result, not a
    // throw.
    for (const auto& entry : fs::directory_iterator(wellDirectory, ec)) {
        // Without the exact name, the last case-insensitive match seen is kept.
        if (entry.is_directory(ec) && equalsNoCase(entry.path().filename().string(), "bitmaps")) {
            folder = entry.path();
            if (entry.path().filename() == "bitmaps") break; // the exact name wins
        }
    }
    if (folder.empty()) return {};
    const fs::path file = resolveNoCase(folder / name);
    if (!fs::is_regular_file(file, ec)) return {};
    return file;
}

} // namespace vt::wellfile::depthitems
