/*
 * Runs the File menu's whole-wellfile commands. Each entry function first checks that a wellfile
 * is open, then asks for its input in modal input boxes built by askText. It shows a wait cursor
 * while the maintenance call runs and returns that call's result. Cancelling any box returns at
 * once with an empty or Cancelled result, and the wellfile is left as it was.
 */
#include "header/maintenance_dialogs.h"

#include <QApplication>
#include <QInputDialog>

#include "wellfile/numbers.h"
#include "wellfile/text_fields.h"
#include "widgets/qt_text.h"

namespace vt::header {

// Any result other than Accepted counts as a cancel, including closing the box. An accepted empty
// box gives an empty string, not nothing.
std::optional<std::string> askText(QWidget* parent, const QString& prompt, const QString& proposal) {
    QInputDialog box(parent);
    box.setObjectName("InputBox");
    box.setWindowTitle("VT");
    box.setLabelText(prompt);
    box.setTextValue(proposal);
    box.setInputMode(QInputDialog::TextInput);
    if (box.exec() != QDialog::Accepted) return std::nullopt;
    return qt::toUtf8(box.textValue());
}

SaveAsResult runSaveAsDialog(QWidget* parent, const WellModel& m, const fs::path& programFolder,
                             MessageSink& sink) {
    if (!m.isOpen()) {
        sink.message("Please, start a new well first or open an old one.");
        return {};
    }
    const auto name = askText(parent, "Enter a new well name", QString());
    if (!name) return {};
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const SaveAsResult r = saveWellfileAs(m, programFolder, *name, sink);
    QApplication::restoreOverrideCursor();
    return r;
}

bool runExtendDepthDialog(QWidget* parent, WellModel& m, MessageSink& sink) {
    // The stop depth and the step must both be positive. The negated comparisons also reject a NaN
    // value.
    if (!m.isOpen() || !(m.stop() > 0) || !(m.step > 0)) {
        sink.message("Please open up an old well file.");
        return false;
    }
    // The box proposes the current stop depth in its shortest number text.
    const auto answer = askText(parent, "Enter new ending depth", qt::fromUtf8(shortestNumber(m.stop())));
    if (!answer) return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ExtendResult r = extendDepth(m, *answer, sink);
    QApplication::restoreOverrideCursor();
    // The success message quotes the answer trimmed of blanks, not as typed.
    if (r.extended) sink.message(extendedMessage(trimBlanks(*answer), r));
    return r.extended;
}

ExpandOutcome runExpandSamplesDialog(QWidget* parent, const WellModel& m, const ReportLineFormatter& format,
                                     MessageSink& sink) {
    if (!m.isOpen()) return ExpandOutcome::Cancelled;
    if (!sink.askYesNo("Do you want to continue with expanding sample descriptions?"))
        return ExpandOutcome::Cancelled;
    double start = 0, end = 0;
    // The two questions repeat as a pair until expandRangeValid accepts the interval. Cancel in
    // either box ends the command at once.
    do {
        const auto a =
            askText(parent, "Enter start of interval to report", qt::fromUtf8(shortestNumber(m.start())));
        if (!a) return ExpandOutcome::Cancelled;
        const auto b =
            askText(parent, "Enter end of interval to report", qt::fromUtf8(shortestNumber(m.stop())));
        if (!b) return ExpandOutcome::Cancelled;
        // Each answer is turned into a depth by expandAnswer against the well's step.
        start = expandAnswer(*a, m.step);
        end = expandAnswer(*b, m.step);
    } while (!expandRangeValid(m, start, end));
    return expandSamples(m, start, end, format, sink);
}

} // namespace vt::header
