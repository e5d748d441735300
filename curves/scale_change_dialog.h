#pragma once
// "ScaleChange": the ten scale intervals of a curve, listed as From, To and
// Scale rows; "Add" fills the first free slot from the four boxes, "Delete"
// removes the selected row, and both save at once (scale_change.h holds the
// rules).

#include <QDialog>

#include "curves/curve_choice.h"
#include "curves/scale_change.h"
#include "wellfile/messages.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vt::curves {

class ScaleChange : public QDialog {
    Q_OBJECT
public:
    ScaleChange(WellModel& model, MessageSink& sink, QWidget* parent = nullptr);

    QComboBox* variableList() const { return variable_; }
    QListWidget* intervalList() const { return list_; }
    QLineEdit* fromBox() const { return from_; }
    QLineEdit* toBox() const { return to_; }
    QLineEdit* lowBox() const { return low_; }
    QLineEdit* highBox() const { return high_; }
    QPushButton* button(const QString& caption) const;
    ScaleFileMode fileMode() const { return mode_; }
    // The extension of the curve whose intervals are shown ("" when none).
    std::string currentExtension() const {
        return item_ >= 0 && item_ < int(choices_.items.size()) ? choices_.items[std::size_t(item_)].extension
                                                                : std::string();
    }

    void pressAdd();
    void pressDelete();
    void pressApply();

signals:
    // The intervals were saved: the log is to be drawn again.
    void scalesSaved();

private:
    void selectVariable(int item);
    void refill();
    bool save();
    CurvePropertyRecord* record();

    WellModel& model_;
    MessageSink& sink_;
    ScaleFileMode mode_;
    bool readWhole_ = true;
    CurveChoiceList choices_;
    int item_ = -1;
    QComboBox* variable_ = nullptr;
    QListWidget* list_ = nullptr;
    QLineEdit* from_ = nullptr;
    QLineEdit* to_ = nullptr;
    QLineEdit* low_ = nullptr;
    QLineEdit* high_ = nullptr;
    QList<QPushButton*> buttons_;
};

} // namespace vt::curves

namespace vt {
using namespace vt::curves;
} // namespace vt
