/*
 * Turns the pointer on the log picture into edits of the open well. An event filter on the picture
 * feeds press, move, release and double-click. A press decides what it started: a paint stroke, a
 * Shift selection, a text label drag or a camera icon drag, and drag_ holds it until release. Each
 * edit runs in an EditBatch that is committed through ops_, recorded as one undo command in the
 * history, and shown by patching the cached window in showChange. SelectionLayer takes the view's
 * text layer slot and paints the texts, then the selected label, the marked rows and the drag
 * outline. Interval items, pictures and texts are entered through dialogs and commitText.
 */
#include "mainscreen/log_editor.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

#include "editing/camera_pictures.h"
#include "editing/depth_column_items.h"
#include "editing/edit_batch.h"
#include "editing/edit_commands.h"
#include "editing/symbol_edits.h"
#include "editing/text_edits.h"
#include "logview/log_geometry.h"
#include "logview/log_layers.h"
#include "logview/log_view.h"
#include "mainscreen/item_dialogs.h"
#include "mainscreen/text_editor_widget.h"
#include "wellfile/depth_grid.h"
#include "wellfile/error_log.h"
#include "wellfile/numbers.h"
#include "wellfile/text_records.h"
#include "widgets/qt_text.h"

namespace vt::mainscreen {

using editing::EditBatch;
using editing::IntervalItem;
using editing::PlaceOutcome;
namespace lv = vt::logview;

namespace {

// Pixels the pointer must travel before a press on a text or a camera icon becomes a drag.
constexpr int kDragDistance = 4;
// A new engineering or extra text starts an inch wide.
constexpr double kNewTextWidth = 1440.0 / editing::kTwipsPerPixel;

int columnOfText(TextKind kind) {
    // Each text kind maps to the column it is drawn in; kNoColumn is reached only by a value
    // outside the enum.
    switch (kind) {
    case TextKind::Lithology:
        return kLithologyTextColumn;
    case TextKind::Engineering:
        return kEngineeringTextColumn;
    case TextKind::Extra:
        return kExtraTextColumn;
    }
    return kNoColumn;
}

bool isTextColumn(int column) {
    return column == kLithologyTextColumn || column == kEngineeringTextColumn || column == kExtraTextColumn;
}

// Whether a change touches what the window lays out once per load (texts and
// camera icons), so that the labels must be laid out again.
bool needsLayout(const Change& c) {
    for (const RecordWrite& w : c.writes) {
        // A write to anything other than the depth records always asks for a new layout.
        if (w.target != Target::DepthRecord) return true;
        for (std::size_t i = 0; i < w.after.size(); ++i) {
            // The offset repeats every DepthRecord::kSize bytes, so one write can span several
            // records; only bytes 8 to 17 and 48 to 50 of each record are compared.
            const std::size_t offset = i % DepthRecord::kSize;
            const bool laidOut = (offset >= 8 && offset < 18) || (offset >= 48 && offset <= 50);
            // Bytes beyond the old image count as 0 before, so a grown write with non-zero bytes
            // at those offsets needs a layout.
            const std::uint8_t before = i < w.before.size() ? w.before[i] : 0;
            if (laidOut && before != w.after[i]) return true;
        }
    }
    // Newly created records need a layout even when no compared byte changed.
    return !c.created.empty();
}

QString describe(const SymbolTools& t, SymbolFamily f) {
    return qt::fromUtf8(t.description(f));
}

} // namespace

// ---------------------------------------------------------------------------
// The last layer of the repaint: the texts, then what is selected or dragged.

class SelectionLayer final : public lv::LogLayer {
public:
    SelectionLayer(LogEditor& editor, lv::TextColumns& texts) : editor_(editor), texts_(texts) {}

    void windowLoaded(const lv::LogFrame& frame) override {
        // The texts are laid out before onWindowLoaded runs, so it can hide the edited text's
        // label among the fresh labels.
        texts_.windowLoaded(frame);
        editor_.onWindowLoaded();
    }

