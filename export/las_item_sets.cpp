/*
 * Turns the well model's depth items into the LAS 3.0 data sets of the depth column. las3ItemSets
 * sorts the items from listDepthItems into four lists by kind. dataSet writes each non-empty list
 * as a _Parameter section with its item count, a _Definition section of its columns and a _Data
 * section. The _Data section has one tab-separated row per item, built by a row function passed
 * for that set.
 */
#include "export/las_item_sets.h"

#include <functional>

#include "export/export_records.h"
#include "export/export_text.h"
#include "export/las_writer.h"
#include "wellfile/cp1252.h"
#include "wellfile/depth_item_list.h"
#include "wellfile/numbers.h"
#include "wellfile/wellfile.h"

namespace vt::exports {
namespace {

using depthitems::DepthItem;
using depthitems::ItemKind;
using exporttext::padRight;

void line(std::string& out, std::string_view s) {
    out.append(s);
    out.append(kEol);
}

// Depths of items lie on tenths of the step: two decimals unless the step
// needs more.
std::string depthText(double d) {
    // A depth that is exact at two decimals gets exactly two, e.g. 1520.5 becomes "1520.50"; one
    // like 1520.125 falls back to the shortest text that keeps its value.
    return roundHalfAway(d, 2) == d ? fixedNumber(d, 2) : shortestNumber(d);
}

// createOneLine turns each double quote into two apostrophes, so a value never closes its own
// quotes early.
std::string quotedText(std::string_view utf8) {
    return '"' + utf8ToCp1252(createOneLine(utf8)) + '"';
}

// "MNEM .UNIT   VALUE : DESCRIPTION {F}"
std::string headerLine(std::string_view mnemonic, std::string_view unit, std::string_view value,
                       std::string_view description) {
    // Widths are fixed (mnemonic 6, unit 4, value 30), e.g. NTOPS with value 3 begins "NTOPS .
    // 3" before the value's padding and ": ".
    return padRight(std::string(mnemonic), 6) + "." + padRight(std::string(unit), 4) + " " +
           padRight(std::string(value), 30) + ": " + std::string(description);
}

struct Column {
    const char* mnemonic;
    bool depth; // in the log's depth unit
    const char* description;
};

// Rows keep the list's order, and `row` is called once per item in that order, which the DST
// numbering below relies on.
void dataSet(std::string& out, const std::string& name, const std::string& units,
             const std::vector<std::pair<std::string, std::string>>& parameters,
             std::initializer_list<Column> columns, const std::vector<DepthItem>& items,
             const std::function<std::string(const DepthItem&)>& row) {
    // A kind the log has none of writes nothing, not even its parameter section.
    if (items.empty()) return;
    line(out, " ");
    line(out, "~" + name + "_Parameter");
    line(out, headerLine("SRC", "", "Wellfile depth column", "Source of the " + name + " data set {S}"));
    for (const auto& [mnemonic, value] : parameters)
        line(out, headerLine(mnemonic, "", value, "Number of items {F}"));
    line(out, "~" + name + "_Definition");
    for (const Column& c : columns)
        line(out, headerLine(c.mnemonic, c.depth ? units : "", "", c.description));
    line(out, "~" + name + "_Data | " + name + "_Definition");
    for (const auto& item : items)
        line(out, row(item));
}

} // namespace

std::string las3ItemSets(const WellModel& m) {
    const std::string units = lasUnits(m);
    std::vector<DepthItem> tops, cores, tests, markers;
    for (auto& item : depthitems::listDepthItems(m)) {
        switch (item.kind) {
        case ItemKind::FormationTop:
            tops.push_back(std::move(item));
            break;
        case ItemKind::Core:
            cores.push_back(std::move(item));
            break;
        case ItemKind::Dst:
            tests.push_back(std::move(item));
            break;
        // Every kind other than tops, cores and DSTs lands among the markers, named by its kind in
        // the last column.
        default:
            markers.push_back(std::move(item));
            break;
        }
    }
    std::string out;
    const std::string tab = "\t";
    dataSet(out, "Tops", units, {{"NTOPS", integerText(std::int64_t(tops.size()))}},
            {{"TOPT", true, "Top Depth {F}"}, {"TOPN", false, "Top Name {S}"}}, tops,
            [&](const DepthItem& t) { return depthText(t.top) + tab + quotedText(t.name); });
    dataSet(out, "Core", units, {{"NCORE", integerText(std::int64_t(cores.size()))}},
            {{"CORET", true, "Core Top Depth {F}"},
             {"COREB", true, "Core Bottom Depth {F}"},
             {"CORER", true, "Core Recovered Length {F}"}},
            cores, [&](const DepthItem& c) {
                return depthText(c.top) + tab + depthText(c.base) + tab + depthText(c.recovered);
            });
    // DST numbers count rows as they are written, starting at 1, so they follow list order.
    int dst = 0;
    dataSet(out, "Test", units, {{"NTEST", integerText(std::int64_t(tests.size()))}},
            {{"DST", false, "DST Number {F}"},
             {"DTOP", true, "DST Top Depth {F}"},
             {"DBOT", true, "DST Bottom Depth {F}"}},
            tests, [&](const DepthItem& t) {
                return integerText(++dst) + tab + depthText(t.top) + tab + depthText(t.base);
            });
    dataSet(out, "Markers", units, {{"NMARK", integerText(std::int64_t(markers.size()))}},
            {{"MRKT", true, "Marker Top Depth {F}"},
             {"MRKB", true, "Marker Bottom Depth {F}"},
             {"MRKK", false, "Marker Kind {S}"}},
            markers, [&](const DepthItem& k) {
                return depthText(k.top) + tab + depthText(k.base) + tab +
                       quotedText(depthitems::kindName(k.kind));
            });
    return out;
}

} // namespace vt::exports
