#pragma once
// The two office documents each well keeps in its records folder: the well
// report ({name}_Wellfile.docx) and the expense sheet (Expenses.xlsx), copied
// from the blanks when the wellfile is made. "Report   Word" opens the first
// word-processor document of the folder; "Expenses" writes the well's
// identification into the expense sheet and opens it. Documents made elsewhere
// as .doc and .xls are still found and opened, but an .xls is not filled.

#include <filesystem>
#include <optional>
#include <string>

#include "reports/document_opener.h"
#include "reports/report_well.h"
#include "reports/xlsx_cells.h"
#include "wellfile/messages.h"

namespace vt::reports {

namespace fs = std::filesystem;

// Names in the blanks folder (without their extensions).
constexpr const char* kWellReportBlank = "Wellfile";
constexpr const char* kExpensesBlank = "Expenses";

// The identification cells of the expense sheet and its cell cursor.
constexpr CellRef kExpensesWellNameCell{1, 7};
constexpr CellRef kExpensesCompanyCell{2, 7};
constexpr CellRef kExpensesUwiCell{3, 7};
constexpr CellRef kExpensesWellfileCell{3, 3};
constexpr CellRef kExpensesCursorCell{1, 1};

// expenses.xlsx in the records folder, else expenses.xls (names compare
// without regard to case).
std::optional<fs::path> findExpensesSheet(const fs::path& wellDirectory);
// The first .docx or .doc file of the records folder, by name (office lock
// and owner files left out).
std::optional<fs::path> findWordReport(const fs::path& wellDirectory);

// Writes the well name, company and identifier and the wellfile's folder name
// into the sheet and puts the cursor on A1. Throws as fillSpreadsheet.
void fillExpenseHeader(const fs::path& sheet, const ReportWell& well);

enum class OfficeOutcome { Opened, NotAvailable, Refused, Failed };

// "Expenses": nothing without an open wellfile.
OfficeOutcome openExpenses(const ReportWell& well, MessageSink& sink, DocumentOpener& opener);
// "Report   Word": nothing without an open wellfile.
OfficeOutcome openWordReport(const ReportWell& well, MessageSink& sink, DocumentOpener& opener);

} // namespace vt::reports

namespace vt {
using namespace vt::reports;
} // namespace vt
