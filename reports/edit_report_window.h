#pragma once
// "Well report editor": the four tabular records of the well (daily drilling
// chronology, formation tops, bit record, deviation survey) as grids, one at
// a time, edited through a one-line box that floats over the current cell.
// The window belongs to the wellfile it was opened on: every save goes to that
// wellfile's grid files, whatever the main window has opened since.

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <optional>

#include "reports/report_grid.h"
#include "reports/report_well.h"
#include "wellfile/messages.h"

class QAction;
class QLineEdit;
class QTableView;

namespace vt::reports {

class ReportGridModel;

class EditReportWindow : public QMainWindow {
    Q_OBJECT
public:
    EditReportWindow(ReportWell well, MessageSink& sink, QWidget* parent = nullptr);
    ~EditReportWindow() override;

    // Choosing a document type: the open document is saved first (a failed
    // save keeps it open), then document n is shown with its stored rows.
    bool prepareDocument(int n);
    // Writes the open document's grid file; false (the user told why) when it
    // cannot be written.
    bool saveDocument();
    // "Create .RTF Reports": the open document saved, then the documents of
    // every stored grid made into the wellfile's records folder.
    void createRtfReports();
    void insertGridRow();
    void deleteGridRow();

    int openDocument() const { return document_; }
    const ReportWell& well() const { return well_; }
    const UnitWords& units() const { return units_; }
    const ReportGrid* grid() const;
    QTableView* view() const { return view_; }
    QLineEdit* editBox() const { return box_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous);
    void commitBox(const QModelIndex& cell);
    void placeBox();
    void moveTo(int row, int column);
    // A row edit on the current row; nothing when no row is current (the user is told).
    std::optional<bool> changeRows(const std::function<bool(ReportGrid&, int row)>& change);

    ReportWell well_;
    MessageSink& sink_;
    UnitWords units_;
    int document_ = 0;
    ReportGridModel* model_ = nullptr;
    QTableView* view_ = nullptr;
    QLineEdit* box_ = nullptr;
    QAction* docActions_[kReportDocumentCount] = {};
};

} // namespace vt::reports

namespace vt {
using namespace vt::reports;
} // namespace vt
