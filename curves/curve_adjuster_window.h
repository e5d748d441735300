#pragma once
// The curve adjuster ("Curve Adjuster"): a curve of the log list, "Litho" or
// "All", a depth range and a shift of up to 20 depth units up or down on a
// slider or typed; "Ok" asks before it writes, then hands the change on
// (shifted) for the undo list and closes. Modeless.

#include <QWidget>

#include "curves/curve_adjuster.h"
#include "curves/curve_choice.h"
#include "wellfile/messages.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace vt::curves {

class CurveAdjuster : public QWidget {
    Q_OBJECT
public:
    CurveAdjuster(WellModel& model, MessageSink& sink, QWidget* parent = nullptr);

    QComboBox* curveList() const { return curve_; }
    QLineEdit* fromBox() const { return from_; }
    QLineEdit* toBox() const { return to_; }
    QSlider* slider() const { return slider_; }
    QLabel* moveLabel() const { return move_; }
    QLineEdit* shiftBox() const { return shift_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

    void pressOk();

signals:
    // A shift was written: what it wrote, and what was shifted.
    void shifted(const vt::Change& change, vt::ShiftKind kind);

private:
    WellModel& model_;
    MessageSink& sink_;
    CurveChoiceList choices_;
    QComboBox* curve_ = nullptr;
    QLineEdit* from_ = nullptr;
    QLineEdit* to_ = nullptr;
    QSlider* slider_ = nullptr;
    QLabel* move_ = nullptr;
    QLineEdit* shift_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace vt::curves

namespace vt {
using namespace vt::curves;
} // namespace vt
