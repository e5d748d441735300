/*
 * Imports a gas-detector dump into the .ROP, .GAS and, for the dual kind, .GAS2 curves. Under the
 * well lock it checks the curve files exist and loads them into CurveBuffers. It then streams the
 * file character by character, splitting tokens on commas, blanks, tabs and line ends, and gathers
 * each run of `width` numbers into a record. A record whose depth lies in the well's range is put
 * at its sample. Nothing reaches disk before commit, which runs only after the whole file was
 * read, so a DumpError resets the counts and returns with nothing written.
 */
#include "import/qdump_import.h"

#include <array>
#include <cmath>

#include "import/curve_buffers.h"
#include "import/text_stream.h"
#include "wellfile/depth_grid.h"
#include "wellfile/error_log.h"
#include "wellfile/file_io.h"
#include "wellfile/numbers.h"
#include "wellfile/well_lock.h"

namespace vt::import {
namespace {

// Carries the line that is reported as the result's failedLine.
class DumpError : public std::runtime_error {
public:
    DumpError(const std::string& m, std::int64_t line) : std::runtime_error(m), line(line) {}
    std::int64_t line;
};

} // namespace

std::string qdumpMissingCurves(const WellModel& m, QdumpKind kind) {
    const bool dual = kind == QdumpKind::Dual;
    const bool ok =
        fileExists(m.file(".ROP")) && fileExists(m.file(".GAS")) && (!dual || fileExists(m.file(".GAS2")));
    if (ok) return {};
    return dual ? ".ROP, .GAS and .GAS2 curves not available for storage."
                : ".ROP and .GAS curves not available for storage.";
}

std::string qdumpDoneMessage(QdumpKind kind) {
    return kind == QdumpKind::Dual ? "Second gas reading is put in the .GAS2 curve \nplease plot curve .GAS2."
                                   : "Qdump import done.";
}

ImportResult importQdump(const WellModel& m, const fs::path& file, QdumpKind kind, ImportProgress* progress) {
    ImportResult r;
    // One depth plus two readings, or three for a dual-filament detector.
    const std::size_t width = kind == QdumpKind::Dual ? 4 : 3;
    const std::array<const char*, 3> exts = {".ROP", ".GAS", ".GAS2"};
    // Used only as the source name in the error log.
    const std::string label =
        kind == QdumpKind::Dual ? "MainScreen.mnuImportQdump2_Click" : "MainScreen.MnuImportQdump_Click";
    try {
        // One writer at a time, from reading the curve files to the last rename.
        const WellLock lock(m.paths.depthRecord.parent_path());
        if (auto missing = qdumpMissingCurves(m, kind); !missing.empty()) {
            r.message = missing;
            return r;
        }
        TextStream in(file);
        CurveBuffers buffers(m.step);
        std::array<int, 3> slots{};
        // Loads width - 1 curves, so slot i takes the reading at record[i + 1].
        for (std::size_t i = 0; i + 1 < width; ++i) {
            slots[i] = buffers.load(m.file(exts[i]), exts[i]);
            r.curvesWritten.push_back(exts[i]);
        }

        const double start = m.start(), stop = m.stop(), step = m.step;
        std::array<double, 4> record{};
        std::size_t have = 0;
        // recordLine keeps the line where the current record began, for the cut-short message.
        std::int64_t line = 1, recordLine = 1;
        std::string token;
        // Set after a CR, so that a following LF is skipped and CRLF counts as a single line end.
        bool afterCR = false;

        auto endToken = [&] {
            if (token.empty()) return;
            auto v = parseNumber(token);
            if (!v)
                throw DumpError("The dump file holds \"" + token.substr(0, 40) + "\" on line " +
                                    std::to_string(line) + ", which is not a number; nothing was imported.",
                                line);
            if (!fitsSingle(*v))
                throw DumpError("The value \"" + token.substr(0, 40) + "\" on line " + std::to_string(line) +
                                    " of the dump file is too large to store; nothing was imported.",
                                line);
            token.clear();
            // The first number of a record marks the line the record starts on.
            if (have == 0) recordLine = line;
            record[have++] = *v;
            if (have < width) return;
            have = 0;
            ++r.rowsRead;
            // The depth is rounded to single precision before the range test and the sample index.
            // Records outside start..stop are counted as skipped, not refused.
            const float d = float(record[0]);
            if (!(double(d) >= start && double(d) <= stop)) {
                ++r.rowsSkipped;
                return;
            }
            // A later record at the same sample overwrites the earlier one through put.
            const std::int64_t s = sampleIndexOf(d, start, step);
            for (std::size_t i = 0; i + 1 < width; ++i)
                buffers.put(slots[i], d, s, float(record[i + 1]));
            ++r.rowsWritten;
        };

        try {
            for (std::string_view chunk = in.next(); !chunk.empty(); chunk = in.next()) {
                for (char c : chunk) {
                    if (afterCR) {
                        afterCR = false;
                        if (c == '\n') continue;
                    }
                    // Separators end the current token. CR and LF also advance the line count, so
                    // an error names the line the bad token ended on.
                    if (c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                        endToken();
                        if (c == '\r' || c == '\n') {
                            ++line;
                            afterCR = c == '\r';
                        }
                        continue;
                    }
                    // Tokens are capped at 256 characters; messages quote only the first 40.
                    if (token.size() < 256) token += c;
                }
                if (progress) progress->reading(in.consumed(), in.size());
            }
            // Flushes the last token when the file does not end with a separator.
            endToken();
            // Leftover numbers mean the last record was cut short.
            if (have != 0)
                throw DumpError("The dump file ends inside the record that begins on line " +
                                    std::to_string(recordLine) + "; nothing was imported.",
                                recordLine);
        } catch (const DumpError& e) {
            r.message = e.what();
            r.failedLine = e.line;
            // The counts are reset so the caller sees nothing imported, matching the unwritten
            // buffers.
            r.rowsRead = r.rowsWritten = r.rowsSkipped = 0;
            return r;
        }
        if (progress) progress->writing();
        buffers.commit();
        r.ok = true;
    } catch (const IoError& e) {
        writeErrorLog(label, 0, e.what());
        r.message = e.what();
        r.rowsRead = r.rowsWritten = r.rowsSkipped = 0;
    }
    return r;
}

} // namespace vt::import
