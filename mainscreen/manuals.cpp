/*
 * Builds the three manuals as PDFs from their HTML text and keeps them current in the program
 * folder's manual folder. manualHtml picks the text by number. manualPdf lays that text out on A4
 * pages through QTextDocument into an in-memory PDF, and writeManualPdf puts those bytes into a
 * file. ensureManual ties these together: it hashes the text with textStamp and rebuilds the PDF
 * only when the stamp file beside it is missing or holds another hash. The viewer-named functions
 * are fixed to manual 3.
 */
#include "mainscreen/manuals.h"

#include "mainscreen/manual_texts.h"

#include <QBuffer>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

#include <system_error>

#include "wellfile/atomic_file.h"
#include "wellfile/error_log.h"
#include "wellfile/file_io.h"
#include "wellfile/numbers.h"

namespace vt::mainscreen {

namespace fs = std::filesystem;

QString viewerManualHtml() {
    // The conversion codes chapter is appended as number 11, after chapter 10 here, so adding or
    // removing a chapter above means changing that number too.
    return QStringLiteral(R"(
<h1>VT Viewer</h1>
<p><i>User manual of the viewer edition of VT, the Veltrum well log editor, viewer and plotter.</i></p>

<h2>1. What the viewer is for</h2>
<p>VT keeps the strip log of a well: drilling and gas data, wireline curves, the lithology column with its
symbols, the depth-column items and the sample descriptions. The viewer edition shows such a log, prints it,
exports it and restores logs that were sent to you as viewer backup archives. It does not change a log.</p>
<p>The commands of the viewer are:</p>
<ul>
<li><b>File</b>: Open (Ctrl+O), Print (Ctrl+P), Export (Ctrl+X), Restore (Ctrl+R) and Exit;</li>
<li><b>View</b>: Header, Sample Viewer and Gas Ratios;</li>
<li><b>Help</b>: About VT and VT Viewer Help, which shows this manual.</li>
</ul>
<p>The toolbar buttons Open, Print and Restore do the same as their menu commands; the Help button shows
this manual.</p>

<h2>2. What the log shows</h2>
<p>The log runs from top to bottom in depth. Each row of the window is one depth step of the log; the step
follows from the log's scale and depth units (for a well log in metres: 1 m at 1:240, 2 m at 1:600 and
5 m at 1:1200; in feet: 2, 5 and 10 ft; a core log in metres steps 0.2 m). From left to right the log holds:</p>
<ul>
<li><b>Curve track 1</b> with the engineering texts: rate of penetration, total gas, gamma ray and the other
curves placed in the left track;</li>
<li>the <b>left depth column</b>: formation tops, cores, sidewall cores, faults and camera pictures;</li>
<li>the <b>right depth column</b>: drill-stem tests, casing points, wireline test zones, prifted intervals
and slide and rotate intervals;</li>
<li>the <b>oil stain</b>, <b>porosity type</b> and <b>percent porosity</b> columns;</li>
<li>the <b>lithology column</b>, with the accessory, stringer, texture and fossil symbols drawn into it;</li>
<li>the <b>grain size</b>, <b>rounding</b>, <b>sorting</b> and <b>rock index</b> columns;</li>
<li>the <b>lithology descriptions</b>;</li>
<li><b>curve track 2</b> with the extra texts: resistivities, sonic, the chromatograph gases C1 to C8 and
the other curves placed in the right track.</li>
</ul>
<p>A track is drawn on a logarithmic grid when one of its displayed curves has a logarithmic scale.</p>

<h2>3. Opening a log</h2>
<ol>
<li>Choose <b>File, Open</b> or press the Open button.</li>
<li>In the list of drives pick the volume (or your home folder) that holds the wells.</li>
<li>Click your way through the directory list to the folder whose subfolders are the wells. The well list
then shows one line per well found: the well's name and its unique well identifier (UWI), or
<i>unknown</i> when the header has none.</li>
<li>Click the line of the well (or the well's own folder in the directory list).</li>
<li>Under <b>Log Type</b> choose <b>Well</b> for the well log, or <b>Core</b> and the core number for a
core log.</li>
<li>Press <b>OK</b>. <b>Apply</b> opens the log and keeps the dialog open; <b>Cancel</b> closes it without
opening anything.</li>
</ol>
<p>The first time, the dialog starts in the program folder, where restored wells and the demo well are kept;
after that it starts in the folder you used last.</p>
<p>The log opens near its deepest data and the title bar shows the path of the opened log. When the chosen
folder holds no log of that type, the message &ldquo;Please, create a blank new file first.&rdquo; says so and
the log that was open stays open.</p>

<h2>4. Moving through the log</h2>
<p>The vertical scroll bar moves through depth, one row per click on its arrows and five rows per click
beside its box; the mouse wheel moves it too. The horizontal scroll bar moves the log sideways when the window
is narrower than the log. The box at the left of the status bar always shows the depth of the top row (while
you drag the scroll box, the depth the top row will have).</p>
<p>The keyboard moves the log as well (click into the log first if another window had the keys):</p>
<table border="1" cellpadding="4" cellspacing="0">
<tr><td>Up, Down</td><td>one row up or down</td></tr>
<tr><td>Page Up, Page Down</td><td>one screen up or down</td></tr>
<tr><td>Home</td><td>the top of the log</td></tr>
<tr><td>End</td><td>the deepest data, where the log opens (Ctrl+End: the end of the log)</td></tr>
<tr><td>Left, Right</td><td>sideways, when the log is wider than the window</td></tr>
</table>
<p>A double click on a camera icon of the left depth column opens its picture in the sample viewer
(View, Sample Viewer opens the viewer with a picture of your choice).</p>
<p><b>View, Gas Ratios</b> draws the gas wetness Wh and balance Bh (one logarithmic scale, 0.1 to 1000)
and the character Ch (0 to 2) of the C1 to C5 curves in the gas track, with a narrow strip at the track's
right edge coloured by fluid zone; printing then shows them too, with their legend. Untick it to hide them;
the choice is kept for the next start.</p>

<h2>5. The well header</h2>
<p><b>View, Header</b> shows the header of the open well: the well's names and identifiers, its location,
operator, dates, hole and casing data and the wireline logs run. Without an open log the program answers
&ldquo;Please open or create a wellfile.&rdquo;; for a core log the command does nothing.</p>

<h2>6. Printing</h2>
<p><b>File, Print</b> (Ctrl+P) or the Print button opens the plot dialog of the open log. There you choose
the layout (narrow or wide), the depth range, the printer and the paper, on continuous paper or cut sheets.
<b>Go</b> prints the well header, the column legend and then the log body row by row down the depth range,
breaking pages as it goes; the cores of the well can follow. <b>Output</b> ends the print. Any printer of the
system can be used; the printer &ldquo;PDF file&rdquo; asks for a file name and says where the file was
written.</p>
<p>The wide layout needs paper at least 11 inches wide: choose <b>Landscape</b> or a wider paper under
<b>Printer Setup</b> before <b>Go</b>; the dialog checks the paper before it asks for a file name.</p>

<h2>7. Exporting</h2>
<p><b>File, Export</b> (Ctrl+X) opens the export dialog of the open log. It writes the curves as LAS 2.0 or
LAS 3.0 files and the log's contents as a synopsis report, the well report's documents (CREATE .RTF
REPORTS), an XML file, an SQL script, PPDM interval files, Geolog loader and DAT files and a client lithology
file. The dialog can stay open while you scroll the log. <b>OK/Go/Create</b> asks for the destination folder,
the curves and the porosity scale, then writes; one message then says where each file went. The codes the
PPDM and Geolog files use are listed in the chapter &ldquo;Conversion codes of the exports&rdquo; below.</p>

<h2>8. Restoring an archive</h2>
<p>Logs are passed on as viewer backup archives. <b>File, Restore</b> (Ctrl+R) or the Restore button asks for
the archive, unpacks the wellfile into the program folder and opens it. Starting the viewer with the path of
an archive on its command line does the same at start-up.</p>

<h2>9. Starting the viewer</h2>
<p>VT_Viewer starts with no log open. Besides an archive path it understands these options:</p>
<table border="1" cellpadding="4" cellspacing="0">
<tr><td><tt>--open DIR</tt></td><td>opens the well log of the wellfile folder DIR at start-up</td></tr>
<tr><td><tt>--core N</tt></td><td>with <tt>--open</tt>: opens core log N (1 to 15) instead of the well log</td></tr>
<tr><td><tt>--scroll-depth D</tt></td><td>with <tt>--open</tt>: scrolls so that depth D is in the top row</td></tr>
</table>

<h2>10. The sample viewer</h2>
<p>The sample viewer shows one camera picture of the drill samples. A left click magnifies it, a right click
makes it smaller (100% to 3200%); the status bar shows the pointer position and the colour under it. Shift
and drag marks a rectangle that Edit, Copy puts on the clipboard. File holds Open, Scales, Save Screen Image
as, Print Picture and Exit; View, Pixel Count counts the pixels of a colour range, a visual porosity
estimate.</p>
)") + conversionCodesHtml(11);
}

namespace {

// This is the PDF's title field. Any number other than 1 or 2 gets the viewer title, but manualPdf
// only gets this far for numbers whose text is not empty, which are 1 to 3.
QString manualTitle(int which) {
    switch (which) {
    case 1:
        return "VT Manual";
    case 2:
        return "VT WellFile Manual";
    default:
        return "VT Viewer Manual";
    }
}

// FNV-1a over the text: a change of the text makes a new manual.
std::string textStamp(const QString& html) {
    // This is the 64-bit FNV-1a start value. Each UTF-8 byte is XORed in and then multiplied by
    // the FNV prime, wrapping modulo 2^64 because the type is unsigned.
    std::uint64_t h = 14695981039346656037ull;
    for (char c : html.toUtf8()) {
        h ^= std::uint8_t(c);
        h *= 1099511628211ull;
    }
    // The hash is written as 16 lower-case hex digits, most significant first. The loop fills from
    // the last position with the lowest nibble and shifts four bits each round, so 16 rounds cover
    // all 64 bits; a hash of 0xab gives fourteen zeros followed by "ab".
    static const char* kHex = "0123456789abcdef";
    std::string out(16, '0');
    for (int i = 15; i >= 0; --i, h >>= 4)
        out[std::size_t(i)] = kHex[h & 15];
    return out;
}

// The stamp sits beside the manual under the same stem, e.g. manual/manual3.pdf gives
// manual/manual3.stamp.
fs::path stampFile(const fs::path& manual) {
    fs::path f = manual;
    f.replace_extension(".stamp");
    return f;
}

} // namespace

// Numbers outside 1 to 3 give an empty string, which manualPdf and ensureManual take to mean there
// is no such manual.
QString manualHtml(int which) {
    switch (which) {
    case 1:
        return editorManualHtml();
    case 2:
        return wellfileManualHtml();
    case 3:
        return viewerManualHtml();
    default:
        return {};
    }
}

QByteArray viewerManualPdf() {
    return manualPdf(3);
}

// An empty result means there is no text for that number; writeManualPdf turns it into a failure.
QByteArray manualPdf(int which) {
    const QString html = manualHtml(which);
    if (html.isEmpty()) return {};
    // The PDF is written into this byte array through the buffer, so nothing touches the disk
    // here. The buffer is opened for writing before the writer is made on it.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(manualTitle(which));
    writer.setCreator("Veltrum VT");
    // QTextDocument::print lays the text out with margins of its own (2 cm).
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                     QPageLayout::Millimeter));
    // The resolution sets the device units the document is laid out in; the A4 page size above
    // stays the same.
    writer.setResolution(300);
    QTextDocument doc;
    // This is the default font for text that sets none of its own. The style sheet only changes
    // heading sizes and line spacing, so body text and tables use 10.5 points.
    QFont font("DejaVu Sans");
    font.setPointSizeF(10.5);
    doc.setDefaultFont(font);
    doc.setDefaultStyleSheet("h1 { font-size: 20pt; } h2 { font-size: 14pt; margin-top: 14px; } "
                             "p, li { line-height: 125%; }");
    // The default style sheet is set before setHtml because QTextDocument applies it when the HTML
    // is parsed.
    doc.setHtml(html);
    doc.print(&writer);
    return bytes;
}

