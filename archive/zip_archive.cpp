/*
 * Makes, verifies, lists and extracts password-protected zip archives through libzip. makeArchive
 * gathers a folder's members with collectMembers and writes them, deflated and under traditional
 * PKWARE encryption, to a temporary file beside the target. It reads that file back with
 * verifyArchive, syncs it and renames it over the target. Every reading path goes through
 * openChecked, which opens with libzip's consistency check and runs checkMembers. That rejects
 * unsafe names, links, duplicates, file/folder clashes and oversized members before any byte is
 * written. extractArchive tries each candidate password through extractWith, emptying the
 * destination folder between attempts and after a failure, and every result is an ArchiveStatus
 * whose message() gives the user text.
 */
#include "archive/zip_archive.h"

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "wellfile/atomic_file.h"
#include "wellfile/file_copy.h"
#include "wellfile/file_limits.h"
#include "wellfile/file_names.h"

namespace vt::archive {
namespace {

// Deflate level of every member: the zip programs' usual balance of size and speed.
constexpr zip_uint32_t kDeflateLevel = 6;
// Making an archive is most of the work; reading it back the rest.
constexpr double kMakeShare = 0.8;

// An ASCII-only case fold for matchesPattern. Bytes outside A-Z, including non-ASCII letters, are
// compared unchanged.
char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// With the default empty detail, message() leaves out the parenthesised part.
ArchiveStatus fail(ArchiveError e, std::string detail = {}) {
    return {e, std::move(detail)};
}

bool isNoSpace(int sysErr) {
    // A full quota is reported the same way as a full disk.
    return sysErr == ENOSPC || sysErr == EDQUOT;
}

// The status for a libzip error while reading.
ArchiveStatus readError(zip_error_t* err, const std::string& what) {
    const int ze = zip_error_code_zip(err);
    const int se = zip_error_code_system(err);
    switch (ze) {
    case ZIP_ER_NOENT:
        return fail(ArchiveError::Missing, what);
    case ZIP_ER_NOZIP:
        return fail(ArchiveError::NotAnArchive, what);
    case ZIP_ER_WRONGPASSWD:
    case ZIP_ER_NOPASSWD:
        return fail(ArchiveError::WrongPassword, what);
    case ZIP_ER_CANCELLED:
        return fail(ArchiveError::Cancelled, what);
    // libzip reports a member name stored twice with ZIP_ER_EXISTS.
    case ZIP_ER_EXISTS:
        return fail(ArchiveError::UnsafeMember, what + ": a member name is there twice");
    case ZIP_ER_OPEN:
        // An open failure whose system cause is ENOENT means the file is not there. Any other open
        // failure is a read failure.
        if (zip_error_system_type(err) == ZIP_ET_SYS && se == ENOENT)
            return fail(ArchiveError::Missing, what);
        return fail(ArchiveError::ReadFailed, what + ": " + zip_error_strerror(err));
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
        // EISDIR arises when the path is a folder, which is reported as not an archive rather than
        // damage.
        if (se == EISDIR) return fail(ArchiveError::NotAnArchive, what);
        return fail(ArchiveError::Damaged, what + ": " + zip_error_strerror(err));
    case ZIP_ER_MEMORY:
        return fail(ArchiveError::Damaged, what + ": too large to read");
    default:
        return fail(ArchiveError::Damaged, what + ": " + zip_error_strerror(err));
    }
}

// Closes with zip_discard, so nothing is written on scope exit. After a successful zip_close the
// caller sets z to nullptr so the freed handle is not touched again.
struct ZipCloser {
    zip_t* z;
    ~ZipCloser() {
        if (z) zip_discard(z);
    }
};

// Opens an archive for reading; libzip's consistency check compares the
// local and central headers, so a damaged directory is caught at once.
zip_t* openForReading(const fs::path& archive, ArchiveStatus& status) {
    std::error_code ec;
    // symlink_status counts a dangling link as present. status then follows links, so a link to a
    // regular file is accepted, while a folder, device or dangling link is not an archive.
    const auto type = fs::symlink_status(archive, ec).type();
    if (type == fs::file_type::not_found) {
        status = fail(ArchiveError::Missing, archive.filename().string());
        return nullptr;
    }
    if (fs::status(archive, ec).type() != fs::file_type::regular) {
        status = fail(ArchiveError::NotAnArchive, archive.filename().string());
        return nullptr;
    }
    int code = 0;
    zip_t* z = zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!z) {
        // zip_open gives only an error code. It is wrapped in a zip_error_t so readError can
        // classify it and take its text, then released.
        zip_error_t err;
        zip_error_init_with_code(&err, code);
        status = readError(&err, archive.filename().string());
        zip_error_fini(&err);
    }
    return z;
}

struct MemberInfo {
    // The member's index in the archive. The name lacks a folder's trailing slash, and size is 0
    // when the header has none.
    zip_uint64_t index;
    std::string name; // safe, '/' separated
    bool folder;
    zip_uint64_t size;
};

// Reading back or listing an archive writes nothing, so any size is taken.
std::uint64_t noLimit(const std::string&) {
    return UINT64_MAX;
}

std::string sizeText(std::uint64_t bytes) {
    // Whole mebibytes rounded down, so 3,500,000 bytes shows as "3 MB".
    return std::to_string(bytes >> 20) + " MB";
}

ArchiveStatus tooLarge(const std::string& name, std::uint64_t limit) {
    return fail(ArchiveError::TooLarge, name + ": more than " + sizeText(limit));
}

// Checks every member of an open archive; fills `members` only when all are acceptable.
ArchiveStatus checkMembers(zip_t* z, bool flat, std::vector<MemberInfo>& members, std::uint64_t& total,
                           const ExtractOptions::SizeLimit& limit) {
    const zip_int64_t n = zip_get_num_entries(z, 0);
    std::set<std::string> files, folders;
    total = 0;
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            return readError(zip_get_error(z), "member " + std::to_string(i + 1));
        // The stored bytes are checked as well as the name decoded from them:
        // a control character must not pass as the glyph of an old code page.
        const char* stored = zip_get_name(z, zip_uint64_t(i), ZIP_FL_ENC_RAW);
        const std::string raw = st.name;
        auto name = safeMemberName(raw);
        if (!stored || !safeMemberName(stored) || !name)
            return fail(ArchiveError::UnsafeMember, "\"" + raw + "\"");
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(z, zip_uint64_t(i), 0, &opsys, &attributes) == 0 &&
            opsys == ZIP_OPSYS_UNIX) {
            // On Unix-made archives the file mode sits in the upper 16 bits of the external
            // attributes. A mode with no type bits is taken as a plain entry, and other systems'
            // attributes are not inspected.
            const mode_t mode = mode_t(attributes >> 16);
            const mode_t kind = mode & S_IFMT;
            if (kind == S_IFLNK)
                return fail(ArchiveError::UnsafeMember, "\"" + raw + "\" is a symbolic link");
            if (kind != 0 && kind != S_IFREG && kind != S_IFDIR)
                return fail(ArchiveError::UnsafeMember, "\"" + raw + "\" is not a file");
        }
        const bool folder = name->back() == '/';
        std::string path = folder ? name->substr(0, name->size() - 1) : *name;
        // A flat archive may hold only files at its top level, so any folder entry or nested path
        // is refused.
        if (flat && (folder || path.find('/') != std::string::npos))
            return fail(ArchiveError::UnsafeMember, "\"" + raw + "\" is not in the archive's root");
        // Every folder on the way, so that a file never takes a folder's name.
        for (std::size_t p = path.find('/'); p != std::string::npos; p = path.find('/', p + 1))
            folders.insert(path.substr(0, p));
        if (folder) {
            folders.insert(path);
        } else {
            // Duplicate file paths are refused, while a folder listed twice only lands once in the
            // set.
            if (!files.insert(path).second)
                return fail(ArchiveError::UnsafeMember, "\"" + raw + "\" is there twice");
            const zip_uint64_t size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
            if (const std::uint64_t most = limit(path); size > most) return tooLarge(path, most);
            // The total saturates at UINT64_MAX instead of wrapping, so the free-space check in
            // extractArchive still refuses it.
            total = (total > UINT64_MAX - size) ? UINT64_MAX : total + size;
        }
        members.push_back({zip_uint64_t(i), path, folder, (st.valid & ZIP_STAT_SIZE) ? st.size : 0});
    }
    // A path used both as a file and as a folder, explicitly or implied by a deeper member, is
    // refused. For example, members "a" and "a/b" both put "a" in the sets.
    for (const auto& f : files)
        if (folders.count(f))
            return fail(ArchiveError::UnsafeMember, "\"" + f + "\" is both a file and a folder");
    return {};
}

