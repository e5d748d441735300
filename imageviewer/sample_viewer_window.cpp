/*
 * Puts the viewer arithmetic behind a Qt main window. The loaded picture stays in storage_, and
 * the part that the zoom level and scroll bars select is painted into the shown image of
 * SamplePictureBox, which layoutPicture resizes together with the box. Mouse events on the box
 * come back as pointerMoved, buttonPressed, buttonReleased and doubleClicked. These update the
 * status panels, zoom towards the pointer, or drag out the marked rectangle, which is kept both as
 * box pixels (outline) and as picture twips (mark_). Copy, save, print and the pixel count read
 * storage_ or the shown image, and openSampleViewer reuses or creates the window.
 */
#include "imageviewer/sample_viewer_window.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>

#include <cmath>

#include "imageviewer/picture_file.h"
#include "imageviewer/picture_print.h"
#include "imageviewer/pixel_count_dialog.h"
#include "wellfile/file_io.h"

namespace vt::imageviewer {

using namespace imageviewer;

namespace {

constexpr const char* kCaption = "Sample Viewer";
constexpr const char* kPictureFilter =
    "Images (*.tif *.tiff *.jpg *.jpeg *.bmp *.pcx *.dcx *.png *.gif);;All files (*)";
constexpr const char* kSaveFilter = "Images (*.tif *.jpg *.bmp *.pcx *.dcx *.png)";
const char* const kPanelTexts[4] = {"Measurements", "Magnification", "Color", "Porosity"};

// Shows the hourglass for the life of the object.
struct BusyCursor {
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

long toTwips(int pixels) {
    return long(pixels) * kTwipsPerPixel;
}
// Rounds to the nearest pixel: 2700 twips is 180 pixels and 1440 twips is 96.
int toPixels(long twips) {
    return int(std::lround(double(twips) / kTwipsPerPixel));
}

} // namespace

// SamplePicture: the view of the picture as an image the size of the box, the
// outline of the marked rectangle over it and a cross-hair pointer. The mouse
// goes to the viewer.
class SamplePictureBox : public QWidget {
public:
    SamplePictureBox(SampleViewer& viewer, QWidget* parent) : QWidget(parent), viewer_(viewer) {
        setObjectName("SamplePicture");
        setCursor(Qt::CrossCursor);
        // Tracking lets moves with no button pressed reach pointerMoved, so the position and
        // colour panels follow the pointer.
        setMouseTracking(true);
        // paintEvent covers the box with shown, which layoutPicture keeps at the box's size, so Qt
        // need not clear the box first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    QImage shown;
    QRect outline;
    bool outlineVisible = false;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawImage(0, 0, shown);
        if (outlineVisible) {
            // Black dashes over white stay visible on any sample.
            const QRect r = outline.adjusted(0, 0, -1, -1);
            p.setPen(QPen(Qt::white, 1));
            p.drawRect(r);
            p.setPen(QPen(Qt::black, 1, Qt::DashLine));
            p.drawRect(r);
        }
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        viewer_.pointerMoved(e->position(), e->buttons(), e->modifiers());
    }
    void mousePressEvent(QMouseEvent* e) override {
        viewer_.buttonPressed(e->position(), e->globalPosition().toPoint(), e->button(), e->modifiers());
    }
    void mouseReleaseEvent(QMouseEvent* e) override { viewer_.buttonReleased(e->position()); }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        viewer_.doubleClicked(e->position(), e->globalPosition().toPoint(), e->button(), e->modifiers());
    }

private:
    SampleViewer& viewer_;
};

SampleViewer::SampleViewer(MessageSink& sink, QWidget* parent) : QMainWindow(parent), sink_(sink) {
    setObjectName("RayViewer");
    setWindowTitle(kCaption);
    // With a parent, the viewer still opens as its own window instead of inside the parent.
    if (parent) setWindowFlag(Qt::Window);

    auto* frame = new QWidget(this);
    frame->setObjectName("ViewerFrame");
    setCentralWidget(frame);
    picture_ = new SamplePictureBox(*this, frame);
    hScroll_ = new QScrollBar(Qt::Horizontal, frame);
    hScroll_->setObjectName("HScroll1");
    vScroll_ = new QScrollBar(Qt::Vertical, frame);
    vScroll_->setObjectName("VScroll1");
    for (QScrollBar* bar : {hScroll_, vScroll_}) {
        // The range stays 1..1 until selectZoom sets the level's range.
        bar->setRange(1, 1);
        bar->setPageStep(1); // one step a click, beside the handle as on it
        // Each scroll step repaints the view; selectZoom blocks these signals while it resets both
        // bars.
        connect(bar, &QScrollBar::valueChanged, this, [this] { redraw(); });
    }

    auto* status = statusBar();
    status->setObjectName("StatusBar1");
    status->setSizeGripEnabled(false);
    for (int i = 0; i < 4; ++i) {
        panels_[i] = new QLabel(kPanelTexts[i], status);
        panels_[i]->setObjectName(QString("Panel%1").arg(i + 1));
        panels_[i]->setMinimumWidth(i == 0 ? 220 : 130);
        status->addWidget(panels_[i], i == 0 ? 2 : 1);
    }

    // Menus must come first, because selectZoom below checks a zoom action and setOutlineVisible
    // enables copyAction_, and both are created here.
    buildMenus();

    askText = [this](const QString& prompt, const QString& title) -> std::optional<QString> {
        QInputDialog box(this);
        box.setWindowTitle(title);
        box.setLabelText(prompt);
        box.adjustSize();
        // The question stands left of and above the screen's centre.
        if (QScreen* s = screen()) {
            const QPoint c = s->geometry().center();
            box.move(c - QPoint(toPixels(2700), toPixels(1440)));
        }
        if (box.exec() != QDialog::Accepted) return std::nullopt;
        return box.textValue();
    };
    chooseFile = [this](bool forSaving) {
        // The overwrite question is left out here because saveScreenImage asks it through sink_.
        if (forSaving)
            return QFileDialog::getSaveFileName(this, "Save Screen Image as", QString(), kSaveFilter, nullptr,
                                                QFileDialog::DontConfirmOverwrite);
        return QFileDialog::getOpenFileName(this, "Open", QString(), kPictureFilter);
    };
    choosePrinter = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, this);
        dialog.setWindowTitle("Print Picture");
        return dialog.exec() == QDialog::Accepted;
    };

    // An empty viewer: the largest picture box the screen leaves room for.
    const Extent box = emptyPictureSize(screenExtent());
    // With no picture the box is white; selectZoom then sets level 1 and its scroll ranges.
    layoutPicture(QSize(toPixels(box.width), toPixels(box.height)));
    selectZoom(1);
}

