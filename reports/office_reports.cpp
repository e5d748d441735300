/*
 * Finds the well's two office documents in its records folder and hands them to a DocumentOpener,
 * reporting each problem to the message sink. findExpensesSheet and findWordReport only locate
 * files. openExpenses first writes the identification cells of an .xlsx sheet back onto that same
 * file through fillSpreadsheet, then opens it. openWordReport opens the document as found. Both
 * open calls return an OfficeOutcome: opened, missing, refused or failed.
 */
#include "reports/office_reports.h"

#include <algorithm>

#include "wellfile/error_log.h"
#include "wellfile/file_io.h"
#include "wellfile/file_names.h"

namespace vt::reports {
namespace {

// Routine name recorded in the error log when the expense header cannot be written.
constexpr const char* kExpensesRoutine = "MainScreen.MnuExcelExpenses_click";

// Trailing slashes are cut so that the last path part is the folder itself: "/wells/A1/" gives
// "A1", and a lone "/" is kept whole.
std::string folderName(const fs::path& dir) {
    std::string s = dir.string();
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    return lastPathPart(s);
}

} // namespace

std::optional<fs::path> findExpensesSheet(const fs::path& wellDirectory) {
    const fs::path records = recordsFolder(wellDirectory);
    // .xlsx is tried before .xls, so when both exist the .xlsx sheet is the one used.
    for (const char* name : {"Expenses.xlsx", "Expenses.xls"}) {
        const fs::path p = resolveNoCase(records / name);
        if (fileExists(p)) return p;
    }
    return std::nullopt;
}

std::optional<fs::path> findWordReport(const fs::path& wellDirectory) {
    const fs::path records = recordsFolder(wellDirectory);
    std::error_code ec;
    std::vector<fs::path> found;
    // A missing or unreadable records folder sets ec, so the loop never runs and the result is
    // empty. An error partway through keeps what was found so far.
    for (auto it = fs::directory_iterator(records, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!it->is_regular_file(ec)) continue;
        // Office lock files carry the document's own extension, but they are not reports.
        if (name.starts_with(".~lock.") || name.starts_with("~$")) continue;
        if (endsWithNoCase(name, ".docx") || endsWithNoCase(name, ".doc")) found.push_back(it->path());
    }
    if (found.empty()) return std::nullopt;
    // The directory's own order differs from one file system to another; the
    // name order is the same everywhere.
    return *std::min_element(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) {
        return toUpperAscii(a.filename().string()) < toUpperAscii(b.filename().string());
    });
}

void fillExpenseHeader(const fs::path& sheet, const ReportWell& well) {
    fillSpreadsheet(sheet, sheet,
                    {{kExpensesWellNameCell, well.wellName},
                     {kExpensesCompanyCell, well.company},
                     {kExpensesUwiCell, well.uwi},
                     {kExpensesWellfileCell, folderName(well.directory)}},
                    kExpensesCursorCell);
}

OfficeOutcome openExpenses(const ReportWell& well, MessageSink& sink, DocumentOpener& opener) {
    if (!well.isOpen()) return OfficeOutcome::NotAvailable;
    const auto sheet = findExpensesSheet(well.directory);
    if (!sheet) {
        sink.message("Expense sheet not available.");
        return OfficeOutcome::NotAvailable;
    }
    // An .xls sheet gets no header and no lock check: the user is told, and it goes straight to
    // the opener.
    if (endsWithNoCase(sheet->filename().string(), ".xls")) {
        sink.message("The expense sheet " + sheet->filename().string() +
                     " is in the older .xls format, which Veltrum cannot fill: it is opened as it is.");
    } else {
        // A lock file beside the sheet means another program has it open, so the sheet is then
        // neither written nor opened.
        if (openElsewhere(*sheet)) {
            sink.message(openElsewhereMessage(*sheet));
            return OfficeOutcome::Refused;
        }
        try {
            fillExpenseHeader(*sheet, well);
        } catch (const std::exception& e) {
            writeErrorLog(kExpensesRoutine, 3, e.what());
            sink.message("Cannot write the well's identification into " + sheet->filename().string() + ": " +
                         e.what());
            return OfficeOutcome::Failed;
        }
    }
    if (!opener.open(*sheet)) {
        sink.message("Cannot open a spreadsheet application.");
        return OfficeOutcome::Failed;
    }
    return OfficeOutcome::Opened;
}

OfficeOutcome openWordReport(const ReportWell& well, MessageSink& sink, DocumentOpener& opener) {
    if (!well.isOpen()) return OfficeOutcome::NotAvailable;
    const auto doc = findWordReport(well.directory);
    if (!doc) {
        sink.message("Word report not available");
        return OfficeOutcome::NotAvailable;
    }
    if (!opener.open(*doc)) {
        sink.message("Cannot open a word processor.");
        return OfficeOutcome::Failed;
    }
    return OfficeOutcome::Opened;
}

} // namespace vt::reports