    void paint(QPainter& p, const lv::LogFrame& frame) override {
        texts_.paint(p, frame);
        p.save();
        const auto& labels = texts_.labels();
        const int sel = editor_.selectedLabel_;
        // The index is range-checked because a reload can leave fewer labels than there were when
        // it was selected.
        if (sel >= 0 && sel < int(labels.size()) && labels[std::size_t(sel)].visible) {
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(Qt::NoBrush);
            p.drawRect(labels[std::size_t(sel)].rect.adjusted(0, 0, -1, -1));
        }
        const editing::Selection& s = editor_.selection_;
        // Only a Shift selection sets rowsMarked_, and the band covers the current column alone.
        if (editor_.rowsMarked_ && s.hasRows()) {
            const lv::ColumnBand band = lv::columnBand(editor_.c_.tools->currentColumn());
            if (band.width() > 0) {
                // Rows become relative to frame.v and are clamped to −1 and frame.r; with frame.v
                // 100, rows 90 to 250 and frame.r 40, top is −1 and bottom 40, so edges off the
                // picture stay out of sight.
                const int top = int(std::max<std::int64_t>(s.firstRow - frame.v, -1));
                const int bottom = int(std::min<std::int64_t>(s.lastRow - frame.v, frame.r));
                if (bottom >= top) {
                    const QRect r(band.left, top * lv::kRowHeight, band.width(),
                                  (bottom - top + 1) * lv::kRowHeight);
                    p.fillRect(r, QColor(40, 90, 220, 50));
                    p.setPen(QPen(QColor(40, 90, 220), 1, Qt::DotLine));
                    p.drawRect(r.adjusted(0, 0, -1, -1));
                }
            }
        }
        // The ghost stays null until a label or icon drag has moved.
        if (const QRect ghost = editor_.dragGhost(); !ghost.isNull()) {
            p.setPen(QPen(Qt::black, 1, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(ghost.adjusted(0, 0, -1, -1));
        }
        p.restore();
    }

private:
    LogEditor& editor_;
    lv::TextColumns& texts_;
};

// A press held down: what it started.
struct LogEditor::Drag {
    // Stroke fields: change gathers every batch the stroke committed so release records one undo
    // step; firstKey and crossed tell whether the stroke left its first row or half row, and
    // failed stops painting after a write error.
    enum class Kind { Stroke, Select, Label, Icon } kind = Kind::Stroke;
    QPoint pressAt, at;
    bool moved = false;
    // Stroke
    std::optional<editing::PaintStroke> stroke;
    Change change;
    int classBit = 0;
    std::int64_t firstKey = 0;
    bool crossed = false;
    bool failed = false;
    // Select
    std::int64_t anchor = 0;
    // Label: its index and where in it the pointer took hold
    int label = -1;
    QPoint grab;
    // Icon: the row it is on
    std::int64_t iconRecord = 0;
    QRect iconRect;
};

LogEditor::LogEditor(const Context& context, QObject* parent)
    : QObject(parent), c_(context), ops_(&diskFileOps()) {
    // The text editor is a child of the picture widget itself, so it is placed in the picture's
    // coordinates.
    editor_ = new TextEditor(c_.view->picture2());
    connect(editor_, &TextEditor::commitRequested, this, [this] { commitText(); });
    // The selection layer takes the text layer's slot and paints the texts itself; the destructor
    // puts the plain text layer back.
    layer_ = std::make_unique<SelectionLayer>(*this, c_.view->layers().texts);
    c_.view->logPainter().setLayer(lv::LayerSlot::TextColumns, layer_.get());
    c_.view->picture2()->installEventFilter(this);
    // With mouse tracking off, moves arrive only while a button is held.
    c_.view->picture2()->setMouseTracking(false);
    // The editor stays over its row while the log scrolls.
    connect(c_.view->vScroll1(), &QScrollBar::valueChanged, this, [this] { followScroll(); });
}

LogEditor::~LogEditor() {
    if (c_.view) {
        c_.view->picture2()->removeEventFilter(this);
        c_.view->logPainter().setLayer(lv::LayerSlot::TextColumns, &c_.view->layers().texts);
    }
}

bool LogEditor::open() const {
    return c_.model && c_.model->isOpen();
}
MessageSink& LogEditor::sink() const {
    return c_.sink();
}
int LogEditor::scrollValue() const {
    return c_.view->windowCache().scrollValue();
}
std::int64_t LogEditor::lastRecord() const {
    // steps() is the last record index, so records 0 through steps() can be edited.
    return c_.model->steps();
}

int LogEditor::labelRow(int label) const {
    const auto& l = c_.view->layers().texts.labels().at(std::size_t(label));
    // A label's row is the scroll value plus the row its top edge falls on.
    return int(scrollValue() + editing::rowAt(l.rect.top()));
}

void LogEditor::clearSelection() {
    selection_ = {};
    selectedLabel_ = -1;
    rowsMarked_ = false;
    c_.view->refreshPicture();
}

QRect LogEditor::dragGhost() const {
    if (!drag_ || !drag_->moved) return {};
    if (drag_->kind == Drag::Kind::Label) {
        const auto& labels = c_.view->layers().texts.labels();
        if (drag_->label < 0 || drag_->label >= int(labels.size())) return {};
        const QRect r = labels[std::size_t(drag_->label)].rect;
        // A label ghost keeps the label's size with the grab point under the pointer.
        return QRect(drag_->at - drag_->grab, r.size());
    }
    if (drag_->kind == Drag::Kind::Icon) {
        // An icon ghost snaps to the row under the pointer, keeping its x and its offset within a
        // row: an icon 5 pixels below its row top stays 5 below the new row top.
        const int row = lv::rowAtY(drag_->at.y());
        return QRect(drag_->iconRect.left(), row * lv::kRowHeight + (drag_->iconRect.top() % lv::kRowHeight),
                     drag_->iconRect.width(), drag_->iconRect.height());
    }
    return {};
}

LogEditor::Spot LogEditor::spotAt(QPoint at, bool clampRow) const {
    Spot s;
    if (!open()) return s;
    const int rows = c_.view->visibleRows();
    int row = lv::rowAtY(at.y());
    int y = at.y();
    // For drags the point is pulled onto the nearest visible row edge; without clampRow a point
    // outside the rows gives an invalid spot.
    if (clampRow) {
        if (row < 0) y = 0;
        if (row >= rows) y = rows * lv::kRowHeight - 1;
        row = std::clamp(row, 0, rows - 1);
    } else if (row < 0 || row >= rows) {
        return s;
    }
    const int v = scrollValue();
    std::int64_t record = std::int64_t(v) + row;
    if (record > lastRecord()) {
        // Past the last record, a click gives no spot, while a drag is held on the last record at
        // its bottom pixel, which makes it the lower half.
        if (!clampRow) return s;
        record = lastRecord();
        row = int(record - v);
        y = row * lv::kRowHeight + lv::kRowHeight - 1;
    }
    if (record < 0) return s;
    s.valid = true;
    s.row = row;
    s.column = lv::columnAt(at.x());
    s.log.column = s.column;
    s.log.record = record;
    // A point at or below kHalfRowHeight within its row is in the lower half.
    s.log.half = (y - row * lv::kRowHeight) >= lv::kHalfRowHeight ? Half::Lower : Half::Upper;
    if (s.column == kPercentPorosityColumn) {
        // Porosity classes count leftwards from x = 325: a point 1.5 cell widths left of it gives
        // ceil(1.5) = 2, so classBit 1; the class is clamped to 1 through kPorosityClasses.
        const int cls =
            std::clamp(int(std::ceil((325.0 - at.x()) / lv::kPorosityCellWidth)), 1, lv::kPorosityClasses);
        s.log.classBit = cls - 1;
    } else if (s.column == kGrainSizeColumn) {
        s.log.classBit =
            std::clamp((at.x() - lv::kGrainSizeX) / lv::kGrainCellWidth, 0, lv::kGrainClasses - 1);
    }
    // The slot is worked out for every column, in steps of kSlotPitch from kLithologyX, clamped to
    // 0 through 2.
    s.slot = std::clamp((at.x() - lv::kLithologyX) / lv::kSlotPitch, 0, 2);
    return s;
}

// ---------------------------------------------------------------------------
// Writing

void LogEditor::reportWriteFailure(const std::exception& e) {
    sink().message(
        std::string("The change could not be written to the wellfile, so the log is as it was.\n") +
        e.what());
}

void LogEditor::showChangedElsewhere(const std::exception& e) {
    // The undo list was made against what is no longer on disk.
    c_.history->clear();
    // The reload shows the well as it now is on disk.
    c_.view->reloadWindow();
    sink().message(e.what());
}

bool LogEditor::writeBatch(EditBatch& b, Change& out) {
    // WellChanged is caught before std::exception, so a changed well clears the history instead of
    // only being reported; either way nothing is recorded.
    try {
        out = b.commit(*ops_);
        return true;
    } catch (const WellChanged& e) {
        showChangedElsewhere(e);
        return false;
    } catch (const std::exception& e) {
        reportWriteFailure(e);
        return false;
    }
}

template <class Command> bool LogEditor::edit(const std::function<void(EditBatch&)>& op) {
    // op runs on a fresh batch, which is then committed and recorded as one Command; the result is
    // true only when something was written.
    if (!open()) return false;
    EditBatch b(*c_.model);
    try {
        op(b);
    } catch (const EditRefused& e) {
        sink().message(e.what());
        return false;
    } catch (const std::exception& e) {
        reportWriteFailure(e);
        return false;
    }
    // A batch that changes nothing writes nothing and records no undo step.
    if (!b.changesAnything()) return false;
    Change c;
    if (!writeBatch(b, c)) return false;
    c_.history->record<Command>(c);
    showChange(c, true);
    return true;
}

void LogEditor::showChange(const Change& c, bool applied) {
    lv::WindowCache& cache = c_.view->windowCache();
    // The cached records are patched in place from the change instead of being reloaded, with
    // applied telling which way; a relayout is asked for only when needsLayout finds texts or
    // icons touched.
    patchDepthRecords(c, applied, cache.records(), cache.range().firstCachedRecord());
    if (needsLayout(c)) c_.view->logPainter().markWindowLoaded();
    c_.view->refreshPicture();
}

// ---------------------------------------------------------------------------
// The pointer

bool LogEditor::eventFilter(QObject* watched, QEvent* event) {
    // Events for other objects go to the base filter untouched.
    if (watched != c_.view->picture2()) return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        // Only the left button is handled; other buttons pass on unconsumed.
        if (e->button() != Qt::LeftButton) return false;
        press(e->position().toPoint(), e->modifiers());
        return true;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        // A move without a drag in progress is not consumed.
        if (!(e->buttons() & Qt::LeftButton) || !drag_) return false;
        move(e->position().toPoint());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton) return false;
        release(e->position().toPoint());
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton) return false;
        // A double-click is consumed only when doubleClick says it used it.
        return doubleClick(e->position().toPoint());
    }
    default:
        return false;
    }
}

