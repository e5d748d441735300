#include "import/las_reader.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "import/depth_units.h"
#include "wellfile/file_names.h"

namespace vt::import::las {
namespace {

enum class Section { None, Version, Well, Curve, Data, Other, OtherDefinition };

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\f' || c == '\v';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The 3.0 data sets that are never the log, whatever their index.
constexpr std::string_view kNotLogSets[] = {"CORE",         "INCLINOMETRY", "TOPS",      "TEST",
                                            "PERFORATIONS", "CEMENT",       "LITHOLOGY", "PARAMETER"};

std::string sectionName(std::string_view line) {
    std::size_t i = line.find('~') + 1;
    std::size_t e = i;
    while (e < line.size() && !isBlank(line[e]) && line[e] != '|')
        ++e;
    return toUpperAscii(line.substr(i, e - i));
}

// The definition a 3.0 data section names after its '|', or NAME_DEFINITION
// for ~NAME_DATA.
std::string definitionOf(std::string_view line) {
    const std::string name = sectionName(line);
    if (const auto bar = line.find('|'); bar != std::string_view::npos) {
        return toUpperAscii(trim(line.substr(bar + 1)));
    }
    constexpr std::string_view kData = "_DATA";
    if (name.size() > kData.size() && name.compare(name.size() - kData.size(), kData.size(), kData) == 0)
        return name.substr(0, name.size() - kData.size()) + "_DEFINITION";
    return {};
}

void addNote(Header& h, std::string_view note) {
    h.versionNote += (h.versionNote.empty() ? "" : "\n") + std::string(note);
}

struct OtherSet {
    std::string definition; // its section name, upper case
    std::vector<CurveLine> curves;
};

// What follows the first colon after the mnemonic's period, trimmed.
std::string_view afterFirstColon(std::string_view line) {
    const auto dot = line.find('.');
    const auto colon = line.find(':', dot == std::string_view::npos ? 0 : dot);
    return colon == std::string_view::npos ? std::string_view() : trim(line.substr(colon + 1));
}

// The section a '~' line opens. LAS 2.0 looks at the first letter only; 3.0
// names its sections in full, and ~Core_Definition or ~Cement_Data are not
// the log's curves or data.
Section classify(std::string_view line, bool las30) {
    const std::string name = sectionName(line);
    if (name.empty()) return Section::Other;
    const char c = name[0];
    if (c == 'V') return Section::Version;
    if (c == 'W') return Section::Well;
    if (!las30) {
        if (c == 'C') return Section::Curve;
        if (c == 'A') return Section::Data;
        return Section::Other;
    }
    auto starts = [&](std::string_view p) { return name.compare(0, p.size(), p) == 0; };
    if (name == "C" || starts("CURVE") || starts("LOG_DEFINITION")) return Section::Curve;
    if (name == "A" || starts("ASCII") || starts("LOG_DATA")) return Section::Data;
    return Section::Other;
}

// After a 3.0 definition section: kept as the log's stand-in when it is
// the first one whose index is a depth.
void keepDepthIndexedSet(Section sec, OtherSet& otherSet, OtherSet& chosen) {
    if (sec == Section::OtherDefinition && chosen.curves.empty() && !otherSet.curves.empty() &&
        isDepthIndex(otherSet.curves[0].mnemonic, otherSet.curves[0].unit, true))
        chosen = std::move(otherSet);
}

// A section of a 3.0 file that has shown no log curves: another data set's
// definition (read into `otherSet`), or the data of the one chosen, which
// then stands for the log.
Section otherDataSet(std::string_view t, Header& h, OtherSet& otherSet, OtherSet& chosen) {
    const std::string name = sectionName(t);
    constexpr std::string_view kDefinition = "_DEFINITION";
    const bool notLog = std::any_of(std::begin(kNotLogSets), std::end(kNotLogSets),
                                    [&](std::string_view n) { return name.starts_with(n); });
    if (chosen.curves.empty() && !notLog && name.ends_with(kDefinition)) {
        otherSet = OtherSet{name, {}};
        return Section::OtherDefinition;
    }
    if (!chosen.curves.empty() && definitionOf(t) == chosen.definition) {
        h.curves = std::move(chosen.curves);
        const std::string set = importedTextToUtf8(t.substr(1, t.find_first_of(" \t|") - 1));
        addNote(h, "No log data set: the data set " + set + " is read as the log");
        return Section::Data;
    }
    return Section::Other;
}

} // namespace

HeaderLine splitHeaderLine(std::string_view line) {
    HeaderLine h;
    const auto dot = line.find('.');
    if (dot == std::string_view::npos) {
        const auto colon = line.rfind(':');
        h.mnemonic = trim(line.substr(0, colon));
        if (colon != std::string_view::npos) h.description = trim(line.substr(colon + 1));
        return h;
    }
    h.mnemonic = trim(line.substr(0, dot));
    std::string_view rest = line.substr(dot + 1);
    const auto colon = rest.rfind(':');
    std::size_t u = 0;
    while (u < rest.size() && !isBlank(rest[u]) && u != colon)
        ++u;
    h.unit = rest.substr(0, u);
    std::string_view after = rest.substr(u);
    const auto c2 = colon == std::string_view::npos ? std::string_view::npos : colon - u;
    h.value = trim(after.substr(0, c2));
    if (c2 != std::string_view::npos) h.description = trim(after.substr(c2 + 1));
    return h;
}

std::string Header::versionProblem() const {
    if (int(las12) + int(las20) + int(las30) != 1) return kNoVersion;
    if (las30 && delimiter == 0) return kNoDelimiter;
    return {};
}

std::string Header::caption() const {
    return std::string("LAS import module, detected ") + (las30 ? "LAS3.0" : las12 ? "LAS1.2" : "LAS2.0");
}

std::string Header::wellName() const {
    if (las12 && !wellAfterColon.empty()) return wellAfterColon;
    return wellValue;
}

int nullWordOf(std::string_view t) {
    if (t.empty() || t.size() > 24) return -1;
    if (t == "-") return 3;
    // A sign in front of the spelled-out forms changes nothing ("-INF", "1.#IND").
    const std::string_view bare = t[0] == '-' || t[0] == '+' ? t.substr(1) : t;
    for (std::size_t k = 0; k < std::size(kNullWords); ++k) {
        std::string_view w = kNullWords[k];
        if (w == "-") continue;
        if (w[0] == '-') w.remove_prefix(1);
        if (equalsNoCase(bare, w)) return int(k);
        // "1.#IND0000": the #-forms as printed with trailing digits.
        if (w.find('#') != std::string_view::npos && bare.size() > w.size() && startsWithNoCase(bare, w) &&
            std::all_of(bare.begin() + std::ptrdiff_t(w.size()), bare.end(),
                        [](char c) { return c >= '0' && c <= '9'; }))
            return int(k);
    }
    return -1;
}

std::int64_t DataStats::textNullCount() const {
    std::int64_t n = 0;
    for (auto c : textNulls)
        n += c;
    return n;
}

std::string DataStats::textNullNote() const {
    const std::int64_t n = textNullCount();
    if (n == 0) return {};
    std::string out = integerText(n) + (n == 1 ? " value" : " values") + " read as null:";
    bool first = true;
    for (std::size_t k = 0; k < textNulls.size(); ++k) {
        if (textNulls[k] == 0) continue;
        out += std::string(first ? " " : ", ") + kNullWords[k] + " \u00d7" + integerText(textNulls[k]);
        first = false;
    }
    return out;
}

std::string DataStats::decimalCommaNote() const {
    if (decimalComma.empty()) return {};
    std::string dot = decimalComma;
    dot[dot.find(',')] = '.';
    return "Line " + integerText(decimalCommaLine) + " writes " + decimalComma +
           " with a decimal comma: read as " + dot + ".";
}

std::string DataStats::overflowNote() const {
    if (overflows == 0) return {};
    return integerText(overflows) + (overflows == 1 ? " value" : " values") +
           " written as asterisks (a number too wide for its column) read as null, with the values missing "
           "after them on their line.";
}

std::string DataStats::shortRowNote() const {
    if (shortRows == 0) return {};
    return "Every data line holds " + integerText(shortValues) + " values for the " + integerText(curves) +
           " curves: the last " + integerText(curves - shortValues) +
           " curves have no data and read as null.";
}

Header readHeader(LineReader& lines) {
    Header h;
    Section sec = Section::None;
    bool curvesSeen = false;
    // A 3.0 file without log data may hold its curves in another data set
    // (~Drilling_Definition, ~Drilling_Data): the first one indexed by depth.
    OtherSet otherSet, chosen;
    std::string line;
    while (lines.next(line)) {
        const std::string_view t = trim(line);
        if (t.empty() || t[0] == '#') continue;
        if (t[0] == '~') {
            keepDepthIndexedSet(sec, otherSet, chosen);
            sec = classify(t, h.las30 && !h.las20);
            if (sec == Section::Curve) {
                // Only the first curve section describes the log data.
                if (curvesSeen) sec = Section::Other;
                curvesSeen = true;
            }
            if (sec == Section::Other && h.las30 && !h.las20 && !curvesSeen)
                sec = otherDataSet(t, h, otherSet, chosen);
            if (sec == Section::Data) {
                h.hasData = true;
                h.dataLine = lines.lineNumber();
                // Many programs leave the version out; their files are 2.0 in all but name.
                if (!h.versLine) {
                    h.las20 = true;
                    addNote(h, kNoVersLine);
                }
                // Without a curve section, the names on the ~A line are the columns.
                if (!curvesSeen && !h.las30) {
                    std::string_view names = t.substr(t.find_first_of(" \t", 1) == std::string_view::npos
                                                          ? t.size()
                                                          : t.find_first_of(" \t", 1));
                    while (!(names = trim(names)).empty()) {
                        const auto end = std::min(names.find_first_of(" \t"), names.size());
                        CurveLine c;
                        c.mnemonic = importedTextToUtf8(names.substr(0, end));
                        c.text = c.mnemonic;
                        c.lineNumber = lines.lineNumber();
                        h.curves.push_back(std::move(c));
                        names.remove_prefix(end);
                    }
                    if (!h.curves.empty()) addNote(h, kNamesOnDataLine);
                }
                return h;
            }
            continue;
        }
        const HeaderLine hl = splitHeaderLine(t);
        const std::string mnem = toUpperAscii(hl.mnemonic);
        switch (sec) {
        case Section::None:
        case Section::Version:
        case Section::Well:
            if (mnem == "VERS" && sec != Section::Well) {
                h.versLine = true;
                const double v = scanLeadingNumber(hl.value, false).value;
                if (v == 1.2)
                    h.las12 = true;
                else if (v == 2.0)
                    h.las20 = true;
                else if (v == 3.0)
                    h.las30 = true;
                else if (v > 2.0 && v < 3.0) {
                    // No 2.x but 2.0 was ever published; such files are laid out as 2.0.
                    h.las20 = true;
                    addNote(h,
                            "VERS " + importedTextToUtf8(hl.value) + " is no LAS version: read as LAS 2.0");
                }
            } else if (mnem == "WRAP" && sec != Section::Well) {
                const std::string v = toUpperAscii(hl.value);
                if (v == "YES")
                    h.wrap = true;
                else if (v == "NO")
                    h.wrap = false;
            } else if (mnem == "DLM" && sec != Section::Well) {
                const std::string v = toUpperAscii(hl.value);
                if (v == "SPACE")
                    h.delimiter = ' ';
                else if (v == "TAB")
                    h.delimiter = '\t';
                else if (v == "COMMA")
                    h.delimiter = ',';
            } else if (mnem == "NULL") {
                h.hasNull = true;
                h.nullText = std::string(hl.value);
                h.nullLine = importedTextToUtf8(line);
            } else if (mnem == "STRT" && sec == Section::Well) {
                h.startUnit = importedTextToUtf8(hl.unit);
            } else if (mnem == "WELL" && sec == Section::Well) {
                h.wellValue = importedTextToUtf8(hl.value);
                h.wellAfterColon = importedTextToUtf8(afterFirstColon(t));
            }
            break;
        case Section::Curve:
        case Section::OtherDefinition: {
            // A line with neither a period nor a colon defines nothing: a
            // ruler of dashes, or the column names repeated.
            if (t.find_first_of(".:") == std::string_view::npos) break;
            // Every definition line is one column of the data, named or not,
            // so the columns stay aligned with the values.
            CurveLine c;
            c.mnemonic = importedTextToUtf8(hl.mnemonic);
            c.unit = importedTextToUtf8(hl.unit);
            c.description = importedTextToUtf8(hl.description);
            c.text = importedTextToUtf8(line);
            c.lineNumber = lines.lineNumber();
            (sec == Section::Curve ? h.curves : otherSet.curves).push_back(std::move(c));
            break;
        }
        default:
            break;
        }
    }
    return h;
}

namespace {

enum CharClass : unsigned char { kOther, kNumeric, kBlank, kCR, kLF };

constexpr std::array<unsigned char, 256> makeClasses() {
    std::array<unsigned char, 256> t{};
    for (char c : std::string_view("+-.0123456789"))
        t[static_cast<unsigned char>(c)] = kNumeric;
    t[' '] = t['\t'] = t['\f'] = t['\v'] = kBlank;
    t['\r'] = kCR;
    t['\n'] = kLF;
    return t;
}
constexpr auto kClasses = makeClasses();

constexpr unsigned long long kWholePow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};

// The digits of a plain value (see DataReader::plainValue) one character at
// a time, near the end of a chunk or for long runs of digits; returns where
// the number ends.
const char* scalarDigits(const char* q, const char* e, unsigned long long& m, unsigned long long& hundredths,
                         int& digits, int& decimals, bool& up) {
    const char* const intStart = q;
    for (; q < e && unsigned(*q - '0') < 10; ++q)
        m = m * 10 + unsigned(*q - '0');
    hundredths = m * 100;
    digits = int(q - intStart);
    if (q < e && *q == '.') {
        const char* const f = ++q;
        for (; q < e && unsigned(*q - '0') < 10; ++q)
            m = m * 10 + unsigned(*q - '0');
        decimals = int(q - f);
        digits += decimals;
        // The hundredths and the digit that rounds them, where they stand.
        if (decimals >= 1) hundredths += unsigned(f[0] - '0') * 10;
        if (decimals >= 2) hundredths += unsigned(f[1] - '0');
        if (decimals >= 3) up = f[2] >= '5';
    }
    return q;
}

class DataReader {
public:
    // `ahead`: this reader reads the later part of a chunk on the helper
    // thread, from a line end on; its rows go to rowAhead, and a section
    // line stops it without the checks at the end of the data (the reader
    // of the whole file makes them once it has taken this one's state over).
    DataReader(const Header& h, std::span<const int> columns, SplitRowSink& rows, bool ahead = false)
        : curveCount_(std::int64_t(h.curves.size())), wrapNo_(h.wrap && !*h.wrap),
          las30_(h.las30 && !h.las20), delimiter_(h.delimiter), ahead_(ahead), rows_(rows),
          slotOf_(h.curves.size(), -1), values_(columns.size()) {
        for (std::size_t k = 0; k < columns.size(); ++k)
            if (columns[k] >= 0 && std::size_t(columns[k]) < slotOf_.size())
                slotOf_[std::size_t(columns[k])] = int(k);
        // A null word reads as the file's own null value, so the import
        // treats it like any other null; without one it is the log's.
        const LeadingNumber n = h.hasNull ? scanLeadingNumber(h.nullText, las30_) : LeadingNumber{};
        const bool usable = n.digits() && fitsSingle(n.value);
        null_.written = usable ? n.value : -999.25;
        null_.writtenRounded = usable ? n.rounded : -999.25;
        null_.decimals = -1;
    }

