/*
 * Reads a lithology interval table whole, parses it into rows and plans all of their edits into
 * one batch on the log, which is committed at once before the counts are printed. A bad table, a
 * well changed underneath, or an I/O error becomes a message and exit code 1.
 */
#include "cli/intervals_command.h"

#include <iostream>

#include "editing/edit_batch.h"
#include "editing/interval_table.h"
#include "import/text_stream.h"
#include "wellfile/change.h"
#include "wellfile/file_io.h"

namespace vt::cli {

int importIntervals(const WellModel& m, const std::filesystem::path& table, CliSink& sink) {
    using namespace vt::editing;
    try {
        // Read as every imported text file is: a table saved as UTF-16 (which
        // spreadsheets offer as "Unicode text") arrives as UTF-8.
        TextStream in(table);
        std::string text;
        // Pieces are appended until an empty piece marks the end of the file.
        for (std::string_view piece = in.next(); !piece.empty(); piece = in.next())
            text += piece;
        // Parsing the whole text first means a bad row throws before any edit is planned.
        const auto rows = readIntervalTable(text);
        EditBatch batch(m);
        const IntervalImport done = planIntervals(batch, rows);
        const Change change = batch.commit();
        std::cout << "intervals: " << done.intervals << ", half rows set: " << done.halfRows
                  << ", descriptions: " << done.descriptions
                  << ", depth records written: " << change.depthRecords().size() << "\n";
        return 0;
    } catch (const IntervalTableError& e) {
        sink.message(table.filename().string() + " " + e.what() + "; nothing was written");
        return 1;
    } catch (const WellChanged& e) {
        sink.message(e.what());
        return 1;
    } catch (const IoError& e) {
        sink.message(std::string(e.what()) + "; nothing was written");
        return 1;
    }
}

} // namespace vt::cli
