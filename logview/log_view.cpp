/*
 * LogView puts together the log window: a title strip, a viewport (picture1_) holding the log
 * picture (picture2_), and a vertical and a horizontal scroll bar in one grid layout. Vertical-bar
 * changes from clicks, keys, the wheel or a released drag store the value in the model and reload
 * the window cache through loadWindow, while a running drag only updates the status text. The
 * horizontal bar shifts the picture and the title strip by the same amount. Viewport resizes reach
 * layOut through the event filter, which recomputes rows, cache bound and scroll range. LogPicture
 * hands painting to paintLog, which builds a LogFrame from the cache for the LogPainter; resources
 * load lazily on first use.
 */
#include "logview/log_view.h"

#include <algorithm>
#include <exception>

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "logview/curve_painter.h"
#include "logview/log_layers.h"
#include "wellfile/depth_items.h"
#include "wellfile/error_log.h"
#include "wellfile/program_folder.h"
#include "wellfile/text_records.h"
#include "wellfile/wellfile.h"
#include "widgets/qt_text.h"

namespace vt::logview {

namespace {
// Sent through userMessage by scrollDepthTo whenever the vertical bar is moved while no well is
// open.
constexpr const char* kNoWellfile = "Please, open or create a well file first.";
// Without a wellfile the bar still moves, so a click tells the user what to do.
constexpr int kIdleScrollMaximum = 100;
} // namespace

// Picture2: paints through the log window and hands its wheel to vScroll1.
class LogPicture final : public QWidget {
public:
    // Marked opaque so Qt does not clear the widget before each paint; what appears comes from
    // paintLog alone.
    LogPicture(LogView* view, QWidget* parent) : QWidget(parent), view_(view) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAutoFillBackground(false);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        view_->paintLog(p);
    }
    // The wheel goes to the vertical bar, so it scrolls depth by the bar's own steps and ends in
    // scrollDepthTo like any other bar move.
    void wheelEvent(QWheelEvent* e) override { QCoreApplication::sendEvent(view_->vScroll1(), e); }
    // The position is in picture2_'s own coordinates, so it already accounts for the sideways
    // scroll of the picture.
    void mouseDoubleClickEvent(QMouseEvent* e) override { view_->openCameraImage(e->position().toPoint()); }

private:
    LogView* view_;
};

// The title row: a strip over the log that names each column and stays put
// while the log scrolls; it moves sideways with the picture.
class ColumnTitles final : public QWidget {
public:
    explicit ColumnTitles(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("ColumnTitles"));
        setFixedHeight(logview::kTitleRowHeight);
    }
    // x is the horizontal bar's value; titles are drawn shifted left by it, matching the picture
    // that scrollAcrossTo moves to -x.
    void setOffset(int x) {
        offset_ = x;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(236, 236, 236));
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(9);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::black);
        for (const logview::ColumnTitle& t : logview::columnTitles()) {
            // Column right edges are inclusive, hence the +1; the height stops one pixel short so
            // the bottom rule drawn after the loop stays visible.
            const QRect r(t.left - offset_, 0, t.right - t.left + 1, height() - 1);
            p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, QString::fromLatin1(t.text));
            // A separator at the right edge of each column.
            p.drawLine(r.right(), 0, r.right(), height() - 1);
        }
        p.drawLine(0, height() - 1, width(), height() - 1);
    }

private:
    int offset_ = 0;
};

