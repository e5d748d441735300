/*
 * Describes the four report documents and holds the data cells of one of them in memory,
 * converting them to and from the grid file. reportDocument and reportColumns give the fixed
 * layout. ReportGrid sizes its cell store from that layout's row and column counts, less the two
 * header rows and the row-number column. loadReportGrid pastes the file's lines into a fresh grid.
 * saveReportGrid writes fileText, which keeps rows only up to the last one holding text and
 * converts UTF-8 to Windows-1252.
 */
#include "reports/report_grid.h"

#include <stdexcept>

#include "wellfile/atomic_file.h"
#include "wellfile/cp1252.h"
#include "wellfile/file_io.h"
#include "wellfile/file_names.h"
#include "wellfile/numbers.h"
#include "wellfile/text_fields.h"

namespace vt::reports {

const ReportDocumentType& reportDocument(int n) {
    static const std::vector<ReportDocumentType> kTypes = {
        {1,
         "MnuDocTypeDDChron",
         "Daily Drilling Chronology",
         "DAILY DRILLING CHRONOLOGY",
         7,
         1000,
         6,
         "DrillingChronology.rtf",
         11000,
         {1, 1500, 2500, 4000, 5500, 7000}},
        {2,
         "MnuDocTypeFormTops",
         "Formation Tops",
         "FORMATION TOPS",
         8,
         40,
         1,
         "FormationTops.rtf",
         15120,
         {1, 3420, 5040, 6840, 8600, 10360, 12120}},
        {3,
         "MnuDocTypeBitRec",
         "Bit Record",
         "BIT RECORD",
         11,
         50,
         1,
         "BitRecord.rtf",
         15120,
         {1, 540, 1620, 2520, 3580, 4660, 5920, 6928, 8260, 9340}},
        {4,
         "MnuDocTypeDevSurRec",
         "Deviation Survey Record",
         "DEVIATION SURVEY RECORD",
         9,
         1000,
         1,
         "DeviationSurvey.rtf",
         15120,
         {1, 1400, 2560, 3820, 5440, 7240, 8860, 10400}},
    };
    // The table is indexed from 0 while documents are numbered from 1, so n is checked before n -
    // 1 is used.
    if (n < 1 || n > kReportDocumentCount) throw std::out_of_range("no report document " + integerText(n));
    return kTypes[std::size_t(n - 1)];
}

UnitWords unitWordsFor(std::string_view depthUnits) {
    // Only the word METER, trimmed and compared without regard to case, chooses the metric words.
    // " meter " does, while "METERS" or an empty unit falls back to feet.
    if (toUpperAscii(trimBlanks(depthUnits)) == "METER") return {"(mm)", "(m)", "(daN)", "METERS"};
    return {"(inch)", "(ft)", "(lbs)", "FEET"};
}

std::vector<ReportColumn> reportColumns(int n, const UnitWords& u) {
    switch (n) {
    case 1:
        return {{"Date", "", 1440, false},
                {"Depth", "24:00", 850, false},
                {"Progress", "(24 hrs)", 1200, false},
                {"Drill", "(hrs)", 850, false},
                {"", "0:00 - 24:00", 1800, false},
                {"Rig Activity", "", 3000, true}};
    case 2:
        return {{"", "FORMATION", 3240, true}, {"PROGNOSIS", "(TVD)", 1550, false},
                {"", "(MD)", 1080, false},     {"SAMPLES", "(MD)", 1620, false},
                {"", "(TVD)", 1550, false},    {"LOGS", "(MD)", 1080, false},
                {"", "(TVD)", 1550, false}};
    case 3:
        return {{"Bit #", "", 900, false},     {"Type", "", 1080, true},
                {"Size", u.size, 900, false},  {"In", u.length, 900, false},
                {"Out", u.length, 900, false}, {"Total", "Drilled", 1080, false},
                {"Hrs", "", 900, false},       {"FOB", u.force, 900, false},
                {"RPM", "", 1080, false},      {"Condition", "I/O/ D/L- B/G/O/R", 3060, false}};
    case 4:
        return {{"MEASURED", "DEPTH", 1380, false},
                {"ANGLE", "DEG", 1080, false},
                {"DIR", "DEG", 1080, false},
                {"VERTICAL", "DEPTH", 1380, false},
                {"LAT/NORTHING", u.coordinates, 2000, false},
                {"DEP/EASTING", u.coordinates, 2000, false},
                {"VERTICAL", "SECTION", 1380, false},
                {"DOG", "LEG", 1080, false}};
    default:
        throw std::out_of_range("no report document " + integerText(n));
    }
}

fs::path gridFilePath(const fs::path& wellDirectory, int n) {
    // Document 2 in /w gives /w/Raw_Report.doc2.grd, or an existing file whose name differs from
    // that only in case.
    return resolveNoCase(wellDirectory / ("Raw_Report.doc" + integerText(n) + ".grd"));
}

// Document 1 (7 columns, 1000 rows) gives 998 data rows of 6 cells, 5988 strings in all. An
// unknown document number throws before any cell is allocated.
ReportGrid::ReportGrid(int document)
    : document_(document), rows_(reportDocument(document).rows - 2),
      columns_(reportDocument(document).columns - 1), cells_(std::size_t(rows_) * std::size_t(columns_)) {}

std::size_t ReportGrid::index(int row, int column) const {
    // Every cell read or write and every row edit passes through this check, so a bad coordinate
    // throws std::out_of_range.
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_)
        throw std::out_of_range("no such grid cell");
    return std::size_t(row) * std::size_t(columns_) + std::size_t(column);
}

