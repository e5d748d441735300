// The report editor's grids: the grid file bytes, loading, the row edits and
// the column tables.

#include <gtest/gtest.h>

#include "reports/report_grid.h"
#include "support/test_files.h"

namespace vt::test {

// Formation tops with entries in grid rows 2 to 6 and row 4 empty: five lines,
// row 4 as empty cells, tab-separated, CR between lines, CR LF at the end,
// é as its code-page byte.
TEST(ReportGridFile, FormationTopsBytes) {
    ReportGrid g(2);
    const char* tops[] = {"Belly River", "Lea Park", "", "Colorado", "Viking Fm\xC3\xA9"};
    for (int r = 0; r < 5; ++r)
        g.setCell(r, 0, tops[r]);
    g.setCell(0, 1, "1012");
    g.setCell(4, 6, "1735.5");
    EXPECT_EQ(g.lastEntryRow(), 4);
    EXPECT_EQ(g.fileText(), "Belly River\t1012\t\t\t\t\t\r"
                            "Lea Park\t\t\t\t\t\t\r"
                            "\t\t\t\t\t\t\r"
                            "Colorado\t\t\t\t\t\t\r"
                            "Viking Fm\xE9\t\t\t\t\t\t1735.5\r\n");
}

// The grid ends at its last row with anything typed in it, whichever column
// it is in: a date typed below the last rig activity is kept. A grid without entries still saves its first
// row. A tab or line break typed into a cell cannot break the file into other cells.
TEST(ReportGridFile, LastEntryRow) {
    ReportGrid chron(1);
    chron.setCell(0, 0, "3/15/2002");
    chron.setCell(0, 5, "Drilling ahead");
    chron.setCell(1, 0, "3/16/2002");
    EXPECT_EQ(chron.lastEntryRow(), 1);
    EXPECT_EQ(chron.fileText(), "3/15/2002\t\t\t\t\tDrilling ahead\r3/16/2002\t\t\t\t\t\r\n");

    EXPECT_EQ(ReportGrid(3).fileText(), std::string(9, '\t') + "\r\n");

    ReportGrid dev(4);
    dev.setCell(0, 0, "1000\t5");
    dev.setCell(0, 1, "a\r\nb");
    EXPECT_EQ(dev.fileText(), "1000 5\ta  b\t\t\t\t\t\t\r\n");
}

// A file written on another installation loads cell by cell, whatever its
// line ends; what lies outside the grid is left out; saving the grid it made
// gives the file back byte for byte.
TEST(ReportGridFile, LoadThenSave) {
    TempDir tmp;
    const std::string file = "Bit 1\tPDC\t222\t1000\t1450\t450\t30\t10\t120\t1/2/WT/A/X/I/NO/TD\r"
                             "\t\t\t\t\t\t\t\t\t\r"
                             "Bit 3\tTCI\t222\t1500\t1600\t100\t12.5\t8\t90\t2/3/BT/G/E/1/WT/PR\r\n";
    writeText(tmp / "Raw_Report.doc3.grd", file);
    const ReportGrid g = loadReportGrid(tmp.path(), 3);
    EXPECT_EQ(g.cell(0, 1), "PDC");
    EXPECT_EQ(g.cell(2, 9), "2/3/BT/G/E/1/WT/PR");
    EXPECT_TRUE(g.rowEmpty(1));
    saveReportGrid(tmp.path(), g);
    EXPECT_EQ(fileText(tmp / "Raw_Report.doc3.grd"), file);

    ReportGrid p(2);
    p.paste("A\tB\tC\tD\tE\tF\tG\tH\tI\nsecond\r\nthird\rfourth");
    EXPECT_EQ(p.cell(0, 6), "G"); // H and I lie beyond the seven data columns
    EXPECT_EQ(p.cell(1, 0), "second");
    EXPECT_EQ(p.cell(2, 0), "third");
    EXPECT_EQ(p.cell(3, 0), "fourth");
    std::string many;
    for (int i = 0; i < 45; ++i)
        many += "row\r";
    p.paste(many); // 38 data rows: the rest is left out
    EXPECT_EQ(p.cell(37, 0), "row");

    EXPECT_EQ(loadReportGrid(tmp.path(), 1).lastEntryRow(), 0); // no file: an empty grid
    writeText(tmp / "Raw_Report.doc1.grd", "");
    EXPECT_TRUE(loadReportGrid(tmp.path(), 1).rowEmpty(0));
}

// Insert Row on row 5 of a 40-row document moves rows 5.. down; it is refused
// while the last row holds data, which it would lose. Delete Row moves the
// rows below up and empties the last.
TEST(ReportGridFile, InsertAndDeleteRows) {
    ReportGrid g(2);
    for (int r = 0; r < g.rows(); ++r)
        g.setCell(r, 0, "top " + std::to_string(r));
    EXPECT_FALSE(g.insertRow(3));
    EXPECT_EQ(g.cell(3, 0), "top 3");

    g.setCell(g.rows() - 1, 0, "");
    ASSERT_TRUE(g.insertRow(3));
    EXPECT_TRUE(g.rowEmpty(3));
    EXPECT_EQ(g.cell(4, 0), "top 3");
    EXPECT_EQ(g.cell(g.rows() - 1, 0), "top 36");

    g.deleteRow(3);
    EXPECT_EQ(g.cell(3, 0), "top 3");
    EXPECT_TRUE(g.rowEmpty(g.rows() - 1));
}

// Metres give (mm) (m) (m) (daN) under the bit record's headings, feet
// (inch) (ft) (ft) (lbs); anything but "meter" counts as feet.
TEST(ReportGridFile, UnitWordsAndColumns) {
    const struct {
        const char* units;
        const char* size;
        const char* length;
        const char* force;
        const char* coordinates;
    } cases[] = {{"meter", "(mm)", "(m)", "(daN)", "METERS"},
                 {" METER", "(mm)", "(m)", "(daN)", "METERS"},
                 {"feet", "(inch)", "(ft)", "(lbs)", "FEET"},
                 {"", "(inch)", "(ft)", "(lbs)", "FEET"}};
    for (const auto& c : cases) {
        const auto cols = reportColumns(3, unitWordsFor(c.units));
        ASSERT_EQ(cols.size(), 10u);
        EXPECT_EQ(cols[2].line2, c.size);
        EXPECT_EQ(cols[3].line2, c.length);
        EXPECT_EQ(cols[4].line2, c.length);
        EXPECT_EQ(cols[7].line2, c.force);
        EXPECT_EQ(reportColumns(4, unitWordsFor(c.units))[4].line2, c.coordinates);
    }
    for (int n = 1; n <= kReportDocumentCount; ++n) {
        const auto& t = reportDocument(n);
        EXPECT_EQ(int(reportColumns(n, unitWordsFor("feet")).size()), t.columns - 1) << n;
        EXPECT_EQ(int(t.tabStops.size()), t.columns - 1) << n;
        EXPECT_EQ(ReportGrid(n).rows(), t.rows - 2);
    }
}

} // namespace vt::test
