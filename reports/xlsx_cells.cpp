/*
 * Reads and edits the cells of a spreadsheet package's active worksheet by working directly on the
 * XML text. activeSheetPart follows the package and workbook relationships to the active sheet's
 * part; readActiveSheet then reads its cells, resolving shared-string indexes, and its selected
 * cell. Editing scans the sheet into elements, collects Edit records for the changed rows, the
 * selection and the used range, and applyEdits splices them into the original text in one pass, so
 * every untouched byte stays as it was. The edited text is scanned again before it is returned,
 * and fillSpreadsheet writes the rebuilt package to the target file.
 */
#include "reports/xlsx_cells.h"

#include <algorithm>
#include <ctime>

#include "reports/xml_scan.h"
#include "wellfile/atomic_file.h"
#include "wellfile/numbers.h"

namespace vt::reports {
namespace {

using xml::Element;

// The largest row and column numbers accepted; references beyond them are refused both when parsed
// and when written.
constexpr int kMaxRow = 1048576;
constexpr int kMaxColumn = 16384;

// An empty prefix gives the bare local name, so new elements take the same namespace prefix as the
// element they are added to.
std::string qualified(std::string_view prefix, std::string_view local) {
    return prefix.empty() ? std::string(local) : std::string(prefix) + ":" + std::string(local);
}

// Children of element `parent` (an index into `els`) with the given local name.
std::vector<std::size_t> children(const std::vector<Element>& els, std::size_t parent,
                                  std::string_view local) {
    std::vector<std::size_t> out;
    // Elements lie in document order, so the scan stops at the first one starting past the
    // parent's end; only direct children, whose parent index is `parent`, are kept.
    for (std::size_t i = parent + 1; i < els.size() && els[i].begin < els[parent].end; ++i)
        if (els[i].parent == parent && els[i].localName() == local) out.push_back(i);
    return out;
}

std::optional<std::size_t> child(const std::vector<Element>& els, std::size_t parent,
                                 std::string_view local) {
    const auto all = children(els, parent, local);
    if (all.empty()) return std::nullopt;
    return all.front();
}

// A start tag rebuilt from the element's attributes: `drop` left out, `add`
// appended (values already escaped), each kept attribute exactly as written.
std::string startTag(const Element& e, const std::vector<std::string_view>& drop,
                     const std::vector<std::pair<std::string, std::string>>& add, bool selfClosing) {
    // Kept attributes keep their raw text and their own quote character, so entities and quoting
    // are unchanged; added values go in double quotes.
    std::string t = "<" + std::string(e.name);
    for (const auto& a : e.attributes) {
        if (std::find(drop.begin(), drop.end(), a.name) != drop.end()) continue;
        t += " " + std::string(a.name) + "=" + a.quote + std::string(a.raw) + a.quote;
    }
    for (const auto& [name, value] : add)
        t += " " + name + "=\"" + value + "\"";
    t += selfClosing ? "/>" : ">";
    return t;
}

// A replacement of doc[begin, end) by `text`; begin equal to end makes it an insertion.
struct Edit {
    std::size_t begin;
    std::size_t end;
    std::string text;
};

std::string applyEdits(std::string_view doc, std::vector<Edit> edits) {
    // Sorted by start; at equal starts insertions go before a replacement, so a new row placed
    // before an existing row lands ahead of that row's rewrite, and stable_sort keeps equal edits
    // in the order they were pushed.
    std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) {
        if (a.begin != b.begin) return a.begin < b.begin;
        return (a.end == a.begin) && (b.end != b.begin); // insertions before a replacement at the same place
    });
    std::string out;
    out.reserve(doc.size() + 256);
    std::size_t pos = 0;
    for (const auto& e : edits) {
        // An edit starting before the end of the previous one would overlap it, so the whole edit
        // fails instead of producing mixed text.
        if (e.begin < pos) throw SpreadsheetError("the sheet's layout cannot be changed safely");
        out.append(doc.substr(pos, e.begin - pos));
        out += e.text;
        // For a replacement `pos` jumps past the replaced text; for an insertion it stays at
        // `begin`.
        pos = e.end;
    }
    out.append(doc.substr(pos));
    return out;
}