// An archive open for reading whose members have all been checked.
struct CheckedArchive {
    ZipCloser closer{nullptr};
    std::vector<MemberInfo> members;
    std::uint64_t total = 0;
    zip_t* zip() const { return closer.z; }
};

ArchiveStatus openChecked(const fs::path& archive, bool flat, CheckedArchive& out,
                          const ExtractOptions::SizeLimit& limit = noLimit) {
    ArchiveStatus status;
    out.closer.z = openForReading(archive, status);
    if (!out.closer.z) return status;
    return checkMembers(out.closer.z, flat, out.members, out.total, limit);
}

// Owns a descriptor and closes it on destruction unless it has been released. release lets a
// caller close it itself and check the result.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() {
        int f = fd_;
        fd_ = -1;
        return f;
    }

private:
    int fd_;
};

ArchiveStatus writeError(const std::string& what) {
    // errno is read first, so this must be called right after the failing call, before anything
    // else can change it.
    const int e = errno;
    if (isNoSpace(e)) return fail(ArchiveError::NoSpace, what);
    return fail(ArchiveError::WriteFailed, what + ": " + std::strerror(e));
}

enum class Attempt { Done, TryNext };

// One pass over the members with the archive's current password.
ArchiveStatus extractWith(zip_t* z, const std::vector<MemberInfo>& members, const fs::path& folder,
                          std::uint64_t total, const ArchiveProgress& progress,
                          const ExtractOptions::SizeLimit& limit, bool& passwordRejected) {
    // The flag tells extractArchive whether this failure is worth retrying with the next password.
    passwordRejected = false;
    std::vector<char> buf(1 << 16);
    std::uint64_t done = 0;
    bool anyRead = false;
    for (const auto& m : members) {
        const fs::path target = folder / m.name;
        // Folder members are only created. They add nothing to the progress count.
        if (m.folder) {
            std::error_code ec;
            fs::create_directories(target, ec);
            if (ec) return fail(ArchiveError::WriteFailed, m.name + ": " + ec.message());
            continue;
        }
        std::error_code ec;
        fs::create_directories(target.parent_path(), ec);
        if (ec) return fail(ArchiveError::WriteFailed, m.name + ": " + ec.message());

        zip_file_t* zf = zip_fopen_index(z, m.index, 0);
        if (!zf) {
            ArchiveStatus s = readError(zip_get_error(z), m.name);
            if (s.error == ArchiveError::WrongPassword) passwordRejected = true;
            return s;
        }
        struct FileCloser {
            zip_file_t* f;
            ~FileCloser() { zip_fclose(f); }
        } closer{zf};
        // O_EXCL and O_NOFOLLOW make the open fail on any name already at the target, including a
        // link, instead of writing through it. Such a failure is reported by writeError.
        Fd out(::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
        if (out.get() < 0) return writeError(m.name);
        zip_uint64_t written = 0;
        const std::uint64_t most = limit(m.name);
        for (;;) {
            const zip_int64_t got = zip_fread(zf, buf.data(), buf.size());
            if (got < 0) {
                ArchiveStatus s = readError(zip_file_get_error(zf), m.name);
                // Traditional encryption checks one byte of the password: a wrong
                // one that passes shows as data that does not inflate or check.
                if (!anyRead && s.error == ArchiveError::Damaged) passwordRejected = true;
                return s;
            }
            if (got == 0) break;
            written += zip_uint64_t(got);
            // A size header may lie: the bytes themselves are counted too.
            if (written > most) return tooLarge(m.name, most);
            // m.size comes from the header checked in checkMembers, so data beyond it is treated
            // as damage.
            if (written > m.size) return fail(ArchiveError::Damaged, m.name + ": longer than it says");
            const char* p = buf.data();
            std::size_t left = std::size_t(got);
            // write may take fewer bytes than asked or be interrupted. The loop keeps going until
            // the whole block is on disk.
            while (left > 0) {
                const ssize_t w = ::write(out.get(), p, left);
                if (w < 0) {
                    if (errno == EINTR) continue;
                    return writeError(m.name);
                }
                p += w;
                left -= std::size_t(w);
            }
            done += zip_uint64_t(got);
            // Progress is the share of all file bytes written so far, or 1.0 for an archive whose
            // files are all empty. A false return from the callback cancels.
            if (progress && !progress(total ? double(done) / double(total) : 1.0))
                return fail(ArchiveError::Cancelled);
        }
        if (written != m.size) return fail(ArchiveError::Damaged, m.name + ": shorter than it says");
        // Set after the first complete member. A later Damaged error then comes from the data, not
        // the password, and is not marked as rejected.
        anyRead = true;
        // The close result is checked because a delayed write error can surface there.
        if (::close(out.release()) != 0) return writeError(m.name);
    }
    return {};
}

// Removes everything inside the folder but keeps the folder itself. A listing error simply ends
// the loop.
void emptyFolder(const fs::path& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        removeTree(it->path());
}

// Shared with the libzip callbacks through their user pointer. Once cancelled is set it stays set.
struct ProgressState {
    const ArchiveProgress* progress;
    bool cancelled = false;
};

} // namespace