    // Feeds a piece of text; false once the data section has ended.
    bool feed(std::string_view text) { return las30_ ? feed30(text) : feed20(text); }
    void finish();
    // The checks at the end of the data, for a section line an ahead reader stopped at.
    void endOfData();
    // One line is one row and nothing runs over a line end: a chunk may be
    // read in parts from its line ends on.
    bool splittable() const { return wrapNo_ && !las30_; }
    // Goes on with the state of an ahead reader that read on from where this
    // one stopped (at a line end): its line, its statistics, its short lines.
    void append(const DataReader& later);
    bool stoppedAtSection() const { return stoppedAtSection_; }

    std::int64_t line = 1;
    bool afterCR = false;
    DataStats stats;

private:
    enum class LineState { Start, Data, Skip };

    bool feed20(std::string_view text);
    bool feed30(std::string_view text);
    void endToken();
    void endWord();
    int take();
    void value(std::string_view text);
    [[gnu::always_inline]] bool plainValue(const char*& p, const char* e);
    void nullValue(int word);
    void overflowValue();
    void decimalCommaValue(std::string_view text);
    [[noreturn, gnu::cold, gnu::noinline]] void tooManyValues() const;
    [[noreturn, gnu::cold, gnu::noinline]] void tooLarge(std::string_view text) const;
    [[noreturn, gnu::cold, gnu::noinline]] void textInData(std::string_view text) const;
    void endLine();
    void shortLine();
    void checkShortLines();
    bool sectionLine();
    [[noreturn, gnu::cold]] void fail(const std::string& detail, std::int64_t at) const {
        throw DataError(std::string(kAlignment) + "\n" + detail, at);
    }

