#include "export/export_run.h"

#include "export/client_litho.h"
#include "export/geolog_export.h"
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

namespace vt {

std::string ExportSummary::text() const {
    std::string s;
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
    if (outcomes.empty()) s = "No format was chosen; nothing was written.\n";
    return s;
}

namespace {

// Runs one format; an error is logged and told in the summary, and the run
// goes on with the next format.
template <typename F> void attempt(ExportSummary& summary, std::string format, const char* label, F&& body) {
    FormatOutcome o;
    o.format = std::move(format);
    try {
        body(o);
        o.written = true;
    } catch (const std::exception& e) {
        WriteErrorLog(label, 0, e.what());
        o.written = false;
        o.files.clear();
        o.reason = e.what();
    }
    summary.outcomes.push_back(std::move(o));
}

} // namespace

ExportSummary RunExport(const WellModel& m, const ExportRequest& request, ExportQuestions& questions,
                        MessageSink& sink, const ExportProgressFn& progress) {
    ExportMemory& memory = exportMemory();
    memory.settings = request.settings;
    ExportSettings s = request.settings;
    if (!s.las20 && !s.las30) s.las20 = true;
    ExportSummary summary;

    if (m.kind == LogKind::Core ||
        toUpperAscii(m.paths.depthRecord.string()).find(".WELL") == std::string::npos) {
        sink.message(kOpenMainWell);
        summary.stopped = kOpenMainWell;
        return summary;
    }
    std::optional<std::string> lasName;
    if (s.las) {
        lasName = lasOutputName(s.fileName, m.paths);
        if (!lasName) {
            sink.message(kBadOutputName);
            summary.stopped = kBadOutputName;
            return summary;
        }
    }
    const auto destination = questions.destinationFolder();
    if (!destination) return summary;
    std::error_code ec;
    if (!fs::is_directory(*destination, ec)) {
        summary.stopped = "The destination folder " + destination->string() + " does not exist.";
        sink.message(summary.stopped);
        return summary;
    }
    const auto choices = exportableCurves(m);
    ExportCurveList list = curveListFor(choices, memory.curves);
    const bool chosen = questions.chooseCurves(choices, list);
    memory.curves = list;
    if (!chosen) return summary;
    const bool low = sink.askYesNo(kLowPorosityQuestion);
    memory.lowPorosity = low;
    summary.ran = true;

    // Progress: the formats share the bar in equal parts.
    int parts = (s.synopsis ? 1 : 0) + (s.las ? 1 : 0) + (s.report && request.wellReport ? 1 : 0);
    for (bool f : request.formats)
        parts += f ? 1 : 0;
    parts += (request.witsml ? 1 : 0) + (request.html ? 1 : 0);
    int part = 0;
    auto partProgress = [&](double f) {
        if (progress && parts > 0) progress((double(part) + f) / double(parts));
    };

    const fs::path dest = *destination;
    try {
        const fs::path records = resolveNoCase(m.paths.depthRecord.parent_path() / "records");
        fs::create_directories(records);
    } catch (const std::exception& e) {
        WriteErrorLog("ExportDataBase.Form_Load", 0, e.what());
    }
    if (s.synopsis) {
        attempt(summary, "SYNOPSIS", "ExportDataBase.Exportsynopsis", [&](FormatOutcome& o) {
            const SynopsisFiles f = Exportsynopsis(m, dest);
            o.files = {f.text, f.rtf, f.destinationRtf};
        });
        ++part;
    }
    if (s.report && !request.wellReport) {
        summary.outcomes.push_back(
            {"CREATE .RTF REPORTS", false, {}, 0, "the well report is not available here"});
    } else if (s.report) {
        // What the report says goes into the summary instead of a box of its own.
        FormatOutcome o;
        o.format = "CREATE .RTF REPORTS";
        try {
            RecordingSink said;
            o.files = request.wellReport(dest, said);
            for (const auto& f : o.files)
                o.bytes += fileSize(f).value_or(0);
            o.written = !o.files.empty();
            for (const auto& m : said.messages)
                o.reason += (o.reason.empty() ? "" : " ") + m;
            if (!o.written && o.reason.empty()) o.reason = "no report document was written";
        } catch (const std::exception& e) {
            WriteErrorLog("ExportDataBase.OKbutton_click", 9, e.what());
            o.written = false;
            o.files.clear();
            o.reason = e.what();
        }
        summary.outcomes.push_back(std::move(o));
        ++part;
    }
    if (s.las) {
        LasOptions o;
        o.version = s.las30 ? LasVersion::V30 : LasVersion::V20;
        o.intervalIndex = effectiveIntervalIndex(s);
        o.lowPorosity = low;
        o.gasRatios = s.gasRatios;
        const fs::path file = dest / *lasName;
        attempt(summary, s.las30 ? "LAS 3.0" : "LAS 2.0", "ExportDataBase.CreateLAS",
                [&](FormatOutcome& out) {
                    out.bytes = writeLasFile(m, list, o, file, partProgress);
                    out.files = {file};
                });
        ++part;
    }
    // The data-base formats in the order they always ran.
    const DataBaseFormat order[] = {DataBaseFormat::PPDM, DataBaseFormat::GeologAscii,
                                    DataBaseFormat::Sql,  DataBaseFormat::GeologDat,
                                    DataBaseFormat::Xml,  DataBaseFormat::BriscoLitho};
    for (DataBaseFormat f : order) {
        if (!request.formats[std::size_t(f)]) continue;
        const std::string name(dataBaseFormatName(f));
        if (f == DataBaseFormat::Xml) {
            attempt(summary, name, "ExportDataBase.OKbutton_click", [&](FormatOutcome& out) {
                clsExportXML xml(m, list, low);
                xml.Well = m.paths.depthRecord;
                xml.OutFile = dest / "Well.XML";
                out.bytes = xml.CreateXML(partProgress);
                out.files = {xml.OutFile};
            });
        } else if (f == DataBaseFormat::Sql) {
            attempt(summary, name, "ExportDataBase.OKbutton_click", [&](FormatOutcome& out) {
                clsExportSQLScript sql(list, low);
                sql.Well = m.paths.depthRecord;
                sql.OutFile = dest / "sql.ddl";
                out.bytes = sql.CreateScript();
                out.files = {sql.OutFile};
            });
        } else if (f == DataBaseFormat::GeologAscii) {
            attempt(summary, name, "ExportDataBase.MakeGeologDataBase", [&](FormatOutcome& out) {
                clsExportGeologASCII geolog(low);
                geolog.units = m.units == DepthUnits::Feet ? "Feet  " : "Meters";
                geolog.UWI = m.header.text(hdr::Uwi);
                geolog.Drive = dest;
                out.files = geolog.ExportWell(m.paths.depthRecord);
                for (const auto& file : out.files)
                    out.bytes += fileSize(file).value_or(0);
            });
        } else if (f == DataBaseFormat::GeologDat) {
            attempt(summary, name, "ExportDataBase.OKbutton_click", [&](FormatOutcome& out) {
                clsExportGeologDAT dat(list, low);
                dat.Well = m.paths.depthRecord;
                dat.OutFile = dest / "WELL.DAT";
                out.bytes = dat.CreateDATFile();
                out.files = {dat.OutFile};
            });
        } else if (f == DataBaseFormat::BriscoLitho) {
            attempt(summary, name, "ExportDataBase.OKbutton_click", [&](FormatOutcome& out) {
                Dictionary own;
                const Dictionary* dictionary = request.dictionary;
                if (!dictionary) {
                    own.load(programFolderPath() / "vt.dic");
                    dictionary = &own;
                }
                clsExportBriscoLitho litho(*dictionary);
                litho.Well = m.paths.depthRecord;
                litho.OutFile = dest / "Brisco.txt";
                out.bytes = litho.CreateBriscoFile(m.header.startDepth(), m.header.stopDepth());
                out.files = {litho.OutFile};
            });
        } else if (f == DataBaseFormat::PPDM) {
            if (CleanText(m.header.text(hdr::Uwi)).empty()) {
                summary.outcomes.push_back(
                    {name, false, {}, 0, "the well header holds no unique well identifier"});
            } else {
                attempt(summary, name, "ExportDataBase.ExportDatabase", [&](FormatOutcome& out) {
                    clsExportPPDM ppdm(low);
                    ppdm.UWI = m.header.text(hdr::Uwi);
                    ppdm.Drive = dest;
                    ppdm.ExportWell(m.paths.depthRecord);
                    for (const char* n : {"interval.txt", "major_ro.txt", "sub_inte.txt", "grain_si.txt",
                                          "rock_com.txt", "fossil.txt", "rock_com_convert.txt"}) {
                        out.files.push_back(dest / n);
                        out.bytes += fileSize(dest / n).value_or(0);
                    }
                });
            }
        } else {
            summary.outcomes.push_back({name, false, {}, 0, "this format is not available yet"});
        }
        ++part;
    }
    if (request.witsml) {
        attempt(summary, "WITSML", "ExportDataBase.Witsml", [&](FormatOutcome& out) {
            const WitsmlFiles f = writeWitsmlFiles(m, dest, partProgress);
            out.files = {f.log, f.mudLog};
            out.bytes = f.bytes;
        });
        ++part;
    }
    if (request.html && !request.htmlPage) {
        summary.outcomes.push_back({"HTML", false, {}, 0, "the page of the log is not available here"});
    } else if (request.html) {
        attempt(summary, "HTML", "ExportDataBase.Html", [&](FormatOutcome& out) {
            const fs::path page = request.htmlPage(m, dest);
            out.files = {page};
            out.bytes = fileSize(page).value_or(0);
        });
        ++part;
    }
    if (progress) progress(1.0);
    return summary;
}

} // namespace vt
