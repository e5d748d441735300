#include "logview/window_cache.h"

#include <algorithm>
#include <exception>

#include "wellfile/depth_record_check.h"
#include "wellfile/error_log.h"
#include "wellfile/wellfile.h"

namespace vt::logview {

WindowCache::WindowCache() {
    reset(kInitialRows + 10);
}

void WindowCache::reset(int upperBound) {
    records_.assign(std::size_t(std::max(upperBound, 0) + 1), DepthRecord{});
}

bool WindowCache::load(const LogPaths& log, int v, int upperBound) {
    v_ = v;
    LastPosition = newScrollPosition;
    newScrollPosition = logview::newScrollPosition(v);
    reset(upperBound);
    bool ok = true;
    try {
        records_ = readDepthRecords(log.depthRecord, recordAtPosition(newScrollPosition), records_.size());
    } catch (const std::exception& e) {
        writeErrorLog(kVscrollLabel, 4, e.what());
        ok = false;
    }
    // The check runs on whatever was loaded, so a half-read block never shows
    // a code out of range or a text pointer into nowhere.
    try {
        checkDepthRecords(records_, log);
    } catch (const std::exception& e) {
        writeErrorLog(kVscrollLabel, 5, e.what());
        ok = false;
    }
    return ok;
}

} // namespace vt::logview
