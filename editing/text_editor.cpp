/*
 * Sizes and places the text editor's box for the three text kinds, snaps dropped labels to their
 * grids, and maps pixels to rows. TextEditorLogic keeps the opened kind, font size and
 * justification, plus an undo stack of typed texts, between open and close. commit turns the text
 * into a TextLabel in twips or into a deletion, applies it through one EditBatch and closes only
 * after the batch is committed.
 */
#include "editing/text_editor.h"

#include <cmath>

#include "wellfile/file_io.h"
#include "wellfile/numbers.h"
#include "wellfile/text_fields.h"

namespace vt::editing {
namespace {

// The margin added to the text width: 30 twips per point of the font.
double marginPx(int fontSize) {
    return 30.0 * fontSize / kTwipsPerPixel;
}
constexpr double kGrowFrom = 1440.0 / kTwipsPerPixel;    // an inch
constexpr double kExtraWidest = 3600.0 / kTwipsPerPixel; // two and a half inches
constexpr double kEngineeringGrid = 20, kExtraGrid = 25;
constexpr double kExtraDropLimit = 960;

// The typed text as a label shows it: without form feeds and NULs, and
// without blanks and empty lines around it.
std::string labelText(std::string_view typed) {
    // Form feeds and NULs are dropped anywhere in the text, but blanks are trimmed only at the
    // ends, so blanks inside the text stay.
    std::string t;
    for (char c : typed)
        if (c != '\f' && c != '\0') t += c;
    const auto isSpace = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
    std::size_t a = 0, e = t.size();
    while (a < e && isSpace(t[a]))
        ++a;
    while (e > a && isSpace(t[e - 1]))
        --e;
    return t.substr(a, e - a);
}

} // namespace

TextKind textKindAtLeft(double leftPx) {
    // Boundaries in pixels: a left edge of 710 or more is extra text, above 250 is lithology text,
    // and 250 or less is engineering text.
    if (leftPx >= 710) return TextKind::Extra;
    if (leftPx > 250) return TextKind::Lithology;
    return TextKind::Engineering;
}

EditorBox sizeEditor(TextKind kind, EditorBox box, double w, int fontSize) {
    const double m = marginPx(fontSize);
    switch (kind) {
    case TextKind::Extra:
        // A box that would run past the right edge is moved left so its right side meets the edge,
        // but never left of the leftmost position.
        if (box.left + w + m >= kExtraRightEdge) {
            box.left = kExtraRightEdge - w - m;
            box.width = w + m;
            if (box.left < kExtraLeftMost) box.left = kExtraLeftMost;
        }
        // The width then grows with the text from an inch up, capped at two and a half inches;
        // shorter text keeps the width set so far.
        if (w + m >= kExtraWidest)
            box.width = kExtraWidest;
        else if (w + m >= kGrowFrom)
            box.width = w + m;
        break;
    case TextKind::Engineering:
        if (box.left + w + m >= kEngineeringRightEdge) {
            box.left = kEngineeringRightEdge - w - m;
            box.width = w + m;
            // Too wide to fit even when moved: the box takes the widest width and starts at the
            // leftmost position.
            if (box.width > kEngineeringWidest) {
                box.width = kEngineeringWidest;
                box.left = kEngineeringLeftMost;
            }
        } else if (w + m >= kGrowFrom) {
            box.width = w + m;
        }
        if (box.left < kEngineeringLeftMost) box.left = kEngineeringLeftMost;
        break;
    case TextKind::Lithology:
        box.left = kLithoTextLeft;
        box.width = kLithoTextWidth;
        break;
    }
    return box;
}

double measuringWidth(double editorWidthPx, int fontSize) {
    return editorWidthPx - 18.0 * fontSize / kTwipsPerPixel;
}

double editorHeight(double measuredTextHeightPx, int fontSize) {
    // Adds the font size plus 4 points as pixels: points / 72 gives inches, and times 1440 gives
    // twips.
    return measuredTextHeightPx + (fontSize + 4) / 72.0 * 1440.0 / kTwipsPerPixel;
}

double dropLeftEdge(TextKind kind, double x, double grabOffsetX, double labelLeft, double labelWidth) {
    const double p = x - grabOffsetX;
    if (kind == TextKind::Engineering) {
        double left = p < 0 ? 0 : p;
        if (left + labelWidth >= kEngineeringRightEdge) left = kEngineeringRightEdge - labelWidth;
        return left;
    }
    if (kind == TextKind::Extra) {
        // Snaps down to a 25-pixel grid counted from kExtraGridStart; floor also pushes positions
        // left of the start further left, which the leftmost clamp then catches.
        const double snapped = kExtraGridStart + std::floor((p - kExtraGridStart) / kExtraGrid) * kExtraGrid;
        if (snapped <= kExtraLeftMost) return kExtraLeftMost;
        if (snapped + labelWidth >= kExtraDropLimit) return kExtraRightEdge - labelWidth;
        return snapped;
    }
    return labelLeft;
}

double snappedLeftEdge(TextKind kind, double left) {
    if (kind == TextKind::Extra)
        return kExtraGridStart + std::floor((left - kExtraGridStart) / kExtraGrid) * kExtraGrid;
    if (kind == TextKind::Engineering) return std::floor(left / kEngineeringGrid) * kEngineeringGrid;
    return left;
}

std::int64_t rowAt(double yPx) {
    // Rows are 20 pixels apart and the nearest is taken: y 29 is row 1, while y 30 and 31 are row
    // 2.
    return std::int64_t(std::round(yPx / 20.0));
}

void TextEditorLogic::open(const Opening& o) {
    o_ = o;
    if (o_.kind == TextKind::Lithology) o_.rightJustified = false;
    open_ = true;
    undo_.clear();
}

void TextEditorLogic::close() {
    open_ = false;
    undo_.clear();
}

std::optional<std::string> TextEditorLogic::keyDown(bool undoKey, std::string_view textBeforeKey) {
    // Undo restores the text before the last recorded key and drops it; with nothing to undo, the
    // key is recorded like any other.
    if (undoKey && !undo_.empty()) {
        std::string last = std::move(undo_.back());
        undo_.pop_back();
        return last;
    }
    if (!trimBlanks(textBeforeKey).empty()) undo_.emplace_back(textBeforeKey);
    return std::nullopt;
}

void TextEditorLogic::textMenu(int index) {
    if (index >= 0 && index <= 2) o_.fontSize = kTextSizes[index];
    if (index == 4) setRightJustified(false);
    if (index == 5) setRightJustified(true);
}

int TextEditorLogic::nextTextSize() {
    o_.fontSize = kTextSizes[sizeCounter_];
    sizeCounter_ = (sizeCounter_ + 1) % 3;
    return o_.fontSize;
}

void TextEditorLogic::setRightJustified(bool right) {
    o_.rightJustified = right && o_.kind != TextKind::Lithology;
}

TextEditorLogic::CommitResult TextEditorLogic::commit(const WellModel& m, const Commit& c,
                                                      const AskInterval& askInterval, FileOps& ops) {
    CommitResult r;
    if (!open_) return r;
    EditBatch b(m);
    try {
        const std::string text = labelText(c.text);
        // Text that cleans to nothing deletes the selected label, or just closes when none was
        // selected; the batch is still committed.
        if (cleanText(text).empty()) {
            if (c.selected) deleteText(b, c.selected->kind, c.selected->record, c.selected->row);
            r.outcome = c.selected ? Outcome::Deleted : Outcome::Closed;
        } else {
            TextLabel label;
            label.kind = o_.kind;
            label.text = text;
            label.fontSize = o_.fontSize;
            label.rightJustified = o_.rightJustified;
            const EditorBox box =
                o_.kind == TextKind::Lithology ? sizeEditor(o_.kind, c.box, 0, o_.fontSize) : c.box;
            label.leftTwips = int(std::lround(box.left * kTwipsPerPixel));
            label.widthTwips = int(std::lround(box.width * kTwipsPerPixel));
            label.heightTwips = int(std::lround(box.height * kTwipsPerPixel));
            r.record = commitTextLabel(b, o_.anchorRow, o_.record, label, askInterval);
            r.outcome = Outcome::Stored;
        }
        // Nothing reaches the files before this commit; a refusal or I/O error returns before
        // close(), so the editor stays open with its text.
        r.change = b.commit(ops);
    } catch (const EditRefused& e) {
        return {Outcome::Refused, e.what(), 0, {}};
    } catch (const IoError& e) {
        return {Outcome::Refused, e.what(), 0, {}};
    }
    close();
    return r;
}

} // namespace vt::editing