SampleViewer::~SampleViewer() = default;

void SampleViewer::buildMenus() {
    QMenu* file = menuBar()->addMenu("File");
    file->setObjectName("mnuFile");
    // Creates a named action and connects it to a member slot; the return value lets Copy be kept
    // so it can be enabled later.
    auto add = [this](QMenu* menu, const char* text, const char* name, auto slot) {
        QAction* a = menu->addAction(text);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    add(file, "Open", "mnuOpen", &SampleViewer::menuOpen);
    add(file, "Scales", "mnuScales", &SampleViewer::askScale);
    add(file, "Save Screen Image as", "mnuSave", &SampleViewer::menuSave);
    add(file, "Print Picture", "mnuPrint", &SampleViewer::menuPrint);
    file->addSeparator();
    add(file, "Exit", "mnuExit", &SampleViewer::close);

    editMenu_ = menuBar()->addMenu("Edit");
    editMenu_->setObjectName("mnuEdit");
    copyAction_ = add(editMenu_, "Copy", "mnuCopy", &SampleViewer::copySelection);
    copyAction_->setEnabled(false);

    QMenu* view = menuBar()->addMenu("View");
    view->setObjectName("mnuView");
    QMenu* zoom = view->addMenu("Zoom");
    zoom->setObjectName("mnuZoom");
    // The group is exclusive by default, so checking one level unchecks the others; zoomActions_
    // is indexed by level - 1.
    zoomGroup_ = new QActionGroup(this);
    for (int level = 1; level <= kZoomLevels; ++level) {
        QAction* a = zoom->addAction(QString::fromStdString(zoomText(level)));
        a->setObjectName(QString("mnuZoom%1").arg(level));
        a->setCheckable(true);
        zoomGroup_->addAction(a);
        connect(a, &QAction::triggered, this, [this, level] { selectZoom(level); });
        zoomActions_[level - 1] = a;
    }
    add(view, "Pixel Count", "mnuPixelCount", &SampleViewer::showPixelCount);
}

Extent SampleViewer::screenExtent() const {
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    // With no screen at all, this falls back to 1024 x 768 pixels.
    const QSize size = s ? s->geometry().size() : QSize(1024, 768);
    return {toTwips(size.width()), toTwips(size.height())};
}

Extent SampleViewer::imageExtent() const {
    return {toTwips(storage_.width()), toTwips(storage_.height())};
}

Extent SampleViewer::pictureExtent() const {
    return {toTwips(picture_->width()), toTwips(picture_->height())};
}

void SampleViewer::layoutPicture(QSize size) {
    // The box never drops below one pixel, and shown is replaced at the new size because redraw
    // and trackPointer read it pixel for pixel.
    size = size.expandedTo(QSize(1, 1));
    picture_->resize(size);
    picture_->shown = QImage(size, QImage::Format_RGB32);
    picture_->shown.fill(Qt::white);
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Leaves room for both bars beside the box.
    centralWidget()->setMinimumSize(size.width() + bar, size.height() + bar);
    placeControls();
}

void SampleViewer::placeControls() {
    // The picture is centred across the viewer, the bars along its right and lower edges.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QSize size = picture_->size();
    // Example: a 1000-pixel frame, an 800-pixel box and 16-pixel bars give left = 92.
    const int left = std::max(0, (centralWidget()->width() - size.width() - bar) / 2);
    picture_->move(left, 0);
    vScroll_->setGeometry(left + size.width(), 0, bar, size.height());
    hScroll_->setGeometry(left, size.height(), size.width(), bar);
}

void SampleViewer::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    placeControls();
}

