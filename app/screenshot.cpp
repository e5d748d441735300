/*
 * Saves a main window as a PNG once it has been shown, then ends the event loop with 0 or 1. The
 * constructor watches the window's paints; the first paint, or a five-second timer if none comes,
 * starts openMenus. openMenus opens the requested menus and schedules take, which grabs the window
 * with its open menus through grabWithMenus and saves the result. The object is a child of the
 * window.
 */
#include "app/screenshot.h"
#include "widgets/qt_text.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>

#include <iostream>

namespace vt::app {

Screenshot::Screenshot(QMainWindow* window, QString file, QStringList menus)
    : QObject(window), window_(window), file_(std::move(file)), menus_(std::move(menus)) {
    window->installEventFilter(this);
    // Should no paint ever be reported, the picture is taken all the same.
    QTimer::singleShot(5000, this, [this] {
        // scheduled_ makes sure the timer and the paint filter start openMenus only once between
        // them.
        if (!scheduled_) {
            scheduled_ = true;
            openMenus();
        }
    });
}

bool Screenshot::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Paint && !scheduled_) {
        scheduled_ = true;
        // Let the first paint of every child finish before taking the picture.
        QTimer::singleShot(200, this, &Screenshot::openMenus);
    }
    return QObject::eventFilter(watched, event);
}

void Screenshot::openMenus() {
    if (!window_) return;
    QMenu* parent = nullptr;
    for (const QString& name : menus_) {
        // Names are object names searched anywhere under the window. A missing one stops the
        // chain, but the picture is still taken with the menus opened so far.
        QMenu* m = window_->findChild<QMenu*>(name);
        if (!m) {
            std::cerr << "VT_Viewer: no menu named " << qt::toUtf8(name) << "\n";
            break;
        }
        if (!parent) {
            // The outermost menu opens as if its menu-bar entry were chosen; deeper ones pop up
            // beside their entry in the parent.
            window_->menuBar()->setActiveAction(m->menuAction());
        } else {
            parent->setActiveAction(m->menuAction());
            const QRect r = parent->actionGeometry(m->menuAction());
            m->popup(parent->mapToGlobal(r.topRight()));
        }
        parent = m;
    }
    // Open menus get time to draw themselves before the grab; with none, there is nothing to wait
    // for.
    QTimer::singleShot(menus_.isEmpty() ? 0 : 300, this, &Screenshot::take);
}

QImage Screenshot::grabWithMenus(QMainWindow* window) {
    const QPixmap base = window->grab();
    // The window's place on screen in logical pixels: the grab is in device pixels, so a
    // 1600-pixel-wide grab at ratio 2 covers 800.
    const QRect frame(window->mapToGlobal(QPoint(0, 0)), base.size() / base.devicePixelRatio());
    QList<QMenu*> open;
    QRect all = frame;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* m = qobject_cast<QMenu*>(w);
        if (!m || !m->isVisible()) continue;
        open << m;
        // Menus are top-level windows of their own, so the picture grows to cover any that reach
        // outside the window; areas nothing covers stay white.
        all |= m->geometry();
    }
    QImage out(all.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawPixmap(frame.topLeft() - all.topLeft(), base);
    // Outer menus first, so each submenu lies over its parent.
    std::sort(open.begin(), open.end(),
              [](QMenu* a, QMenu* b) { return a->geometry().x() < b->geometry().x(); });
    for (QMenu* m : open)
        p.drawPixmap(m->geometry().topLeft() - all.topLeft(), m->grab());
    return out;
}

void Screenshot::take() {
    if (!window_) return;
    const QImage picture = grabWithMenus(window_);
    const bool saved = picture.save(file_, "PNG");
    if (!saved) std::cerr << "VT_Viewer: cannot save the screenshot " << qt::toUtf8(file_) << "\n";
    QCoreApplication::exit(saved ? 0 : 1);
}

} // namespace vt::app
