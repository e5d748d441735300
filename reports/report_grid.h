#pragma once
// The four tabular records of the well report editor (daily drilling
// chronology, formation tops, bit record, deviation survey): their columns,
// headers and widths, the unit words, and the grid of each kept as a text
// file in the wellfile directory (Raw_Report.doc{n}.grd: tab-separated cells,
// lines separated by a carriage return, the file ended by CR LF, text in
// Windows-1252).

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vt::reports {

namespace fs = std::filesystem;

constexpr int kReportDocumentCount = 4;

struct ReportDocumentType {
    int number;                // 1..4
    const char* menuName;      // "MnuDocTypeDDChron"
    const char* menuText;      // "Daily Drilling Chronology"
    const char* caption;       // "DAILY DRILLING CHRONOLOGY"
    int columns;               // grid columns, the row-number column 0 included
    int rows;                  // grid rows, the two header rows included
    int checkColumn;           // the column whose text marks a row as an entry
    const char* rtfFile;       // "DrillingChronology.rtf"
    int rightMargin;           // width of the rich text, twips
    std::vector<int> tabStops; // twips from the left, one per data column
};
// Document n (1..4). Throws std::out_of_range for any other number.
const ReportDocumentType& reportDocument(int n);

// "(mm)" "(m)" "(daN)" "METERS" for a log in metres, else "(inch)" "(ft)" "(lbs)" "FEET".
struct UnitWords {
    std::string size;
    std::string length;
    std::string force;
    std::string coordinates;
};
UnitWords unitWordsFor(std::string_view depthUnits);

struct ReportColumn {
    std::string line1;
    std::string line2;
    int width;        // twips
    bool leftAligned; // left and vertically centred; else the grid's general alignment
};
// The data columns 1..columns-1 of document n.
std::vector<ReportColumn> reportColumns(int n, const UnitWords& units);

// {wellfile directory}/Raw_Report.doc{n}.grd, found without regard to case.
fs::path gridFilePath(const fs::path& wellDirectory, int n);

// The data cells of one document: data row r (from 0) is grid row r + 2, data
// column c (from 0) grid column c + 1.
class ReportGrid {
public:
    explicit ReportGrid(int document);

    int document() const { return document_; }
    int rows() const { return rows_; }
    int columns() const { return columns_; }
    const std::string& cell(int row, int column) const { return cells_[index(row, column)]; }
    void setCell(int row, int column, std::string text) { cells_[index(row, column)] = std::move(text); }
    bool rowEmpty(int row) const;
    void clear();

    // The last data row with any cell not blank; 0 when none is.
    int lastEntryRow() const;
    // The grid file: rows 0..lastEntryRow(), cells joined by tabs (a tab or
    // line break inside a cell becomes a blank), lines separated by CR, CR LF
    // at the end, Windows-1252.
    std::string fileText() const;
    // Pastes a grid file into the data cells from row 0, column 0: lines into
    // rows, tab-separated cells into columns; what lies beyond the grid is
    // left out. Lines may end in CR, LF or CR LF.
    void paste(std::string_view fileBytes);

    // Moves the rows from `row` down by one and empties `row`; refused (false,
    // nothing changed) when the last row holds data, which would be lost.
    bool insertRow(int row);
    // Moves the rows below `row` up by one and empties the last row.
    void deleteRow(int row);

private:
    std::size_t index(int row, int column) const;
    int document_;
    int rows_;
    int columns_;
    std::vector<std::string> cells_;
};

// The lines of a grid file as stored (decoded to UTF-8).
std::vector<std::string> gridFileLines(std::string_view fileBytes);

// The stored grid of document n, empty when the wellfile has none. Throws IoError.
ReportGrid loadReportGrid(const fs::path& wellDirectory, int n);
// Replaces the grid file through the atomic file. Throws IoError.
void saveReportGrid(const fs::path& wellDirectory, const ReportGrid& grid);

} // namespace vt::reports

namespace vt {
using namespace vt::reports;
} // namespace vt
