/*
 * Keeps the choice of which file column feeds the depth and each curve, previews a file, and
 * imports it. AsciiAssignment holds the entries (depth first, then the log list) and one used-flag
 * per column, so no column feeds two entries; importAscii reads those columns. The import loads
 * each assigned curve into CurveBuffers under the well lock, scans the file character by character
 * into numbered values per line, and puts each in-range depth into the buffers. It then nulls
 * uncovered samples and commits. A data error or a depth-unit mismatch returns before commit.
 */
#include "import/ascii_import.h"

#include <array>

#include "import/curve_buffers.h"
#include "import/row_coverage.h"
#include "import/text_stream.h"
#include "wellfile/depth_grid.h"
#include "wellfile/error_log.h"
#include "wellfile/file_io.h"
#include "wellfile/file_names.h"
#include "wellfile/numbers.h"
#include "wellfile/well_lock.h"

namespace vt::import {
namespace {

// Pads with spaces or cuts to exactly `width` characters; fit("Depth", 16) is "Depth" and 11
// spaces.
std::string fit(std::string s, std::size_t width) {
    s.resize(width, ' ');
    return s;
}

} // namespace

void AsciiAssignment::setLog(const CurveSet& curves) {
    // Rebuilding drops every earlier column choice along with the old entries.
    entries_.assign(1, Entry{"Depth", "", 0});
    int n = 0;
    for (const auto& e : curves.logList.curves()) {
        // n is counted before the test, so the 51st curve ends the loop and at most 50 entries
        // follow the depth entry.
        if (++n > kMaxEntries) break;
        Entry x{e.extension, "", 0};
        // An extension holding CUSTOM in any letter case also gets its property's label, shown
        // after the extension in the list.
        if (toUpperAscii(e.extension).find("CUSTOM") != std::string::npos)
            x.label = curves.property(e.catalogueIndex).label();
        entries_.push_back(std::move(x));
    }
    // Index 0 is never a column, hence kColumns + 1 flags.
    columnUsed_.assign(kColumns + 1, false);
}

std::string AsciiAssignment::entryText(int entry) const {
    const Entry& e = entries_.at(std::size_t(entry));
    std::string t;
    if (entry == 0) {
        t = fit("Depth", 16);
    } else {
        // The first character is dropped after padding to 16, leaving 15: ".GR" becomes "GR" and
        // 13 spaces, then "From Col= 3" when column 3 is assigned.
        t = fit(e.label.empty() ? e.ext : e.ext + " " + e.label, 16).substr(1);
    }
    if (e.column > 0) t += "From Col= " + std::to_string(e.column);
    return t;
}

std::vector<int> AsciiAssignment::freeColumns() const {
    std::vector<int> out;
    for (int c = 1; c <= kColumns; ++c)
        if (!columnUsed_[std::size_t(c)]) out.push_back(c);
    return out;
}

std::string AsciiAssignment::assign(int entry, int column) {
    // Entry -1 (no selection in the list) or one past the end gives the message; a column outside
    // 1..100, or one already taken (even by this entry), is ignored with no message.
    if (entry < 0 || entry >= entryCount()) return kSelectAnItem;
    if (column <= 0 || column > kColumns || columnUsed_[std::size_t(column)]) return {};
    Entry& e = entries_[std::size_t(entry)];
    // The old column is freed first, so moving an entry never leaves a column flagged as used by
    // no entry.
    if (e.column > 0) columnUsed_[std::size_t(e.column)] = false;
    e.column = column;
    columnUsed_[std::size_t(column)] = true;
    return {};
}

std::string AsciiAssignment::remove(int entry) {
    if (entry < 0 || entry >= entryCount()) return kSelectAnItem;
    Entry& e = entries_[std::size_t(entry)];
    if (e.column > 0) columnUsed_[std::size_t(e.column)] = false;
    e.column = 0;
    return {};
}

std::vector<std::string> previewAscii(const fs::path& file, int count) {
    std::vector<std::string> out;
    TextStream in(file);
    LineReader lines(in, 4096);
    std::string line;
    while (int(out.size()) < count && lines.next(line))
        out.push_back("Line " + std::to_string(lines.lineNumber()) + "  " + importedTextToUtf8(line));
    return out;
}

FileDepth asciiHeaderDepthUnit(const fs::path& file, int headerLines) {
    // The header is looked at up to a megabyte: a header line count typed
    // too large must not read a whole data file into memory.
    constexpr std::size_t kMaxHeader = 1 << 20;
    TextStream in(file);
    LineReader lines(in, 4096);
    std::string text, line;
    while (lines.lineNumber() < headerLines && text.size() < kMaxHeader && lines.next(line))
        text += line + "\n";
    return depthUnitNamedIn(text);
}

ImportResult importAscii(const WellModel& m, const fs::path& file, int headerLines,
                         const AsciiAssignment& columns, ImportProgress* progress, bool convertDepth) {
    ImportResult r;
    // Entry 0 is the depth; a column of 0 means no depth column was assigned.
    const int depthColumn = columns.column(0);
    try {
        // One writer at a time, from reading the curve files to the last rename.
        const WellLock lock(m.paths.depthRecord.parent_path());
        TextStream in(file);
        CurveBuffers buffers(m.step);
        std::vector<std::pair<int, int>> wanted; // (column, slot)
        int maxColumn = depthColumn;
        if (depthColumn > 0) {
            for (int e = 1; e < columns.entryCount(); ++e) {
                if (columns.column(e) <= 0) continue;
                const std::string& ext = columns.extension(e);
                // A slot of -1 means the curve file is absent; that extension is reported missing
                // and its column is not read.
                const int slot = buffers.load(m.file(ext), ext);
                if (slot < 0) {
                    r.curvesMissing.push_back(ext);
                    continue;
                }
                wanted.emplace_back(columns.column(e), slot);
                r.curvesWritten.push_back(ext);
                maxColumn = std::max(maxColumn, columns.column(e));
            }
        }
        // With no depth column no curve is loaded and no data is read, yet the result is ok with
        // zero rows.
        if (depthColumn <= 0) {
            // Nothing is read without a depth column; the end of the import is still reported.
            r.ok = true;
            return r;
        }
        // Curve columns were assigned but none of their files exist, or none were assigned, so
        // r.ok stays false.
        if (wanted.empty()) {
            r.message = nothingToImport(r);
            return r;
        }

        const DepthConversion units{asciiHeaderDepthUnit(file, headerLines), m.units};
        // Returns with the question before any data line is read; a second call with convertDepth
        // set imports converted depths.
        if (units.differs() && !convertDepth) {
            r.message = units.mismatch();
            r.depthQuestion = units.question();
            return r;
        }
        const double depthFactor = units.factor();
        RowCoverage coverage;

        const double start = m.start(), stop = m.stop(), step = m.step;
        // Indexed by value number, 1..maxColumn. Entries are not cleared between lines, so only
        // numbers up to `found` on the current line are ever read.
        std::vector<LeadingNumber> values(std::size_t(maxColumn) + 1);
        int found = 0;
        // Characters past the 64th in one value are dropped; the value is read from its first 64.
        char token[64];
        std::size_t tokenLen = 0;
        bool inToken = false;
        // 1-based, and advanced by every line ending, header lines included, so error messages
        // give the file's own line number.
        std::int64_t line = 1;
        bool afterCR = false;

        auto endToken = [&] {
            inToken = false;
            ++found;
            // Values past the highest wanted column are counted but never parsed.
            if (found <= maxColumn) {
                LeadingNumber n = scanLeadingNumber(std::string_view(token, tokenLen), false);
                // One value outside float range stops the whole import and reports its line.
                if (!fitsSingle(n.value))
                    throw las::DataError("Could not import this file, the value \"" +
                                             std::string(token, tokenLen) + "\" on line " +
                                             std::to_string(line) + " is too large to store.",
                                         line);
                values[std::size_t(found)] = n;
            }
            tokenLen = 0;
        };
        auto endLine = [&] {
            if (inToken) endToken();
            // Header lines are counted but give no row.
            if (line > headerLines) {
                ++r.rowsRead;
                if (found < depthColumn) {
                    ++r.rowsSkipped; // a blank or depth-less line is no depth 0
                } else {
                    const LeadingNumber& depth = values[std::size_t(depthColumn)];
                    const double d =
                        depthFactor == 1 ? depth.rounded : roundHundredths(depth.value * depthFactor);
                    // Depths outside start..stop are counted as skipped, not as errors.
                    if (d >= start && d <= stop) {
                        const std::int64_t s = sampleIndexOf(d, start, step);
                        coverage.add(s);
                        for (const auto& [col, slot] : wanted)
                            buffers.put(slot, d, s,
                                        col <= found ? float(values[std::size_t(col)].rounded) : 0.0f);
                        ++r.rowsWritten;
                    } else {
                        ++r.rowsSkipped;
                    }
                }
            }
            found = 0;
            ++line;
        };

        bool any = false;
        try {
            for (std::string_view chunk = in.next(); !chunk.empty(); chunk = in.next()) {
                for (std::size_t i = 0; i < chunk.size(); ++i) {
                    const char c = chunk[i];
                    // afterCR survives chunk boundaries, so CR at the end of one chunk and LF at
                    // the start of the next still end one line; CR, LF and CR LF each end exactly
                    // one.
                    if (afterCR) {
                        afterCR = false;
                        if (c == '\n') continue;
                    }
                    if (c == '\n' || c == '\r') {
                        endLine();
                        afterCR = c == '\r';
                        // any marks a line with at least one character, so a last line without a
                        // line break is still ended, while a trailing break adds no empty row.
                        any = false;
                        continue;
                    }
                    any = true;
                    // Header characters are ignored, but their line endings above still advance
                    // line.
                    if (line <= headerLines) continue;
                    // Only digits, signs and the point build a value; anything else ends it, so
                    // "1.5E3" gives two values, 1.5 and 3.
                    if ((c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-') {
                        inToken = true;
                        if (tokenLen < sizeof token) token[tokenLen++] = c;
                    } else if (inToken) {
                        endToken();
                    }
                }
                if (progress) progress->reading(in.consumed(), in.size());
            }
            if (any) endLine();
        } catch (const las::DataError& e) {
            r.message = e.what();
            r.failedLine = e.line();
            r.rowsRead = r.rowsWritten = r.rowsSkipped = 0;
            return r;
        }
        // Reached only when the whole file read without error; samples inside the written range
        // that no line covered are handled before the single commit.
        nullUnwrittenSamples(buffers, coverage);
        if (progress) progress->writing();
        buffers.commit();
        r.ok = true;
    } catch (const IoError& e) {
        writeErrorLog("AsciiImport.Command1_click", 0, e.what());
        r.message = e.what();
        r.rowsRead = r.rowsWritten = r.rowsSkipped = 0;
    }
    return r;
}

} // namespace vt::import