// painter_ and layers_ both take resources_, which is declared before them in the class and so is
// constructed first; reordering those members would hand them an unbuilt object.
LogView::LogView(QWidget* parent)
    : QWidget(parent), painter_(resources_), layers_(std::make_unique<logview::LogLayers>(resources_)) {
    // Attaching the layers makes their depth columns, curves and texts part of each painter_
    // repaint.
    layers_->attachTo(painter_);
    picture1_ = new QWidget(this);
    picture1_->setObjectName(QStringLiteral("Picture1"));
    picture1_->setAutoFillBackground(true);
    // The filter catches viewport resizes and turns them into layOutToWindow.
    picture1_->installEventFilter(this);
    // As a child of the viewport, the picture is clipped by it and scrolls sideways by being moved
    // to a negative x.
    picture2_ = new LogPicture(this, picture1_);
    picture2_->setObjectName(QStringLiteral("Picture2"));

    vscroll_ = new QScrollBar(Qt::Vertical, this);
    vscroll_->setObjectName(QStringLiteral("VScroll1"));
    vscroll_->setSingleStep(1);
    vscroll_->setPageStep(5);
    vscroll_->setRange(0, kIdleScrollMaximum);
    // The window is reloaded when the scroll box is let go; while it moves
    // only the status bar follows it.
    vscroll_->setTracking(false);
    hscroll_ = new QScrollBar(Qt::Horizontal, this);
    hscroll_->setObjectName(QStringLiteral("HScroll1"));
    hscroll_->setSingleStep(15);
    hscroll_->setPageStep(50);
    // The horizontal range stays empty until placePicture knows the picture width.
    hscroll_->setRange(0, 0);
    // The log itself takes the keys (a click into it gives it the focus); the
    // bars never keep the focus from it.
    setFocusPolicy(Qt::StrongFocus);
    vscroll_->setFocusPolicy(Qt::NoFocus);
    hscroll_->setFocusPolicy(Qt::NoFocus);

    // Row 0 holds the titles, row 1 the viewport and the vertical bar, row 2 the horizontal bar;
    // column 1 holds only the vertical bar.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    titles_ = new ColumnTitles(this);
    grid->addWidget(titles_, 0, 0);
    grid->addWidget(picture1_, 1, 0);
    grid->addWidget(vscroll_, 1, 1);
    grid->addWidget(hscroll_, 2, 0);

    // The log is never dragged below ten rows.
    picture1_->setMinimumHeight(logview::pictureHeightForRows(logview::kMinimumRows));
    picture1_->setMinimumWidth(100);

    // With tracking off, valueChanged arrives on release, clicks, keys and the wheel; sliderMoved
    // arrives during a drag.
    connect(vscroll_, &QScrollBar::valueChanged, this, &LogView::scrollDepthTo);
    connect(vscroll_, &QScrollBar::sliderMoved, this, &LogView::followDepthScroll);
    connect(hscroll_, &QScrollBar::valueChanged, this, &LogView::scrollAcrossTo);

    // The cache and picture get sizes for kInitialRows before any model exists.
    cache_.reset(cacheUpperBound_);
    placePicture();
}

LogView::~LogView() = default;

bool LogView::wellOpen() const {
    return model_ && model_->isOpen();
}

// Loads only once: the folder defaults to the result of ensureProgramFolder, so setProgramFolder
// after the first load has no effect. placePicture follows because the picture width comes from
// the grid picture just read.
const logview::LogResources& LogView::resources() {
    if (!resources_.loaded()) {
        if (programFolder_.isEmpty()) programFolder_ = qt::fromPath(ensureProgramFolder());
        resources_.load(programFolder_);
        placePicture();
    }
    return resources_;
}

void LogView::setProgramFolder(const QString& folder) {
    programFolder_ = folder;
}

// The shared tables are used from the next paint on; nothing is rebuilt here.
void LogView::setSymbolBitmaps(const logview::SymbolBitmaps* bitmaps) {
    resources_.setSharedSymbols(bitmaps);
    refreshPicture();
}

void LogView::setModel(WellModel* model) {
    model_ = model;
    reloadWindow();
}

// Resources come first so the picture width is known; with no open well the previous grid
// background is kept.
void LogView::reloadWindow() {
    resources();
    if (wellOpen()) grid_ = logview::gridBackgroundOf(*model_);
    layOut(logview::visibleRowsForPictureHeight(picture1_->height(), cacheUpperBound_));
}

int LogView::scrollValue() const {
    return wellOpen() ? vscroll_->value() : 0;
}

// A changed value reaches scrollDepthTo through valueChanged, which stores it in the model and
// reloads the window.
void LogView::setScrollValue(int v) {
    if (v == vscroll_->value()) return;
    vscroll_->setValue(v);
}

