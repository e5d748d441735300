/*
 * Shows the store's and dialogs' messages as modal boxes parented to the given window, picking the
 * icon from the text's opening words; DeferredSink instead writes them to stderr and keeps them.
 */
#include "logview/message_box_sink.h"

#include <iostream>

namespace vt {

namespace {
QString toQString(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}
} // namespace

// Only the start of the text is compared, so longer messages beginning with these sentences get
// the same icon; all others get none.
QMessageBox::Icon MessageBoxSink::iconFor(std::string_view text) {
    if (text.starts_with("Cannot create a well in this directory.")) return QMessageBox::Critical;
    if (text.starts_with("Do you want a VT Editor backup?")) return QMessageBox::Warning;
    return QMessageBox::NoIcon;
}

void MessageBoxSink::message(std::string_view text) {
    message(toQString(text), iconFor(text));
}

bool MessageBoxSink::askYesNo(std::string_view question) {
    return askYesNo(toQString(question), iconFor(question));
}

void MessageBoxSink::message(const QString& text, QMessageBox::Icon icon) {
    QMessageBox box(icon, kMessageBoxTitle, text, QMessageBox::Ok, parent_);
    box.exec();
}

bool MessageBoxSink::askYesNo(const QString& question, QMessageBox::Icon icon) {
    QMessageBox box(icon, kMessageBoxTitle, question, QMessageBox::Yes | QMessageBox::No, parent_);
    box.setDefaultButton(QMessageBox::Yes);
    // Yes is the default button; any way of closing the box other than Yes returns false.
    return box.exec() == QMessageBox::Yes;
}

void DeferredSink::message(std::string_view text) {
    std::cerr << "VT_Viewer: " << text << "\n";
    // Kept as given, in arrival order, for display once the window is up.
    messages.emplace_back(text);
}

bool DeferredSink::askYesNo(std::string_view question) {
    std::cerr << "VT_Viewer: " << question << " (answered No)\n";
    return false;
}

} // namespace vt