// A row's index in the element list, its row number and its cells, each with its column and
// whether that column came from position rather than an `r` attribute.
struct ParsedRow {
    std::size_t element;
    int number;
    struct Cell {
        std::size_t element;
        int column;
        bool implicit;
    };
    std::vector<Cell> cells;
};

// The rows of sheetData with their numbers and cells (numbers implied by
// position when a row or cell has no reference).
std::vector<ParsedRow> parseRows(const std::vector<Element>& els, std::size_t sheetData, bool strict) {
    std::vector<ParsedRow> rows;
    int previous = 0;
    for (std::size_t ri : children(els, sheetData, "row")) {
        // A row without `r` takes the number after the previous row, e.g. two unnumbered rows
        // after row 5 become 6 and 7.
        ParsedRow row{ri, previous + 1, {}};
        if (const auto* r = els[ri].attribute("r")) {
            const auto n = parseInteger(r->value());
            // Text that is not a number, zero and numbers above kMaxRow are all refused.
            if (!n || *n < 1 || *n > kMaxRow) throw SpreadsheetError("a row of the sheet has a bad number");
            row.number = int(*n);
        }
        // In strict mode, used for editing, row numbers must rise because editRows places new rows
        // before the first larger number; reading accepts any order.
        if (strict && row.number <= previous)
            throw SpreadsheetError("the rows of the sheet are out of order");
        // Only reachable by an implied number one past kMaxRow, when the previous row was the last
        // possible one.
        if (row.number > kMaxRow) throw SpreadsheetError("a row of the sheet has a bad number");
        previous = row.number;
        int col = 0;
        for (std::size_t ci : children(els, ri, "c")) {
            // A cell without a reference takes the column after the previous cell, starting at 1,
            // and is marked implicit.
            ParsedRow::Cell cell{ci, col + 1, true};
            if (const auto* r = els[ci].attribute("r")) {
                const auto ref = parseCellName(r->value());
                if (!ref) throw SpreadsheetError("a cell of the sheet has a bad reference");
                cell.column = ref->column;
                cell.implicit = false;
            }
            if (strict && cell.column <= col) throw SpreadsheetError("the cells of a row are out of order");
            col = cell.column;
            row.cells.push_back(cell);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Builds an inline-string cell, keeping a given style attribute's raw text and quote; the text is
// escaped and marked xml:space preserve so leading and trailing spaces survive, e.g. ref row 3
// column 2 gives r="B3".
std::string cellXml(std::string_view prefix, CellRef ref, const std::string* styleRaw, char quote,
                    const std::string& text) {
    std::string x = "<" + qualified(prefix, "c") + " r=\"" + cellName(ref) + "\"";
    if (styleRaw) x += std::string(" s=") + quote + *styleRaw + quote;
    x += " t=\"inlineStr\"><" + qualified(prefix, "is") + "><" + qualified(prefix, "t") +
         " xml:space=\"preserve\">" + xml::escape(text) + "</" + qualified(prefix, "t") + "></" +
         qualified(prefix, "is") + "></" + qualified(prefix, "c") + ">";
    return x;
}

// The joined text of a rich string (shared string item or inline string):
// its own <t> and the <t> of each run; phonetic runs left out.
std::string richText(std::string_view doc, const std::vector<Element>& els, std::size_t item) {
    std::string out;
    for (std::size_t i = item + 1; i < els.size() && els[i].begin < els[item].end; ++i) {
        if (els[i].localName() != "t") continue;
        const std::size_t p = els[i].parent;
        // A <t> counts only as a direct child of the item or of an `r` run directly under it; <t>
        // inside other children, such as phonetic runs, is skipped.
        if (p == item || (p != Element::npos && els[p].localName() == "r" && els[p].parent == item))
            out += xml::textContent(doc, els[i]);
    }
    return out;
}

// The part's folder with its trailing slash, or empty for a part at the package root.
std::string partFolder(std::string_view part) {
    const std::size_t slash = part.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(part.substr(0, slash + 1));
}

// A relationship target resolved against the folder of its source part.
std::string resolveTarget(std::string_view sourceFolder, std::string target) {
    // A target starting with a slash is taken from the package root, otherwise it is joined to the
    // source folder, e.g. folder xl/ with worksheets/../worksheets/sheet1.xml resolves to
    // xl/worksheets/sheet1.xml.
    std::string joined =
        !target.empty() && target[0] == '/' ? target.substr(1) : std::string(sourceFolder) + target;
    std::vector<std::string> segments;
    std::size_t start = 0;
    // The loop also runs at start equal to the size so the segment after the last slash is taken;
    // empty and "." segments are dropped.
    while (start <= joined.size()) {
        std::size_t slash = joined.find('/', start);
        if (slash == std::string::npos) slash = joined.size();
        const std::string seg = joined.substr(start, slash - start);
        if (seg == "..") {
            // A ".." with nothing left to remove would climb above the package root, so the target
            // is refused.
            if (segments.empty()) throw SpreadsheetError("a relationship of the workbook points outside it");
            segments.pop_back();
        } else if (!seg.empty() && seg != ".") {
            segments.push_back(seg);
        }
        start = slash + 1;
    }
    std::string out;
    for (const auto& s : segments)
        out += (out.empty() ? "" : "/") + s;
    return out;
}

// For example xl/workbook.xml gives xl/_rels/workbook.xml.rels, and a root part gives _rels/
// followed by its name.
std::string relsPartOf(std::string_view part) {
    const std::size_t slash = part.rfind('/');
    const std::string folder = slash == std::string_view::npos ? "" : std::string(part.substr(0, slash + 1));
    const std::string file = std::string(slash == std::string_view::npos ? part : part.substr(slash + 1));
    return folder + "_rels/" + file + ".rels";
}

std::optional<std::string> relationshipTarget(const Package& pkg, std::string_view sourcePart,
                                              std::string_view typeSuffix, std::string_view id) {
    // An empty source part means the package's own relationships.
    const std::string relsName = sourcePart.empty() ? "_rels/.rels" : relsPartOf(sourcePart);
    const PackagePart* rels = pkg.find(relsName);
    if (!rels) return std::nullopt;
    const auto els = xml::scanElements(rels->bytes);
    // Element 0 is the root of the relationships part; the first relationship matching the id and
    // the type ending, each only when given, wins.
    for (std::size_t i : children(els, 0, "Relationship")) {
        const auto* type = els[i].attribute("Type");
        const auto* rid = els[i].attribute("Id");
        const auto* target = els[i].attribute("Target");
        if (!target) continue;
        if (!id.empty() && (!rid || rid->value() != id)) continue;
        if (!typeSuffix.empty() && (!type || !type->value().ends_with(typeSuffix))) continue;
        // An external target names something outside the package, so it is refused rather than
        // looked up as a part.
        if (const auto* mode = els[i].attribute("TargetMode"); mode && mode->value() == "External")
            throw SpreadsheetError("the sheet lies outside the workbook");
        return resolveTarget(partFolder(sourcePart), target->value());
    }
    return std::nullopt;
}

// Turns XML scanning errors into a SpreadsheetError naming what was being read; other exceptions
// pass through unchanged.
template <class F> auto readingXml(std::string_view what, F&& f) {
    try {
        return f();
    } catch (const xml::XmlError& e) {
        throw SpreadsheetError(std::string(what) + " cannot be read: " + e.what());
    }
}

} // namespace

// Letters are built from the right with (col-1)%26, then col becomes (col-1)/26, so 26 gives Z and
// 27 gives AA; e.g. column 28 gives B, then column 1 gives A, making AB.
std::string cellName(CellRef c) {
    std::string letters;
    for (int col = c.column; col > 0; col = (col - 1) / 26)
        letters.insert(letters.begin(), char('A' + (col - 1) % 26));
    return letters + integerText(c.row);
}

// Reads at most three capital letters, then a row that must start with a digit; lower-case
// letters, no letters, no digits, a row outside 1 to kMaxRow or a column above kMaxColumn give
// nullopt, and C12 gives row 12, column 3.
std::optional<CellRef> parseCellName(std::string_view name) {
    std::size_t i = 0;
    long long col = 0;
    while (i < name.size() && name[i] >= 'A' && name[i] <= 'Z' && i < 3)
        col = col * 26 + (name[i++] - 'A' + 1);
    if (i == 0 || i == name.size()) return std::nullopt;
    const auto row = parseInteger(name.substr(i));
    if (!row || name[i] < '0' || name[i] > '9' || *row < 1 || *row > kMaxRow || col > kMaxColumn)
        return std::nullopt;
    return CellRef{int(*row), int(col)};
}

namespace {

using RowCells = std::map<int, std::string>; // column -> text

// A row the sheet holds, with the wanted cells written over its own and
// added among them in column order.
std::string mergedRowXml(std::string_view doc, const std::vector<Element>& els, const ParsedRow& parsed,
                         int rowNumber, const RowCells& rowCells) {
    const Element& row = els[parsed.element];
    const std::string_view cp = row.prefix();
    // The spans attribute is left out because added cells may fall outside the column range it
    // states.
    std::string text = startTag(row, {"spans"}, {}, false);
    std::map<int, std::string> merged;
    for (const auto& cell : parsed.cells) {
        // A cell without a reference cannot be ordered by column among the new ones, so such a row
        // is refused.
        if (cell.implicit) throw SpreadsheetError("a row of the sheet has cells without references");
        const Element& c = els[cell.element];
        auto w = rowCells.find(cell.column);
        if (w == rowCells.end()) {
            merged[cell.column] = std::string(doc.substr(c.begin, c.end - c.begin));
        } else {
            // A replaced cell keeps only its style attribute as written; its old type, value and
            // formula are dropped.
            const auto* s = c.attribute("s");
            const std::string style = s ? std::string(s->raw) : std::string();
            merged[cell.column] =
                cellXml(cp, {rowNumber, cell.column}, s ? &style : nullptr, s ? s->quote : '"', w->second);
        }
    }
    // Wanted columns the row lacked are added without a style; the map puts old and new cells
    // together in column order.
    for (const auto& [col, value] : rowCells)
        if (!merged.count(col)) merged[col] = cellXml(cp, {rowNumber, col}, nullptr, '"', value);
    for (const auto& [col, x] : merged)
        text += x;
    // Whatever else the row holds (its extension list) follows its cells.
    for (std::size_t i = parsed.element + 1; i < els.size() && els[i].begin < row.end; ++i)
        if (els[i].parent == parsed.element && els[i].localName() != "c")
            text += std::string(doc.substr(els[i].begin, els[i].end - els[i].begin));
    text += "</" + std::string(row.name) + ">";
    return text;
}

// A new row gets only its number; its cells are written unstyled in column order.
std::string newRowXml(std::string_view rp, int rowNumber, const RowCells& rowCells) {
    std::string text = "<" + qualified(rp, "row") + " r=\"" + integerText(rowNumber) + "\">";
    for (const auto& [col, value] : rowCells)
        text += cellXml(rp, {rowNumber, col}, nullptr, '"', value);
    return text + "</" + qualified(rp, "row") + ">";
}

// The wanted cells: rows the sheet holds are rewritten, new rows go before
// the next row or at the end of the cell table.
void editRows(std::string_view doc, const std::vector<Element>& els, std::size_t sheetData,
              const std::vector<CellText>& cells, std::vector<Edit>& edits) {
    const Element& sd = els[sheetData];
    const auto rows = parseRows(els, sheetData, true);
    std::map<int, RowCells> wanted;
    // When the list names a cell twice, the later text wins.
    for (const auto& c : cells)
        wanted[c.cell.row][c.cell.column] = c.text;

    std::string rowsAtEnd;
    for (const auto& [rowNumber, rowCells] : wanted) {
        const int number = rowNumber;
        auto it =
            std::find_if(rows.begin(), rows.end(), [&](const ParsedRow& r) { return r.number == number; });
        if (it != rows.end()) {
            edits.push_back({els[it->element].begin, els[it->element].end,
                             mergedRowXml(doc, els, *it, rowNumber, rowCells)});
            continue;
        }
        const std::string text = newRowXml(sd.prefix(), rowNumber, rowCells);
        auto next =
            std::find_if(rows.begin(), rows.end(), [&](const ParsedRow& r) { return r.number > number; });
        if (next != rows.end())
            edits.push_back({els[next->element].begin, els[next->element].begin, text});
        else
            rowsAtEnd += text;
    }
    if (!rowsAtEnd.empty()) {
        // A self-closing cell table is rewritten with start and end tags so the rows can go
        // inside.
        if (sd.selfClosing)
            edits.push_back({sd.begin, sd.end,
                             startTag(sd, {}, {}, false) + rowsAtEnd + "</" + std::string(sd.name) + ">"});
        else
            edits.push_back({sd.contentEnd, sd.contentEnd, rowsAtEnd});
    }
}

// The selection of a sheet view the sheet holds moves to `ref`.
void selectInView(const std::vector<Element>& els, std::size_t view, const std::string& ref,
                  std::vector<Edit>& edits) {
    const std::vector<std::pair<std::string, std::string>> refAttrs = {{"activeCell", ref}, {"sqref", ref}};
    const Element& v = els[view];
    const auto selections = children(els, view, "selection");
    if (!selections.empty()) {
        // Every selection of the view is moved to the cell; activeCellId is dropped because it
        // indexes the old sqref list, which is replaced.
        for (std::size_t si : selections) {
            const Element& s = els[si];
            edits.push_back({s.begin, s.startTagEnd,
                             startTag(s, {"activeCell", "activeCellId", "sqref"}, refAttrs, s.selfClosing)});
        }
        return;
    }
    const std::string sel =
        "<" + qualified(v.prefix(), "selection") + " activeCell=\"" + ref + "\" sqref=\"" + ref + "\"/>";
    if (v.selfClosing) {
        edits.push_back(
            {v.begin, v.end, startTag(v, {}, {}, false) + sel + "</" + std::string(v.name) + ">"});
    } else if (const auto pane = child(els, view, "pane")) {
        // The new selection goes right after the pane, which comes first inside a view.
        edits.push_back({els[*pane].end, els[*pane].end, sel});
    } else {
        edits.push_back({v.startTagEnd, v.startTagEnd, sel});
    }
}

// A sheet without a view gets one selecting `ref`, in its views or in new views.
void addSelectingView(const std::vector<Element>& els, std::optional<std::size_t> views,
                      std::size_t sheetData, const std::string& ref, std::vector<Edit>& edits) {
    // Element 0 is the worksheet root; a new view takes the prefix of an existing sheetViews
    // element, otherwise the root's.
    const std::string_view prefix = els[0].prefix();
    const std::string_view vp = views ? els[*views].prefix() : prefix;
    const std::string newView = "<" + qualified(vp, "sheetView") + " workbookViewId=\"0\"><" +
                                qualified(vp, "selection") + " activeCell=\"" + ref + "\" sqref=\"" + ref +
                                "\"/></" + qualified(vp, "sheetView") + ">";
    if (views) {
        const Element& vs = els[*views];
        if (vs.selfClosing)
            edits.push_back({vs.begin, vs.end,
                             startTag(vs, {}, {}, false) + newView + "</" + std::string(vs.name) + ">"});
        else
            edits.push_back({vs.startTagEnd, vs.startTagEnd, newView});
        return;
    }
    // The views come before the format, the columns and the cell table.
    std::size_t at = els[sheetData].begin;
    // The earliest of sheetFormatPr, cols and sheetData wins, e.g. a sheet with cols before its
    // cell table gets the views before cols.
    for (std::size_t i = 1; i < els.size(); ++i)
        if (els[i].parent == 0 && (els[i].localName() == "sheetFormatPr" || els[i].localName() == "cols")) {
            at = std::min(at, els[i].begin);
        }
    edits.push_back({at, at,
                     "<" + qualified(prefix, "sheetViews") + ">" + newView + "</" +
                         qualified(prefix, "sheetViews") + ">"});
}

void editActiveCell(const std::vector<Element>& els, std::size_t sheetData, CellRef active,
                    std::vector<Edit>& edits) {
    // Only the first sheetView of the sheetViews element is looked at.
    const std::string ref = cellName(active);
    const auto views = child(els, 0, "sheetViews");
    const auto view = views ? child(els, *views, "sheetView") : std::nullopt;
    if (view)
        selectInView(els, *view, ref, edits);
    else
        addSelectingView(els, views, sheetData, ref, edits);
}

// The used range grows to take in the written cells.
void editDimension(const std::vector<Element>& els, const std::vector<CellText>& cells,
                   std::vector<Edit>& edits) {
    const auto dim = child(els, 0, "dimension");
    // Without a dimension, a ref or written cells nothing is changed, and no dimension is created.
    if (!dim || cells.empty()) return;
    const Element& d = els[*dim];
    const auto* refAttr = d.attribute("ref");
    if (!refAttr) return;
    const std::string value = refAttr->value();
    // A ref without a colon is a single cell used as both corners.
    const std::size_t colon = value.find(':');
    const auto first = parseCellName(value.substr(0, colon));
    const auto last = colon == std::string::npos ? first : parseCellName(value.substr(colon + 1));
    if (!first || !last) return;
    // The corners are put in order, then widened by each written cell, e.g. A1:C5 with a cell at
    // E2 becomes A1:E5.
    CellRef lo{std::min(first->row, last->row), std::min(first->column, last->column)};
    CellRef hi{std::max(first->row, last->row), std::max(first->column, last->column)};
    for (const auto& c : cells) {
        lo = {std::min(lo.row, c.cell.row), std::min(lo.column, c.cell.column)};
        hi = {std::max(hi.row, c.cell.row), std::max(hi.column, c.cell.column)};
    }
    const std::string grown = lo == hi ? cellName(lo) : cellName(lo) + ":" + cellName(hi);
    // Only a changed range is written; the old ref attribute is dropped and the new one appended.
    if (grown != value)
        edits.push_back(
            {d.begin, d.startTagEnd, startTag(d, {refAttr->name}, {{"ref", grown}}, d.selfClosing)});
}

} // namespace

std::string setSheetCells(std::string_view doc, const std::vector<CellText>& cells,
                          std::optional<CellRef> active) {
    return readingXml("The sheet", [&] {
        // Every reference is checked before scanning, so one bad cell leaves the sheet entirely
        // unedited.
        for (const auto& c : cells)
            if (c.cell.row < 1 || c.cell.row > kMaxRow || c.cell.column < 1 || c.cell.column > kMaxColumn)
                throw SpreadsheetError("no such cell");
        const auto els = xml::scanElements(doc);
        if (els[0].localName() != "worksheet") throw SpreadsheetError("the active sheet is not a worksheet");
        const auto sheetData = child(els, 0, "sheetData");
        if (!sheetData) throw SpreadsheetError("the sheet has no cell table");
        std::vector<Edit> edits;
        // All edits use offsets into the original text and are applied together at the end, so the
        // order of these calls matters only for edits at the same position.
        editRows(doc, els, *sheetData, cells, edits);
        if (active) editActiveCell(els, *sheetData, *active, edits);
        editDimension(els, cells, edits);
        std::string out = applyEdits(doc, std::move(edits));
        xml::scanElements(out); // what was written must read back
        return out;
    });
}

SheetCells readSheetCells(std::string_view doc, const std::vector<std::string>& shared) {
    return readingXml("The sheet", [&] {
        const auto els = xml::scanElements(doc);
        SheetCells out;
        const auto sheetData = child(els, 0, "sheetData");
        if (!sheetData) return out;
        // Rows and cells may come in any order here; a later duplicate cell overwrites an earlier
        // one.
        for (const auto& row : parseRows(els, *sheetData, false)) {
            for (const auto& cell : row.cells) {
                const Element& c = els[cell.element];
                const auto* t = c.attribute("t");
                // A cell without a type is a number, and its value text is kept as written, as are
                // other types' values.
                const std::string type = t ? t->value() : "n";
                const CellRef ref{row.number, cell.column};
                if (type == "inlineStr") {
                    if (const auto is = child(els, cell.element, "is")) out[ref] = richText(doc, els, *is);
                    continue;
                }
                const auto v = child(els, cell.element, "v");
                if (!v) continue;
                const std::string value = xml::textContent(doc, els[*v]);
                if (type == "s") {
                    const auto idx = parseInteger(value);
                    // A shared-string index outside the table leaves the cell out of the result.
                    if (idx && *idx >= 0 && std::size_t(*idx) < shared.size())
                        out[ref] = shared[std::size_t(*idx)];
                } else {
                    out[ref] = value;
                }
            }
        }
        return out;
    });
}

std::vector<std::string> readSharedStrings(std::string_view doc) {
    return readingXml("The shared strings", [&] {
        const auto els = xml::scanElements(doc);
        std::vector<std::string> out;
        // One entry per si, in order, so positions match the indexes the cells hold.
        for (std::size_t si : children(els, 0, "si"))
            out.push_back(richText(doc, els, si));
        return out;
    });
}

std::optional<CellRef> readActiveCell(std::string_view doc) {
    return readingXml("The sheet", [&]() -> std::optional<CellRef> {
        const auto els = xml::scanElements(doc);
        const auto views = child(els, 0, "sheetViews");
        const auto view = views ? child(els, *views, "sheetView") : std::nullopt;
        // Only the first view's first selection is read; a missing or unreadable activeCell gives
        // nullopt.
        const auto sel = view ? child(els, *view, "selection") : std::nullopt;
        if (!sel) return std::nullopt;
        const auto* a = els[*sel].attribute("activeCell");
        return a ? parseCellName(a->value()) : std::nullopt;
    });
}

std::string activeSheetPart(const Package& pkg) {
    return readingXml("The workbook", [&] {
        const std::string workbook =
            relationshipTarget(pkg, "", "/officeDocument", "").value_or("xl/workbook.xml");
        const auto els = xml::scanElements(pkg.bytes(workbook));
        std::size_t activeTab = 0;
        if (const auto views = child(els, 0, "bookViews"))
            if (const auto view = child(els, *views, "workbookView"))
                if (const auto* a = els[*view].attribute("activeTab")) {
                    const auto n = parseInteger(a->value());
                    // A negative or unreadable activeTab leaves 0, and a tab past the last sheet
                    // falls back to the first.
                    if (n && *n >= 0) activeTab = std::size_t(*n);
                }
        const auto sheetsEl = child(els, 0, "sheets");
        const auto sheets = sheetsEl ? children(els, *sheetsEl, "sheet") : std::vector<std::size_t>{};
        if (sheets.empty()) throw SpreadsheetError("the workbook has no sheet");
        if (activeTab >= sheets.size()) activeTab = 0;
        const auto* rid = els[sheets[activeTab]].attribute("id");
        if (!rid) throw SpreadsheetError("the workbook's active sheet has no part");
        // The sheet's id is looked up among the workbook part's relationships, and the part it
        // names must exist in the package.
        const auto part = relationshipTarget(pkg, workbook, "", rid->value());
        if (!part || !pkg.find(*part)) throw SpreadsheetError("the workbook's active sheet has no part");
        return *part;
    });
}

Package withActiveSheetCells(const Package& pkg, const std::vector<CellText>& cells,
                             std::optional<CellRef> active) {
    Package out = pkg;
    const std::string part = activeSheetPart(pkg);
    // activeSheetPart has already checked that this part exists in the package.
    PackagePart* sheet = out.find(part);
    sheet->bytes = setSheetCells(sheet->bytes, cells, active);
    return out;
}

SpreadsheetView readActiveSheet(const Package& pkg) {
    SpreadsheetView v;
    v.sheetPart = activeSheetPart(pkg);
    std::vector<std::string> shared;
    // Shared strings hang off the workbook's relationships; without them shared-string cells are
    // left out of the view.
    if (const auto rel = relationshipTarget(
            pkg, relationshipTarget(pkg, "", "/officeDocument", "").value_or("xl/workbook.xml"),
            "/sharedStrings", ""))
        if (const PackagePart* p = pkg.find(*rel)) shared = readSharedStrings(p->bytes);
    const std::string& sheet = pkg.bytes(v.sheetPart);
    v.cells = readSheetCells(sheet, shared);
    v.active = readActiveCell(sheet);
    return v;
}

SpreadsheetView readActiveSheet(const fs::path& xlsx) {
    return readActiveSheet(Package::fromFile(xlsx));
}

void fillSpreadsheet(const fs::path& source, const fs::path& target, const std::vector<CellText>& cells,
                     std::optional<CellRef> active) {
    const Package filled = withActiveSheetCells(Package::fromFile(source), cells, active);
    // The source is only read; the rebuilt package, made with the current time, replaces the
    // target as a whole.
    writeWholeFile(target, filled.toBytes(std::time(nullptr)));
}

} // namespace vt::reports
