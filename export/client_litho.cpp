/*
 * Turns the lithology descriptions of a depth range into a plain report. CreateBriscoFile walks
 * the log's depth records in blocks, and for each row naming a lithology text reads that record's
 * interval and description. ReportText strips any leading interval caption, expands known words
 * through the dictionary and tidies the spacing, then puts the interval in front. Each entry is
 * written in CP1252 followed by a blank line, and the file is committed only after the whole range
 * is written.
 */
#include "export/client_litho.h"

#include <cmath>
#include <cstdint>

#include "wellfile/dictionary.h"
#include "export/export_records.h"
#include "export/export_text.h"
#include "wellfile/text_fields.h"
#include "wellfile/cp1252.h"
#include "wellfile/file_io.h"
#include "wellfile/messages.h"
#include "wellfile/text_records.h"
#include "wellfile/wellfile.h"
#include "wellfile/numbers.h"
#include "wellfile/atomic_file.h"

namespace vt {

namespace {

constexpr std::int64_t kBlockSteps = 4096;

// Long hand without questions: known words replaced, everything else kept.
std::string convertKnown(const Dictionary& d, std::string_view text) {
    // A word ends at any of these characters, and the separator itself is kept, except that a line
    // break becomes a space.
    static constexpr std::string_view separators = "\n\r ,:;-.\\";
    std::string out, word;
    auto finish = [&] {
        const std::string w = TrimBlanks(word);
        word.clear();
        // find gives 0 for an unknown word, and that word is then kept as typed.
        const int row = w.empty() ? 0 : d.find(w);
        out += row ? d.row(row).longHand : w;
    };
    for (char c : text) {
        if (separators.find(c) == std::string_view::npos) {
            word += c;
            continue;
        }
        finish();
        out += (c == '\r' || c == '\n') ? ' ' : c;
    }
    finish();
    return out;
}

} // namespace

std::string clsExportBriscoLitho::ReportText(float top, float bottom, std::string_view description) const {
    const std::string cleaned = CleanText(description);
    // Leading blanks, brackets, digits, dashes and points are skipped, which drops a "[from - to]"
    // caption; at most 512 characters after it are converted.
    const auto first = cleaned.find_first_not_of(" []-0123456789.");
    const std::string text = first == std::string::npos ? std::string() : cleaned.substr(first, 512);
    std::string converted = convertKnown(dict_, text);
    // If the text is all spaces, find_first_not_of gives npos and the min erases everything.
    converted.erase(0, std::min(converted.size(), converted.find_first_not_of(' ')));
    std::string tidy;
    // Line breaks and form feeds become one space and runs of spaces collapse to one; a comma,
    // colon or semicolon always gets a space after it, so "a,b" becomes "a, b".
    for (char c : converted) {
        if (c == '\r' || c == '\n' || c == '\f') {
            if (!tidy.empty() && tidy.back() != ' ') tidy += ' ';
        } else if (c == ' ') {
            if (tidy.empty() || tidy.back() != ' ') tidy += ' ';
        } else {
            tidy += c;
            if (c == ',' || c == ':' || c == ';') tidy += ' ';
        }
    }
    // An interval of 0 and 0 means none was stored, so the text goes out alone.
    if (top == 0 && bottom == 0) return tidy;
    return TrimBlanks(SignedHundredths(top) + " -" + SignedHundredths(bottom)) + "  " + tidy;
}

std::uint64_t clsExportBriscoLitho::CreateBriscoFile(float startDepth, float stopDepth) {
    RecordingSink quiet;
    WellModel m;
    if (!OpenWellfile(m, OpenRequest{Well.parent_path(), LogKind::Well, 1}, quiet))
        throw IoError("Cannot open the well log in " + Well.parent_path().string());
    const double step = m.step;
    // Written as a negated test so that a NaN step is refused, as well as zero and negative ones.
    if (!(step > 0)) throw IoError("The depth step of the log cannot be determined");
    const double start = m.header.startDepth();
    const std::int64_t first = recordIndexOf(startDepth, start, step);
    const std::int64_t steps = exportStepCount(m.paths, startDepth, stopDepth, step);

    AtomicFile out(OutFile);
    ExportRecords records(m.paths);
    const fs::path lithoFile = m.paths.file(".ltxt");
    for (std::int64_t k0 = 0; k0 < steps; k0 += kBlockSteps) {
        const std::int64_t n = std::min(kBlockSteps, steps - k0);
        const auto recs = records.read(first + k0, std::size_t(n));
        for (const DepthRecord& r : recs) {
            if (r.lithoText() <= 0) continue;
            const TextRecord t = readTextRecord(lithoFile, TextKind::Lithology, r.lithoText());
            out << utf8ToCp1252(ReportText(t.intervalTop(), t.intervalBottom(), records.lithoText(r))) << "\r\n\r\n";
        }
    }
    const std::uint64_t bytes = out.bytesWritten();
    out.commit();
    return bytes;
}

} // namespace vt