void LogEditor::press(QPoint at, Qt::KeyboardModifiers modifiers) {
    // Any drag left from an earlier press is dropped first.
    drag_.reset();
    if (!open()) return;
    // A new press always clears the Shift row marking.
    rowsMarked_ = false;

    // A text label: selected, and perhaps dragged to another place.
    const int label = c_.view->layers().texts.labelAt(at);
    if (label >= 0) {
        const auto& l = c_.view->layers().texts.labels()[std::size_t(label)];
        selectedLabel_ = label;
        const std::int64_t row = labelRow(label);
        selection_ = {};
        // A label press also selects its row and records which text it is, as deleteSelection
        // needs.
        selection_.firstRow = selection_.lastRow = row;
        selection_.text = editing::SelectedText{l.kind(), l.record, row};
        c_.tools->setCurrentColumn(columnOfText(l.kind()));
        drag_ = std::make_unique<Drag>();
        drag_->kind = Drag::Kind::Label;
        drag_->pressAt = drag_->at = at;
        drag_->label = label;
        // grab is the pointer's offset inside the label, kept so the ghost and the drop line up
        // with where it was taken.
        drag_->grab = at - l.rect.topLeft();
        announceTool();
        c_.view->refreshPicture();
        return;
    }
    selectedLabel_ = -1;

    const Spot s = spotAt(at, false);
    // A press outside the rows only clears the label selection.
    if (!s.valid) {
        c_.view->refreshPicture();
        return;
    }
    // A spot in no column leaves the current column as it was.
    if (s.column != kNoColumn) c_.tools->setCurrentColumn(s.column);
    selection_ = {};
    selection_.firstRow = selection_.lastRow = s.log.record;
    selection_.half = s.log.half;
    selection_.slot = s.slot;
    announceTool();

    // With Shift the press only selects; a drag selects every row it passes.
    if (modifiers & Qt::ShiftModifier) {
        drag_ = std::make_unique<Drag>();
        drag_->kind = Drag::Kind::Select;
        drag_->pressAt = drag_->at = at;
        drag_->anchor = s.log.record;
        rowsMarked_ = true;
        c_.view->refreshPicture();
        return;
    }
    // A camera icon: selected, and perhaps dragged to another row.
    if (s.column == kLeftDepthColumn) {
        // Icons are hit-tested before any tool is applied, so a press on an icon never places a
        // left-depth item.
        for (const lv::CameraIcon& icon : c_.view->layers().depthColumns.cameraIcons())
            if (icon.rect.contains(at)) {
                drag_ = std::make_unique<Drag>();
                drag_->kind = Drag::Kind::Icon;
                drag_->pressAt = drag_->at = at;
                drag_->iconRecord = s.log.record;
                drag_->iconRect = icon.rect;
                c_.view->refreshPicture();
                return;
            }
    }
    // Before a tool is picked a click only selects and gives the log the keys.
    if (c_.tools->picked()) placeAt(s);
    c_.view->refreshPicture();
}

