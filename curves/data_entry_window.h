#pragma once
// The data entry window ("Data Entry "): a curve of the log list typed in by
// hand, fourteen rows at a time, with a small and a large spinner, "Go To
// Depth", "Exit" and "Apply". A store writes only the rows the user changed
// and hands the change on (stored) for the undo list. Modeless.

#include <QWidget>

#include <array>
#include <functional>
#include <optional>

#include "curves/curve_choice.h"
#include "curves/data_entry.h"
#include "wellfile/messages.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace vt::curves {

class DataEntry : public QWidget {
    Q_OBJECT
public:
    DataEntry(WellModel& model, MessageSink& sink,
              DataEntryPositions& positions = DataEntryPositions::program(), QWidget* parent = nullptr);

    // " well " or " core ", the word of "Please, open or create a ... file first."
    QString logWord = QStringLiteral(" well ");
    // The depth asked for by "Go To Depth" (tests answer it); nothing when cancelled.
    std::function<std::optional<QString>(const QString& prompt, const QString& proposed)> askText;

    QComboBox* curveList() const { return curve_; }
    QComboBox* pointsList() const { return points_; }
    QLabel* depthLabel(int row) const { return depths_.at(std::size_t(row)); }
    QLineEdit* valueBox(int row) const { return values_.at(std::size_t(row)); }
    QToolButton* smallUp() const { return smallUp_; }
    QToolButton* smallDown() const { return smallDown_; }
    QToolButton* largeUp() const { return largeUp_; }
    QToolButton* largeDown() const { return largeDown_; }
    QPushButton* goToButton() const { return goTo_; }
    QPushButton* applyButton() const { return apply_; }
    QPushButton* exitButton() const { return exit_; }
    const DataEntryRows& rows() const { return rows_; }

    // The files changed under the window (an undo): the rows are read again.
    void reload();
    // Shows the rows from `depth` on (the depth the log shows), now and for
    // each curve chosen later.
    void showDepth(double depth);

signals:
    // A store wrote these bytes (never emitted for an empty change).
    void stored(const vt::Change& change);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseCurve(int item);
    std::optional<double> startDepth_;
    void choosePoints(int item);
    void store();
    void show14();
    void scroll(bool up, int rows);
    void goToDepth();
    void setGridEnabled(bool on);

    WellModel& model_;
    MessageSink& sink_;
    DataEntryRows rows_;
    CurveChoiceList choices_;
    std::array<bool, kDataEntryRows> edited_{};
    QComboBox* curve_ = nullptr;
    QComboBox* points_ = nullptr;
    std::array<QLabel*, kDataEntryRows> depths_{};
    std::array<QLineEdit*, kDataEntryRows> values_{};
    QToolButton* smallUp_ = nullptr;
    QToolButton* smallDown_ = nullptr;
    QToolButton* largeUp_ = nullptr;
    QToolButton* largeDown_ = nullptr;
    QPushButton* goTo_ = nullptr;
    QPushButton* exit_ = nullptr;
    QPushButton* apply_ = nullptr;
    bool showing_ = false;
};

} // namespace vt::curves

namespace vt {
using namespace vt::curves;
} // namespace vt
