#pragma once
// The text editor that floats over the log while a description or a note is
// typed, without its widget: where it sits and how wide it grows, its font
// size and justification, its undo key, and the commit that stores the text
// into a label's record and attaches it to the row. The widget measures text
// in its font and shows what this says; a refused commit keeps the editor
// open with its text.
//
// Lengths are pixels of the log picture (15 twips each).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editing/change.h"
#include "editing/text_edits.h"
#include "wellfile/messages.h"

namespace vt::editing {

inline constexpr int kTwipsPerPixel = 15;

// The text columns: lithology texts always at 503 px, 207 px wide;
// engineering texts kept between 2 px and 200 px; extra texts between 711 px
// and 958 px. A label's left edge tells its kind: 710 px or more extra text,
// above 250 px lithology text, else engineering text.
inline constexpr double kLithoTextLeft = 503, kLithoTextWidth = 207;
inline constexpr double kEngineeringLeftMost = 2, kEngineeringRightEdge = 200, kEngineeringWidest = 195;
inline constexpr double kExtraLeftMost = 711, kExtraRightEdge = 958, kExtraGridStart = 710;
TextKind textKindAtLeft(double leftPx);

// The "Text" menu: Small, Medium, Large (indexes 0..2), Left and Right
// Justify (4, 5).
inline constexpr int kTextSizes[3] = {8, 11, 14};

struct EditorBox {
    double left = 0, top = 0, width = 0, height = 0;
    bool operator==(const EditorBox&) const = default;
};

// Left edge and width after a key, from the width of the typed text measured
// in the editor's font (the margin is 30 twips per point).
EditorBox sizeEditor(TextKind kind, EditorBox box, double textWidthPx, int fontSize);
// The width the text is measured in for the height: the editor's width less
// 18 twips per point.
double measuringWidth(double editorWidthPx, int fontSize);
// The editor's height: the measured height of its text plus (size + 4) points.
double editorHeight(double measuredTextHeightPx, int fontSize);

// Where a dragged label lands: the left edge for the drop point x (the grab
// offset is where in the label it was taken), and the snapping applied when
// the moved label is stored (25 px grid from 710 px for extra texts, 20 px
// for engineering texts). Lithology texts keep their left edge.
double dropLeftEdge(TextKind kind, double x, double grabOffsetX, double labelLeft, double labelWidth);
double snappedLeftEdge(TextKind kind, double left);
// The row a label top (or a drop point) falls on, halves away from zero.
std::int64_t rowAt(double yPx);

class TextEditorLogic {
public:
    struct Opening {
        TextKind kind = TextKind::Lithology;
        std::int64_t anchorRow = 0; // depth record the text is tied to
        std::int64_t record = 0;    // 0 for a new text
        int fontSize = kTextSizes[0];
        bool rightJustified = false;
    };
    void open(const Opening& o);
    bool isOpen() const { return open_; }
    void close();

    TextKind kind() const { return o_.kind; }
    std::int64_t anchorRow() const { return o_.anchorRow; }
    std::int64_t record() const { return o_.record; }
    bool isNewText() const { return o_.record == 0; }
    int fontSize() const { return o_.fontSize; }
    bool rightJustified() const { return o_.rightJustified; }

    // A key pressed in the editor, before it takes effect. The undo key (Ctrl+Z
    // without another shift key) with a non-empty undo list returns the text to
    // show (the last entry, which leaves the list); any other key remembers the
    // text as it was, unless it is blank.
    std::optional<std::string> keyDown(bool undoKey, std::string_view textBeforeKey);
    const std::vector<std::string>& undoList() const { return undo_; }

    // The "Text" menu (index 0..2 sizes, 4 and 5 justification) and the
    // toolbar's "Text size" button (Small, Medium, Large in turn).
    void textMenu(int index);
    int nextTextSize();
    // Lithology texts are always left-justified.
    void setRightJustified(bool right);

    struct Commit {
        std::string text;                     // as typed
        EditorBox box;                        // where the editor is
        std::optional<SelectedText> selected; // the highlighted label, deleted by an empty commit
    };
    enum class Outcome { Stored, Deleted, Closed, Refused };
    struct CommitResult {
        Outcome outcome = Outcome::Closed;
        std::string message;     // for Refused: what the user is told
        std::int64_t record = 0; // for Stored
        Change change;           // what reached the disk
    };
    // Commits at the anchor row (also when the editor has been scrolled out
    // of view). An empty text deletes the selected label's text, if any. On
    // Stored, Deleted and Closed the editor closes and its undo list empties;
    // on Refused (a full row, a failed write) nothing is written and the editor
    // stays open.
    CommitResult commit(const WellModel& m, const Commit& c, const AskInterval& askInterval = {},
                        FileOps& ops = diskFileOps());

private:
    Opening o_;
    bool open_ = false;
    std::vector<std::string> undo_;
    int sizeCounter_ = 0;
};

} // namespace vt::editing