    std::int64_t curveCount_;
    bool wrapNo_;
    bool las30_;
    char delimiter_;
    bool ahead_;
    bool stoppedAtSection_ = false;
    SplitRowSink& rows_;
    std::vector<int> slotOf_;
    std::vector<DataValue> values_;
    DataValue null_;

    LineState state_ = LineState::Start;
    std::int64_t count_ = 0;      // values of the row so far
    std::int64_t lineValues_ = 0; // values found on this line
    std::int64_t rowStart_ = 0;
    char token_[64];
    std::size_t tokenLen_ = 0;
    bool inToken_ = false;
    bool inQuote_ = false;
    bool afterDelimiter_ = true; // 3.0: at line start or right after a delimiter
    std::string word_;           // 1.2/2.0: a blank-delimited word that is not a plain number
    bool inWord_ = false;
    std::string text_;          // the first word of text on this line
    bool lastOverflow_ = false; // the last value read was written as asterisks
    bool runOn_ = false;        // this line holds numbers run together
    std::int64_t fullLines_ = 0, shortLines_ = 0, firstShortLine_ = 0, shortValues_ = 0;
    bool mixedShortLines_ = false;
};

// digits,digits (with a sign): a number written with a decimal comma.
bool isDecimalComma(std::string_view t) {
    std::size_t i = !t.empty() && (t[0] == '-' || t[0] == '+') ? 1 : 0;
    const std::size_t comma = t.find(',', i);
    if (comma == std::string_view::npos || comma == i || comma + 1 == t.size()) return false;
    for (std::size_t k = i; k < t.size(); ++k)
        if (k != comma && (t[k] < '0' || t[k] > '9')) return false;
    return true;
}

// 12:30:05, 03/29/2021, 2020-01-01 or 01-Jan-20.
bool isDateOrTime(std::string_view w) {
    bool digit = false, separator = false;
    int letters = 0;
    for (char c : w) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == ':' || c == '/')
            separator = true;
        else if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z')
            ++letters;
        else if (c != '-' && c != '.')
            return false;
    }
    if (!digit) return false;
    if (letters == 0) return separator;
    // A month's name between dashes.
    const auto a = w.find('-'), b = w.rfind('-');
    return letters == 3 && a != std::string_view::npos && b == a + 4 &&
           std::all_of(w.begin() + std::ptrdiff_t(a) + 1, w.begin() + std::ptrdiff_t(b),
                       [](char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; });
}

