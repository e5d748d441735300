/*
 * Turns the slider's tenths into a whole-step shift, fits a typed depth range to the log, and
 * builds each shift as byte changes made in memory. curveShiftChange and recordShiftChange each
 * read once the span that the move touches, move samples or rows inside a copy of it, and return
 * one block write for that span, plus one write for each lithology text moved. shiftData checks
 * that the needed files exist, collects those changes and hands all of them to applyChange in a
 * single call. A WellChanged or IoError becomes a message, and the outcome is otherwise left
 * empty. The ShiftRange from shiftRange drives both change builders.
 */
#include "curves/curve_adjuster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "wellfile/bytes.h"
#include "wellfile/curve_catalogue.h"
#include "wellfile/curve_file.h"
#include "wellfile/file_io.h"
#include "wellfile/numbers.h"
#include "wellfile/text_records.h"

namespace vt::curves {

// The tenths are divided by 10, then rounded half away from zero: 25 gives 2.5, which becomes 3,
// and -15 gives -1.5, which becomes -2.
std::string moveLabel(int tenths) {
    return "Move = " + freeNumber(roundHalfAway(tenths / 10.0, 0));
}

std::optional<int> sliderValueOfTyped(const std::string& typed) {
    const auto v = parseNumber(typed);
    if (!v) return std::nullopt;
    // A typed "1.25" gives 12.5, rounded to 13. A typed "25" gives 250, which lies past 200, so
    // nothing is returned.
    const double t = roundHalfAway(*v * 10, 0);
    if (t < -kShiftSliderLimit || t > kShiftSliderLimit) return std::nullopt;
    return int(t);
}

int shiftSteps(int tenths, double step) {
    const double shift = tenths / 10.0;
    // Adding ±0.5 before trunc rounds halves away from zero. With step 0.5, 25 tenths gives 2.5 /
    // 0.5 + 0.5 = 5.5, which becomes 5 steps. 7 tenths gives 1.4 + 0.5, which becomes 1. -13
    // tenths gives -2.6 - 0.5, which becomes -3.
    return int(clampToIndex(std::trunc(shift / step + (shift < 0 ? -0.5 : 0.5))));
}

std::optional<ShiftRange> shiftRange(const WellModel& m, double fromBox, double toBox, int tenths) {
    const double S = m.start(), E = m.stop(), D = m.step;
    ShiftRange r;
    r.steps = shiftSteps(tenths, D);
    // The shift actually applied is a whole number of steps. It can differ from the slider value,
    // for example 0.7 units becomes 0.5 with step 0.5.
    r.shift = r.steps * D;
    r.from = std::max(roundToGrid(fromBox, D), S);
    r.to = std::min(roundToGrid(toBox, D), E);
    // For a move up, from is raised so that from + shift stays at or below the start. For a move
    // down, to is lowered in the same way. Example: stop 2000, shift 2.5 and to 2000 gives to =
    // 1997.5.
    if (r.from + r.shift < S) r.from = S - r.shift;
    if (r.to + r.shift > E) r.to = E - r.shift;
    // Nothing is returned when the clipping leaves an empty range, or when the shift rounds to
    // zero steps (less than half a step).
    if (r.from >= r.to || r.from > E || r.to < S || r.steps == 0) return std::nullopt;
    return r;
}

namespace {

// Bytes per curve sample. Sample i of a buffer starts at byte i * kSample.
constexpr std::size_t kSample = 4;

void putNull(std::vector<std::uint8_t>& b, std::size_t i) {
    // i counts samples from the start of the buffer, not from the start of the file.
    putSingle(b, i * kSample, kNullSample);
}

} // namespace

Change curveShiftChange(const WellModel& m, const fs::path& file, const ShiftRange& range) {
    const double S = m.start(), D = m.step;
    // a and b are the from and to depth indexes, and j is the step count. Each is times 10, and
    // they are used directly as sample positions. Example: start 1000, step 0.5, from 1990, to
    // 1997.5 and 5 steps give a 19800, b 19950 and j 50.
    const std::int64_t a = 10 * clampToIndex(std::trunc((range.from - S) / D + 0.5));
    const std::int64_t b = 10 * clampToIndex(std::trunc((range.to - S) / D + 0.5));
    const std::int64_t j = 10 * std::int64_t(range.steps);
    // The span covers the moved samples and their destinations. In the example it runs from 19800
    // to 20000, so 804 bytes are read at byte 79200.
    const std::int64_t lo = std::min(a, a + j), hi = std::max(b, b + j);
    Change c;
    if (lo < 0 || hi < lo) return c;
    auto before = readAt(file, std::uint64_t(lo) * kSample, std::size_t(hi - lo + 1) * kSample);
    std::vector<std::uint8_t> after = before;
    // Sample by sample in the order that never reads a moved-over sample:
    // from the bottom for a move down, from the top for a move up. The end
    // samples keep their values where they were as well.
    auto move = [&](std::int64_t s) {
        // Sample s is copied to s + j. Its old place is then nulled, unless it is a range end, so
        // the gap left behind reads as null.
        std::memcpy(&after[std::size_t(s + j - lo) * kSample], &after[std::size_t(s - lo) * kSample],
                    kSample);
        if (s != a && s != b) putNull(after, std::size_t(s - lo));
    };
    if (j > 0)
        for (std::int64_t s = b; s >= a; --s)
            move(s);
    else
        for (std::int64_t s = a; s <= b; ++s)
            move(s);
    // A write is added only when blockWrite gives one. movedBy records the distance in bytes,
    // which is j times 4.
    if (auto w = blockWrite(Target::CurveSamples, lo, file, std::uint64_t(lo) * kSample, std::move(before),
                            std::move(after))) {
        w->movedBy = j * std::int64_t(kSample);
        c.writes.push_back(std::move(*w));
    }
    return c;
}

Change recordShiftChange(const WellModel& m, const ShiftRange& range, std::int64_t* moved, int* texts) {
    const double S = m.start(), D = m.step;
    const std::int64_t I = clampToIndex(std::trunc((range.from - S) / D + 0.5));
    const std::int64_t L = clampToIndex(std::trunc((range.to - S) / D + 0.5));
    const std::int64_t k = range.steps;
    // The rows from the from depth down to the one above the to depth move, in
    // either direction (a move up takes the row at the from depth along
    // rather than overwriting it with the row below).
    const std::int64_t first = I, last = L - 1;
    Change c;
    // Both counts are zeroed before any early return, so a caller never reads stale values.
    if (moved) *moved = 0;
    if (texts) *texts = 0;
    if (last < first) return c;
    // As in the curve shift, the span reaches from the lowest source row or destination row to the
    // highest one.
    const std::int64_t lo = std::min(first, first + k), hi = std::max(last, last + k);
    if (lo < 0) return c;
    constexpr std::size_t R = DepthRecord::kSize;
    const fs::path file = m.paths.depthRecord;
    auto before = readAt(file, recordOffset(lo), std::size_t(hi - lo + 1) * R);
    std::vector<std::uint8_t> after = before;
    std::vector<std::int16_t> lithoTexts;
    auto move = [&](std::int64_t s) {
        std::uint8_t* from = &after[std::size_t(s - lo) * R];
        // Byte 8 of each moved row is kept as a lithology text record number, before the row is
        // moved and zeroed.
        lithoTexts.push_back(getInt16(ConstBytes(from, R), 8));
        std::memcpy(&after[std::size_t(s + k - lo) * R], from, R);
        // The source row is zeroed after the copy. The loop order lets a later move overwrite
        // these zeros when rows overlap their destinations.
        std::memset(from, 0, R);
    };
    if (k > 0)
        for (std::int64_t s = last; s >= first; --s)
            move(s);
    else
        for (std::int64_t s = first; s <= last; ++s)
            move(s);
    if (moved) *moved = last - first + 1;

    // The lithology descriptions move with their rows: both interval depths
    // change by the shift. A text named by more than one moved row moves once.
    const fs::path pool = m.file(textKindInfo(TextKind::Lithology).extension);
    const std::int64_t poolRecords = recordCount(pool, textKindInfo(TextKind::Lithology).recordLength);
    std::map<std::int16_t, bool> seen;
    std::vector<RecordWrite> textWrites;
    for (std::int16_t r : lithoTexts) {
        // Record numbers run from 1. Numbers outside the pool, and numbers already moved, are
        // skipped.
        if (r < 1 || r > poolRecords || seen[r]) continue;
        seen[r] = true;
        TextRecord t = readTextRecord(pool, TextKind::Lithology, r);
        // A text whose top or bottom is not positive keeps its interval.
        if (!(t.intervalTop() > 0 && t.intervalBottom() > 0)) continue;
        const auto old = t.raw;
        // Both depths move by the shift. Top 1200 and bottom 1210 with shift 2.5 become 1202.5 and
        // 1212.5.
        t.setInterval(float(t.intervalTop() + float(range.shift)),
                      float(t.intervalBottom() + float(range.shift)));
        const std::uint64_t off = std::uint64_t(r - 1) * textKindInfo(TextKind::Lithology).recordLength;
        if (auto w = blockWrite(Target::LithologyText, r, pool, off, old, t.raw)) {
            textWrites.push_back(std::move(*w));
            if (texts) ++*texts;
        }
    }
    // The depth-record write goes first in the list, followed by each text write.
    if (auto w = blockWrite(Target::DepthRecord, lo, file, recordOffset(lo), std::move(before),
                            std::move(after))) {
        w->movedBy = k * std::int64_t(R);
        c.writes.push_back(std::move(*w));
    }
    for (auto& w : textWrites)
        c.writes.push_back(std::move(w));
    return c;
}

ShiftOutcome shiftData(const WellModel& m, ShiftKind kind, const std::string& extension,
                       const ShiftRange& range, FileOps& ops) {
    ShiftOutcome out;
    // Every file is checked before a byte is written: a shift of all curves
    // never stops half-way for a missing depth-record file.
    if (kind == ShiftKind::Curve && !fileExists(m.file(extension))) {
        out.message = m.file(extension).string() + "is not present";
        return out;
    }
    if (kind != ShiftKind::Curve && !fileExists(m.paths.depthRecord)) {
        out.message = m.paths.depthRecord.string() + "is not present,";
        return out;
    }
    try {
        Change c;
        if (kind == ShiftKind::Curve) {
            c.append(curveShiftChange(m, m.file(extension), range));
            out.curvesShifted = 1;
        } else if (kind == ShiftKind::All) {
            // The All kind shifts each catalogue curve whose file exists, skips missing files
            // without a message, and counts only the files it shifted.
            for (const auto& ext : curveCatalogue()) {
                const fs::path f = m.file(ext);
                if (!fileExists(f)) continue;
                c.append(curveShiftChange(m, f, range));
                ++out.curvesShifted;
            }
        }
        // The Litho and All kinds also move the depth records and their texts.
        if (kind != ShiftKind::Curve)
            c.append(recordShiftChange(m, range, &out.recordsMoved, &out.textsMoved));
        // All writes from every file go to applyChange together, so the outcome is marked done
        // only after it returns.
        applyChange(c, ops);
        out.change = std::move(c);
        out.done = true;
    } catch (const WellChanged& e) {
        // The outcome is reset so that no partial counts or change reach the caller with the
        // message.
        out = ShiftOutcome{};
        out.message = e.what();
        out.changedElsewhere = true;
    } catch (const IoError& e) {
        out = ShiftOutcome{};
        out.message = std::string("Nothing was shifted: ") + e.what();
    }
    return out;
}

} // namespace vt::curves
