/*
 * A non-modal dialog edits a well folder's annotations in a collection read when it opens. Add,
 * Apply and Delete change only that collection in memory, and OK writes it back before closing.
 * refresh rebuilds the list sorted by start depth and limited to the chosen curve, and rows_ maps
 * each list row to its collection position. A click in the list copies that annotation into the
 * boxes. The dialog deletes itself when closed, and done empties the collection however it ends.
 */
#include "editing/annotate_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "wellfile/error_log.h"
#include "wellfile/file_io.h"
#include "wellfile/file_names.h"
#include "wellfile/numbers.h"
#include "wellfile/text_fields.h"
#include "widgets/dialog_habits.h"
#include "widgets/qt_text.h"

namespace vt::editing {

AnnotateDialog::AnnotateDialog(const std::filesystem::path& wellDirectory, MessageSink& sink, QWidget* parent)
    : QDialog(parent), wellDirectory_(wellDirectory), sink_(sink) {
    setWindowTitle(QStringLiteral("Annotation details"));
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);

    auto* frame = new QGroupBox(QStringLiteral("Annotation"));
    list_ = new QListWidget;
    list_->setObjectName("lstAllAnnot");
    // The filter sits on the viewport because mouse events on the items arrive there, not at the
    // list widget; eventFilter uses it to show the clicked annotation.
    list_->viewport()->installEventFilter(this);
    curve_ = new QComboBox;
    curve_->setObjectName("cmbCurve");
    type_ = new QComboBox;
    type_->setObjectName("cmbAnnotationType");
    from_ = new QLineEdit;
    to_ = new QLineEdit;
    base_ = new QLineEdit;
    top_ = new QLineEdit;
    from_->setObjectName("txtFrom");
    to_->setObjectName("txtTo");
    base_->setObjectName("txtBase");
    top_->setObjectName("txtTop");
    for (QLineEdit* box : {from_, to_, base_, top_})
        qt::selectAllOnFocus(box);
    auto* boxes = new QFormLayout;
    boxes->addRow(QStringLiteral("Curve:"), curve_);
    boxes->addRow(QStringLiteral("Annotation Type"), type_);
    boxes->addRow(QStringLiteral("From Depth"), from_);
    boxes->addRow(QStringLiteral("To Depth"), to_);
    boxes->addRow(QStringLiteral("Base "), base_);
    boxes->addRow(QStringLiteral("Top "), top_);
    auto* frameButtons = new QHBoxLayout;
    auto* bottom = new QHBoxLayout;
    // Add, Delete and Apply go in the row under the boxes, and OK and Cancel go in the bottom row.
    // button() finds each one by this caption text, so renaming a caption here breaks its connect
    // below.
    for (const char* caption : {"Add", "Delete", "Apply", "OK", "Cancel"}) {
        auto* b = new QPushButton(QString::fromLatin1(caption));
        b->setAutoDefault(false);
        buttons_.append(b);
        (buttons_.size() <= 3 ? frameButtons : bottom)->addWidget(b);
    }
    auto* frameLayout = new QHBoxLayout(frame);
    frameLayout->addWidget(list_);
    auto* right = new QVBoxLayout;
    right->addLayout(boxes);
    right->addLayout(frameButtons);
    frameLayout->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(bottom);

    connect(button("Add"), &QPushButton::clicked, this, &AnnotateDialog::pressAdd);
    connect(button("Delete"), &QPushButton::clicked, this, &AnnotateDialog::pressDelete);
    connect(button("Apply"), &QPushButton::clicked, this, &AnnotateDialog::pressApply);
    connect(button("OK"), &QPushButton::clicked, this, &AnnotateDialog::pressOk);
    connect(button("Cancel"), &QPushButton::clicked, this, &QDialog::reject);

    // A read failure is logged and told to the sink, but the dialog still opens with whatever the
    // collection holds.
    try {
        annotations_.getAllData(wellDirectory_);
    } catch (const IoError& e) {
        writeErrorLog("frmAnnotate.Form_Load", 0, e.what());
        sink_.message(std::string("The annotations could not be read: ") + e.what());
    }
    for (const char* c : kAnnotationCurves)
        curve_->addItem(QString::fromLatin1(c));
    for (const char* t : kAnnotationTypes)
        type_->addItem(QString::fromLatin1(t));
    curve_->setCurrentIndex(0);
    // No type is chosen at first, so completeEntry refuses Add and Apply until the user picks one.
    type_->setCurrentIndex(-1);
    // These are connected only after the combos are filled, so filling them fires neither slot
    // before the explicit refresh below.
    connect(curve_, &QComboBox::currentIndexChanged, this, &AnnotateDialog::refresh);
    connect(type_, &QComboBox::currentIndexChanged, this, &AnnotateDialog::chooseType);
    refresh();
    adjustSize();
    qt::centreOnScreen(this);
}

QPushButton* AnnotateDialog::button(const QString& caption) const {
    for (QPushButton* b : buttons_)
        if (b->text() == caption) return b;
    return nullptr;
}

