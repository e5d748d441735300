#pragma once
// Messages of the store and the dialogs shown as message boxes: a plain box
// with an OK button for a message, Yes and No for a question. A few messages
// carry the icon the program always gave them (the refusal to create a well in
// the program's directory an error icon, the backup question a warning).

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <string>
#include <vector>

#include "wellfile/messages.h"

namespace vt {

// The title of every message box of the program.
inline constexpr const char* kMessageBoxTitle = "VT";

class MessageBoxSink : public MessageSink {
public:
    explicit MessageBoxSink(QWidget* parent = nullptr) : parent_(parent) {}

    void message(std::string_view text) override;
    bool askYesNo(std::string_view question) override;

    void message(const QString& text, QMessageBox::Icon icon);
    bool askYesNo(const QString& question, QMessageBox::Icon icon);

    // The icon a message is shown with.
    static QMessageBox::Icon iconFor(std::string_view text);

private:
    QPointer<QWidget> parent_;
};

// A sink that shows nothing and never blocks: messages are written to stderr
// and kept, so a caller can show them later (start-up before the window is up).
class DeferredSink : public MessageSink {
public:
    std::vector<std::string> messages;
    void message(std::string_view text) override;
    // Questions are answered No: nothing that needs an answer runs at start-up.
    bool askYesNo(std::string_view question) override;
};

} // namespace vt
