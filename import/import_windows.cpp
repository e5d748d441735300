#include "import/import_windows.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include "import/ascii_import_window.h"
#include "import/las_import_window.h"
#include "wellfile/curve_set.h"

#ifdef VT_IMPORT_HAS_LOG_TYPES
#include "curves/log_type_selection.h"
#endif

namespace vt {
namespace {

constexpr const char* kTitle = "VT";

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

} // namespace

void ImportMessageBoxes::message(std::string_view text) {
    QMessageBox box(QMessageBox::NoIcon, kTitle, qs(text), QMessageBox::Ok, parent_);
    box.exec();
}

void ImportMessageBoxes::information(std::string_view text) {
    QMessageBox box(QMessageBox::Information, kTitle, qs(text), QMessageBox::Ok, parent_);
    box.exec();
}

bool ImportMessageBoxes::askYesNo(std::string_view question) {
    QMessageBox box(QMessageBox::Question, kTitle, qs(question), QMessageBox::Yes | QMessageBox::No, parent_);
    return box.exec() == QMessageBox::Yes;
}

LASImport* showLasImport(QWidget* parent, WellModel& model, std::function<void()> imported) {
    if (!model.isOpen()) return nullptr;
    auto* w = new LASImport(model, parent);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->imported = std::move(imported);
#ifdef VT_IMPORT_HAS_LOG_TYPES
    w->selectCurves = [w, &model] {
        ImportMessageBoxes sink(w);
        LogTypeSelection dialog(model.curves, model.paths, LogTypeMode::Apply, sink, w);
        dialog.exec();
    };
#else
    w->ReselectCurves->setEnabled(false);
#endif
    w->show();
    w->raise();
    return w;
}

void showAsciiImport(QWidget* parent, WellModel& model, std::function<void()> imported) {
    if (!model.isOpen()) return;
    AsciiImport dialog(model, parent);
    dialog.imported = std::move(imported);
    dialog.show();
    if (!dialog.askForFile()) {
        // The window stays open without a file; "Import Another File" asks again.
    }
    dialog.exec();
}

void runQdumpImport(QWidget* parent, WellModel& model, QdumpKind kind, std::function<void()> imported) {
    if (!model.isOpen()) return;
    ImportMessageBoxes sink(parent);
    if (auto missing = qdumpMissingCurves(model, kind); !missing.empty()) {
        sink.message(missing);
        return;
    }
    const QString path = QFileDialog::getOpenFileName(parent, "Open", QString(), "All Files (*)");
    if (path.isEmpty()) return;
    const ImportResult r = importQdump(model, path.toStdString(), kind);
    if (!r.ok) {
        // A dump that cannot be opened ends the command quietly; a refused one says why.
        if (r.failedLine > 0) sink.message(r.message);
        return;
    }
    sink.message(qdumpDoneMessage(kind));
    if (imported) imported();
}

} // namespace vt
