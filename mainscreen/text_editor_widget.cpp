/*
 * Floats a plain text box over the log picture while text is typed, with the sizing, placement,
 * font and undo rules delegated to an editor logic object. openAt opens the logic first, then
 * fills the box, sets its font and sizes it; every key and font change runs resizeToText, which
 * asks the logic rules for width and height and then calls place. follow stores the scroll value
 * so place can keep the box over its anchor row and hide it while that row is off the picture.
 */
#include "mainscreen/text_editor_widget.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>
#include <cmath>

#include "logview/log_geometry.h"
#include "logview/text_columns.h"
#include "widgets/qt_text.h"

namespace vt::mainscreen {

namespace {

bool isModifierOnly(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr;
}

} // namespace

TextEditor::TextEditor(QWidget* picture) : QPlainTextEdit(picture) {
    setObjectName("TextEditor");
    setUndoRedoEnabled(false); // Ctrl+Z is the editor's own undo key
    // No scroll bars are needed because resizeToText grows the box to fit all of its text.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    document()->setDocumentMargin(2);
    setTabChangesFocus(true);
    // Stays hidden until openAt.
    hide();
}

void TextEditor::openAt(const editing::TextEditorLogic::Opening& o, const editing::EditorBox& box,
                        const QString& text) {
    // The logic is opened before any sizing, because applyFont and resizeToText read the font size
    // and kind of the new edit from it.
    logic_.open(o);
    box_ = box;
    setPlainText(text);
    moveCursor(QTextCursor::End);
    applyFont();
    resizeToText();
    show();
    raise();
    setFocus();
}

void TextEditor::closeEditor() {
    logic_.close();
    hide();
    clear();
}

// Only a size listed among the three text sizes changes the logic; any other value leaves the size
// as it was.
void TextEditor::setFontSize(int points) {
    if (!logic_.isOpen()) return;
    for (int i = 0; i < 3; ++i)
        if (editing::kTextSizes[i] == points) logic_.textMenu(i);
    applyFont();
    resizeToText();
}

void TextEditor::setRightJustified(bool right) {
    if (!logic_.isOpen()) return;
    logic_.setRightJustified(right);
    applyFont();
}

void TextEditor::applyFont() {
    setFont(logview::labelFontOf(logic_.fontSize()));
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(logic_.rightJustified() ? Qt::AlignRight : Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document()->setDefaultTextOption(option);
}

// Measures with the label font of the logic's size rather than the widget's font; empty text gives
// 0.
double TextEditor::textWidth() const {
    const QFontMetricsF metrics(logview::labelFontOf(logic_.fontSize()));
    double widest = 0;
    for (const QString& line : toPlainText().split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

void TextEditor::resizeToText() {
    const int size = logic_.fontSize();
    box_ = editing::sizeEditor(logic_.kind(), box_, textWidth(), size);
    const QFontMetricsF metrics(logview::labelFontOf(size));
    // The wrapping width is at least one pixel, so the measurement never wraps against a zero-wide
    // box.
    const double measuring = std::max(1.0, editing::measuringWidth(box_.width, size));
    QString text = toPlainText();
    // An empty box is measured as one letter, so it keeps the height of one line instead of
    // collapsing.
    if (text.isEmpty()) text = QStringLiteral("X");
    const double h = metrics.boundingRect(QRectF(0, 0, measuring, 1e6), Qt::TextWordWrap, text).height();
    box_.height = editing::editorHeight(h, size);
    place();
}

void TextEditor::follow(int v) {
    v_ = v;
    if (logic_.isOpen()) place();
}

void TextEditor::place() {
    // For example an anchor row of 10 with scroll value 7 puts the box three row heights below the
    // top of the picture.
    const int top = int((logic_.anchorRow() - v_) * logview::kRowHeight);
    box_.top = top;
    // Width and height never go below 8 pixels.
    setGeometry(int(std::lround(box_.left)), top, std::max(8, int(std::lround(box_.width))),
                std::max(8, int(std::lround(box_.height))));
    // Out of the picture while its row is scrolled away; back when it returns.
    const QWidget* picture = parentWidget();
    const bool inView = picture && top + height() > 0 && top < picture->height();
    setVisible(logic_.isOpen() && inView);
}

void TextEditor::keyPressEvent(QKeyEvent* e) {
    // A modifier pressed alone passes through untouched, so it neither counts as an undo step nor
    // resizes the box.
    if (isModifierOnly(e->key())) {
        QPlainTextEdit::keyPressEvent(e);
        return;
    }
    // Only Ctrl alone, with the keypad flag ignored, makes Z the undo key; Ctrl+Shift+Z is typed
    // as an ordinary key.
    const bool undoKey =
        e->key() == Qt::Key_Z && (e->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
    // The logic gets the text as it was before this key; when it hands back an earlier text, that
    // text replaces the box and the key is not typed.
    if (auto earlier = logic_.keyDown(undoKey, qt::toUtf8(toPlainText()))) {
        setPlainText(qt::fromUtf8(*earlier));
        moveCursor(QTextCursor::End);
        resizeToText();
        return;
    }
    if (undoKey) return; // nothing to go back to
    QPlainTextEdit::keyPressEvent(e);
    resizeToText();
}

// The double click is consumed, so it does not select a word, and only asks for the commit.
void TextEditor::mouseDoubleClickEvent(QMouseEvent* e) {
    e->accept();
    emit commitRequested();
}

} // namespace vt::mainscreen