void SampleViewer::clearPicture() {
    storage_ = QImage();
    file_.clear();
    marking_ = false;
    setOutlineVisible(false);
    setWindowTitle(kCaption);
    // The porosity panel returns to its caption because the old count no longer applies.
    panels_[3]->setText(kPanelTexts[3]);
}

bool SampleViewer::openImage(const std::string& file) {
    clearPicture();
    // Blanks the view before loading, so a failed load leaves a white box.
    redraw();
    if (!fileExists(file)) {
        sink_.message("File not found, wrong file name?");
        // A missing file closes the viewer, while a file that fails to load leaves it open and
        // empty.
        close();
        return false;
    }
    PictureLoad load;
    {
        BusyCursor busy;
        // The hourglass ends with this block, before any message is shown.
        load = loadPicture(file);
    }
    if (!load.ok()) {
        sink_.message(load.error);
        return false;
    }
    storage_ = std::move(load.image);
    file_ = file;
    setWindowTitle(QString(kCaption) + " V1. File=" + QString::fromStdString(file));

    // Each new picture gets a box fitted to it and starts at 100%.
    const Extent box = fitPicture(screenExtent(), imageExtent());
    layoutPicture(QSize(toPixels(box.width), toPixels(box.height)));
    selectZoom(1);
    return true;
}

void SampleViewer::selectZoom(int level) {
    level_ = std::clamp(level, 1, kZoomLevels);
    zoomActions_[level_ - 1]->setChecked(true);
    for (QScrollBar* bar : {hScroll_, vScroll_}) {
        // Signals are blocked so that neither setRange nor setValue repaints; the single redraw
        // below draws the new level once.
        const QSignalBlocker quiet(bar);
        bar->setRange(1, scrollMaximum(level_));
        bar->setValue(1);
    }
    panels_[1]->setText(QString::fromStdString(zoomText(level_)));
    redraw();
}

SourceRect SampleViewer::currentSource() const {
    return sourceRect(imageExtent(), level_, hScroll_->value(), vScroll_->value());
}

