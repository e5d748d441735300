#pragma once
// Gas detector dump import without a window. A dump is free-format text of
// numbers (separated by commas, blanks or line ends): records of depth, rate
// of penetration and gas, and for a dual-filament detector a second gas. The
// readings go as read into .ROP, .GAS and .GAS2 at the sample of their depth.

#include <filesystem>
#include <string>

#include "import/las_import.h"
#include "wellfile/wellfile.h"

namespace vt::import {

enum class QdumpKind { Single, Dual };

// ".ROP and .GAS curves not available for storage." (or with .GAS2) when a
// needed curve file is missing, else "".
std::string qdumpMissingCurves(const WellModel& m, QdumpKind kind);
// What is shown when the import is done.
std::string qdumpDoneMessage(QdumpKind kind);

// Reads the whole dump first: a word that is not a number (a header line) or
// a last record cut short refuses the file with nothing written. Records
// whose depth lies from the start to the stop depth (both included) are
// stored; a later record at the same depth wins.
ImportResult importQdump(const WellModel& m, const fs::path& file, QdumpKind kind,
                         ImportProgress* progress = nullptr);

} // namespace vt::import

namespace vt {
using namespace vt::import;
} // namespace vt
