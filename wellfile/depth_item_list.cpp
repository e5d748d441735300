/*
 * Lists a log's depth-column items from its records: each row yields its formation top and one-row
 * markers directly, while one IntervalWalk per column follows packed tenths across rows and emits
 * a core, DST or slide when its run ends. Points and intervals are then merged and sorted by top
 * depth, then by kind.
 */
#include "wellfile/depth_item_list.h"

#include <algorithm>
#include <cstdint>

#include "wellfile/depth_grid.h"
#include "wellfile/depth_items.h"
#include "wellfile/depth_record.h"
#include "wellfile/numbers.h"
#include "wellfile/wellfile.h"

namespace vt::wellfile::depthitems {
namespace {

struct Named {
    ItemKind kind;
    std::string_view name;
};
constexpr Named kNames[] = {
    {ItemKind::FormationTop, "top"},
    {ItemKind::Core, "core"},
    {ItemKind::Dst, "dst"},
    {ItemKind::Slide, "slide"},
    {ItemKind::Casing, "casing"},
    {ItemKind::SidewallCore, "sidewall core"},
    {ItemKind::NormalFault, "normal fault"},
    {ItemKind::ReverseFault, "reverse fault"},
    {ItemKind::WirelineTestZone, "wireline test zone"},
    {ItemKind::PriftedInterval, "prifted interval"},
};

// Depths of tenths as the entry dialogs would have typed them.
double tenthDepth(std::int64_t t, double start, double step) {
    // For example, start 1000, step 2 and tenth 15 give 1000 + 15*2/10 = 1003.
    return roundHalfAway(start + double(t) * step / 10, 6);
}

// Walks the tenths of one side from the top down and closes the intervals it finds.
class IntervalWalk {
public:
    // Tenths are numbered across the whole log, k*10 + j for tenth j of record k, so one walk
    // spans rows; an interval's base is the first tenth past it.
    IntervalWalk(bool left, double start, double step, std::vector<DepthItem>& out)
        : left_(left), start_(start), step_(step), out_(out) {}

    void tenth(std::int64_t t, std::uint8_t state) {
        if (left_)
            core(t, state);
        else
            right(t, state);
    }
    void finish(std::int64_t t) { close(t); }

private:
    void open(ItemKind kind, std::int64_t t) {
        kind_ = kind;
        from_ = t;
        recovered_ = 0;
        closing_ = false;
    }
    void close(std::int64_t end) {
        if (from_ < 0) return;
        DepthItem item;
        item.kind = kind_;
        item.top = tenthDepth(from_, start_, step_);
        item.base = tenthDepth(end, start_, step_);
        // Recovered length is the number of filled tenths times step/10: four filled tenths at
        // step 2 give 0.8.
        if (kind_ == ItemKind::Core) item.recovered = roundHalfAway(double(recovered_) * step_ / 10, 6);
        out_.push_back(item);
        from_ = -1;
    }
    // Recovered (3), then lost (1), the last lost tenth a boundary (2).
    void core(std::int64_t t, std::uint8_t s) {
        if (s == TenthEmpty) return close(t);
        // A core closes on the tenth after a boundary, or when filled tenths resume after lost
        // ones; for example, 3,3,1,2,3 gives a core of four tenths with two recovered, then a new
        // core.
        if (from_ >= 0 && (closing_ || (s == TenthFilled && last_ != TenthFilled))) close(t);
        if (from_ < 0) open(ItemKind::Core, t);
        if (s == TenthFilled) ++recovered_;
        if (s == TenthBoundary) closing_ = true;
        last_ = s;
    }
    // A DST from boundary to boundary; a slide filled.
    void right(std::int64_t t, std::uint8_t s) {
        if (s == TenthEmpty) return close(t);
        // A slide holds only filled tenths and a DST none, so a switch between filled and unfilled
        // ends the run, as does the tenth after a DST's closing boundary.
        if (from_ >= 0 && (closing_ || (kind_ == ItemKind::Slide) != (s == TenthFilled))) close(t);
        if (from_ < 0) {
            // Opening returns at once, so a DST's first boundary is not taken as its last; for
            // example, 2,1,2,0 from tenth 0 gives a DST from tenth 0 to tenth 3.
            open(s == TenthFilled ? ItemKind::Slide : ItemKind::Dst, t);
            return;
        }
        if (kind_ == ItemKind::Dst && s == TenthBoundary) closing_ = true;
    }

