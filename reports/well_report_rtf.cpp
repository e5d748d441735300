/*
 * Turns each stored report grid file of a wellfile into a rich-text document and tells the user
 * how it went. generateWellReport checks that a wellfile is open and picks the records folder when
 * no folder is given. It then hands off to writeWellReportRtf, which walks the document numbers,
 * reads each grid file that exists and writes what wellReportRtf makes of it. wellReportRtf joins
 * the title block from wellReportTitleBlock with the grid lines and formats them through the
 * RtfLayout from layoutFor. A document that fails is logged and its error kept in its entry, and
 * the loop goes on with the next.
 */
#include "reports/well_report_rtf.h"

#include "export/rtf_writer.h"
#include "wellfile/atomic_file.h"
#include "wellfile/error_log.h"
#include "wellfile/file_io.h"

namespace vt::reports {
namespace {

// Every line of the plain text, title block and grid lines alike, ends with CR LF.
constexpr const char* kEol = "\r\n";

// US letter, upright for the narrow chronology, on its side for the wide
// tables; the text is centred on the page at the document's width.
RtfLayout layoutFor(int n) {
    const ReportDocumentType& t = reportDocument(n);
    RtfLayout l;
    l.halfPoints = 22;
    // The first column starts at the margin: a stop there would catch the
    // tab after an empty first cell and shift the rest of the line a column left.
    for (int stop : t.tabStops)
        if (stop > 1) l.tabStops.push_back(stop);
    // A right margin above 11000 turns the page on its side; the text is the right margin wide and
    // the spare paper width is split between both margins, e.g. a right margin of 14000 on paper
    // 15840 wide leaves margins of 920 each.
    const bool wide = t.rightMargin > 11000;
    l.landscape = wide;
    l.paperWidth = wide ? 15840 : 12240;
    l.paperHeight = wide ? 12240 : 15840;
    l.marginLeft = l.marginRight = (l.paperWidth - t.rightMargin) / 2;
    l.marginTop = l.marginBottom = 720;
    return l;
}

} // namespace

// Any number other than 1, 2 or 3 gives the deviation survey title; only the formation tops title
// carries a unit word, the length text.
std::string wellReportTitle(int n, const UnitWords& u) {
    switch (n) {
    case 1:
        return "DAILY DRILLING CHRONOLOGY";
    case 2:
        return "FORMATION TOPS " + u.length;
    case 3:
        return "BIT RECORD";
    default:
        return "DEVIATION SURVEY RECORD (Teledrift and Wireline Data)";
    }
}

// The chronology headings are lined up with spaces and the other documents' headings with tabs;
// the rule under them is 74, 99, 88 or 82 underscores long depending on the document.
std::string wellReportTitleBlock(int n, const UnitWords& u) {
    std::string t = wellReportTitle(n, u) + kEol + kEol;
    switch (n) {
    case 1:
        t += std::string("Date      Depth  Progress    Drill                  Rig Activity") + kEol +
             "          24:00  (24hrs)     (hrs)    0000 - 2400 " + kEol + std::string(74, '_');
        break;
    case 2:
        t += std::string("\tPROGNOSIS\t\tSAMPLES\t\tLOGS") + kEol +
             "FORMATION\t(TVD)\t(MD)\t(MD)\t(TVD)\t(MD)\t(TVD)" + kEol + std::string(99, '_');
        break;
    case 3:
        t += std::string("#\tType\tSize\tIn\tOut\tTotal\tHrs\tFOB\tRPM\tCondition") + kEol + "\t\t" + u.size +
             "\t" + u.length + "\t" + u.length + "\t" + u.length + "\tdrilled\t\t" + u.force +
             "\tI/O D/L- B/ G/ O/ R/" + kEol + std::string(88, '_');
        break;
    default:
        t += std::string("MEASURED\tANGLE\tDIR\tVERTICAL\tLATITUDE\tDEPARTURE\tVERTICAL\tDOG") + kEol +
             "  DEPTH\tDEG\tDEG\tDEPTH\t" + u.coordinates + "\t" + u.coordinates + "\tSECTION\tLEG" + kEol +
             std::string(82, '_');
        break;
    }
    return t + kEol + kEol;
}

std::string wellReportRtf(int n, const UnitWords& u, const std::vector<std::string>& lines) {
    std::string text = wellReportTitleBlock(n, u);
    for (const auto& line : lines)
        text += line + kEol;
    RtfLayout layout = layoutFor(n);
    // The span starts at offset 0 and is exactly the title's length, because the title block puts
    // the title first in the text; a different length would spill the marking into the headings or
    // cut the title.
    layout.spans.push_back({0, wellReportTitle(n, u).size(), true, true});
    layout.centredParagraphs.push_back(0);
    return rtfDocument(text, layout);
}

std::vector<WellReportFile> writeWellReportRtf(const fs::path& wellDirectory, const fs::path& folder,
                                               const UnitWords& u) {
    std::vector<WellReportFile> out;
    // Document numbers run from 1 to kReportDocumentCount; a number without a grid file gets no
    // entry, so the result can be shorter than the count or empty.
    for (int n = 1; n <= kReportDocumentCount; ++n) {
        const fs::path grid = gridFilePath(wellDirectory, n);
        if (!fileExists(grid)) continue;
        WellReportFile f;
        f.document = n;
        f.path = folder / reportDocument(n).rtfFile;
        // Any failure from making the folder to the final write lands in the catch, is logged with
        // the document number and kept in the entry's error, and the loop goes on with the next
        // document.
        try {
            std::error_code ec;
            // create_directories also succeeds when the folder already exists, so repeating it for
            // each document is harmless.
            fs::create_directories(folder, ec);
            if (ec) throw IoError("Cannot make the folder " + folder.string() + ": " + ec.message());
            // Checked before reading the grid, so a document another program holds open is left
            // untouched and its entry carries the message.
            if (openElsewhere(f.path)) throw IoError(openElsewhereMessage(f.path));
            const auto bytes = readAll(grid);
            const auto lines =
                gridFileLines(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
            writeWholeFile(f.path, wellReportRtf(n, u, lines));
            f.written = true;
        } catch (const std::exception& e) {
            writeErrorLog("EditReport.MnuDocTypeGenReport", n, e.what());
            f.error = e.what();
        }
        out.push_back(std::move(f));
    }
    return out;
}

std::vector<WellReportFile> generateWellReport(const ReportWell& well, MessageSink& sink, fs::path folder) {
    if (!well.isOpen()) {
        sink.message("Please, open or create a well file first.");
        return {};
    }
    // An empty folder argument means the records folder; recordsFolder itself gives `records` when
    // none is found.
    if (folder.empty()) folder = recordsFolder(well.directory);
    const auto files = writeWellReportRtf(well.directory, folder, unitWordsFor(well.depthUnits));
    // `written` gathers file names separated by commas; `failed` gathers one line per failed
    // document, each starting with a newline so it follows the message's colon.
    std::string written, failed;
    for (const auto& f : files) {
        if (f.written)
            written += (written.empty() ? "" : ", ") + f.path.filename().string();
        else
            failed += "\n" + f.path.filename().string() + ": " + f.error;
    }
    // An empty list means no grid file existed; any failure takes precedence over the successes,
    // so the folder is named only when every document was written.
    if (files.empty())
        sink.message("No report is stored yet: fill a document of the well report editor first.");
    else if (!failed.empty())
        sink.message("Some report documents could not be written:" + failed);
    else
        sink.message("The report documents " + written + " are in " + folder.string() + ".");
    return files;
}

} // namespace vt::reports
