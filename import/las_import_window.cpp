/*
 * The window of the LAS import: choosing a file reads its header, shows the header's curve lines,
 * proposes the usual pairings and lets the user drag rows between the free log curves (List1) and
 * the LAS curves (List2) to pair or unpair them. All pairing state lives in pairing_, and every
 * change to it is followed by refillLists, which rebuilds both lists from it. runImport sets busy_
 * and disables the buttons while importLas lets events run, and closeEvent refuses to close
 * meanwhile. When the box is checked, tops, cores and tests are read afterwards through
 * importItems and reported with the curve summary.
 */
#include "import/las_import_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QVBoxLayout>

#include "import/depth_units.h"
#include "import/drag_list.h"
#include "import/import_windows.h"
#include "import/las_items.h"
#include "wellfile/file_io.h"
#include "widgets/message_box_sink.h"
#include "widgets/qt_text.h"

namespace vt::import {
namespace {

// A fixed-width font, so the columns of the header lines and the list rows line up; the text box
// and both lists use it.
QFont listFont() {
    QFont f("Courier New");
    f.setPointSizeF(9.75);
    f.setStyleHint(QFont::Monospace);
    return f;
}

// Progress of an import on the bar and in the status panel, letting the
// window's events run between chunks so it stays responsive.
class WindowProgress : public ImportProgress {
public:
    WindowProgress(QProgressBar* bar, std::function<void(const QString&)> status)
        : bar_(bar), status_(std::move(status)) {}
    // Maps bytes read onto the bar's 0..1000 range: 250 of 1000 bytes gives 250, and an empty
    // input (total 0) gives 0. "Reading" is shown on the first call only. processEvents lets the
    // window repaint, and also lets close events through, which closeEvent ignores while busy_.
    void reading(std::uint64_t consumed, std::uint64_t total) override {
        if (!started_) status_("Reading");
        started_ = true;
        bar_->setValue(total ? int(consumed * 1000 / total) : 0);
        QCoreApplication::processEvents();
    }
    void writing() override {
        status_("Writing");
        QCoreApplication::processEvents();
    }

private:
    QProgressBar* bar_;
    std::function<void(const QString&)> status_;
    bool started_ = false;
};

} // namespace

// List1 holds the log curves still free and List2 the LAS curves. Each list is the other's
// partner, so a drop from one onto the other emits droppedFromPartner. Messages go to sink_, which
// points at the message-box sink the window owns.
LasImportWindow::LasImportWindow(WellModel& model, QWidget* parent)
    : QWidget(parent, Qt::Window), model_(model) {
    setObjectName("LASImport");
    setWindowTitle("LAS import module");
    ownSink_ = std::make_unique<MessageBoxSink>(this);
    sink_ = ownSink_.get();

    text1 = new QPlainTextEdit(this);
    text1->setReadOnly(true);
    text1->setFont(listFont());
    text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    List1 = new DragList(this);
    List2 = new DragList(this);
    for (auto* l : {List1, List2}) {
        l->setFont(listFont());
        // At least eight text rows tall, plus 6 pixels.
        l->setMinimumHeight(QFontMetrics(listFont()).height() * 8 + 6);
    }
    List1->setPartner(List2);
    List2->setPartner(List1);
    // A LAS curve row can only be dragged back when it is paired.
    List2->canDrag = [this](int row) {
        return row >= 0 && std::size_t(row) < pairing_.lasCurves().size() &&
               pairing_.lasCurves()[std::size_t(row)].paired >= 0;
    };
    connect(List2, &DragList::droppedFromPartner, this, [this](int from, int to) { dropOnList2(from, to); });
    // The row dropped on in List1 is ignored: a freed log curve takes its place from the pairing,
    // not from where it was dropped.
    connect(List1, &DragList::droppedFromPartner, this, [this](int from, int) { dropOnList1(from); });

    SelectInput = new QPushButton("Select File", this);
    ImportButton = new QPushButton("Import", this);
    ReselectCurves = new QPushButton("Select VT Curve", this);
    ExitButton = new QPushButton("Exit", this);
    ImportButton->setEnabled(false);
    ImportItems = new QCheckBox("Also import tops, cores and tests", this);
    ImportItems->setToolTip(
        "Reads the file's LAS 3.0 ~Tops, ~Core and ~Test data sets into the depth column");
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setRange(0, 1000);
    ProgressBar1->setTextVisible(false);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    statusPanel_ = new QLabel(this);
    statusPanel_->setMinimumWidth(120);
    StatusBar1->addWidget(statusPanel_);

    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel("VT curves", this), 0, 0);
    lists->addWidget(new QLabel("LAS curves", this), 0, 1);
    lists->addWidget(List1, 1, 0);
    lists->addWidget(List2, 1, 1);
    lists->addWidget(new QLabel("Click and drag over", this), 2, 0);
    lists->addWidget(new QLabel("Click and drag over", this), 2, 1);
    lists->setColumnStretch(0, 1);
    lists->setColumnStretch(1, 2);
    auto* buttons = new QHBoxLayout;
    for (auto* b : {SelectInput, ImportButton, ReselectCurves, ExitButton})
        buttons->addWidget(b);
    auto* v = new QVBoxLayout(this);
    v->addWidget(text1, 2);
    v->addLayout(lists, 3);
    v->addWidget(ImportItems);
    v->addLayout(buttons);
    v->addWidget(ProgressBar1);
    v->addWidget(StatusBar1);
    resize(640, 560);

