/*
 * Fills the gaps one import left between its first and last written samples. Every sample there
 * that no row wrote is set to kNullSample in each curve except .TVD, and the range can be narrowed
 * to from..to.
 */
#include "import/row_coverage.h"

#include <algorithm>

#include "import/curve_buffers.h"
#include "wellfile/curve_file.h"
#include "wellfile/file_names.h"

namespace vt::import {

void nullUnwrittenSamples(CurveBuffers& buffers, const RowCoverage& rows) {
    if (!rows.empty()) nullUnwrittenSamples(buffers, rows, rows.first(), rows.last() + 1);
}

void nullUnwrittenSamples(CurveBuffers& buffers, const RowCoverage& rows, std::int64_t from,
                          std::int64_t to) {
    if (rows.empty()) return;
    // The requested range is clamped to the covered span, so samples before the first or after the
    // last written row are left untouched.
    from = std::max(from, rows.first());
    to = std::min(to, rows.last() + 1);
    if (from >= to) return;
    std::vector<int> slots;
    // .TVD is matched without regard to case.
    for (int slot = 0; slot < int(buffers.size()); ++slot)
        if (!equalsNoCase(buffers.extension(slot), ".TVD")) slots.push_back(slot);
    // Most samples were written: look at each once, not once per curve.
    for (std::int64_t s = from; s < to; ++s)
        if (!rows.written(s))
            for (int slot : slots)
                buffers.put(slot, 0, s, kNullSample);
}

} // namespace vt::import