QRect SampleViewer::sourcePixels() const {
    const SourceRect s = currentSource();
    // Floor and ceil take in pixels that are only partly in view, and QRect's corner form is
    // inclusive, hence the -1. Example: left 2250 and width 750 twips give pixels 150 to 199.
    const int left = int(std::floor(s.left / kTwipsPerPixel)), top = int(std::floor(s.top / kTwipsPerPixel));
    const int right = int(std::ceil((s.left + s.width) / kTwipsPerPixel));
    const int bottom = int(std::ceil((s.top + s.height) / kTwipsPerPixel));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).intersected(storage_.rect());
}

void SampleViewer::redraw() {
    QImage& shown = picture_->shown;
    shown.fill(Qt::white);
    if (!storage_.isNull()) {
        const SourceRect s = currentSource();
        // The source rectangle in picture pixels may be fractional; drawImage scales it onto the
        // whole shown image.
        const QRectF source(s.left / kTwipsPerPixel, s.top / kTwipsPerPixel, s.width / kTwipsPerPixel,
                            s.height / kTwipsPerPixel);
        QPainter p(&shown);
        // Smoothed when shrinking; magnified pixels stay sharp squares, as a
        // sample is examined pixel by pixel.
        p.setRenderHint(QPainter::SmoothPixmapTransform, source.width() > shown.width());
        p.drawImage(QRectF(0, 0, shown.width(), shown.height()), storage_, source);
    }
    picture_->update();
}

const QImage& SampleViewer::shownPicture() const {
    return picture_->shown;
}

QString SampleViewer::panelText(int panel) const {
    // Panels are numbered 1 to 4; any other number gives an empty text.
    if (panel < 1 || panel > 4) return {};
    return panels_[panel - 1]->text();
}

void SampleViewer::trackPointer(QPointF pos) {
    if (!(scale_ > 0)) scale_ = 1;
    // The box position in pixels becomes twips before imagePosition maps it into the part of the
    // picture in view.
    pointer_ =
        imagePosition(currentSource(), pictureExtent(), pos.x() * kTwipsPerPixel, pos.y() * kTwipsPerPixel);
    panels_[0]->setText(QString::fromStdString(positionText(pointer_, scale_)));
    const QImage& shown = picture_->shown;
    // The colour comes from the shown image, with zoom and marks included. The point is held
    // inside the image because a drag can leave the box.
    const QPoint at(std::clamp(int(pos.x()), 0, shown.width() - 1),
                    std::clamp(int(pos.y()), 0, shown.height() - 1));
    const QRgb c = shown.pixel(at);
    panels_[2]->setText(QString::fromStdString(colourText(qRed(c), qGreen(c), qBlue(c))));
}

void SampleViewer::pointerMoved(QPointF pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers) {
    trackPointer(pos);
    // A marking begun with Shift + left button follows the pointer until the button is released.
    if (marking_ && (buttons & Qt::LeftButton)) {
        // A negative extent moves the left or top edge to the pointer.
        picture_->outline =
            QRectF(markStart_, pos).normalized().toAlignedRect().intersected(picture_->rect());
        // A drag wholly outside the box would leave nothing, so a one-pixel outline at the start
        // is kept.
        if (picture_->outline.isEmpty()) picture_->outline = QRect(markStart_.toPoint(), QSize(1, 1));
        picture_->update();
    }
}

void SampleViewer::setOutlineVisible(bool visible) {
    picture_->outlineVisible = visible;
    copyAction_->setEnabled(visible);
    picture_->update();
}

void SampleViewer::zoomTowardsPointer(int level) {
    // The zoom centres on the picture position found at the press. selectZoom resets both bars to
    // 1 before they are moved, and each setValue repaints.
    const ImagePoint at = pointer_;
    selectZoom(level);
    hScroll_->setValue(scrollTowards(at.x, imageExtent().width, level_));
    vScroll_->setValue(scrollTowards(at.y, imageExtent().height, level_));
}

