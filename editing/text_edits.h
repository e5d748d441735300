#pragma once
// Texts on the log: storing what a label shows into its text record,
// attaching a committed text to its row, moving a text to another row and
// deleting it. A row holds one lithology text, four engineering texts and one
// extra text; the record numbers sit in its depth record. A row number that
// points at a free record (or past the end of the pool) counts as empty, as
// it does when the log is shown.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "editing/edit_batch.h"
#include "wellfile/text_records.h"

namespace vt::editing {

// What a label shows, as the text editor leaves it.
struct TextLabel {
    TextKind kind = TextKind::Lithology;
    std::string text;            // UTF-8, lines separated by '\n'
    int fontSize = 8;            // points
    bool rightJustified = false; // engineering and extra texts
    int leftTwips = 0, widthTwips = 0, heightTwips = 0;
};

// A text the user picked on the log: its kind, record and row.
struct SelectedText {
    TextKind kind = TextKind::Lithology;
    std::int64_t record = 0;
    std::int64_t row = 0;
};

// The interval of a lithology text.
struct LithoInterval {
    float from = 0, to = 0;
};
// Asked once a lithology text may be stored, with the stored interval (0 and
// 0 for a new text); nothing keeps the stored interval.
using AskInterval = std::function<std::optional<LithoInterval>(float from, float to)>;

// The text as stored (line breaks as carriage return and line feed, and for
// engineering and extra texts the ".R"/".L" marker in front).
std::string storedTextOf(const TextLabel& label, std::optional<LithoInterval> interval);

// Writes what a label shows into record r: font size, height, width, the
// left edge of engineering and extra texts, and the text; a lithology text
// gets its interval in front of the description when one is given (else its
// stored interval stays). In use while the text shows words. EditRefused
// when the text does not fit the record.
void storeTextRecord(EditBatch& b, std::int64_t r, const TextLabel& label,
                     std::optional<LithoInterval> interval);

// Whether row number r points at a text of this kind that the log shows.
bool pointsAtText(EditBatch& b, TextKind kind, std::int64_t r);

// Commits a typed text at row k: a new text (record 0) takes the first free
// record of its pool, an existing one keeps its record. Refused (EditRefused,
// nothing written) when the row holds another extra text ("Please delete
// extra text at depth="), four engineering texts ("Sorry, no more text allowed
// at this depth.") or another lithology text ("Delete lithology text first at
// depth="), and when no record can be had ("error in getting free record.").
// Returns the record number.
std::int64_t commitTextLabel(EditBatch& b, std::int64_t k, std::int64_t record, const TextLabel& label,
                             const AskInterval& askInterval = {});

// Moves a text from row `from` to row `to`. Engineering and extra texts get
// the new left edge in their record; a lithology text's interval moves by
// the depth between the two rows. Refused when the target row has no room
// ("No more text allowed at this depth.") or holds another lithology text
// ("Delete lithology text first at depth=").
void moveText(EditBatch& b, TextKind kind, std::int64_t record, std::int64_t from, std::int64_t to,
              std::optional<int> leftTwips = std::nullopt);

// Deletes the text of `record` shown at row k: the row's number is cleared
// and the record freed (a lithology text also loses its interval; the words
// stay in the record). A lithology text the row does not hold is refused
// ("Error deleting lithotext:wrong record in database") and nothing changes.
void deleteText(EditBatch& b, TextKind kind, std::int64_t record, std::int64_t k);

} // namespace vt::editing