void DataReader::endToken() {
    inToken_ = false;
    value(std::string_view(token_, tokenLen_));
    tokenLen_ = 0;
}

// Counts one more value of the row; its slot among the selected columns, or -1.
int DataReader::take() {
    lastOverflow_ = false;
    if (count_ == 0) rowStart_ = line;
    const std::int64_t col = count_++;
    ++lineValues_;
    if (col >= curveCount_) tooManyValues();
    return slotOf_[std::size_t(col)];
}

// The common value read where it stands, in the same pass that finds its
// end: a minus, digits and a point with digits, followed by a blank or a line
// end inside this chunk. Anything else is left for the general path.
inline bool DataReader::plainValue(const char*& p, const char* e) {
    const char* q = p;
    const bool negative = *q == '-';
    q += negative;
    unsigned long long m = 0, hundredths = 0;
    int digits = 0, decimals = 0;
    bool up = false;
    // Fewer than eight digits each side of the point, with sixteen bytes
    // left in the chunk: both runs are read eight bytes at a time.
    DigitRun whole, fraction;
    if (e - q >= 16 && (whole = digitRunOfEight(q)).count < 8 &&
        (q[whole.count] != '.' || (fraction = digitRunOfEight(q + whole.count + 1)).count < 8)) {
        const char* const f = q + whole.count + 1;
        q += whole.count;
        m = whole.value;
        hundredths = m * 100;
        digits = whole.count;
        if (*q == '.') {
            decimals = fraction.count;
            digits += decimals;
            q = f + decimals;
            m = m * kWholePow10[decimals] + fraction.value;
            if (decimals >= 1) hundredths += unsigned(f[0] - '0') * 10;
            if (decimals >= 2) hundredths += unsigned(f[1] - '0');
            if (decimals >= 3) up = f[2] >= '5';
        }
    } else {
        q = scalarDigits(q, e, m, hundredths, digits, decimals, up);
    }
    if (q == e || kClasses[static_cast<unsigned char>(*q)] < kBlank || digits == 0 || digits > 15)
        return false;
    p = q;
    if (const int slot = take(); slot >= 0) {
        DataValue& v = values_[std::size_t(slot)];
        v.hundredths = hundredths + up;
        v.digits = m;
        v.decimals = decimals;
        v.negative = negative;
    }
    return true;
}

