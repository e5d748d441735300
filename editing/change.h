#pragma once
// The change an edit wrote lives with the store (wellfile/change.h), so that
// the curve tools below the editor write the same changes; the editor's code
// keeps naming it here.

#include "wellfile/change.h"

namespace vt::editing {

using vt::applyChange;
using vt::blockWrite;
using vt::Change;
using vt::CreatedFile;
using vt::diskFileOps;
using vt::EditRefused;
using vt::FileOps;
using vt::patchDepthRecords;
using vt::RecordWrite;
using vt::revertChange;
using vt::Target;

} // namespace vt::editing
