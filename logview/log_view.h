#pragma once
// The log window: the picture of the open log (Picture2) inside its viewport
// (Picture1), with the vertical scroll bar (vScroll1) that moves through depth
// one row per depth record and the horizontal one (hScroll1) that moves the
// picture sideways when it is wider than the window. It keeps the window cache
// of depth records, reloads it in one block whenever the window scrolls or
// changes size, and repaints the columns from it; the main window only hands
// it the model and tells it when the model changed.

#include <memory>

#include <QString>
#include <QWidget>

#include "logview/log_painter.h"
#include "logview/log_resources.h"
#include "logview/window_cache.h"

class QScrollBar;

namespace vt::logview {
struct LogLayers;
}

namespace vt::wellfile {
struct WellModel;
} // namespace vt::wellfile
namespace vt {
using namespace vt::wellfile;
} // namespace vt
namespace vt::logview {

class LogView : public QWidget {
    Q_OBJECT
public:
    explicit LogView(QWidget* parent = nullptr);
    ~LogView() override;

    // The model is owned by the main window; nullptr (or a closed model) shows no log.
    void setModel(WellModel* model);
    // Reloads the window cache at the model's scroll value and repaints
    // (after opening, creating or any change of the model).
    void reloadWindow();
    int scrollValue() const;
    void setScrollValue(int v);
    int visibleRows() const;

    // Where the symbol and grid pictures are read; the program folder unless
    // set before the first repaint.
    void setProgramFolder(const QString& folder);
    // Draw from the bitmap tables of the main window's symbol menus.
    void setSymbolBitmaps(const logview::SymbolBitmaps* bitmaps);
    // Redraws the picture from the cache as it is (after a tool changed a
    // cached record, or the bitmaps were rebuilt).
    void refreshPicture();

    // The cache the tools and the text editor work on.
    logview::WindowCache& windowCache() { return cache_; }
    const logview::WindowCache& windowCache() const { return cache_; }
    // Where the depth columns, curves and texts join the repaint.
    logview::LogPainter& logPainter() { return painter_; }
    // The depth columns (camera icons), curves and text labels of the window.
    logview::LogLayers& layers() { return *layers_; }
    const logview::LogResources& resources();
    logview::GridBackground gridBackground() const { return grid_; }

    // Height of this widget that shows exactly r rows.
    int heightForRows(int r) const;
    QSize sizeHint() const override;

    QWidget* picture1() const { return picture1_; }
    // The column title row over the log.
    QWidget* columnTitles() const { return titles_; }
    QWidget* picture2() const { return picture2_; }
    QScrollBar* vScroll1() const { return vscroll_; }
    QScrollBar* hScroll1() const { return hscroll_; }

    // The keys of the log: Up/Down a row, Page Up/Down a screen, Home the top
    // of the log, End the deepest data (Ctrl+End the end of the log),
    // Left/Right sideways. False for any other key.
    bool scrollByKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

signals:
    // Text for the main window's status bar (the depth while the scroll box is dragged).
    void statusText(const QString& text);
    // A message the main window shows in a message box.
    void userMessage(const QString& text);
    // A camera icon was double-clicked: the picture file it names, for the
    // sample viewer. Not sent when the record names no file inside the
    // wellfile's picture folder.
    void cameraPictureRequested(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class LogPicture;
    void scrollDepthTo(int v);
    void followDepthScroll(int v);
    void scrollAcrossTo(int x);
    void layOutToWindow();
    void layOut(int rows);
    void loadWindow(int v);
    void placePicture();
    void paintLog(QPainter& p);
    void openCameraImage(QPoint at);
    bool wellOpen() const;

    WellModel* model_ = nullptr;
    logview::LogResources resources_;
    logview::LogPainter painter_;
    std::unique_ptr<logview::LogLayers> layers_;
    logview::WindowCache cache_;
    QString programFolder_;
    logview::GridBackground grid_ = logview::GridBackground::LinLin;
    int rows_ = logview::kInitialRows;
    int cacheUpperBound_ = logview::kInitialRows + 10;
    bool repainting_ = false;

    QWidget* picture1_ = nullptr;
    QWidget* titles_ = nullptr; // the column title row
    QWidget* picture2_ = nullptr;
    QScrollBar* vscroll_ = nullptr;
    QScrollBar* hscroll_ = nullptr;
};

} // namespace vt::logview

namespace vt {
using namespace vt::logview;
} // namespace vt