void DataReader::value(std::string_view text) {
    // Numbers run together ("2-999.25") make a short line unsafe to pad.
    if (!las30_ && text.size() > 1) {
        unsigned long long d;
        int n;
        bool neg;
        double r;
        if (!plainDecimal(text, d, n, neg, r)) runOn_ = true;
    }
    const int slot = take();
    // In 1.2/2.0 only a lone "-" of the null words gets here; the others
    // hold characters that make them words (endWord).
    const bool mayBeWord = las30_ || text.size() == 1;
    if (slot < 0) {
        if (mayBeWord)
            if (const int k = nullWordOf(text); k >= 0) ++stats.textNulls[std::size_t(k)];
        return;
    }
    DataValue& v = values_[std::size_t(slot)];
    if (!las30_ && plainDecimal(text, v.digits, v.decimals, v.negative, v.writtenRounded)) {
        v.written = v.value();
        v.decimals = -1;
        return;
    }
    if (mayBeWord) {
        if (const int k = nullWordOf(text); k >= 0) {
            ++stats.textNulls[std::size_t(k)];
            v = null_;
            return;
        }
        if (las30_ && delimiter_ != ',' && isDecimalComma(text)) {
            --count_;
            --lineValues_;
            decimalCommaValue(text);
            return;
        }
    }
    const LeadingNumber n = scanLeadingNumber(text, las30_);
    if (!fitsSingle(n.value)) tooLarge(text);
    v.written = n.value;
    v.writtenRounded = n.rounded;
    v.decimals = -1;
}

void DataReader::nullValue(int word) {
    ++stats.textNulls[std::size_t(word)];
    if (const int slot = take(); slot >= 0) values_[std::size_t(slot)] = null_;
}

void DataReader::overflowValue() {
    ++stats.overflows;
    if (const int slot = take(); slot >= 0) values_[std::size_t(slot)] = null_;
    lastOverflow_ = true;
}

void DataReader::decimalCommaValue(std::string_view text) {
    if (stats.decimalComma.empty()) {
        stats.decimalComma = std::string(text);
        stats.decimalCommaLine = line;
    }
    std::string t(text);
    t[t.find(',')] = '.';
    value(t);
}

// A word of a 1.2/2.0 row that is not one plain number: a null word, a
// decimal comma, or numbers run together (1.5E+02 and 1,2 are read as the
// runs of number characters they hold, as they always were). Letters other
// than one exponent mark are text where a number belongs.
void DataReader::endWord() {
    inWord_ = false;
    const std::string_view w = word_;
    bool numeric = true;
    int letters = 0, exponents = 0;
    for (char c : w) {
        if (kClasses[static_cast<unsigned char>(c)] != kNumeric) numeric = false;
        if (c == 'e' || c == 'E')
            ++exponents;
        else if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z')
            ++letters;
    }
    if (numeric) return value(w);
    if (const int k = nullWordOf(w); k >= 0) return nullValue(k);
    if (isDecimalComma(w)) return decimalCommaValue(w);
    if (w.find_first_not_of('*') == std::string_view::npos) return overflowValue();
    // A date or a time of day is one value; where a number is imported it is text.
    if (isDateOrTime(w)) {
        if (take() >= 0) textInData(w);
        return;
    }
    // Text on a line of values refuses the file; a line of text alone (the
    // curve names repeated) is passed over as before.
    if (letters > 0 || exponents > 1) {
        if (text_.empty()) text_ = std::string(w);
        return;
    }
    for (std::size_t i = 0; i < w.size();) {
        if (kClasses[static_cast<unsigned char>(w[i])] != kNumeric) {
            ++i;
            continue;
        }
        const std::size_t b = i;
        while (i < w.size() && kClasses[static_cast<unsigned char>(w[i])] == kNumeric)
            ++i;
        value(w.substr(b, i - b));
    }
}

void DataReader::tooManyValues() const {
    fail("Line " + std::to_string(line) + " holds more values than the " + std::to_string(curveCount_) +
             " curves of the file.",
         line);
}

