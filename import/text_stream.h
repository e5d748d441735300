#pragma once
// Imported text files arrive from anywhere: UTF-8 with or without a byte-order
// mark, UTF-16 in either byte order (with or without a mark), Windows-1252 or
// Latin-1, with CR LF, LF or CR line ends and a DOS end-of-file mark (^Z).
// TextStream hands such a file out in chunks of 8-bit text: UTF-16 is turned
// into UTF-8, everything else is passed through byte for byte (the numbers and
// keywords the readers look for are ASCII), and the text ends at a ^Z.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "wellfile/cp1252.h" // isUtf8

namespace vt::import {

enum class TextEncoding { Bytes, Utf8Bom, Utf16LE, Utf16BE };

class TextStream {
public:
    static constexpr std::size_t kDefaultChunk = 1 << 20;

    // Opens a file; throws IoError when it cannot be opened.
    explicit TextStream(const std::filesystem::path& file, std::size_t chunk = kDefaultChunk);
    // Reads from memory (tests and fuzzing; a small chunk exercises the seams).
    struct Memory {};
    TextStream(Memory, std::string_view bytes, std::size_t chunk = kDefaultChunk);
    ~TextStream();
    TextStream(const TextStream&) = delete;
    TextStream& operator=(const TextStream&) = delete;

    // The next piece of text; empty once the text has ended. The view stays
    // valid until the next call.
    std::string_view next();

    TextEncoding encoding() const { return encoding_; }
    // Bytes of the source consumed so far, and its size (for progress).
    std::uint64_t consumed() const { return consumed_; }
    std::uint64_t size() const { return size_; }

private:
    std::size_t readRaw(char* dst, std::size_t n);
    void detect();

    std::FILE* file_ = nullptr;
    std::string_view memory_;
    std::size_t chunk_;
    std::uint64_t consumed_ = 0;
    std::uint64_t size_ = 0;
    TextEncoding encoding_ = TextEncoding::Bytes;
    bool ended_ = false;
    std::string raw_;     // bytes as read
    std::string pending_; // bytes read ahead while detecting, not yet handed out
    std::string out_;     // decoded UTF-16
    std::string carry_;   // an odd byte of UTF-16 left over from the last read
    char32_t highSurrogate_ = 0;
};

// Splits a TextStream into lines (CR LF, LF or CR each end one line). Lines
// longer than `keep` bytes are consumed whole but handed out cut to `keep`, so
// a file without line ends cannot fill memory.
class LineReader {
public:
    explicit LineReader(TextStream& in, std::size_t keep = 1 << 16) : in_(in), keep_(keep) {}
    // False at the end of the text.
    bool next(std::string& line);
    // Number of the line last returned (1-based).
    std::int64_t lineNumber() const { return line_; }

    // The unread rest of the current chunk, for a reader that goes on byte by
    // byte where the lines stopped; `take` marks it consumed.
    std::string_view rest() const { return chunk_.substr(pos_); }
    void take() { pos_ = chunk_.size(); }
    // A CR ended the last line and the LF that may follow it is still unread.
    bool afterCR() const { return afterCR_; }
    TextStream& stream() { return in_; }

private:
    TextStream& in_;
    std::size_t keep_;
    std::string_view chunk_;
    std::size_t pos_ = 0;
    std::int64_t line_ = 0;
    bool afterCR_ = false;
    bool ended_ = false;
};

// Text of an imported file as UTF-8: kept when it is UTF-8 already, otherwise
// read as Windows-1252 (which Latin-1 text reads as too).
std::string importedTextToUtf8(std::string_view s);

} // namespace vt::import

namespace vt {
using namespace vt::import;
} // namespace vt
