#pragma once
// "Calculate ppm from the HFC chart units": C1 to C4 between two depths
// multiplied by attenuation x dilution x calibration ("Calculate") or divided
// back ("UnDo"), the change handed on (calibrated) for the undo list. The
// calibration boxes are filled from .HFCCalibration when the window opens and
// written back to it whenever the window closes. Modeless.

#include <QDialog>

#include <array>

#include "curves/hfc_calibration.h"
#include "wellfile/messages.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vt::curves {

class HfcCalibrationWindow : public QDialog {
    Q_OBJECT
public:
    HfcCalibrationWindow(WellModel& model, MessageSink& sink, QWidget* parent = nullptr);

    QLineEdit* fromBox() const { return from_; }
    QLineEdit* toBox() const { return to_; }
    QComboBox* attenuationList() const { return attenuation_; }
    QRadioButton* dilutionOption(int n) const {
        return dilution_.at(std::size_t(n));
    } // 0: "1", 1: "5", 2: "25"
    QLineEdit* calibrationBox(int n) const { return calibration_.at(std::size_t(n)); } // 0..3: C1..C4
    QPushButton* undoButton() const { return undo_; }
    QPushButton* calculateButton() const { return calculate_; }
    QPushButton* cancelButton() const { return cancel_; }

    void pressCalculate();
    void pressUndo();

signals:
    void calibrated(const vt::Change& change, bool undo);

protected:
    void closeEvent(QCloseEvent* e) override;
    void done(int r) override;

private:
    void run(bool undo);
    void saveCalibration();

    WellModel& model_;
    MessageSink& sink_;
    bool saved_ = false;
    QLineEdit* from_ = nullptr;
    QLineEdit* to_ = nullptr;
    QComboBox* attenuation_ = nullptr;
    std::array<QRadioButton*, 3> dilution_{};
    std::array<QLineEdit*, 4> calibration_{};
    QPushButton* undo_ = nullptr;
    QPushButton* calculate_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace vt::curves

namespace vt {
using namespace vt::curves;
} // namespace vt