void LogEditor::move(QPoint at) {
    if (!drag_ || !open()) return;
    Drag& d = *drag_;
    d.at = at;
    // A stroke paints from the first pixel; the other drags start only after kDragDistance of
    // Manhattan travel, so 2 right and 2 down is enough.
    if (!d.moved && d.kind != Drag::Kind::Stroke && (at - d.pressAt).manhattanLength() < kDragDistance)
        return;
    d.moved = true;
    if (d.kind == Drag::Kind::Stroke || d.kind == Drag::Kind::Select) {
        // Past the top or bottom of the picture the log scrolls a row at a time.
        const int v = c_.view->scrollValue();
        // Each move past an edge scrolls one row, so a pointer held still outside the picture
        // stops the scrolling.
        if (at.y() >= c_.view->visibleRows() * lv::kRowHeight && v < c_.model->scrollMax)
            c_.view->setScrollValue(v + 1);
        else if (at.y() < 0 && v > 0)
            c_.view->setScrollValue(v - 1);
        const Spot s = spotAt(at, true);
        if (!s.valid) return;
        if (d.kind == Drag::Kind::Stroke) {
            paintTo(s);
        } else {
            // The selection always runs from the smaller record to the larger, whichever way the
            // drag went.
            selection_.firstRow = std::min(d.anchor, s.log.record);
            selection_.lastRow = std::max(d.anchor, s.log.record);
        }
    }
    c_.view->refreshPicture();
}

void LogEditor::release(QPoint at) {
    if (!drag_) return;
    // drag_ is emptied first, so the final refresh below draws no ghost.
    const std::unique_ptr<Drag> d = std::move(drag_);
    switch (d->kind) {
    case Drag::Kind::Stroke:
        // The stroke's batches were already written as it went; release only picks the undo
        // command: a crossed stroke is a paint, otherwise the column and tool family decide.
        if (!d->change.empty()) {
            const int column = d->stroke->column();
            auto& h = *c_.history;
            if (d->crossed)
                h.record<editing::PaintCommand>(d->change);
            else if (editing::codeFieldOf(column))
                h.record<editing::SetCodeCommand>(d->change);
            else if (column == kLithologyColumn && c_.tools->toolFamily() == ToolFamily::Lithology)
                h.record<editing::SetLithologyCommand>(d->change);
            else if (column == kLithologyColumn)
                h.record<editing::FillSlotCommand>(d->change);
            else
                h.record<editing::ToggleClassCommand>(d->change);
        }
        break;
    case Drag::Kind::Select:
        break;
    case Drag::Kind::Label:
        // A label or icon released without moving stays where it was; the press already selected
        // it.
        if (d->moved) dropLabelDrag(*d, at);
        break;
    case Drag::Kind::Icon:
        if (d->moved) dropIconDrag(*d, at);
        break;
    }
    c_.view->refreshPicture();
}

bool LogEditor::doubleClick(QPoint at) {
    if (!open()) return false;
    drag_.reset();
    const int label = c_.view->layers().texts.labelAt(at);
    if (label >= 0) {
        // A text being edited is committed first; if the commit is refused, the editor stays open
        // and the double-click is spent.
        if (editor_->isEditing() && !commitText()) return true;
        // The commit may have laid the labels out again.
        const int again = c_.view->layers().texts.labelAt(at);
        if (again >= 0) openEditorOnLabel(again);
        return true;
    }
    const Spot s = spotAt(at, false);
    // Away from a label, only the three text columns open a new text.
    if (!s.valid || !isTextColumn(s.column)) return false;
    if (editor_->isEditing() && !commitText()) return true;
    openEditorAt(s, at);
    return true;
}

