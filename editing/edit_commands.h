#pragma once
// The undo list of the editor: one command per kind of edit, each holding the
// exact change its edit made on disk. A command is pushed after its edit has
// been written (the window never edits through the list), so pushing does
// not write again; undo writes the bytes that were there before, redo the
// bytes the edit wrote. A paint stroke over many rows is one command.
//
// Undo and redo go through EditHistory: when the files cannot be written
// (a read-only wellfile, a full disk) the files and the list stay as they
// were and the failure is reported.

#include <functional>
#include <optional>

#include <QObject>
#include <QString>
#include <QUndoCommand>
#include <QUndoStack>

#include "editing/change.h"

class QAction;

namespace vt::editing {

class EditHistory;

class ChangeCommand : public QUndoCommand {
public:
    const Change& change() const { return change_; }
    void undo() override;
    void redo() override;

protected:
    ChangeCommand(EditHistory& history, Change change, const QString& text);

private:
    EditHistory& history_;
    Change change_;
    bool pushedOnDisk_ = true; // the first redo (from push) finds the edit written
};

// Symbols
class SetCodeCommand final : public ChangeCommand {
public:
    SetCodeCommand(EditHistory& h, Change c) : ChangeCommand(h, std::move(c), QStringLiteral("Set Symbol")) {}
};
class SetLithologyCommand final : public ChangeCommand {
public:
    SetLithologyCommand(EditHistory& h, Change c)
        : ChangeCommand(h, std::move(c), QStringLiteral("Set Lithology")) {}
};
class FillSlotCommand final : public ChangeCommand {
public:
    FillSlotCommand(EditHistory& h, Change c)
        : ChangeCommand(h, std::move(c), QStringLiteral("Place Symbol")) {}
};
class ToggleClassCommand final : public ChangeCommand {
public:
    ToggleClassCommand(EditHistory& h, Change c)
        : ChangeCommand(h, std::move(c), QStringLiteral("Toggle Class")) {}
};
class PaintCommand final : public ChangeCommand {
public:
    PaintCommand(EditHistory& h, Change c) : ChangeCommand(h, std::move(c), QStringLiteral("Paint")) {}
};
class DeleteSelectionCommand final : public ChangeCommand {
public:
    DeleteSelectionCommand(EditHistory& h, Change c)
        : ChangeCommand(h, std::move(c), QStringLiteral("Delete Selection")) {}
};
// Texts
class CommitTextCommand final : public ChangeCommand {
public:
    CommitTextCommand(EditHistory& h, Change c)
        : ChangeCommand(h, std::move(c), QStringLiteral("Type Text")) {}
};
class MoveTextCommand final : public ChangeCommand {
public:
    MoveTextCommand(EditHistory& h, Change c) : ChangeCommand(h, std::move(c), QStringLiteral("Move Text")) {}
};
class DeleteTextCommand final : public ChangeCommand {
public:
    DeleteTextCommand(EditHistory& h, Change c)
        : ChangeCommand(h, std::move(c), QStringLiteral("Delete Text")) {}
};
// Depth-column items
class PlaceItemCommand final : public ChangeCommand {
public:
    PlaceItemCommand(EditHistory& h, Change c)
        : ChangeCommand(h, std::move(c), QStringLiteral("Place Item")) {}
};
class EnterCoreCommand final : public ChangeCommand {
public:
    EnterCoreCommand(EditHistory& h, Change c)
        : ChangeCommand(h, std::move(c), QStringLiteral("Enter Core")) {}
};
class EnterDstCommand final : public ChangeCommand {
public:
    EnterDstCommand(EditHistory& h, Change c) : ChangeCommand(h, std::move(c), QStringLiteral("Enter DST")) {}
};
class EnterSlideCommand final : public ChangeCommand {
public:
    EnterSlideCommand(EditHistory& h, Change c)
        : ChangeCommand(h, std::move(c), QStringLiteral("Enter Slide")) {}
};
class DeleteIntervalCommand final : public ChangeCommand {
public:
    DeleteIntervalCommand(EditHistory& h, Change c)
        : ChangeCommand(h, std::move(c), QStringLiteral("Delete Interval")) {}
};
class InsertPictureCommand final : public ChangeCommand {
public:
    InsertPictureCommand(EditHistory& h, Change c)
        : ChangeCommand(h, std::move(c), QStringLiteral("Insert Bitmap")) {}
};
class MovePictureCommand final : public ChangeCommand {
public:
    MovePictureCommand(EditHistory& h, Change c)
        : ChangeCommand(h, std::move(c), QStringLiteral("Move Bitmap")) {}
};
class DeleteItemCommand final : public ChangeCommand {
public:
    DeleteItemCommand(EditHistory& h, Change c)
        : ChangeCommand(h, std::move(c), QStringLiteral("Delete Item")) {}
};
// Tables
class ImportIntervalsCommand final : public ChangeCommand {
public:
    ImportIntervalsCommand(EditHistory& h, Change c)
        : ChangeCommand(h, std::move(c), QStringLiteral("Import Intervals")) {}
};
// The tops, cores and tests of a LAS file entered at once.
class ImportItemsCommand final : public ChangeCommand {
public:
    ImportItemsCommand(EditHistory& h, Change c)
        : ChangeCommand(h, std::move(c), QStringLiteral("Import Items")) {}
};

// Curve tools
class DataEntryCommand final : public ChangeCommand {
public:
    DataEntryCommand(EditHistory& h, Change c)
        : ChangeCommand(h, std::move(c), QStringLiteral("Data Entry")) {}
};
class ShiftCurveCommand final : public ChangeCommand {
public:
    ShiftCurveCommand(EditHistory& h, Change c)
        : ChangeCommand(h, std::move(c), QStringLiteral("Shift Curve")) {}
};
class ShiftAllCommand final : public ChangeCommand {
public:
    ShiftAllCommand(EditHistory& h, Change c) : ChangeCommand(h, std::move(c), QStringLiteral("Shift All")) {}
};
class ShiftLithologyCommand final : public ChangeCommand {
public:
    ShiftLithologyCommand(EditHistory& h, Change c)
        : ChangeCommand(h, std::move(c), QStringLiteral("Shift Lithology")) {}
};
class EraseRangeCommand final : public ChangeCommand {
public:
    EraseRangeCommand(EditHistory& h, Change c)
        : ChangeCommand(h, std::move(c), QStringLiteral("Delete Range")) {}
};
class CalibrateCommand final : public ChangeCommand {
public:
    CalibrateCommand(EditHistory& h, Change c)
        : ChangeCommand(h, std::move(c), QStringLiteral("HFC Calibration")) {}
};
class UndoCalibrationCommand final : public ChangeCommand {
public:
    UndoCalibrationCommand(EditHistory& h, Change c)
        : ChangeCommand(h, std::move(c), QStringLiteral("HFC UnDo")) {}
};
class CurveAttributesCommand final : public ChangeCommand {
public:
    CurveAttributesCommand(EditHistory& h, Change c)
        : ChangeCommand(h, std::move(c), QStringLiteral("Curve Attributes")) {}
};
class ScaleChangesCommand final : public ChangeCommand {
public:
    ScaleChangesCommand(EditHistory& h, Change c)
        : ChangeCommand(h, std::move(c), QStringLiteral("Scale Changes")) {}
};

class EditHistory : public QObject {
    Q_OBJECT
public:
    explicit EditHistory(QObject* parent = nullptr);

