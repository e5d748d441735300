/*
 * Builds the modeless Curve Adjuster window. It holds a list of the model's curves followed by
 * "Litho" and "All", From and To boxes filled with the log's start and stop, and a vertical slider
 * in tenths. The slider's value sets the "Move =" label, and the slider follows shifts that are
 * typed. pressOk fits the request with shiftRange, asks before writing, maps the chosen item to a
 * ShiftKind and runs shiftData. When a change was written, pressOk emits shifted and closes. A
 * failure leaves the window open with a message.
 */
#include "curves/curve_adjuster_window.h"

#include <algorithm>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "wellfile/numbers.h"
#include "widgets/dialog_habits.h"
#include "widgets/qt_text.h"

namespace vt::curves {

CurveAdjuster::CurveAdjuster(WellModel& model, MessageSink& sink, QWidget* parent)
    : QWidget(parent, Qt::Window), model_(model), sink_(sink) {
    setWindowTitle(QStringLiteral("Curve Adjuster"));
    // Closing the window destroys it, so a caller must not use the pointer after the window
    // closes.
    setAttribute(Qt::WA_DeleteOnClose);
    const QString unit = model_.units == DepthUnits::Meter ? QStringLiteral("m") : QStringLiteral("ft");

    auto* select = new QGroupBox(QStringLiteral("Select Curve"));
    auto* grid = new QGridLayout(select);
    curve_ = new QComboBox;
    curve_->setObjectName("Curve");
    curve_->setMinimumContentsLength(18);
    choices_ = buildCurveChoices(model_.curves);
    // The order of the items matters: pressOk reads any index below the curve count as a curve,
    // the next index as "Litho" and the one after it as "All".
    for (const auto& c : choices_.items)
        curve_->addItem(qt::fromUtf8(c.text));
    curve_->addItem(QStringLiteral("Litho"));
    curve_->addItem(QStringLiteral("All"));
    curve_->setCurrentIndex(0);
    from_ = new QLineEdit(qt::fromUtf8(shortestNumber(model_.start())));
    to_ = new QLineEdit(qt::fromUtf8(shortestNumber(model_.stop())));
    from_->setObjectName("From");
    to_->setObjectName("To");
    grid->addWidget(curve_, 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("From:")), 1, 0);
    grid->addWidget(from_, 1, 1);
    grid->addWidget(new QLabel(unit), 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("To:")), 2, 0);
    grid->addWidget(to_, 2, 1);
    grid->addWidget(new QLabel(unit), 2, 2);

    // -20 ("Up") at the top, +20 ("Down") at the bottom, in tenths.
    slider_ = new QSlider(Qt::Vertical);
    slider_->setRange(-kShiftSliderLimit, kShiftSliderLimit);
    // Both inversions put -200 at the top and make the arrow keys and the wheel follow that
    // direction.
    slider_->setInvertedAppearance(true);
    slider_->setInvertedControls(true);
    // One depth step in tenths: step 0.5 gives 5. The page step is five depth steps, which is 25
    // for step 0.5. A step of 0.01 rounds to 0 and is raised to 1.
    const int small = std::max(1, int(roundHalfAway(10 * model_.step, 0)));
    slider_->setTickPosition(QSlider::TicksRight);
    slider_->setTickInterval(small);
    slider_->setSingleStep(small);
    slider_->setPageStep(std::max(1, int(roundHalfAway(50 * model_.step, 0))));
    slider_->setValue(0);
    slider_->setMinimumHeight(200);
    auto* sliderBox = new QVBoxLayout;
    sliderBox->addWidget(new QLabel(QStringLiteral("-20\nUp")));
    sliderBox->addWidget(slider_, 1);
    sliderBox->addWidget(new QLabel(QStringLiteral("+20\nDown")));
    move_ = new QLabel(QStringLiteral("Move = 0"));
    shift_ = new QLineEdit;
    shift_->setObjectName("Shift");
    // The label follows every value change, including changes made by a typed shift.
    connect(slider_, &QSlider::valueChanged, this,
            [this](int v) { move_->setText(qt::fromUtf8(vt::moveLabel(v))); });
    connect(shift_, &QLineEdit::textEdited, this, [this](const QString& t) {
        // Only edits made by the user reach this. Text that is not a number, or lies out of range,
        // leaves the slider where it was.
        if (const auto v = sliderValueOfTyped(qt::toUtf8(t))) slider_->setValue(*v);
    });
    for (QLineEdit* box : {from_, to_, shift_})
        qt::selectAllOnFocus(box);

    ok_ = new QPushButton(QStringLiteral("Ok"));
    cancel_ = new QPushButton(QStringLiteral("Cancel"));
    ok_->setAutoDefault(false);
    cancel_->setAutoDefault(false);
    connect(ok_, &QPushButton::clicked, this, &CurveAdjuster::pressOk);
    connect(cancel_, &QPushButton::clicked, this, &QWidget::close);

    auto* right = new QVBoxLayout;
    right->addWidget(move_);
    right->addWidget(shift_);
    right->addStretch();
    right->addWidget(ok_);
    right->addWidget(cancel_);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(select, 1);
    layout->addLayout(sliderBox);
    layout->addLayout(right);
    adjustSize();
    qt::centreOnScreen(this);
}

void CurveAdjuster::pressOk() {
    // The shift comes from the slider value in tenths. The shift box affects it only through the
    // slider.
    const auto range = shiftRange(model_, readLeadingNumber(qt::toUtf8(from_->text())),
                                  readLeadingNumber(qt::toUtf8(to_->text())), slider_->value());
    if (!range) {
        sink_.message(kInvalidShift);
        return;
    }
    const bool go = sink_.askYesNo(kOverwriteQuestion);
    // The question box hands the focus back to the main window: the adjuster
    // comes to the front again.
    raise();
    activateWindow();
    if (!go) return;
    const int item = curve_->currentIndex();
    const int curves = int(choices_.items.size());
    // Example with 5 curves in the list: items 0 to 4 are curves, item 5 is Litho and item 6 is
    // All.
    const ShiftKind kind = item < curves    ? ShiftKind::Curve
                           : item == curves ? ShiftKind::Litho
                                            : ShiftKind::All;
    const std::string ext =
        kind == ShiftKind::Curve ? choices_.items[std::size_t(item)].extension : std::string();
    const ShiftOutcome out = shiftData(model_, kind, ext, *range);
    if (!out.done) {
        sink_.message(out.message);
        return;
    }
    // shifted is emitted only for a change that is not empty. The user is still told that the
    // operation is done.
    if (!out.change.empty()) emit shifted(out.change, kind);
    sink_.message(kOperationDone);
    close();
}

} // namespace vt::curves
