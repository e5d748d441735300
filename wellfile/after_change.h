// What a change of a well leaves for after it, done on a thread of its own so
// the change returns as soon as its last write is made: the removal of its
// finished journal (on a file system that trims freed blocks at once, a
// removal waits for the disk), and sending the files it wrote to the disk.
// Those are sent a second after the change, once for every change made to
// them in that second: sent at once, a change's megabytes would still be
// going to the disk when the next change syncs its journal, and that sync,
// which waits for the disk's cache to empty, would wait for them too.
//
// Neither bears on what a kill leaves: the bytes are in the system's cache
// either way, and a finished journal is renamed out of the journal's name
// before its change lets go of the lock, so nothing reads it again. A
// finished journal a kill left behind is a temporary file of the well's,
// removed with the others when the well is next opened. What is still queued
// when the program ends is done before it ends.
#pragma once

#include <cstdint>
#include <filesystem>

namespace vt::wellfile {

namespace fs = std::filesystem;

// Starts writing the open file `fd` to the disk, without waiting, a second
// from now. The descriptor is duplicated; the caller may close its own at once.
void sendToDiskSoon(int fd);

// Removes `file` (a finished journal under a temporary name) soon.
void removeSoon(const fs::path& file);

// Waits until everything queued so far is done.
void waitForWorkAfterChanges();

} // namespace vt::wellfile

namespace vt {
using namespace vt::wellfile;
} // namespace vt