int LogView::visibleRows() const {
    return rows_;
}

// Title strip, picture of r rows and the horizontal bar's height, stacked.
int LogView::heightForRows(int r) const {
    return logview::kTitleRowHeight + logview::pictureHeightForRows(r) + hscroll_->sizeHint().height();
}

// Reads resources_ without loading it; before the first load the grid image is null, so the width
// is only the bar's.
QSize LogView::sizeHint() const {
    return {resources_.pictureWidth(grid_) + vscroll_->sizeHint().width(),
            heightForRows(logview::kInitialRows)};
}

void LogView::refreshPicture() {
    picture2_->update();
}

bool LogView::eventFilter(QObject* watched, QEvent* event) {
    // The event is not consumed; the viewport still handles its own resize.
    if (watched == picture1_ && event->type() == QEvent::Resize) layOutToWindow();
    return QWidget::eventFilter(watched, event);
}

// A new size of the viewport: the rows it holds, and the horizontal range.
void LogView::layOutToWindow() {
    // The horizontal range depends on how much of the picture the new viewport width hides.
    hscroll_->setRange(0, logview::horizontalScrollMaximum(picture2_->width(), picture1_->width()));
    layOut(logview::visibleRowsForPictureHeight(picture1_->height(), cacheUpperBound_));
}

// Rows, scroll range and cache for a window that would show `rows` rows.
void LogView::layOut(int rows) {
    // With no open well: the bar is reset under a signal blocker so scrollDepthTo does not show
    // its message, the rows are taken as asked and the cache is emptied to the new bound.
    if (!wellOpen()) {
        const QSignalBlocker block(vscroll_);
        vscroll_->setRange(0, kIdleScrollMaximum);
        vscroll_->setValue(0);
        rows_ = rows;
        cacheUpperBound_ = rows + 10;
        cache_.reset(cacheUpperBound_);
        painter_.markWindowLoaded();
        placePicture();
        return;
    }
    // A log shorter than the window shrinks the picture to its length.
    const auto layout =
        logview::layoutRows(rows, logview::logSteps(model_->start(), model_->stop(), model_->step));
    rows_ = layout.rows;
    cacheUpperBound_ = rows_ + 10;
    // The bound and maximum are mirrored into the model.
    model_->cacheUpperBound = cacheUpperBound_;
    model_->scrollMax = layout.scrollMaximum;

    // Blocked so setRange and setValue do not each trigger a reload; loadWindow runs once below.
    const QSignalBlocker block(vscroll_);
    vscroll_->setRange(0, layout.scrollMaximum);
    // setValue clamps into the new range and the clamped value is written back: a stored value of
    // 500 with a maximum of 300 leaves 300 in both bar and model.
    vscroll_->setValue(model_->scrollValue);
    model_->scrollValue = vscroll_->value();
    placePicture();
    loadWindow(model_->scrollValue);
}

void LogView::placePicture() {
    const int width = resources_.pictureWidth(grid_);
    // The x keeps the current sideways position; the height follows rows_.
    picture2_->setGeometry(-hscroll_->value(), 0, width, logview::pictureHeightForRows(rows_));
    // Recomputed because a different grid picture can change the width.
    hscroll_->setRange(0, logview::horizontalScrollMaximum(width, picture1_->width()));
}

void LogView::loadWindow(int v) {
    // Loads cacheUpperBound_ records starting at row v.
    cache_.load(model_->paths, v, cacheUpperBound_);
    painter_.markWindowLoaded();
    picture2_->update();
    // The depth box shows the top row's depth however the log was moved.
    emit statusText(qt::fromUtf8(logview::dragStatusText(model_->start(), model_->step, v)));
}

