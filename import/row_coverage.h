#pragma once
// Replace, never interleave: the samples the rows of one import wrote, so
// that between the first and the last of them a curve holds the file's data
// and nothing else. A sample there that no row wrote becomes the null value;
// old data left between new rows would draw as a comb of old and new.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vt::import {

class CurveBuffers;

class RowCoverage {
public:
    // A row wrote `sample` (samples below 0 are never written).
    void add(std::int64_t sample) {
        if (sample < 0) return;
        const auto s = std::size_t(sample);
        if (s >= written_.size()) written_.resize(std::max(s + 1, written_.size() * 2), false);
        written_[s] = true;
        if (first_ < 0 || sample < first_) first_ = sample;
        if (sample > last_) last_ = sample;
    }
    bool empty() const { return first_ < 0; }
    std::int64_t first() const { return first_; }
    std::int64_t last() const { return last_; }
    bool written(std::int64_t sample) const {
        return sample >= 0 && std::size_t(sample) < written_.size() && written_[std::size_t(sample)];
    }

private:
    std::vector<bool> written_;
    std::int64_t first_ = -1;
    std::int64_t last_ = -1;
};

// Sets every sample between the first and the last written one that no row
// wrote to the null value, in every curve of `buffers` but .TVD, whose points
// are filled in between by its own rule.
void nullUnwrittenSamples(CurveBuffers& buffers, const RowCoverage& rows);
// The same for the samples from `from` up to (not including) `to` alone.
void nullUnwrittenSamples(CurveBuffers& buffers, const RowCoverage& rows, std::int64_t from, std::int64_t to);

} // namespace vt::import

namespace vt {
using namespace vt::import;
} // namespace vt
