/*
 * The modal "Data Curve Attributes" dialog. It shows the record of the chosen curve in its
 * controls and stores the controls back when another curve is picked, on Apply and on OK. Opening
 * the dialog reloads the properties first, then fills the curve list and shows its first item.
 * pressApply stores the record, rebuilds the list and reselects the curve at its new place. It
 * sets busy_ so that selectCurve neither stores nor shows again. The line and fill pickers each
 * keep a shown flag and a touched flag, so that a style number a picker could not show is stored
 * unchanged. The colour box writes into the record directly and can print a colour sample.
 */
#include "curves/curve_attributes_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "controls/fillpick/hatch_pattern.h"
#include "controls/linepick/line_styles.h"
#include "widgets/dialog_habits.h"
#include "widgets/qt_text.h"

namespace vt::curves {

// The colour box: the curve's colour, and when the colour is the record's
// own, "Dbl Click" and "me" in bold in the complementary colour.
class CurveColourBox : public QWidget {
public:
    explicit CurveColourBox(QWidget* parent) : QWidget(parent) {
        // Fixed size, with a bold 7-point font for the two text lines.
        setFixedSize(60, 27);
        setObjectName("colourBox");
        QFont f = font();
        f.setPointSizeF(7);
        f.setBold(true);
        setFont(f);
    }
    QColor colour;
    std::function<void()> onDoubleClick, onRightPress;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), colour);
        p.setPen(Qt::black);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        // A disabled box shows only the colour. showColour disables the box when the colour is not
        // the record's own.
        if (!isEnabled()) return;
        // The text uses the complement of each channel: red (255, 0, 0) gives cyan text (0, 255,
        // 255).
        p.setPen(QColor(255 - colour.red(), 255 - colour.green(), 255 - colour.blue()));
        p.drawText(QPoint(1, 10), QStringLiteral("Dbl Click"));
        p.drawText(QPoint(17, 20), QStringLiteral("me"));
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && onDoubleClick) onDoubleClick();
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::RightButton && onRightPress) onRightPress();
    }
};

namespace {

QFont pickerFont() {
    // The prompt font given to both style pickers.
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    return f;
}

} // namespace

