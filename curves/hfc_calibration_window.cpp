/*
 * Dialog around runHfcCalibration. Pressing UnDo or Calculate reads the boxes into an HfcRequest
 * and sends the outcome's message to the MessageSink. A non-empty change is emitted through
 * calibrated, and a finished run closes the window. The calibration boxes are loaded from
 * .HFCCalibration in the constructor. saveCalibration writes them back once, from whichever of
 * closeEvent and done runs first.
 */
#include "curves/hfc_calibration_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "wellfile/curve_set.h"
#include "wellfile/error_log.h"
#include "wellfile/file_io.h"
#include "wellfile/numbers.h"
#include "widgets/dialog_habits.h"
#include "widgets/qt_text.h"

namespace vt::curves {

HfcCalibrationWindow::HfcCalibrationWindow(WellModel& model, MessageSink& sink, QWidget* parent)
    : QDialog(parent), model_(model), sink_(sink) {
    setWindowTitle(QString::fromLatin1(kHfcCaption));
    setModal(false);
    // The window deletes itself when closed, so no pointer to it may be used after that.
    setAttribute(Qt::WA_DeleteOnClose);

    from_ = new QLineEdit;
    to_ = new QLineEdit;
    from_->setObjectName("FromDepth");
    to_->setObjectName("ToDepth");
    attenuation_ = new QComboBox;
    attenuation_->setObjectName("Attenuation");
    auto* top = new QFormLayout;
    top->addRow(QStringLiteral("From Depth"), from_);
    top->addRow(QStringLiteral("To Depth"), to_);
    top->addRow(QStringLiteral("Attenuation"), attenuation_);

    auto* dilution = new QGroupBox(QStringLiteral("Dilution"));
    auto* dilutionLayout = new QHBoxLayout(dilution);
    for (std::size_t i = 0; i < dilution_.size(); ++i) {
        dilution_[i] = new QRadioButton(QString::number(kDilutions[i]));
        dilutionLayout->addWidget(dilution_[i]);
    }
    // Dilution 1 is the default. The three buttons share one group box, so checking one unchecks
    // the others.
    dilution_[0]->setChecked(true);

    auto* calibration = new QGroupBox(QStringLiteral("HFC Calibration"));
    auto* grid = new QGridLayout(calibration);
    for (int n = 0; n < 4; ++n) {
        calibration_[std::size_t(n)] = new QLineEdit;
        calibration_[std::size_t(n)]->setObjectName(QStringLiteral("C%1").arg(n + 1));
        grid->addWidget(new QLabel(QStringLiteral("C%1 =").arg(n + 1)), n, 0);
        grid->addWidget(calibration_[std::size_t(n)], n, 1);
        grid->addWidget(new QLabel(QStringLiteral("ppm/chart div")), n, 2);
    }
    for (QLineEdit* box : {from_, to_})
        qt::selectAllOnFocus(box);
    for (QLineEdit* box : calibration_)
        qt::selectAllOnFocus(box);

    undo_ = new QPushButton(QStringLiteral("UnDo"));
    calculate_ = new QPushButton(QStringLiteral("Calculate"));
    cancel_ = new QPushButton(QStringLiteral("Cancel"));
    // With autoDefault off, none of these buttons becomes the default button that Enter in a box
    // would press.
    for (QPushButton* b : {undo_, calculate_, cancel_})
        b->setAutoDefault(false);
    connect(undo_, &QPushButton::clicked, this, &HfcCalibrationWindow::pressUndo);
    connect(calculate_, &QPushButton::clicked, this, &HfcCalibrationWindow::pressCalculate);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(undo_);
    buttons->addWidget(calculate_);
    buttons->addWidget(cancel_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(dilution);
    layout->addWidget(calibration);
    layout->addLayout(buttons);

    // Filled once, when the window opens: values typed and not yet used are
    // never replaced when the user comes back to the window.
    for (const char* item : kAttenuationItems)
        attenuation_->addItem(QString::fromLatin1(item));
    // No attenuation is chosen at first, so Calculate is refused until the user picks an item.
    attenuation_->setCurrentIndex(-1);
    HfcCalibration stored;
    // If the read fails, the failure is logged and the boxes show a default HfcCalibration
    // instead.
    try {
        if (auto c = readHfcCalibration(model_.paths)) stored = *c;
    } catch (const IoError& e) {
        writeErrorLog("HFCCalibration.Form_Load", 0, e.what());
    }
    for (int n = 0; n < 4; ++n)
        calibration_[std::size_t(n)]->setText(
            qt::fromUtf8(shortestSingle(stored.ppmPerDivision[std::size_t(n)])));
    adjustSize();
    qt::centreOnScreen(this);
}

void HfcCalibrationWindow::run(bool undo) {
    HfcRequest r;
    // Text that is not a number is not refused here: readLeadingNumber reads what it can, and
    // runHfcCalibration checks the calibration range.
    r.from = readLeadingNumber(qt::toUtf8(from_->text()));
    r.to = readLeadingNumber(qt::toUtf8(to_->text()));
    for (std::size_t i = 0; i < dilution_.size(); ++i)
        if (dilution_[i]->isChecked()) r.dilution = kDilutions[i];
    // Index -1 means no item is chosen, which leaves the attenuation empty.
    if (attenuation_->currentIndex() >= 0)
        r.attenuation = attenuationOf(qt::toUtf8(attenuation_->currentText()));
    for (std::size_t n = 0; n < 4; ++n)
        r.calibration[n] = readLeadingNumber(qt::toUtf8(calibration_[n]->text()));
    r.undo = undo;
    const HfcOutcome out = runHfcCalibration(model_, r);
    // The emitted change holds the curve writes but not the rewrite of .HFCCalibration.
    if (!out.change.empty()) emit calibrated(out.change, undo);
    sink_.message(out.message);
    // A refused request or a failed write keeps the window open with the boxes as typed.
    if (out.done) close();
}

void HfcCalibrationWindow::pressCalculate() {
    run(false);
}
void HfcCalibrationWindow::pressUndo() {
    run(true);
}

void HfcCalibrationWindow::saveCalibration() {
    // One close can reach here twice, because QDialog's closeEvent rejects and reject calls done.
    // saved_ limits it to a single write.
    if (saved_) return;
    saved_ = true;
    HfcCalibration c;
    // The boxes are stored as their leading numbers narrowed to float, even when the last run was
    // refused.
    for (std::size_t n = 0; n < 4; ++n)
        c.ppmPerDivision[n] = float(readLeadingNumber(qt::toUtf8(calibration_[n]->text())));
    try {
        writeHfcCalibration(model_.paths, c);
    } catch (const IoError& e) {
        writeErrorLog("HFCCalibration.Form_Unload", 0, e.what());
        // A write failure is reported rather than thrown, so the close still goes on.
        sink_.message(std::string("The calibration could not be written: ") + e.what());
    }
}

void HfcCalibrationWindow::closeEvent(QCloseEvent* e) {
    saveCalibration();
    QDialog::closeEvent(e);
}

void HfcCalibrationWindow::done(int r) {
    saveCalibration();
    QDialog::done(r);
}

} // namespace vt::curves
