#pragma once
// Reading and writing the cells of a spreadsheet (.xlsx) in-process: the text
// of the active sheet's cells, inline-string cells written into it and its
// cell cursor. Every other part of the package, every other sheet and every
// other cell keep their bytes; only the rows that receive a cell and the
// sheet's view are rewritten.

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "reports/zip_parts.h"

namespace vt::reports {

namespace fs = std::filesystem;

class SpreadsheetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A cell, rows and columns counted from 1.
struct CellRef {
    int row = 1;
    int column = 1;
    auto operator<=>(const CellRef&) const = default;
};
// "B7" for (7, 2); nothing for a text that is not a plain cell reference.
std::string cellName(CellRef c);
std::optional<CellRef> parseCellName(std::string_view name);

struct CellText {
    CellRef cell;
    std::string text; // UTF-8
};

using SheetCells = std::map<CellRef, std::string>;

// ---- One sheet's XML ---------------------------------------------------------

// Writes the cells as inline strings (an existing cell keeps its style, loses
// its value or formula) and, when given, puts the cell cursor on `active`.
// Throws SpreadsheetError when the sheet cannot be read.
std::string setSheetCells(std::string_view sheetXml, const std::vector<CellText>& cells,
                          std::optional<CellRef> active);

// The text of every cell that holds a value: shared strings looked up, inline
// strings joined, numbers and other values as written.
SheetCells readSheetCells(std::string_view sheetXml, const std::vector<std::string>& sharedStrings);
std::vector<std::string> readSharedStrings(std::string_view sharedStringsXml);
// The cell cursor of the sheet's first view, if it has one.
std::optional<CellRef> readActiveCell(std::string_view sheetXml);

// ---- The package ---------------------------------------------------------------

// The part name of the workbook's active sheet ("xl/worksheets/sheet1.xml").
std::string activeSheetPart(const Package& pkg);

// The active sheet's cells written into a copy of the package.
Package withActiveSheetCells(const Package& pkg, const std::vector<CellText>& cells,
                             std::optional<CellRef> active);

struct SpreadsheetView {
    std::string sheetPart;
    SheetCells cells;
    std::optional<CellRef> active;
};
SpreadsheetView readActiveSheet(const Package& pkg);
SpreadsheetView readActiveSheet(const fs::path& xlsx);

// Reads `source`, writes the cells into its active sheet and saves the result
// as `target` through the atomic file (the two may be the same file). Throws
// SpreadsheetError or PackageError with a message for the user, IoError when
// the file cannot be written; `target` is then as it was.
void fillSpreadsheet(const fs::path& source, const fs::path& target, const std::vector<CellText>& cells,
                     std::optional<CellRef> active);

} // namespace vt::reports

namespace vt {
using namespace vt::reports;
} // namespace vt