void printColourSampleJob(const QColor& colour) {
    // A printer object of its own: a sample never ends a document that the
    // plot dialog may be building on another printer object.
    QPrinter printer(QPrinterInfo::defaultPrinter());
    QPainter p;
    // When the default printer cannot be started, nothing is printed and nothing is said.
    if (!p.begin(&printer)) return;
    const double dpi = printer.resolution();
    // A bar 72 printer pixels thick, from half an inch to one and a half inches across. Flat caps
    // keep it exactly one inch long.
    p.setPen(QPen(colour, 72, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(0.5 * dpi, 0.5 * dpi), QPointF(1.5 * dpi, 0.5 * dpi));
    p.end();
}

DataCurveAttributes::DataCurveAttributes(WellModel& model, MessageSink& sink, CurveColourLookup colours,
                                         QWidget* parent)
    : QDialog(parent), model_(model), sink_(sink), colours_(std::move(colours)) {
    setWindowTitle(QStringLiteral("Data Curve Attributes"));
    setModal(true);
    // A cancelled colour dialog returns an invalid colour, so the preset is kept.
    chooseColour = [this](const QColor& preset) {
        const QColor c = QColorDialog::getColor(preset, this, QString(), QColorDialog::DontUseNativeDialog);
        return c.isValid() ? c : preset;
    };
    printColourSample = printColourSampleJob;

    auto* select = new QGroupBox(QStringLiteral("Select"));
    auto* selectLayout = new QFormLayout(select);
    track_ = new QComboBox;
    track_->setObjectName("Track");
    for (const char* t : kTrackItems)
        track_->addItem(QString::fromLatin1(t));
    curve_ = new QComboBox;
    curve_->setObjectName("Curve");
    curve_->setMinimumContentsLength(18);
    selectLayout->addRow(QStringLiteral("Track:"), track_);
    selectLayout->addRow(QStringLiteral("Curve:"), curve_);

    auto* variable = new QGroupBox(QStringLiteral("Variable"));
    auto* variableLayout = new QVBoxLayout(variable);
    linear_ = new QRadioButton(QStringLiteral(" Linear"));
    logarithmic_ = new QRadioButton(QStringLiteral(" Logarithmic"));
    wrap_ = new QCheckBox(QStringLiteral("Wrap Curve"));
    plotAnnotation_ = new QCheckBox(QStringLiteral("Plot Annotation"));
    plot_ = new QCheckBox(QStringLiteral(" Plot This Variable"));
    for (QWidget* w : std::initializer_list<QWidget*>{linear_, logarithmic_, wrap_, plotAnnotation_, plot_})
        variableLayout->addWidget(w);
    // Plot Annotation stays hidden. Wrap is enabled only when the reload finds .DBProp.
    plotAnnotation_->hide();
    wrap_->setEnabled(false);

    auto* attributes = new QGroupBox(QStringLiteral("Curve Attributes"));
    auto* grid = new QGridLayout(attributes);
    label_ = new QLineEdit;
    label_->setObjectName("PrintLabel");
    units_ = new QLineEdit;
    units_->setObjectName("Units");
    graphType_ = new QComboBox;
    for (const char* t : kGraphTypeItems)
        graphType_->addItem(QString::fromLatin1(t));
    samples_ = new QComboBox;
    for (const char* t : kSamplesPerLineItems)
        samples_->addItem(QString::fromLatin1(t));
    lineStyle_ = new LineStyles;
    lineStyle_->setPrompt(QStringLiteral("Line Style: "));
    lineStyle_->setLabelFont(pickerFont());
    fillStyle_ = new HatchPattern;
    fillStyle_->setPrompt(QStringLiteral("Fill Style:  "));
    fillStyle_->setLabelFont(pickerFont());
    grid->addWidget(new QLabel(QStringLiteral("Print label:")), 0, 0);
    grid->addWidget(label_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Units:")), 1, 0);
    grid->addWidget(units_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Graph Type:")), 2, 0);
    grid->addWidget(graphType_, 2, 1);
    grid->addWidget(lineStyle_, 3, 0, 1, 2);
    grid->addWidget(fillStyle_, 4, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Samples per line:")), 5, 0);
    grid->addWidget(samples_, 5, 1);
    auto* modeGroup = new QButtonGroup(this);
    const char* modeCaptions[] = {"Plot Maximum value", "Plot Average", "Plot Each"};
    for (int i = 0; i < 3; ++i) {
        modes_[i] = new QRadioButton(QString::fromLatin1(modeCaptions[i]));
        // Button ids 1 to 3 match the plot mode numbers, and modes_[i] holds mode i + 1.
        modeGroup->addButton(modes_[i], i + 1);
        grid->addWidget(modes_[i], 6 + i, 0, 1, 2);
    }
    colour_ = new CurveColourBox(this);
    colour_->setEnabled(false);
    colour_->onDoubleClick = [this] { colourDoubleClicked(); };
    colour_->onRightPress = [this] { colourRightPressed(); };
    grid->addWidget(colour_, 9, 0);

    ok_ = new QPushButton(QStringLiteral("OK"));
    cancel_ = new QPushButton(QStringLiteral("Cancel"));
    apply_ = new QPushButton(QStringLiteral("Apply"));
    ok_->setAutoDefault(false);
    apply_->setAutoDefault(false);
    cancel_->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    buttons->addWidget(apply_);

    auto* left = new QVBoxLayout;
    left->addWidget(select);
    left->addWidget(variable);
    left->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(attributes);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    for (QLineEdit* box : {label_, units_})
        qt::selectAllOnFocus(box);
    // Any click on a picker marks it touched, so its selection is stored even if the stored number
    // could not be shown.
    connect(lineStyle_, &LineStyles::Click, this, [this] { lineTouched_ = true; });
    connect(fillStyle_, &HatchPattern::Click, this, [this] { fillTouched_ = true; });
    connect(ok_, &QPushButton::clicked, this, &DataCurveAttributes::pressOk);
    connect(apply_, &QPushButton::clicked, this, &DataCurveAttributes::pressApply);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    // Opening: the properties read again, so edits never saved are dropped.
    const PropertyReload reload = reloadCurveProperties(model_.paths, model_.curves);
    if (reload.hasProperties) wrap_->setEnabled(true);
    readWhole_ = reload.readWhole;
    if (!readWhole_) sink_.message(kPropertiesNotSaved);
    fillChoices();
    connect(curve_, &QComboBox::currentIndexChanged, this, &DataCurveAttributes::selectCurve);
    // Adding the first item already made index 0 current while the signals were blocked, so
    // setCurrentIndex emits nothing and selectCurve is called directly.
    if (curve_->count() > 0) {
        curve_->setCurrentIndex(0);
        selectCurve(0);
    }
    adjustSize();
    qt::centreOnScreen(this);
}

QRadioButton* DataCurveAttributes::plotModeOption(int mode) const {
    // Modes outside 1 to 3 give nullptr.
    return mode >= 1 && mode <= 3 ? modes_[mode - 1] : nullptr;
}

QWidget* DataCurveAttributes::colourBox() const {
    return colour_;
}

void DataCurveAttributes::fillChoices() {
    // Signals are blocked so that clearing and refilling the list never calls selectCurve.
    const QSignalBlocker block(curve_);
    choices_ = buildCurveChoices(model_.curves);
    curve_->clear();
    for (const auto& c : choices_.items)
        curve_->addItem(qt::fromUtf8(c.text));
}

void DataCurveAttributes::selectCurve(int item) {
    // previousItem_ is recorded even when the call returns at once because of busy_.
    previousItem_ = item_;
    if (busy_) return;
    if (item < 0 || item >= int(choices_.items.size())) return;
    // The curve being left is stored first, so its edits are kept when the selection moves.
    if (position_ > 0) storeCurve();
    item_ = item;
    position_ = choices_.items[std::size_t(item)].position;
    showCurve();
    showColour();
    // pressApply then stores the record just shown, with its values normalised, and reselects the
    // curve at its place in the rebuilt list.
    pressApply();
}

void DataCurveAttributes::showCurve() {
    const int ci = model_.curves.logList.entries[std::size_t(position_)].catalogueIndex;
    const AttributeForm f = showCurveAttributes(model_.curves.property(ci), choices_.eightDisplayed);
    // An index of -1 clears the list's selection for a damaged track number.
    track_->setCurrentIndex(f.track);
    label_->setText(qt::fromUtf8(f.label));
    (f.linear ? linear_ : logarithmic_)->setChecked(true);
    units_->setText(qt::fromUtf8(f.units));
    graphType_->setCurrentIndex(f.graphType);
    // lineShown_ is false when the picker could not select the stored number.
    lineShown_ = lineStyle_->setSelectedIndex(f.lineStyle);
    samples_->setCurrentIndex(f.samplesPerLine);
    plot_->setChecked(f.plot);
    plot_->setEnabled(f.plotEnabled);
    // showCurveAttributes always gives a mode from 1 to 3, so this index is valid.
    modes_[f.plotMode - 1]->setChecked(true);
    wrap_->setChecked(f.wrap);
    fillShown_ = fillStyle_->setSelectedIndex(f.fillStyle);
    plotAnnotation_->setChecked(f.plotAnnotation);
    // The touched flags start again for each curve shown.
    lineTouched_ = fillTouched_ = false;
}

AttributeForm DataCurveAttributes::formFromControls() const {
    AttributeForm f;
    f.track = track_->currentIndex();
    f.label = qt::toUtf8(label_->text());
    f.linear = linear_->isChecked();
    f.units = qt::toUtf8(units_->text());
    f.graphType = graphType_->currentIndex();
    // A picker that could not show the stored style (a damaged number) and
    // was not touched keeps that number.
    f.lineStyle = lineShown_ || lineTouched_ ? lineStyle_->SelectedIndex() : -1;
    f.samplesPerLine = samples_->currentIndex();
    f.plot = plot_->isChecked();
    // No checked button, or the first button checked, gives mode 1.
    f.plotMode = modes_[1]->isChecked() ? 2 : modes_[2]->isChecked() ? 3 : 1;
    f.wrap = wrap_->isChecked();
    f.fillStyle = fillShown_ || fillTouched_ ? fillStyle_->SelectedIndex() : -1;
    f.plotAnnotation = plotAnnotation_->isChecked();
    return f;
}

bool DataCurveAttributes::storeCurve() {
    const AttributeStore st = storeCurveAttributes(model_, position_, formFromControls(), readWhole_);
    if (!st.stored) {
        // kPropertiesNotSaved is not repeated here, because it was said when the dialog opened.
        if (!st.message.empty() && st.message != kPropertiesNotSaved) sink_.message(st.message);
        // Only the display limit returns false, which keeps OK from closing the dialog. A failed
        // write shows its message and returns true.
        return st.message != kTooManyDisplayed;
    }
    emit gridsChosen(st.leftLogarithmic, st.rightLogarithmic);
    if (st.written) emit propertiesStored();
    return true;
}

void DataCurveAttributes::showColour() {
    const auto& e = model_.curves.logList.entries[std::size_t(position_)];
    const std::int32_t field = model_.curves.property(e.catalogueIndex).colour();
    // The field is read as 0x00BBGGRR: red is the low byte, so 0x0000FF gives pure red.
    CurveColourChoice c{QColor(field & 0xFF, (field >> 8) & 0xFF, (field >> 16) & 0xFF), true};
    // When colours_ is set, it replaces this colour and decides whether the colour counts as the
    // record's own.
    if (colours_) c = colours_(e.extension, field);
    colour_->colour = c.colour;
    colour_->setEnabled(c.fromRecord);
    colour_->update();
}

void DataCurveAttributes::colourDoubleClicked() {
    // Only a colour from the record, with a curve selected, can be changed.
    if (!colour_->isEnabled() || position_ <= 0) return;
    const QColor c = chooseColour(colour_->colour);
    colour_->colour = c;
    colour_->update();
    // Into the record now; the file gets it with the next store.
    const int ci = model_.curves.logList.entries[std::size_t(position_)].catalogueIndex;
    // The record changes now, and the colour reaches the file with the next store.
    model_.curves.property(ci).setColour(CurvePropertyRecord::rgb(c.red(), c.green(), c.blue()));
}

void DataCurveAttributes::colourRightPressed() {
    if (!colour_->isEnabled()) return;
    // The sample is printed only after a yes and when a print callback is set.
    if (sink_.askYesNo("Do you want a sample of this color on the printer?") && printColourSample)
        printColourSample(colour_->colour);
}

void DataCurveAttributes::pressApply() {
    // While busy_ is set, the selectCurve call below neither stores nor shows.
    busy_ = true;
    if (position_ > 0) {
        storeCurve();
        fillChoices();
        // Selected at its new place (a curve switched on or off changes group);
        // with the busy flag set this neither stores nor shows.
        const int at = choices_.indexOfPosition(position_);
        {
            const QSignalBlocker block(curve_);
            curve_->setCurrentIndex(at);
        }
        selectCurve(at);
        // item_ is set here because selectCurve returned before it could set it.
        item_ = at;
    }
    busy_ = false;
}

void DataCurveAttributes::pressOk() {
    // OK closes the dialog when no curve is selected, or when the store was not refused for the
    // display limit.
    if (position_ > 0 && !storeCurve()) return; // a ninth displayed curve: the dialog stays
    accept();
}

} // namespace vt::curves
