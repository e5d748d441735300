/*
 * Gets the three archive passwords. The viewer and transfer passwords come from settings that
 * archiveSetting reads from archive.conf. The editor key is read from editor.key, or made from
 * eight random bytes and published with a hard link, so that two first uses at once end with one
 * key. Failures are reported as PasswordError.
 */
#include "archive/archive_passwords.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include "archive/sha256.h"
#include "wellfile/atomic_file.h"
#include "wellfile/file_io.h"
#include "wellfile/file_names.h"
#include "wellfile/numbers.h"
#include "wellfile/text_fields.h"

namespace vt::archive {
namespace {

constexpr const char* kHex = "0123456789ABCDEF";

// A key is exactly 16 hexadecimal digits, in either case.
bool isKey(const std::string& s) {
    if (s.size() != 16) return false;
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string readKey(const fs::path& file) {
    const auto bytes = readAll(file);
    std::string text(bytes.begin(), bytes.end());
    // Trailing line ends and blanks are dropped, so the line feed written after the key and a CRLF
    // ending both read back.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    if (!isKey(text)) throw PasswordError("The editor archive key " + file.string() + " is damaged.");
    // Only the user may read it, whatever an older copy or a restore left.
    ::chmod(file.c_str(), S_IRUSR | S_IWUSR);
    return text;
}

} // namespace

std::optional<std::string> archiveSetting(const fs::path& programFolder, std::string_view name) {
    const fs::path file = resolveNoCase(programFolder / kArchiveSettingsFile);
    if (!fileExists(file)) return std::nullopt;
    const auto bytes = readAll(file);
    const std::string text(bytes.begin(), bytes.end());
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string trimmed = trimBlanks(line);
        // Lines that are blank or start with '#' after trimming are skipped, and so are lines
        // without '='.
        if (trimmed.empty() || trimmed[0] == '#') continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        // Only the name is trimmed, and it is compared exactly, case included. The value is
        // everything after the first '=' with its blanks kept, so "TransferKey = k" yields " k".
        // The first matching line wins.
        if (trimBlanks(line.substr(0, eq)) == name) return line.substr(eq + 1);
    }
    return std::nullopt;
}

std::string viewerPassword(const fs::path& programFolder) {
    auto v = archiveSetting(programFolder, "ViewerPassword");
    if (!v || v->empty())
        throw PasswordError("The viewer archive password (ViewerPassword in " +
                            std::string(kArchiveSettingsFile) + " of the program folder) is not set.");
    return *v;
}

std::string editorPassword(const fs::path& programFolder) {
    const fs::path file = programFolder / kEditorKeyFile;
    if (fileExists(file)) return readKey(file);

    unsigned char random[8];
    std::size_t got = 0;
    // getrandom may return fewer bytes than asked, so the loop fills the rest; an interrupted call
    // is retried.
    while (got < sizeof random) {
        const ssize_t n = ::getrandom(random + got, sizeof random - got, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw PasswordError(std::string("No random numbers for the editor archive key: ") +
                                std::strerror(errno));
        }
        got += std::size_t(n);
    }
    std::string key;
    // Each byte gives two upper-case digits, high half first: byte 0x3A gives "3A", so eight bytes
    // make the 16-digit key.
    for (unsigned char b : random) {
        key += kHex[b >> 4];
        key += kHex[b & 15];
    }
    try {
        AtomicFile out(file);
        // The temporary file is made owner-only before the key is written to it.
        fs::permissions(out.temporary(), fs::perms::owner_read | fs::perms::owner_write);
        out.write(key + "\n");
        out.prepare();
        // A link, not a rename: two programs starting at once keep one key.
        if (::link(out.temporary().c_str(), file.c_str()) != 0 && errno != EEXIST)
            throw IoError("Cannot write " + file.string() + ": " + std::strerror(errno));
        syncFolder(programFolder);
    } catch (const IoError& e) {
        throw PasswordError(e.what());
    }
    return readKey(file);
}

std::string deriveTransferPassword(std::string_view key, std::string_view wellName) {
    std::string input(key);
    input += '\n';
    // The well name is upper-cased, so "a-12" and "A-12" give the same password.
    input += toUpperAscii(wellName);
    const auto digest = sha256(input);
    std::string out;
    // Only the first eight digest bytes are used, giving 16 hexadecimal digits.
    for (std::size_t i = 0; i < 8; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

std::string transferPassword(const fs::path& programFolder, std::string_view wellName) {
    auto key = archiveSetting(programFolder, "TransferKey");
    if (!key || key->empty())
        throw PasswordError("The transfer key (TransferKey in " + std::string(kArchiveSettingsFile) +
                            " of the program folder) is not set.");
    return deriveTransferPassword(*key, wellName);
}

} // namespace vt::archive
