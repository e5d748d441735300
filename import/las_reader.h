#pragma once
// Reading LAS files (Log ASCII Standard 1.2, 2.0 and 3.0) without any window:
// the header (version, wrap, delimiter, null value, the curve lines) and the
// data rows, streamed, so a file of any size is read in constant memory. A 1.2
// file is read by the 2.0 rules; only its well items differ (their value
// follows the colon).
//
// Sections begin at lines whose first non-blank character is '~'. Header lines
// are read by the LAS rule: the mnemonic before the first '.', the unit up to
// the first blank after it, the value up to the last ':', the description
// after it. Only the log curves (~Curve, ~C, ~Log_Definition) and the log data
// (~A, ~ASCII, ~Log_Data) are read; the data stops at the next section, so the
// other data sets of a 3.0 file (cores, tops, tests) never reach the curves.

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "import/text_stream.h"
#include "wellfile/numbers.h"

namespace vt::import::las {

struct CurveLine {
    std::string mnemonic; // trimmed, may be empty
    std::string unit;
    std::string description;
    std::string text; // the whole line as written (UTF-8)
    std::int64_t lineNumber = 0;
};

struct Header {
    bool las12 = false;    // a VERS line with 1.2
    bool las20 = false;    // a VERS line with 2.0
    bool las30 = false;    // a VERS line with 3.0
    bool versLine = false; // a VERS line was found, whatever it held
    // Read as 2.0 although the file did not say so: no VERS line before the
    // log data (kNoVersLine); and, on a line of its own, a 1.2/2.0 file
    // without a curve section whose ~A line names the columns
    // (kNamesOnDataLine). Empty otherwise.
    std::string versionNote;
    char delimiter = 0;       // 3.0 data delimiter ' ', '\t' or ','; 0 when none was declared
    std::optional<bool> wrap; // WRAP YES / NO when declared
    bool hasNull = false;     // a NULL line was found
    std::string nullText;     // its value
    std::string nullLine;     // the line as written
    std::vector<CurveLine> curves;
    bool hasData = false;       // a log data section was found
    std::int64_t dataLine = 0;  // line number of its section line
    std::string startUnit;      // the unit of the STRT line, as written
    std::string wellValue;      // the WELL line: its value field, and what
    std::string wellAfterColon; // follows its first colon (UTF-8, trimmed)

    // The version check of the import window: exactly one version, and a
    // delimiter for 3.0. Empty when the header is usable.
    std::string versionProblem() const;
    // "LAS import module, detected LAS1.2" / "...LAS2.0" / "...LAS3.0"
    std::string caption() const;
    // The well's name: in 1.2 the WELL line's value follows the colon
    // (WELL. WELL NAME: A-12), in 2.0 and 3.0 it comes before it.
    std::string wellName() const;
};

// The messages the header and data checks give.
inline constexpr const char* kNoVersion = "Error: LAS incomplete, could not detect LAS version.";
inline constexpr const char* kNoDelimiter = "Error: LAS3.0 incomplete, could not find delimiter.";
inline constexpr const char* kAlignment = "Could not process this file, data alignment problem.";
inline constexpr const char* kNoVersLine = "No VERS line: read as LAS 2.0";
inline constexpr const char* kNamesOnDataLine = "No curve section: the columns are those the ~A line names";

// The words that stand for a missing value where a number belongs, as
// programs write them; any case. The #-forms may carry trailing digits
// ("-1.#IND0000").
inline constexpr const char* kNullWords[] = {"(null)", "NULL",   "NaN",     "-",  "#N/A",
                                             "ERR",    "1.#INF", "-1.#IND", "INF"};
// The null word `text` is (its entry of kNullWords), or -1.
int nullWordOf(std::string_view text);

// A header line split by the LAS rule (views into `line`, trimmed).
struct HeaderLine {
    std::string_view mnemonic, unit, value, description;
};
HeaderLine splitHeaderLine(std::string_view line);

// Reads the header from the start of `lines` up to and including the section
// line of the log data (or to the end of the file).
Header readHeader(LineReader& lines);

// A data row problem: the file is refused and nothing may be written.
class DataError : public std::runtime_error {
public:
    DataError(std::string message, std::int64_t line) : std::runtime_error(std::move(message)), line_(line) {}
    std::int64_t line() const { return line_; }

private:
    std::int64_t line_;
};

// The whole numbers of hundredths within two hundredths of a target: a plain
// value outside them is more than a hundredth from it (empty for a target
// no plain value comes near).
struct NearHundredths {
    long long low = 1, high = 0;
};
inline NearHundredths nearHundredthsOf(double target) {
    const double t = target * 100;
    if (!(std::fabs(t) < 1e12)) return {};
    return {static_cast<long long>(std::ceil(t - 2)), static_cast<long long>(std::floor(t + 2))};
}

struct DataValue {
    // The number rounded to two decimals.
    double rounded() const {
        if (decimals < 0) return writtenRounded;
        const double r = double(hundredths) / 100.0;
        return negative && hundredths != 0 ? -r : r;
    }
    // float(rounded()), the sample a curve file stores, without the division
    // for the common value.
    float roundedSingle() const {
        return decimals < 0 ? float(writtenRounded) : singleOfHundredths(hundredths, negative);
    }
    // Exactly std::fabs(rounded() - target) <= 0.01 (the null value test),
    // settled on the hundredths when the value is plainly farther away:
    // `near` is nearHundredthsOf(target).
    bool withinHundredthOf(double target, const NearHundredths& near) const {
        if (decimals >= 0 && hundredths < kSingleHundredthsLimit) {
            const long long h =
                negative ? -static_cast<long long>(hundredths) : static_cast<long long>(hundredths);
            if (h < near.low || h > near.high) return false;
        }
        return std::fabs(rounded() - target) <= 0.01;
    }