void DataReader::tooLarge(std::string_view text) const {
    throw DataError("Could not process this file, the value \"" + std::string(text) + "\" on line " +
                        std::to_string(line) + " is too large to store.",
                    line);
}

void DataReader::textInData(std::string_view text) const {
    fail("Line " + std::to_string(line) + " holds the text \"" + importedTextToUtf8(text.substr(0, 40)) +
             "\" where a number belongs.",
         line);
}

void DataReader::endLine() {
    if (inToken_) endToken();
    if (inWord_) endWord();
    if (!text_.empty()) {
        if (lineValues_ > 0) textInData(text_);
        text_.clear();
    }
    if (state_ == LineState::Data && lineValues_ > 0) {
        if (wrapNo_ && count_ != curveCount_)
            shortLine();
        else if (wrapNo_)
            ++fullLines_;
        if (count_ == curveCount_) {
            if (ahead_)
                rows_.rowAhead(values_, line);
            else
                rows_.row(values_, line);
            ++stats.rows;
            count_ = 0;
        }
    }
    state_ = LineState::Start;
    lineValues_ = 0;
    afterDelimiter_ = true;
    runOn_ = false;
}

// A line of a one-line-per-row file that holds fewer values than curves: its
// missing last values read as null when the line ends in asterisks (a number
// too wide for its column, the columns after it left blank), or when every
// line of the file is short by the same count that no wrapping explains (the
// last curves have no data). Any other short line refuses the file once the
// data has been read.
void DataReader::shortLine() {
    if (runOn_) mixedShortLines_ = true;
    if (!lastOverflow_ || runOn_) {
        if (shortLines_ == 0) {
            firstShortLine_ = line;
            shortValues_ = count_;
        } else if (count_ != shortValues_) {
            mixedShortLines_ = true;
        }
        ++shortLines_;
    }
    for (std::int64_t col = count_; col < curveCount_; ++col)
        if (const int slot = slotOf_[std::size_t(col)]; slot >= 0) values_[std::size_t(slot)] = null_;
    count_ = curveCount_;
}

void DataReader::checkShortLines() {
    if (shortLines_ == 0) return;
    if (fullLines_ > 0 || mixedShortLines_ || curveCount_ % shortValues_ == 0)
        fail("Line " + std::to_string(firstShortLine_) + " holds " + std::to_string(shortValues_) +
                 " values where " + std::to_string(curveCount_) + " were expected.",
             firstShortLine_);
    stats.shortRows = shortLines_;
    stats.shortValues = shortValues_;
    stats.curves = curveCount_;
}

void DataReader::endOfData() {
    checkShortLines();
    if (count_ > 0)
        fail("The row that begins on line " + std::to_string(rowStart_) + " is cut off at line " +
                 std::to_string(line) + " (" + std::to_string(count_) + " of " + std::to_string(curveCount_) +
                 " values).",
             rowStart_);
}

// The data ends at a section line.
bool DataReader::sectionLine() {
    stoppedAtSection_ = true;
    if (!ahead_) endOfData();
    return false;
}

void DataReader::append(const DataReader& later) {
    line = later.line;
    stats.rows += later.stats.rows;
    for (std::size_t k = 0; k < stats.textNulls.size(); ++k)
        stats.textNulls[k] += later.stats.textNulls[k];
    if (stats.decimalComma.empty() && !later.stats.decimalComma.empty()) {
        stats.decimalComma = later.stats.decimalComma;
        stats.decimalCommaLine = later.stats.decimalCommaLine;
    }
    stats.overflows += later.stats.overflows;
    fullLines_ += later.fullLines_;
    // As if its short lines had come one by one after this one's.
    if (later.shortLines_ > 0) {
        if (shortLines_ == 0) {
            firstShortLine_ = later.firstShortLine_;
            shortValues_ = later.shortValues_;
        } else if (later.shortValues_ != shortValues_) {
            mixedShortLines_ = true;
        }
        shortLines_ += later.shortLines_;
    }
    mixedShortLines_ = mixedShortLines_ || later.mixedShortLines_;
}

void DataReader::finish() {
    if (inQuote_ && inToken_) inQuote_ = false;
    if (state_ != LineState::Start || inToken_ || inWord_) endLine();
    endOfData();
}

bool DataReader::feed20(std::string_view text) {
    const char* p = text.data();
    const char* const e = p + text.size();
    if (afterCR && p < e) {
        afterCR = false;
        if (*p == '\n') ++p;
    }
    while (p < e) {
        const unsigned char cls = kClasses[static_cast<unsigned char>(*p)];
        if (cls == kNumeric && !inWord_) {
            // A whole run of value characters at once; only a run cut by the
            // end of the chunk, or running on into other characters, goes
            // through the word buffer.
            const char* b = p;
            if (state_ != LineState::Skip) {
                state_ = LineState::Data;
                if (plainValue(p, e)) {
                    // Most lines are nothing but such values and blanks.
                    for (;;) {
                        while (p < e && (*p == ' ' || *p == '\t'))
                            ++p;
                        if (p == e || kClasses[static_cast<unsigned char>(*p)] != kNumeric ||
                            !plainValue(p, e))
                            break;
                    }
                    continue;
                }
            }
            do
                ++p;
            while (p < e && kClasses[static_cast<unsigned char>(*p)] == kNumeric);
            if (state_ == LineState::Skip) continue;
            if (p < e && kClasses[static_cast<unsigned char>(*p)] >= kBlank) {
                value(std::string_view(b, std::size_t(p - b)));
            } else {
                word_.assign(b, p);
                inWord_ = true;
            }
            continue;
        }
        const char c = *p++;
        if (cls == kCR || cls == kLF) {
            endLine();
            ++line;
            if (cls == kCR) {
                if (p == e)
                    afterCR = true;
                else if (*p == '\n')
                    ++p;
            }
            continue;
        }
        if (state_ == LineState::Skip) continue;
        if (cls == kBlank) {
            if (inWord_) endWord();
            continue;
        }
        if (state_ == LineState::Start) {
            if (c == '#') {
                state_ = LineState::Skip;
                continue;
            }
            if (c == '~') return sectionLine();
            state_ = LineState::Data;
        }
        if (!inWord_) {
            word_.clear();
            inWord_ = true;
        }
        word_ += c;
    }
    return true;
}