bool LogView::scrollByKey(int key, Qt::KeyboardModifiers modifiers) {
    if (!wellOpen()) return false;
    // Left and Right move by the bar's single step; QScrollBar clamps the value itself.
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
        const int step = key == Qt::Key_Left ? -hscroll_->singleStep() : hscroll_->singleStep();
        hscroll_->setValue(hscroll_->value() + step);
        return true;
    }
    const int v = vscroll_->value();
    int target = v;
    switch (key) {
    case Qt::Key_Up:
        target = v - 1;
        break;
    case Qt::Key_Down:
        target = v + 1;
        break;
    case Qt::Key_PageUp:
        // Page keys move by one window of rows; v 3 with 40 rows on Page Up gives -37, clamped to
        // 0 below.
        target = v - rows_;
        break;
    case Qt::Key_PageDown:
        target = v + rows_;
        break;
    case Qt::Key_Home:
        target = 0;
        break;
    case Qt::Key_End:
        if (modifiers & Qt::ControlModifier) {
            target = vscroll_->maximum();
        } else {
            // Where the log opens: the deepest data near the bottom of the
            // window; a log without data goes to its end.
            const double deepest = deepestData(*model_);
            target = deepest > 0 ? scrollValueForDeepest(*model_, deepest) : vscroll_->maximum();
        }
        break;
    default:
        return false;
    }
    // Setting the value reaches scrollDepthTo through valueChanged, which reloads the window.
    vscroll_->setValue(std::clamp(target, 0, vscroll_->maximum()));
    return true;
}

void LogView::keyPressEvent(QKeyEvent* event) {
    // Unhandled keys go to the base class so they can reach the parent.
    if (scrollByKey(event->key(), event->modifiers()))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

// Reached from valueChanged; with no open well the bar snaps back to 0 under a blocker and the
// user is told to open a well.
void LogView::scrollDepthTo(int v) {
    if (!wellOpen()) {
        const QSignalBlocker block(vscroll_);
        vscroll_->setValue(0);
        emit userMessage(QString::fromLatin1(kNoWellfile));
        return;
    }
    model_->scrollValue = v;
    loadWindow(v);
}

// During a drag only the status text follows; the reload waits for valueChanged on release.
void LogView::followDepthScroll(int v) {
    if (!wellOpen()) return;
    emit statusText(qt::fromUtf8(logview::dragStatusText(model_->start(), model_->step, v)));
}

void LogView::scrollAcrossTo(int x) {
    picture2_->move(-x, 0);
    static_cast<ColumnTitles*>(titles_)->setOffset(x);
}

// Only records 1 to 255 are read. The picture path is resolved next to the depth record file; an
// empty path sends nothing. Any std::exception is written to the error log under the routine label
// and goes no further.
void LogView::openCameraImage(QPoint at) {
    if (!wellOpen()) return;
    const int record = layers_->depthColumns.cameraRecordAt(at);
    if (record <= 0 || record >= 256) return;
    try {
        const CameraPictureRecord rec = readCameraRecord(model_->file(".CBitmap"), record);
        const fs::path picture =
            depthitems::cameraPicturePath(model_->paths.depthRecord.parent_path(), rec.fileName());
        if (!picture.empty()) emit cameraPictureRequested(qt::fromPath(picture));
    } catch (const std::exception& e) {
        writeErrorLog("MainScreen.CameraImage_DblClick", 0, e.what());
    }
}

void LogView::paintLog(QPainter& p) {
    // repainting_ stops a paint started from inside painter_.paint from running again.
    if (repainting_) return;
    const int v = wellOpen() ? cache_.scrollValue() : 0;
    // A negative cache scroll value paints nothing.
    if (v < 0) return;
    repainting_ = true;
    try {
        logview::LogFrame frame;
        frame.cache = cache_.records();
        frame.v = v;
        frame.r = rows_;
        frame.start = wellOpen() ? model_->start() : 0;
        frame.step = wellOpen() ? model_->step : 1;
        frame.grid = grid_;
        frame.model = model_;
        // Ensures the symbol and grid pictures are loaded before the painter uses them.
        resources();
        frame.picture = picture2_->size();
        painter_.paint(p, frame);
    } catch (const std::exception& e) {
        writeErrorLog(kPaintLabel, 0, e.what());
    }
    // Reset after the try block, so a logged exception does not leave painting disabled.
    repainting_ = false;
}

} // namespace vt::logview
