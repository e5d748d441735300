/*
 * Builds AM/PM report names and paths from the three typed date boxes, finds reports already in
 * the records folder, and makes new ones from a blank. createAmPmReport runs its checks in a fixed
 * order: open well, records folder, blanks folder, date, blank, then overwrite. It stops at the
 * first failure, usually with a message to the sink, and otherwise copies or fills the blank and
 * opens the result when an opener is given. checkAmPmDate must pass before any date text is joined
 * into a path, both here and in findAmPmReport.
 */
#include "reports/ampm_report.h"

#include <cmath>

#include "wellfile/atomic_file.h"
#include "wellfile/error_log.h"
#include "wellfile/file_io.h"
#include "wellfile/file_names.h"
#include "wellfile/numbers.h"
#include "wellfile/text_fields.h"

namespace vt::reports {
namespace {

// Written with every error-log entry this file makes.
constexpr const char* kRoutine = "CreateAM_PM_Report.CreateReport_click";

bool digitsOnly(std::string_view s, std::size_t most) {
    // An empty string, or one longer than `most`, fails; for example "123" fails for a month.
    if (s.empty() || s.size() > most) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

const char* typeWord(ReportType t) {
    // Any type other than Fax is spelled "hub".
    return t == ReportType::Fax ? "fax" : "hub";
}
const char* halfWord(DayHalf h) {
    return h == DayHalf::AM ? "AM" : "PM";
}

} // namespace

DateCheck checkAmPmDate(const AmPmDate& d) {
    // The zero test runs first, so a box that reads as 0 stops quietly as Unset even when it holds
    // non-digits.
    for (const auto* box : {&d.month, &d.day, &d.year})
        if (readLeadingNumber(*box) == 0) return DateCheck::Unset;
    if (!digitsOnly(trimBlanks(d.month), 2) || !digitsOnly(trimBlanks(d.day), 2) ||
        !digitsOnly(trimBlanks(d.year), 4))
        return DateCheck::NotDigits;
    return DateCheck::Ok;
}

std::string amPmDateText(const AmPmDate& d) {
    // The boxes are not padded, so "3" and "03" give different names and different files.
    return trimBlanks(d.month) + "-" + trimBlanks(d.day) + "-" + trimBlanks(d.year);
}

std::string amPmReportName(const AmPmDate& d, ReportType type, DayHalf half, std::string_view extension) {
    return amPmDateText(d) + "." + typeWord(type) + "." + halfWord(half) + std::string(extension);
}

std::string amPmTemplateStem(ReportType type) {
    return std::string("report.blank.") + typeWord(type);
}

std::string spinDateBox(std::string_view text, int step, int low, int high) {
    const double read = readLeadingNumber(text);
    // A non-finite or very large reading counts as 0, and fractions truncate. For example, day
    // "31" stepped up in 1..31 gives 32, which wraps to 1; day "1" stepped down gives 0, which
    // wraps to 31.
    long long v = std::isfinite(read) && std::fabs(read) < 1e9 ? (long long)std::trunc(read) : 0;
    v += step;
    if (v < low || v > high) v = step > 0 ? low : high;
    return integerText(v);
}

std::optional<fs::path> findAmPmReport(const fs::path& wellDirectory, const AmPmDate& date, ReportType type,
                                       DayHalf half) {
    if (checkAmPmDate(date) != DateCheck::Ok) return std::nullopt;
    const fs::path records = recordsFolder(wellDirectory);
    // .xlsx is tried first, so when both files exist the .xlsx one is returned.
    for (const char* ext : {".xlsx", ".xls"}) {
        const fs::path p = resolveNoCase(records / amPmReportName(date, type, half, ext));
        if (fileExists(p)) return p;
    }
    return std::nullopt;
}

std::vector<fs::path> hubReportsOf(const fs::path& wellDirectory, const AmPmDate& date) {
    std::vector<fs::path> out;
    // AM is searched before PM, so the results keep that order.
    for (DayHalf h : {DayHalf::AM, DayHalf::PM})
        if (auto p = findAmPmReport(wellDirectory, date, ReportType::Hub, h)) out.push_back(*p);
    return out;
}

AmPmResult createAmPmReport(const AmPmRequest& req, MessageSink& sink, DocumentOpener* opener) {
    AmPmResult result;
    if (!req.well.isOpen()) {
        sink.message("Please open or create a well file.");
        return result;
    }
    fs::path records;
    try {
        // A records folder that cannot be made is logged with code 3, shown to the user and
        // reported as Failed.
        records = ensureRecordsFolder(req.well.directory);
    } catch (const IoError& e) {
        writeErrorLog(kRoutine, 3, e.what());
        sink.message(e.what());
        result.outcome = AmPmOutcome::Failed;
        return result;
    }
    const fs::path blanks = blanksFolder(req.well.programFolder);
    std::error_code ec;
    // An empty program folder is refused before the disk is checked; the error_code overload keeps
    // is_directory from throwing. The outcome stays Stopped.
    if (req.well.programFolder.empty() || !fs::is_directory(blanks, ec)) {
        sink.message("Cannot find blanks directory.");
        return result;
    }
    switch (checkAmPmDate(req.date)) {
    case DateCheck::Unset:
        // Unset stops with no message and outcome Stopped.
        return result;
    case DateCheck::NotDigits:
        sink.message(kDateDigitsMessage);
        return result;
    case DateCheck::Ok:
        break;
    }

    // The blank report: ours, else an older .xls one the user keeps in blanks.
    fs::path blank;
    std::string extension;
    // The blank that is found fixes both the report's extension and whether it can be filled.
    for (const char* ext : {".xlsx", ".xls"}) {
        const fs::path p = resolveNoCase(blanks / (amPmTemplateStem(req.type) + ext));
        if (fileExists(p)) {
            blank = p;
            extension = ext;
            break;
        }
    }
    if (blank.empty()) {
        sink.message("Cannot find blank report.");
        return result;
    }
    const fs::path report = resolveNoCase(records / amPmReportName(req.date, req.type, req.half, extension));
    // The path is set even when the steps below stop, so a declined overwrite still reports which
    // file it concerned.
    result.report = report;
    if (fileExists(report)) {
        if (!sink.askYesNo("Do you want to overwrite existing report?")) return result;
        // Only an existing report is checked for being open in another program.
        if (openElsewhere(report)) {
            sink.message(openElsewhereMessage(report));
            return result;
        }
    }

    const bool legacy = extension == ".xls";
    try {
        if (legacy) {
            // An older blank is copied byte for byte; no header is written into it.
            writeWholeFile(report, readAll(blank));
        } else {
            // The well name, location and date go into the header cells, and the cell cursor
            // starts at kAmPmCursorCell.
            fillSpreadsheet(blank, report,
                            {{kAmPmWellNameCell, req.well.wellName},
                             {kAmPmLocationCell, req.well.location},
                             {kAmPmDateCell, amPmDateText(req.date)}},
                            kAmPmCursorCell);
        }
    } catch (const std::exception& e) {
        // Any write or fill failure is logged with code 9 and reported as Failed, naming the
        // report file.
        writeErrorLog(kRoutine, 9, e.what());
        sink.message("Cannot make the report " + report.filename().string() + ": " + e.what());
        result.outcome = AmPmOutcome::Failed;
        return result;
    }
    result.outcome = legacy ? AmPmOutcome::MadeUnfilled : AmPmOutcome::Made;
    if (legacy)
        sink.message(
            "The blank report is in the older .xls format, which Veltrum cannot fill: please type the well "
            "name, location and date into " +
            report.filename().string() + " yourself.");
    // A report that cannot be opened is still counted as made; only a message is added.
    if (opener && !opener->open(report))
        sink.message("The report is written to " + report.string() +
                     ", but no spreadsheet application could open it.");
    return result;
}

} // namespace vt::reports
