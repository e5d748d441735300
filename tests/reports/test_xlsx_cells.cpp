// The spreadsheet cell writer: cells written into hand-written sheets, byte
// for byte, every other byte kept; the package around it kept part by part.

#include <gtest/gtest.h>

#include "report_fixture.h"
#include "reports/ampm_report.h"
#include "reports/xlsx_cells.h"
#include "reports/xml_scan.h"

namespace vt::test {
namespace {

constexpr const char* kNs = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";

std::string sheet(const std::string& inner) {
    return std::string("<?xml version=\"1.0\"?>\n<worksheet ") + kNs + ">" + inner + "</worksheet>";
}

std::string inl(const std::string& ref, const std::string& text, const std::string& style = "") {
    return "<c r=\"" + ref + "\"" + (style.empty() ? "" : " s=\"" + style + "\"") +
           " t=\"inlineStr\"><is><t xml:space=\"preserve\">" + text + "</t></is></c>";
}

} // namespace

TEST(CellNames, Table) {
    const struct {
        CellRef ref;
        const char* name;
    } cases[] = {{{1, 1}, "A1"},   {{7, 2}, "B7"},     {{1, 26}, "Z1"},
                 {{1, 27}, "AA1"}, {{10, 52}, "AZ10"}, {{1048576, 16384}, "XFD1048576"}};
    for (const auto& c : cases) {
        EXPECT_EQ(cellName(c.ref), c.name);
        EXPECT_EQ(parseCellName(c.name), c.ref) << c.name;
    }
    for (const char* bad : {"", "A", "7", "A0", "a1", "$A$1", "B7:C8", "XFE1", "A1048577", "AAAA1", "A-1"})
        EXPECT_FALSE(parseCellName(bad).has_value()) << bad;
}

// Written cells go into their rows in column order, keep the style of the cell
// they replace, new rows go in row order; the row's "spans" hint is dropped
// from rows that change; every other byte stays.
TEST(setSheetCells, BytesWrittenIntoAHandWrittenSheet) {
    const std::string before = sheet(
        "<dimension ref=\"A1:D9\"/>"
        "<sheetViews><sheetView workbookViewId=\"0\"><selection activeCell=\"A1\" "
        "sqref=\"A1\"/></sheetView></sheetViews>"
        "<sheetData>"
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>\n"
        "<row r=\"7\" spans=\"1:4\" ht=\"20\"><c r=\"A7\" s=\"2\" t=\"s\"><v>1</v></c><c r=\"B7\" s=\"3\"/>"
        "<c r=\"D7\"><v>12.5</v></c></row>\n"
        "<row r=\"9\"><c r=\"A9\"><f>1+1</f><v>2</v></c></row>"
        "</sheetData><mergeCells count=\"1\"><mergeCell ref=\"B7:C7\"/></mergeCells>");
    const std::string after = setSheetCells(before,
                                            {{{7, 2}, "KESTREL <6-12> & \"Co\""},
                                             {{7, 5}, "W5"},
                                             {{7, 3}, ""},
                                             {{8, 8}, "3-15-2002"},
                                             {{12, 1}, "end"}},
                                            CellRef{8, 3});
    const std::string expected =
        sheet("<dimension ref=\"A1:H12\"/>"
              "<sheetViews><sheetView workbookViewId=\"0\"><selection activeCell=\"C8\" "
              "sqref=\"C8\"/></sheetView></sheetViews>"
              "<sheetData>"
              "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>\n"
              "<row r=\"7\" ht=\"20\"><c r=\"A7\" s=\"2\" t=\"s\"><v>1</v></c>" +
              inl("B7", "KESTREL &lt;6-12&gt; &amp; &quot;Co&quot;", "3") + inl("C7", "") +
              "<c r=\"D7\"><v>12.5</v></c>" + inl("E7", "W5") + "</row>\n" + "<row r=\"8\">" +
              inl("H8", "3-15-2002") + "</row>" + "<row r=\"9\"><c r=\"A9\"><f>1+1</f><v>2</v></c></row>" +
              "<row r=\"12\">" + inl("A12", "end") + "</row>" +
              "</sheetData><mergeCells count=\"1\"><mergeCell ref=\"B7:C7\"/></mergeCells>");
    EXPECT_EQ(after, expected);

    const SheetCells cells = readSheetCells(after, {"Title", "Well name"});
    EXPECT_EQ(cells.at({1, 1}), "Title");
    EXPECT_EQ(cells.at({7, 1}), "Well name");
    EXPECT_EQ(cells.at({7, 2}), "KESTREL <6-12> & \"Co\"");
    EXPECT_EQ(cells.at({7, 4}), "12.5");
    EXPECT_EQ(cells.at({9, 1}), "2");
    EXPECT_EQ(readActiveCell(after), (CellRef{8, 3}));
}

// Sheets written by other programs: a prefixed namespace, an empty cell table,
// no view at all, a view without a selection, a frozen pane.
TEST(setSheetCells, SheetsOfOtherShapes) {
    const struct {
        const char* what;
        std::string before;
        std::string expected;
    } cases[] = {
        {"empty cell table, no views", sheet("<sheetFormatPr defaultRowHeight=\"15\"/><sheetData/>"),
         sheet("<sheetViews><sheetView workbookViewId=\"0\"><selection activeCell=\"C8\" "
               "sqref=\"C8\"/></sheetView>"
               "</sheetViews><sheetFormatPr defaultRowHeight=\"15\"/><sheetData><row r=\"7\">" +
               inl("B7", "x") + "</row></sheetData>")},
        {"view without selection",
         sheet("<sheetViews><sheetView tabSelected=\"1\" "
               "workbookViewId=\"0\"/></sheetViews><sheetData></sheetData>"),
         sheet("<sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\"><selection activeCell=\"C8\" "
               "sqref=\"C8\"/></sheetView></sheetViews><sheetData><row r=\"7\">" +
               inl("B7", "x") + "</row></sheetData>")},
        {"frozen pane keeps its pane name",
         sheet("<sheetViews><sheetView workbookViewId=\"0\"><pane ySplit=\"1\" topLeftCell=\"A2\" "
               "activePane=\"bottomLeft\" state=\"frozen\"/><selection pane=\"bottomLeft\" activeCell=\"A2\" "
               "activeCellId=\"0\" sqref=\"A2:B3\"/></sheetView></sheetViews><sheetData/>"),
         sheet("<sheetViews><sheetView workbookViewId=\"0\"><pane ySplit=\"1\" topLeftCell=\"A2\" "
               "activePane=\"bottomLeft\" state=\"frozen\"/><selection pane=\"bottomLeft\" activeCell=\"C8\" "
               "sqref=\"C8\"/></sheetView></sheetViews><sheetData><row r=\"7\">" +
               inl("B7", "x") + "</row></sheetData>")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(setSheetCells(c.before, {{{7, 2}, "x"}}, CellRef{8, 3}), c.expected) << c.what;

    const std::string prefixed =
        "<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><x:sheetData>"
        "<x:row r=\"7\"><x:c r=\"A7\"><x:v>1</x:v></x:c></x:row></x:sheetData></x:worksheet>";
    EXPECT_EQ(
        setSheetCells(prefixed, {{{7, 2}, "x"}}, std::nullopt),
        "<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><x:sheetData>"
        "<x:row r=\"7\"><x:c r=\"A7\"><x:v>1</x:v></x:c><x:c r=\"B7\" t=\"inlineStr\"><x:is><x:t "
        "xml:space=\"preserve\">x</x:t></x:is></x:c></x:row></x:sheetData></x:worksheet>");
}

// Text that XML cannot hold is dropped, the rest comes back as written.
TEST(setSheetCells, TextComesBackAsWritten) {
    const std::string text = std::string("a\x01"
                                         "b\tc\r\nd \xC3\xA9 \xE2\x82\xAC <&>\"' ") +
                             "\xFF";
    const std::string after = setSheetCells(sheet("<sheetData/>"), {{{1, 1}, text}}, std::nullopt);
    EXPECT_EQ(readSheetCells(after, {}).at({1, 1}), "ab\tc\r\nd \xC3\xA9 \xE2\x82\xAC <&>\"' \xEF\xBF\xBD");
}

// A sheet that cannot be read safely is refused with a reason; nothing is half-written.
TEST(setSheetCells, UnreadableSheetsAreRefused) {
    const std::string cases[] = {
        "",
        "<worksheet>",
        sheet("<sheetData><row r=\"7\"></sheetData>"),
        "<!DOCTYPE x [<!ENTITY a \"b\">]>" + sheet("<sheetData/>"),
        sheet(""),
        "<chartsheet/>",
        sheet("<sheetData><row r=\"9\"/><row r=\"7\"/></sheetData>"),
        sheet("<sheetData><row r=\"7\"><c r=\"C7\"/><c r=\"B7\"/></row></sheetData>"),
        sheet("<sheetData><row r=\"7\"><c><v>1</v></c></row></sheetData>"),
        sheet("<sheetData><row r=\"x\"/></sheetData>"),
        sheet("<sheetData><row r=\"7\" r=\"8\"/></sheetData>"),
        sheet("<sheetData a=\"<\"/>"),
    };
    for (const auto& doc : cases)
        EXPECT_THROW(setSheetCells(doc, {{{7, 2}, "x"}}, CellRef{8, 3}), SpreadsheetError) << doc;
}

// A workbook of two sheets whose second is active: only that sheet changes,
// every other part keeps its bytes, and the package still reads.
TEST(Spreadsheet, OnlyTheActiveSheetChanges) {
    Package pkg = blankDocuments()[2].package; // the fax report template
    // Make it a two-sheet workbook with the second sheet active, its part under
    // a folder of its own and its target written with "..".
    PackagePart* wb = pkg.find("xl/workbook.xml");
    std::string& w = wb->bytes;
    w.replace(w.find("activeTab=\"0\""), 13, "activeTab=\"1\"");
    w.replace(w.find("</sheets>"), 9, "<sheet name=\"Second\" sheetId=\"2\" r:id=\"rId9\"/></sheets>");
    std::string& rels = pkg.find("xl/_rels/workbook.xml.rels")->bytes;
    rels.replace(rels.find("</Relationships>"), 16,
                 "<Relationship Id=\"rId9\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                 "relationships/worksheet\" Target=\"other/../worksheets/second.xml\"/></Relationships>");
    pkg.parts.push_back({"xl/worksheets/second.xml",
                         sheet("<sheetData><row r=\"1\"><c r=\"A1\"><v>5</v></c></row></sheetData>")});
    EXPECT_EQ(activeSheetPart(pkg), "xl/worksheets/second.xml");

    const Package filled =
        Package::fromBytes(withActiveSheetCells(pkg, {{{7, 2}, "W"}}, CellRef{8, 3}).toBytes(0));
    ASSERT_EQ(filled.parts.size(), pkg.parts.size());
    for (std::size_t i = 0; i < pkg.parts.size(); ++i) {
        EXPECT_EQ(filled.parts[i].name, pkg.parts[i].name);
        if (pkg.parts[i].name != "xl/worksheets/second.xml")
            EXPECT_EQ(filled.parts[i].bytes, pkg.parts[i].bytes) << pkg.parts[i].name;
    }
    const SpreadsheetView v = readActiveSheet(filled);
    EXPECT_EQ(v.cells.size(), 2u);
    EXPECT_EQ(v.cells.at({1, 1}), "5");
    EXPECT_EQ(v.cells.at({7, 2}), "W");
}

// A package that is no zip, a damaged one and one without a workbook give a
// clear error; a relationship pointing outside the package is refused.
TEST(Spreadsheet, DamagedPackagesAreRefused) {
    EXPECT_THROW(Package::fromBytes("not a zip"), PackageError);
    std::string zip = blankDocuments()[1].package.toBytes(0);
    std::string damaged = zip;
    damaged[damaged.size() / 2] ^= 0x55;
    EXPECT_THROW(readActiveSheet(Package::fromBytes(damaged)), std::runtime_error);
    EXPECT_THROW(Package::fromBytes(zip.substr(0, zip.size() - 30)), PackageError);

    Package noWorkbook;
    noWorkbook.parts.push_back({"a.txt", "x"});
    EXPECT_THROW(activeSheetPart(noWorkbook), PackageError);

    Package escaping = blankDocuments()[1].package;
    std::string& rels = escaping.find("xl/_rels/workbook.xml.rels")->bytes;
    rels.replace(rels.find("worksheets/sheet1.xml"), 21, "../../../etc/passwd");
    EXPECT_THROW(activeSheetPart(escaping), SpreadsheetError);
}

} // namespace vt::test
