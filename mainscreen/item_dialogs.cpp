/*
 * Builds the small modal depth dialogs of item entry and the two one-shot questions for a
 * formation top name and a picture file. Each depth dialog fills its boxes through prepare and
 * runs through ask. The OK button and Enter in the last box both reach acceptItem. acceptItem
 * reads the boxes and asks the editing layer for a problem text. With a problem it shows the text
 * through the MessageSink and stays open; otherwise it stores the answer and accepts. ask returns
 * that stored answer only when exec ended with Accepted. Each box sends its keys to the dialog's
 * event filter, which turns Enter into a step to the next box.
 */
#include "mainscreen/item_dialogs.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "editing/camera_pictures.h"
#include "editing/depth_column_items.h"
#include "wellfile/numbers.h"
#include "widgets/dialog_habits.h"
#include "widgets/qt_text.h"

namespace vt::mainscreen {

namespace {

// Reads the box's text as UTF-8 and takes its value from readLeadingNumber; every depth the
// dialogs return comes through here.
double boxNumber(const QLineEdit* box) {
    return readLeadingNumber(qt::toUtf8(box->text()));
}

// Both the main Return key and the keypad Enter count, and only on KeyPress, so the matching
// release goes on to the default handling.
bool isEnter(QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The caption goes in column 0 and the box in column 1 of the given row; the filter, the dialog
// itself, sees the box's keys so Enter can move focus.
QLineEdit* addBox(QGridLayout* grid, int row, const QString& caption, const QString& name, QObject* filter) {
    auto* box = new QLineEdit;
    box->setObjectName(name);
    qt::selectAllOnFocus(box);
    box->installEventFilter(filter);
    grid->addWidget(new QLabel(caption), row, 0);
    grid->addWidget(box, row, 1);
    return box;
}

// autoDefault is off on both buttons so neither becomes a default button for Enter; the boxes'
// filters decide what Enter does, and the stretch pushes the buttons to the right.
QHBoxLayout* addButtons(QVBoxLayout* layout, QPushButton*& ok, QPushButton*& cancel,
                        const QString& okCaption) {
    auto* row = new QHBoxLayout;
    ok = new QPushButton(okCaption);
    ok->setObjectName("OKButton");
    ok->setAutoDefault(false);
    cancel = new QPushButton("Cancel");
    cancel->setObjectName("CancelButton");
    cancel->setAutoDefault(false);
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);
    return row;
}

} // namespace

QString depthBoxText(double depth) {
    // The depth goes through roundHalfAway with 6 before shortestNumber formats it, so tiny
    // floating remainders do not reach the box text.
    return qt::fromUtf8(shortestNumber(roundHalfAway(depth, 6)));
}

// ---------------------------------------------------------------------------

EnterCore::EnterCore(MessageSink& sink, QWidget* parent) : QDialog(parent), sink_(sink) {
    setObjectName("EnterCore");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    Frame1 = new QGroupBox("Enter Core Data");
    Frame1->setObjectName("Frame1");
    auto* grid = new QGridLayout(Frame1);
    text1 = addBox(grid, 0, "From", "Text1", this);
    text2 = addBox(grid, 1, "To", "Text2", this);
    Text3 = addBox(grid, 2, "Recovered", "Text3", this);
    layout->addWidget(Frame1);
    addButtons(layout, OKButton, CancelButton, "OK");
    // OK goes through acceptItem so the checks run; Cancel rejects at once and leaves answer_ as
    // it was.
    connect(OKButton, &QPushButton::clicked, this, &EnterCore::acceptItem);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // A fresh dialog already has the Enter Core caption and zero depths, even if the caller never
    // calls prepare.
    prepare(false);
}

void EnterCore::prepare(bool deleting, double from, double to, double recovered) {
    setWindowTitle(deleting ? "Delete Core" : "Enter Core");
    text1->setText(depthBoxText(from));
    text2->setText(depthBoxText(to));
    Text3->setText(depthBoxText(recovered));
    // For a deletion Recovered is disabled; the Enter walk and acceptItem both test isEnabled, so
    // the box is skipped and read as 0.
    Text3->setEnabled(!deleting);
}

void EnterCore::showEvent(QShowEvent* e) {
    // Centring and focus follow the base class's handling on every show, so each run starts in
    // From.
    QDialog::showEvent(e);
    qt::centreOnScreen(this);
    text1->setFocus();
}

bool EnterCore::eventFilter(QObject* watched, QEvent* event) {
    if (isEnter(event)) {
        // Enter walks From, To, Recovered and then acts as "OK".
        if (watched == text1)
            text2->setFocus();
        else if (watched == text2 && Text3->isEnabled())
            Text3->setFocus();
        else
            acceptItem();
        // Enter is consumed in every case, so the dialog's own Enter handling never sees it.
        return true;
    }
    // Other events, including other keys, go to the base filter.
    return QDialog::eventFilter(watched, event);
}

void EnterCore::acceptItem() {
    const double from = boxNumber(text1), to = boxNumber(text2);
    // With Recovered disabled the value is 0, whatever the box still holds.
    const double recovered = Text3->isEnabled() ? boxNumber(Text3) : 0;
    // An empty problem text means the depths passed; otherwise the message is shown and the dialog
    // stays open for correction.
    const std::string problem = editing::coreDialogProblem(from, to, recovered);
    if (!problem.empty()) {
        sink_.message(problem);
        return;
    }
    // answer_ is written only here, just before accept, so ask never returns depths that failed
    // the check.
    answer_ = CoreAnswer{from, to, recovered};
    accept();
}

std::optional<CoreAnswer> EnterCore::ask() {
    if (exec() != QDialog::Accepted) return std::nullopt;
    return answer_;
}

// ---------------------------------------------------------------------------

EnterDST::EnterDST(MessageSink& sink, QWidget* parent) : QDialog(parent), sink_(sink) {
    setObjectName("EnterDST");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    Frame1 = new QGroupBox;
    Frame1->setObjectName("Frame1");
    auto* grid = new QGridLayout(Frame1);
    text1 = addBox(grid, 0, "From", "Text1", this);
    text2 = addBox(grid, 1, "To", "Text2", this);
    layout->addWidget(Frame1);
    addButtons(layout, OKButton, CancelButton, "Ok");
    connect(OKButton, &QPushButton::clicked, this, &EnterDST::acceptItem);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    prepare("Enter DST", "Enter DST");
}

void EnterDST::prepare(const QString& caption, const QString& frameCaption, double from, double to) {
    setWindowTitle(caption);
    Frame1->setTitle(frameCaption);
    text1->setText(depthBoxText(from));
    text2->setText(depthBoxText(to));
}

void EnterDST::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    qt::centreOnScreen(this);
    text1->setFocus();
}