// What a click does with the current tool.
void LogEditor::placeAt(const Spot& s) {
    // In painting columns the click starts a stroke drag whose first spot is painted at once.
    if (editing::PaintStroke::paints(s.column)) {
        drag_ = std::make_unique<Drag>();
        Drag& d = *drag_;
        d.kind = Drag::Kind::Stroke;
        d.stroke.emplace(*c_.tools, s.column, qt::toUtf8(formationTop_));
        d.classBit = s.log.classBit;
        // Code fields key by record; other columns by record × 2 plus the half, which gives each
        // half row of a record its own key.
        d.firstKey = editing::codeFieldOf(s.column) ? s.log.record : s.log.record * 2 + int(s.log.half);
        paintTo(s);
        return;
    }
    // The formation top tool needs a name; with none set the user is asked, and an empty or
    // cancelled answer places nothing.
    if (s.column == kLeftDepthColumn &&
        c_.tools->tool(SymbolFamily::DepthLeft) == editing::kFormationTopTool &&
        formationTop_.trimmed().isEmpty()) {
        askTop();
        if (formationTop_.trimmed().isEmpty()) return;
    }
    PlaceOutcome out = PlaceOutcome::Nothing;
    edit<editing::PlaceItemCommand>(
        [&](EditBatch& b) { out = editing::placeTool(b, *c_.tools, s.log, qt::toUtf8(formationTop_)); });
    switch (out) {
    case PlaceOutcome::AskCore:
        enterInterval(IntervalItem::Core, s.log.record);
        break;
    case PlaceOutcome::AskDst:
        enterInterval(IntervalItem::Dst, s.log.record);
        break;
    case PlaceOutcome::AskSlide:
        enterInterval(IntervalItem::Slide, s.log.record);
        break;
    case PlaceOutcome::AskPicture:
        insertBitmap(s.log.record);
        break;
    default:
        break;
    }
}

void LogEditor::paintTo(const Spot& s) {
    if (!drag_ || !drag_->stroke) return;
    Drag& d = *drag_;
    // After a failed write the rest of the stroke is ignored until release.
    if (d.failed) return;
    editing::LogSpot spot = s.log;
    spot.classBit = d.classBit;
    const std::int64_t key =
        editing::codeFieldOf(d.stroke->column()) ? spot.record : spot.record * 2 + int(spot.half);
    // Once a key differs from the first, the stroke stays crossed even if it comes back.
    if (key != d.firstKey) d.crossed = true;
    EditBatch b(*c_.model);
    PlaceOutcome out = PlaceOutcome::Nothing;
    Change c;
    try {
        out = d.stroke->paintTo(b, spot);
        // A spot that changes nothing is not committed; a full half row is reported in the status
        // bar instead.
        if (!b.changesAnything()) {
            if (out == PlaceOutcome::SlotsFull)
                emit toolStatus(toolDescription() + "  (the half row holds three symbols)");
            return;
        }
        c = b.commit(*ops_);
    } catch (const EditRefused& e) {
        sink().message(e.what());
        return;
    } catch (const WellChanged& e) {
        // What the stroke wrote so far stays: it is on disk, and the reload shows it.
        d.failed = true;
        d.change = {};
        showChangedElsewhere(e);
        return;
    } catch (const std::exception& e) {
        // What the stroke wrote so far goes too, so the log and the list agree.
        d.failed = true;
        if (!d.change.empty()) {
            try {
                revertChange(d.change, *ops_);
                showChange(d.change, false);
                d.change = {};
            } catch (const std::exception&) {
                // Left on disk: the release records it, so undo can take it back.
            }
        }
        reportWriteFailure(e);
        return;
    }
    // Each committed piece joins d.change, which release records as one undo command.
    d.change.append(c);
    showChange(c, true);
}

void LogEditor::dropLabelDrag(const Drag& d, QPoint at) {
    const auto& labels = c_.view->layers().texts.labels();
    if (d.label < 0 || d.label >= int(labels.size())) return;
    const lv::DisplayLabel l = labels[std::size_t(d.label)];
    const TextKind kind = l.kind();
    const std::int64_t from = labelRow(d.label);
    const double left = editing::dropLeftEdge(kind, at.x(), d.grab.x(), l.rect.left(), l.rect.width());
    // The row is where the label's top edge lands, the pointer's y less the grab offset, not the
    // row under the pointer.
    const int u = int(editing::rowAt(at.y() - d.grab.y()));
    if (u < 0 || u >= c_.view->visibleRows()) return; // dropped outside the rows in view
    // A drop below the last record goes to the last record.
    const std::int64_t to = std::min<std::int64_t>(scrollValue() + u, lastRecord());
    std::optional<int> leftTwips;
    // Lithology texts keep their place across the column; other kinds snap their left edge and
    // store it in twips.
    if (kind != TextKind::Lithology)
        leftTwips = int(std::lround(editing::snappedLeftEdge(kind, left) * editing::kTwipsPerPixel));
    edit<editing::MoveTextCommand>(
        [&](EditBatch& b) { editing::moveText(b, kind, l.record, from, to, leftTwips); });
}

void LogEditor::dropIconDrag(const Drag& d, QPoint at) {
    const Spot s = spotAt(at, false);
    // A drop on the icon's own row, or outside the rows, writes nothing.
    if (!s.valid || s.log.record == d.iconRecord) return;
    edit<editing::MovePictureCommand>(
        [&](EditBatch& b) { editing::moveBitmap(b, d.iconRecord, s.log.record); });
}

// ---------------------------------------------------------------------------
// Commands

