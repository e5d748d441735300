#pragma once
// The three pools of text records (.ltxt, .etxt, .extxt) and the camera
// picture records (.CBitmap): fixed records addressed by number from 1.
//
//   all kinds: 0 int16 in-use flag (-1 in use, 0 free)
//              2 int16 font size in points
//              4 int16 label height in twips
//              6 int16 label width in twips
//   lithology  (.ltxt, 528):  8 single interval top, 12 single interval bottom, 16 text 512
//   engineering(.etxt, 92):   8 single left edge in twips, 12 text 80 (".R"/".L" marker + text)
//   extra      (.extxt, 268): 8 single left edge in twips, 12 text 256 (marker + text)
//   camera picture (.CBitmap, 82): 0 int16 in-use flag (non-zero in use), 2 text 80 file name

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "wellfile/bytes.h"

namespace vt::wellfile {

namespace fs = std::filesystem;

enum class TextKind { Lithology, Engineering, Extra };

struct TextKindInfo {
    const char* extension; // appended to the depth-record file path
    std::size_t recordLength;
    TextSpan text;
};
const TextKindInfo& textKindInfo(TextKind kind);

class TextRecord {
public:
    explicit TextRecord(TextKind kind = TextKind::Lithology);

    TextKind kind() const { return kind_; }
    std::vector<std::uint8_t> raw;

    std::int16_t inUseFlag() const { return getInt16(raw, 0); }
    void setInUseFlag(std::int16_t v) { putInt16(raw, 0, v); }
    std::int16_t fontSize() const { return getInt16(raw, 2); }
    void setFontSize(std::int16_t v) { putInt16(raw, 2, v); }
    std::int16_t heightTwips() const { return getInt16(raw, 4); }
    void setHeightTwips(std::int16_t v) { putInt16(raw, 4, v); }
    std::int16_t widthTwips() const { return getInt16(raw, 6); }
    void setWidthTwips(std::int16_t v) { putInt16(raw, 6, v); }

    // Lithology texts: the interval the description covers (0 and 0: none).
    float intervalTop() const { return getSingle(raw, 8); }
    float intervalBottom() const { return getSingle(raw, 12); }
    void setInterval(float top, float bottom) {
        putSingle(raw, 8, top);
        putSingle(raw, 12, bottom);
    }
    // Engineering and extra texts: left edge of the label in twips.
    float leftTwips() const { return getSingle(raw, 8); }
    void setLeftTwips(float v) { putSingle(raw, 8, v); }

    // The stored text field, cleaned (marker included for engineering/extra).
    std::string storedText() const;
    // Stores the text field and sets the in-use flag the way the program always
    // did: in use when the field, without line feeds, form feeds and NULs and
    // trimmed, is not empty.
    void storeText(std::string_view utf8);

    // Engineering/extra texts: ".R" marks a right-justified label.
    bool rightJustified() const;
    // The label text without its alignment marker (lithology texts have none).
    std::string labelText() const;

    // Free for allocation: flag not -1, or text blank.
    bool isFree() const;

private:
    TextKind kind_;
};

// Number of records in a pool file: its length divided by the record length,
// rounded to the nearest whole number; a missing file has none.
std::int64_t recordCount(const fs::path& file, std::size_t recordLength);

// Reads record r (from 1); bytes past the end read as zero. Throws IoError.
TextRecord readTextRecord(const fs::path& file, TextKind kind, std::int64_t r);
// Writes record r whole; r = count + 1 appends. Throws IoError.
void writeTextRecord(const fs::path& file, std::int64_t r, const TextRecord& rec);

// The record number where a new text of this kind is to be stored: the first
// free record, or count + 1 when every record is in use; 1 for a file that does
// not exist yet; 0 when the file cannot be read (logged).
std::int64_t getNextAvailableRecord(const fs::path& file, TextKind kind);
// Marks a record free; a lithology text also loses its interval. The text
// itself stays. Record numbers of 0 or less do nothing.
void freeCurrentRecord(const fs::path& file, TextKind kind, std::int64_t r);

class CameraPictureRecord {
public:
    static constexpr std::size_t kSize = 82;
    static constexpr TextSpan kFileName{2, 80};
    std::vector<std::uint8_t> raw = std::vector<std::uint8_t>(kSize, 0);

    bool inUse() const { return getInt16(raw, 0) != 0; }
    void setInUse(bool v) { putInt16(raw, 0, v ? -1 : 0); }
    std::string fileName() const { return getText(raw, kFileName); }
    void setFileName(std::string_view v) { putText(raw, kFileName, v); }
};

// The description with its interval in front: "[" start " - " stop "] " text,
// the depths in their shortest form. A caption already in front of the text
// ("[1200 - 1203.5] ") is replaced, never doubled; the words of a description
// that begins with digits, signs or points ("3-5% vuggy") are kept. Start and
// stop both 0: the text unchanged.
std::string formatLithoText(float startDepth, float stopDepth, std::string_view text);
// The text without the interval captions in front of it.
std::string withoutIntervalCaption(std::string_view text);

CameraPictureRecord readCameraRecord(const fs::path& file, std::int64_t r);
void writeCameraRecord(const fs::path& file, std::int64_t r, const CameraPictureRecord& rec);

} // namespace vt::wellfile

namespace vt {
using namespace vt::wellfile;
} // namespace vt
