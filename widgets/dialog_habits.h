#pragma once
// Two habits every dialog of the program keeps: a text box selects its whole
// text when it gets the focus (so typing replaces it), and a dialog opens
// centred on the screen.

#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QObject>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace vt::widgets::qt {

class SelectAllOnFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // After the click that gave the focus has placed the cursor.
        if (event->type() == QEvent::FocusIn)
            if (auto* box = qobject_cast<QLineEdit*>(watched))
                QTimer::singleShot(0, box, &QLineEdit::selectAll);
        return false;
    }
};

inline void selectAllOnFocus(QLineEdit* box) {
    box->installEventFilter(new SelectAllOnFocus(box));
}

inline void centreOnScreen(QWidget* w) {
    QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (s) w->move(s->availableGeometry().center() - w->rect().center());
}

} // namespace vt::widgets::qt

namespace vt {
namespace qt = widgets::qt;
}
