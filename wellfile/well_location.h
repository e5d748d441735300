#pragma once
// The well location text: one line naming where the well is, built from the
// header's survey location, grid location, latitude/longitude or free text.
// The printed header, the exports and the archive names all use it.

#include <string>

#include "wellfile/header_record.h"

namespace vt::wellfile {

// The first form that holds something wins:
//   a/b-c-d-e Wf           (first survey form, when a or b is given)
//   p1-p2-p3/p4-p5-p6      (second survey form, when its first part is given)
//   d° m' s" - d° m' s"    (latitude - longitude, when the latitude degrees are given)
//   the free-text location, else "".
std::string wellLocationText(const HeaderRecord& h);

} // namespace vt::wellfile

namespace vt {
using namespace vt::wellfile;
} // namespace vt