    // Adds a command whose change is on disk already; an empty change is
    // dropped. Takes ownership.
    void push(ChangeCommand* command);
    template <class Command> void record(Change change) {
        if (!change.empty()) push(new Command(*this, std::move(change)));
    }

    bool canUndo() const { return stack_.canUndo(); }
    bool canRedo() const { return stack_.canRedo(); }
    // False when the files could not be written; then nothing changed, and
    // lastError() and the signal failed() say why.
    bool undo();
    bool redo();
    // Another wellfile was opened: the list starts empty.
    void clear() { stack_.clear(); }
    int count() const { return stack_.count(); }
    int index() const { return stack_.index(); }
    const QUndoStack& stack() const { return stack_; }
    QString lastError() const { return lastError_; }

    // Edit menu actions (Ctrl+Z, Ctrl+Y) that undo and redo through this list.
    QAction* createUndoAction(QObject* parent);
    QAction* createRedoAction(QObject* parent);

    // Where undo and redo write (tests put failures in).
    void setFileOps(FileOps* ops) { ops_ = ops; }
    // Called after every undo (applied = false) and redo (true) that reached
    // the disk: the window brings its cached records up to date.
    std::function<void(const Change&, bool applied)> onChanged;

signals:
    void failed(const QString& message);
    // Another program changed what an undo or redo would replace: nothing was
    // written and the list was emptied, since it no longer matches the disk;
    // the window shows the well as it is now.
    void changedElsewhere(const QString& message);

private:
    friend class ChangeCommand;
    bool step(bool undo);
    QAction* createAction(bool undo, QObject* parent);
    QUndoStack stack_;
    FileOps* ops_ = &diskFileOps();
    bool replaying_ = false; // moving the index back after a failure
    std::optional<QString> failure_;
    bool failedAsChanged_ = false;
    QString lastError_;
};

} // namespace vt::editing