bool writeViewerManualPdf(const fs::path& file, std::string* error) {
    return writeManualPdf(3, file, error);
}

// Every failure becomes false plus a message. An empty layout is thrown as IoError so it takes the
// same catch path as a write error from writeWholeFile. error may be null when the caller wants no
// text.
bool writeManualPdf(int which, const fs::path& file, std::string* error) {
    const QByteArray pdf = manualPdf(which);
    try {
        if (pdf.isEmpty()) throw IoError("The manual could not be laid out");
        writeWholeFile(file, std::string_view(pdf.constData(), std::size_t(pdf.size())));
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
    return true;
}

// For which = 2 and program folder P, this gives P/manual/manual2.pdf. The path is built whether
// or not the file exists.
fs::path manualFile(const fs::path& programFolder, int which) {
    return programFolder / "manual" / ("manual" + integerText(which) + ".pdf");
}

// The path is returned in every case, even when the PDF could not be made, so callers must still
// cope with a missing file.
fs::path ensureManual(const fs::path& programFolder, int which) {
    const fs::path file = manualFile(programFolder, which);
    const QString html = manualHtml(which);
    if (html.isEmpty()) return file;
    const std::string stamp = textStamp(html);
    std::error_code ec;
    // The check uses an error code, so a folder that cannot be read counts as missing and the
    // manual is rebuilt instead of an exception being thrown.
    if (fs::exists(file, ec)) {
        try {
            const std::vector<std::uint8_t> old = readAll(stampFile(file));
            // Only an exact match of the stored 16 hex digits reuses the file. Other content, or a
            // missing or unreadable stamp, falls through to a rebuild.
            if (std::string(old.begin(), old.end()) == stamp) return file;
        } catch (const std::exception&) {
            // No stamp: a manual of an older version, made again below.
        }
    }
    // The error from create_directories is not checked here. If the folder could not be made, the
    // PDF write below fails and that failure is logged.
    fs::create_directories(file.parent_path(), ec);
    // Replaced whole through a temporary file, so a half-written manual is never shown.
    std::string error;
    // The stamp is written only after the PDF succeeds. After a failed write, the next call finds
    // the file missing or the stamp different and tries again.
    if (!writeManualPdf(which, file, &error)) {
        // The codes 1 (PDF) and 2 (stamp) tell the two failures apart in the error log.
        writeErrorLog("VT_Manual.Form_Load", 1, error);
        return file;
    }
    try {
        // If the stamp cannot be written, the new PDF is still returned, but the next call
        // rebuilds it because no matching stamp is found.
        writeWholeFile(stampFile(file), stamp);
    } catch (const std::exception& e) {
        writeErrorLog("VT_Manual.Form_Load", 2, e.what());
    }
    return file;
}

} // namespace vt::mainscreen
