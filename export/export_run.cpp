/*
 * Runs one export, from the settings to a summary per format. runExportRequest first stores the
 * settings in exportMemory. It then checks that the log is a well log and that the LAS name is
 * usable, asks for the destination folder, the curve ticks and the low-porosity answer, in that
 * order; any of these can end the run before anything is written. Each chosen format then runs
 * through attempt, or its own try block for the report. An exception there becomes a logged,
 * not-written outcome, and the next format still runs. FormatRun bundles what the formats share,
 * and its progress callback maps each format's fraction onto an equal part of the whole bar.
 */
#include "export/export_run.h"

#include "export/geolog_export.h"
#include "export/litho_descriptions.h"
#include "export/ppdm_export.h"
#include "export/sql_script.h"
#include "export/synopsis.h"
#include "export/witsml_writer.h"
#include "export/xml_export.h"
#include "wellfile/dictionary.h"
#include "wellfile/error_log.h"
#include "wellfile/file_io.h"
#include "wellfile/program_folder.h"
#include "wellfile/text_fields.h"
#include "wellfile/wellfile.h"

namespace vt::exports {

std::string ExportSummary::text() const {
    std::string s;
    // Before a run, the text is the stop message, or a fixed line when the user cancelled.
    if (!ran) return stopped.empty() ? "Nothing was exported." : stopped;
    for (const auto& o : outcomes) {
        s += o.format + ": ";
        if (o.written) {
            s += "written to ";
            for (std::size_t i = 0; i < o.files.size(); ++i)
                s += (i ? ", " : "") + o.files[i].string();
        } else {
            s += "not written: " + o.reason;
        }
        s += "\n";
    }
    // A run that reached the formats but chose none replaces the text with this single line.
    if (outcomes.empty()) s = "No format was chosen; nothing was written.\n";
    return s;
}

namespace {

// Runs one format; an error is logged and told in the summary, and the run
// goes on with the next format.
template <typename F> void attempt(ExportSummary& summary, std::string format, const char* label, F&& body) {
    // The outcome is pushed whether the body succeeded or threw. On failure, any files named so
    // far are cleared, and e.what() becomes both the error log entry, under `label`, and the
    // reason.
    FormatOutcome o;
    o.format = std::move(format);
    try {
        body(o);
        o.written = true;
    } catch (const std::exception& e) {
        writeErrorLog(label, 0, e.what());
        o.written = false;
        o.files.clear();
        o.reason = e.what();
    }
    summary.outcomes.push_back(std::move(o));
}

// Stops the run (with the message told and kept) unless the log is a well log
// and the LAS file name, when asked for, is one the folder can hold.
bool checkLogAndName(const WellModel& m, const ExportSettings& s, MessageSink& sink, ExportSummary& summary,
                     std::optional<std::string>& lasName) {
    // A core log, or a depth record path without ".WELL" in it (case ignored), stops the run.
    if (m.kind == LogKind::Core ||
        toUpperAscii(m.paths.depthRecord.string()).find(".WELL") == std::string::npos) {
        sink.message(kOpenMainWell);
        summary.stopped = kOpenMainWell;
        return false;
    }
    if (s.las) {
        // lasName is set only when LAS is chosen, and runExportRequest dereferences it only then.
        lasName = lasOutputName(s.fileName, m.paths);
        if (!lasName) {
            sink.message(kBadOutputName);
            summary.stopped = kBadOutputName;
            return false;
        }
    }
    return true;
}

// The folder chosen, when it exists; nothing when the user cancelled.
std::optional<fs::path> askDestination(ExportQuestions& questions, MessageSink& sink,
                                       ExportSummary& summary) {
    // Cancelling leaves summary.stopped empty, so text() reads "Nothing was exported.". The
    // error_code keeps is_directory from throwing on a path it cannot inspect.
    const auto destination = questions.destinationFolder();
    if (!destination) return std::nullopt;
    std::error_code ec;
    if (!fs::is_directory(*destination, ec)) {
        summary.stopped = "The destination folder " + destination->string() + " does not exist.";
        sink.message(summary.stopped);
        return std::nullopt;
    }
    return destination;
}

// The formats of the run, which share the progress bar in equal parts.
int partCount(const ExportSettings& s, const ExportRequest& request) {
    // The report counts as a part only when a wellReport function is given. For example, synopsis,
    // LAS and two data-base formats make 4 parts, each a quarter of the bar.
    int parts = (s.synopsis ? 1 : 0) + (s.las ? 1 : 0) + (s.report && request.wellReport ? 1 : 0);
    for (bool f : request.formats)
        parts += f ? 1 : 0;
    return parts + (request.witsml ? 1 : 0) + (request.html ? 1 : 0);
}

// What every format of one run writes from.
struct FormatRun {
    const WellModel& m;
    const ExportRequest& request;
    const ExportCurveList& list;
    bool low;
    fs::path dest;
    ExportSummary& summary;
    ExportProgressFn partProgress;
};

void runSynopsis(FormatRun& run) {
    attempt(run.summary, "SYNOPSIS", "ExportDataBase.Exportsynopsis", [&](FormatOutcome& o) {
        // The synopsis reports three files: its text, its RTF and the RTF copied to the
        // destination.
        const SynopsisFiles f = exportSynopsis(run.m, run.dest);
        o.files = {f.text, f.rtf, f.destinationRtf};
    });
}

// What the report says goes into the summary instead of a box of its own.
void runReport(FormatRun& run) {
    // The report's own messages are collected and joined into the reason instead of being shown.
    // It counts as written only when it returned at least one file.
    FormatOutcome o;
    o.format = "CREATE .RTF REPORTS";
    try {
        RecordingSink said;
        o.files = run.request.wellReport(run.dest, said);
        for (const auto& f : o.files)
            o.bytes += fileSize(f).value_or(0);
        o.written = !o.files.empty();
        for (const auto& m : said.messages)
            o.reason += (o.reason.empty() ? "" : " ") + m;
        if (!o.written && o.reason.empty()) o.reason = "no report document was written";
    } catch (const std::exception& e) {
        writeErrorLog("ExportDataBase.OKbutton_click", 9, e.what());
        o.written = false;
        o.files.clear();
        o.reason = e.what();
    }
    run.summary.outcomes.push_back(std::move(o));
}

void runLas(FormatRun& run, const ExportSettings& s, const std::string& lasName) {
    LasOptions o;
    // LAS 3.0 when las30 is ticked, otherwise 2.0. effectiveIntervalIndex forces interval index 1
    // for 3.0.
    o.version = s.las30 ? LasVersion::V30 : LasVersion::V20;
    o.intervalIndex = effectiveIntervalIndex(s);
    o.lowPorosity = run.low;
    o.gasRatios = s.gasRatios;
    const fs::path file = run.dest / lasName;
    attempt(run.summary, s.las30 ? "LAS 3.0" : "LAS 2.0", "ExportDataBase.CreateLAS",
            [&](FormatOutcome& out) {
                out.bytes = writeLasFile(run.m, run.list, o, file, run.partProgress);
                out.files = {file};
            });
}

void runBriscoLitho(FormatRun& run, const std::string& name) {
    attempt(run.summary, name, "ExportDataBase.OKbutton_click", [&](FormatOutcome& out) {
        Dictionary own;
        const Dictionary* dictionary = run.request.dictionary;
        // Without a dictionary in the request, vt.dic of the program folder is loaded into a local
        // one that lasts only for this format.
        if (!dictionary) {
            own.load(programFolderPath() / "vt.dic");
            dictionary = &own;
        }
        LithoDescriptionExport litho(*dictionary);
        litho.Well = run.m.paths.depthRecord;
        litho.OutFile = run.dest / "Brisco.txt";
        out.bytes = litho.createBriscoFile(run.m.header.startDepth(), run.m.header.stopDepth());
        out.files = {litho.OutFile};
    });
}

void runPpdm(FormatRun& run, const std::string& name) {
    const WellModel& m = run.m;
    // A blank UWI, after cleaning, gives a not-written outcome without attempt, so nothing goes to
    // the error log.
    if (cleanText(m.header.text(hdr::Uwi)).empty()) {
        run.summary.outcomes.push_back(
            {name, false, {}, 0, "the well header holds no unique well identifier"});
        return;
    }
    attempt(run.summary, name, "ExportDataBase.ExportDatabase", [&](FormatOutcome& out) {
        PpdmExport ppdm(run.low);
        ppdm.UWI = m.header.text(hdr::Uwi);
        ppdm.Drive = run.dest;
        ppdm.exportWell(m.paths.depthRecord);
        // These seven names are listed after exportWell whether or not each one exists. A missing
        // file adds 0 bytes.
        for (const char* n : {"interval.txt", "major_ro.txt", "sub_inte.txt", "grain_si.txt", "rock_com.txt",
                              "fossil.txt", "rock_com_convert.txt"}) {
            out.files.push_back(run.dest / n);
            out.bytes += fileSize(run.dest / n).value_or(0);
        }
    });
}

void runDataBaseFormat(FormatRun& run, DataBaseFormat f) {
    const WellModel& m = run.m;
    const fs::path& dest = run.dest;
    // Each format writes a fixed file name in the destination. GEOLOG ASCII lists the files its
    // exporter returns instead.
    const std::string name(dataBaseFormatName(f));
    if (f == DataBaseFormat::Xml) {
        attempt(run.summary, name, "ExportDataBase.OKbutton_click", [&](FormatOutcome& out) {
            XmlExport xml(m, run.list, run.low);
            xml.Well = m.paths.depthRecord;
            xml.OutFile = dest / "Well.XML";
            out.bytes = xml.createXML(run.partProgress);
            out.files = {xml.OutFile};
        });
    } else if (f == DataBaseFormat::Sql) {
        attempt(run.summary, name, "ExportDataBase.OKbutton_click", [&](FormatOutcome& out) {
            SqlScriptExport sql(run.list, run.low);
            sql.Well = m.paths.depthRecord;
            sql.OutFile = dest / "sql.ddl";
            out.bytes = sql.createScript();
            out.files = {sql.OutFile};
        });
    } else if (f == DataBaseFormat::GeologAscii) {
        attempt(run.summary, name, "ExportDataBase.MakeGeologDataBase", [&](FormatOutcome& out) {
            GeologAsciiExport geolog(run.low);
            // Both unit words are six characters wide, "Feet" padded with two blanks.
            geolog.units = m.units == DepthUnits::Feet ? "Feet  " : "Meters";
            geolog.UWI = m.header.text(hdr::Uwi);
            geolog.Drive = dest;
            out.files = geolog.exportWell(m.paths.depthRecord);
            for (const auto& file : out.files)
                out.bytes += fileSize(file).value_or(0);
        });
    } else if (f == DataBaseFormat::GeologDat) {
        attempt(run.summary, name, "ExportDataBase.OKbutton_click", [&](FormatOutcome& out) {
            GeologDatExport dat(run.list, run.low);
            dat.Well = m.paths.depthRecord;
            dat.OutFile = dest / "WELL.DAT";
            out.bytes = dat.createDATFile();
            out.files = {dat.OutFile};
        });
    } else if (f == DataBaseFormat::BriscoLitho) {
        runBriscoLitho(run, name);
    } else if (f == DataBaseFormat::PPDM) {
        runPpdm(run, name);
    } else {
        // A format with no branch above still gets an outcome, so the summary names it.
        run.summary.outcomes.push_back({name, false, {}, 0, "this format is not available yet"});
    }
}

void runWitsml(FormatRun& run) {
    attempt(run.summary, "WITSML", "ExportDataBase.Witsml", [&](FormatOutcome& out) {
        const WitsmlFiles f = writeWitsmlFiles(run.m, run.dest, run.partProgress);
        out.files = {f.log, f.mudLog};
        out.bytes = f.bytes;
    });
}

void runHtml(FormatRun& run) {
    attempt(run.summary, "HTML", "ExportDataBase.Html", [&](FormatOutcome& out) {
        // The caller's function writes the page and returns its path. That path is what the
        // summary shows and what is sized.
        const fs::path page = run.request.htmlPage(run.m, run.dest);
        out.files = {page};
        out.bytes = fileSize(page).value_or(0);
    });
}

} // namespace

ExportSummary runExportRequest(const WellModel& m, const ExportRequest& request, ExportQuestions& questions,
                               MessageSink& sink, const ExportProgressFn& progress) {
    ExportMemory& memory = exportMemory();
    // The settings are stored as they were given, before the LAS default below is applied.
    memory.settings = request.settings;
    ExportSettings s = request.settings;
    // When neither LAS version is ticked, 2.0 is assumed.
    if (!s.las20 && !s.las30) s.las20 = true;
    ExportSummary summary;

    std::optional<std::string> lasName;
    if (!checkLogAndName(m, s, sink, summary, lasName)) return summary;
    const auto destination = askDestination(questions, sink, summary);
    if (!destination) return summary;
    const auto choices = exportableCurves(m);
    // curveListFor carries the ticks of the last run over. memory.curves is written before the
    // cancel test, so ticks survive a cancelled selection.
    ExportCurveList list = curveListFor(choices, memory.curves);
    const bool chosen = questions.chooseCurves(choices, list);
    memory.curves = list;
    if (!chosen) return summary;
    const bool low = sink.askYesNo(kLowPorosityQuestion);
    memory.lowPorosity = low;
    // ran becomes true only once every question is answered; each earlier return leaves it false.
    summary.ran = true;

    const int parts = partCount(s, request);
    int part = 0;
    // part is captured by reference, so the callback places the format that is running now. For
    // example, with 4 parts, the third format half done (part 2, f 0.5) reports 0.625.
    FormatRun run{m, request, list, low, *destination, summary, [&](double f) {
                      if (progress && parts > 0) progress((double(part) + f) / double(parts));
                  }};
    try {
        // The records folder beside the depth record is created up front. A failure is only
        // logged, and the formats still run.
        const fs::path records = resolveNoCase(m.paths.depthRecord.parent_path() / "records");
        fs::create_directories(records);
    } catch (const std::exception& e) {
        writeErrorLog("ExportDataBase.Form_Load", 0, e.what());
    }
    if (s.synopsis) {
        runSynopsis(run);
        ++part;
    }
    // A report chosen with no function to make it is recorded as not written, and takes no part of
    // the bar.
    if (s.report && !request.wellReport) {
        summary.outcomes.push_back(
            {"CREATE .RTF REPORTS", false, {}, 0, "the well report is not available here"});
    } else if (s.report) {
        runReport(run);
        ++part;
    }
    if (s.las) {
        runLas(run, s, *lasName);
        ++part;
    }
    // The data-base formats in the order they always ran.
    const DataBaseFormat order[] = {DataBaseFormat::PPDM, DataBaseFormat::GeologAscii,
                                    DataBaseFormat::Sql,  DataBaseFormat::GeologDat,
                                    DataBaseFormat::Xml,  DataBaseFormat::BriscoLitho};
    // The formats array is indexed by the enum value, while `order` fixes the sequence they run
    // in.
    for (DataBaseFormat f : order) {
        if (!request.formats[std::size_t(f)]) continue;
        runDataBaseFormat(run, f);
        ++part;
    }
    if (request.witsml) {
        runWitsml(run);
        ++part;
    }
    if (request.html && !request.htmlPage) {
        summary.outcomes.push_back({"HTML", false, {}, 0, "the page of the log is not available here"});
    } else if (request.html) {
        runHtml(run);
        ++part;
    }
    // The bar is set to full at the end, also when some formats failed.
    if (progress) progress(1.0);
    return summary;
}

} // namespace vt::exports