void LogEditor::deleteSelection() {
    if (!open()) return;
    const int column = c_.tools->currentColumn();
    editing::Selection s = selection_;
    if (isTextColumn(column)) {
        // In a text column only the clicked label is deleted, so a label must have been selected.
        if (selectedLabel_ < 0 || !s.text) {
            sink().message("Please click the text to delete on the log first.");
            return;
        }
        if (edit<editing::DeleteTextCommand>(
                [&](EditBatch& b) { editing::deleteSelectedItems(b, *c_.tools, s); }))
            clearSelection();
        return;
    }
    // A row deletion drops any text remembered from an earlier label click.
    s.text.reset();
    if (!s.hasRows()) {
        sink().message("Please select the rows to delete on the log first (click, or Shift and drag).");
        return;
    }
    editing::DeleteItemResult result;
    auto op = [&](EditBatch& b) { result = editing::deleteSelectedItems(b, *c_.tools, s); };
    // The same operation is recorded as a DeleteItemCommand in the depth columns and as a
    // DeleteSelectionCommand elsewhere.
    if (column == kLeftDepthColumn || column == kRightDepthColumn)
        edit<editing::DeleteItemCommand>(op);
    else
        edit<editing::DeleteSelectionCommand>(op);
    using FollowUp = editing::DeleteItemResult::FollowUp;
    // When the deletion reaches a core, DST or slide, the result carries its depths and the
    // matching delete dialog follows as a separate step.
    switch (result.followUp) {
    case FollowUp::DeleteCore:
        deleteInterval(IntervalItem::Core, result.from, result.to);
        break;
    case FollowUp::DeleteDst:
        deleteInterval(IntervalItem::Dst, result.from, result.to);
        break;
    case FollowUp::DeleteSlide:
        deleteInterval(IntervalItem::Slide, result.from, result.to);
        break;
    case FollowUp::None:
        break;
    }
}

void LogEditor::askTop() {
    const std::optional<QString> answer =
        askFormationTopHook ? askFormationTopHook(formationTop_) : askFormationTop(c_.window, formationTop_);
    // Cancel keeps the old name; an answer is reduced by formationTopAbbreviation.
    if (answer) formationTop_ = qt::fromUtf8(editing::formationTopAbbreviation(qt::toUtf8(*answer)));
}

void LogEditor::depthItemChosen(SymbolFamily side, int code) {
    if (side == SymbolFamily::DepthLeft) {
        switch (code) {
        case editing::kFormationTopTool:
            askTop();
            break;
        case editing::kCoreTool:
            // Core, DST and slide start from the single clicked row; without one clickedRow gives
            // −1 and the dialog opens at zero depths.
            enterInterval(IntervalItem::Core, clickedRow());
            break;
        case editing::kInsertBitmapTool:
            // The picture goes to the row clicked last; without one the next
            // click in the depth column asks for it.
            if (open() && selection_.hasRows() && selection_.firstRow == selection_.lastRow)
                insertBitmap(selection_.firstRow);
            break;
        default:
            break;
        }
    } else if (side == SymbolFamily::DepthRight) {
        if (code == editing::kDstTool) enterInterval(IntervalItem::Dst, clickedRow());
        if (code == editing::kSlideTool) enterInterval(IntervalItem::Slide, clickedRow());
    }
    announceTool();
}

std::int64_t LogEditor::clickedRow() const {
    // Only a one-row selection counts as a clicked row; a range gives −1.
    return selection_.hasRows() && selection_.firstRow == selection_.lastRow ? selection_.firstRow : -1;
}

void LogEditor::enterInterval(IntervalItem item, std::int64_t k) {
    if (!open()) {
        const QString word = c_.logWord ? c_.logWord() : QStringLiteral(" well ");
        sink().message(qt::toUtf8("Please, open or create a" + word +
                                  (item == IntervalItem::Core ? "file." : "file first.")));
        return;
    }
    // When slideAllowed is false no slide dialog is shown.
    if (item == IntervalItem::Slide && !editing::slideAllowed(*c_.model)) return;
    double from = 0, to = 0, recovered = 0;
    std::optional<editing::IntervalAtRow> existing;
    // A row in range starts the dialog at the depths of records k and k + 1, or at the item
    // already on that row.
    if (k >= 0 && k <= lastRecord()) {
        from = depthOfRecord(k, c_.model->start(), c_.model->step);
        to = depthOfRecord(k + 1, c_.model->start(), c_.model->step);
        try {
            EditBatch probe(*c_.model);
            existing = editing::intervalAt(probe, k, item);
        } catch (const std::exception& e) {
            // A failed probe is written to the error log and the dialog starts without an existing
            // item.
            writeErrorLog("MainScreen.EnterInterval", 0, e.what());
        }
        if (existing) {
            from = existing->from;
            to = existing->to;
            recovered = existing->recovered;
        }
    }
    // The dialog reopens with the user's last entries while entryProblem finds fault; Cancel
    // leaves at any time.
    for (;;) {
        if (item == IntervalItem::Core) {
            EnterCore dlg(sink(), c_.window);
            dlg.prepare(false, from, to, recovered);
            const std::optional<CoreAnswer> answer = dlg.ask();
            if (!answer) return;
            from = answer->from;
            to = answer->to;
            recovered = answer->recovered;
        } else {
            EnterDST dlg(sink(), c_.window);
            if (item == IntervalItem::Dst)
                dlg.prepare("Enter DST", "Enter DST", from, to);
            else
                dlg.prepare("Enter Slide", "Enter Slide interval", from, to);
            const std::optional<IntervalAnswer> answer = dlg.ask();
            if (!answer) return;
            from = answer->from;
            to = answer->to;
        }
        const std::string problem = editing::entryProblem(*c_.model, item, from, to, recovered);
        if (!problem.empty()) {
            sink().message(problem); // and the dialog again
            continue;
        }
        // Replacing an item needs a yes; a no leaves the well unchanged.
        if (existing) {
            const char* word = item == IntervalItem::Core  ? "core"
                               : item == IntervalItem::Dst ? "DST"
                                                           : "slide";
            if (!sink().askYesNo(std::string("Replace the ") + word + " from " +
                                 shortestNumber(existing->from) + " to " + shortestNumber(existing->to) +
                                 " with the one from " + shortestNumber(from) + " to " + shortestNumber(to) +
                                 "?"))
                return;
        }
        // The item replaced goes in the same step, so one Undo brings it back.
        auto clearOld = [&](EditBatch& b) {
            if (existing) editing::deleteIntervalItem(b, item, existing->from, existing->to);
        };
        switch (item) {
        case IntervalItem::Core:
            edit<editing::EnterCoreCommand>([&](EditBatch& b) {
                clearOld(b);
                editing::fillInCore(b, from, to, recovered);
            });
            break;
        case IntervalItem::Dst:
            edit<editing::EnterDstCommand>([&](EditBatch& b) {
                clearOld(b);
                editing::fillInDST(b, from, to);
            });
            break;
        case IntervalItem::Slide:
            edit<editing::EnterSlideCommand>([&](EditBatch& b) {
                clearOld(b);
                editing::fillInSlRot(b, from, to);
            });
            break;
        }
        return;
    }
}

