/*
 * Runs the dialog that makes an AM/PM report. Three DateBox spinners hold the month, day and year
 * as free text. Two radio pairs pick the half of the day and fax or hub, and Create passes them
 * with the well to createAmPmReport. Each DateBox keeps its text in the spin box's own line edit
 * and steps it through spinDateBox within its SpinRange. preset() fills the same widgets that
 * date(), reportType() and half() read back, and each Create stores its result in last_ while the
 * dialog stays open.
 */
#include "reports/create_am_pm_report_dialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "widgets/qt_text.h"

namespace vt::reports {

DateBox::DateBox(const QString& initial, SpinRange range, QWidget* parent)
    : QAbstractSpinBox(parent), range_(range) {
    setText(initial);
    // Holding an arrow steps one value at a time instead of speeding up.
    setAccelerated(false);
}

QString DateBox::text() const {
    return lineEdit()->text();
}

void DateBox::setText(const QString& text) {
    lineEdit()->setText(text);
}

void DateBox::stepBy(int steps) {
    // Steps one unit at a time in the direction of the sign, so 3 makes three +1 calls and -2
    // makes two -1 calls; 0 makes none, as i starts equal to steps.
    const int one = steps > 0 ? 1 : -1;
    for (int i = 0; i != steps; i += one)
        setText(qt::fromUtf8(spinDateBox(qt::toUtf8(text()), one, range_.low, range_.high)));
}

void DateBox::focusInEvent(QFocusEvent* event) {
    QAbstractSpinBox::focusInEvent(event);
    // After the click that gave the focus has placed the text cursor.
    QTimer::singleShot(0, this, [this] { lineEdit()->selectAll(); });
}

CreateAM_PM_Report::CreateAM_PM_Report(ReportWell well, MessageSink& sink, DocumentOpener& opener,
                                       QWidget* parent)
    : QDialog(parent), well_(std::move(well)), sink_(sink), opener_(opener) {
    setObjectName("CreateAM_PM_Report");
    setWindowTitle("Create AM/PM Report");

    auto* dateFrame = new QGroupBox("AM/PM Reports", this);
    month_ = new DateBox("MM", kMonthRange, dateFrame);
    day_ = new DateBox("DD", kDayRange, dateFrame);
    year_ = new DateBox("YYYY", kYearRange, dateFrame);
    month_->setObjectName("Text1");
    day_->setObjectName("Text2");
    year_->setObjectName("Text3");
    am_ = new QRadioButton("AM", dateFrame);
    pm_ = new QRadioButton("PM", dateFrame);
    am_->setObjectName("OptionAM");
    pm_->setObjectName("OptionPM");
    am_->setChecked(true);
    // Each pair gets its own group, so checking one button of a pair unchecks only its partner.
    auto* halves = new QButtonGroup(dateFrame);
    halves->addButton(am_);
    halves->addButton(pm_);
    auto* boxes = new QHBoxLayout;
    for (auto* b : {month_, day_, year_})
        boxes->addWidget(b);
    auto* halfRow = new QHBoxLayout;
    halfRow->addWidget(am_);
    halfRow->addWidget(pm_);
    halfRow->addStretch();
    auto* dateLayout = new QVBoxLayout(dateFrame);
    dateLayout->addLayout(boxes);
    dateLayout->addLayout(halfRow);

    auto* typeFrame = new QGroupBox("Report Type", this);
    fax_ = new QRadioButton("Fax", typeFrame);
    hub_ = new QRadioButton("Hub", typeFrame);
    fax_->setObjectName("FaxReport");
    hub_->setObjectName("HubReport");
    fax_->setChecked(true);
    auto* types = new QButtonGroup(typeFrame);
    types->addButton(fax_);
    types->addButton(hub_);
    create_ = new QPushButton("Create", typeFrame);
    create_->setObjectName("CreateReport");
    // Keeps Create from becoming the default button when it takes the focus, so Enter does not
    // make a report.
    create_->setAutoDefault(false);
    auto* typeLayout = new QHBoxLayout(typeFrame);
    typeLayout->addWidget(fax_);
    typeLayout->addWidget(hub_);
    typeLayout->addStretch();
    typeLayout->addWidget(create_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(dateFrame);
    layout->addWidget(typeFrame);
    layout->addWidget(buttons);
    setLayout(layout);

    connect(create_, &QPushButton::clicked, this, &CreateAM_PM_Report::create);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Typing starts in the month box.
    month_->setFocus();
}

// The texts go in as given, since a DateBox accepts anything; checking the chosen button unchecks
// its partner through the group.
void CreateAM_PM_Report::preset(const AmPmDate& date, ReportType type, DayHalf half) {
    month_->setText(qt::fromUtf8(date.month));
    day_->setText(qt::fromUtf8(date.day));
    year_->setText(qt::fromUtf8(date.year));
    (type == ReportType::Hub ? hub_ : fax_)->setChecked(true);
    (half == DayHalf::PM ? pm_ : am_)->setChecked(true);
}

AmPmDate CreateAM_PM_Report::date() const {
    // The texts are returned as typed; nothing here checks them as a date.
    return {qt::toUtf8(month_->text()), qt::toUtf8(day_->text()), qt::toUtf8(year_->text())};
}

ReportType CreateAM_PM_Report::reportType() const {
    return hub_->isChecked() ? ReportType::Hub : ReportType::Fax;
}

DayHalf CreateAM_PM_Report::half() const {
    return pm_->isChecked() ? DayHalf::PM : DayHalf::AM;
}

void CreateAM_PM_Report::create() {
    // Reads the widgets at the moment of the click, so edits made after a preset count; the dialog
    // stays open and each Create replaces last_.
    last_ = createAmPmReport({well_, date(), reportType(), half()}, sink_, &opener_);
}

} // namespace vt::reports