    // The number as written (0 for an empty or non-numeric value). Worked out
    // only when asked: most values are only ever stored rounded.
    double value() const {
        if (decimals < 0) return written;
        const double v = double(digits) / kDecimalScale[decimals];
        return negative && v != 0 ? -v : v;
    }

    double written = 0;        // decimals < 0: the value
    double writtenRounded = 0; // decimals < 0: the value rounded
    unsigned long long digits = 0;
    unsigned long long hundredths = 0; // decimals >= 0: the rounded value's magnitude
    int decimals = -1;                 // -1: `written` holds the value
    bool negative = false;
};

// Receives each complete row: the values of the selected columns, in the
// order they were selected, and the line the row ended on.
using RowSink = std::function<void(std::span<const DataValue> values, std::int64_t line)>;
// Told the bytes read so far now and then.
using ProgressSink = std::function<void(std::uint64_t consumed, std::uint64_t total)>;

struct DataStats {
    std::int64_t rows = 0;
    // Values written as one of kNullWords, read as the file's null value:
    // how many of each word.
    std::array<std::int64_t, std::size(kNullWords)> textNulls{};
    // A value written with a decimal comma ("123,420"), and its line: the
    // first one, for the note that says so.
    std::string decimalComma;
    std::int64_t decimalCommaLine = 0;

    // Values written as asterisks (a number too wide for its column), read as null.
    std::int64_t overflows = 0;
    // Lines of a one-line-per-row file that all held only the first
    // `shortValues` of the `curves` values; the others read as null.
    std::int64_t shortRows = 0;
    std::int64_t shortValues = 0;
    std::int64_t curves = 0;

    std::int64_t textNullCount() const;
    // "2 values written as asterisks ...", "Every data line holds 4 values
    // for the 6 curves: ...", or "".
    std::string overflowNote() const;
    std::string shortRowNote() const;
    // "12 values read as null: (null) ×10, ERR ×2", or "".
    std::string textNullNote() const;
    // "Line 14 writes 123,420 with a decimal comma: read as 123.420.", or "".
    std::string decimalCommaNote() const;
};

// Reads the data rows that follow the header on `lines` (which readHeader
// left at the start of the data). Each row holds exactly one value per curve:
// with WRAP NO one line is one row, otherwise a row's values may run over
// several lines; blank lines and '#' comment lines are skipped. A value written
// as one of kNullWords reads as the file's null value (-999.25 without a NULL
// line); one written digits,digits in a file not delimited by commas reads
// with a decimal comma. A row with too few or too many values, other text
// where a 1.2/2.0 number belongs, a file or section that ends inside a row, or
// a value too large for a curve file throws DataError naming the line.
DataStats readData(LineReader& lines, const Header& header, std::span<const int> columns, const RowSink& row,
                   const ProgressSink& progress = {});

// Receives the rows of readData when a helper thread may read part of each
// chunk while the calling thread reads the part before it. The rows read
// ahead must be kept apart until they are taken, which happens on the
// calling thread at their place in the file: after every row() so far and
// before the next.
class SplitRowSink {
public:
    virtual ~SplitRowSink() = default;
    // A row read on the calling thread, in the file's order.
    virtual void row(std::span<const DataValue> values, std::int64_t line) = 0;
    // At most `rows` rows are about to be read ahead: room for them is best
    // made now, on the calling thread (memory a thread gets stays with it).
    virtual void makeRoomAhead(std::size_t rows) = 0;
    // A row read on the helper thread: it touches nothing the calling thread uses.
    virtual void rowAhead(std::span<const DataValue> values, std::int64_t line) = 0;
    // The rows read ahead follow every row so far: take them in, in order.
    virtual void takeAhead() = 0;
    // The rows read ahead lie past the end of the data (or past a refused
    // line): they never happened.
    virtual void dropAhead() = 0;
};

// Chunks of at least this many bytes of a one-line-per-row 1.2/2.0 file are
// read on two threads, split at a line end.
inline constexpr std::size_t kSplitChunksFrom = 256 * 1024;

// readData on two threads where the file allows: the rows, the statistics and
// every refusal (its message and its line) are those of a reading on one.
// `splitFrom` 0 reads on the calling thread alone. A part the helper has not
// begun when the calling thread is done with its own is read there too,
// unless `alwaysHelped` (tests, which must see the helper's side).
DataStats readData(LineReader& lines, const Header& header, std::span<const int> columns, SplitRowSink& rows,
                   const ProgressSink& progress = {}, std::size_t splitFrom = kSplitChunksFrom,
                   bool alwaysHelped = false);

} // namespace vt::import::las

namespace vt {
namespace las = import::las;
}
