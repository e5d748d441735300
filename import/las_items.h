#pragma once
// Reading the depth-column items a LAS 3.0 file carries as data sets: the
// formation tops (~Tops), the cores (~Core), the DSTs (~Test) and the other
// markers (~Markers) that the LAS 3.0 export writes, and the same data sets as
// other programs write them (~Tops_Data, ~TOPS, ~Core[1], ~Core_Data[2],
// ~Test_Data with DTOP/DBOT, or a ~Test_Parameter[n] holding STRT and STOP).
//
// A data set is known by its columns, named in its _Definition section:
// tops by a depth (TOPT, TOP, DEPT, MD) and a name (TOPN, NAME, FORM); cores
// by top and base (CORET/COREB, CTOP/CBOT) and, when given, the length
// recovered (CORER, CREC) - else the whole core counts as recovered; tests by
// top and base (DTOP/DBOT, TTOP/TBOT). A data set without such columns (the
// core logs' curves, drilling or inclinometry data) is passed over.

#include <filesystem>
#include <string>
#include <vector>

#include "wellfile/depth_grid.h"
#include "wellfile/depth_item_list.h"

namespace vt::import {

struct LasItems {
    std::vector<depthitems::DepthItem> items; // depths in the log's units
    std::int64_t unreadable = 0;              // rows without a readable depth
    // Depths in the other unit than the log's, not to be converted: the
    // mismatch and the question whether to convert them. Empty otherwise.
    std::string depthQuestion;
    std::string depthMismatch;
    // A data set passed over because its depths are in an unknown unit.
    std::vector<std::string> notes;
};

// Reads the items of `file` (throws IoError when it cannot be read).
LasItems readLasItems(const std::filesystem::path& file, DepthUnits logUnits, bool convertDepth);

} // namespace vt::import

namespace vt {
using namespace vt::import;
} // namespace vt
