#pragma once
// A list whose rows are dragged onto another list of the same window: the
// drag starts only on rows the owner allows, only the partner list accepts
// it, and while it moves the row under the pointer is selected.

#include <QListWidget>

#include <functional>

namespace vt::import {

class DragList : public QListWidget {
    Q_OBJECT
public:
    explicit DragList(QWidget* parent = nullptr);

    void setPartner(DragList* partner) { partner_ = partner; }
    // Whether a drag may start on a row (every row by default).
    std::function<bool(int row)> canDrag;

signals:
    // A row of the partner list was dropped here; `row` is the row selected
    // here when it was dropped (-1 for none).
    void droppedFromPartner(int partnerRow, int row);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    bool fromPartner(const QMimeData* m) const;

    DragList* partner_ = nullptr;
    int pressedRow_ = -1;
    QPoint pressedAt_;
};

} // namespace vt::import

namespace vt {
using namespace vt::import;
} // namespace vt