bool DataReader::feed30(std::string_view text) {
    const char* p = text.data();
    const char* const e = p + text.size();
    if (afterCR && p < e) {
        afterCR = false;
        if (*p == '\n') ++p;
    }
    const bool blankDelimiter = delimiter_ == ' ';
    while (p < e) {
        const char c = *p++;
        const unsigned char cls = kClasses[static_cast<unsigned char>(c)];
        if (cls == kCR || cls == kLF) {
            if (cls == kCR) {
                if (p == e)
                    afterCR = true;
                else if (*p == '\n')
                    ++p;
            }
            // A quoted value may run over line ends; the line still counts.
            if (inQuote_) {
                ++line;
                continue;
            }
            endLine();
            ++line;
            continue;
        }
        if (state_ == LineState::Skip) continue;
        if (state_ == LineState::Start) {
            if (cls == kBlank && !(c == delimiter_ && !blankDelimiter)) continue;
            if (c == '#') {
                state_ = LineState::Skip;
                continue;
            }
            if (c == '~') return sectionLine();
            state_ = LineState::Data;
        }
        if (c == '"') {
            inQuote_ = !inQuote_;
            inToken_ = true;
            afterDelimiter_ = false;
            continue;
        }
        if (!inQuote_ && c == delimiter_) {
            if (inToken_) {
                endToken();
            } else if (!blankDelimiter && afterDelimiter_) {
                tokenLen_ = 0;
                endToken(); // two delimiters in a row, or one at the start of a line: an empty value
            }
            afterDelimiter_ = true;
            continue;
        }
        inToken_ = true;
        afterDelimiter_ = false;
        if (cls != kBlank && tokenLen_ < sizeof token_) token_[tokenLen_++] = c;
    }
    return true;
}

// The line ends of `text` as the readers count them: CR LF, LF and CR each
// end one line; an LF that completes a CR before the text (afterCR) ends none.
std::int64_t lineEnds(std::string_view text, bool afterCR) {
    if (afterCR && !text.empty() && text.front() == '\n') text.remove_prefix(1);
    // A search per line, not a test per byte: lines hold hundreds of bytes.
    std::int64_t n = 0;
    for (auto lf = text.find('\n'); lf != std::string_view::npos; lf = text.find('\n', lf + 1))
        ++n;
    for (auto cr = text.find('\r'); cr != std::string_view::npos; cr = text.find('\r', cr + 1))
        if (cr + 1 == text.size() || text[cr + 1] != '\n') ++n;
    return n;
}

// The one helper thread of a reading, given one job at a time. A job the
// helper has not begun yet may be taken back: a helper that other programs
// keep off the processor never holds the reading up.
class Helper {
public:
    Helper() : thread_([this] { serve(); }) {}
    ~Helper() {
        {
            const std::lock_guard lock(mutex_);
            job_ = nullptr;
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    Helper(const Helper&) = delete;
    Helper& operator=(const Helper&) = delete;

    // `job` must not throw. The job before must be done or taken back.
    void start(std::function<void()> job) {
        {
            const std::lock_guard lock(mutex_);
            job_ = std::move(job);
        }
        wake_.notify_all();
    }
    // Takes the job back when the helper has not begun it; otherwise waits
    // until it is done.
    enum class Outcome { TakenBack, Waited, Done };
    Outcome takeBackOrWait(bool mayTakeBack = true) {
        std::unique_lock lock(mutex_);
        if (mayTakeBack && job_) {
            job_ = nullptr;
            return Outcome::TakenBack;
        }
        if (!running_ && !job_) return Outcome::Done;
        wake_.wait(lock, [&] { return !running_ && !job_; });
        return Outcome::Waited;
    }

private:
    void serve() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return job_ || stop_; });
            if (stop_) return;
            const std::function<void()> job = std::move(job_);
            job_ = nullptr;
            running_ = true;
            lock.unlock();
            job();
            lock.lock();
            running_ = false;
            wake_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::function<void()> job_; // posted, not begun
    bool running_ = false;
    bool stop_ = false;
    std::thread thread_; // last: it starts serving at once
};

