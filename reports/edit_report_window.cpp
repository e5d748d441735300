/*
 * Edits the grid of one well report document at a time. ReportGridModel holds the ReportGrid and
 * its column headers, a read-only QTableView shows it, and a single QLineEdit floats over the
 * current cell as the only editor. Moving the current cell commits the box's trimmed text into the
 * grid and loads the next cell's text, and scrolling moves or hides the box. Choosing another
 * document, making the RTF reports and closing the window each save the open grid first; a failed
 * save stops the switch or the reports and asks before closing. The box's key filter does all cell
 * navigation.
 */
#include "reports/edit_report_window.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>

#include <functional>
#include <memory>
#include <optional>

#include "reports/well_report_rtf.h"
#include "wellfile/error_log.h"
#include "wellfile/file_io.h"
#include "wellfile/numbers.h"
#include "wellfile/text_fields.h"
#include "widgets/qt_text.h"

namespace vt::reports {

namespace {
// Screen geometry: 15 twips to a pixel at 96 dots per inch.
int pixels(int twips) {
    // Integer division truncates: 375 twips give 25 pixels and 11000 twips give 733.
    return twips / 15;
}
constexpr int kMinRowTwips = 375;
} // namespace

// The grid of the open document as the view shows it: two header lines per
// column, row numbers with a leading blank, general alignment (numbers to the
// right) unless the column is left-aligned.
class ReportGridModel : public QAbstractTableModel {
public:
    ReportGridModel(int document, const UnitWords& units, QObject* parent)
        : QAbstractTableModel(parent), grid(document), columns(reportColumns(document, units)) {}

    ReportGrid grid;
    std::vector<ReportColumn> columns;

    // A flat table: child indexes have no rows or columns.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : grid.rows(); }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : grid.columns();
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        const std::string& text = grid.cell(index.row(), index.column());
        if (role == Qt::DisplayRole) return qt::fromUtf8(text);
        if (role == Qt::TextAlignmentRole) {
            const bool number =
                !columns[std::size_t(index.column())].leftAligned && parseNumber(text).has_value();
            return int((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        }
        return {};
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (role != Qt::DisplayRole) return {};
        // Rows show 1-based numbers after a blank, so section 0 reads " 1".
        if (o == Qt::Vertical) return qt::fromUtf8(" " + integerText(section + 1));
        const auto& c = columns[std::size_t(section)];
        // The two header lines are joined by a newline; the header height set in prepareDocument
        // leaves room for both.
        return qt::fromUtf8(c.line1 + "\n" + c.line2);
    }
    void setText(int row, int column, const std::string& text) {
        // Unchanged text emits nothing, so committing a box whose text was not edited does not
        // repaint the cell.
        if (grid.cell(row, column) == text) return;
        grid.setCell(row, column, text);
        emit dataChanged(index(row, column), index(row, column));
    }
    void reset(const std::function<void(ReportGrid&)>& change) {
        // A reset drops the view's current index, which is why changeRows moves back to its cell
        // afterwards.
        beginResetModel();
        change(grid);
        endResetModel();
    }
};

EditReportWindow::EditReportWindow(ReportWell well, MessageSink& sink, QWidget* parent)
    : QMainWindow(parent), well_(std::move(well)), sink_(sink), units_(unitWordsFor(well_.depthUnits)) {
    setObjectName("Edit_Report");
    // The window deletes itself once a close is accepted.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Well report editor");

    QMenu* file = menuBar()->addMenu("File");
    QAction* exit = file->addAction("Exit");
    exit->setObjectName("MnuFileExit");
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QMenu* docs = menuBar()->addMenu("Document Type");
    docs->setObjectName("MnuDocType");
    for (int n = 1; n <= kReportDocumentCount; ++n) {
        const ReportDocumentType& t = reportDocument(n);
        QAction* a = docs->addAction(t.menuText);
        a->setObjectName(t.menuName);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, n] { prepareDocument(n); });
        // Document n sits at index n - 1, so docActions_ covers documents 1 to
        // kReportDocumentCount.
        docActions_[n - 1] = a;
    }
    docs->addSeparator();
    QAction* gen = docs->addAction("Create .RTF Reports");
    gen->setObjectName("MnuDocTypeGenReport");
    connect(gen, &QAction::triggered, this, &EditReportWindow::createRtfReports);

    QMenu* edit = menuBar()->addMenu("Edit");
    QAction* ins = edit->addAction(" Insert Row");
    ins->setObjectName("MnuInsertRow");
    connect(ins, &QAction::triggered, this, &EditReportWindow::insertGridRow);
    QAction* del = edit->addAction("Delete Row");
    del->setObjectName("MnuDeleteRow");
    connect(del, &QAction::triggered, this, &EditReportWindow::deleteGridRow);

