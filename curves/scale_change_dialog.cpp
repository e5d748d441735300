/*
 * Builds the modal ScaleChange dialog around model_'s curve property records. The file mode is
 * fixed at construction. readWhole_ comes from reloading the intervals once, and it gates every
 * later save. choices_ maps combo index item_ to a catalogue record. Add and Delete edit that
 * record in memory through the functions in scale_change.h, then save and refill the list. A save
 * emits scalesSaved only when a file was written.
 */
#include "curves/scale_change_dialog.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "curves/curve_attributes.h"
#include "wellfile/error_log.h"
#include "wellfile/file_io.h"
#include "widgets/dialog_habits.h"
#include "widgets/qt_text.h"

namespace vt::curves {

ScaleChange::ScaleChange(WellModel& model, MessageSink& sink, QWidget* parent)
    : QDialog(parent), model_(model), sink_(sink), mode_(scaleFileMode(model.paths)) {
    setWindowTitle(QStringLiteral("ScaleChange"));
    setModal(true);
    variable_ = new QComboBox;
    variable_->setObjectName("Variable");
    variable_->setMinimumContentsLength(18);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The caption spacing lines up with 65-character fixed-font rows: "From" plus 21 blanks and
    // "To" plus 23 blanks each take 25 columns, matching the 15-wide field plus the 10-blank gap.
    auto* captions = new QLabel(QStringLiteral("From") + QString(21, ' ') + QStringLiteral("To") +
                                QString(23, ' ') + QStringLiteral("Scale"));
    captions->setFont(fixed);
    list_ = new QListWidget;
    list_->setFont(fixed);
    // The list is 72 characters wide, so each 65-character row fits.
    list_->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance(QString(72, 'x')));
    from_ = new QLineEdit;
    to_ = new QLineEdit;
    low_ = new QLineEdit;
    high_ = new QLineEdit;
    auto* boxes = new QFormLayout;
    boxes->addRow(QStringLiteral("From:"), from_);
    boxes->addRow(QStringLiteral("To:"), to_);
    boxes->addRow(QStringLiteral("Scale Low:"), low_);
    boxes->addRow(QStringLiteral("Scale High:"), high_);
    for (QLineEdit* box : {from_, to_, low_, high_})
        qt::selectAllOnFocus(box);

    auto* buttons = new QHBoxLayout;
    // Each button is found again by its caption through button(), so these captions and the later
    // lookups must match exactly.
    for (const char* caption : {"Add", "Delete", "OK", "Cancel", "Apply"}) {
        auto* b = new QPushButton(QString::fromLatin1(caption));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        buttons_.append(b);
    }
    connect(button("Add"), &QPushButton::clicked, this, &ScaleChange::pressAdd);
    connect(button("Delete"), &QPushButton::clicked, this, &ScaleChange::pressDelete);
    connect(button("Apply"), &QPushButton::clicked, this, &ScaleChange::pressApply);
    connect(button("OK"), &QPushButton::clicked, this, [this] {
        save();
        accept();
    });
    connect(button("Cancel"), &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    auto* variableRow = new QFormLayout;
    variableRow->addRow(QStringLiteral("Variable"), variable_);
    layout->addLayout(variableRow);
    layout->addWidget(captions);
    layout->addWidget(list_);
    layout->addLayout(boxes);
    layout->addLayout(buttons);

    choices_ = buildCurveChoices(model_.curves);
    for (const auto& c : choices_.items)
        variable_->addItem(qt::fromUtf8(c.text));
    std::string problem;
    // Intervals are reloaded before the first selection, so the list shows what the file holds.
    readWhole_ = reloadScaleIntervals(mode_, model_.paths, model_.curves, problem);
    if (!readWhole_) sink_.message(kPropertiesNotSaved);
    // The connection is made after the items are added, so filling an empty combo cannot select a
    // curve before the reload.
    connect(variable_, &QComboBox::currentIndexChanged, this, &ScaleChange::selectVariable);
    if (variable_->count() > 0) selectVariable(0);
    adjustSize();
    qt::centreOnScreen(this);
}

QPushButton* ScaleChange::button(const QString& caption) const {
    for (QPushButton* b : buttons_)
        if (b->text() == caption) return b;
    // An unknown caption yields null.
    return nullptr;
}

CurvePropertyRecord* ScaleChange::record() {
    // Null when no curve is chosen, for example when item_ is still −1.
    if (item_ < 0 || item_ >= int(choices_.items.size())) return nullptr;
    return &model_.curves.property(choices_.items[std::size_t(item_)].catalogueIndex);
}

void ScaleChange::selectVariable(int item) {
    item_ = item;
    // Changing the curve resets From and To to the log's bounds; Scale Low and Scale High keep
    // their text.
    const ScaleBoxes b = scaleBoxesForLog(model_);
    from_->setText(qt::fromUtf8(b.from));
    to_->setText(qt::fromUtf8(b.to));
    refill();
}

void ScaleChange::refill() {
    list_->clear();
    if (CurvePropertyRecord* rec = record())
        for (const auto& row : scaleRows(*rec))
            list_->addItem(qt::fromUtf8(row));
}

bool ScaleChange::save() {
    // After a partial read, no save happens for the rest of the dialog's life, so a partly read
    // file is never written over.
    if (!readWhole_) return false;
    try {
        saveScaleIntervals(mode_, model_);
    } catch (const IoError& e) {
        writeErrorLog("ScaleChange.Save", 0, e.what());
        sink_.message(std::string("The scale intervals could not be written: ") + e.what());
        return false;
    }
    // In mode None nothing is written, so no redraw is signalled.
    if (mode_ != ScaleFileMode::None) emit scalesSaved();
    return true;
}

void ScaleChange::pressAdd() {
    CurvePropertyRecord* rec = record();
    const std::string ext = rec ? choices_.items[std::size_t(item_)].extension : std::string();
    const ScaleBoxes in{qt::toUtf8(from_->text()), qt::toUtf8(to_->text()), qt::toUtf8(low_->text()),
                        qt::toUtf8(high_->text())};
    const ScaleAdd out = addScaleInterval(rec, ext, in, model_);
    // The boxes show the rounded values even when Add fails.
    from_->setText(qt::fromUtf8(out.boxes.from));
    to_->setText(qt::fromUtf8(out.boxes.to));
    low_->setText(qt::fromUtf8(out.boxes.low));
    high_->setText(qt::fromUtf8(out.boxes.high));
    if (!out.message.empty()) sink_.message(out.message);
    if (!out.added) return;
    save();
    refill();
}

void ScaleChange::pressDelete() {
    CurvePropertyRecord* rec = record();
    const int row = list_->currentRow();
    if (!rec || row < 0) return;
    // The list row starts at 0 and the slot at 1.
    if (!deleteScaleInterval(*rec, row + 1)) return;
    refill();
    save();
    // After the deletion, the user is warned about any depths left without a scale.
    const std::string gap = scaleGapMessage(*rec, choices_.items[std::size_t(item_)].extension, model_);
    if (!gap.empty()) sink_.message(gap);
}

void ScaleChange::pressApply() {
    // Apply saves without closing the dialog.
    save();
}

} // namespace vt::curves
