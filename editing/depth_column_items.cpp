/*
 * Writes, finds and deletes the items of the two depth columns in a batch's depth records.
 * Interval items are walked as tenth indices: fillIn writes a 2-bit state per tenth into the
 * packed pattern of each record it crosses, keeping the tenths already there, extentAround reads
 * those states back as the run around a row for intervalAt and the Delete Item functions, and
 * deleteItem blanks whole fields. The older lettered forms are recognised alongside packed
 * patterns. The public entry points check dialog values against the log before writing and refuse
 * with EditRefused.
 */
#include "editing/depth_column_items.h"

#include <cmath>
#include <map>
#include <vector>

#include "editing/camera_pictures.h"
#include "wellfile/cp1252.h"
#include "wellfile/depth_grid.h"
#include "wellfile/depth_items.h"
#include "wellfile/file_names.h"
#include "wellfile/numbers.h"
#include "wellfile/text_fields.h"

namespace vt::editing {
namespace {

using depthitems::isPackedPattern;
using depthitems::packedTenths;
using depthitems::Tenths;

enum class Side { Left, Right };

constexpr double kDepthTolerance = 1e-6;

Side sideOf(IntervalItem item) {
    return item == IntervalItem::Core ? Side::Left : Side::Right;
}

std::string fieldOf(const DepthRecord& rec, Side s) {
    return s == Side::Left ? rec.leftItemBytes() : rec.rightItemBytes();
}

void setField(DepthRecord& rec, Side s, std::string_view bytes) {
    if (s == Side::Left)
        rec.setLeftItemBytes(bytes);
    else
        rec.setRightItemBytes(bytes);
}

// Lettered forms compare case-insensitively and tolerate short fields: an empty field gives an
// empty prefix, or a blank as first character.
std::string upper2(std::string_view field) {
    return toUpperAscii(field.substr(0, std::min<std::size_t>(2, field.size())));
}

char upperFirst(std::string_view field) {
    return field.empty() ? ' ' : toUpperAscii(field.substr(0, 1))[0];
}

// A pattern that marks at least one tenth (a marker alone holds nothing).
bool holdsTenths(std::string_view field) {
    if (!isPackedPattern(field)) return false;
    for (auto s : packedTenths(field))
        if (s != 0) return true;
    return false;
}

bool isOlderCore(std::string_view field) {
    return upper2(field) == "CO";
}
bool isOlderDst(std::string_view field) {
    const char c = field.empty() ? ' ' : field[0];
    return c == '0' || c == '1' || c == '2';
}
bool isOlderSlide(std::string_view field) {
    return upperFirst(field) == 'S';
}

// The value of a field for merging tenths into it: the pattern's 24 bits, or
// an empty pattern when the field holds anything else.
std::uint32_t patternValue(std::string_view field) {
    if (!isPackedPattern(field)) return 0xF00000;
    // Missing bytes of a short field read as zero; the three bytes form the value high byte first,
    // the order merge() writes back.
    auto c = [&](std::size_t i) { return std::uint32_t(i < field.size() ? std::uint8_t(field[i]) : 0); };
    return (c(0) << 16) | (c(1) << 8) | c(2);
}

std::int64_t floorDiv10(std::int64_t t) {
    // Division rounding toward minus infinity, so negative tenths land in negative records: -1 and
    // -10 give -1, -11 gives -2.
    return t >= 0 ? t / 10 : -((-t + 9) / 10);
}

// Runs before any write, so a refusal leaves the batch untouched. Only the leading letters are
// tested; a field that passes keeps its tenths outside the new interval because fillIn merges into
// it.
void freeCheck(EditBatch& b, IntervalItem item, std::int64_t firstRecord, std::int64_t lastRecord) {
    for (std::int64_t k = firstRecord; k <= lastRecord; ++k) {
        const DepthRecord rec = b.depthRecord(k);
        if (item == IntervalItem::Core) {
            const std::string f = upper2(rec.leftItemBytes());
            if (f == "SI" || f == "NF" || f == "RF")
                throw EditRefused("Interval not free to enter core at depth=" + b.depthText(k));
            if (f == "CO") throw EditRefused("Erase core starting at depth=" + b.depthText(k));
        } else {
            const char c = upperFirst(rec.rightItemBytes());
            if (std::string_view("SCWP012").find(c) != std::string_view::npos)
                throw EditRefused(std::string(item == IntervalItem::Dst
                                                  ? "Not free to enter DST at depth="
                                                  : "Not free to enter SLIDE at depth=") +
                                  b.depthText(k));
        }
    }
}

void fillIn(EditBatch& b, IntervalItem item, double from, double to, double recovered) {
    const double S = b.start(), D = b.step();
    const std::int64_t t0 = tenthIndex(from, S, D), t1 = tenthIndex(to, S, D);
    const std::int64_t n = t1 - t0;
    // A From more than half a tenth above the log start, or an empty or inverted interval, writes
    // nothing.
    if (t0 < 0 || n <= 0) return;
    // The check reaches the record of To even when To lies on its first tenth and nothing is
    // written there.
    freeCheck(b, item, floorDiv10(t0), floorDiv10(t1));

    // Recovered core fills the first tenths; the lost rest is open down to a
    // closing tenth. A DST is closed at both ends; a slide is filled.
    const std::int64_t recoveredTenths = item == IntervalItem::Core ? std::llround(recovered * 10 / D) : 0;
    auto stateOf = [&](std::int64_t i) -> std::uint32_t {
        switch (item) {
        case IntervalItem::Core:
            return i < recoveredTenths ? 3 : (i == n - 1 ? 2 : 1);
        case IntervalItem::Dst:
            return (i == 0 || i == n - 1) ? 2 : 1;
        case IntervalItem::Slide:
            return 3;
        }
        return 0;
    };
    const Side side = sideOf(item);
    std::int64_t record = floorDiv10(t0);
    // bits gathers the new states of the current record and keep clears their 2-bit slots in its
    // old value; both reset at each record.
    std::uint32_t bits = 0, keep = 0xFFFFFF;
    auto merge = [&] {
        DepthRecord rec = b.depthRecord(record);
        // Only bits 0..19 (ten tenths of two bits) are ever cleared from keep, so the top four
        // bits always come from the field's current value.
        const std::uint32_t v = bits | (patternValue(fieldOf(rec, side)) & keep);
        const char out[3] = {char(v >> 16), char((v >> 8) & 0xFF), char(v & 0xFF)};
        setField(rec, side, std::string_view(out, 3));
        b.putDepthRecord(record, rec);
    };
    for (std::int64_t i = 0; i < n; ++i) {
        const std::int64_t t = t0 + i;
        // A record is flushed when the walk crosses into the next, so each is read and written
        // once: tenths 4..11 put positions 4..9 in record 0 and 0..1 in record 1.
        if (floorDiv10(t) != record) {
            merge();
            record = floorDiv10(t);
            bits = 0;
            keep = 0xFFFFFF;
        }
        const int j = int(t - record * 10);
        bits |= stateOf(i) << (2 * j);
        keep &= ~(3u << (2 * j));
    }
    merge();
}

void deleteItem(EditBatch& b, IntervalItem item, double from, double to) {
    const double S = b.start(), D = b.step();
    const std::int64_t t0 = std::max<std::int64_t>(0, tenthIndex(from, S, D)), t1 = tenthIndex(to, S, D);
    // t0 is clamped to the log start, so an interval beginning above the log still deletes the
    // part inside it.
    if (t1 <= t0) return;
    const Side side = sideOf(item);
    // covered is the record of the last tenth: with tenths 4..19 (To on record 2's first tenth)
    // record 2 keeps its pattern but still loses an older lettered form.
    const std::int64_t covered = floorDiv10(t1 - 1);
    for (std::int64_t k = floorDiv10(t0); k <= floorDiv10(t1); ++k) {
        DepthRecord rec = b.depthRecord(k);
        const std::string f = fieldOf(rec, side);
        const bool older = item == IntervalItem::Core  ? isOlderCore(f)
                           : item == IntervalItem::Dst ? isOlderDst(f)
                                                       : isOlderSlide(f);
        // Any packed pattern in the covered records is blanked, whichever interval item of the
        // side wrote it.
        if (!older && !(k <= covered && isPackedPattern(f))) continue;
        setField(rec, side, "");
        b.putDepthRecord(k, rec);
    }
}

// The run of marked tenths through row k on one side, as depths; the row's
// own step when it holds no marked tenth.
DeleteItemResult extentAround(EditBatch& b, std::int64_t k, Side side, DeleteItemResult::FollowUp followUp) {
    const double S = b.start(), D = b.step();
    // Records 0..steps() are readable, as in intervalAt; tenths outside them read as unmarked,
    // which stops the run at the log's ends.
    const std::int64_t lastRecord = std::max<std::int64_t>(b.model().steps(), 0);
    // Each record's tenths are decoded once and cached, since widening the run reads neighbours
    // tenth by tenth.
    std::map<std::int64_t, Tenths> rows;
    auto state = [&](std::int64_t t) -> int {
        const std::int64_t r = floorDiv10(t);
        if (r < 0 || r > lastRecord) return 0;
        auto it = rows.find(r);
        if (it == rows.end()) {
            const std::string f = fieldOf(b.depthRecord(r), side);
            it = rows.emplace(r, isPackedPattern(f) ? packedTenths(f) : Tenths{}).first;
        }
        return it->second[std::size_t(t - r * 10)];
    };
    std::int64_t first = -1, last = -1;
    // Only marked versus unmarked counts: items touching with no empty tenth read as one run, and
    // an unmarked tenth inside row k is bridged.
    for (std::int64_t t = k * 10; t < k * 10 + 10; ++t)
        if (state(t) != 0) {
            if (first < 0) first = t;
            last = t;
        }
    if (first < 0) {
        first = k * 10;
        last = k * 10 + 9;
    } else {
        while (state(first - 1) != 0)
            --first;
        while (state(last + 1) != 0)
            ++last;
    }
    DeleteItemResult r;
    r.followUp = followUp;
    // Example, start 1000, step 1, tenths 4..11 marked, k = 0: row 0 gives 4..9, the walk extends
    // last to 11, so 1000.4 to 1001.2.
    r.from = roundHalfAway(S + double(first) * D / 10, 6);
    r.to = roundHalfAway(S + double(last + 1) * D / 10, 6);
    return r;
}

} // namespace

std::optional<IntervalAtRow> intervalAt(EditBatch& b, std::int64_t k, IntervalItem item) {
    // Rows run from 0 to steps(); a negative steps() leaves only row 0.
    if (k < 0 || k > std::max<std::int64_t>(b.model().steps(), 0)) return std::nullopt;
    const Side side = sideOf(item);
    const std::string f = fieldOf(b.depthRecord(k), side);
    // On the right side either older form answers, whichever of DST or slide was asked for.
    const bool older = item == IntervalItem::Core ? isOlderCore(f) : (isOlderDst(f) || isOlderSlide(f));
    IntervalAtRow r;
    if (older) {
        r.from = roundHalfAway(depthOfRecord(k, b.start(), b.step()), 6);
        r.to = roundHalfAway(depthOfRecord(k + 1, b.start(), b.step()), 6);
        return r;
    }
    // A packed pattern whose tenths are all clear counts as no item.
    if (!holdsTenths(f)) return std::nullopt;
    const DeleteItemResult extent = extentAround(b, k, side, DeleteItemResult::FollowUp::None);
    r.from = extent.from;
    r.to = extent.to;
    if (item == IntervalItem::Core) {
        const double S = b.start(), D = b.step();
        std::int64_t filled = 0;
        // Recovered counts the state-3 tenths from the run's start up to the first other state:
        // the core written with 0.5 recovered reads back 5 tenths, 0.5.
        for (std::int64_t t = tenthIndex(r.from, S, D), end = tenthIndex(r.to, S, D); t < end; ++t) {
            const std::int64_t row = floorDiv10(t);
            const std::string rf = fieldOf(b.depthRecord(row), side);
            if (!isPackedPattern(rf) || packedTenths(rf)[std::size_t(t - row * 10)] != 3) break;
            ++filled;
        }
        r.recovered = roundHalfAway(double(filled) * D / 10, 6);
    }
    return r;
}

namespace {

std::string entryMessage(IntervalItem item) {
    switch (item) {
    case IntervalItem::Core:
        return "Illegal Depth Entry, please re-enter.";
    case IntervalItem::Dst:
        return "Data entry error in DST, please re-enter.";
    case IntervalItem::Slide:
        return "Depth entry error in Slide/Rotate, please re-enter.";
    }
    return {};
}

std::string deletionMessage(IntervalItem item) {
    switch (item) {
    case IntervalItem::Core:
        return "Illegal Depth Entry, please re-enter.";
    case IntervalItem::Dst:
        return "Illegal Data Entry, please re-enter.";
    case IntervalItem::Slide:
        return "Illegal data entry, please re-enter.";
    }
    return {};
}

// Depths may overshoot start and stop by the tolerance and the interval must be longer than it;
// NaN or infinite depths fail.
bool insideLog(const WellModel& m, double from, double to) {
    return std::isfinite(from) && std::isfinite(to) && from >= m.start() - kDepthTolerance &&
           to <= m.stop() + kDepthTolerance && to - from > kDepthTolerance;
}

} // namespace

std::int64_t tenthIndex(double depth, double start, double step) {
    // Rounds half up after scaling: start 1000, step 0.2, depth 1000.3 gives 15, record 1,
    // position 5.
    return clampToIndex(std::floor((depth - start) * 10 / step + 0.5));
}

std::string coreDialogProblem(double from, double to, double recovered) {
    // Typed depths are decimal: 1000.1 + 0.2 must not come out above 1000.3.
    if (to - from > kDepthTolerance && to - from - recovered >= -kDepthTolerance) return {};
    return "'From' should be less than 'to' \nand" + freeNumber(recovered) +
           "should be less than or equal to" + freeNumber(std::fabs(to - from));
}

std::string intervalDialogProblem(double from, double to) {
    return to > from ? std::string() : std::string("'From' should be less than 'to'.");
}

std::string entryProblem(const WellModel& m, IntervalItem item, double from, double to, double recovered) {
    if (item == IntervalItem::Core) {
        if (std::string p = coreDialogProblem(from, to, recovered); !p.empty()) return p;
        // Recovered may not be negative nor exceed the log's whole length; the dialog check
        // already bounds it by To - From.
        const bool ok =
            insideLog(m, from, to) && recovered >= 0 && recovered <= std::fabs(m.stop() - m.start());
        return ok ? std::string() : entryMessage(item);
    }
    return insideLog(m, from, to) ? std::string() : entryMessage(item);
}

std::string deletionProblem(const WellModel& m, IntervalItem item, double from, double to) {
    return insideLog(m, from, to) ? std::string() : deletionMessage(item);
}

bool isCoreLog(const WellModel& m) {
    // Only the extension's start is compared, case-insensitively, so any numbered ".core" file
    // counts.
    return startsWithNoCase(m.paths.depthRecord.extension().string(), ".core");
}

bool slideAllowed(const WellModel& m) {
    return m.isOpen() && !isCoreLog(m);
}

void fillInCore(EditBatch& b, double from, double to, double recovered) {
    fillIn(b, IntervalItem::Core, from, to, recovered);
}
void fillInDST(EditBatch& b, double from, double to) {
    fillIn(b, IntervalItem::Dst, from, to, 0);
}
void fillInSlRot(EditBatch& b, double from, double to) {
    fillIn(b, IntervalItem::Slide, from, to, 0);
}

void enterIntervalItem(EditBatch& b, IntervalItem item, double from, double to, double recovered) {
    // The slide rule first, then the range checks, then the writer, whose free check can still
    // refuse before anything is written.
    if (item == IntervalItem::Slide && !slideAllowed(b.model()))
        throw EditRefused("Slide intervals are entered in a well log, not in a core log.");
    if (std::string p = entryProblem(b.model(), item, from, to, recovered); !p.empty()) throw EditRefused(p);
    fillIn(b, item, from, to, recovered);
}

void deleteCore(EditBatch& b, double from, double to) {
    deleteItem(b, IntervalItem::Core, from, to);
}
void deleteDST(EditBatch& b, double from, double to) {
    deleteItem(b, IntervalItem::Dst, from, to);
}
void deleteSlide(EditBatch& b, double from, double to) {
    deleteItem(b, IntervalItem::Slide, from, to);
}

void deleteIntervalItem(EditBatch& b, IntervalItem item, double from, double to) {
    if (std::string p = deletionProblem(b.model(), item, from, to); !p.empty()) throw EditRefused(p);
    deleteItem(b, item, from, to);
}

// --- Point items -------------------------------------------------------------

std::string formationTopAbbreviation(std::string_view answer) {
    const std::string t = trimBlanks(answer);
    std::size_t chars = 0, i = 0;
    for (; i < t.size(); ++i) {
        // Characters are counted, not bytes: UTF-8 continuation bytes (10xxxxxx) are skipped and
        // the cut falls before the sixth character's first byte.
        if ((std::uint8_t(t[i]) & 0xC0) == 0x80) continue; // inside a character
        if (chars == 5) break;
        ++chars;
    }
    // Trimmed again because the cut may end on blanks: "Mid  Penn" becomes "Mid".
    return trimBlanks(t.substr(0, i));
}

void placeFormationTop(EditBatch& b, std::int64_t k, std::string_view abbreviation) {
    const std::string a = formationTopAbbreviation(abbreviation);
    if (a.empty()) return;
    // The first character is judged by the code-page byte the column stores, not by the UTF-8
    // input.
    const auto first = std::uint8_t(utf8ToCp1252(a)[0]);
    if (first < '0' && first != '-')
        throw EditRefused("A formation top begins with a letter, a digit or \"-\".");
    DepthRecord rec = b.depthRecord(k);
    putText(rec.raw, DepthRecord::kFormationTop, a);
    b.putDepthRecord(k, rec);
}

void placeLeftMarker(EditBatch& b, std::int64_t k, LeftMarker marker) {
    DepthRecord rec = b.depthRecord(k);
    const std::string f = rec.leftItemBytes();
    // Only a core blocks; another marker, a pattern with no marked tenth or any other content is
    // overwritten.
    if (isOlderCore(f) || holdsTenths(f)) throw EditRefused("Delete core first at depth=" + b.depthText(k));
    rec.setLeftItemBytes(marker == LeftMarker::SidewallCore  ? "SI"
                         : marker == LeftMarker::NormalFault ? "NF"
                                                             : "RF");
    b.putDepthRecord(k, rec);
}

void placeRightMarker(EditBatch& b, std::int64_t k, RightMarker marker) {
    DepthRecord rec = b.depthRecord(k);
    const std::string f = rec.rightItemBytes();
    if (isOlderDst(f) || isOlderSlide(f) || holdsTenths(f))
        throw EditRefused("Delete DST or slide first at depth=" + b.depthText(k));
    rec.setRightItemBytes(marker == RightMarker::Casing             ? "C"
                          : marker == RightMarker::WirelineTestZone ? "W"
                                                                    : "P");
    b.putDepthRecord(k, rec);
}

// --- "Delete Item" -------------------------------------------------------------

DeleteItemResult deleteLeftItem(EditBatch& b, std::int64_t k, int leftTool) {
    using FollowUp = DeleteItemResult::FollowUp;
    if (leftTool == kInsertBitmapTool) {
        deleteBitmap(b, k);
        return {};
    }
    DepthRecord rec = b.depthRecord(k);
    const std::string top = rec.formationTopBytes();
    const std::string item = rec.leftItemBytes();
    const auto t0 = std::uint8_t(top[0]);
    // A top counts as shown when its first byte is from '0' up or is '-', the same rule
    // placeFormationTop enforces.
    if (leftTool == kFormationTopTool && (t0 >= '0' || t0 == '-')) {
        rec.setFormationTopBytes("");
        b.putDepthRecord(k, rec);
        return {};
    }
    // A core is deleted over the interval the user confirms, whichever form it has.
    if (leftTool == kCoreTool && (isOlderCore(item) || holdsTenths(item))) {
        if (isOlderCore(item)) {
            DeleteItemResult r;
            r.followUp = FollowUp::DeleteCore;
            r.from = roundHalfAway(depthOfRecord(k, b.start(), b.step()), 6);
            r.to = roundHalfAway(depthOfRecord(k + 1, b.start(), b.step()), 6);
            return r;
        }
        // A packed core proposes its whole run of marked tenths, an older core only its own row,
        // as intervalAt does.
        return extentAround(b, k, Side::Left, FollowUp::DeleteCore);
    }
    // Also reached by the core tool with no core and the formation top tool with no top. The field
    // is blanked when the top's first byte is below '0' ('-' included) and no older core is there;
    // other tools thus clear a packed core pattern whole.
    if (t0 < '0' && !isOlderCore(item)) {
        rec.setLeftItemBytes("");
        b.putDepthRecord(k, rec);
    }
    return {};
}

DeleteItemResult deleteRightItem(EditBatch& b, std::int64_t k, int rightTool) {
    using FollowUp = DeleteItemResult::FollowUp;
    DepthRecord rec = b.depthRecord(k);
    const std::string item = rec.rightItemBytes();
    // followUp matters only for the two interval tools; the others return nothing to ask.
    const bool interval = rightTool == kDstTool || rightTool == kSlideTool;
    const FollowUp followUp = rightTool == kDstTool ? FollowUp::DeleteDst : FollowUp::DeleteSlide;
    if (isOlderDst(item) || isOlderSlide(item)) {
        // Point tools leave an older DST or slide in place; the DST tool proposes an older slide
        // as a DST deletion, and the slide tool likewise.
        if (!interval) return {};
        DeleteItemResult r;
        r.followUp = followUp;
        r.from = roundHalfAway(depthOfRecord(k, b.start(), b.step()), 6);
        r.to = roundHalfAway(depthOfRecord(k + 1, b.start(), b.step()), 6);
        return r;
    }
    if (interval && holdsTenths(item)) return extentAround(b, k, Side::Right, followUp);
    // Everything else is blanked: markers, a pattern with no marked tenth, and with a point tool a
    // packed DST or slide pattern whole.
    rec.setRightItemBytes("");
    b.putDepthRecord(k, rec);
    return {};
}

} // namespace vt::editing