void LogEditor::deleteInterval(IntervalItem item, double from, double to) {
    if (!open()) return;
    // As in enterInterval, the dialog repeats with the last entries until deletionProblem is empty
    // or the user cancels.
    for (;;) {
        if (item == IntervalItem::Core) {
            EnterCore dlg(sink(), c_.window);
            // prepare(true, …) disables Recovered, so only the depth span is asked.
            dlg.prepare(true, from, to);
            const std::optional<CoreAnswer> answer = dlg.ask();
            if (!answer) return;
            from = answer->from;
            to = answer->to;
        } else {
            EnterDST dlg(sink(), c_.window);
            const QString caption = item == IntervalItem::Dst ? "Delete DST" : "Delete Slide";
            dlg.prepare(caption, caption, from, to);
            const std::optional<IntervalAnswer> answer = dlg.ask();
            if (!answer) return;
            from = answer->from;
            to = answer->to;
        }
        const std::string problem = editing::deletionProblem(*c_.model, item, from, to);
        if (!problem.empty()) {
            sink().message(problem);
            continue;
        }
        edit<editing::DeleteIntervalCommand>(
            [&](EditBatch& b) { editing::deleteIntervalItem(b, item, from, to); });
        return;
    }
}

void LogEditor::insertBitmap(std::int64_t k) {
    if (!open() || k < 0 || k > lastRecord()) return;
    {
        EditBatch probe(*c_.model);
        try {
            // A row that already holds a picture is left alone, and a failed probe also ends
            // quietly.
            if (editing::rowPicture(probe, k) != 0) return; // the row has its picture
        } catch (const std::exception&) {
            return;
        }
    }
    const std::filesystem::path chosen =
        choosePictureHook ? choosePictureHook()
                          : choosePictureFile(c_.window, editing::wellDirectory(*c_.model));
    // An empty path means the user cancelled.
    if (chosen.empty()) return;
    edit<editing::InsertPictureCommand>([&](EditBatch& b) { editing::insertCameraPicture(b, k, chosen); });
}

// ---------------------------------------------------------------------------
// The text editor

void LogEditor::openEditorAt(const Spot& s, QPoint at) {
    editing::TextEditorLogic::Opening o;
    o.kind = s.column == kLithologyTextColumn ? TextKind::Lithology
             : s.column == kExtraTextColumn   ? TextKind::Extra
                                              : TextKind::Engineering;
    o.anchorRow = s.log.record;
    // Record 0 with an empty text is how this opening marks a new text.
    o.record = 0;
    o.fontSize = textSize_;
    o.rightJustified = rightJustified_;
    editing::EditorBox box;
    switch (o.kind) {
    case TextKind::Lithology:
        box.left = editing::kLithoTextLeft;
        box.width = editing::kLithoTextWidth;
        break;
    case TextKind::Engineering:
        // Engineering and extra texts open an inch wide at the click, pulled left so the box does
        // not pass the column's right edge.
        box.left = std::clamp(double(at.x()), editing::kEngineeringLeftMost,
                              editing::kEngineeringRightEdge - kNewTextWidth);
        box.width = kNewTextWidth;
        break;
    case TextKind::Extra:
        box.left =
            std::clamp(double(at.x()), editing::kExtraLeftMost, editing::kExtraRightEdge - kNewTextWidth);
        box.width = kNewTextWidth;
        break;
    }
    c_.tools->setCurrentColumn(s.column);
    editor_->follow(scrollValue());
    editor_->openAt(o, box, QString());
    announceTool();
}

void LogEditor::openEditorOnLabel(int label) {
    auto& labels = c_.view->layers().texts.labels();
    lv::DisplayLabel& l = labels.at(std::size_t(label));
    editing::TextEditorLogic::Opening o;
    o.kind = l.kind();
    o.anchorRow = labelRow(label);
    o.record = l.record;
    o.fontSize = l.fontSize;
    o.rightJustified = l.rightJustified;
    QString text = l.caption;
    // Lithology captions lose their interval caption before editing.
    if (o.kind == TextKind::Lithology) text = qt::fromUtf8(withoutIntervalCaption(qt::toUtf8(text)));
    // Line ends become \n for the editor, \r\n first so it is not turned into two breaks, then any
    // lone \r.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const editing::EditorBox box{double(l.rect.left()), double(l.rect.top()), double(l.rect.width()),
                                 double(l.rect.height())};
    // The label stays hidden while its text is in the editor.
    l.visible = false;
    selectedLabel_ = label;
    c_.tools->setCurrentColumn(columnOfText(o.kind));
    editor_->follow(scrollValue());
    editor_->openAt(o, box, text);
    c_.view->refreshPicture();
    announceTool();
}

