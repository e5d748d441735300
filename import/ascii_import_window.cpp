/*
 * Hosts the ASCII import dialog: a read-only preview, the header line count, the entry list with
 * each assigned column, and a combo of the free columns. Every button handler changes
 * AsciiAssignment or runs importAscii, then refresh rebuilds the list and combo from the
 * assignment. Progress reporting lets events run during an import, so busy_ blocks a second run
 * and closing the window until it ends. File choice, messages and the after-import notice go
 * through replaceable hooks, so tests can drive the dialog.
 */
#include "import/ascii_import_window.h"

#include <algorithm>

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "import/import_windows.h"
#include "wellfile/error_log.h"
#include "wellfile/file_io.h"
#include "widgets/message_box_sink.h"
#include "widgets/qt_text.h"

namespace vt::import {
namespace {

// The monospace hint picks a fixed-width font when Courier New is absent, so the columns in the
// preview and list still line up.
QFont courier(double size) {
    QFont f("Courier New");
    f.setPointSizeF(size);
    f.setStyleHint(QFont::Monospace);
    return f;
}

class DialogProgress : public ImportProgress {
public:
    DialogProgress(QProgressBar* bar, QLabel* status) : bar_(bar), status_(status) {}
    void reading(std::uint64_t consumed, std::uint64_t total) override {
        status_->setText("Reading");
        // Percentage of bytes consumed; an empty file (total 0) shows 0 rather than dividing by
        // zero.
        bar_->setValue(total ? int(consumed * 100 / total) : 0);
        // Lets the bar repaint mid-import, but also lets clicks through, which is why busy_ guards
        // runImport, closing and reject.
        QCoreApplication::processEvents();
    }
    void writing() override {
        status_->setText("Writing");
        QCoreApplication::processEvents();
    }

private:
    QProgressBar* bar_;
    QLabel* status_;
};

} // namespace

AsciiImport::AsciiImport(WellModel& model, QWidget* parent) : QDialog(parent), model_(model) {
    setObjectName("AsciiImport");
    setWindowTitle("Import file");
    setModal(true);
    // Messages go to boxes owned by this dialog unless setSink swaps in another sink.
    ownSink_ = std::make_unique<MessageBoxSink>(this);
    sink_ = ownSink_.get();

    text1 = new QPlainTextEdit(this);
    text1->setReadOnly(true);
    text1->setFont(courier(9.75));
    text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    text2 = new QLineEdit("0", this);
    text2->setValidator(new QIntValidator(0, 1000000, text2));
    text2->setMaximumWidth(60);
    List1 = new QListWidget(this);
    List1->setFont(courier(9));
    Combo1 = new QComboBox(this);
    assignButton = new QPushButton("<<", this);
    removeButton = new QPushButton(">>", this);
    Command1 = new QPushButton("Import", this);
    anotherFile = new QPushButton("Import Another File", this);
    exitButton = new QPushButton("Exit", this);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setRange(0, 100);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    statusPanel_ = new QLabel(this);
    StatusBar1->addWidget(statusPanel_);

    auto* header = new QHBoxLayout;
    header->addWidget(new QLabel("Header =", this));
    header->addWidget(text2);
    header->addWidget(new QLabel("ASCII Lines", this));
    header->addStretch();

    auto* move = new QGroupBox("Move", this);
    auto* moveLayout = new QVBoxLayout(move);
    moveLayout->addWidget(assignButton);
    moveLayout->addWidget(removeButton);
    moveLayout->addWidget(Combo1);
    moveLayout->addStretch();

    auto* lists = new QGridLayout;
    auto* titles = new QHBoxLayout;
    titles->addWidget(new QLabel("Curves", this));
    titles->addStretch();
    titles->addWidget(new QLabel("Column No.", this));
    lists->addLayout(titles, 0, 0);
    lists->addWidget(List1, 1, 0);
    lists->addWidget(move, 1, 1);

    auto* buttons = new QHBoxLayout;
    for (auto* b : {Command1, anotherFile, exitButton})
        buttons->addWidget(b);

    auto* v = new QVBoxLayout(this);
    v->addWidget(text1, 2);
    v->addLayout(header);
    v->addLayout(lists, 2);
    v->addLayout(buttons);
    v->addWidget(ProgressBar1);
    v->addWidget(StatusBar1);
    resize(640, 600);

    connect(assignButton, &QPushButton::clicked, this, &AsciiImport::assign);
    connect(removeButton, &QPushButton::clicked, this, &AsciiImport::remove);
    connect(Command1, &QPushButton::clicked, this, &AsciiImport::runImport);
    connect(anotherFile, &QPushButton::clicked, this, &AsciiImport::askForFile);
    connect(exitButton, &QPushButton::clicked, this, &QDialog::accept);

    // Default file hook; a test can assign one that returns a path, or an empty string to act as
    // cancel.
    chooseFile = [this] {
        return QFileDialog::getOpenFileName(this, "Import file", QString(), "All Files (*)");
    };
    // Entries are built once, from the model's curves at construction.
    columns_.setLog(model_.curves);
    refresh();
}

AsciiImport::~AsciiImport() = default;

QString AsciiImport::status() const {
    return statusPanel_->text();
}

void AsciiImport::refresh() {
    // Row and combo index survive the rebuild: with free columns 1, 2, 3 and index 0, assigning 1
    // leaves 2, 3, and index 0 now offers 2.
    const int row = List1->currentRow();
    const int comboIndex = Combo1->currentIndex();
    List1->clear();
    for (int e = 0; e < columns_.entryCount(); ++e)
        List1->addItem(qt::fromUtf8(columns_.entryText(e)));
    // A row of -1 or one past the new end leaves nothing selected.
    if (row >= 0 && row < List1->count()) List1->setCurrentRow(row);
    Combo1->clear();
    for (int c : columns_.freeColumns())
        Combo1->addItem(QString::number(c));
    // Clamped because the free list can shrink below the old index.
    if (Combo1->count() > 0) Combo1->setCurrentIndex(std::clamp(comboIndex, 0, Combo1->count() - 1));
}

bool AsciiImport::askForFile() {
    const QString path = chooseFile ? chooseFile() : QString();
    // Cancel or a path that is not a regular file returns false and keeps the current file.
    if (path.isEmpty() || !QFileInfo(path).isFile()) return false;
    return openFile(path);
}

bool AsciiImport::openFile(const QString& path) {
    try {
        QString text;
        for (const auto& l : previewAscii(qt::toPath(path), 80))
            text += qt::fromUtf8(l) + "\n";
        text1->setPlainText(text);
    } catch (const IoError& e) {
        writeErrorLog("AsciiImport.openimportfile", 0, e.what());
        return false;
    }
    path_ = path;
    refresh();
    return true;
}

void AsciiImport::assign() {
    // With nothing selected the row is -1 and the message shows; an empty combo gives column 0,
    // which is silently ignored.
    const std::string m = columns_.assign(List1->currentRow(), Combo1->currentText().toInt());
    if (!m.empty()) sink_->message(m);
    refresh();
}

void AsciiImport::remove() {
    const std::string m = columns_.remove(List1->currentRow());
    if (!m.empty()) sink_->message(m);
    refresh();
}

void AsciiImport::closeEvent(QCloseEvent* e) {
    // The import lets events run while it reads; the window stays until it ends.
    if (busy_)
        e->ignore();
    else
        QDialog::closeEvent(e);
}

// Escape comes through reject; it is ignored while an import runs.
void AsciiImport::reject() {
    if (!busy_) QDialog::reject();
}

void AsciiImport::runImport() {
    // Returns silently when no file is chosen or the file has vanished since.
    if (busy_ || path_.isEmpty() || !QFileInfo(path_).isFile()) return;
    busy_ = true;
    for (auto* b : {Command1, anotherFile, exitButton})
        b->setEnabled(false);
    DialogProgress progress(ProgressBar1, statusPanel_);
    // The first run never converts depths, so a unit mismatch comes back as a question.
    ImportResult r = importAscii(model_, qt::toPath(path_), text2->text().toInt(), columns_, &progress);
    // Depths in the other unit are imported converted only when the user says so.
    const bool cancelled = !r.depthQuestion.empty() && !sink_->askYesNo(r.depthQuestion);
    // Yes rereads the whole file with depths converted.
    if (!r.depthQuestion.empty() && !cancelled)
        r = importAscii(model_, qt::toPath(path_), text2->text().toInt(), columns_, &progress, true);
    for (auto* b : {Command1, anotherFile, exitButton})
        b->setEnabled(true);
    busy_ = false;
    // The bar is shown full whatever the outcome.
    ProgressBar1->setValue(100);
    statusPanel_->clear();
    // A refused conversion ends with no message at all.
    if (cancelled) return;
    if (!r.ok) {
        sink_->message(r.message);
        return;
    }
    sink_->message(kEndOfImport);
    // Only a run that wrote rows notifies; an ok import without a depth column still shows End Of
    // Import but does not call imported.
    if (imported && r.rowsWritten > 0) imported();
}

} // namespace vt::import