    view_ = new QTableView(this);
    view_->setObjectName("Grid1");
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells never open the view's own editor; box_ is the only way to type.
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The edit box moves between cells itself. Hiding it while it has the
    // keys hands them to the view, whose Tab navigation would step one more
    // cell on.
    view_->setTabKeyNavigation(false);
    view_->verticalHeader()->setMinimumSectionSize(pixels(kMinRowTwips));
    view_->verticalHeader()->setDefaultSectionSize(pixels(kMinRowTwips));
    view_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    setCentralWidget(view_);

    // As a child of the viewport, the box can take visualRect, which is in viewport coordinates,
    // directly as its geometry.
    box_ = new QLineEdit(view_->viewport());
    box_->setObjectName("Text1");
    box_->setFrame(false);
    box_->hide();
    box_->installEventFilter(this);
    // Scrolling moves the box with its cell or hides it when the cell leaves the view.
    connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, this, &EditReportWindow::placeBox);
    connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, this, &EditReportWindow::placeBox);

    resize(pixels(11000), 480);
    // A records folder for the documents this editor makes.
    try {
        // A failure is only logged; the window still opens.
        ensureRecordsFolder(well_.directory);
    } catch (const IoError& e) {
        writeErrorLog("EditReport.Form_Load", 1, e.what());
    }
}

EditReportWindow::~EditReportWindow() = default;

const ReportGrid* EditReportWindow::grid() const {
    // Null until a document has been chosen.
    return model_ ? &model_->grid : nullptr;
}

bool EditReportWindow::prepareDocument(int n) {
    // The triggered action has already toggled its own check, so when the open document cannot be
    // saved the checks are set back to it and it stays showing.
    if (document_ != 0 && !saveDocument()) {
        for (int i = 0; i < kReportDocumentCount; ++i)
            docActions_[i]->setChecked(i + 1 == document_);
        return false;
    }
    for (int i = 0; i < kReportDocumentCount; ++i)
        docActions_[i]->setChecked(i + 1 == n);
    const ReportDocumentType& t = reportDocument(n);
    setWindowTitle(t.caption);

    auto model = std::make_unique<ReportGridModel>(n, units_, this);
    try {
        // On a read error the model keeps the grid its constructor made for document n, and the
        // editor shows that grid.
        model->grid = loadReportGrid(well_.directory, n);
    } catch (const std::exception& e) {
        writeErrorLog("EditReport.LoadFile", 1, e.what());
        sink_.message("Cannot read " + gridFilePath(well_.directory, n).filename().string() + ": " +
                      e.what());
    }
    // Hidden before the swap, the box cannot write its text into the new grid when the new
    // selection model reports its current cell.
    box_->hide();
    ReportGridModel* old = model_;
    QItemSelectionModel* oldSelection = view_->selectionModel();
    model_ = model.release();
    view_->setModel(model_);
    // setModel gives the view a new selection model without deleting the old one, so both old
    // objects are deleted here once the view no longer uses them.
    delete oldSelection;
    delete old;
    // The new selection model needs its own connection, since the old one went with the deleted
    // object.
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &EditReportWindow::currentChanged);
    for (int c = 0; c < model_->columnCount(); ++c)
        view_->setColumnWidth(c, pixels(model_->columns[std::size_t(c)].width));
    // Two text lines plus a margin, for the two-line column headers.
    view_->horizontalHeader()->setMinimumHeight(view_->fontMetrics().height() * 2 + 8);
    // Set before moveTo, which shows the box on the first cell of the new grid.
    document_ = n;
    moveTo(0, 0);
    return true;
}

bool EditReportWindow::saveDocument() {
    // With nothing open there is nothing to save, which counts as success.
    if (!model_ || document_ == 0) return true;
    // Writes the text still in the box into the grid first, so the last typing is saved.
    commitBox(view_->currentIndex());
    try {
        saveReportGrid(well_.directory, model_->grid);
    } catch (const std::exception& e) {
        writeErrorLog("EditReport.SaveDocument", 1, e.what());
        sink_.message("Cannot save " + gridFilePath(well_.directory, document_).filename().string() + ": " +
                      e.what());
        return false;
    }
    return true;
}

void EditReportWindow::createRtfReports() {
    // An open grid that cannot be saved stops the reports from being made.
    if (document_ != 0 && !saveDocument()) return;
    generateWellReport(well_, sink_);
    // Focus goes back to the edit box only if it is showing.
    if (box_->isVisible()) box_->setFocus();
}

std::optional<bool> EditReportWindow::changeRows(const std::function<bool(ReportGrid&, int row)>& change) {
    const QModelIndex cur = view_->currentIndex();
    // nullopt means no cell was chosen and the user has already been told; otherwise the result is
    // the change's own.
    if (!model_ || !cur.isValid()) {
        sink_.message("Please select (click) a row.");
        return std::nullopt;
    }
    // Commits and hides the box before the reset, which invalidates the index the box belongs to.
    commitBox(cur);
    box_->hide();
    bool done = true;
    model_->reset([&](ReportGrid& g) { done = change(g, cur.row()); });
    // Returns to the same row and column, which now show whatever the changed grid holds there.
    moveTo(cur.row(), cur.column());
    return done;
}

