#pragma once
// The passwords of the archives.
//
// - Viewer backups are opened by every installation, so their password is one
//   shared value. It is a setting, ViewerPassword in archive.conf of the
//   program folder (seeded from the installed data), not a text in the program.
// - Editor backups are opened only where they were made: 16 random hexadecimal
//   digits made on first use and kept in editor.key, readable by the user only.
// - Transfer (XMT) archives of well N are opened by any installation that
//   shares the TransferKey setting: the password is the first 16 hexadecimal
//   digits of SHA-256 over the key, a line feed and N in upper case.
//
// Passwords are never written to the error log or shown in a message.

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vt::archive {

namespace fs = std::filesystem;

// A password that cannot be had: its setting is missing or its file damaged.
class PasswordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kArchiveSettingsFile = "archive.conf";
inline constexpr const char* kEditorKeyFile = "editor.key";

// A "Name=value" line of archive.conf (blank lines and lines starting with
// '#' are comments; the value is everything after the first '=').
std::optional<std::string> archiveSetting(const fs::path& programFolder, std::string_view name);

// Throw PasswordError when the setting or the key file cannot be had.
std::string viewerPassword(const fs::path& programFolder);
std::string editorPassword(const fs::path& programFolder);
std::string transferPassword(const fs::path& programFolder, std::string_view wellName);

// The derivation behind transferPassword, for a given key.
std::string deriveTransferPassword(std::string_view key, std::string_view wellName);

} // namespace vt::archive

namespace vt {
using namespace vt::archive;
} // namespace vt
