/*
 * Builds the modal Delete Range dialog: up to eight curve boxes taken from the displayed curves in
 * log list order, a box for each erase kind, two depth boxes and three buttons. curves_[i] holds
 * the extension behind curveBoxes_[i]. pressApply confirms first, then builds an EraseRequest from
 * the boxes and runs eraseRange on the model. It either shows the failure message or emits erased
 * with the change. OK runs pressApply and then closes, whatever the outcome.
 */
#include "curves/range_eraser_dialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "wellfile/file_names.h"
#include "wellfile/numbers.h"
#include "wellfile/text_fields.h"
#include "widgets/dialog_habits.h"
#include "widgets/qt_text.h"

namespace vt::curves {

DeleteRange::DeleteRange(WellModel& model, MessageSink& sink, QWidget* parent)
    : QDialog(parent), model_(model), sink_(sink) {
    setWindowTitle(QStringLiteral("Delete Range"));
    setModal(true);

    auto* curves = new QGroupBox(QStringLiteral("Curves"));
    auto* curveLayout = new QVBoxLayout(curves);
    for (const auto& e : model_.curves.logList.curves()) {
        const CurvePropertyRecord& p = model_.curves.property(e.catalogueIndex);
        // Curves that are not displayed are skipped, and once all eight boxes are taken every
        // later entry is skipped too.
        if (!p.displayed() || curves_.size() == curveBoxes_.size()) continue;
        std::string caption = e.extension;
        // A curve whose extension contains CUSTOM in any letter case gets its cleaned label after
        // the extension.
        if (toUpperAscii(e.extension).find("CUSTOM") != std::string::npos)
            caption += " " + cleanText(p.label());
        curves_.push_back(e.extension);
        // The box index matches the index in curves_, and pressApply relies on this to map checked
        // boxes to extensions.
        curveBoxes_[curves_.size() - 1] = new QCheckBox(qt::fromUtf8(caption));
    }
    // Unused slots get hidden boxes, so curveBox(n) never returns null and pressApply can read
    // every box.
    for (auto& box : curveBoxes_) {
        if (!box) {
            box = new QCheckBox;
            box->hide();
        }
        curveLayout->addWidget(box);
    }
    auto* kinds = new QGroupBox(QStringLiteral("Depth records"));
    auto* kindLayout = new QGridLayout(kinds);
    for (const auto& k : eraseKinds()) {
        auto* box = new QCheckBox(qt::fromUtf8(k.caption));
        const int n = int(k.kind);
        kindBoxes_[std::size_t(n)] = box;
        // The kind boxes go down seven rows and then into the next column. For example, kind 8
        // (SneiderIndex) lands in row 1, column 1.
        kindLayout->addWidget(box, n % 7, n / 7);
    }
    from_ = new QLineEdit;
    to_ = new QLineEdit;
    from_->setObjectName("FromDepth");
    to_->setObjectName("ToDepth");
    for (QLineEdit* box : {from_, to_})
        qt::selectAllOnFocus(box);
    auto* depths = new QFormLayout;
    depths->addRow(QStringLiteral("From Depth"), from_);
    depths->addRow(QStringLiteral("To Depth"), to_);

    ok_ = new QPushButton(QStringLiteral("OK"));
    cancel_ = new QPushButton(QStringLiteral("Cancel"));
    apply_ = new QPushButton(QStringLiteral("Apply"));
    for (QPushButton* b : {ok_, cancel_, apply_})
        b->setAutoDefault(false);
    connect(apply_, &QPushButton::clicked, this, &DeleteRange::pressApply);
    // OK closes the dialog even when pressApply was declined or failed.
    connect(ok_, &QPushButton::clicked, this, [this] {
        pressApply();
        accept();
    });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    buttons->addWidget(apply_);

    auto* top = new QHBoxLayout;
    top->addWidget(curves);
    top->addWidget(kinds);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(depths);
    layout->addLayout(buttons);
    adjustSize();
    qt::centreOnScreen(this);
}

void DeleteRange::pressApply() {
    // If the user declines, nothing is read from the boxes and nothing is written.
    if (!sink_.askYesNo(kEraseQuestion)) return;
    EraseRequest r;
    // The depths are read leniently, taking only a leading number; out-of-range values are caught
    // by eraseRangeChange.
    r.fromBox = readLeadingNumber(qt::toUtf8(from_->text()));
    r.toBox = readLeadingNumber(qt::toUtf8(to_->text()));
    for (std::size_t i = 0; i < curves_.size(); ++i)
        if (curveBoxes_[i]->isChecked()) r.curves.push_back(curves_[i]);
    for (std::size_t k = 0; k < kindBoxes_.size(); ++k)
        r.kinds[k] = kindBoxes_[k]->isChecked();
    // eraseRange writes through the default disk file operations.
    const EraseOutcome out = eraseRange(model_, r);
    if (!out.done) {
        sink_.message(out.message);
        return;
    }
    // erased is emitted only when the change holds a write, so an empty change never reaches the
    // undo list.
    if (!out.change.empty()) emit erased(out.change);
}

} // namespace vt::curves
