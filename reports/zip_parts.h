#pragma once
// The parts of an office document (a zip package), read into memory and
// written back in the same order through libzip. Sizes are checked against
// limits before anything is inflated, so a damaged or hostile package gives a
// clear error instead of filling the memory.

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vt::reports {

namespace fs = std::filesystem;

class PackageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PackagePart {
    std::string name; // "xl/worksheets/sheet1.xml"
    std::string bytes;
};

class Package {
public:
    std::vector<PackagePart> parts;

    // The part of that name, or nullptr (names compare exactly, as zip does).
    const PackagePart* find(std::string_view name) const;
    PackagePart* find(std::string_view name);
    // The bytes of a part; throws PackageError naming it when it is missing.
    const std::string& bytes(std::string_view name) const;

    static Package fromBytes(std::string_view zipBytes);
    static Package fromFile(const fs::path& file);
    // The zip file, every part deflated, stamped with `modified`.
    std::string toBytes(std::time_t modified) const;
};

// The largest office document read (compressed) and the most a package may
// inflate to; a blank report is a few kilobytes.
constexpr std::uint64_t kMaxPackageFileBytes = 64u << 20;
constexpr std::uint64_t kMaxPackageInflatedBytes = 256u << 20;

} // namespace vt::reports

namespace vt {
using namespace vt::reports;
} // namespace vt
