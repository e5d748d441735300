#pragma once
// PixelCount ("Count pixels"): the colour range to count (three pairs of
// bounds and a list of presets), "Start Count", and the count and percentage
// of the sample viewer's picture in view. Not modal; owned by the viewer.

#include <QDialog>

#include "imageviewer/pixel_count.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace vt::imageviewer {

class SampleViewer;

class PixelCount : public QDialog {
    Q_OBJECT
public:
    explicit PixelCount(SampleViewer& viewer);

    // The six bounds as the boxes hold them, read as whole numbers.
    imageviewer::ColourRange range() const;
    void setRange(const imageviewer::ColourRange& r);
    // The preset list: "Blue" fills the boxes, "None" and "Pink" leave them.
    void choosePreset(imageviewer::Preset preset);
    // "Start Count".
    imageviewer::PixelTally startCount();

    QString countText() const;
    QString percentText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    SampleViewer& viewer_;
    QLineEdit* bounds_[6] = {};
    QComboBox* presets_ = nullptr;
    QLineEdit* count_ = nullptr;
    QLabel* hint_ = nullptr; // why a count is 0
    QLineEdit* percent_ = nullptr;
    QCheckBox* markColour_ = nullptr;
};

} // namespace vt::imageviewer

namespace vt {
using namespace vt::imageviewer;
} // namespace vt
