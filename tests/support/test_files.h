#pragma once
// Helpers shared by the tests: a temporary folder removed afterwards, and raw
// file bytes in and out, so fixtures are written byte by byte.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vt::test {

namespace fs = std::filesystem;

class TempDir {
public:
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "vt-test-XXXXXX").string();
        path_ = ::mkdtemp(tmpl.data()) ? fs::path(tmpl) : fs::path();
    }
    ~TempDir() {
        std::error_code ec;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }
    fs::path operator/(const std::string& s) const { return path_ / s; }

private:
    fs::path path_;
};

inline std::vector<std::uint8_t> fileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline std::string fileText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeBytes(const fs::path& p, const std::vector<std::uint8_t>& b) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

inline void writeText(const fs::path& p, const std::string& s) {
    writeBytes(p, std::vector<std::uint8_t>(s.begin(), s.end()));
}

// Puts bytes into a buffer at an offset (growing it), for hand-built records.
inline void poke(std::vector<std::uint8_t>& buf, std::size_t off, const std::vector<std::uint8_t>& bytes) {
    if (buf.size() < off + bytes.size()) buf.resize(off + bytes.size(), 0);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        buf[off + i] = bytes[i];
}
inline void pokeText(std::vector<std::uint8_t>& buf, std::size_t off, const std::string& s) {
    poke(buf, off, std::vector<std::uint8_t>(s.begin(), s.end()));
}

// Points the program folder (and so the error log) at a test folder for the
// life of the object.
class ScopedHome {
public:
    explicit ScopedHome(const fs::path& p) { ::setenv("VELTRUM_HOME", p.c_str(), 1); }
    ~ScopedHome() { ::unsetenv("VELTRUM_HOME"); }
};

} // namespace vt::test