std::string ArchiveStatus::message() const {
    // Only some kinds carry the detail, in parentheses. None gives an empty string.
    const std::string d = detail.empty() ? "" : " (" + detail + ")";
    switch (error) {
    case ArchiveError::None:
        return {};
    case ArchiveError::Cancelled:
        return "The operation was cancelled.";
    case ArchiveError::Missing:
        return "File does not exist.";
    case ArchiveError::NotAnArchive:
        return "This is not a zip file.";
    case ArchiveError::Damaged:
        return "The archive is damaged" + d + ".";
    case ArchiveError::WrongPassword:
        return "The archive cannot be opened: its password is not this program's.";
    case ArchiveError::NoSpace:
        return "There is not enough free disk space" + d + ".";
    case ArchiveError::UnsafeMember:
        return "The archive holds a member that would be written outside its folder" + d +
               "; nothing was restored.";
    case ArchiveError::Empty:
        return "There are no files to archive" + d + ".";
    case ArchiveError::ReadFailed:
        return "A file could not be read" + d + ".";
    case ArchiveError::WriteFailed:
        return "A file could not be written" + d + ".";
    case ArchiveError::TooLarge:
        return "The archive holds a member larger than any file of a well" + d + "; nothing was restored.";
    }
    return {};
}

// '?' matches any one character, '*' any run including none, and letters compare without ASCII
// case. For "*.bak" against "x.bak", '.' first fails on 'x', the star absorbs 'x', and the rest
// matches.
bool matchesPattern(std::string_view name, std::string_view pattern) {
    // Iterative matching with one backtrack point for the last '*'.
    std::size_t n = 0, p = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || lowerAscii(pattern[p]) == lowerAscii(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    // Stars left over at the end of the pattern match the empty rest of the name.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// Exclusion patterns are tested against each entry's own file name, not its path, and names with a
// temporaryWhat reason are skipped. An excluded folder hides everything below it.
std::vector<ArchiveMember> collectMembers(const fs::path& folder, const ArchiveContents& contents) {
    std::vector<ArchiveMember> out;
    auto excluded = [&](const std::string& name) {
        return std::any_of(contents.exclusions.begin(), contents.exclusions.end(),
                           [&](const std::string& pat) { return matchesPattern(name, pat); });
    };
    // Depth-first by hand, so that links are never followed and folders come
    // before what they hold.
    struct Pending {
        fs::path dir;
        std::string prefix;
    };
    std::vector<Pending> stack{{folder, ""}};
    while (!stack.empty()) {
        Pending cur = stack.back();
        stack.pop_back();
        std::error_code ec;
        std::vector<fs::directory_entry> entries;
        for (fs::directory_iterator it(cur.dir, ec), end; !ec && it != end; it.increment(ec))
            entries.push_back(*it);
        for (const auto& e : entries) {
            const std::string name = e.path().filename().string();
            if (excluded(name) || !temporaryWhat(name).empty()) continue;
            // symlink_status makes links, devices and other special entries fall through both
            // branches and be skipped. Folders are listed only when recursive.
            const auto type = e.symlink_status(ec).type();
            if (type == fs::file_type::regular) {
                out.push_back({cur.prefix + name, e.path(), std::uint64_t(e.file_size(ec))});
            } else if (type == fs::file_type::directory && contents.recursive) {
                // A folder member has a trailing slash and an empty file path, which is how
                // makeArchive tells it apart.
                out.push_back({cur.prefix + name + "/", {}, 0});
                stack.push_back({e.path(), cur.prefix + name + "/"});
            }
        }
    }
    // Sorting by name fixes the order whatever the directory listing gives, and a folder name like
    // "a/" still precedes "a/x".
    std::sort(out.begin(), out.end(),
              [](const ArchiveMember& a, const ArchiveMember& b) { return a.name < b.name; });
    return out;
}

ArchiveStatus makeArchive(const fs::path& folder, const fs::path& archive, const std::string& password,
                          const ArchiveContents& contents, const ArchiveProgress& progress) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return fail(ArchiveError::ReadFailed, folder.string() + ": no such folder");
    const std::vector<ArchiveMember> members = collectMembers(folder, contents);
    // An archive of folders alone counts as empty.
    if (std::none_of(members.begin(), members.end(), [](const ArchiveMember& m) { return !m.file.empty(); }))
        return fail(ArchiveError::Empty, folder.filename().string());

    // The new archive is written under a name of its own beside the target.
    const fs::path dir = archive.has_parent_path() ? archive.parent_path() : fs::path(".");
    std::string tmpl = (dir / (temporaryName(archive.filename().string()) + "XXXXXX")).string();
    const int tfd = ::mkostemp(tmpl.data(), O_CLOEXEC);
    if (tfd < 0) return writeError(dir.string());
    // An archive is a document like any other, not a private file.
    ::fchmod(tfd, 0644);
    ::close(tfd);
    const fs::path temp(tmpl);
    // Deletes the temporary file on every early return. It is cleared once the rename has put the
    // file in place.
    struct TempRemover {
        fs::path p;
        ~TempRemover() {
            if (!p.empty()) ::unlink(p.c_str());
        }
    } remover{temp};

    int code = 0;
    // ZIP_TRUNCATE is needed because mkostemp has already created the file, empty.
    zip_t* z = zip_open(temp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!z) return fail(ArchiveError::WriteFailed, archive.filename().string());
    ZipCloser closer{z};

    for (const auto& m : members) {
        zip_int64_t idx;
        if (m.file.empty()) {
            // zip_dir_add takes the folder name without its trailing slash.
            idx = zip_dir_add(z, m.name.substr(0, m.name.size() - 1).c_str(), ZIP_FL_ENC_GUESS);
        } else {
            zip_source_t* src = zip_source_file(z, m.file.c_str(), 0, -1);
            if (!src) return fail(ArchiveError::ReadFailed, m.name + ": " + zip_strerror(z));
            idx = zip_file_add(z, m.name.c_str(), src, ZIP_FL_ENC_GUESS);
            if (idx < 0) {
                // The source is freed here only because the add failed. A successful add hands it
                // to the archive.
                zip_source_free(src);
                return fail(ArchiveError::WriteFailed, m.name + ": " + zip_strerror(z));
            }
            // Each file is deflated and encrypted with the given password. Folder entries get
            // neither.
            if (zip_set_file_compression(z, zip_uint64_t(idx), ZIP_CM_DEFLATE, kDeflateLevel) != 0 ||
                zip_file_set_encryption(z, zip_uint64_t(idx), ZIP_EM_TRAD_PKWARE, password.c_str()) != 0)
                return fail(ArchiveError::WriteFailed, m.name + ": " + zip_strerror(z));
        }
        if (idx < 0) return fail(ArchiveError::WriteFailed, m.name + ": " + zip_strerror(z));
    }

    ProgressState state{&progress};
    if (progress) {
        // Writing progress is scaled into 0 to kMakeShare. When the callback returns false,
        // cancelled is set, and the cancel callback then returns 1 so libzip stops writing.
        zip_register_progress_callback_with_state(
            z, 0.001,
            [](zip_t*, double done, void* ud) {
                auto* s = static_cast<ProgressState*>(ud);
                if (!s->cancelled && !(*s->progress)(done * kMakeShare)) s->cancelled = true;
            },
            nullptr, &state);
        zip_register_cancel_callback_with_state(
            z, [](zip_t*, void* ud) { return static_cast<ProgressState*>(ud)->cancelled ? 1 : 0; }, nullptr,
            &state);
    }
    // libzip writes the archive during zip_close, so most write errors surface here.
    if (zip_close(z) != 0) {
        zip_error_t* err = zip_get_error(z);
        if (state.cancelled || zip_error_code_zip(err) == ZIP_ER_CANCELLED)
            return fail(ArchiveError::Cancelled);
        const int se = zip_error_code_system(err);
        const std::string why = zip_error_strerror(err);
        if (zip_error_system_type(err) == ZIP_ET_SYS && isNoSpace(se))
            return fail(ArchiveError::NoSpace, archive.filename().string());
        if (zip_error_code_zip(err) == ZIP_ER_READ || zip_error_code_zip(err) == ZIP_ER_OPEN)
            return fail(ArchiveError::ReadFailed, why);
        return fail(ArchiveError::WriteFailed, archive.filename().string() + ": " + why);
    }
    // A successful zip_close frees the handle, so the closer must not discard it.
    closer.z = nullptr;
    if (state.cancelled) return fail(ArchiveError::Cancelled);

    // Success only for an archive that reads back whole.
    ArchiveProgress rest;
    // Reading back reports the remaining share, from kMakeShare up to 1.
    if (progress) rest = [&](double d) { return progress(kMakeShare + d * (1 - kMakeShare)); };
    // Any read-back failure other than cancelling becomes a write failure naming the archive. The
    // temporary file is then removed, and the target is untouched.
    if (ArchiveStatus s = verifyArchive(temp, password, rest); !s.ok()) {
        if (s.error == ArchiveError::Cancelled) return s;
        return fail(ArchiveError::WriteFailed,
                    archive.filename().string() + " does not read back: " + s.message());
    }
    {
        Fd f(::open(temp.c_str(), O_RDONLY | O_CLOEXEC));
        // The new file's data is synced before its name replaces the target.
        if (f.get() < 0 || ::fsync(f.get()) != 0) return writeError(archive.filename().string());
    }
    // The temporary file sits in the target's folder, so rename replaces the target in one step.
    if (::rename(temp.c_str(), archive.c_str()) != 0) return writeError(archive.filename().string());
    remover.p.clear();
    // Syncing the folder makes the rename itself durable.
    syncFolder(dir);
    return {};
}

// Reads every file member in full with the password, checking each byte count against its header.
ArchiveStatus verifyArchive(const fs::path& archive, const std::string& password,
                            const ArchiveProgress& progress) {
    CheckedArchive a;
    if (ArchiveStatus s = openChecked(archive, false, a); !s.ok()) return s;
    zip_t* z = a.zip();
    const std::uint64_t total = a.total;
    // Setting the default password fails only in libzip itself, which is reported as damage.
    if (zip_set_default_password(z, password.c_str()) != 0) return fail(ArchiveError::Damaged);
    std::vector<char> buf(1 << 16);
    std::uint64_t done = 0;
    for (const auto& m : a.members) {
        if (m.folder) continue;
        zip_file_t* zf = zip_fopen_index(z, m.index, 0);
        if (!zf) return readError(zip_get_error(z), m.name);
        zip_uint64_t got = 0;
        for (;;) {
            const zip_int64_t n = zip_fread(zf, buf.data(), buf.size());
            if (n < 0) {
                ArchiveStatus s = readError(zip_file_get_error(zf), m.name);
                zip_fclose(zf);
                return s;
            }
            if (n == 0) break;
            got += zip_uint64_t(n);
            done += zip_uint64_t(n);
            if (progress && !progress(total ? double(done) / double(total) : 1.0)) {
                zip_fclose(zf);
                return fail(ArchiveError::Cancelled);
            }
        }
        zip_fclose(zf);
        if (got != m.size) return fail(ArchiveError::Damaged, m.name);
    }
    return {};
}

// Turns backslashes into slashes and refuses control characters, a leading slash, a colon as the
// second character, and empty, "." or ".." parts. For example, "dir\\a.txt" becomes "dir/a.txt",
// while "a//b" and "../x" are refused. A folder keeps its trailing slash.
std::optional<std::string> safeMemberName(std::string_view raw) {
    if (raw.empty()) return std::nullopt;
    std::string name(raw);
    for (char& c : name) {
        if (c == '\\') c = '/';
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) return std::nullopt;
    }
    if (name[0] == '/') return std::nullopt;
    // A drive letter ("C:") or any other colon in the first part is a Windows path.
    if (name.size() >= 2 && name[1] == ':') return std::nullopt;
    const bool folder = name.back() == '/';
    const std::string body = folder ? name.substr(0, name.size() - 1) : name;
    if (body.empty()) return std::nullopt;
    std::size_t start = 0;
    // Using <= lets the last part be examined. With "a//" the body "a/" ends in an empty part and
    // is refused.
    while (start <= body.size()) {
        const std::size_t end = std::min(body.find('/', start), body.size());
        const std::string_view part(body.data() + start, end - start);
        if (part.empty() || part == "." || part == "..") return std::nullopt;
        start = end + 1;
    }
    return name;
}

