/*
 * Shows one curve of the curve list in fourteen value boxes, hands every action to a
 * DataEntryRows, and copies its rows back into the widgets with show14. Typing in a box marks it
 * in edited_ and enables Apply. Apply, the spinners and Go To Depth all call store first, which
 * writes only the marked rows and emits stored with the change. Through the event filter, Enter
 * and the arrow keys move focus between boxes and scroll past the first or last row. The window
 * deletes itself when closed.
 */
#include "curves/data_entry_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "wellfile/error_log.h"
#include "wellfile/file_io.h"
#include "wellfile/numbers.h"
#include "widgets/dialog_habits.h"
#include "widgets/qt_text.h"

namespace vt::curves {

namespace {

// Auto-repeat lets a held spinner keep clicking, and each click stores and then moves again.
QToolButton* spinButton(Qt::ArrowType arrow, const char* name, const QString& tip) {
    auto* b = new QToolButton;
    b->setArrowType(arrow);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setAutoRepeat(true);
    return b;
}

} // namespace

DataEntry::DataEntry(WellModel& model, MessageSink& sink, DataEntryPositions& positions, QWidget* parent)
    : QWidget(parent, Qt::Window), model_(model), sink_(sink), rows_(model, positions) {
    setWindowTitle(QStringLiteral("Data Entry "));
    setAttribute(Qt::WA_DeleteOnClose);
    // The default prompt returns nothing when the dialog is cancelled, so goToDepth leaves the
    // position unchanged.
    askText = [this](const QString& prompt, const QString& proposed) -> std::optional<QString> {
        bool ok = false;
        const QString t =
            QInputDialog::getText(this, QStringLiteral("VT"), prompt, QLineEdit::Normal, proposed, &ok);
        if (!ok) return std::nullopt;
        return t;
    };

    curve_ = new QComboBox;
    curve_->setObjectName("Curve");
    curve_->setMinimumContentsLength(18);
    points_ = new QComboBox;
    points_->setObjectName("PointsPerLine");
    for (const char* t : kPointsPerLineItems)
        points_->addItem(QString::fromLatin1(t));
    points_->setEnabled(false);

    auto* grid = new QGridLayout;
    for (int i = 0; i < kDataEntryRows; ++i) {
        depths_[std::size_t(i)] = new QLabel;
        depths_[std::size_t(i)]->setMinimumWidth(70);
        depths_[std::size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* box = new QLineEdit;
        box->setObjectName(QStringLiteral("Value%1").arg(i));
        box->installEventFilter(this);
        qt::selectAllOnFocus(box);
        // textEdited fires only for typing, not for the setText calls in show14, so shown values
        // are never marked as changed.
        connect(box, &QLineEdit::textEdited, this, [this, i] {
            edited_[std::size_t(i)] = true;
            apply_->setEnabled(true);
        });
        values_[std::size_t(i)] = box;
        grid->addWidget(depths_[std::size_t(i)], i, 0);
        grid->addWidget(box, i, 1);
    }
    smallUp_ = spinButton(Qt::UpArrow, "SmallUp", QStringLiteral("One row up"));
    smallDown_ = spinButton(Qt::DownArrow, "SmallDown", QStringLiteral("One row down"));
    largeUp_ = spinButton(Qt::UpArrow, "LargeUp", QStringLiteral("Ten rows up"));
    largeDown_ = spinButton(Qt::DownArrow, "LargeDown", QStringLiteral("Ten rows down"));
    auto* spinners = new QVBoxLayout;
    spinners->addWidget(largeUp_);
    spinners->addWidget(smallUp_);
    spinners->addStretch();
    spinners->addWidget(smallDown_);
    spinners->addWidget(largeDown_);
    connect(smallUp_, &QToolButton::clicked, this, [this] { scroll(true, 1); });
    connect(smallDown_, &QToolButton::clicked, this, [this] { scroll(false, 1); });
    connect(largeUp_, &QToolButton::clicked, this, [this] { scroll(true, 10); });
    connect(largeDown_, &QToolButton::clicked, this, [this] { scroll(false, 10); });

    goTo_ = new QPushButton(QStringLiteral("Go To Depth"));
    exit_ = new QPushButton(QStringLiteral("Exit"));
    apply_ = new QPushButton(QStringLiteral("Apply"));
    for (QPushButton* b : {goTo_, exit_, apply_})
        b->setAutoDefault(false);
    goTo_->setEnabled(false);
    apply_->setEnabled(false);
    connect(goTo_, &QPushButton::clicked, this, &DataEntry::goToDepth);
    connect(exit_, &QPushButton::clicked, this, &QWidget::close);
    connect(apply_, &QPushButton::clicked, this, [this] {
        // Apply is greyed out before writing; the next edit enables it again.
        apply_->setEnabled(false);
        store();
    });

    auto* rowsAndSpinners = new QHBoxLayout;
    rowsAndSpinners->addLayout(grid);
    rowsAndSpinners->addLayout(spinners);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(goTo_);
    buttons->addWidget(exit_);
    buttons->addWidget(apply_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(curve_);
    layout->addWidget(points_);
    layout->addLayout(rowsAndSpinners);
    layout->addLayout(buttons);

    setGridEnabled(false);
    choices_ = buildCurveChoices(model_.curves);
    for (const auto& c : choices_.items)
        curve_->addItem(qt::fromUtf8(c.text));
    // These are connected after the list is filled, so adding items does not call chooseCurve; the
    // first curve is then chosen explicitly.
    connect(curve_, &QComboBox::currentIndexChanged, this, &DataEntry::chooseCurve);
    connect(points_, &QComboBox::currentIndexChanged, this, &DataEntry::choosePoints);
    if (curve_->count() > 0) chooseCurve(0);
    adjustSize();
    qt::centreOnScreen(this);
}

void DataEntry::setGridEnabled(bool on) {
    for (QLineEdit* b : values_)
        b->setEnabled(on);
    for (QToolButton* b : {smallUp_, smallDown_, largeUp_, largeDown_})
        b->setEnabled(on);
    points_->setEnabled(on);
    goTo_->setEnabled(on);
    if (!on) {
        // Texts and edit marks are cleared together, so a disabled grid leaves nothing for a later
        // store to write.
        for (std::size_t i = 0; i < values_.size(); ++i) {
            values_[i]->clear();
            depths_[i]->clear();
        }
        edited_ = {};
    }
}

void DataEntry::chooseCurve(int item) {
    // currentIndexChanged passes -1 when the list has no current item.
    if (item < 0 || item >= int(choices_.items.size())) return;
    const CurveChoice& c = choices_.items[std::size_t(item)];
    const int samples = model_.curves.property(c.catalogueIndex).samplesPerLine();
    const auto choice = rows_.chooseCurve(item, c.extension, samples, qt::toUtf8(logWord));
    if (!choice.ok) {
        setGridEnabled(false);
        sink_.message(choice.message);
        return;
    }
    {
        // Blocking the signal keeps choosePoints from restoring and displaying a second time for
        // the item the curve itself selects.
        const QSignalBlocker block(points_);
        points_->setCurrentIndex(choice.pointsItem);
    }
    // A depth given to showDepth wins over the position remembered for this curve.
    if (startDepth_) rows_.goToDepth(*startDepth_);
    setGridEnabled(true);
    show14();
}

void DataEntry::showDepth(double depth) {
    // The depth is kept even without a curve, so the first curve chosen later opens at it.
    startDepth_ = depth;
    if (!rows_.hasCurve()) return;
    rows_.goToDepth(depth);
    show14();
}

void DataEntry::choosePoints(int item) {
    // Typed but unapplied values are not stored here or in chooseCurve; show14 replaces their text
    // and clears their marks.
    if (!rows_.hasCurve() || item < 0) return;
    rows_.choosePoints(item);
    show14();
}

void DataEntry::show14() {
    showing_ = true;
    for (int i = 0; i < kDataEntryRows; ++i) {
        const auto& r = rows_.rows()[std::size_t(i)];
        depths_[std::size_t(i)]->setText(qt::fromUtf8(r.depth));
        values_[std::size_t(i)]->setText(qt::fromUtf8(r.value));
        values_[std::size_t(i)]->setEnabled(r.inFile);
    }
    // The shown values now match the file, so no row counts as changed.
    edited_ = {};
    showing_ = false;
}

void DataEntry::store() {
    if (!rows_.hasCurve()) return;
    DataEntryRows::Edits edits;
    // Only marked rows get text. The others stay empty, and store leaves their samples alone.
    for (int i = 0; i < kDataEntryRows; ++i)
        if (edited_[std::size_t(i)]) edits[std::size_t(i)] = qt::toUtf8(values_[std::size_t(i)]->text());
    // Marks are cleared before writing. After an IoError the typed text stays in the boxes but is
    // not written again unless it is edited again.
    edited_ = {};
    try {
        const Change c = rows_.store(edits);
        show14(); // the stored values as they now are (rounded)
        // stored is not emitted when nothing was written.
        if (!c.empty()) emit stored(c);
    } catch (const IoError& e) {
        writeErrorLog("DataEntry.Store", 0, e.what());
        sink_.message(std::string("The values could not be written: ") + e.what());
    }
}

void DataEntry::reload() {
    if (!rows_.hasCurve()) return;
    rows_.display();
    show14();
}

void DataEntry::scroll(bool up, int rows) {
    if (!rows_.hasCurve()) return;
    // Edits in the visible rows are written before the rows move away from them.
    store();
    if (up)
        rows_.scrollUp(rows);
    else
        rows_.scrollDown(rows);
    show14();
}

void DataEntry::goToDepth() {
    if (!rows_.hasCurve()) return;
    // Edits are stored before the prompt, so cancelling it still keeps what was typed; the
    // proposed depth is the log start.
    store();
    const auto answer =
        askText(QStringLiteral("Enter depth to go to"), qt::fromUtf8(shortestNumber(model_.start())));
    if (!answer) return;
    rows_.goToDepth(readLeadingNumber(qt::toUtf8(*answer)));
    show14();
}

bool DataEntry::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    // For any other watched object, std::find yields the end of values_, which makes row equal to
    // kDataEntryRows.
    const int row = int(std::find(values_.begin(), values_.end(), watched) - values_.begin());
    if (row >= kDataEntryRows) return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
        // On the last row, or above a box past the end of the file, the grid scrolls down one row
        // instead. Focus stays in the same box, which now shows the value that was one row lower.
        if (row + 1 < kDataEntryRows && values_[std::size_t(row + 1)]->isEnabled()) {
            values_[std::size_t(row + 1)]->setFocus();
        } else {
            scroll(false, 1);
            values_[std::size_t(row)]->setFocus();
            values_[std::size_t(row)]->selectAll();
        }
        // Returning true consumes the key, so the line edit does not handle it as well.
        return true;
    }
    if (key == Qt::Key_Up) {
        if (row > 0) {
            values_[std::size_t(row - 1)]->setFocus();
        } else {
            // On the top row the grid scrolls up one row, and scroll stores pending edits first.
            scroll(true, 1);
            values_[0]->selectAll();
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vt::curves