    connect(SelectInput, &QPushButton::clicked, this, &LasImportWindow::selectFile);
    connect(ImportButton, &QPushButton::clicked, this, &LasImportWindow::runImport);
    connect(ReselectCurves, &QPushButton::clicked, this, &LasImportWindow::reselectCurves);
    connect(ExitButton, &QPushButton::clicked, this, &QWidget::close);

    // selectFile calls this. An empty path means the dialog was cancelled, and nothing changes.
    chooseFile = [this] {
        return QFileDialog::getOpenFileName(this, "Select File", QString(),
                                            "LAS Files (*.LAS *.las);;All Files (*)");
    };
    pairing_.setLogCurves(model_.curves.logList);
    clearPairing();
}

LasImportWindow::~LasImportWindow() = default;

QString LasImportWindow::status() const {
    return statusPanel_->text();
}
void LasImportWindow::setStatus(const QString& s) {
    statusPanel_->setText(s);
}

// Reloads the log's curves from the model before unpairing, since the log list may have changed
// (see reselectCurves). Every pairing is lost, the proposed ones included.
void LasImportWindow::clearPairing() {
    pairing_.setLogCurves(model_.curves.logList);
    pairing_.clear();
    refillLists();
}

void LasImportWindow::refillLists() {
    // Keeps each list's scroll position, so a drop deep in a long list does not jump it back to
    // the top.
    auto refill = [](QListWidget* list, const std::vector<std::string>& rows) {
        const int scroll = list->verticalScrollBar()->value();
        list->clear();
        for (const auto& r : rows)
            list->addItem(qt::fromUtf8(r));
        list->verticalScrollBar()->setValue(scroll);
    };
    refill(List1, pairing_.freeLogCurveTexts());
    refill(List2, pairing_.lasCurveTexts());
}

void LasImportWindow::selectFile() {
    const QString path = chooseFile ? chooseFile() : QString();
    if (path.isEmpty()) return;
    readFile(path);
}

// Returns true only when the header was read, its version accepted and the pairing proposed. A
// name without ".LAS" is refused before the file is opened. A header that cannot be read leaves
// the lists as they were.
bool LasImportWindow::readFile(const QString& path) {
    if (!hasLasName(qt::toPath(path))) {
        sink_->message(kNotLasFile);
        return false;
    }
    ImportButton->setEnabled(true);
    path_ = path;
    text1->clear();
    las::Header h;
    try {
        h = readLasHeader(qt::toPath(path));
    } catch (const IoError& e) {
        sink_->message(e.what());
        return false;
    }
    pairing_.setLogCurves(model_.curves.logList);
    // Empties the LAS list before the version check, so a file refused for its version leaves no
    // curves of the previous file to pair.
    pairing_.setLasCurves(las::Header{});
    refillLists();
    if (const auto problem = h.versionProblem(); !problem.empty()) {
        sink_->message(problem);
        return false;
    }
    setWindowTitle(qt::fromUtf8(h.caption()));
    // The text box shows the well name, the null line and each curve's header line, in that order.
    QString text;
    if (const std::string well = h.wellName(); !well.empty()) text += "Well: " + qt::fromUtf8(well) + "\n";
    if (h.hasNull) text += qt::fromUtf8(h.nullLine) + "\n";
    for (const auto& c : h.curves)
        text += qt::fromUtf8(c.text) + "\n";
    text1->setPlainText(text);
    pairing_.setLasCurves(h);
    // The usual mnemonics are paired already; the user may change any of them.
    pairing_.proposeCommon();
    refillLists();
    setStatus({});
    ProgressBar1->setValue(0);
    // A file indexed by time has no depth to propose: say so now.
    if (pairing_.depthCurve() < 0 && lasIndexedByTime(h)) sink_->message(lasIndexedByTimeMessage(h));
    return true;
}

