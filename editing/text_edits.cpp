#include "editing/text_edits.h"

#include <algorithm>
#include <limits>

#include "wellfile/cp1252.h"
#include "wellfile/depth_grid.h"
#include "wellfile/file_io.h"
#include "wellfile/numbers.h"
#include "wellfile/text_fields.h"

namespace vt::editing {
namespace {

std::int16_t twips(int v) {
    return std::int16_t(std::clamp(v, int(std::numeric_limits<std::int16_t>::min()),
                                   int(std::numeric_limits<std::int16_t>::max())));
}

const char* kindName(TextKind kind) {
    switch (kind) {
    case TextKind::Lithology:
        return "a lithology text";
    case TextKind::Engineering:
        return "an engineering text";
    case TextKind::Extra:
        return "an extra text";
    }
    return "a text";
}

// Row numbers are 16-bit.
constexpr std::int64_t kHighestTextRecord = std::numeric_limits<std::int16_t>::max();

} // namespace

bool pointsAtText(EditBatch& b, TextKind kind, std::int64_t r) {
    return r >= 1 && b.textRecord(kind, r).inUseFlag() != 0;
}

namespace {

// Names the text on the row: the lithology and extra text replace a number
// that shows nothing, an engineering text takes the first of the four that
// shows nothing. False when the row has no room (it is then unchanged).
bool attach(EditBatch& b, DepthRecord& row, TextKind kind, std::int16_t number) {
    switch (kind) {
    case TextKind::Extra:
        if (row.extraText() != number && pointsAtText(b, kind, row.extraText())) return false;
        row.setExtraText(number);
        return true;
    case TextKind::Engineering:
        for (int s = 1; s <= 4; ++s)
            if (row.engText(s) == number) return true;
        for (int s = 1; s <= 4; ++s)
            if (!pointsAtText(b, kind, row.engText(s))) {
                row.setEngText(s, number);
                return true;
            }
        return false;
    case TextKind::Lithology:
        if (row.lithoText() != number && pointsAtText(b, kind, row.lithoText())) return false;
        row.setLithoText(number);
        return true;
    }
    return false;
}

// Clears the row's number of the text (the first engineering slot naming it).
void detach(DepthRecord& row, TextKind kind, std::int16_t number) {
    switch (kind) {
    case TextKind::Extra:
        if (row.extraText() == number) row.setExtraText(0);
        break;
    case TextKind::Engineering:
        for (int s = 1; s <= 4; ++s)
            if (row.engText(s) == number) {
                row.setEngText(s, 0);
                break;
            }
        break;
    case TextKind::Lithology:
        if (row.lithoText() == number) row.setLithoText(0);
        break;
    }
}

} // namespace

std::string storedTextOf(const TextLabel& label, std::optional<LithoInterval> interval) {
    std::string lines;
    for (std::size_t i = 0; i < label.text.size(); ++i) {
        const char c = label.text[i];
        if (c == '\r' && i + 1 < label.text.size() && label.text[i + 1] == '\n') continue;
        if (c == '\n')
            lines += "\r\n";
        else
            lines += c;
    }
    if (label.kind == TextKind::Lithology)
        return interval ? formatLithoText(interval->from, interval->to, lines) : lines;
    return (label.rightJustified ? ".R" : ".L") + lines;
}

void storeTextRecord(EditBatch& b, std::int64_t r, const TextLabel& label,
                     std::optional<LithoInterval> interval) {
    TextRecord rec = b.textRecord(label.kind, r);
    // A free record keeps nothing of the text it held before.
    if (rec.isFree()) rec = TextRecord(label.kind);
    if (label.kind == TextKind::Lithology && interval) rec.setInterval(interval->from, interval->to);
    const std::string stored = storedTextOf(label, interval);
    const std::size_t width = textKindInfo(label.kind).text.width;
    if (utf8ToCp1252(stored).size() > width) {
        // What precedes the words (the interval of a description, the
        // alignment marker of the others) takes part of the record, so the
        // limit told is what is left for the words.
        const bool captioned = label.kind == TextKind::Lithology && interval;
        const std::size_t lead = label.kind != TextKind::Lithology ? 2
                                 : captioned ? formatLithoText(interval->from, interval->to, "").size()
                                             : 0;
        throw EditRefused(std::string("The text is too long: ") + kindName(label.kind) + " holds " +
                          std::to_string(width - lead) + " characters" +
                          (captioned ? " after its interval." : "."));
    }
    // The in-use flag follows the text written, so an engineering or extra
    // text (its alignment marker in front) is in use even with a blank
    // caption; a description is judged by its words, not by its interval.
    rec.storeText(stored);
    if (label.kind == TextKind::Lithology) rec.setInUseFlag(cleanText(label.text).empty() ? 0 : -1);
    rec.setFontSize(twips(label.fontSize));
    rec.setHeightTwips(twips(label.heightTwips));
    rec.setWidthTwips(twips(label.widthTwips));
    if (label.kind != TextKind::Lithology) rec.setLeftTwips(float(label.leftTwips));
    b.putTextRecord(r, rec);
}

std::int64_t commitTextLabel(EditBatch& b, std::int64_t k, std::int64_t record, const TextLabel& label,
                             const AskInterval& askInterval) {
    const TextKind kind = label.kind;
    DepthRecord row = b.depthRecord(k);
    if (record <= 0) {
        try {
            record = b.allocateText(kind);
        } catch (const IoError&) {
            record = 0;
        }
        if (record <= 0 || record > kHighestTextRecord) throw EditRefused("error in getting free record.");
    }
    if (!attach(b, row, kind, std::int16_t(record))) {
        switch (kind) {
        case TextKind::Extra:
            throw EditRefused("Please delete extra text at depth=" + b.depthText(k));
        case TextKind::Engineering:
            throw EditRefused("Sorry, no more text allowed at this depth.");
        case TextKind::Lithology:
            throw EditRefused("Delete lithology text first at depth=" + b.depthText(k));
        }
    }
    std::optional<LithoInterval> interval;
    if (kind == TextKind::Lithology && askInterval) {
        const TextRecord stored = b.textRecord(kind, record);
        const bool inUse = stored.inUseFlag() == -1;
        interval = askInterval(inUse ? stored.intervalTop() : 0.0f, inUse ? stored.intervalBottom() : 0.0f);
    }
    storeTextRecord(b, record, label, interval);
    b.putDepthRecord(k, row);
    return record;
}

void moveText(EditBatch& b, TextKind kind, std::int64_t record, std::int64_t from, std::int64_t to,
              std::optional<int> leftTwips) {
    if (record <= 0 || record > kHighestTextRecord) return;
    const auto number = std::int16_t(record);
    DepthRecord target = b.depthRecord(to);
    if (!attach(b, target, kind, number))
        throw EditRefused(kind == TextKind::Lithology
                              ? "Delete lithology text first at depth=" + b.depthText(to)
                              : std::string("No more text allowed at this depth."));
    if (kind != TextKind::Lithology && leftTwips) {
        TextRecord rec = b.textRecord(kind, record);
        rec.setLeftTwips(float(*leftTwips));
        b.putTextRecord(record, rec);
    }
    b.putDepthRecord(to, target);
    if (from == to) return;
    if (kind == TextKind::Lithology) {
        // The "[from - to]" bracket moves with the description by the same depth.
        TextRecord rec = b.textRecord(kind, record);
        const float top = rec.intervalTop(), bottom = rec.intervalBottom();
        if (!(top == 0 && bottom == 0)) {
            const double shift =
                depthOfRecord(to, b.start(), b.step()) - depthOfRecord(from, b.start(), b.step());
            const float newTop = float(roundHalfAway(top + shift, 4)),
                        newBottom = float(roundHalfAway(bottom + shift, 4));
            const std::string stored = rec.storedText();
            rec.setInterval(newTop, newBottom);
            if (!stored.empty() && stored[0] == '[')
                rec.storeText(formatLithoText(newTop, newBottom, stored));
            b.putTextRecord(record, rec);
        }
    }
    DepthRecord source = b.depthRecord(from);
    detach(source, kind, number);
    b.putDepthRecord(from, source);
}

namespace {

// Whether any row of the log names lithology text `number`, read in large windows.
bool rowNaming(EditBatch& b, std::int16_t number) {
    constexpr std::size_t kWindow = 4096;
    const std::int64_t last = std::max<std::int64_t>(b.model().steps(), 0);
    for (std::int64_t first = 0; first <= last; first += std::int64_t(kWindow)) {
        const auto rows = readDepthRecords(b.model().paths.depthRecord, first, kWindow);
        for (std::size_t i = 0; i < rows.size() && first + std::int64_t(i) <= last; ++i)
            if (rows[i].lithoText() == number) return true;
        if (rows.size() < kWindow) break;
    }
    return false;
}

} // namespace

void deleteText(EditBatch& b, TextKind kind, std::int64_t record, std::int64_t k) {
    if (record <= 0 || record > kHighestTextRecord) return;
    const auto number = std::int16_t(record);
    DepthRecord row = b.depthRecord(k);
    // A description is tied to exactly one row; freeing one the row does not
    // name would leave another row naming a record the next text takes. One
    // that no row names at all is only freed, so it is not held for ever.
    if (kind == TextKind::Lithology && row.lithoText() != number) {
        if (rowNaming(b, number)) throw EditRefused("Error deleting lithotext:wrong record in database");
    } else {
        detach(row, kind, number);
        b.putDepthRecord(k, row);
    }
    TextRecord rec = b.textRecord(kind, record);
    rec.setInUseFlag(0);
    if (kind == TextKind::Lithology) rec.setInterval(0, 0);
    b.putTextRecord(record, rec);
}

} // namespace vt::editing
