#pragma once
// The items of a log's two depth columns as a list: formation tops, cores,
// DSTs, slides and the one-row markers, each with its depth or interval. The
// list is what scripts and exchange files see of the depth column; reading it
// back (editing/depth_item_entry.h) writes the same items.
//
// Interval items are read from the packed tenths of consecutive rows: a core
// is a run of recovered tenths followed by its lost tenths, closed by a
// boundary tenth when part of it was lost; a DST runs from one boundary tenth
// to the next; a slide is a run of filled tenths on the right. The older
// lettered core, DST and slide forms are not listed.

#include <string>
#include <string_view>
#include <vector>

namespace vt::wellfile {
struct WellModel;
} // namespace vt::wellfile
namespace vt {
using namespace vt::wellfile;
} // namespace vt

namespace vt::wellfile::depthitems {

enum class ItemKind {
    FormationTop,
    Core,
    Dst,
    Slide,
    Casing,
    SidewallCore,
    NormalFault,
    ReverseFault,
    WirelineTestZone,
    PriftedInterval,
};

struct DepthItem {
    ItemKind kind = ItemKind::FormationTop;
    double top = 0;       // the depth of a one-row item, the top of an interval
    double base = 0;      // the base of an interval; a one-row item: its depth
    double recovered = 0; // cores: the length recovered
    std::string name;     // formation tops: the abbreviation (UTF-8)
};

// "top", "core", "dst", "slide", "casing", "sidewall core", "normal fault",
// "reverse fault", "wireline test zone", "prifted interval".
std::string_view kindName(ItemKind kind);
bool isInterval(ItemKind kind);

// The items of the open log, from the top down (at one depth: the left
// column's before the right's). Throws IoError when the records cannot be read.
std::vector<DepthItem> listDepthItems(const WellModel& m);

} // namespace vt::wellfile::depthitems

namespace vt {
namespace depthitems = wellfile::depthitems;
}
