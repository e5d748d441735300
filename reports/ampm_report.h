#pragma once
// The AM/PM report: a spreadsheet made from the fax or hub blank report, named
// by its date, type and half of the day and stored in the wellfile's records
// folder, with the report header (well name, location, date) written in.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reports/document_opener.h"
#include "reports/report_well.h"
#include "reports/xlsx_cells.h"
#include "wellfile/messages.h"

namespace vt::reports {

namespace fs = std::filesystem;

enum class ReportType { Fax, Hub };
enum class DayHalf { AM, PM };

// The report header's cells and where the cell cursor starts.
constexpr CellRef kAmPmWellNameCell{7, 2};
constexpr CellRef kAmPmLocationCell{7, 5};
constexpr CellRef kAmPmDateCell{7, 8};
constexpr CellRef kAmPmCursorCell{8, 3};

// The three date boxes as typed.
struct AmPmDate {
    std::string month;
    std::string day;
    std::string year;
};

enum class DateCheck {
    Ok,
    Unset,     // a box reads as 0 (empty, "MM", zero): nothing is done
    NotDigits, // a box holds more than its digits
};
// A box must hold only digits (two for the month and the day, four for the
// year) once its blanks are trimmed, so that nothing typed can reach a path.
DateCheck checkAmPmDate(const AmPmDate& date);
constexpr const char* kDateDigitsMessage = "Please type the month, day and year in digits (MM DD YYYY).";

// "{M}-{D}-{Y}" from the trimmed boxes ("03" stays "03").
std::string amPmDateText(const AmPmDate& date);
// "3-15-2002.fax.AM.xlsx"; `extension` ".xlsx", or ".xls" for a report made
// from an older blank.
std::string amPmReportName(const AmPmDate& date, ReportType type, DayHalf half,
                           std::string_view extension = ".xlsx");
// "report.blank.fax" / "report.blank.hub" (the blank report without its extension).
std::string amPmTemplateStem(ReportType type);

// A date box's spinner: the box read as a whole number, plus `step`; outside
// [low, high] it becomes `low` after the up arrow and `high` after the down arrow.
std::string spinDateBox(std::string_view text, int step, int low, int high);
struct SpinRange {
    int low;
    int high;
};
constexpr SpinRange kMonthRange{1, 12};
constexpr SpinRange kDayRange{1, 31};
constexpr SpinRange kYearRange{1990, 2099};

// The report of that date, type and half if the records folder holds it
// (the .xlsx report, else one made elsewhere as .xls; names compare without
// regard to case).
std::optional<fs::path> findAmPmReport(const fs::path& wellDirectory, const AmPmDate& date, ReportType type,
                                       DayHalf half);
// The hub reports of one date that the records folder holds, AM before PM.
std::vector<fs::path> hubReportsOf(const fs::path& wellDirectory, const AmPmDate& date);

struct AmPmRequest {
    ReportWell well;
    AmPmDate date;
    ReportType type = ReportType::Fax;
    DayHalf half = DayHalf::AM;
};

enum class AmPmOutcome {
    Made,         // written with its header (and opened when an opener was given)
    MadeUnfilled, // copied from an older .xls blank, which is not filled
    Stopped,      // refused or declined; the user was told why (or nothing was asked)
    Failed,       // the report could not be written; the user was told why
};
struct AmPmResult {
    AmPmOutcome outcome = AmPmOutcome::Stopped;
    fs::path report;
};

// The dialog's "Create": checks, the overwrite question, the report written
// whole from the blank (an existing report is replaced only by a complete
// one), then opened with `opener` when one is given.
AmPmResult createAmPmReport(const AmPmRequest& request, MessageSink& sink, DocumentOpener* opener);

} // namespace vt::reports

namespace vt {
using namespace vt::reports;
} // namespace vt
