#pragma once
// The text box that floats over the log picture while a description or a
// note is typed (control TextEditor). It measures its text in the label font
// and lets the editor logic place and size it; Ctrl+Z steps back through the
// texts it had before each key; a double click asks for the commit.

#include <QPlainTextEdit>

#include "editing/text_editor.h"

namespace vt::mainscreen {

class TextEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    // `picture` is the log picture the editor floats in.
    explicit TextEditor(QWidget* picture);

    editing::TextEditorLogic& logic() { return logic_; }
    const editing::TextEditorLogic& logic() const { return logic_; }
    bool isEditing() const { return logic_.isOpen(); }

    // Opens the editor at `box` (pixels of the picture) holding `text`.
    void openAt(const editing::TextEditorLogic::Opening& o, const editing::EditorBox& box,
                const QString& text);
    // Hides the editor and forgets the edit.
    void closeEditor();

    // Where the editor is, in pixels of the picture.
    const editing::EditorBox& box() const { return box_; }

    // The "Text" menu: font size (points) and justification of the text being typed.
    void setFontSize(int points);
    void setRightJustified(bool right);

    // Keeps the editor over its anchor row for the window at scroll value v;
    // hidden while that row is out of the picture.
    void follow(int v);

    // The width of the typed text in the editor's font (its widest line).
    double textWidth() const;
    // Sizes the editor to its text by the rules of its column.
    void resizeToText();

signals:
    void commitRequested();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void applyFont();
    void place();

    editing::TextEditorLogic logic_;
    editing::EditorBox box_;
    int v_ = 0;
};

} // namespace vt::mainscreen