bool ReportGrid::rowEmpty(int row) const {
    for (int c = 0; c < columns_; ++c)
        if (!trimBlanks(cell(row, c)).empty()) return false;
    return true;
}

void ReportGrid::clear() {
    for (auto& c : cells_)
        c.clear();
}

int ReportGrid::lastEntryRow() const {
    // Any typed cell keeps its row: a row whose key column is still blank is
    // work in progress, not a row to drop without a word.
    for (int r = rows_ - 1; r >= 0; --r)
        if (!rowEmpty(r)) return r;
    // An empty grid answers 0, so fileText still writes one line of blank cells.
    return 0;
}

std::string ReportGrid::fileText() const {
    std::string utf8;
    const int last = lastEntryRow();
    for (int r = 0; r <= last; ++r) {
        // Rows are separated by a lone CR and only the end gets CR LF. Two rows a|x and b|y become
        // a TAB x CR b TAB y CR LF.
        if (r > 0) utf8 += '\r';
        for (int c = 0; c < columns_; ++c) {
            if (c > 0) utf8 += '\t';
            for (char ch : cell(r, c))
                utf8 += (ch == '\t' || ch == '\r' || ch == '\n') ? ' ' : ch;
        }
    }
    utf8 += "\r\n";
    return utf8ToCp1252(utf8);
}

std::vector<std::string> gridFileLines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            // CR LF counts as one break, while a lone CR or a lone LF each end a line. So "a" CR
            // CR LF gives "a" and then an empty line.
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            lines.push_back(cp1252ToUtf8(line));
            line.clear();
        } else {
            line += c;
        }
    }
    // A last line without a break is kept, but a file that ends in a break adds no empty line
    // after it.
    if (!line.empty()) lines.push_back(cp1252ToUtf8(line));
    return lines;
}

void ReportGrid::paste(std::string_view bytes) {
    const auto lines = gridFileLines(bytes);
    // Lines past the last data row are dropped. Rows that get no line keep their old cells, which
    // is why loadReportGrid pastes into a fresh grid.
    for (std::size_t r = 0; r < lines.size() && int(r) < rows_; ++r) {
        const std::string& line = lines[r];
        std::size_t start = 0;
        for (int c = 0; c < columns_; ++c) {
            const std::size_t tab = line.find('\t', start);
            setCell(int(r), c,
                    line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
            // A line with fewer cells than columns has its remaining cells emptied. With more, the
            // text beyond the last column's tab is left out.
            if (tab == std::string::npos) {
                for (++c; c < columns_; ++c)
                    setCell(int(r), c, "");
                break;
            }
            start = tab + 1;
        }
    }
}

bool ReportGrid::insertRow(int row) {
    index(row, 0);
    // Shifting down pushes the last row out of the grid, so that row must be blank.
    if (!rowEmpty(rows_ - 1)) return false;
    for (int r = rows_ - 1; r > row; --r)
        for (int c = 0; c < columns_; ++c)
            setCell(r, c, cell(r - 1, c));
    for (int c = 0; c < columns_; ++c)
        setCell(row, c, "");
    return true;
}

void ReportGrid::deleteRow(int row) {
    index(row, 0);
    for (int r = row; r < rows_ - 1; ++r)
        for (int c = 0; c < columns_; ++c)
            setCell(r, c, cell(r + 1, c));
    // After the shift the last row still holds its old text; it is blanked so that no row appears
    // twice.
    for (int c = 0; c < columns_; ++c)
        setCell(rows_ - 1, c, "");
}

ReportGrid loadReportGrid(const fs::path& wellDirectory, int n) {
    ReportGrid grid(n);
    const fs::path file = gridFilePath(wellDirectory, n);
    if (!fileExists(file)) return grid;
    const auto bytes = readAll(file);
    grid.paste(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return grid;
}

void saveReportGrid(const fs::path& wellDirectory, const ReportGrid& grid) {
    writeWholeFile(gridFilePath(wellDirectory, grid.document()), grid.fileText());
}

} // namespace vt::reports
