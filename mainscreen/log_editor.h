#pragma once
// Drawing on the log in the editor: what the pointer does on the log picture
// (placing the current tool, painting it over the rows a drag passes,
// selecting rows, symbols and texts, moving texts and camera icons, opening
// the text editor), "Delete Selection", the depth-column item entries with
// their dialogs, and the text editor's commit. Every edit goes through the
// edit operations, reaches the wellfile at once, is recorded on the undo list
// and is shown by patching the window cache; an edit that is refused or
// cannot be written changes neither the screen nor the list, and says why.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "editing/delete_selection.h"
#include "editing/depth_column_items.h"
#include "editing/placement.h"
#include "editing/symbol_tools.h"
#include "wellfile/change.h"
#include "wellfile/messages.h"
#include "wellfile/wellfile.h"

class QMouseEvent;

namespace vt::logview {
class LogView;
} // namespace vt::logview
namespace vt {
using namespace vt::logview;
} // namespace vt
namespace vt::editing {
class EditHistory;
} // namespace vt::editing
namespace vt {
using namespace vt::editing;
} // namespace vt

namespace vt::mainscreen {

class TextEditor;
class SelectionLayer;

class LogEditor : public QObject {
    Q_OBJECT
public:
    struct Context {
        QWidget* window = nullptr; // the main window: parent of the dialogs
        LogView* view = nullptr;
        WellModel* model = nullptr;
        SymbolTools* tools = nullptr;
        editing::EditHistory* history = nullptr;
        std::function<MessageSink&()> sink;
        std::function<QString()> logWord; // " well " or " core "
    };
    explicit LogEditor(const Context& context, QObject* parent = nullptr);
    ~LogEditor() override;

    // --- What is selected -----------------------------------------------------
    const editing::Selection& selection() const { return selection_; }
    // Index of the highlighted text label, -1 for none.
    int selectedLabel() const { return selectedLabel_; }
    void clearSelection();

    // --- Commands ---------------------------------------------------------------
    // "Delete Selection" (Ctrl+D, toolbar button 9, every "Delete Item").
    void deleteSelection();
    // A depth-column item was chosen from its menu: Formation Top asks the
    // abbreviation, Core, DST and Slide ask their interval, Insert Bitmap
    // attaches a picture to the selected row.
    void depthItemChosen(SymbolFamily side, int code);
    // The interval dialogs, prefilled with the values given (zeros from the menu).
    // The dialog starts at row k's step, or at the item row k already holds
    // (which is replaced only when the user says so); k < 0: no row.
    void enterInterval(editing::IntervalItem item, std::int64_t k);
    // The one row the user clicked last, or -1.
    std::int64_t clickedRow() const;
    void deleteInterval(editing::IntervalItem item, double from, double to);
    // "Insert Bitmap" on depth record k.
    void insertBitmap(std::int64_t k);
    // The formation top placed by a click in the left depth column.
    const QString& formationTop() const { return formationTop_; }

    // The text editor: opened by a double click in a text band, committed by
    // a double click in it (and before another log is opened, and at
    // shutdown). False when the commit was refused and the editor stays open.
    TextEditor* textEditor() const { return editor_; }
    bool commitText();
    void textStyleChanged(int points, bool rightJustified);

    // Another log was opened (or the log closed): selection and editor go.
    void logOpened();
    // An undo or redo reached the disk: the window shows it.
    void showChange(const Change& c, bool applied);

    // The status-bar text of the tool the current column works with.
    QString toolDescription() const;

    // Where edits are written (tests put failures in).
    void setFileOps(FileOps* ops) { ops_ = ops; }
    // The questions that are not dialogs of their own (tests answer them).
    std::function<std::optional<QString>(const QString& current)> askFormationTopHook;
    std::function<std::filesystem::path()> choosePictureHook;

    // Pointer handling on the log picture, in its pixels (the event filter
    // calls these; so can a benchmark).
    void press(QPoint at, Qt::KeyboardModifiers modifiers);
    void move(QPoint at);
    void release(QPoint at);
    // True when the double click was taken (a text band or a text label).
    bool doubleClick(QPoint at);

signals:
    void toolStatus(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class SelectionLayer;
    struct Spot {
        bool valid = false;
        int column = 0;
        int row = 0; // of the window
        editing::LogSpot log;
        int slot = 0;
    };
    struct Drag;

    bool open() const;
    MessageSink& sink() const;
    Spot spotAt(QPoint at, bool clampRow) const;
    std::int64_t lastRecord() const;
    int scrollValue() const;
    int labelRow(int label) const;

    // Runs an edit in one batch and records it as Command; false when it was
    // refused, changed nothing or could not be written (then said so).
    template <class Command> bool edit(const std::function<void(editing::EditBatch&)>& op);
    void showChangedElsewhere(const std::exception& e);
    bool writeBatch(editing::EditBatch& b, Change& out);
    void reportWriteFailure(const std::exception& e);

    void placeAt(const Spot& s);
    void paintTo(const Spot& s);
    void dropLabelDrag(const Drag& d, QPoint at);
    void dropIconDrag(const Drag& d, QPoint at);
    void askTop();
    QRect dragGhost() const;
    void openEditorAt(const Spot& s, QPoint at);
    void openEditorOnLabel(int label);
    void onWindowLoaded();
    void followScroll();
    void announceTool();

    Context c_;
    FileOps* ops_;
    TextEditor* editor_ = nullptr;
    std::unique_ptr<SelectionLayer> layer_;
    editing::Selection selection_;
    int selectedLabel_ = -1;
    bool rowsMarked_ = false; // rows selected with Shift are shown
    QString formationTop_;
    int textSize_ = 8;
    bool rightJustified_ = false;
    std::unique_ptr<Drag> drag_;
};

} // namespace vt::mainscreen
