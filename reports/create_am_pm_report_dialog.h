#pragma once
// "Create AM/PM Report": the date of the report in three boxes with spinners,
// the half of the day, fax or hub, and "Create", which makes the report from
// the blank and opens it. "OK" and "Cancel" only close the dialog.

#include <QAbstractSpinBox>
#include <QDialog>

#include "reports/ampm_report.h"

class QPushButton;
class QRadioButton;

namespace vt::reports {

// A date box with its spinner: the arrows step the number the box holds and
// wrap at the ends of its range; anything may be typed.
class DateBox : public QAbstractSpinBox {
    Q_OBJECT
public:
    DateBox(const QString& initial, SpinRange range, QWidget* parent = nullptr);
    QString text() const;
    void setText(const QString& text);
    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
    QValidator::State validate(QString&, int&) const override { return QValidator::Acceptable; }
    void focusInEvent(QFocusEvent* event) override;

private:
    SpinRange range_;
};

class CreateAM_PM_Report : public QDialog {
    Q_OBJECT
public:
    CreateAM_PM_Report(ReportWell well, MessageSink& sink, DocumentOpener& opener, QWidget* parent = nullptr);

    // The transfer dialog's preset: the date filled in and "Hub" chosen.
    void preset(const AmPmDate& date, ReportType type, DayHalf half);
    AmPmDate date() const;
    ReportType reportType() const;
    DayHalf half() const;
    // What the last "Create" did.
    const AmPmResult& lastResult() const { return last_; }

private:
    void create();

    ReportWell well_;
    MessageSink& sink_;
    DocumentOpener& opener_;
    DateBox* month_;
    DateBox* day_;
    DateBox* year_;
    QRadioButton* am_;
    QRadioButton* pm_;
    QRadioButton* fax_;
    QRadioButton* hub_;
    QPushButton* create_;
    AmPmResult last_;
};

} // namespace vt::reports

namespace vt {
using namespace vt::reports;
} // namespace vt