// list1Row indexes the free rows, which freeLogCurves maps to log entries. With free entries {0,
// 2, 5}, dragging row 1 onto List2 row 3 pairs LAS curve 3 with entry 2. The row is selected again
// because refilling clears the selection.
void LasImportWindow::dropOnList2(int list1Row, int list2Row) {
    const auto free = pairing_.freeLogCurves();
    if (list1Row < 0 || std::size_t(list1Row) >= free.size() || list2Row < 0) return;
    pairing_.pair(list2Row, free[std::size_t(list1Row)]);
    refillLists();
    List2->setCurrentRow(list2Row);
}

// Unpairs List2's current row when there is one, otherwise the dragged row. List2's canDrag lets
// only paired rows start a drag.
void LasImportWindow::dropOnList1(int list2Row) {
    const int selected = List2->currentRow() >= 0 ? List2->currentRow() : list2Row;
    pairing_.unpair(selected);
    refillLists();
}

// The log's curve list may change in selectCurves, so all pairings are cleared afterwards.
void LasImportWindow::reselectCurves() {
    if (selectCurves) selectCurves();
    clearPairing();
}

void LasImportWindow::closeEvent(QCloseEvent* e) {
    // The import lets events run while it reads; the window stays until it ends.
    if (busy_)
        e->ignore();
    else
        QWidget::closeEvent(e);
}

// The first import runs without conversion. If it is refused with a depthQuestion and the user
// answers yes, it runs again with convertDepth. If the user answers no, nothing further is shown.
// A failure only because nothing is paired or no depth column is set still lets the items be
// imported.
void LasImportWindow::runImport() {
    if (busy_) return;
    // With no log open, the click does nothing.
    if (!model_.isOpen()) return;
    busy_ = true;
    for (auto* b : {SelectInput, ImportButton, ReselectCurves, ExitButton})
        b->setEnabled(false);
    // The same progress object serves both importLas calls.
    WindowProgress progress(ProgressBar1, [this](const QString& s) { setStatus(s); });
    ImportResult r = importLas(model_, qt::toPath(path_), pairing_, &progress);
    // Depths in the other unit are imported converted only when the user says so.
    const bool cancelled = !r.depthQuestion.empty() && !sink_->askYesNo(r.depthQuestion);
    const bool convert = !r.depthQuestion.empty() && !cancelled;
    // The conversion decision is passed on to importItems below.
    if (convert) r = importLas(model_, qt::toPath(path_), pairing_, &progress, true);
    // A file of tops and cores alone has no curve to give; its items still come.
    const bool noCurves = !r.ok && (r.message == kNothingPaired || r.message == kNoDepthColumn);
    std::string itemsDone;
    if ((r.ok || noCurves) && ImportItems->isChecked()) itemsDone = importItems(convert);
    // The buttons come back before any message box, and busy_ is cleared so the window can close
    // again.
    for (auto* b : {SelectInput, ImportButton, ReselectCurves, ExitButton})
        b->setEnabled(true);
    busy_ = false;
    if (!r.ok) {
        setStatus({});
        // Items entered despite a failed curve import still count as an import for the imported
        // callback.
        if (!itemsDone.empty() && imported) imported();
        if (!cancelled) sink_->message(itemsDone.empty() ? r.message : r.message + "\n" + itemsDone);
        return;
    }
    // The reading callbacks come only now and then, so the bar is set full explicitly.
    ProgressBar1->setValue(1000);
    setStatus("Done");
    // imported is called only when a curve file or an item was written.
    if (imported && (!r.curvesWritten.empty() || !itemsDone.empty())) imported();
    sink_->message(lasImportSummary(r) + (itemsDone.empty() ? "" : "\n" + itemsDone));
}

// Returns the text that is appended to the import's message; read errors become text, not
// exceptions. When convert is already true, the curve import has settled the units and
// readLasItems is not expected to ask again. Otherwise the user is asked here, and a no returns a
// refusal line.
std::string LasImportWindow::importItems(bool convert) {
    if (!enterItems) return "The depth-column items cannot be entered from here.";
    try {
        LasItems read = readLasItems(qt::toPath(path_), model_.units, convert);
        if (!read.depthQuestion.empty()) {
            if (!sink_->askYesNo(read.depthQuestion)) return "No depth-column item was imported.";
            read = readLasItems(qt::toPath(path_), model_.units, true);
        }
        std::string out = "Depth column: " + enterItems(read.items);
        for (const auto& n : read.notes)
            out += "\n" + n;
        return out;
    } catch (const IoError& e) {
        return std::string(e.what()) + "; no depth-column item was written.";
    }
}

} // namespace vt::import
