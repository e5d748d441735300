#pragma once
// The import commands of the main window's menu, one entry function each:
//   MnuLASImport     showLasImport     the LAS import window (not modal)
//   MnuImportASCII   showAsciiImport   the ASCII column import window (modal)
//   MnuImportQdump   runQdumpImport    single-filament gas detector dump
//   MnuImportQdump2  runQdumpImport    dual-filament gas detector dump
// Nothing happens when no log is open. `imported` is called after an import
// that wrote curve files, so the caller can repaint the log.

#include <functional>

#include "import/qdump_import.h"
#include "wellfile/wellfile.h"

class QWidget;

namespace vt::import {

class LasImportWindow;

LasImportWindow* showLasImport(QWidget* parent, WellModel& model, std::function<void()> imported = {});
void showAsciiImport(QWidget* parent, WellModel& model, std::function<void()> imported = {});
void runQdumpImport(QWidget* parent, WellModel& model, QdumpKind kind, std::function<void()> imported = {});

} // namespace vt::import

namespace vt {
using namespace vt::import;
} // namespace vt
