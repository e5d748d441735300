/*
 * Runs the undo list over changes that are already on disk. ChangeCommand writes its change
 * backwards on undo and forwards on redo through the history's FileOps. It reports a failure by
 * setting the history's failure fields instead of throwing, since QUndoStack gives a command no
 * way to return one. EditHistory::step reads those fields after moving the stack. A well changed
 * elsewhere empties the list; any other failure moves the index back with replaying_ set, so
 * nothing is written twice.
 */
#include "editing/edit_commands.h"

#include <QAction>
#include <QKeySequence>

#include "wellfile/file_io.h"

namespace vt::editing {

ChangeCommand::ChangeCommand(EditHistory& history, Change change, const QString& text)
    : QUndoCommand(text), history_(history), change_(std::move(change)) {}

void ChangeCommand::redo() {
    // QUndoStack::push calls redo at once, and the edit is already on disk at that moment, so that
    // first call only clears the flag.
    if (pushedOnDisk_) {
        pushedOnDisk_ = false;
        return;
    }
    // Set by step while it moves the index back after a failure, when the files are already as the
    // list should show them.
    if (history_.replaying_) return;
    try {
        applyChange(change_, *history_.ops_);
    } catch (const WellChanged& e) {
        history_.failure_ = QString::fromStdString(e.what());
        history_.failedAsChanged_ = true;
        return;
    } catch (const std::exception& e) {
        history_.failure_ = QString::fromStdString(e.what());
        return;
    }
    // Runs only after a successful write, so the window never refreshes from bytes that were not
    // written.
    if (history_.onChanged) history_.onChanged(change_, true);
}

void ChangeCommand::undo() {
    if (history_.replaying_) return;
    try {
        revertChange(change_, *history_.ops_);
    } catch (const WellChanged& e) {
        history_.failure_ = QString::fromStdString(e.what());
        history_.failedAsChanged_ = true;
        return;
    } catch (const std::exception& e) {
        history_.failure_ = QString::fromStdString(e.what());
        return;
    }
    if (history_.onChanged) history_.onChanged(change_, false);
}

EditHistory::EditHistory(QObject* parent) : QObject(parent) {}

// An empty change would give a menu entry that undoes nothing. Otherwise QUndoStack::push takes
// the command and runs its first redo.
void EditHistory::push(ChangeCommand* command) {
    if (command->change().empty()) {
        delete command;
        return;
    }
    stack_.push(command);
}

bool EditHistory::step(bool undo) {
    if (undo ? !stack_.canUndo() : !stack_.canRedo()) return false;
    failure_.reset();
    failedAsChanged_ = false;
    if (undo)
        stack_.undo();
    else
        stack_.redo();
    if (!failure_) return true;
    // The disk no longer matches any position of the list, so every command is dropped instead of
    // keeping bytes that would overwrite another program's change.
    if (failedAsChanged_) {
        lastError_ = *failure_;
        failure_.reset();
        failedAsChanged_ = false;
        stack_.clear();
        emit changedElsewhere(lastError_);
        return false;
    }
    // The change was rolled back on disk; put the list's position back
    // without touching the files again.
    replaying_ = true;
    if (undo)
        stack_.redo();
    else
        stack_.undo();
    replaying_ = false;
    lastError_ = *failure_;
    failure_.reset();
    emit failed(lastError_);
    return false;
}

bool EditHistory::undo() {
    return step(true);
}
bool EditHistory::redo() {
    return step(false);
}

QAction* EditHistory::createAction(bool undo, QObject* parent) {
    const QString caption = undo ? tr("&Undo") : tr("&Redo");
    auto* a = new QAction(caption, parent);
    a->setShortcut(QKeySequence(Qt::CTRL | (undo ? Qt::Key_Z : Qt::Key_Y)));
    a->setEnabled(undo ? stack_.canUndo() : stack_.canRedo());
    connect(&stack_, undo ? &QUndoStack::canUndoChanged : &QUndoStack::canRedoChanged, a,
            &QAction::setEnabled);
    connect(&stack_, undo ? &QUndoStack::undoTextChanged : &QUndoStack::redoTextChanged, a,
            [a, caption](const QString& t) {
                // The caption "&Undo" and the command text "Paint" give "&Undo Paint"; with
                // nothing to undo, the bare caption stays.
                a->setText(t.isEmpty() ? caption : caption + QLatin1Char(' ') + t);
            });
    // Triggers go through step rather than the stack, so failures are caught, reported and the
    // index restored.
    connect(a, &QAction::triggered, this, [this, undo] { step(undo); });
    return a;
}

QAction* EditHistory::createUndoAction(QObject* parent) {
    return createAction(true, parent);
}
QAction* EditHistory::createRedoAction(QObject* parent) {
    return createAction(false, parent);
}

} // namespace vt::editing
