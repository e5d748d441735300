#pragma once
// The one way a whole file is written: the bytes go to a new file with a
// unique name in the target's own folder (created exclusively, so a planted
// link is never followed), every write, flush, sync and close is checked, and
// only a complete file is renamed over the target. A file that is dropped or
// fails is removed and the target stays as it was.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "wellfile/file_io.h"

namespace vt::wellfile {

namespace fs = std::filesystem;

class AtomicFile {
public:
    // Creates the temporary file. An existing target's permission bits are
    // carried over to the new file; a target that exists but is read-only is
    // refused. Throws IoError.
    explicit AtomicFile(fs::path target);
    ~AtomicFile(); // removes the temporary file unless committed
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    void write(const void* data, std::size_t size);
    void write(std::string_view text) { write(text.data(), text.size()); }
    void write(const std::vector<std::uint8_t>& bytes) { write(bytes.data(), bytes.size()); }
    AtomicFile& operator<<(std::string_view text) {
        write(text);
        return *this;
    }
    std::uint64_t bytesWritten() const { return written_ + buf_.size(); }
    // Writes `size` bytes again at `offset`, inside what was written before
    // (a block that changed after it went out). Throws IoError.
    void rewrite(std::uint64_t offset, const void* data, std::size_t size);
    // Has the system start putting what was written so far on the disk,
    // without waiting for it, so that the sync before the rename has less
    // left to wait for. Throws IoError.
    void startWriteBack();

    // Writes out, syncs and closes the temporary file without renaming it, so
    // that several files can be made ready before any of them replaces its
    // target. Throws IoError (the temporary file is then removed).
    // `durable` false leaves the sync out: a change whose journal names the
    // file makes it whole after a kill without it (see change.h).
    void prepare(bool durable = true);
    // Leaves the prepared file in place when this object goes: a journal
    // names it, and the change renames it (or the next opening does).
    void keep();
    // prepare() when not done yet, then renames over the target and syncs the
    // folder. Throws IoError; the target is then unchanged.
    void commit();
    // Removes the temporary file; the target stays as it was.
    void discard();

    const fs::path& target() const { return target_; }
    const fs::path& temporary() const { return temp_; }
    bool committed() const { return state_ == State::Committed; }

private:
    friend class AtomicFileSet;
    enum class State { Open, Prepared, Committed, Discarded, Kept };
    void flushBuffer();
    void writeOut(const char* data, std::size_t size);
    void writeBackWritten(); // starts the disk on the bytes written since the last start
    // Renames the prepared file over the target. Throws IoError.
    void renameOverTarget();
    [[noreturn]] void failAndDiscard(const std::string& what);

    static constexpr std::size_t kFlushAt = 1 << 20;
    // Writes of this size or more bypass the buffer.
    static constexpr std::size_t kDirectFrom = 64 * 1024;
    fs::path target_;
    fs::path temp_;
    int fd_ = -1;
    std::string buf_;
    std::uint64_t written_ = 0;
    std::uint64_t writeBackFrom_ = 0; // the disk has been started on the bytes before it
    static constexpr std::uint64_t kWriteBackEvery = 256 * 1024; // started on while a large file is made
    State state_ = State::Open;
};

// Several files replaced together (the curve files of one import): every file
// is written, synced and closed before the first rename, so a failure while
// writing any of them changes none; the folders are synced once at the end.
class AtomicFileSet {
public:
    // `journaled` false for files outside any wellfile (an export's): no
    // opening of a well would complete their renames, so no journal is left
    // in their folder; a kill between the renames leaves those before it done.
    explicit AtomicFileSet(bool journaled = true) : journaled_(journaled) {}
    // Starts the next file. Throws IoError.
    AtomicFile& add(fs::path target);
    std::size_t size() const { return files_.size(); }
    // Prepares every file, then renames each over its target. Throws IoError;
    // a rename that fails leaves the files before it replaced and the rest as
    // they were.
    void commit();

private:
    std::vector<std::unique_ptr<AtomicFile>> files_;
    bool journaled_ = true;
};

// Every temporary file or folder the program makes is named
// ".veltrum-tmp-{process number}-{what}-XXXXXX": hidden from listings, told
// apart from the user's files at a glance, and traceable to the run that
// made it, so a later run can remove what a killed one left.
inline constexpr std::string_view kTemporaryPrefix = ".veltrum-tmp-";
// The start of such a name for this process: the prefix, the process number, `what` and '-'.
std::string temporaryName(std::string_view what);
// The `what` of a temporary name ("" when `name` is none) and the number of
// the process that made it.
std::string temporaryWhat(std::string_view name, long* process = nullptr);

// The names earlier versions gave their temporary files and folders, before
// the prefix: ".{file}.XXXXXX" (a whole file being replaced; `file` is
// returned in `target`), ".{well}.restore-XXXXXX", ".{well}.copy-XXXXXX",
// ".xmt-XXXXXX" and ".hub-XXXXXX" (folders). False for any other name.
bool olderTemporaryName(std::string_view name, bool* folder = nullptr, std::string* target = nullptr);

// Replaces a whole file through an AtomicFile.
void writeWholeFile(const fs::path& p, const std::vector<std::uint8_t>& bytes);
void writeWholeFile(const fs::path& p, std::string_view text);

// Syncs a folder, so that a rename in it survives a power cut.
void syncFolder(const fs::path& folder);

} // namespace vt::wellfile

namespace vt {
using namespace vt::wellfile;
} // namespace vt
