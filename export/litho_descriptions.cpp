/*
 * Writes the lithology descriptions of one depth range of a well log to a Windows-1252 text file.
 * createBriscoFile opens the log that sits beside `Well` and walks its depth steps. For each
 * record that has a lithology text, it reads that text's interval from the `.ltxt` file and passes
 * it, with the record's description, to reportText. reportText strips the leading depth-like
 * prefix, converts the rest through the dictionary copy and puts the depth range in front. The
 * output goes to an AtomicFile that is committed only after every step has been written.
 */
#include "export/litho_descriptions.h"

#include <cmath>
#include <cstdint>

#include "export/export_records.h"
#include "export/export_text.h"
#include "wellfile/atomic_file.h"
#include "wellfile/cp1252.h"
#include "wellfile/dictionary.h"
#include "wellfile/file_io.h"
#include "wellfile/messages.h"
#include "wellfile/numbers.h"
#include "wellfile/text_fields.h"
#include "wellfile/text_records.h"
#include "wellfile/wellfile.h"

namespace vt::exports {

std::string LithoDescriptionExport::reportText(float top, float bottom, std::string_view description) const {
    const std::string cleaned = cleanText(description);
    // Skips a leading run of blanks, brackets, dashes, digits and points, so "[12.5-14.0]
    // sandstone" keeps only "sandstone". The text kept is capped at 512 characters, and a
    // description made only of such characters becomes empty.
    const auto first = cleaned.find_first_not_of(" []-0123456789.");
    const std::string text = first == std::string::npos ? std::string() : cleaned.substr(first, 512);
    const std::string depths = trimBlanks(signedHundredths(top) + " -" + signedHundredths(bottom));
    // The file is written without a question: unknown words stay as written.
    KnownWordsOnly quiet;
    const std::string tidy = Dictionary::tidyLongHand(dict_.convertLine(text, depths, quiet));
    // An interval of 0 to 0 gets no depth part, only the tidied text.
    if (top == 0 && bottom == 0) return tidy;
    return depths + "  " + tidy;
}

std::uint64_t LithoDescriptionExport::createBriscoFile(float startDepth, float stopDepth) {
    RecordingSink quiet;
    WellModel m;
    if (!openWellfile(m, OpenRequest{Well.parent_path(), LogKind::Well, 1}, quiet))
        throw IoError("Cannot open the well log in " + Well.parent_path().string());
    const double step = m.step;
    // A zero, negative or NaN step fails here, before any output file is created.
    if (!(step > 0)) throw IoError("The depth step of the log cannot be determined");
    const double start = m.header.startDepth();
    const std::int64_t first = recordIndexOf(startDepth, start, step);
    const std::int64_t steps = exportStepCount(m.paths, startDepth, stopDepth, step);

    AtomicFile out(OutFile);
    ExportRecords records(m.paths);
    const fs::path lithoFile = m.paths.file(".ltxt");
    forEachStep({start, step, first, steps, &records, {}}, [&](const ExportStep& s) {
        const DepthRecord& r = s.record;
        // Records with a lithology text index of zero or below have no description and are
        // skipped; each written description is followed by a blank line.
        if (r.lithoText() <= 0) return;
        const TextRecord t = readTextRecord(lithoFile, TextKind::Lithology, r.lithoText());
        out << utf8ToCp1252(reportText(t.intervalTop(), t.intervalBottom(), records.lithoText(r))) << kEol
            << kEol;
    });
    // The byte count is taken before commit.
    const std::uint64_t bytes = out.bytesWritten();
    out.commit();
    return bytes;
}

} // namespace vt::exports
