/*
 * Holds the window-less state of the data entry grid: the chosen curve file, the number of samples
 * between rows, and a position made of a window start, a cursor and an offset, with window start
 * and cursor as 1-based byte positions. chooseCurve and choosePoints restore the position
 * remembered for the list item and call display. display clamps the position, reads 140 samples
 * from the window start into buffer_, builds the fourteen rows and puts the position back into the
 * shared table. The spinners and goToDepth move the position and redisplay the same way, and store
 * writes typed rows through applyChange.
 */
#include "curves/data_entry.h"

#include <algorithm>
#include <cmath>

#include "wellfile/bytes.h"
#include "wellfile/curve_file.h"
#include "wellfile/file_io.h"
#include "wellfile/numbers.h"

namespace vt::curves {

// An item never shown before gets the default position: window start and cursor at byte 1, offset
// 0.
DataEntryPosition DataEntryPositions::at(int item) const {
    auto it = table_.find(item);
    return it == table_.end() ? DataEntryPosition{} : it->second;
}

// A function-local static, so every user of the default argument shares one table for the rest of
// the run.
DataEntryPositions& DataEntryPositions::program() {
    static DataEntryPositions table;
    return table;
}

DataEntryRows::DataEntryRows(const WellModel& m, DataEntryPositions& positions)
    : m_(m), positions_(positions) {}

// Ten samples per step at four bytes each: for n = 20 the limit is 805, the byte just after 201
// samples counted from byte 1.
std::int64_t DataEntryRows::endLimit() const {
    const std::int64_t n = clampToIndex(std::trunc((m_.stop() - m_.start()) / m_.step + 0.5));
    return 40 * n + 5;
}

// Window start byte 81 is sample 20; with offset 3 and step 5, row 2 is sample 20 + 3 + 10 = 33.
std::int64_t DataEntryRows::sampleOfRow(int i) const {
    return (pos_.windowStart - 1) / 4 + pos_.offset + std::int64_t(i) * step_;
}

DataEntryRows::Choice DataEntryRows::chooseCurve(int item, const std::string& ext, int samplesPerLine,
                                                 const std::string& logWord) {
    Choice c;
    if (!m_.isOpen()) {
        c.message = "Please, open or create a" + logWord + "file first.";
        return c;
    }
    const fs::path f = m_.file(ext);
    // A missing curve file drops the current curve, so hasCurve becomes false; a closed wellfile
    // leaves the previous curve in place.
    if (!fileExists(f)) {
        file_.clear();
        item_ = -1;
        c.message = "Database " + ext + " does not exist.";
        return c;
    }
    file_ = f;
    item_ = item;
    c.pointsItem = std::clamp(samplesPerLine, 0, 3);
    step_ = kPointsPerLineSteps[c.pointsItem];
    restore(item);
    display();
    c.ok = true;
    return c;
}

void DataEntryRows::choosePoints(int pointsItem) {
    step_ = kPointsPerLineSteps[std::clamp(pointsItem, 0, 3)];
    if (!hasCurve()) return;
    restore(item_);
    display();
}

void DataEntryRows::restore(int item) {
    pos_ = positions_.at(item);
    if (pos_.windowStart <= 0) pos_.windowStart = 1;
    if (pos_.cursor <= 0) pos_.cursor = 1;
    if (pos_.offset < 0) pos_.offset = 0;
    // A position remembered from a longer log is brought inside this one.
    const std::int64_t end = endLimit();
    // 560 bytes are the 140 buffered samples, and 52·step + 4 bytes reach the last row, 13 steps
    // below the cursor. On a log shorter than these, the values go non-positive and clampOffset
    // resets them to the default position.
    if (pos_.windowStart + 560 >= end) pos_.windowStart = end - 560;
    if (pos_.cursor + 52 * step_ + 4 >= end) pos_.cursor = end - 52 * step_ - 4;
}

void DataEntryRows::clampOffset() {
    if (pos_.windowStart <= 0 || pos_.cursor <= 0) {
        pos_ = DataEntryPosition{};
        return;
    }
    // The offset is capped so the last row stays inside the buffer. With step 10 the cap is 140 −
    // 1 − 130 = 9, so cursor byte 45 over window start 1 gives 11, is clamped to 9, and the cursor
    // moves back to byte 37.
    const double off = double(pos_.cursor - pos_.windowStart) / 4;
    pos_.offset =
        std::clamp<std::int64_t>(std::int64_t(roundHalfAway(off, 0)), 0, kDataEntryBuffer - 1 - 13 * step_);
    pos_.cursor = pos_.windowStart + 4 * pos_.offset;
}

void DataEntryRows::display() {
    if (!hasCurve()) return;
    clampOffset();
    fileSamples_ = sampleCount(file_);
    buffer_ = readSamples(file_, (pos_.windowStart - 1) / 4, kDataEntryBuffer);
    const double S = m_.start(), D = m_.step;
    for (int i = 0; i < kDataEntryRows; ++i) {
        // The byte position minus one, divided by 4, is the sample, and a sample is a tenth of the
        // step. With step 0.5, cursor 81 and a row step of 5, row 1 is at start + 1.0 + 0.25.
        const double r = roundHalfAway(double(pos_.cursor - 1) * D / 40 + double(i) * step_ * D / 10, 2);
        Row& row = rows_[std::size_t(i)];
        row.depth = freeNumber(S + r);
        row.inFile = sampleOfRow(i) < fileSamples_;
        row.value = row.inFile ? freeNumber(buffer_[std::size_t(pos_.offset + i * step_)]) : std::string();
    }
    positions_.put(item_, pos_);
}

Change DataEntryRows::store(const Edits& edits, FileOps& ops) {
    Change c;
    if (!hasCurve()) return c;
    for (int i = 0; i < kDataEntryRows; ++i) {
        const auto& typed = edits[std::size_t(i)];
        if (!typed || !rows_[std::size_t(i)].inFile) continue;
        const std::int64_t s = sampleOfRow(i);
        // The file is counted again because it may have shrunk since display.
        if (s >= sampleCount(file_)) continue; // never past the end of the file
        const float v = float(roundHundredths(readLeadingNumber(*typed)));
        std::vector<std::uint8_t> after(4);
        putSingle(after, 0, v);
        // Each changed sample becomes one 4-byte write that carries the bytes it replaces. The
        // buffer and row text take the rounded value even when blockWrite returns nothing.
        if (auto w = blockWrite(Target::CurveSamples, s, file_, std::uint64_t(s) * 4,
                                readAt(file_, std::uint64_t(s) * 4, 4), std::move(after)))
            c.writes.push_back(std::move(*w));
        buffer_[std::size_t(pos_.offset + i * step_)] = v;
        rows_[std::size_t(i)].value = freeNumber(v);
    }
    applyChange(c, ops);
    return c;
}

void DataEntryRows::scrollUp(int rows) {
    pos_.cursor -= 4 * step_ * rows;
    if (pos_.windowStart >= pos_.cursor) pos_.windowStart = pos_.cursor;
    clampOffset();
    display();
}

void DataEntryRows::scrollDown(int rows) {
    const std::int64_t end = endLimit();
    pos_.windowStart += 4 * step_ * rows;
    pos_.cursor += 4 * step_ * rows;
    if (pos_.cursor + 52 * step_ + 4 >= end) pos_.cursor = end - 52 * step_ - 4;
    if (pos_.windowStart + 560 >= end) pos_.windowStart = end - 560;
    clampOffset();
    display();
}

void DataEntryRows::goToDepth(double d) {
    const double S = m_.start(), D = m_.step;
    if (d < S) d = S;
    // The byte offset of the depth's sample (on a sample boundary).
    const std::int64_t p = 4 * clampToIndex(std::trunc((std::floor(d) - S) / D * 10 + 0.5));
    // With start 1000 and step 0.5, depth 1012.7 is floored to 1012, giving sample 240 and byte
    // 960. The window starts at byte 961, and clampOffset rounds the −0.25 gap to offset 0, moving
    // the cursor there too.
    pos_.cursor = p;
    pos_.windowStart = p + 1;
    if (pos_.windowStart + 560 >= endLimit()) pos_.windowStart = endLimit() - 560;
    clampOffset();
    display();
}

} // namespace vt::curves
