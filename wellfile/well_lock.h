#pragma once
// One writer at a time: every command and window that changes the files of a
// wellfile holds the lock of its folder for the length of the change (an
// advisory flock on the folder itself, so nothing is added to the wellfile
// and a killed writer leaves no lock behind). Readers take no lock. Within one
// program the lock may be taken again by the code a change calls.

#include <filesystem>
#include <memory>

#include "wellfile/file_io.h"

namespace vt::wellfile {

namespace fs = std::filesystem;

inline constexpr const char* kWellBusyMessage =
    "The well is being changed by another program. Please try again when it is done.";

// Thrown when another program holds the lock.
class WellBusy : public IoError {
public:
    WellBusy() : IoError(kWellBusyMessage) {}
};

class WellLock {
public:
    // Takes the lock of the wellfile folder without waiting. Throws WellBusy
    // when another program holds it, IoError when the folder cannot be opened.
    // On a file system that has no locks the write goes ahead unguarded.
    explicit WellLock(const fs::path& folder);
    ~WellLock();
    WellLock(const WellLock&) = delete;
    WellLock& operator=(const WellLock&) = delete;

    // The lock when it is free, else nothing; never throws.
    static bool tryTake(const fs::path& folder, std::unique_ptr<WellLock>& out);

    struct Held;

private:
    Held* held_ = nullptr;
};

} // namespace vt::wellfile

namespace vt {
using namespace vt::wellfile;
} // namespace vt
