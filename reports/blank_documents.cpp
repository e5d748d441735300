/*
 * Builds the program's blank documents (the well report .docx, the expense sheet and the fax and
 * hub AM/PM sheets) entirely from XML strings in code, then writes them into a folder.
 * SheetBuilder gathers one worksheet's cells in sorted row and column maps, along with a
 * shared-string table, merges, row heights and column widths, and serialises them on request.
 * workbookPackage wraps one such sheet with content types, relationships, a workbook part and the
 * common styles. The .docx is assembled from small run, paragraph, cell and table helpers. The
 * AM/PM sheets lay out their header from the same cell constants that createAmPmReport fills, so
 * each blank and its filler stay in step.
 */
#include "reports/blank_documents.h"

#include <array>
#include <ctime>
#include <map>

#include "reports/ampm_report.h"
#include "reports/office_reports.h"
#include "reports/xlsx_cells.h"
#include "reports/xml_scan.h"
#include "wellfile/atomic_file.h"
#include "wellfile/numbers.h"

namespace vt::reports {
namespace {

// Starts every XML part.
constexpr const char* kXmlDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr const char* kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* kPkgRelNs = "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr const char* kWordNs = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

// Cell styles of the spreadsheets (indices into cellXfs below).
enum Style { Plain = 0, Title = 1, Label = 2, Box = 3, TallBox = 4, Money = 5, Note = 6, Heading = 7 };

// The eight cellXfs entries must stay in the order of the Style enum, because cells refer to them
// by that index. For example, Label (2) uses bold font 1, shaded fill 2 and thin border 1, while
// Money (5) uses number format 4 with a border. Each count attribute must match the number of
// elements under it.
std::string spreadsheetStyles() {
    return std::string(kXmlDecl) + "<styleSheet xmlns=\"" + kMainNs + "\">" +
           "<fonts count=\"5\">"
           "<font><sz val=\"10\"/><name val=\"Arial\"/><family val=\"2\"/></font>"
           "<font><b/><sz val=\"10\"/><name val=\"Arial\"/><family val=\"2\"/></font>"
           "<font><b/><sz val=\"14\"/><name val=\"Arial\"/><family val=\"2\"/></font>"
           "<font><i/><sz val=\"8\"/><name val=\"Arial\"/><family val=\"2\"/></font>"
           "<font><b/><sz val=\"11\"/><name val=\"Arial\"/><family val=\"2\"/></font>"
           "</fonts>"
           "<fills count=\"3\">"
           "<fill><patternFill patternType=\"none\"/></fill>"
           "<fill><patternFill patternType=\"gray125\"/></fill>"
           "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FFE4E9F0\"/><bgColor "
           "indexed=\"64\"/></patternFill></fill>"
           "</fills>"
           "<borders count=\"2\">"
           "<border><left/><right/><top/><bottom/><diagonal/></border>"
           "<border><left style=\"thin\"><color auto=\"1\"/></left><right style=\"thin\"><color "
           "auto=\"1\"/></right>"
           "<top style=\"thin\"><color auto=\"1\"/></top><bottom style=\"thin\"><color "
           "auto=\"1\"/></bottom><diagonal/></border>"
           "</borders>"
           "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
           "borderId=\"0\"/></cellStyleXfs>"
           "<cellXfs count=\"8\">"
           "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
           "<xf numFmtId=\"0\" fontId=\"2\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\"/>"
           "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"2\" borderId=\"1\" xfId=\"0\" applyFont=\"1\" "
           "applyFill=\"1\" "
           "applyBorder=\"1\" applyAlignment=\"1\"><alignment vertical=\"center\" wrapText=\"1\"/></xf>"
           "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"1\" xfId=\"0\" applyBorder=\"1\" "
           "applyAlignment=\"1\"><alignment vertical=\"center\"/></xf>"
           "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"1\" xfId=\"0\" applyBorder=\"1\" "
           "applyAlignment=\"1\"><alignment vertical=\"top\" wrapText=\"1\"/></xf>"
           "<xf numFmtId=\"4\" fontId=\"0\" fillId=\"0\" borderId=\"1\" xfId=\"0\" applyNumberFormat=\"1\" "
           "applyBorder=\"1\"/>"
           "<xf numFmtId=\"0\" fontId=\"3\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\"/>"
           "<xf numFmtId=\"0\" fontId=\"4\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\"/>"
           "</cellXfs>"
           "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
           "</styleSheet>";
}

// One worksheet laid out cell by cell; labels become shared strings.
class SheetBuilder {
public:
    // Equal strings share one entry: a label written twice stores one string and both cells hold
    // its index.
    void text(int row, int col, const std::string& s, Style style) {
        std::size_t index = shared_.size();
        for (std::size_t i = 0; i < shared_.size(); ++i)
            if (shared_[i] == s) index = i;
        // A t="s" cell holds an index into the shared-strings part, not the text itself.
        if (index == shared_.size()) shared_.push_back(s);
        put(row, col,
            "<c r=\"" + cellName({row, col}) + "\" s=\"" + integerText(style) + "\" t=\"s\"><v>" +
                integerText(long(index)) + "</v></c>");
    }
    // A cell with a style and no value, used so that borders and shading show on empty boxes.
    void styled(int row, int col, Style style) {
        put(row, col, "<c r=\"" + cellName({row, col}) + "\" s=\"" + integerText(style) + "\"/>");
    }
    // No cached value is written; the workbook's fullCalcOnLoad makes the spreadsheet compute the
    // formula when the file is opened.
    void formula(int row, int col, const std::string& f, Style style) {
        put(row, col,
            "<c r=\"" + cellName({row, col}) + "\" s=\"" + integerText(style) + "\"><f>" + xml::escape(f) +
                "</f></c>");
    }
    // A merged area: the first cell keeps what it holds, the others carry the style
    // so that the box's border is drawn all round.
    void merge(int r1, int c1, int r2, int c2, Style style) {
        // Only empty positions get the style, so text placed before the merge, such as a label in
        // the first cell, is kept.
        for (int r = r1; r <= r2; ++r)
            for (int c = c1; c <= c2; ++c)
                if (!cells_[r].count(c)) styled(r, c, style);
        merges_.push_back(cellName({r1, c1}) + ":" + cellName({r2, c2}));
    }
    // The label spans labelCol..labelEnd and the box spans labelEnd + 1..boxEnd on the same row.
    // For example, labelledBox(4, 1, 1, "Geologist", 4) gives a one-cell label in column 1 and a
    // box over columns 2 to 4.
    void labelledBox(int row, int labelCol, int labelEnd, const std::string& label, int boxEnd,
                     Style box = Box) {
        text(row, labelCol, label, Label);
        merge(row, labelCol, row, labelEnd, Label);
        merge(row, labelEnd + 1, row, boxEnd, box);
    }
    // Heights are in points and widths in characters; rows and columns without an entry keep the
    // sheet defaults.
    void height(int row, double points) { heights_[row] = points; }
    void width(int col, double chars) { widths_[col] = chars; }

