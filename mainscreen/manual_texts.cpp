/*
 * Builds the manual texts as HTML strings: the editor manual and the wellfile manual are fixed
 * text, while the conversion-codes chapter is assembled at run time from the export tables. That
 * way its codes always match what the PPDM and Geolog exporters write. Every value taken from
 * those tables or from the symbol vocabulary goes through escaped() or codeCell() before it is put
 * into the markup. Each function returns a new string and keeps no state, so it can be called in
 * any order and as often as needed.
 */
#include "mainscreen/manual_texts.h"

#include "export/export_tables.h"
#include "wellfile/symbol_vocabulary.h"
#include "widgets/qt_text.h"

namespace vt::mainscreen {

namespace {

// Turns UTF-8 bytes into HTML-safe text, so that a name holding characters such as <, > or &
// cannot open a tag inside a table cell. For example, "A&B" becomes "A&amp;B". The view is first
// copied into a std::string because that is the type qt::fromUtf8 takes here.
QString escaped(std::string_view text) {
    return qt::fromUtf8(std::string(text)).toHtmlEscaped();
}

// A code as the files write it; the codes of no rock are one blank.
QString codeCell(std::string_view code) {
    // Only a code that is exactly one blank is replaced by the word "(blank)", because a blank
    // cell would look like a missing code. Any other code, an empty one included, is escaped and
    // shown as it is.
    return code == " " ? QStringLiteral("(blank)") : escaped(code);
}

} // namespace

// The whole manual is one raw string literal, so its markup is written exactly as QTextDocument
// will read it. Chapter 11's heading must stay worded like kHeaderChapter in manual_texts.h,
// because that constant is the heading at which the header editor's help opens the manual.
QString editorManualHtml() {
    return QStringLiteral(R"(
<h1>VT</h1>
<p><i>User manual of VT, the Veltrum well log editor, viewer and plotter.</i></p>

<h2>1. What VT is for</h2>
<p>VT keeps the strip log of a well while it is drilled: drilling and gas curves, wireline curves, the
lithology column with its symbols, the depth-column items (formation tops, cores, drill-stem tests, casing
points, pictures) and the sample descriptions. Every change is written to the wellfile as it is made; there
is no save command. What a wellfile is and how it is made is the subject of the wellfile manual (Help,
WellFile Help).</p>
<p>The menus:</p>
<ul>
<li><b>File</b>: New (Ctrl+N), Open (Ctrl+O), Save As, Extend Depth, Print (Ctrl+P), XMT File, Expand
Samples, Create AM/PM Report, Import, Export (Ctrl+X), Backup (To VT, To Viewer), Restore (Ctrl+R) and
Exit;</li>
<li><b>Edit</b>: Annotate, Delete Selection (Ctrl+D), Delete Range, Header, Sample Viewer, Data Entry,
Adjust Curves, Curve Attributes, Scale Changes, the reports and the Dictionary;</li>
<li><b>Symbols</b>: the symbol tools, one submenu per column;</li>
<li><b>Text</b>: the size and justification of the text being typed;</li>
<li><b>Help</b>: About VT, this manual, the wellfile manual and the viewer manual.</li>
</ul>
<p>The toolbar holds the most used commands; hold the pointer over a button to read its name. A command that
needs an open log says so when none is open.</p>

<h2>2. Moving through the log</h2>
<p>The vertical scroll bar, the mouse wheel and the keys move the log. The box at the left of the status bar
shows the depth of the top row.</p>
<table border="1" cellpadding="4" cellspacing="0">
<tr><td>Up, Down</td><td>one row up or down</td></tr>
<tr><td>Page Up, Page Down</td><td>one screen up or down</td></tr>
<tr><td>Home</td><td>the top of the log</td></tr>
<tr><td>End</td><td>the deepest data, where the log opens (Ctrl+End: the end of the log)</td></tr>
<tr><td>Left, Right</td><td>sideways, when the log is wider than the window</td></tr>
</table>
<p>Each row is one depth step; its upper and lower half can hold different lithologies. The columns from
left to right are described in the viewer manual (Help, VT Viewer Help, chapter 2).</p>

<h2>3. Symbols</h2>
<p>The Symbols menu holds one submenu per column: lithology, accessories, stringers and textures, fossils,
oil stain, porosity type, rounding, sorting, the rock index and the depth column. Choosing an item makes it
the current tool of its column; the status bar names it. The Tool Family submenu (and the Litho, Acc,
Texture and Fossil buttons) chooses which family a click into the lithology column places. "Symbol Hints"
shows a short written hint beside each picture of the menus. Every submenu but lithology ends with "Delete
Item", which deletes the selection as Edit, Delete Selection does; the lithology tool "Delete" erases
lithology.</p>

<h2>4. Texts</h2>
<p>Descriptions are typed straight into the log: the engineering texts in the left curve track, the sample
descriptions beside the lithology column and the extra texts in the right track. The Text menu and the
toolbar set the size (small, medium, large) and the justification of the text being typed. The dictionary
(Edit, Dictionary) keeps the abbreviations of the descriptions with their long hand; the exports and Expand
Samples write descriptions in long hand and ask for the long hand of a word they do not know.</p>

<h2>5. Curves</h2>
<ul>
<li><b>Curve Attributes</b>: track, print label, units, linear or logarithmic scale, graph type, line and
fill style, colour and whether the curve is shown (at most eight curves at a time).</li>
<li><b>Scale Changes</b>: up to ten depth intervals of a curve with a scale of their own.</li>
<li><b>Data Entry</b>: the values of one curve, row by row, typed or corrected.</li>
<li><b>Adjust Curves +/-</b>: moves a depth range of a curve, of the lithology or of everything up or down
in whole depth steps.</li>
<li><b>Delete Range</b>: nulls curves and clears chosen kinds of data between two depths.</li>
<li><b>Annotate</b>: marks intervals of the drilling and gas curves.</li>
</ul>
<p>Curve edits go on the undo list: Ctrl+Z takes the last one back, Ctrl+Y does it again.</p>

<h2>6. Importing curves</h2>
<p>File, Import reads LAS files (1.2, 2.0 and 3.0), text files of number columns and gas detector dumps into
the curves of the open log. The LAS import pairs the file's curves with the log's (the usual mnemonics are
paired for you), converts depths in other units when you agree, and ends with a message of the rows read,
written inside the log and skipped, and the curves it filled. A file that cannot be read whole changes
nothing.</p>

<h2>7. Printing and exporting</h2>
<p>File, Print opens the plot dialog: printer or PDF file, depth range, narrow or wide layout, scale and
options; Go prints, Output ends the print. The wide layout needs paper at least 11 inches wide: choose
Landscape or a wider paper under Printer Setup before Go. File, Export writes LAS, the synopsis, the well
report's documents and the data-base formats; the viewer manual describes both in its chapters 6 and 7,
and its last chapter lists the codes of the PPDM and Geolog files.</p>

<h2>8. Reports</h2>
<ul>
<li><b>Create AM/PM Report</b> (File): the morning or afternoon report, for fax or for the hub, made from
the blank report with the well's name, location and date and opened in the spreadsheet program.</li>
<li><b>Report   WellFile</b> (Edit): the well report editor: drilling chronology, formation tops, bit record
and deviation survey as grids, and Create .RTF Reports.</li>
<li><b>Report   Word</b> and <b>Report   Excel, Expenses</b> (Edit): the wellfile's word-processor report and
expense sheet, opened in the office programs.</li>
</ul>

<h2>9. Backup, restore and transfer</h2>
<ul>
<li><b>Backup, To VT</b>: an archive of the whole wellfile that only this installation opens.</li>
<li><b>Backup, To Viewer</b>: an archive for the viewer edition, named after the well's location. The
Backup button asks which of the two you want.</li>
<li><b>Restore</b>: unpacks an archive into the program folder and opens the well.</li>
<li><b>XMT File</b>: sends a depth interval of the log, with the hub reports of a day, as a transfer archive,
or receives one into the open log.</li>
</ul>
<p>The wellfile manual tells more of each.</p>

<h2>10. The sample viewer</h2>
<p>A double click on a camera icon of the left depth column opens the picture in the sample viewer; Edit,
Sample Viewer opens it with a picture of your choice. Clicks magnify (left) and reduce (right); View, Pixel
Count estimates porosity from a colour range.</p>

<h2>11. The well header editor</h2>
<p>Edit, Header opens the well properties: the whole header of the well on thirteen tabs (well information,
sample quality and formations, service periods, sample and gas intervals, dates, personnel, hole sizes,
casing, mud, cores and sidewall cores, drill-stem tests and pressure points, wireline runs). Choosing a
region code fills in the province and country; OK stores only the boxes you changed, Cancel stores nothing.
F1 in the dialog opens this chapter. The header of a core log is the well's: open the well log to edit
it.</p>
)");
}

// Fixed text in the same form as the editor manual. Its eight chapters are numbered by hand in
// their <h2> headings, so a chapter added or removed means renumbering the ones after it.
QString wellfileManualHtml() {
    return QStringLiteral(R"(
<h1>VT WellFile</h1>
<p><i>The wellfile: what it holds and how it is made, opened, copied and passed on.</i></p>

<h2>1. The wellfile</h2>
<p>A wellfile is one folder per well, named after the well (A-12). It holds the well log, up to fifteen core
logs, and their files: the header (A-12.hdr with its supplements), the depth records (A-12.well, 58 bytes a
depth step: lithology, symbols, depth-column items, text numbers), one file per curve (A-12.well.GAMMA, ten
values a depth step), the curve list and curve properties, and the text pools of the descriptions. Its
folder <b>records</b> holds the reports and documents of the well, <b>Bitmaps</b> the camera pictures of the
depth column and <b>ann</b> the annotations. File names are matched without regard to case, so wellfiles made
on Windows open as they are.</p>

<h2>2. Depth steps and scales</h2>
<p>Every row of a log is one depth step. The step follows from the log type, the depth units and the scale:
a well log in metres steps 1 m at 1:240, 2 m at 1:600 and 5 m at 1:1200; in feet 2, 5 and 10 ft; a core log
(1:48) steps 0.2 m or 0.5 ft. The depth range is kept in whole multiples of five steps.</p>

<h2>3. Making a wellfile</h2>
<ol>
<li>File, New. Choose the drive and the folder that holds your wells, or press <b>Create a project
directory</b> to make one (no periods in its name).</li>
<li>Give the depth range (From, To), the scale, the log type (Well, or Core and its number) and the units.</li>
<li>Press OK, then tick the curves the log keeps in the log type selection (at most 34, at most eight shown).</li>
</ol>
<p>The well folder, its files, the records and Bitmaps folders and the blank documents are made at once. An
existing log is replaced only when you answer Yes.</p>

<h2>4. Opening a log</h2>
<p>File, Open shows the same dialog: pick the well in the list (or its folder), choose Well or Core and its
number and press OK. The first time the dialog starts in the program folder; then in the folder you used
last. When the chosen log does not exist the message says so and the log that was open stays open.</p>

<h2>5. The program folder</h2>
<p>VT keeps its own files in the program folder: the dictionary vt.dic, the error log errorlog.txt, the send
and recv folders of the archives, the blank documents, the symbol and grid pictures and these manuals.
Restored wells and copies made with Save As are put there too.</p>

<h2>6. Save As, Extend Depth, Expand Samples</h2>
<ul>
<li><b>Save As</b> copies the open wellfile into the program folder under a new name; every file is
renamed, the records and Bitmaps folders go along.</li>
<li><b>Extend Depth</b> moves the stop depth of the log down (to a multiple of five depth steps) and adds
empty rows and curve values; scale intervals that ended at the old stop depth follow.</li>
<li><b>Expand Samples</b> writes the descriptions of an interval in long hand to the sample lists .SPL1 and
.SPL2.</li>
</ul>

<h2>7. Backups</h2>
<p>File, Backup, <b>To VT</b> packs the whole wellfile into send/A-12.zip of the program folder, protected so
that only this installation opens it. <b>To Viewer</b> packs a copy named after the well's location for the
viewer edition, with or without its pictures. After either backup the copy dialog offers to copy the archive
to a folder or a USB stick. File, <b>Restore</b> unpacks such an archive into the program folder and opens
the well; an existing well is replaced only when you answer Yes and only once the archive was unpacked
whole.</p>

<h2>8. XMT transfers</h2>
<p>File, XMT File sends a depth interval of the open log from the rig to the office: the depth records of
the interval with their texts and pictures, the displayed curves and the sample list, and, when you add
them, the hub reports of a day (Add asks to create a report that does not exist yet). Receiving merges such
an archive into the open log of the same well, replacing the interval; a receive that fails leaves every
file as it was.</p>
)");
}

// Builds the chapter as a heading and three tables (lithology, grain size and porosity). The
// chapter number is passed in, so the same chapter can sit at any position in a manual. For
// example, chapter 9 gives the heading "9. Conversion codes of the exports".
QString conversionCodesHtml(int chapter) {
    // The heading text comes from kConversionCodesChapter, so a search for that constant's text
    // finds this chapter.
    QString html = QStringLiteral("<h2>%1. %2</h2>\n").arg(chapter).arg(mainscreen::kConversionCodesChapter);
    html += QStringLiteral(
        "<p>The PPDM and Geolog exports turn the symbols of the log into short codes. Lithologies are "
        "written by their rock class:</p>\n"
        "<table border=\"1\" cellpadding=\"3\" cellspacing=\"0\">\n"
        "<tr><th>Code</th><th>Lithology</th><th>PPDM</th><th>Geolog</th></tr>\n");
    // Lithology codes are tried from 1 through 42, and nothing outside that range is listed. A
    // code gets a row only when both the export tables and the symbol vocabulary know it.
    for (int code = 1; code <= 42; ++code) {
        // The result is used like an optional: it is tested with ! and read through ->, and it
        // gives the PPDM and Geolog codes of the code's rock class.
        const auto rock = exporttables::rockClassOf(code);
        const std::string_view name = lithologyName(code);
        // A code with no rock class, or with no name, is left out rather than shown as an empty
        // row. So gaps in the numbering simply shorten the table.
        if (!rock || name.empty()) continue;
        // The integer fills %1 first. The three remaining strings are passed in one arg() call, so
        // they fill %2, %3 and %4 in a single pass, and a "%" followed by a digit inside a
        // lithology name is not taken as a marker.
        html += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td></tr>\n")
                    .arg(code)
                    .arg(escaped(name), codeCell(rock->ppdm), codeCell(rock->geolog));
    }
    // Every table opened in this function is closed before the next paragraph starts, so
    // QTextDocument does not nest the next part into the previous table.
    html += QStringLiteral("</table>\n");

    // Grain size and porosity are written from the bits of a half row: one
    // representative value of each class is enough to show its code.
    struct Class {
        // The bit pattern handed to the exporter's lookup; every value listed below has exactly
        // one bit set.
        int bits;
        // The label shown in the table's first column; these are plain ASCII literals, which is
        // why fromLatin1 is enough for them.
        const char* meaning;
    };
    // There are six grain classes, one bit each from 1 through 32, ordered from finest to
    // coarsest. A half row may hold other bit patterns, but a single bit per class is enough to
    // show that class's code.
    const Class grain[] = {{1, "silt"},   {2, "very fine"}, {4, "fine"},
                           {8, "medium"}, {16, "coarse"},   {32, "very coarse"}};
    // The paragraph says "both formats" because one code column serves PPDM and Geolog alike:
    // grainSizeCode takes no format argument.
    html += QStringLiteral("<p>Grain size (both formats):</p>\n<table border=\"1\" cellpadding=\"3\" "
                           "cellspacing=\"0\">\n<tr><th>Grain size</th><th>Code</th></tr>\n");
    // Each class becomes one row: its label, then the code the exporter gives for its bit. A blank
    // code shows as "(blank)".
    for (const Class& c : grain)
        html += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>\n")
                    .arg(QString::fromLatin1(c.meaning), codeCell(exporttables::grainSizeCode(c.bits)));
    html += QStringLiteral("</table>\n");

    // There are five porosity grades, bits 1 through 16, labelled in steps of 6 percent: 1 is 6 %,
    // 2 is 12 %, up to 16, which is 30 %.
    const Class porosity[] = {{1, "6 %"}, {2, "12 %"}, {4, "18 %"}, {8, "24 %"}, {16, "30 %"}};
    // The halving on the low porosity scale is stated only in this paragraph. The rows below all
    // call porosityGrade with false.
    html += QStringLiteral(
        "<p>Percent porosity (both formats); on the low porosity scale a grade is halved first:</p>\n"
        "<table border=\"1\" cellpadding=\"3\" "
        "cellspacing=\"0\">\n<tr><th>Porosity</th><th>Code</th></tr>\n");
    // Same row layout as the grain table, with the code taken from porosityGrade for each grade's
    // bit.
    for (const Class& c : porosity)
        html +=
            QStringLiteral("<tr><td>%1</td><td>%2</td></tr>\n")
                .arg(QString::fromLatin1(c.meaning), codeCell(exporttables::porosityGrade(c.bits, false)));
    html += QStringLiteral("</table>\n");
    // The result is a fragment, a heading and tables with no <html> wrapper, meant to be joined to
    // the text of a larger manual.
    return html;
}

} // namespace vt::mainscreen
