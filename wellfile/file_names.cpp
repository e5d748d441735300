/*
 * Case-insensitive name handling for the files of a log. LogPaths::forDirectory derives the header
 * and depth-record names from the folder name. file(), headerFile() and resolved() map those names
 * to whatever case variant exists on disk through resolveNoCase, and ownsName decides which
 * directory entries belong to a log.
 */
#include "wellfile/file_names.h"

#include <algorithm>
#include <system_error>

namespace vt::wellfile {
namespace {

char lower(char c) {
    // ASCII only: bytes outside A to Z, including those of 0x80 and above, compare exactly.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && equalsNoCase(s.substr(0, prefix.size()), prefix);
}

bool endsWithNoCase(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && equalsNoCase(s.substr(s.size() - suffix.size()), suffix);
}

std::string toUpperAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

fs::path resolveNoCase(const fs::path& p) {
    std::error_code ec;
    // symlink_status, so a dangling link still counts as present and the path is returned as
    // given.
    if (fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec) return p;
    fs::path dir = p.parent_path();
    if (dir.empty()) dir = ".";
    const std::string want = p.filename().string();
    fs::path found;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (equalsNoCase(name, want)) {
            // Several case variants: take the first in name order, so the choice is stable.
            if (found.empty() || name < found.filename().string()) found = it->path();
        }
    }
    // No match in any case returns the path unchanged, letting the caller's open report it
    // missing.
    return found.empty() ? p : found;
}

LogPaths LogPaths::forDirectory(const fs::path& dir, LogKind kind, int core) {
    // A trailing slash leaves filename() empty, so the name comes from the parent: "d/W1/" and
    // "d/W1" both give W1, hence d/W1/W1.hdr and W1.well, or W1.hdrc2 and W1.core2 for core 2.
    const std::string n =
        dir.filename().empty() ? dir.parent_path().filename().string() : dir.filename().string();
    const fs::path base = dir.filename().empty() ? dir.parent_path() : dir;
    LogPaths p;
    if (kind == LogKind::Well) {
        p.header = base / (n + ".hdr");
        p.depthRecord = base / (n + ".well");
    } else {
        p.header = base / (n + ".hdrc" + std::to_string(core));
        p.depthRecord = base / (n + ".core" + std::to_string(core));
    }
    return p;
}

LogPaths LogPaths::resolved() const {
    return {resolveNoCase(header), resolveNoCase(depthRecord)};
}

fs::path LogPaths::file(std::string_view ext) const {
    fs::path p = depthRecord;
    // += extends the file name itself: ".GAMMA" turns W1.well into W1.well.GAMMA.
    p += std::string(ext);
    return resolveNoCase(p);
}

fs::path LogPaths::headerFile(std::string_view suffix) const {
    fs::path p = header;
    p += std::string(suffix);
    return resolveNoCase(p);
}

std::vector<fs::path> LogPaths::existingFiles() const {
    std::vector<fs::path> out;
    std::error_code ec;
    for (fs::directory_iterator it(depthRecord.parent_path(), ec), end; !ec && it != end; it.increment(ec))
        if (ownsName(it->path().filename().string()) && !it->is_directory(ec)) out.push_back(it->path());
    // Sorted so callers see the files in a stable order.
    std::sort(out.begin(), out.end());
    return out;
}

bool LogPaths::ownsName(std::string_view name) const {
    const std::string hdr = header.filename().string();
    const std::string rec = depthRecord.filename().string();
    // Matches the header, its V2 and V3 forms, the depth record and any name that starts with the
    // depth record plus a period.
    return equalsNoCase(name, hdr) || equalsNoCase(name, hdr + "V2") || equalsNoCase(name, hdr + "V3") ||
           equalsNoCase(name, rec) || startsWithNoCase(name, rec + ".");
}

std::string wellNameProblem(std::string_view name) {
    // Checked before the characters, so a name with both problems gets this message.
    if (name.find('.') != std::string_view::npos) return "No periods in the well directory please.";
    for (unsigned char c : name)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f)
            return "Please enter one folder name, without '/', '\\' or control characters.";
    return {};
}

} // namespace vt::wellfile