void EditReportWindow::insertGridRow() {
    // Comparing the optional with false is true only when insertRow refused; nullopt, where
    // changeRows already showed a message, gives no second message.
    if (changeRows([](ReportGrid& g, int row) { return g.insertRow(row); }) == false)
        sink_.message("The last row holds data: delete a row before inserting one, or it would be lost.");
}

void EditReportWindow::deleteGridRow() {
    changeRows([](ReportGrid& g, int row) {
        g.deleteRow(row);
        return true;
    });
}

void EditReportWindow::closeEvent(QCloseEvent* event) {
    // A failed save closes the window only if the user answers yes; with no document open the
    // window closes at once.
    if (document_ != 0 && !saveDocument() &&
        !sink_.askYesNo("The report could not be saved. Close the well report editor anyway?")) {
        event->ignore();
        return;
    }
    // Marks no document as open before the close is accepted.
    document_ = 0;
    event->accept();
}

void EditReportWindow::moveTo(int row, int column) {
    if (!model_) return;
    const QModelIndex target = model_->index(row, column);
    // setCurrentIndex fires currentChanged when the cell differs, which commits the old cell and
    // loads the new text; placeBox then shows the box even when the cell was already current.
    view_->setCurrentIndex(target);
    view_->scrollTo(target);
    placeBox();
}

void EditReportWindow::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // Only a visible box holds the previous cell's text, so only then is it written back.
    if (box_->isVisible()) commitBox(previous);
    box_->hide();
    if (current.isValid()) {
        box_->setText(qt::fromUtf8(trimBlanks(model_->grid.cell(current.row(), current.column()))));
        placeBox();
    }
}

void EditReportWindow::commitBox(const QModelIndex& cell) {
    // A hidden box's text is stale, so nothing is written without a visible box and a valid cell.
    if (!model_ || !cell.isValid() || !box_->isVisible()) return;
    model_->setText(cell.row(), cell.column(), trimBlanks(qt::toUtf8(box_->text())));
}

void EditReportWindow::placeBox() {
    if (!model_) return;
    const QModelIndex cur = view_->currentIndex();
    const QRect r = cur.isValid() ? view_->visualRect(cur) : QRect();
    // A cell scrolled out of view commits the box's text and hides the box.
    if (!cur.isValid() || !view_->viewport()->rect().intersects(r)) {
        if (box_->isVisible()) commitBox(cur);
        box_->hide();
        return;
    }
    // An already visible box keeps its text, so scrolling does not discard typing in progress.
    if (!box_->isVisible())
        box_->setText(qt::fromUtf8(trimBlanks(model_->grid.cell(cur.row(), cur.column()))));
    box_->setGeometry(r);
    box_->show();
    box_->setFocus();
}

bool EditReportWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses in the edit box are handled here; everything else goes to the base filter.
    if (watched != box_ || event->type() != QEvent::KeyPress || !model_)
        return QMainWindow::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const QModelIndex cur = view_->currentIndex();
    // With no current cell the key goes to the line edit unhandled.
    if (!cur.isValid()) return false;
    const int row = cur.row(), col = cur.column();
    const int lastRow = model_->rowCount() - 1, lastCol = model_->columnCount() - 1;
    const bool shift = key->modifiers() & Qt::ShiftModifier;
    switch (key->key()) {
    // Handled keys return true whether or not the cell moves, so at an edge the key does nothing.
    case Qt::Key_Tab:
        if (col < lastCol) moveTo(row, col + 1);
        return true;
    case Qt::Key_Backtab:
        if (col > 0) moveTo(row, col - 1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (shift) {
            // Enter goes to the first column of the next row, and Shift+Enter goes to the first
            // column of the row above.
            if (row > 0) moveTo(row - 1, 0);
        } else if (row < lastRow) {
            moveTo(row + 1, 0);
        }
        return true;
    // row + 2 >= 12 means row 10 or later: row 15 goes to 5, row 10 to 0 and row 7 to 0, so the
    // row never goes negative.
    case Qt::Key_PageUp:
        // Grid row 12 and below go up ten rows; the rows above go to the first.
        moveTo(row + 2 >= 12 ? row - 10 : 0, col);
        return true;
    case Qt::Key_PageDown:
        // Clamped to the last row: with 100 rows, row 95 goes to 99.
        moveTo(std::min(row + 10, lastRow), col);
        return true;
    case Qt::Key_Up:
        if (row > 0) moveTo(row - 1, col);
        return true;
    case Qt::Key_Down:
        if (row < lastRow) moveTo(row + 1, col);
        return true;
    default:
        // Other keys, typing among them, reach the line edit.
        return false;
    }
}

} // namespace vt::reports