void AnnotateDialog::refresh() {
    list_->clear();
    rows_.clear();
    if (annotations_.count() == 0) return;
    std::vector<int> order;
    // Collection positions run from 1 to count, which is how item() is indexed here.
    for (int i = 1; i <= annotations_.count(); ++i)
        order.push_back(i);
    // Equal start depths keep their collection order.
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return annotations_.item(a)->StartDepth < annotations_.item(b)->StartDepth;
    });
    // Both sides are trimmed and upper-cased before comparing, so a stored " gr" matches a chosen
    // "GR".
    const std::string chosen = toUpperAscii(trimBlanks(qt::toUtf8(curve_->currentText())));
    for (int i : order) {
        const Annotation* a = annotations_.item(i);
        if (toUpperAscii(trimBlanks(a->CurveType)) != chosen) continue;
        list_->addItem(qt::fromUtf8(a->toString()));
        // rows_[n] holds the collection position shown in list row n; Apply, Delete and
        // showSelected translate the current row through it.
        rows_.push_back(i);
    }
}

void AnnotateDialog::chooseType(int index) {
    // Index 1 has no top, so the box is disabled and set to -1, which still parses and lets
    // completeEntry pass. Any other index leaves the box as it is.
    if (index == 1) {
        top_->setEnabled(false);
        top_->setText(QStringLiteral("-1"));
    } else if (index == 0) {
        top_->setEnabled(true);
    }
}

bool AnnotateDialog::completeEntry() const {
    if (curve_->currentIndex() < 0 || type_->currentIndex() < 0) return false;
    for (QLineEdit* box : {base_, top_, from_, to_})
        if (!parseNumber(qt::toUtf8(box->text()))) return false;
    return true;
}

void AnnotateDialog::fillFromBoxes(Annotation& a) const {
    // The stored type is one-based: combo index 0 becomes 1 and index 1 becomes 2, the reverse of
    // showSelected's mapping.
    a.AnnotationType = std::uint8_t(type_->currentIndex() + 1);
    a.CurveType = qt::toUtf8(curve_->currentText());
    // Callers run completeEntry first, so each parse here yields a value.
    a.Base = float(*parseNumber(qt::toUtf8(base_->text())));
    a.Rtop = float(*parseNumber(qt::toUtf8(top_->text())));
    a.StartDepth = float(*parseNumber(qt::toUtf8(from_->text())));
    a.StopDepth = float(*parseNumber(qt::toUtf8(to_->text())));
    a.Location = wellDirectory_;
}

void AnnotateDialog::pressAdd() {
    if (!completeEntry()) return;
    Annotation a;
    fillFromBoxes(a);
    annotations_.add(std::move(a));
    refresh();
}

void AnnotateDialog::pressApply() {
    const int row = list_->currentRow();
    if (!completeEntry() || row < 0 || row >= int(rows_.size())) return;
    // The annotation is overwritten in place; a new start depth can move it to another row after
    // the re-sort.
    fillFromBoxes(*annotations_.item(rows_[std::size_t(row)]));
    refresh();
}

void AnnotateDialog::pressDelete() {
    const int row = list_->currentRow();
    if (row < 0 || row >= int(rows_.size())) return;
    // Removal shifts later positions, so rows_ is rebuilt by refresh at once.
    annotations_.remove(rows_[std::size_t(row)]);
    refresh();
}

void AnnotateDialog::showSelected() {
    const int row = list_->currentRow();
    if (row < 0 || row >= int(rows_.size())) return;
    const int position = rows_[std::size_t(row)];
    const Annotation a = *annotations_.item(position);
    // A changed curve fires refresh and rebuilds rows_. That is why the position was taken first
    // and its row is looked up again at the end.
    curve_->setCurrentText(qt::fromUtf8(trimBlanks(a.CurveType))); // refreshes the list
    // Any stored type other than 1 or 2 clears the combo, so Apply fails until a type is chosen.
    type_->setCurrentIndex(a.AnnotationType == 2 ? 1 : a.AnnotationType == 1 ? 0 : -1);
    if (a.AnnotationType == 2) {
        top_->setEnabled(false);
        top_->setText(QStringLiteral("-1"));
    } else {
        top_->setEnabled(true);
        top_->setText(qt::fromUtf8(shortestSingle(a.Rtop)));
    }
    from_->setText(qt::fromUtf8(shortestSingle(a.StartDepth)));
    to_->setText(qt::fromUtf8(shortestSingle(a.StopDepth)));
    base_->setText(qt::fromUtf8(shortestSingle(a.Base)));
    const auto at = std::find(rows_.begin(), rows_.end(), position);
    if (at != rows_.end()) list_->setCurrentRow(int(at - rows_.begin()));
}

bool AnnotateDialog::eventFilter(QObject* watched, QEvent* event) {
    // The base result is returned, so the list still handles the release itself.
    if (watched == list_->viewport() && event->type() == QEvent::MouseButtonRelease) showSelected();
    return QDialog::eventFilter(watched, event);
}

void AnnotateDialog::pressOk() {
    try {
        annotations_.saveAllData(wellDirectory_);
    } catch (const IoError& e) {
        writeErrorLog("frmAnnotate.cmdOK_Click", 0, e.what());
        sink_.message(std::string("The annotations could not be written: ") + e.what());
        return; // the edits stay, so the user can try again
    }
    accept();
}

// done runs for OK, Cancel and the reject in logOpened alike, so the collection is emptied on
// every close.
void AnnotateDialog::done(int r) {
    annotations_.clear();
    QDialog::done(r);
}

void AnnotateDialog::logOpened(const std::filesystem::path& wellDirectory) {
    // Paths are compared lexically normalised, so "a/./b" equals "a/b", but links are not
    // resolved. A different folder closes the dialog without saving.
    if (wellDirectory.lexically_normal() != wellDirectory_.lexically_normal()) reject();
}

} // namespace vt::editing