bool LogEditor::commitText() {
    // With no editor open there is nothing to commit, which counts as success.
    if (!editor_->isEditing()) return true;
    editing::TextEditorLogic& logic = editor_->logic();
    editing::TextEditorLogic::Commit commit;
    commit.text = qt::toUtf8(editor_->toPlainText());
    commit.box = editor_->box();
    // Emptied, an existing text is deleted; an empty new one only closes.
    if (!logic.isNewText())
        commit.selected = editing::SelectedText{logic.kind(), logic.record(), logic.anchorRow()};
    // A lithology commit may ask for an interval; the DST dialog is reused with lithology captions
    // and its depths become floats.
    const editing::AskInterval askInterval = [this](float from,
                                                    float to) -> std::optional<editing::LithoInterval> {
        EnterDST dlg(sink(), c_.window);
        dlg.prepare("Litho Interval", "Enter Interval", from, to);
        const std::optional<IntervalAnswer> answer = dlg.ask();
        if (!answer) return std::nullopt;
        return editing::LithoInterval{float(answer->from), float(answer->to)};
    };
    // With no well open the text is dropped and the editor closed.
    if (!open()) {
        editor_->closeEditor();
        return true;
    }
    const auto result = logic.commit(*c_.model, commit, askInterval, *ops_);
    using Outcome = editing::TextEditorLogic::Outcome;
    switch (result.outcome) {
    case Outcome::Refused:
        // The typed text stays in the editor, so the user can try again
        // against the well as it is now.
        if (result.message == kWellChangedMessage) {
            c_.history->clear();
            c_.view->reloadWindow();
        }
        sink().message(result.message);
        editor_->setFocus();
        return false;
    case Outcome::Stored:
        c_.history->record<editing::CommitTextCommand>(result.change);
        break;
    case Outcome::Deleted:
        c_.history->record<editing::DeleteTextCommand>(result.change);
        break;
    case Outcome::Closed:
        break;
    }
    editor_->closeEditor();
    // The edited label's selection goes with the editor.
    selectedLabel_ = -1;
    selection_.text.reset();
    showChange(result.change, true);
    // The label that was hidden while it was edited shows again.
    c_.view->logPainter().markWindowLoaded();
    c_.view->refreshPicture();
    return true;
}

void LogEditor::textStyleChanged(int points, bool rightJustified) {
    // The style is kept for texts opened later and applied at once to one being edited.
    textSize_ = points;
    rightJustified_ = rightJustified;
    editor_->setFontSize(points);
    editor_->setRightJustified(rightJustified);
}

void LogEditor::onWindowLoaded() {
    // A reload clears every highlight.
    selectedLabel_ = -1;
    selection_.text.reset();
    // A reload makes fresh labels, so the label of the text being edited is hidden again, matched
    // by kind and record.
    if (editor_->isEditing() && !editor_->logic().isNewText()) {
        const TextKind kind = editor_->logic().kind();
        const std::int64_t record = editor_->logic().record();
        for (auto& l : c_.view->layers().texts.labels())
            if (l.visible && l.record == record && l.kind() == kind) l.visible = false;
    }
    followScroll();
}

void LogEditor::followScroll() {
    editor_->follow(scrollValue());
}

void LogEditor::logOpened() {
    // A newly opened log drops the drag, selection and marks, and closes the editor without
    // calling commitText.
    drag_.reset();
    editor_->closeEditor();
    selection_ = {};
    selectedLabel_ = -1;
    rowsMarked_ = false;
    announceTool();
}

// ---------------------------------------------------------------------------
// The status bar

QString LogEditor::toolDescription() const {
    const SymbolTools& t = *c_.tools;
    // With no tool picked the status shows kNoToolText whatever the column.
    if (!t.picked()) return QString::fromUtf8(kNoToolText);
    auto lithologyFamily = [&] {
        switch (t.toolFamily()) {
        case ToolFamily::Accessories:
            return describe(t, SymbolFamily::Accessory);
        case ToolFamily::StringersTexture:
            return describe(t, SymbolFamily::StringerTexture);
        case ToolFamily::Fossil:
            return describe(t, SymbolFamily::Fossil);
        case ToolFamily::Lithology:
            break;
        }
        // The Lithology family breaks out of the switch and falls to the lithology description
        // here.
        return describe(t, SymbolFamily::Lithology);
    };
    switch (t.currentColumn()) {
    case kOilStainColumn:
        return describe(t, SymbolFamily::OilStain);
    case kPorosityTypeColumn:
        return describe(t, SymbolFamily::PorosityType);
    case kRoundingColumn:
        return describe(t, SymbolFamily::Rounding);
    case kSortingColumn:
        return describe(t, SymbolFamily::Sorting);
    case kRockIndexColumn:
        return describe(t, SymbolFamily::RockIndex);
    case kLeftDepthColumn:
        // With the formation top tool and a name set, the name follows the description.
        if (t.tool(SymbolFamily::DepthLeft) == editing::kFormationTopTool && !formationTop_.isEmpty())
            return describe(t, SymbolFamily::DepthLeft) + ": " + formationTop_;
        return describe(t, SymbolFamily::DepthLeft);
    case kRightDepthColumn:
        return describe(t, SymbolFamily::DepthRight);
    case kPercentPorosityColumn:
        return QStringLiteral("Percent porosity");
    case kGrainSizeColumn:
        return QStringLiteral("Grain size");
    case kLithologyTextColumn:
        return QStringLiteral("Lithology text");
    case kEngineeringTextColumn:
        return QStringLiteral("Engineering text");
    case kExtraTextColumn:
        return QStringLiteral("Extra text");
    default:
        // Any other column takes the description of the current tool family's symbol.
        return lithologyFamily();
    }
}

void LogEditor::announceTool() {
    emit toolStatus(toolDescription());
}

} // namespace vt::mainscreen
