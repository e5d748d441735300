/*
 * Fills a CreateRequest with the folder, the scale, the two depth texts and one catalogue flag per
 * listed extension, then runs createWellfile with a RecordingSink. It returns the model only when
 * the outcome is Created and throws on any other outcome.
 */
#pragma once
// An empty well log made the way the open/create dialog makes one.

#include <initializer_list>
#include <stdexcept>

#include "support/test_files.h"
#include "wellfile/curve_catalogue.h"
#include "wellfile/wellfile.h"

namespace vt::test {

inline WellModel makeWell(const fs::path& dir, const char* from, const char* to, int scale = 240,
                          std::initializer_list<const char*> exts = {".ROP", ".GAS", ".GAMMA"}) {
    fs::create_directories(dir);
    CreateRequest r;
    r.directory = dir;
    r.scale = scale;
    r.fromText = from;
    r.toText = to;
    for (auto e : exts)
        r.curves[std::size_t(catalogueIndex(e))] = true;
    RecordingSink sink;
    WellModel m;
    // Callers therefore get a model only from a create that succeeded.
    if (createWellfile(m, r, sink) != CreateOutcome::Created)
        throw std::runtime_error("the well was not created");
    return m;
}

} // namespace vt::test
