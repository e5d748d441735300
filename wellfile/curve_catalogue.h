#pragma once
// The curve catalogue: the 43 curve extensions the system knows, in index
// order. The index keys a curve's property record and the log list entries.

#include <array>
#include <string>
#include <string_view>

namespace vt::wellfile {

constexpr int kCatalogueSize = 43;
// Curve files laid down with a new wellfile: indices 0..31 (the custom curves,
// .HFC, .DIL and .CNL only exist once something writes them).
constexpr int kCreatedCurveCount = 32;

const std::array<std::string, kCatalogueSize>& curveCatalogue();
// Index of an extension (".gamma" and ".GAMMA" alike), or -1.
int catalogueIndex(std::string_view ext);

} // namespace vt::wellfile

namespace vt {
using namespace vt::wellfile;
} // namespace vt
