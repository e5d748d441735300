/*
 * Entry functions for the import commands, each of which does nothing unless a log is open. The
 * LAS command opens a non-modal window that deletes itself on close, and the ASCII command runs a
 * modal dialog on the stack. The qdump command runs the whole import in place and reports through
 * message boxes. The `imported` callback is handed to the window or dialog, or called here after a
 * dump import succeeds.
 */
#include "import/import_windows.h"

#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QPushButton>

#include "curves/log_type_selection.h"
#include "import/ascii_import_window.h"
#include "import/las_import_window.h"
#include "wellfile/curve_set.h"
#include "widgets/message_box_sink.h"
#include "widgets/qt_text.h"

namespace vt::import {
LasImportWindow* showLasImport(QWidget* parent, WellModel& model, std::function<void()> imported) {
    if (!model.isOpen()) return nullptr;
    auto* w = new LasImportWindow(model, parent);
    // The window deletes itself on close, so the returned pointer is good only while it is open.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->imported = std::move(imported);
    // The lambda holds `model` by reference, so the model must outlive the window.
    w->selectCurves = [w, &model] {
        MessageBoxSink sink(w);
        LogTypeSelection dialog(model.curves, model.paths, LogTypeMode::Apply, sink, w);
        dialog.exec();
    };
    w->show();
    w->raise();
    return w;
}

void showAsciiImport(QWidget* parent, WellModel& model, std::function<void()> imported) {
    if (!model.isOpen()) return;
    AsciiImport dialog(model, parent);
    dialog.imported = std::move(imported);
    dialog.show();
    // The result does not change the flow: exec() runs whether or not a file was chosen.
    if (!dialog.askForFile()) {
        // The window stays open without a file; "Import Another File" asks again.
    }
    dialog.exec();
}

void runQdumpImport(QWidget* parent, WellModel& model, QdumpKind kind, std::function<void()> imported) {
    if (!model.isOpen()) return;
    MessageBoxSink sink(parent);
    if (auto missing = qdumpMissingCurves(model, kind); !missing.empty()) {
        sink.message(missing);
        return;
    }
    const QString path = QFileDialog::getOpenFileName(parent, "Open", QString(), "All Files (*)");
    // An empty path means the file dialog was cancelled.
    if (path.isEmpty()) return;
    const ImportResult r = importQdump(model, qt::toPath(path), kind);
    if (!r.ok) {
        // A dump that cannot be opened ends the command quietly; a refused one says why.
        if (r.failedLine > 0) sink.message(r.message);
        return;
    }
    sink.message(qdumpDoneMessage(kind));
    if (imported) imported();
}

} // namespace vt::import
