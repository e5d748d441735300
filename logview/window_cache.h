#pragma once
// The window cache: the depth records of the rows on screen and of the 11 rows
// above them, read from the depth-record file in one block each time the
// window scrolls or changes size, and checked against the text and picture
// pools. It is never written back; edits made to cached records last until the
// next load.

#include <cstdint>
#include <vector>

#include "logview/log_geometry.h"
#include "wellfile/depth_record.h"
#include "wellfile/file_names.h"

namespace vt::logview {

inline constexpr const char* kVscrollLabel = "MainScreen.Vscroll1_change";

class WindowCache {
public:
    WindowCache();

    // Replaces the cache with records max(0, v-11) .. of the window at scroll
    // value v whose cache upper bound is `upperBound` (upperBound + 1 records,
    // one read). Records past the end of the file are empty. A failed read or
    // check is written to the error log; the cache then holds what could be
    // loaded (empty records otherwise). Returns whether the load succeeded.
    bool load(const LogPaths& log, int v, int upperBound);
    // A fresh, empty cache of upperBound + 1 records (no wellfile, or a new size).
    void reset(int upperBound);

    int upperBound() const { return static_cast<int>(records_.size()) - 1; }
    int scrollValue() const { return v_; }
    int base() const { return range().base(); }
    WindowRange range() const { return {v_, upperBound() - 10}; }

    const std::vector<DepthRecord>& records() const { return records_; }
    // Tools change cached records in place (until the next load).
    std::vector<DepthRecord>& records() { return records_; }
    // Cache element of row i (0 at the top of the window).
    const DepthRecord& row(int i) const { return records_.at(std::size_t(base() + i)); }

    // Byte positions (from 1) of the previous and the current load.
    std::int64_t LastPosition = 0;
    std::int64_t newScrollPosition = 0;

private:
    std::vector<DepthRecord> records_;
    int v_ = 0;
};

} // namespace vt::logview
