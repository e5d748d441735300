/*
 * Shows the program's messages and questions either as modal Qt message boxes or, in DeferredSink,
 * as lines on stderr. The string_view overrides choose an icon and title by matching the text's
 * opening words, then build a box under the parent widget. The QString overloads take the icon
 * from the caller and always use the sink's title. DeferredSink keeps each message for later
 * display and declines every question.
 */
#include "widgets/message_box_sink.h"

#include <iostream>

#include "widgets/qt_text.h"

namespace vt::widgets {

// Matching is on the opening words only, so a message that goes on after these sentences keeps its
// icon; any other text gets no icon.
QMessageBox::Icon MessageBoxSink::iconFor(std::string_view text) {
    if (text.starts_with("Cannot create a well in this directory.")) return QMessageBox::Critical;
    if (text.starts_with("Do you want a VT Editor backup?")) return QMessageBox::Warning;
    if (text.starts_with("Paper width should be greater than 11.5 inch wide."))
        return QMessageBox::Information;
    if (text.starts_with("Error: LAS incomplete, could not detect LAS version."))
        return QMessageBox::Information;
    return QMessageBox::NoIcon;
}

QString MessageBoxSink::titleFor(std::string_view text) const {
    if (text.starts_with("Paper width should be greater than 11.5 inch wide."))
        return QStringLiteral("Paper Size Error");
    return title_;
}

void MessageBoxSink::message(std::string_view text) {
    QMessageBox box(iconFor(text), titleFor(text), qt::fromUtf8(text), QMessageBox::Ok, parent_);
    box.exec();
}

bool MessageBoxSink::askYesNo(std::string_view question) {
    return askYesNo(qt::fromUtf8(question), iconFor(question));
}

Answer MessageBoxSink::askYesNoCancel(std::string_view question) {
    QMessageBox box(iconFor(question), title_, qt::fromUtf8(question),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent_);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    const int b = box.exec();
    // Escape maps to Cancel, and any result other than Yes or No also becomes Cancel.
    return b == QMessageBox::Yes ? Answer::Yes : b == QMessageBox::No ? Answer::No : Answer::Cancel;
}

void MessageBoxSink::message(const QString& text, QMessageBox::Icon icon) {
    QMessageBox box(icon, title_, text, QMessageBox::Ok, parent_);
    box.exec();
}

bool MessageBoxSink::askYesNo(const QString& question, QMessageBox::Icon icon) {
    QMessageBox box(icon, title_, question, QMessageBox::Yes | QMessageBox::No, parent_);
    box.setDefaultButton(QMessageBox::Yes);
    // Only an explicit Yes returns true; Enter picks Yes as the default button.
    return box.exec() == QMessageBox::Yes;
}

void DeferredSink::message(std::string_view text) {
    std::cerr << "VT_Viewer: " << text << "\n";
    messages.emplace_back(text);
}

bool DeferredSink::askYesNo(std::string_view question) {
    // No box is shown, so start-up never waits on a question; false stands for No.
    std::cerr << "VT_Viewer: " << question << " (answered No)\n";
    return false;
}

} // namespace vt::widgets
