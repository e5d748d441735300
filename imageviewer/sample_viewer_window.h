#pragma once
// The sample viewer, SampleViewer ("Sample Viewer"): one picture file shown in a
// picture box, magnified in six steps by clicks (left up, right down), the
// pointer's position in calibrated units and the colour under it in the
// status bar, a marked rectangle (Shift + drag) copied to the clipboard, the
// picture printed or saved, and the pixel count dialog.
//
// The full-resolution picture (Storage) is decoded once; every view is drawn
// from it scaled into the shown picture box, never copied per zoom step.

#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <string>

#include "imageviewer/pixel_count.h"
#include "imageviewer/sample_viewer.h"
#include "wellfile/messages.h"

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QPrinter;
class QScrollBar;

namespace vt::imageviewer {

class PixelCount;
class SamplePictureBox;

class SampleViewer : public QMainWindow {
    Q_OBJECT
public:
    // `sink` shows the viewer's messages and questions; it must outlive the viewer.
    explicit SampleViewer(MessageSink& sink, QWidget* parent = nullptr);
    ~SampleViewer() override;

    // Shows a picture file at 100%. A missing file is reported and closes the
    // viewer; a file that cannot be read is reported and leaves the viewer
    // empty (the previous picture is closed either way). False when nothing is shown.
    bool openImage(const std::string& file);
    const std::string& fileName() const { return file_; }

    void selectZoom(int level);
    int zoomLevel() const { return level_; }

    // "Scales": asks how many units 500 micro-metres are and sets the scale.
    void askScale();
    double measurementScale() const { return scale_; }

    // "Copy": the marked rectangle of the full-resolution picture to the
    // clipboard; false (and nothing copied) without a marked, non-empty rectangle.
    bool copySelection();
    // The marked rectangle in picture twips, while its outline is shown.
    std::optional<imageviewer::MarkedRect> markedRect() const;

    // "Save Screen Image as" after its file dialog: the shown picture in the
    // format of the extension, after asking before overwriting. True when written.
    bool saveScreenImage(const std::string& file);

    // "Print Picture" after the printer is chosen.
    bool printPicture(QPrinter& printer);

    // Counts the pixels of the part of the picture in view (all of it at 100%)
    // whose colour lies in the range, at full resolution, and shows the
    // percentage in the status bar. With `mark` the counted pixels turn yellow
    // in the shown picture.
    imageviewer::PixelTally countPixels(const imageviewer::ColourRange& range, bool mark);

    // View, "Pixel Count": the count dialog, made when first asked for.
    PixelCount* showPixelCount();
    PixelCount* pixelCountDialog() const;

    const QImage& storage() const { return storage_; }
    const QImage& shownPicture() const;
    // Status bar panel 1..4 ("Measurements", "Magnification", "Color", "Porosity" at start).
    QString panelText(int panel) const;

    // The dialogs the viewer asks through; tests answer them from a script.
    // askText returns nothing when cancelled; chooseFile returns "" when cancelled.
    std::function<std::optional<QString>(const QString& prompt, const QString& title)> askText;
    std::function<QString(bool forSaving)> chooseFile;
    std::function<bool(QPrinter& printer)> choosePrinter;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class SamplePictureBox;
    void buildMenus();
    void layoutPicture(QSize pictureSize);
    void placeControls();
    void redraw();
    imageviewer::SourceRect currentSource() const;
    QRect sourcePixels() const;
    imageviewer::Extent pictureExtent() const;
    imageviewer::Extent imageExtent() const;
    imageviewer::Extent screenExtent() const;
    void clearPicture();

    // Mouse on the shown picture (positions in its pixels).
    void pointerMoved(QPointF pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods);
    void buttonPressed(QPointF pos, QPoint globalPos, Qt::MouseButton button, Qt::KeyboardModifiers mods);
    void buttonReleased(QPointF pos);
    void doubleClicked(QPointF pos, QPoint globalPos, Qt::MouseButton button, Qt::KeyboardModifiers mods);
    void trackPointer(QPointF pos);
    void zoomTowardsPointer(int level);
    void setOutlineVisible(bool visible);

    void menuOpen();
    void menuSave();
    void menuPrint();

    MessageSink& sink_;
    QImage storage_; // the picture at full resolution, 32-bit RGB
    std::string file_;
    int level_ = 1;
    double scale_ = 1.0;
    imageviewer::ImagePoint pointer_;
    bool marking_ = false;
    QPointF markStart_;
    imageviewer::MarkedRect mark_;

    SamplePictureBox* picture_ = nullptr;
    QScrollBar* hScroll_ = nullptr;
    QScrollBar* vScroll_ = nullptr;
    QLabel* panels_[4] = {};
    QMenu* editMenu_ = nullptr;
    QAction* copyAction_ = nullptr;
    QActionGroup* zoomGroup_ = nullptr;
    QAction* zoomActions_[imageviewer::kZoomLevels] = {};
    QPointer<PixelCount> pixelCount_;
};

// Opens the sample viewer of `parent` (one per parent, made when missing and
// deleted when closed) maximised on a picture file; with an empty file name
// it asks for one with the viewer's open dialog. Returns the viewer, or
// nullptr when it closed again (a missing file). `sink` must outlive the viewer.
SampleViewer* openSampleViewer(QWidget* parent, const std::string& file, MessageSink& sink);

} // namespace vt::imageviewer

namespace vt {
using namespace vt::imageviewer;
} // namespace vt
