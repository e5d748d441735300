#pragma once
// The range eraser ("Delete Range"): one check box per displayed curve and
// one per kind of depth-record data, the two depths, "OK", "Cancel" and
// "Apply". "Apply" asks its last question, erases, and hands the change on
// (erased) for the undo list. Modal.

#include <QDialog>

#include <array>
#include <vector>

#include "curves/range_eraser.h"
#include "wellfile/messages.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace vt::curves {

class DeleteRange : public QDialog {
    Q_OBJECT
public:
    DeleteRange(WellModel& model, MessageSink& sink, QWidget* parent = nullptr);

    // The eight curve boxes (hidden where the log list has no displayed curve).
    QCheckBox* curveBox(int n) const { return curveBoxes_.at(std::size_t(n)); }
    QCheckBox* kindBox(EraseKind k) const { return kindBoxes_.at(std::size_t(k)); }
    QLineEdit* fromBox() const { return from_; }
    QLineEdit* toBox() const { return to_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* applyButton() const { return apply_; }
    QPushButton* cancelButton() const { return cancel_; }

    void pressApply();

signals:
    void erased(const vt::Change& change);

private:
    WellModel& model_;
    MessageSink& sink_;
    std::vector<std::string> curves_; // extension of each shown curve box
    std::array<QCheckBox*, 8> curveBoxes_{};
    std::array<QCheckBox*, kEraseKindCount> kindBoxes_{};
    QLineEdit* from_ = nullptr;
    QLineEdit* to_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* apply_ = nullptr;
};

} // namespace vt::curves

namespace vt {
using namespace vt::curves;
} // namespace vt
