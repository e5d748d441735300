/*
 * A QListWidget that starts its own drags and accepts drops only from one partner list. A press
 * records the row and the point, and a move past the drag distance starts a drag. The drag carries
 * "address:row" under a private MIME type. On enter, move and drop the list checks that the
 * address is its partner's, and a drop emits droppedFromPartner with the dragged row and this
 * list's current row.
 */
#include "import/drag_list.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>

namespace vt::import {
namespace {
constexpr const char* kMime = "application/x-veltrum-import-row";
}

DragList::DragList(QWidget* parent) : QListWidget(parent) {
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(false);
    setDragEnabled(false); // the drag is started here, not by the view
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAutoScroll(true);
}

void DragList::mousePressEvent(QMouseEvent* e) {
    QListWidget::mousePressEvent(e);
    // Any press but a left one gives -1, so only left presses can start a drag.
    pressedRow_ = e->button() == Qt::LeftButton ? indexAt(e->position().toPoint()).row() : -1;
    pressedAt_ = e->position().toPoint();
}

void DragList::mouseMoveEvent(QMouseEvent* e) {
    if (pressedRow_ < 0 || !(e->buttons() & Qt::LeftButton) ||
        (e->position().toPoint() - pressedAt_).manhattanLength() < QApplication::startDragDistance()) {
        QListWidget::mouseMoveEvent(e);
        return;
    }
    // Clearing the press means one press starts at most one drag, even when canDrag refuses.
    const int row = std::exchange(pressedRow_, -1);
    if (canDrag && !canDrag(row)) return;
    auto* mime = new QMimeData;
    // The address only names the source list: fromPartner compares it with partner_ and never uses
    // it as a pointer.
    mime->setData(kMime, QByteArray::number(qulonglong(quintptr(this))) + ":" + QByteArray::number(row));
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->exec(Qt::MoveAction);
}

bool DragList::fromPartner(const QMimeData* m) const {
    if (!partner_ || !m->hasFormat(kMime)) return false;
    const auto parts = m->data(kMime).split(':');
    // A payload with a missing or extra part, or from any list but the partner, is refused.
    return parts.size() == 2 && parts[0].toULongLong() == qulonglong(quintptr(partner_));
}

void DragList::dragEnterEvent(QDragEnterEvent* e) {
    if (fromPartner(e->mimeData()))
        e->acceptProposedAction();
    else
        e->ignore();
}

void DragList::dragMoveEvent(QDragMoveEvent* e) {
    if (!fromPartner(e->mimeData())) {
        e->ignore();
        return;
    }
    const int row = indexAt(e->position().toPoint()).row();
    // Selecting the row under the pointer makes currentRow() at the drop the target row.
    if (row >= 0) setCurrentRow(row);
    e->acceptProposedAction();
}

void DragList::dropEvent(QDropEvent* e) {
    if (!fromPartner(e->mimeData())) {
        e->ignore();
        return;
    }
    const int partnerRow = e->mimeData()->data(kMime).split(':').value(1).toInt();
    e->acceptProposedAction();
    emit droppedFromPartner(partnerRow, currentRow());
}

} // namespace vt::import
