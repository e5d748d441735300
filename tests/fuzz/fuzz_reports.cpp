// Arbitrary bytes read as the inputs of the reports: the first byte chooses a
// grid file of the report editor, a sheet to write cells into (and read back),
// a sheet or shared-strings part to read, or a whole spreadsheet package.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "reports/report_grid.h"
#include "reports/xlsx_cells.h"
#include "reports/zip_parts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string_view in(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 4) {
    case 0: {
        vt::ReportGrid g(1 + data[0] / 4 % 4);
        g.paste(in);
        const std::string saved = g.fileText();
        vt::ReportGrid again(g.document());
        again.paste(saved);
        // What was saved loads back to the same file.
        if (again.fileText() != saved) std::abort();
        break;
    }
    case 1: {
        std::string out;
        try {
            out = vt::setSheetCells(in, {{{7, 2}, "W<&>"}, {{3, 3}, ""}, {{12, 1}, "x"}}, vt::CellRef{8, 3});
        } catch (const vt::SpreadsheetError&) {
            break;
        }
        // A sheet the writer accepted reads back with the cells written.
        const vt::SheetCells cells = vt::readSheetCells(out, {});
        if (cells.at({7, 2}) != "W<&>" || cells.at({12, 1}) != "x") std::abort();
        break;
    }
    case 2:
        try {
            vt::readSheetCells(in, vt::readSharedStrings(in));
            vt::readActiveCell(in);
        } catch (const vt::SpreadsheetError&) {
        }
        break;
    default:
        try {
            const vt::Package pkg = vt::Package::fromBytes(in);
            vt::readActiveSheet(pkg);
            vt::withActiveSheetCells(pkg, {{{1, 1}, "x"}}, vt::CellRef{1, 1});
        } catch (const std::runtime_error&) {
        }
        break;
    }
    return 0;
}
