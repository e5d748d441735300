#pragma once
// Text pieces every exporter writes: print zones and padding, and the output
// file that appears under its name only once it is complete. Numbers are
// written through wellfile/numbers.h.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace vt::exporttext {

namespace fs = std::filesystem;

// Moves to the next print zone of 14 characters (the first item of a line
// starts at column 1 and needs no move).
void nextZone(std::string& line);
// Pads to 1-based column `col`; a line already past it gets one blank.
void toColumn(std::string& line, std::size_t col);
// Pads with blanks to `width` characters (longer text is kept whole).
std::string padRight(std::string_view text, std::size_t width);

// Writes a file through a temporary file in the target folder, renamed over
// the target only by commit(); an output that is dropped or fails leaves the
// target as it was. Appends go through a large buffer.
class OutputFile {
public:
    explicit OutputFile(const fs::path& target);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void write(std::string_view s) {
        buf_.append(s);
        if (buf_.size() >= kFlushAt) flush();
    }
    OutputFile& operator<<(std::string_view s) {
        write(s);
        return *this;
    }
    std::uint64_t bytesWritten() const { return written_ + buf_.size(); }
    // Flushes, closes and renames into place. Throws IoError.
    void commit();

private:
    static constexpr std::size_t kFlushAt = 1 << 20;
    void flush();
    fs::path target_;
    fs::path temp_;
    std::FILE* file_ = nullptr;
    std::string buf_;
    std::uint64_t written_ = 0;
};

} // namespace vt::exporttext