// Appends to names without clearing it, and restores the trailing slash of folders.
ArchiveStatus listArchive(const fs::path& archive, std::vector<std::string>& names) {
    CheckedArchive a;
    if (ArchiveStatus s = openChecked(archive, false, a); !s.ok()) return s;
    for (const auto& m : a.members)
        names.push_back(m.folder ? m.name + "/" : m.name);
    return {};
}

std::uint64_t wellMemberLimit(const std::string& name) {
    // Top-level members are held to the well-file limit, and those in subfolders to the picture
    // limit.
    return name.find('/') == std::string::npos ? kMaxWellFileBytes : kMaxPictureBytes;
}

ArchiveStatus extractArchive(const fs::path& archive, const fs::path& folder, const ExtractOptions& options,
                             const ArchiveProgress& progress) {
    const ExtractOptions::SizeLimit limit = options.sizeLimit ? options.sizeLimit : wellMemberLimit;
    CheckedArchive a;
    if (ArchiveStatus s = openChecked(archive, options.flat, a, limit); !s.ok()) return s;
    zip_t* z = a.zip();
    const auto& members = a.members;
    const std::uint64_t total = a.total;
    // When free space cannot be determined the check is skipped. The need is shown rounded up, so
    // 2048 bytes reads "3 KB".
    if (auto free = freeSpace(folder); free && total > *free)
        return fail(ArchiveError::NoSpace, std::to_string(total / 1024 + 1) + " KB needed");

    std::vector<std::string> passwords = options.passwords;
    // With no passwords given there is a single attempt with none set.
    if (passwords.empty()) passwords.emplace_back();
    // Returned when every password is refused without any of them producing bad data.
    ArchiveStatus best = fail(ArchiveError::WrongPassword);
    for (std::size_t i = 0; i < passwords.size(); ++i) {
        // Files from the previous attempt are removed, or the O_EXCL opens would fail on them.
        if (i > 0) emptyFolder(folder);
        zip_set_default_password(z, passwords[i].empty() ? nullptr : passwords[i].c_str());
        bool rejected = false;
        ArchiveStatus s = extractWith(z, members, folder, total, progress, limit, rejected);
        if (s.ok()) {
            // One sync of the file system for all members: they are on disk
            // before anyone moves the folder into place.
            Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            // One file-system sync covers every member written.
            if (dir.get() < 0 || ::syncfs(dir.get()) != 0) return writeError(folder.filename().string());
            return s;
        }
        // A failure not caused by the password ends extraction at once.
        if (!rejected) {
            emptyFolder(folder); // nothing half-unpacked is left behind
            return s;
        }
        // A password that passed the one-byte check but gave bad data says more
        // about the archive than a plain refusal does; one wrong password in 256
        // passes that check too, so the message names both causes.
        if (s.error == ArchiveError::Damaged) {
            best = s;
            best.detail += "; or its password is not this program's";
        }
    }
    // After every password fails, nothing extracted is left behind.
    emptyFolder(folder);
    return best;
}

} // namespace vt::archive
