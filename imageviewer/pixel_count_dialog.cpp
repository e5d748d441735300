/*
 * Builds the non-modal pixel count dialog. It has six bound boxes in ColourRange field order, a
 * preset list, read-only count and percent boxes, a mark check box and a hint line. Choosing a
 * preset fills the boxes. Start Count reads the boxes leniently into a ColourRange and has the
 * viewer count, and mark when asked. The figures and a hint for an empty result are then shown.
 * Entering a box selects its text, and each showing recentres the dialog on its screen.
 */
#include "imageviewer/pixel_count_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "imageviewer/sample_viewer_window.h"

namespace vt::imageviewer {

using namespace imageviewer;

namespace {

struct BoundBox {
    const char* label;
    const char* name;
};
// In the order of ColourRange's fields.
const BoundBox kBounds[6] = {{"Red from:", "RedFrom"},     {"Red to:", "RedTo"},
                             {"Green From:", "GreenFrom"}, {"Green To:", "GreenTo"},
                             {"Blue from:", "BlueFrom"},   {"Blue To:", "BlueTo"}};

} // namespace

PixelCount::PixelCount(SampleViewer& viewer) : QDialog(&viewer), viewer_(viewer) {
    setObjectName("PixelCount");
    setWindowTitle("Count pixels");
    setModal(false);

    auto* rangeFrame = new QGroupBox("Specify color range to be counted", this);
    auto* grid = new QGridLayout(rangeFrame);
    // Two boxes share each grid row, so box i sits at row i/2. Its label is in column (i%2)*2 and
    // the box is in the next column. Red from and Red to therefore fill row 0, columns 0 to 3.
    for (int i = 0; i < 6; ++i) {
        auto* box = new QLineEdit(rangeFrame);
        box->setObjectName(kBounds[i].name);
        box->setMaxLength(3);
        box->setMaximumWidth(60);
        box->installEventFilter(this);
        bounds_[i] = box;
        auto* label = new QLabel(kBounds[i].label, rangeFrame);
        label->setBuddy(box);
        grid->addWidget(label, i / 2, (i % 2) * 2);
        grid->addWidget(box, i / 2, (i % 2) * 2 + 1);
    }
    presets_ = new QComboBox(rangeFrame);
    presets_->setObjectName("Presets");
    for (const auto& name : presetNames())
        presets_->addItem(QString::fromStdString(name));
    presets_->setCurrentIndex(0);
    grid->addWidget(new QLabel("Presets:", rangeFrame), 3, 0);
    grid->addWidget(presets_, 3, 1, 1, 3);
    // activated is emitted only for the user's choice, so the setCurrentIndex call inside
    // choosePreset does not call choosePreset again.
    connect(presets_, &QComboBox::activated, this, [this](int i) { choosePreset(static_cast<Preset>(i)); });

    auto* resultFrame = new QGroupBox("Count/percent of image", this);
    auto* results = new QGridLayout(resultFrame);
    count_ = new QLineEdit(resultFrame);
    count_->setObjectName("CountBox");
    percent_ = new QLineEdit(resultFrame);
    percent_->setObjectName("PercentBox");
    for (QLineEdit* box : {count_, percent_})
        box->setReadOnly(true);
    results->addWidget(new QLabel("Count", resultFrame), 0, 0);
    results->addWidget(count_, 0, 1);
    results->addWidget(new QLabel("Percent", resultFrame), 1, 0);
    results->addWidget(percent_, 1, 1);
    markColour_ = new QCheckBox("Mark Color", resultFrame);
    markColour_->setObjectName("MarkColor");
    results->addWidget(markColour_, 2, 0, 1, 2);
    hint_ = new QLabel(resultFrame);
    hint_->setObjectName("CountHint");
    hint_->setWordWrap(true);
    results->addWidget(hint_, 3, 0, 1, 2);

    auto* start = new QPushButton("Start Count", this);
    start->setObjectName("StartCount");
    // With no auto-default button, Enter in a bound box neither starts a count nor closes the
    // dialog.
    start->setAutoDefault(false);
    connect(start, &QPushButton::clicked, this, [this] { startCount(); });
    auto* exit = new QPushButton("Exit", this);
    exit->setObjectName("ExitButton");
    exit->setAutoDefault(false);
    connect(exit, &QPushButton::clicked, this, &QDialog::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(start);
    buttons->addStretch();
    buttons->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rangeFrame);
    layout->addWidget(resultFrame);
    layout->addLayout(buttons);
}

ColourRange PixelCount::range() const {
    // Each box goes through readBound, so an empty or non-numeric box counts as 0, and an
    // untouched dialog asks for pure black only.
    auto at = [this](int i) { return readBound(bounds_[i]->text().toStdString()); };
    return {at(0), at(1), at(2), at(3), at(4), at(5)};
}

void PixelCount::setRange(const ColourRange& r) {
    const int values[6] = {r.redFrom, r.redTo, r.greenFrom, r.greenTo, r.blueFrom, r.blueTo};
    for (int i = 0; i < 6; ++i)
        bounds_[i]->setText(QString::number(values[i]));
}

void PixelCount::choosePreset(Preset preset) {
    // The list is synced so that a call from code shows the same preset a user would pick.
    presets_->setCurrentIndex(int(preset));
    if (auto r = presetRange(preset)) setRange(*r);
}

PixelTally PixelCount::startCount() {
    const PixelTally t = viewer_.countPixels(range(), markColour_->isChecked());
    count_->setText(QString::fromStdString(imageviewer::countText(t.counted)));
    percent_->setText(QString::fromStdString(imageviewer::percentText(t)));
    const imageviewer::ColourRange r = range();
    // The hint appears only when nothing was counted. It tells an all-zero range, the default that
    // empty boxes give, apart from a set range that simply matches no pixel.
    const bool blackOnly = r == imageviewer::ColourRange{};
    hint_->setText(t.counted != 0 ? QString()
                   : blackOnly
                       ? QStringLiteral("No colour range is set (0 to 0 counts pure black only): pick a "
                                        "preset or type the bounds.")
                       : QStringLiteral("No pixel lies in this colour range: widen the bounds."));
    return t;
}

QString PixelCount::countText() const {
    return count_->text();
}
QString PixelCount::percentText() const {
    return percent_->text();
}

bool PixelCount::eventFilter(QObject* watched, QEvent* event) {
    // Entering a box selects its text, so typing replaces it.
    if (event->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, box, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

void PixelCount::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The dialog's centre is put on the screen's centre: with a 1920x1080 screen (centre 959,539)
    // and a 400x300 dialog (centre 199,149), it moves to (760,390).
    if (QScreen* s = screen()) move(s->geometry().center() - rect().center());
}

} // namespace vt::imageviewer
