#pragma once
// Plain file access for the wellfile store: whole-record reads and writes at
// computed offsets, each opening and closing the file within the call.
// Failures throw IoError with a short description for the error log.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vt::wellfile {

namespace fs = std::filesystem;

class IoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Size of a regular file, or nothing when it does not exist.
std::optional<std::uint64_t> fileSize(const fs::path& p);
bool fileExists(const fs::path& p);

// Reads `size` bytes at `offset`; bytes past the end of the file read as zero.
// Throws when the file cannot be opened.
std::vector<std::uint8_t> readAt(const fs::path& p, std::uint64_t offset, std::size_t size);
std::vector<std::uint8_t> readAll(const fs::path& p);
// readAll into `out`, in the room it has when that is enough: the memory may
// be had on one thread and filled on another.
void readAllInto(const fs::path& p, std::vector<std::uint8_t>& out);

// Writes in place, creating the file when missing; the rest of the file is kept.
void writeAt(const fs::path& p, std::uint64_t offset, const std::vector<std::uint8_t>& bytes);
void appendBytes(const fs::path& p, const std::vector<std::uint8_t>& bytes);

// Deletes a file when present; true when it is gone afterwards.
bool removeFile(const fs::path& p);

} // namespace vt::wellfile

namespace vt {
using namespace vt::wellfile;
} // namespace vt
