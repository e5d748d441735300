#pragma once
// The depth column in a LAS 3.0 file: one data set each for the formation
// tops (~Tops), the cores (~Core), the DSTs (~Test) and the other items
// (~Markers: casing points, slides, sidewall cores, faults, wireline test
// zones, prifted intervals), each as its _Parameter, _Definition and _Data
// sections, values separated by the file's tab delimiter. A kind the log has
// none of gets no data set.

#include <string>

namespace vt::wellfile {
struct WellModel;
} // namespace vt::wellfile
namespace vt {
using namespace vt::wellfile;
} // namespace vt
namespace vt::exports {

// The data sets of the open log's depth column (Windows-1252, CR LF line
// ends). Throws IoError when the depth records cannot be read.
std::string las3ItemSets(const WellModel& m);

} // namespace vt::exports

namespace vt {
using namespace vt::exports;
} // namespace vt
