/*
 * Reads and writes fixed-length text records and camera picture records by 1-based record number,
 * each at offset (r - 1) times the record length. textKindInfo gives each text kind's extension,
 * record length and text field. TextRecord sets its in-use flag to -1 only when the cleaned text
 * is non-empty. getNextAvailableRecord finds the first free record and freeCurrentRecord releases
 * one, and both log IO errors instead of passing them on.
 */
#include "wellfile/text_records.h"

#include <charconv>
#include <cmath>

#include "wellfile/error_log.h"
#include "wellfile/file_io.h"
#include "wellfile/text_fields.h"

namespace vt::wellfile {
namespace {

// Interval depths in their shortest form ("1200.5", never "1200.5000").
std::string shortestDepth(float d) {
    char buf[64];
    // With no precision given, the output is the shortest fixed-notation text that reads back as
    // the same float. A negative zero prints "-0" and is mapped to "0".
    const auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed);
    std::string s(buf, res.ptr);
    return s == "-0" ? "0" : s;
}

bool isCaptionCharacter(char c) {
    return c == ' ' || c == '-' || c == '.' || (c >= '0' && c <= '9');
}

} // namespace

// Strips each leading bracket holding only digits, blanks, '-' and '.', then leading blanks.
// "[1200 - 1210] [5 - 6] sand" becomes "sand", while "[top] sand" keeps its bracket.
std::string withoutIntervalCaption(std::string_view text) {
    std::size_t i = 0;
    for (;;) {
        std::size_t j = i;
        while (j < text.size() && text[j] == ' ')
            ++j;
        if (j >= text.size() || text[j] != '[') break;
        std::size_t k = j + 1;
        while (k < text.size() && isCaptionCharacter(text[k]))
            ++k;
        // Only a closed bracket of depths is a caption; anything else is the
        // description's own text.
        if (k >= text.size() || text[k] != ']') break;
        i = k + 1;
    }
    while (i < text.size() && text[i] == ' ')
        ++i;
    return std::string(text.substr(i));
}

std::string formatLithoText(float startDepth, float stopDepth, std::string_view text) {
    // When both depths are zero the text stays untouched, including any caption it carries.
    if (startDepth == 0 && stopDepth == 0) return std::string(text);
    // Any earlier caption is removed first, so formatting again does not stack captions.
    std::string rest = withoutIntervalCaption(text);
    if (rest.size() > 512) rest.resize(512);
    return "[" + shortestDepth(startDepth) + " - " + shortestDepth(stopDepth) + "] " + rest;
}

const TextKindInfo& textKindInfo(TextKind kind) {
    static const TextKindInfo kInfo[] = {
        {".ltxt", 528, {16, 512}},
        {".etxt", 92, {12, 80}},
        {".extxt", 268, {12, 256}},
    };
    // The table is indexed by the enum's value, so its rows must keep TextKind order. In each row
    // the text field's two numbers add up to the record length.
    return kInfo[static_cast<int>(kind)];
}

TextRecord::TextRecord(TextKind kind) : raw(textKindInfo(kind).recordLength, 0), kind_(kind) {}

std::string TextRecord::storedText() const {
    return getText(raw, textKindInfo(kind_).text);
}

void TextRecord::storeText(std::string_view utf8) {
    putText(raw, textKindInfo(kind_).text, utf8);
    // Text that is blank or only control characters leaves the record marked 0, not in use.
    setInUseFlag(cleanText(utf8).empty() ? 0 : -1);
}

bool TextRecord::rightJustified() const {
    return kind_ != TextKind::Lithology && storedText().rfind(".R", 0) == 0;
}

std::string TextRecord::labelText() const {
    std::string t = storedText();
    if (kind_ != TextKind::Lithology && t.size() >= 2 && t[0] == '.' && (t[1] == 'R' || t[1] == 'L'))
        t.erase(0, 2);
    return t;
}

bool TextRecord::isFree() const {
    // A record with flag -1 but empty text also counts as free.
    return inUseFlag() != -1 || storedText().empty();
}

std::int64_t recordCount(const fs::path& file, std::size_t recordLength) {
    auto size = fileSize(file);
    if (!size) return 0;
    // Rounds to the nearest whole count: 800 bytes of 528-byte records is 1.52 and counts as 2. A
    // missing size gives 0.
    return static_cast<std::int64_t>(std::llround(double(*size) / double(recordLength)));
}

TextRecord readTextRecord(const fs::path& file, TextKind kind, std::int64_t r) {
    TextRecord rec(kind);
    const auto len = textKindInfo(kind).recordLength;
    rec.raw = readAt(file, std::uint64_t(r - 1) * len, len);
    return rec;
}

void writeTextRecord(const fs::path& file, std::int64_t r, const TextRecord& rec) {
    writeAt(file, std::uint64_t(r - 1) * rec.raw.size(), rec.raw);
}

std::int64_t getNextAvailableRecord(const fs::path& file, TextKind kind) {
    const auto len = textKindInfo(kind).recordLength;
    if (!fileExists(file)) return 1;
    try {
        // The file is read once and records are sliced from memory. Bytes past the end of a short
        // last record count as 0.
        auto bytes = readAll(file);
        const std::int64_t count = recordCount(file, len);
        for (std::int64_t r = 1; r <= count; ++r) {
            TextRecord rec(kind);
            for (std::size_t i = 0; i < len; ++i) {
                std::size_t at = std::size_t(r - 1) * len + i;
                rec.raw[i] = at < bytes.size() ? bytes[at] : 0;
            }
            if (rec.isFree()) return r;
        }
        // When no record is free, the answer is the first record past the end.
        return count + 1;
    } catch (const IoError& e) {
        writeErrorLog("GetNextAvailableRecord", 0, e.what());
        // 0 signals failure, since record numbers start at 1.
        return 0;
    }
}

void freeCurrentRecord(const fs::path& file, TextKind kind, std::int64_t r) {
    // Zero or negative numbers do nothing, including the 0 that getNextAvailableRecord returns on
    // failure.
    if (r <= 0) return;
    try {
        TextRecord rec = readTextRecord(file, kind, r);
        rec.setInUseFlag(0);
        // Lithology records also get the 0 - 0 interval, which formatLithoText leaves uncaptioned.
        if (kind == TextKind::Lithology) rec.setInterval(0, 0);
        writeTextRecord(file, r, rec);
    } catch (const IoError& e) {
        writeErrorLog("FreeCurrentRecord", 0, e.what());
    }
}

CameraPictureRecord readCameraRecord(const fs::path& file, std::int64_t r) {
    CameraPictureRecord rec;
    rec.raw = readAt(file, std::uint64_t(r - 1) * CameraPictureRecord::kSize, CameraPictureRecord::kSize);
    return rec;
}

void writeCameraRecord(const fs::path& file, std::int64_t r, const CameraPictureRecord& rec) {
    writeAt(file, std::uint64_t(r - 1) * CameraPictureRecord::kSize, rec.raw);
}

} // namespace vt::wellfile