    bool left_;
    double start_, step_;
    std::vector<DepthItem>& out_;
    ItemKind kind_ = ItemKind::Core;
    std::int64_t from_ = -1;
    std::int64_t recovered_ = 0;
    bool closing_ = false;
    std::uint8_t last_ = 0;
};

} // namespace

std::string_view kindName(ItemKind kind) {
    // A kind missing from kNames gives an empty view.
    for (const auto& n : kNames)
        if (n.kind == kind) return n.name;
    return {};
}

bool isInterval(ItemKind kind) {
    return kind == ItemKind::Core || kind == ItemKind::Dst || kind == ItemKind::Slide;
}

std::vector<DepthItem> listDepthItems(const WellModel& m) {
    const double start = m.start(), step = m.step;
    // At most steps()+1 records are read, the rows of the grid, and never a negative count.
    const std::int64_t count = std::max<std::int64_t>(0, std::min(m.recordCount(), m.steps() + 1));
    const auto recs = readDepthRecords(m.paths.depthRecord, 0, std::size_t(count));
    std::vector<DepthItem> points, intervals;
    IntervalWalk leftWalk(true, start, step, intervals), rightWalk(false, start, step, intervals);
    for (std::int64_t k = 0; k < count; ++k) {
        const DepthRecord& rec = recs[std::size_t(k)];
        // Rounded to six decimals as tenthDepth is, so points and intervals compare on the same
        // rounding.
        const double depth = roundHalfAway(depthOfRecord(k, start, step), 6);
        auto point = [&](ItemKind kind, std::string name = {}) {
            points.push_back(DepthItem{kind, depth, depth, 0, std::move(name)});
        };
        if (std::string top = formationTopText(rec.formationTopBytes()); !top.empty())
            point(ItemKind::FormationTop, std::move(top));
        const std::string leftField = rec.leftItemBytes(), rightField = rec.rightItemBytes();
        const LeftItem left = decodeLeftItem(leftField);
        switch (left.form) {
        case LeftForm::SidewallCore:
            point(ItemKind::SidewallCore);
            break;
        case LeftForm::NormalFault:
            point(ItemKind::NormalFault);
            break;
        case LeftForm::ReverseFault:
            point(ItemKind::ReverseFault);
            break;
        default:
            break;
        }
        const RightItem right = decodeRightItem(rightField);
        switch (right.form) {
        case RightForm::Casing:
            point(ItemKind::Casing);
            break;
        case RightForm::WirelineTestZone:
            point(ItemKind::WirelineTestZone);
            break;
        case RightForm::PriftedInterval:
            point(ItemKind::PriftedInterval);
            break;
        default:
            break;
        }
        // A row without a pattern reads as ten empty tenths and ends any interval open in that
        // column, so runs span rows only while each row holds a pattern.
        const Tenths none{};
        const Tenths& l = left.tenths ? *left.tenths : none;
        const Tenths& r = right.tenths ? *right.tenths : none;
        for (int j = 0; j < 10; ++j) {
            leftWalk.tenth(k * 10 + j, l[std::size_t(j)]);
            rightWalk.tenth(k * 10 + j, r[std::size_t(j)]);
        }
    }
    // An interval still open below the last record ends at tenth count*10, the bottom of the grid.
    leftWalk.finish(count * 10);
    rightWalk.finish(count * 10);

    std::vector<DepthItem> all = std::move(points);
    all.insert(all.end(), intervals.begin(), intervals.end());
    // Top down; at one depth the order of kinds above (left column first).
    std::stable_sort(all.begin(), all.end(), [](const DepthItem& a, const DepthItem& b) {
        if (a.top != b.top) return a.top < b.top;
        return int(a.kind) < int(b.kind);
    });
    return all;
}

} // namespace vt::wellfile::depthitems
