#pragma once
// The program's messages and questions as message boxes: a box with an OK
// button for a message, Yes and No (or Yes, No and Cancel) for a question,
// every box under the program's one title. A few messages carry the icon or
// title they always had (the refusal to create a well in the program's
// directory an error icon, the backup question a warning, the wide-paper
// refusal its own title).

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <string>
#include <string_view>
#include <vector>

#include "wellfile/messages.h"

namespace vt::widgets {

// The title of the program's message boxes.
inline constexpr const char* kMessageBoxTitle = "VT";

class MessageBoxSink : public MessageSink {
public:
    explicit MessageBoxSink(QWidget* parent = nullptr, QString title = QString::fromLatin1(kMessageBoxTitle))
        : parent_(parent), title_(std::move(title)) {}

    void message(std::string_view text) override;
    bool askYesNo(std::string_view question) override;
    Answer askYesNoCancel(std::string_view question) override;

    void message(const QString& text, QMessageBox::Icon icon);
    bool askYesNo(const QString& question, QMessageBox::Icon icon);

    const QString& title() const { return title_; }
    // The icon and title a message is shown with.
    static QMessageBox::Icon iconFor(std::string_view text);
    QString titleFor(std::string_view text) const;

private:
    QPointer<QWidget> parent_;
    QString title_;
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

} // namespace vt::widgets

namespace vt {
using namespace vt::widgets;
} // namespace vt
