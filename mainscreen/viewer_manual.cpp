/*
 * Builds the viewer manual as HTML, lays it out into an in-memory A4 PDF, and keeps that PDF as
 * manual 3 in the program folder's manual folder. The call chain is ensureManual, then
 * writeViewerManualPdf, then viewerManualPdf, then viewerManualHtml. ensureManual gets the path
 * from manualFile. It writes the file only for manual 3, and only when that file is missing. A
 * failed write is logged rather than reported, and ensureManual returns the path in every case.
 * Nothing is written to disk until the whole PDF exists in memory, so layout and file writing fail
 * separately.
 */
#include "mainscreen/viewer_manual.h"

#include <QBuffer>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

#include <system_error>

#include "wellfile/atomic_file.h"
#include "wellfile/error_log.h"
#include "wellfile/numbers.h"

namespace vt {

namespace fs = std::filesystem;

// The raw string literal lets the quotes and HTML entities pass into the text unescaped.
// QTextDocument's HTML parser resolves the entities.
QString viewerManualHtml() {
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
<li><b>View</b>: Header;</li>
<li><b>Help</b>: About VT and VT Viewer Help, which shows this manual.</li>
</ul>
<p>The toolbar buttons Open, Print and Restore do the same as their menu commands.</p>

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
<p>The log opens near its deepest data and the title bar shows the path of the opened log. When the chosen
folder holds no log of that type, the message &ldquo;Please, create a blank new file first.&rdquo; says so.</p>

<h2>4. Moving through the log</h2>
<p>The vertical scroll bar moves through depth, one row per click on its arrows and five rows per click
beside its box. While you drag the box, the status bar at the bottom of the window shows the depth the top
row will have. The horizontal scroll bar moves the log sideways when the window is narrower than the log.</p>

<h2>5. The well header</h2>
<p><b>View, Header</b> shows the header of the open well: the well's names and identifiers, its location,
operator, dates, hole and casing data and the wireline logs run. Without an open log the program answers
&ldquo;Please open or create a wellfile.&rdquo;; for a core log the command does nothing.</p>

<h2>6. Printing</h2>
<p><b>File, Print</b> (Ctrl+P) or the Print button opens the plot dialog of the open log. There you choose
the layout (narrow or wide), the depth range, the printer and the paper, on continuous paper or cut sheets.
<b>Go</b> prints the well header, the column legend and then the log body row by row down the depth range,
breaking pages as it goes; the cores of the well can follow. Any printer of the system can be used,
including a PDF printer. Without an open log the command does nothing.</p>

<h2>7. Exporting</h2>
<p><b>File, Export</b> (Ctrl+X) opens the export dialog of the open log. It writes the curves as LAS 2.0 or
LAS 3.0 files and the log's contents as a synopsis report, an XML file, an SQL script, PPDM interval files,
Geolog loader and DAT files and a client lithology file. The dialog can stay open while you scroll the log.</p>

<h2>8. Restoring an archive</h2>
<p>Logs are passed on as viewer backup archives. <b>File, Restore</b> (Ctrl+R) or the Restore button asks for
the archive and the folder to restore it into, unpacks the wellfile and opens it. Starting the viewer with the
path of an archive on its command line does the same at start-up.</p>

<h2>9. Starting the viewer</h2>
<p>VT_Viewer starts with no log open. Besides an archive path it understands these options:</p>
<table border="1" cellpadding="4" cellspacing="0">
<tr><td><tt>--open DIR</tt></td><td>opens the well log of the wellfile folder DIR at start-up</td></tr>
<tr><td><tt>--core N</tt></td><td>with <tt>--open</tt>: opens core log N (1 to 15) instead of the well log</td></tr>
<tr><td><tt>--scroll-depth D</tt></td><td>with <tt>--open</tt>: scrolls so that depth D is in the top row</td></tr>
</table>

<h2>10. About this version</h2>
<p>This version shows logs and this manual. Printing, exporting, restoring and the header view are being
completed: until they are, each of these commands tells you that it is not available yet, and starting
the viewer with an archive path says that the archive was not restored.</p>
)");
}

// The PDF goes into a QByteArray through a QBuffer, so this function never touches the disk. The
// buffer and the writer are locals that outlive doc.print. The bytes are read only after print has
// returned.
QByteArray viewerManualPdf() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle("VT Viewer Manual");
    writer.setCreator("Veltrum VT");
    // QTextDocument::print lays the text out with margins of its own (2 cm).
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                     QPageLayout::Millimeter));
    // This sets the writer's dots per inch, which is the unit the page is measured in when the
    // document is laid out on it.
    writer.setResolution(300);
    QTextDocument doc;
    // If this family is not installed, Qt's font matching substitutes a near match, so layout
    // still succeeds.
    QFont font("DejaVu Sans");
    font.setPointSizeF(10.5);
    doc.setDefaultFont(font);
    // This must come before setHtml, because the default style sheet only affects HTML parsed
    // after it is set.
    doc.setDefaultStyleSheet("h1 { font-size: 20pt; } h2 { font-size: 14pt; margin-top: 14px; } "
                             "p, li { line-height: 125%; }");
    doc.setHtml(viewerManualHtml());
    // print paginates the laid-out text across as many A4 pages as it needs and ends its painter
    // on the writer.
    doc.print(&writer);
    return bytes;
}

// Layout runs before the try block. An empty PDF is turned into an exception, so an empty layout
// and a failed write both end in the one catch. error may be null, in which case only the false
// return reports the failure.
bool writeViewerManualPdf(const fs::path& file, std::string* error) {
    const QByteArray pdf = viewerManualPdf();
    try {
        // It is thrown inside the try block so it reaches the same handler as a write failure.
        if (pdf.isEmpty()) throw IoError("The manual could not be laid out");
        // QByteArray's signed size is never negative here, so converting it to std::size_t keeps
        // the exact length.
        writeWholeFile(file, std::string_view(pdf.constData(), std::size_t(pdf.size())));
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
    return true;
}

// Builds programFolder, then "manual", then "manual" followed by IntegerText(which) and ".pdf".
// which is not checked, so any number yields a path.
fs::path manualFile(const fs::path& programFolder, int which) {
    return programFolder / "manual" / ("manual" + IntegerText(which) + ".pdf");
}

// Every manual number gets its path back. Only manual 3 may be created on the way.
fs::path ensureManual(const fs::path& programFolder, int which) {
    const fs::path file = manualFile(programFolder, which);
    std::error_code ec;
    // With the error_code overload, a failed existence check counts as missing instead of
    // throwing. An unreadable folder therefore leads to an attempt to write the manual.
    if (which != 3 || fs::exists(file, ec)) return file;
    // A failure here is ignored. The write that follows then fails and is logged instead.
    fs::create_directories(file.parent_path(), ec);
    // Replaced whole through a temporary file, so a half-written manual is never shown.
    std::string error;
    // The failure is logged under this routine name with code 1. The path is still returned, so
    // the caller may receive a file that does not exist.
    if (!writeViewerManualPdf(file, &error)) WriteErrorLog("VT_Manual.Form_Load", 1, error);
    return file;
}

} // namespace vt
