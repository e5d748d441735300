// veltrum report: the AM/PM report, the well report's RTF documents and the
// expense sheet's identification without a window.

#include <iostream>

#include "cli/cli_args.h"
#include "cli/cli_sink.h"
#include "cli/commands.h"
#include "reports/ampm_report.h"
#include "reports/office_reports.h"
#include "reports/well_report_rtf.h"
#include "wellfile/file_names.h"
#include "wellfile/program_folder.h"
#include "wellfile/well_location.h"
#include "wellfile/wellfile.h"

namespace vt::cli {
namespace {

// Dispatches the report subcommand to one of three writers. All three start the same way: they
// open the well log of DIR through openWell and build a ReportWell from it. ampm parses and checks
// an M-D-YYYY date, requires one of --fax/--hub and one of --am/--pm, and passes the well, its
// location text and the program folder to createAmPmReport. rtf writes the well report documents
// into --to or the records folder and reports each file as written or failed. expenses fills the
// header of the expense sheet when one is found, it is not .xls and it is not open elsewhere.
// runReport rejects options that belong to another subcommand before any writer runs.
constexpr const char* kUsage =
    "usage: veltrum report ampm DIR --date M-D-YYYY --fax|--hub --am|--pm [--overwrite]\n"
    "       veltrum report rtf DIR [--to FOLDER]\n"
    "       veltrum report expenses DIR\n"
    "ampm makes the morning (--am) or afternoon (--pm) report of the wellfile in DIR from the fax or hub\n"
    "blank report of the program folder: DIR/records/M-D-YYYY.fax.AM.xlsx (the date as typed, \"03\" stays\n"
    "\"03\"), with the well name, location and date written into its header. An existing report is\n"
    "replaced only with --overwrite. Prints the report's path.\n"
    "rtf writes DrillingChronology.rtf, FormationTops.rtf, BitRecord.rtf and DeviationSurvey.rtf from the\n"
    "grids of the well report editor (DIR/Raw_Report.doc1.grd ... doc4.grd; a document without a grid is\n"
    "left out) into FOLDER, by default DIR/records. Prints each document's path.\n"
    "expenses writes the well name, company, unique well identifier and wellfile name into the expense\n"
    "sheet DIR/records/Expenses.xlsx. Prints its path.\n";

// The report commands open the well log as log 1, never a core log.
bool openWell(const std::string& dir, WellModel& m, CliSink& sink) {
    return openWellfile(m, OpenRequest{fs::path(dir), LogKind::Well, 1}, sink);
}

int runAmPm(const Args& a) {
    const auto dateText = a.value("date");
    if (!dateText) throw UsageError("give the report's date with --date M-D-YYYY");
    AmPmDate date;
    {
        // The date splits at its first two hyphens and each part is kept as typed, so "03-15-2002"
        // gives month "03", day "15" and year "2002".
        const std::size_t d1 = dateText->find('-');
        const std::size_t d2 = d1 == std::string::npos ? d1 : dateText->find('-', d1 + 1);
        // Fewer than two hyphens, or a third one, is a usage error; "3-15" and "3-15-20-02" are
        // both rejected.
        if (d2 == std::string::npos || dateText->find('-', d2 + 1) != std::string::npos)
            throw UsageError("--date takes M-D-YYYY, for example 3-15-2002");
        date = {dateText->substr(0, d1), dateText->substr(d1 + 1, d2 - d1 - 1), dateText->substr(d2 + 1)};
    }
    if (checkAmPmDate(date) != DateCheck::Ok)
        throw UsageError("--date takes the month, day and year in digits (M-D-YYYY), none of them 0");
    // Equal has() results mean both options or neither were given.
    if (a.has("fax") == a.has("hub")) throw UsageError("choose one of --fax and --hub");
    if (a.has("am") == a.has("pm")) throw UsageError("choose one of --am and --pm");

    AmPmRequest req;
    req.date = date;
    req.type = a.has("hub") ? ReportType::Hub : ReportType::Fax;
    req.half = a.has("pm") ? DayHalf::PM : DayHalf::AM;
    const fs::path programFolder = ensureProgramFolder();
    // The sink receives --overwrite; per the usage, an existing report is replaced only when that
    // option is given.
    CliSink sink(a.has("overwrite"));
    WellModel m;
    if (!openWell(a.positional[1], m, sink)) return 1;
    req.well = reportWellFrom(m, wellLocationText(m.header), programFolder);
    const AmPmResult r = createAmPmReport(req, sink, nullptr);
    switch (r.outcome) {
    case AmPmOutcome::Made:
    case AmPmOutcome::MadeUnfilled:
        std::cout << r.report.string() << "\n";
        return 0;
    case AmPmOutcome::Stopped:
        // The hint about the kept report is printed only when a report path was returned and
        // --overwrite was absent.
        if (!a.has("overwrite") && !r.report.empty())
            std::cerr << "The existing report was kept (give --overwrite to replace it).\n";
        return 1;
    case AmPmOutcome::Failed:
        return 1;
    }
    // Reached only if the outcome holds a value outside the enumerators listed in the switch.
    return 1;
}

int runRtf(const Args& a) {
    CliSink sink;
    WellModel m;
    if (!openWell(a.positional[1], m, sink)) return 1;
    // rtf and expenses need no location text or program folder, so both are passed empty.
    const ReportWell well = reportWellFrom(m, "", {});
    // Without --to, the documents go to the records folder of the well's directory.
    const fs::path folder = a.value("to") ? fs::path(*a.value("to")) : recordsFolder(well.directory);
    const auto files = writeWellReportRtf(well.directory, folder, unitWordsFor(well.depthUnits));
    // An empty list means the well has no grid at all. A non-empty list can still hold files that
    // failed to write; those are listed after the rest and give exit status 1.
    if (files.empty()) {
        std::cerr
            << "The wellfile has no report grid (Raw_Report.doc1.grd ... doc4.grd): nothing was written.\n";
        return 1;
    }
    bool all = true;
    for (const auto& f : files) {
        if (f.written) {
            std::cout << f.path.string() << "\n";
        } else {
            std::cerr << "Cannot write " << f.path.string() << ": " << f.error << "\n";
            all = false;
        }
    }
    return all ? 0 : 1;
}

int runExpenses(const Args& a) {
    CliSink sink;
    WellModel m;
    if (!openWell(a.positional[1], m, sink)) return 1;
    const ReportWell well = reportWellFrom(m, "", {});
    const auto sheet = findExpensesSheet(well.directory);
    if (!sheet) {
        std::cerr << "Expense sheet not available.\n";
        return 1;
    }
    // The extension test ignores case, so "EXPENSES.XLS" is refused as well.
    if (endsWithNoCase(sheet->filename().string(), ".xls")) {
        std::cerr << sheet->string() << " is in the older .xls format, which cannot be filled.\n";
        return 1;
    }
    if (openElsewhere(*sheet)) {
        std::cerr << openElsewhereMessage(*sheet) << "\n";
        return 1;
    }
    fillExpenseHeader(*sheet, well);
    std::cout << sheet->string() << "\n";
    return 0;
}

} // namespace

int runReport(const CommandArgs& argv) {
    const Args a = parseArgs(argv, {"date", "to"}, {"fax", "hub", "am", "pm", "overwrite"});
    if (a.has("help")) {
        std::cout << kUsage;
        return 0;
    }
    // Two positionals are required: the report kind and the folder. The runners read the folder as
    // positional[1].
    if (a.positional.size() != 2) throw UsageError("give ampm, rtf or expenses and the wellfile folder DIR");
    if (a.positional[0] == "ampm") {
        if (a.has("to")) throw UsageError("--to belongs to report rtf");
        return runAmPm(a);
    }
    // rtf and expenses both reject every ampm option, and only rtf accepts --to.
    if (a.positional[0] == "rtf" || a.positional[0] == "expenses") {
        for (const char* o : {"date", "fax", "hub", "am", "pm", "overwrite"})
            if (a.has(o)) throw UsageError(std::string("--") + o + " belongs to report ampm");
        if (a.positional[0] == "rtf") return runRtf(a);
        if (a.has("to")) throw UsageError("--to belongs to report rtf");
        return runExpenses(a);
    }
    throw UsageError("unknown report \"" + a.positional[0] + "\" (ampm, rtf or expenses)");
}

} // namespace vt::cli