bool EnterDST::eventFilter(QObject* watched, QEvent* event) {
    if (isEnter(event)) {
        // With two boxes, Enter in From moves to To, and Enter anywhere else submits.
        if (watched == text1)
            text2->setFocus();
        else
            acceptItem();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void EnterDST::acceptItem() {
    // Both depths are rounded to hundredths before the check, so intervalDialogProblem judges
    // exactly what is returned.
    const double from = roundHundredths(boxNumber(text1));
    const double to = roundHundredths(boxNumber(text2));
    const std::string problem = editing::intervalDialogProblem(from, to);
    if (!problem.empty()) {
        sink_.message(problem);
        return;
    }
    answer_ = IntervalAnswer{from, to};
    accept();
}

std::optional<IntervalAnswer> EnterDST::ask() {
    if (exec() != QDialog::Accepted) return std::nullopt;
    return answer_;
}

// ---------------------------------------------------------------------------

std::optional<QString> askFormationTop(QWidget* parent, const QString& current) {
    // The dialog lives on the stack for this call only; the text comes back as typed, and
    // LogEditor::askTop shortens it with formationTopAbbreviation.
    QInputDialog box(parent);
    box.setObjectName("FormationTopBox");
    box.setWindowTitle("VT");
    box.setLabelText("Enter formation top abbreviation (5 characters)");
    box.setTextValue(current);
    if (box.exec() != QDialog::Accepted) return std::nullopt;
    return box.textValue();
}

std::filesystem::path choosePictureFile(QWidget* parent, const std::filesystem::path& wellDirectory) {
    std::filesystem::path start = editing::pictureFolder(wellDirectory);
    // When pictureFolder gives an empty path, the file dialog opens in the wellfile's own folder.
    if (start.empty()) start = wellDirectory;
    const QString file = QFileDialog::getOpenFileName(
        parent, "Please Select a File", qt::fromPath(start),
        "Pictures (*.bmp *.BMP *.jpg *.JPG *.jpeg *.png *.PNG *.gif *.tif *.tiff);;All files (*)");
    // Cancel gives an empty QString, which becomes an empty path that callers test with empty().
    return file.isEmpty() ? std::filesystem::path() : qt::toPath(file);
}

} // namespace vt::mainscreen
