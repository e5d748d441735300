#pragma once
// --screenshot: saves the main window as it is shown after start-up (after its
// first paint), optionally with some of its menus open, and ends the program.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QMainWindow;

namespace vt::app {

class Screenshot : public QObject {
    Q_OBJECT
public:
    // `menus`: control names of the menus to open first, outermost first.
    Screenshot(QMainWindow* window, QString file, QStringList menus);

    // The window (and any open menus) as one picture.
    static QImage grabWithMenus(QMainWindow* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openMenus();
    void take();

    QPointer<QMainWindow> window_;
    QString file_;
    QStringList menus_;
    bool scheduled_ = false;
};

} // namespace vt::app