void SampleViewer::buttonPressed(QPointF pos, QPoint globalPos, Qt::MouseButton button,
                                 Qt::KeyboardModifiers mods) {
    trackPointer(pos);
    const bool shift = mods & Qt::ShiftModifier;
    // A plain click inside a shown outline therefore never zooms.
    if (!shift && picture_->outlineVisible && picture_->outline.contains(pos.toPoint())) {
        // The outline takes the click: its right button opens the Edit menu.
        if (button == Qt::RightButton) editMenu_->popup(globalPos);
        return;
    }
    if (button == Qt::LeftButton && shift) {
        // mark_ starts as a single point; its end is set on release.
        marking_ = true;
        markStart_ = pos;
        mark_ = {pointer_, pointer_};
        picture_->outline = QRect(pos.toPoint(), QSize(1, 1));
        setOutlineVisible(true);
    } else if (button == Qt::RightButton && shift) {
        setOutlineVisible(false);
    } else if (button == Qt::LeftButton) {
        zoomTowardsPointer(zoomUp(level_));
    } else if (button == Qt::RightButton) {
        // Middle and other buttons fall through and do nothing.
        zoomTowardsPointer(zoomDown(level_));
    }
}

void SampleViewer::buttonReleased(QPointF pos) {
    // Releases that do not end a Shift drag are ignored.
    if (!marking_) return;
    trackPointer(pos);
    marking_ = false;
    mark_.end = pointer_;
    // Normalized so that copySelection and callers of markedRect get the upper left corner as the
    // start.
    mark_ = mark_.normalized();
}

void SampleViewer::doubleClicked(QPointF pos, QPoint globalPos, Qt::MouseButton button,
                                 Qt::KeyboardModifiers mods) {
    if (picture_->outlineVisible && picture_->outline.contains(pos.toPoint()) &&
        !(mods & Qt::ShiftModifier)) {
        // A left double click inside the outline removes it; other buttons there do nothing.
        if (button == Qt::LeftButton) setOutlineVisible(false);
        return;
    }
    // Quick clicks elsewhere each count as a click.
    buttonPressed(pos, globalPos, button, mods);
}

std::optional<MarkedRect> SampleViewer::markedRect() const {
    // A hidden outline means no marked rectangle, whatever mark_ still holds.
    if (!picture_->outlineVisible) return std::nullopt;
    return mark_;
}

void SampleViewer::askScale() {
    const auto answer = askText("500 micro-meter = How many x units", "Scale of actual drawing");
    // A cancelled question keeps the scale in force.
    if (!answer) return;
    // Example: an answer of 1000 gives a scale of 0.5, which halves the shown positions.
    scale_ = scaleFromAnswer(answer->toStdString());
}

bool SampleViewer::copySelection() {
    if (!picture_->outlineVisible || storage_.isNull()) return false;
    const MarkedRect m = mark_.normalized();
    // Twips become picture pixels by whole division, and the end corner is exclusive, hence the
    // -1. Example: a mark from 150 to 750 twips copies pixels 10 to 49. A zero-width mark gives an
    // empty rect, and nothing is copied.
    const QRect r = QRect(QPoint(int(m.start.x / kTwipsPerPixel), int(m.start.y / kTwipsPerPixel)),
                          QPoint(int(m.end.x / kTwipsPerPixel) - 1, int(m.end.y / kTwipsPerPixel) - 1))
                        .intersected(storage_.rect());
    if (r.isEmpty()) return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setImage(storage_.copy(r));
    return true;
}

bool SampleViewer::saveScreenImage(const std::string& file) {
    if (fileExists(file) && !sink_.askYesNo("File already exists, do you want to overwrite?")) return false;
    // The saved image is the view as shown, with zoom and any marked pixels, not the stored
    // picture; with no picture, a null image is passed.
    const std::string error = savePicture(storage_.isNull() ? QImage() : picture_->shown, file);
    if (!error.empty()) {
        sink_.message(error);
        return false;
    }
    return true;
}

bool SampleViewer::printPicture(QPrinter& printer) {
    if (storage_.isNull()) return false;
    BusyCursor busy;
    // Prints the whole stored picture, not the zoomed view.
    return imageviewer::printPicture(printer, storage_);
}

