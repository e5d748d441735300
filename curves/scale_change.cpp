/*
 * Holds the rules behind the ScaleChange dialog. They decide which file stores a curve's scale
 * intervals and read it back. They count used slots and format list rows, and they round and check
 * an added interval. Deletion shifts the later slots up. The gap message reports the first
 * uncovered depths. Saving writes in the chosen format. A record's intervals are the run of used
 * slots from slot 1 up to the first free one: Add fills the slot right after that run, and Delete
 * closes up the run.
 */
#include "curves/scale_change.h"

#include <algorithm>
#include <cmath>

#include "curves/curve_attributes.h"
#include "curves/curve_plotting.h"
#include "wellfile/atomic_file.h"
#include "wellfile/error_log.h"
#include "wellfile/file_io.h"
#include "wellfile/numbers.h"
#include "wellfile/text_fields.h"

namespace vt::curves {

ScaleFileMode scaleFileMode(const LogPaths& log) {
    // .DBProp wins when both files exist.
    if (fileExists(log.file(".DBProp"))) return ScaleFileMode::Properties;
    if (fileExists(log.file(".scales"))) return ScaleFileMode::OlderScales;
    return ScaleFileMode::None;
}

bool reloadScaleIntervals(ScaleFileMode mode, const LogPaths& log, CurveSet& set, std::string& problem) {
    // In mode None, and in older-scales mode unless reading throws, the result stays true.
    bool whole = true;
    try {
        if (mode == ScaleFileMode::Properties)
            whole = readWholeProperties(log.file(".DBProp"), set.properties, problem);
        else if (mode == ScaleFileMode::OlderScales)
            convertOlderScales(readAll(log.file(".scales")), set.logList, set.properties);
    } catch (const IoError& e) {
        problem = e.what();
        whole = false;
    }
    if (!whole) writeErrorLog("ScaleChange.Form_Load", 0, problem);
    return whole;
}

bool isFreeScaleSlot(const CurvePropertyRecord& rec, int slot) {
    const std::string range = rec.scaleRange(slot);
    // Ranges shorter than two characters are free, and so are those with no '-' after the first
    // character. For example, "0" and "-5" are free, while "0-100" and "-5-10" are used.
    return range.size() < 2 || range.find('-', 1) == std::string::npos;
}

int usedScaleSlots(const CurvePropertyRecord& rec) {
    int n = 0;
    // Counting stops at the first free slot, so a used slot after a gap is not counted.
    while (n < kScaleSlots && !isFreeScaleSlot(rec, n + 1))
        ++n;
    return n;
}

namespace {

// A slot's text as it is stored, 15 characters (a never-written NUL shows blank).
std::string stored15(const CurvePropertyRecord& rec, TextSpan field, int slot) {
    std::string s = getRawText(rec.raw, field.at(std::size_t(slot - 1)));
    for (char& c : s)
        if (c == '\0') c = ' ';
    return s;
}

// Box texts read leniently, as every dialog box is.
double boxValue(const std::string& text) {
    return readLeadingNumber(text);
}

} // namespace

std::vector<std::string> scaleRows(const CurvePropertyRecord& rec) {
    std::vector<std::string> rows;
    const std::string gap(10, ' ');
    // Each row is 15 + 10 + 15 + 10 + 15, which is 65 characters.
    for (int j = 1; j <= usedScaleSlots(rec); ++j)
        rows.push_back(stored15(rec, CurvePropertyRecord::ScaleFrom, j) + gap +
                       stored15(rec, CurvePropertyRecord::ScaleTo, j) + gap +
                       stored15(rec, CurvePropertyRecord::ScaleRange, j));
    return rows;
}

ScaleBoxes scaleBoxesForLog(const WellModel& m) {
    ScaleBoxes b;
    // Both depths are rounded down, so a start of 1234.5 shows as 1234.
    b.from = integerText((long long)std::floor(m.start()));
    b.to = integerText((long long)std::floor(m.stop()));
    return b;
}

ScaleAdd addScaleInterval(CurvePropertyRecord* rec, const std::string& ext, const ScaleBoxes& boxes,
                          const WellModel& m) {
    ScaleAdd out;
    out.boxes = boxes;
    // Depths on the grid of five depth steps.
    const double five = 5 * m.step;
    // Depths are rounded to the nearest multiple of five steps. With a step of 0.5 the grid is
    // 2.5, so 1001 gives 400.4 + 0.5, which truncates to 400 and becomes 1000.
    const double from = std::trunc(boxValue(boxes.from) / five + 0.5) * five;
    const double to = std::trunc(boxValue(boxes.to) / five + 0.5) * five;
    out.boxes.from = freeNumber(from);
    out.boxes.to = freeNumber(to);
    // With no chosen curve only the depth boxes are rewritten; added stays false and there is no
    // message.
    if (!rec) return out;

    // Compared as the single-precision depths of the header.
    const float f = float(from), t = float(to), s = float(m.start()), e = float(m.stop());
    // From must lie in [start, stop), to in (start, stop], and to must be above from.
    if (!(f >= s && f < e && t > s && t <= e && t > f)) {
        out.message = kProperDepthInterval;
        return out;
    }

    const double low = roundHundredths(boxValue(boxes.low));
    const double high = roundHundredths(boxValue(boxes.high));
    out.boxes.low = freeNumber(low);
    out.boxes.high = freeNumber(high);
    // Only equal scales are rejected; a low value above the high value passes.
    if (low == high) {
        out.message = kValidScales;
        return out;
    }
    const std::string range = trimBlanks(out.boxes.low) + "-" + trimBlanks(out.boxes.high);

    // The stored depths are cut toward zero, so 1002.5 is stored as 1002.
    out.boxes.from = freeNumber(std::trunc(from));
    out.boxes.to = freeNumber(std::trunc(to));

    // When all ten slots are used the next slot is 11 and nothing is changed.
    const int slot = usedScaleSlots(*rec) + 1;
    if (slot > kScaleSlots) {
        out.message = "Scales for " + ext + " are full\r\n please delete a scale interval.";
        return out;
    }
    rec->setScaleInterval(slot, out.boxes.from, out.boxes.to, range);
    out.added = true;
    return out;
}

std::string scaleGapMessage(const CurvePropertyRecord& rec, const std::string& ext, const WellModel& m) {
    // Only intervals with a range and a positive length count as coverage.
    std::vector<std::pair<double, double>> spans;
    for (const curveplot::ScaleInterval& in : curveplot::ScaleTable::of(rec).intervals)
        if (in.range && in.to > in.from) spans.emplace_back(in.from, in.to);
    std::sort(spans.begin(), spans.end());
    double covered = m.start();
    // The sorted spans are swept from the start depth, and coverage stops at the first span that
    // begins past it. For example, with start 1000, stop 3000 and spans 1000–1500, 1400–2000 and
    // 2500–3000, coverage reaches 2000.
    for (const auto& [from, to] : spans) {
        if (from > covered) break;
        covered = std::max(covered, to);
    }
    if (covered >= m.stop()) return {};
    double gapEnd = m.stop();
    // The gap ends where the next span begins, or at the stop depth. In the example above the gap
    // runs from 2000 to 2500.
    for (const auto& [from, to] : spans)
        if (from > covered) {
            gapEnd = std::min(gapEnd, from);
            break;
        }
    return "No scale covers " + ext + " from " + shortestNumber(covered) + " to " + shortestNumber(gapEnd) +
           ", so it shows \"No Scale\" there. Add an interval for those depths.";
}

bool deleteScaleInterval(CurvePropertyRecord& rec, int row) {
    // A row past the used run is refused without any change.
    if (row < 1 || row > usedScaleSlots(rec)) return false;
    // The stored bytes move as they are.
    for (const TextSpan field :
         {CurvePropertyRecord::ScaleFrom, CurvePropertyRecord::ScaleTo, CurvePropertyRecord::ScaleRange})
        for (int j = row; j < kScaleSlots; ++j) {
            // Slot j+1's bytes overwrite slot j for each of the three fields. For example,
            // deleting row 3 moves slots 4 to 10 up to 3 to 9.
            const TextSpan to = field.at(std::size_t(j - 1)), from = field.at(std::size_t(j));
            std::copy_n(rec.raw.begin() + std::ptrdiff_t(from.offset), from.width,
                        rec.raw.begin() + std::ptrdiff_t(to.offset));
        }
    // Slot 10 gets "0" texts, which isFreeScaleSlot treats as free.
    rec.setScaleInterval(kScaleSlots, "0", "0", "0");
    return true;
}

void saveScaleIntervals(ScaleFileMode mode, const WellModel& m) {
    switch (mode) {
    case ScaleFileMode::OlderScales:
        writeWholeFile(m.file(".scales"), olderScalesBytes(m.curves.logList, m.curves.properties));
        break;
    case ScaleFileMode::Properties:
        writeCurveProperties(m.paths, m.curves.properties);
        break;
    // In mode None the edits stay only in memory.
    case ScaleFileMode::None:
        break;
    }
}

} // namespace vt::curves