    std::string sheetXml() const {
        // The dimension covers the largest row and column used; the start at 1 keeps it valid for
        // an empty sheet.
        int lastRow = 1, lastCol = 1;
        for (const auto& [r, cols] : cells_) {
            lastRow = std::max(lastRow, r);
            for (const auto& [c, x] : cols)
                lastCol = std::max(lastCol, c);
        }
        std::string x = std::string(kXmlDecl) + "<worksheet xmlns=\"" + kMainNs + "\" xmlns:r=\"" + kRelNs +
                        "\">" + "<dimension ref=\"A1:" + cellName({lastRow, lastCol}) + "\"/>" +
                        "<sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\">"
                        "<selection activeCell=\"A1\" sqref=\"A1\"/></sheetView></sheetViews>"
                        "<sheetFormatPr defaultRowHeight=\"15\"/><cols>";
        // The map hands columns back in ascending order, one <col> element each.
        for (const auto& [c, w] : widths_)
            x += "<col min=\"" + integerText(c) + "\" max=\"" + integerText(c) + "\" width=\"" +
                 shortestNumber(w) + "\" customWidth=\"1\"/>";
        x += "</cols><sheetData>";
        // Rows, and cells within each row, come out in ascending order from the maps, which is the
        // order the sheet format expects.
        for (const auto& [r, cols] : cells_) {
            x += "<row r=\"" + integerText(r) + "\"";
            if (auto h = heights_.find(r); h != heights_.end())
                x += " ht=\"" + shortestNumber(h->second) + "\" customHeight=\"1\"";
            x += ">";
            for (const auto& [c, cell] : cols)
                x += cell;
            x += "</row>";
        }
        x += "</sheetData><mergeCells count=\"" + integerText(long(merges_.size())) + "\">";
        for (const auto& m : merges_)
            x += "<mergeCell ref=\"" + m + "\"/>";
        x += "</mergeCells><pageMargins left=\"0.5\" right=\"0.5\" top=\"0.75\" bottom=\"0.75\" "
             "header=\"0.3\" "
             "footer=\"0.3\"/></worksheet>";
        return x;
    }
    std::string sharedStringsXml() const {
        std::string x = std::string(kXmlDecl) + "<sst xmlns=\"" + kMainNs + "\" count=\"" +
                        integerText(long(shared_.size())) + "\" uniqueCount=\"" +
                        integerText(long(shared_.size())) + "\">";
        // xml:space="preserve" keeps leading and trailing spaces of each string.
        for (const auto& s : shared_)
            x += "<si><t xml:space=\"preserve\">" + xml::escape(s) + "</t></si>";
        return x + "</sst>";
    }

private:
    // A later put at the same position replaces the earlier cell.
    void put(int row, int col, std::string cell) { cells_[row][col] = std::move(cell); }
    std::map<int, std::map<int, std::string>> cells_;
    std::vector<std::string> shared_;
    std::vector<std::string> merges_;
    std::map<int, double> heights_;
    std::map<int, double> widths_;
};

// The package's content types: the two defaults and one override a part.
std::string contentTypes(const std::vector<std::pair<std::string, std::string>>& overrides) {
    // The defaults cover every .rels and .xml part; each override gives one named part its
    // specific type, joined to the common officedocument prefix.
    std::string x = std::string(kXmlDecl) +
                    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                    "<Default Extension=\"rels\" "
                    "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>";
    for (const auto& [part, type] : overrides)
        x += "<Override PartName=\"" + part +
             "\" ContentType=\"application/vnd.openxmlformats-officedocument." + type + "\"/>";
    return x + "</Types>";
}

// A relationships part: (id, type, target) each.
std::string relationships(const std::vector<std::array<std::string, 3>>& rels) {
    // Each short type name is joined to kRelNs with "/", so "styles" becomes the full styles
    // relationship type.
    std::string x = std::string(kXmlDecl) + "<Relationships xmlns=\"" + kPkgRelNs + "\">";
    for (const auto& [id, type, target] : rels)
        x += "<Relationship Id=\"" + id + "\" Type=\"" + kRelNs + "/" + type + "\" Target=\"" + target +
             "\"/>";
    return x + "</Relationships>";
}

// The layout is fixed at one sheet; the part names here must match the overrides and relationship
// targets exactly, or the package will not open.
Package workbookPackage(const std::string& sheetName, const SheetBuilder& sheet) {
    Package p;
    p.parts.push_back({"[Content_Types].xml",
                       contentTypes({{"/xl/workbook.xml", "spreadsheetml.sheet.main+xml"},
                                     {"/xl/worksheets/sheet1.xml", "spreadsheetml.worksheet+xml"},
                                     {"/xl/styles.xml", "spreadsheetml.styles+xml"},
                                     {"/xl/sharedStrings.xml", "spreadsheetml.sharedStrings+xml"}})});
    p.parts.push_back({"_rels/.rels", relationships({{"rId1", "officeDocument", "xl/workbook.xml"}})});
    // fullCalcOnLoad makes the expense formulas compute even though no cached values are written.
    p.parts.push_back({"xl/workbook.xml",
                       std::string(kXmlDecl) + "<workbook xmlns=\"" + kMainNs + "\" xmlns:r=\"" + kRelNs +
                           "\">" +
                           "<bookViews><workbookView activeTab=\"0\"/></bookViews><sheets><sheet name=\"" +
                           xml::escape(sheetName) +
                           "\" sheetId=\"1\" r:id=\"rId1\"/></sheets>"
                           "<calcPr fullCalcOnLoad=\"1\"/></workbook>"});
    p.parts.push_back(
        {"xl/_rels/workbook.xml.rels", relationships({{"rId1", "worksheet", "worksheets/sheet1.xml"},
                                                      {"rId2", "styles", "styles.xml"},
                                                      {"rId3", "sharedStrings", "sharedStrings.xml"}})});
    p.parts.push_back({"xl/worksheets/sheet1.xml", sheet.sheetXml()});
    p.parts.push_back({"xl/styles.xml", spreadsheetStyles()});
    p.parts.push_back({"xl/sharedStrings.xml", sheet.sharedStringsXml()});
    return p;
}

// The AM/PM report: the identification boxes of row 7 (well name, location,
// date) and the report's boxes from row 8, the first of them where the cell
// cursor starts.
Package amPmTemplate(ReportType type) {
    SheetBuilder s;
    // Columns 1 and 2 are 13 characters wide and columns 3 to 9 are 8.5.
    for (int c = 1; c <= 9; ++c)
        s.width(c, c <= 2 ? 13 : 8.5);
    const bool hub = type == ReportType::Hub;
    s.text(1, 1, hub ? "HUB REPORT" : "WELL-SITE GEOLOGICAL REPORT", Title);
    s.text(
        2, 1,
        hub ? "Morning (AM) or afternoon (PM) report for the central office, sent with the XMT transfer file"
            : "Morning (AM) or afternoon (PM) report, sent by fax",
        Note);
    // Row 4 holds Geologist (label in column 1, box over columns 2 to 4) and, beside it, Hub or
    // Fax to (label in column 5, box over columns 6 to 9).
    s.labelledBox(4, 1, 1, "Geologist", 4);
    s.text(4, 5, hub ? "Hub" : "Fax to", Label);
    s.merge(4, 6, 4, 9, Box);

    // With the header constants at row 7, columns 2, 5 and 8, the labels sit on row 6: Well name
    // over columns 2 to 4, Location over 5 to 7 and Date over 8 to 9. The boxes below them on row
    // 7 have the same spans, and "Well" in column 1 covers rows 6 and 7.
    const CellRef name = kAmPmWellNameCell, location = kAmPmLocationCell, date = kAmPmDateCell;
    s.text(name.row - 1, name.column, "Well name", Label);
    s.merge(name.row - 1, name.column, name.row - 1, location.column - 1, Label);
    s.text(location.row - 1, location.column, "Location", Label);
    s.merge(location.row - 1, location.column, location.row - 1, date.column - 1, Label);
    s.text(date.row - 1, date.column, "Date", Label);
    s.merge(date.row - 1, date.column, date.row - 1, 9, Label);
    s.text(name.row - 1, 1, "Well", Label);
    s.merge(name.row - 1, 1, name.row, 1, Label);
    s.merge(name.row, name.column, name.row, location.column - 1, Box);
    s.merge(location.row, location.column, location.row, date.column - 1, Box);
    s.merge(date.row, date.column, date.row, 9, Box);
    // The header box row is 20 points tall, so typed values fit comfortably.
    s.height(name.row, 20);

    const char* lines[] = {"Depth at report time",   "Progress since last report", "Current operation",
                           "Formation / lithology",  "Background / maximum gas",   "Shows",
                           "Mud weight / viscosity", "Next casing point / TD"};
    // The eight lines take rows 8 to 15, with labels in columns 1 to 2 and boxes in columns 3 to
    // 9, so the cursor cell (row 8, column 3) lands on the first box.
    int row = kAmPmCursorCell.row;
    for (const char* line : lines)
        s.labelledBox(row++, 1, kAmPmCursorCell.column - 1, line, 9);
    // After the loop, row is 16: Remarks spans rows 16 to 18, its tall box covers columns 3 to 9,
    // and the note goes on row 20.
    s.text(row, 1, "Remarks", Label);
    s.merge(row, 1, row + 2, kAmPmCursorCell.column - 1, Label);
    s.merge(row, kAmPmCursorCell.column, row + 2, 9, TallBox);
    s.text(row + 4, 1, "Made from the blank report of the Veltrum program folder.", Note);
    // The sheet tab is named after the report type.
    return workbookPackage(hub ? "Hub report" : "Report", s);
}

// The expense sheet: identification at the top right (well name, company,
// unique well identifier) and the wellfile at the left, then the expense table.
Package expensesTemplate() {
    SheetBuilder s;
    // One width for each of the nine columns, in order.
    const double widths[] = {9, 13, 9, 9, 9, 10, 10, 10, 8};
    for (int c = 1; c <= 9; ++c)
        s.width(c, widths[c - 1]);
    s.text(1, 1, "EXPENSES", Title);
    s.text(2, 1, "Well-site expense sheet", Note);
    // Each label goes one column left of its cell and each box runs to column 9, so each constant
    // must name a column from 2 to 9.
    const CellRef cells[] = {kExpensesWellNameCell, kExpensesCompanyCell, kExpensesUwiCell};
    const char* labels[] = {"Well name", "Company", "UWI"};
    for (int i = 0; i < 3; ++i) {
        s.text(cells[i].row, cells[i].column - 1, labels[i], Label);
        s.merge(cells[i].row, cells[i].column, cells[i].row, 9, Box);
    }
    // The wellfile box spans its column and the next one.
    s.text(kExpensesWellfileCell.row, kExpensesWellfileCell.column - 1, "Wellfile", Label);
    s.merge(kExpensesWellfileCell.row, kExpensesWellfileCell.column, kExpensesWellfileCell.row,
            kExpensesWellfileCell.column + 1, Box);

    // The heading is on row 5, 25 entry rows run from 6 to 30, and the total goes on row 31.
    const int head = 5, first = 6, last = 30;
    s.text(head, 1, "Date", Label);
    s.text(head, 2, "Item", Label);
    s.text(head, 3, "Description", Label);
    s.merge(head, 3, head, 5, Label);
    s.text(head, 6, "Quantity", Label);
    s.text(head, 7, "Unit cost", Label);
    s.text(head, 8, "Amount", Label);
    s.text(head, 9, "Receipt", Label);
    for (int r = first; r <= last; ++r) {
        s.styled(r, 1, Box);
        s.styled(r, 2, Box);
        s.merge(r, 3, r, 5, Box);
        s.styled(r, 6, Box);
        s.styled(r, 7, Money);
        // Amount is quantity times unit cost on the same row; for row 6 the formula is F6*G6.
        s.formula(r, 8, "F" + integerText(r) + "*G" + integerText(r), Money);
        s.styled(r, 9, Box);
    }
    s.text(last + 1, 7, "Total", Heading);
    // For example, SUM(H6:H30), the sum of every row's amount.
    s.formula(last + 1, 8, "SUM(H" + integerText(first) + ":H" + integerText(last) + ")", Money);
    return workbookPackage("Expenses", s);
}

// ---- The well report (.docx) ----------------------------------------------------

std::string run(const std::string& text, bool bold = false, int halfPoints = 0, bool italic = false) {
    std::string rpr;
    if (bold) rpr += "<w:b/>";
    if (italic) rpr += "<w:i/>";
    if (halfPoints) rpr += "<w:sz w:val=\"" + integerText(halfPoints) + "\"/>";
    return "<w:r>" + (rpr.empty() ? "" : "<w:rPr>" + rpr + "</w:rPr>") + "<w:t xml:space=\"preserve\">" +
           xml::escape(text) + "</w:t></w:r>";
}

// spaceAfter is in twentieths of a point: -1 omits the setting so the style's 60 applies, 0
// removes the space and 240 gives 12 pt.
std::string paragraph(const std::string& runs, bool centred = false, int spaceAfter = -1) {
    std::string ppr;
    if (spaceAfter >= 0) ppr += "<w:spacing w:after=\"" + integerText(spaceAfter) + "\"/>";
    if (centred) ppr += "<w:jc w:val=\"center\"/>";
    return "<w:p>" + (ppr.empty() ? "" : "<w:pPr>" + ppr + "</w:pPr>") + runs + "</w:p>";
}

// Widths are in twentieths of a point; the shading uses the same colour as the spreadsheet label
// fill.
std::string cell(int width, const std::string& content, bool shaded) {
    return "<w:tc><w:tcPr><w:tcW w:w=\"" + integerText(width) + "\" w:type=\"dxa\"/>" +
           (shaded ? "<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"E4E9F0\"/>" : "") +
           "<w:vAlign w:val=\"center\"/></w:tcPr>" + content + "</w:tc>";
}

std::string labelledTable(const std::vector<std::string>& labels) {
    // Together the two columns are 9360 twentieths of a point, or 6.5 in; the fixed layout keeps
    // those widths regardless of content.
    const int labelWidth = 2800, boxWidth = 6560;
    std::string t = "<w:tbl><w:tblPr><w:tblW w:w=\"" + integerText(labelWidth + boxWidth) +
                    "\" w:type=\"dxa\"/><w:tblBorders>"
                    "<w:top w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"000000\"/>"
                    "<w:left w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"000000\"/>"
                    "<w:bottom w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"000000\"/>"
                    "<w:right w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"000000\"/>"
                    "<w:insideH w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"000000\"/>"
                    "<w:insideV w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"000000\"/>"
                    "</w:tblBorders><w:tblLayout w:type=\"fixed\"/></w:tblPr><w:tblGrid><w:gridCol w:w=\"" +
                    integerText(labelWidth) + "\"/><w:gridCol w:w=\"" + integerText(boxWidth) +
                    "\"/></w:tblGrid>";
    // Each row pairs a bold label on shading with an empty box, and is given a height of 400
    // twentieths of a point.
    for (const auto& label : labels)
        t += "<w:tr><w:trPr><w:trHeight w:val=\"400\"/></w:trPr>" +
             cell(labelWidth, paragraph(run(label, true), false, 0), true) +
             cell(boxWidth, paragraph("", false, 0), false) + "</w:tr>";
    return t + "</w:tbl>";
}

Package wellReportTemplate() {
    std::string body = paragraph(run("WELL REPORT", true, 32), true, 240);
    body += labelledTable({"Well name", "Location", "Company", "Unique well identifier", "Field", "Rig",
                           "Spud date", "Total depth date", "Total depth", "Well-site geologist"});
    const char* sections[] = {"1. Summary",    "2. Daily drilling chronology", "3. Formation tops",
                              "4. Bit record", "5. Deviation survey",          "6. Shows and lithology",
                              "7. Conclusions"};
    // The empty paragraphs leave a gap after the table and a line under each heading for the text.
    body += paragraph("");
    for (const char* s : sections) {
        body += paragraph(run(s, true, 24), false, 120);
        body += paragraph("");
    }
    body += paragraph(
        run("The chronology, the formation tops, the bit record and the deviation survey kept in the "
            "wellfile's report editor are written as RTF documents into the records folder "
            "(Document Type, Create .RTF Reports); insert them here.",
            false, 16, true));
    // The section properties close the body: a page of 12240 by 15840 twentieths of a point (8.5
    // by 11 in), with 0.75 in margins and a 1 in left margin.
    body += "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1080\" w:right=\"1080\" "
            "w:bottom=\"1080\" w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";

    Package p;
    p.parts.push_back(
        {"[Content_Types].xml", contentTypes({{"/word/document.xml", "wordprocessingml.document.main+xml"},
                                              {"/word/styles.xml", "wordprocessingml.styles+xml"}})});
    p.parts.push_back({"_rels/.rels", relationships({{"rId1", "officeDocument", "word/document.xml"}})});
    p.parts.push_back({"word/document.xml", std::string(kXmlDecl) + "<w:document xmlns:w=\"" + kWordNs +
                                                "\"><w:body>" + body + "</w:body></w:document>"});
    // The document part's only relationship is to its styles part.
    p.parts.push_back({"word/_rels/document.xml.rels", relationships({{"rId1", "styles", "styles.xml"}})});
    // The document defaults are Arial at 10 pt (20 half-points) with 3 pt after each paragraph.
    p.parts.push_back(
        {"word/styles.xml",
         std::string(kXmlDecl) + "<w:styles xmlns:w=\"" + kWordNs + "\">" +
             "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\" "
             "w:cs=\"Arial\"/><w:sz w:val=\"20\"/></w:rPr></w:rPrDefault>"
             "<w:pPrDefault><w:pPr><w:spacing w:after=\"60\"/></w:pPr></w:pPrDefault></w:docDefaults>"
             "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/>"
             "</w:style></w:styles>"});
    return p;
}

} // namespace

// The AM/PM names are built from amPmTemplateStem plus ".xlsx", the same names createAmPmReport
// looks for first in the blanks folder.
std::vector<BlankDocument> blankDocuments() {
    return {{std::string(kWellReportBlank) + ".docx", wellReportTemplate()},
            {std::string(kExpensesBlank) + ".xlsx", expensesTemplate()},
            {amPmTemplateStem(ReportType::Fax) + ".xlsx", amPmTemplate(ReportType::Fax)},
            {amPmTemplateStem(ReportType::Hub) + ".xlsx", amPmTemplate(ReportType::Hub)}};
}

std::vector<fs::path> writeBlankDocuments(const fs::path& folder) {
    // Creates the folder and any missing parents; an existing folder is kept.
    fs::create_directories(folder);
    // A fixed stamp, so that the same code makes the same files.
    std::tm stamp{};
    stamp.tm_year = 2024 - 1900;
    stamp.tm_mon = 0;
    stamp.tm_mday = 1;
    stamp.tm_hour = 12;
    // mktime reads the fields as local time; the one result stamps every package.
    const std::time_t when = std::mktime(&stamp);
    std::vector<fs::path> out;
    for (const auto& b : blankDocuments()) {
        // Each file is written whole; the paths come back in the order of blankDocuments.
        writeWholeFile(folder / b.fileName, b.package.toBytes(when));
        out.push_back(folder / b.fileName);
    }
    return out;
}

} // namespace vt::reports
