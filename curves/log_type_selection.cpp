/*
 * Modal dialog over the rules in log_type_rules. checks_ mirrors the check boxes by catalogue
 * index, and each toggle repaints its box and the count label. OK and Cancel defer to
 * checkLogTypeOk and logTypeCancel. closing_ marks a close the dialog has decided itself, so that
 * only other closes go through the Cancel rules.
 */
#include "curves/log_type_selection.h"
#include "widgets/qt_text.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vt::curves {

LogTypeSelection::LogTypeSelection(CurveSet& set, LogPaths log, LogTypeMode mode, MessageSink& sink,
                                   QWidget* parent)
    : QDialog(parent), set_(set), log_(std::move(log)), mode_(mode), sink_(sink) {
    setObjectName("LogTypeSelection");
    setWindowTitle(qt::fromUtf8(kLogTypeTitle));
    setModal(true);
    quitProgram = [] { QCoreApplication::quit(); };

    // Read before the boxes are built, so each box starts from the log list.
    checks_ = checksFromLogList(set_.logList);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("SSTab1");
    for (LogTypeTab tab : {LogTypeTab::Wireline, LogTypeTab::Auxiliary}) {
        auto* page = new QWidget(tabs_);
        auto* grid = new QGridLayout(page);
        grid->setHorizontalSpacing(18);
        grid->setVerticalSpacing(4);
        for (const auto& b : logTypeBoxes(tab)) {
            auto* cb = new QCheckBox(qt::fromUtf8(b.caption), page);
            cb->setObjectName(QStringLiteral("Check%1").arg(b.catalogueIndex));
            // The box is checked before its toggled handler is connected, so building the dialog
            // never runs boxToggled.
            cb->setChecked(checks_[std::size_t(b.catalogueIndex)]);
            boxes_[std::size_t(b.catalogueIndex)] = cb;
            grid->addWidget(cb, b.row, b.column);
            const int index = b.catalogueIndex;
            connect(cb, &QCheckBox::toggled, this, [this, index] { boxToggled(index); });
        }
        // The boxes use rows 0..5 and columns 0..2. Stretching row 6 and column 3 keeps them
        // packed at the top left.
        grid->setRowStretch(6, 1);
        grid->setColumnStretch(3, 1);
        const auto caption = logTypeTabCaption(tab);
        tabs_->addTab(page, qt::fromUtf8(caption));
    }
    tabs_->setCurrentIndex(0);

    countLabel_ = new QLabel(this);
    countLabel_->setObjectName("Label1");

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("Command1");
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("Command2");
    connect(ok, &QPushButton::clicked, this, &LogTypeSelection::pressOk);
    connect(cancel, &QPushButton::clicked, this, &LogTypeSelection::pressCancel);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(countLabel_);
    layout->addLayout(buttons);

    // The two tables together give a box to every index 0..31, so each call here finds its box.
    for (int i = 0; i < kSelectableCurves; ++i)
        paintBox(i);
    updateCount();
}

void LogTypeSelection::boxToggled(int catalogueIndex) {
    checks_[std::size_t(catalogueIndex)] = boxes_[std::size_t(catalogueIndex)]->isChecked();
    paintBox(catalogueIndex);
    updateCount();
}

void LogTypeSelection::paintBox(int catalogueIndex) {
    // A checked box of a displayed curve is red; every other box has the face colour.
    QCheckBox* cb = boxes_[std::size_t(catalogueIndex)];
    const bool red = checks_[std::size_t(catalogueIndex)] && set_.property(catalogueIndex).displayed();
    QPalette pal = cb->palette();
    pal.setColor(QPalette::Window, red ? QColor(255, 0, 0) : palette().color(QPalette::Button));
    cb->setPalette(pal);
    // The background is filled only while the box is red, so other boxes draw as usual.
    cb->setAutoFillBackground(red);
    // The property mirrors the red state for anything that reads it instead of the palette.
    cb->setProperty("displayedCurve", red);
}

void LogTypeSelection::updateCount() {
    countLabel_->setText(qt::fromUtf8(logTypeCountLabel(checks_, set_)));
}

void LogTypeSelection::pressOk() {
    auto result = checkLogTypeOk(log_, checks_, set_, mode_);
    if (!result.accepted) {
        sink_.message(result.message);
        return;
    }
    // Set before accept, so a close that arrives through reject or closeEvent passes straight
    // through instead of reaching the Cancel rules.
    closing_ = true;
    accept();
}

void LogTypeSelection::pressCancel() {
    // A log being created has no .dbases, so in Collect mode Cancel always leads to the exit
    // question.
    const DbasesState state = mode_ == LogTypeMode::Collect ? DbasesState::Missing : dbasesState(log_);
    switch (logTypeCancel(state)) {
    case LogTypeCancel::Close:
        closing_ = true;
        // This calls the base reject, not this class's override, so the Cancel rules do not run a
        // second time.
        QDialog::reject();
        return;
    case LogTypeCancel::StayWithHint:
        sink_.message(kSelectOneLogHint);
        return;
    case LogTypeCancel::AskExit:
        if (!sink_.askYesNo(kExitProgramQuestion)) {
            sink_.message(kSelectOneLogHint);
            return;
        }
        // exitRequested_ is set before the dialog closes, so it can be read once exec returns.
        exitRequested_ = true;
        closing_ = true;
        QDialog::reject();
        if (quitProgram) quitProgram();
        return;
    }
}

// Escape and the close box are Cancel.
void LogTypeSelection::reject() {
    // pressCancel sets closing_ and calls QDialog::reject directly, so this branch only passes on
    // a close already decided.
    if (closing_) {
        QDialog::reject();
        return;
    }
    pressCancel();
}

void LogTypeSelection::closeEvent(QCloseEvent* e) {
    if (closing_) {
        QDialog::closeEvent(e);
        return;
    }
    // The close is refused here; pressCancel closes the dialog itself when the rules allow it.
    e->ignore();
    pressCancel();
}

} // namespace vt::curves