// Feeds the chunks of a one-line-per-row file to the reader of the file and
// to a reader on the helper thread at once: the helper reads from a line end
// near the middle of the chunk to its last line end, while the file's reader
// reads up to that line end; the helper's reader is then taken over (its
// rows, its state) and the file's reader reads the rest. The helper starts
// on the line it would have reached, so every line number is as before;
// what it read counts only when the part before it read to its end without
// a refusal or a section line, so the first refusal of the file is the one
// reported.
class SplitFeed {
public:
    SplitFeed(DataReader& reader, const Header& h, std::span<const int> columns, SplitRowSink& rows,
              std::size_t splitFrom, bool alwaysHelped)
        : reader_(reader), header_(h), columns_(columns), rows_(rows), splitFrom_(splitFrom),
          alwaysHelped_(alwaysHelped) {
        if (splitFrom_ == 0 || std::thread::hardware_concurrency() < 2) splitFrom_ = SIZE_MAX;
    }

    // Feeds a chunk; false once the data has ended.
    bool feed(std::string_view text) {
        if (text.size() < splitFrom_ || !reader_.splittable()) return reader_.feed(text);
        const std::size_t cut = text.find('\n', text.size() / kShares * share_), last = text.rfind('\n');
        if (cut == std::string_view::npos || last <= cut || !haveHelper()) return reader_.feed(text);
        const std::string_view before = text.substr(0, cut + 1), part = text.substr(cut + 1, last - cut),
                               rest = text.substr(last + 1);
        DataReader& ahead = ahead_.emplace(header_, columns_, rows_, true);
        const std::int64_t beforeLines = lineEnds(before, reader_.afterCR);
        ahead.line = reader_.line + beforeLines;
        // One line is at most one row. Room for the rows of the whole chunk:
        // the parts move with the shares, the room had best not.
        rows_.makeRoomAhead(std::size_t(beforeLines + lineEnds(part, false)));
        std::exception_ptr refused;
        helper_->start([&] {
            try {
                ahead.feed(part);
            } catch (...) {
                refused = std::current_exception();
            }
        });
        bool going = false;
        try {
            going = reader_.feed(before);
        } catch (...) {
            helper_->takeBackOrWait();
            rows_.dropAhead();
            throw;
        }
        // The rows of the part before the helper's are put away as they are
        // read, and either thread may lose its core to other programs: the
        // one that finished first takes a larger part of the next chunk, and
        // a part the helper has not begun is read here.
        const Helper::Outcome helped = helper_->takeBackOrWait(!alwaysHelped_);
        if (helped == Helper::Outcome::TakenBack) {
            share_ = std::min(share_ + 8, kShares - 4);
            return going && reader_.feed(text.substr(cut + 1));
        }
        share_ = helped == Helper::Outcome::Waited ? std::min(share_ + 1, kShares - 4)
                                                   : std::max(share_ - 1, std::size_t(4));
        if (!going || refused) {
            rows_.dropAhead();
            if (going) std::rethrow_exception(refused);
            return false;
        }
        reader_.append(ahead);
        rows_.takeAhead();
        if (ahead.stoppedAtSection()) {
            reader_.endOfData();
            return false;
        }
        return reader_.feed(rest);
    }

private:
    bool haveHelper() {
        if (!helper_ && splitFrom_ != SIZE_MAX) {
            try {
                helper_.emplace();
            } catch (const std::system_error&) {
                splitFrom_ = SIZE_MAX; // no thread to be had: one is enough
            }
        }
        return helper_.has_value();
    }

    DataReader& reader_;
    const Header& header_;
    std::span<const int> columns_;
    SplitRowSink& rows_;
    std::size_t splitFrom_;
    bool alwaysHelped_;
    static constexpr std::size_t kShares = 64;
    std::size_t share_ = kShares / 2; // of a chunk read before the helper's part
    std::optional<DataReader> ahead_;
    std::optional<Helper> helper_;
};

// A RowSink that never reads ahead.
class OneThreadRows final : public SplitRowSink {
public:
    explicit OneThreadRows(const RowSink& row) : row_(row) {}
    void row(std::span<const DataValue> values, std::int64_t line) override { row_(values, line); }
    void makeRoomAhead(std::size_t) override {}
    void rowAhead(std::span<const DataValue> values, std::int64_t line) override { row_(values, line); }
    void takeAhead() override {}
    void dropAhead() override {}

private:
    const RowSink& row_;
};

} // namespace

DataStats readData(LineReader& lines, const Header& header, std::span<const int> columns, const RowSink& row,
                   const ProgressSink& progress) {
    OneThreadRows rows(row);
    return readData(lines, header, columns, rows, progress, 0);
}

DataStats readData(LineReader& lines, const Header& header, std::span<const int> columns, SplitRowSink& rows,
                   const ProgressSink& progress, std::size_t splitFrom, bool alwaysHelped) {
    DataReader r(header, columns, rows);
    r.line = lines.lineNumber() + 1;
    r.afterCR = lines.afterCR();
    SplitFeed split(r, header, columns, rows, splitFrom, alwaysHelped);
    bool going = split.feed(lines.rest());
    lines.take();
    TextStream& in = lines.stream();
    while (going) {
        if (progress) progress(in.consumed(), in.size());
        std::string_view chunk = in.next();
        if (chunk.empty()) {
            r.finish();
            break;
        }
        going = split.feed(chunk);
    }
    if (progress) progress(in.size(), in.size());
    return r.stats;
}

} // namespace vt::import::las
