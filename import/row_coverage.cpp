#include "import/row_coverage.h"

#include "import/curve_buffers.h"
#include "wellfile/curve_file.h"
#include "wellfile/file_names.h"

namespace vt::import {

void nullUnwrittenSamples(CurveBuffers& buffers, const RowCoverage& rows) {
    if (rows.empty()) return;
    std::vector<int> slots;
    for (int slot = 0; slot < int(buffers.size()); ++slot)
        if (!equalsNoCase(buffers.extension(slot), ".TVD")) slots.push_back(slot);
    // Most samples were written: look at each once, not once per curve.
    for (std::int64_t s = rows.first(); s <= rows.last(); ++s)
        if (!rows.written(s))
            for (int slot : slots)
                buffers.put(slot, 0, s, kNullSample);
}

} // namespace vt::import