PixelTally SampleViewer::countPixels(const ColourRange& range, bool mark) {
    PixelTally t;
    BusyCursor busy;
    // Only the pixels in the current view are counted.
    const QRect r = sourcePixels();
    if (!storage_.isNull() && !r.isEmpty()) {
        const auto* first =
            reinterpret_cast<const std::uint32_t*>(storage_.constScanLine(r.top())) + r.left();
        // The row stride is in 32-bit units, so the count walks the rows of storage_ in place,
        // starting at the view's first pixel.
        const std::ptrdiff_t stride = storage_.bytesPerLine() / 4;
        if (!mark) {
            t = imageviewer::countPixels(first, r.width(), r.height(), stride, range);
        } else {
            // Marking works on a copy, so storage_ keeps its colours.
            QImage part = storage_.copy(r);
            t = imageviewer::countPixels(reinterpret_cast<std::uint32_t*>(part.bits()), part.width(),
                                         part.height(), part.bytesPerLine() / 4, range, true);
            // The marked part is drawn over the view in place of the same part unmarked.
            const SourceRect s = currentSource();
            // The source is shifted by the copy's corner, because part starts at r's top-left
            // pixel rather than at the picture's origin.
            const QRectF source(s.left / kTwipsPerPixel - r.left(), s.top / kTwipsPerPixel - r.top(),
                                s.width / kTwipsPerPixel, s.height / kTwipsPerPixel);
            QPainter p(&picture_->shown);
            p.setRenderHint(QPainter::SmoothPixmapTransform, source.width() > picture_->shown.width());
            p.drawImage(QRectF(picture_->shown.rect()), part, source);
            p.end();
            picture_->update();
        }
    }
    // Panel 4 is updated even when nothing was counted, using the default tally.
    panels_[3]->setText("por:" + QString::fromStdString(percentText(t)) + "%");
    return t;
}

PixelCount* SampleViewer::showPixelCount() {
    // There is one dialog per viewer, created on first use and shown again afterwards.
    if (!pixelCount_) pixelCount_ = new PixelCount(*this);
    pixelCount_->show();
    pixelCount_->raise();
    pixelCount_->activateWindow();
    return pixelCount_;
}

PixelCount* SampleViewer::pixelCountDialog() const {
    return pixelCount_;
}

void SampleViewer::menuOpen() {
    const QString file = chooseFile(false);
    // An empty name means the dialog was cancelled.
    if (file.isEmpty()) return;
    openImage(textPath(file).string());
}

void SampleViewer::menuSave() {
    const QString file = chooseFile(true);
    if (file.isEmpty()) return;
    saveScreenImage(textPath(file).string());
}

void SampleViewer::menuPrint() {
    if (storage_.isNull()) return;
    QPrinter printer(QPrinter::HighResolution);
    if (choosePrinter(printer)) printPicture(printer);
}

void SampleViewer::closeEvent(QCloseEvent* event) {
    // Closing the viewer also closes the count dialog and frees the picture's memory.
    if (pixelCount_) pixelCount_->close();
    storage_ = QImage();
    picture_->shown.fill(Qt::white);
    QMainWindow::closeEvent(event);
}

SampleViewer* openSampleViewer(QWidget* parent, const std::string& file, MessageSink& sink) {
    SampleViewer* viewer =
        parent ? parent->findChild<SampleViewer*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!viewer) {
        viewer = new SampleViewer(sink, parent);
        // New viewers are deleted once closed.
        viewer->setAttribute(Qt::WA_DeleteOnClose);
    }
    viewer->showMaximized();
    viewer->raise();
    viewer->activateWindow();
    // Opening may close the viewer (for example, on a missing file), so a guarded pointer tells
    // whether it still exists and is shown.
    QPointer<SampleViewer> alive(viewer);
    if (file.empty()) {
        // With no file name, the Open menu item asks for one.
        viewer->findChild<QAction*>("mnuOpen")->trigger();
    } else {
        viewer->openImage(file);
    }
    // Returns nullptr when the viewer was closed or hidden during opening.
    return alive && alive->isVisible() ? alive.data() : nullptr;
}

} // namespace vt::imageviewer
