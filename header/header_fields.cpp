/*
 * Helpers behind the header form. They give region names for province codes and split and join
 * dates and date-times held at fixed character positions. They also step spin-box values with
 * wrap-around and pick unit captions from the depth units. They keep the wireline company log
 * lists as CP1252 text of comma-delimited quoted shorthand and longhand pairs: companyLogLine
 * writes lines that delimitedFields reads back, and appendCompanyLog rewrites the whole file each
 * time. askCustomLog repeats its two questions until the user confirms or cancels.
 */
#include "header/header_fields.h"

#include <cmath>

#include "wellfile/atomic_file.h"
#include "wellfile/cp1252.h"
#include "wellfile/depth_lookups.h"
#include "wellfile/file_io.h"
#include "wellfile/file_names.h"
#include "wellfile/numbers.h"
#include "wellfile/text_fields.h"

namespace vt::header {

RegionNames regionNames(std::string_view code, std::string_view storedProvince,
                        std::string_view storedCountry) {
    struct Row {
        std::string_view code, province;
    };
    static constexpr Row kCanada[] = {{"BC", "British Columbia"},
                                      {"AB", "Alberta"},
                                      {"SK", "Saskatchewan"},
                                      {"MN", "Manitoba"},
                                      {"ON", "Ontario"},
                                      {"PQ", "Quebec"},
                                      {"PEI", "Prince Edward Island"},
                                      {"NF", "Newfoundland"},
                                      {"NS", "Nova Scotia"},
                                      {"NB", "New Brunswick"},
                                      {"NWT", "Northwest Territory"},
                                      {"YU", "Yukon"}};
    // The code is trimmed and uppercased, so " ab" gives Alberta, Canada. A Canadian code replaces
    // both stored values, "USA" keeps the stored province, and any other code returns both stored
    // values unchanged.
    const std::string c = toUpperAscii(trimBlanks(code));
    for (const Row& r : kCanada)
        if (c == r.code) return {std::string(r.province), "Canada"};
    if (c == "USA") return {std::string(storedProvince), "United States of America"};
    return {std::string(storedProvince), std::string(storedCountry)};
}

namespace {

// Characters [from, from + count) of a text counted from 0, trimmed; what lies
// past the end is simply not there.
std::string part(const std::string& s, std::size_t from, std::size_t count = std::string::npos) {
    // A start past the end gives "", and a count running past the end is cut short by substr.
    if (from >= s.size()) return {};
    return trimBlanks(s.substr(from, count));
}

std::string twoDigits(const std::string& s) {
    // Only a single character is padded: "" stays "" and "123" stays "123".
    return s.size() == 1 ? "0" + s : s;
}

std::string padRight(std::string s, std::size_t width) {
    // Pads but never truncates, so a longer text keeps its length.
    if (s.size() < width) s.append(width - s.size(), ' ');
    return s;
}

} // namespace

namespace {

// The stored text with its control characters as blanks, so that every
// character stays in its place (a leading blank from an empty day included).
std::string positional(std::string_view stored) {
    // Each replacement is one character for one, so the offsets used by splitDate and
    // splitDateTime stay valid.
    std::string s(stored);
    for (char& c : s)
        if (c == '\0' || c == '\n' || c == '\f') c = ' ';
    return s;
}

} // namespace

DateParts splitDate(std::string_view stored) {
    const std::string s = positional(stored);
    // The layout is "dd/mm/yyyy": day at 0-1, month at 3-4 and year from 6 to the end, with the
    // separators at 2 and 5 ignored. "05/11/1998" gives "05", "11", "1998".
    return {part(s, 0, 2), part(s, 3, 2), part(s, 6)};
}

DateTimeParts splitDateTime(std::string_view stored) {
    const std::string s = positional(stored);
    // The offsets match joinDateTime's layout "dd/mm/yyyy  hh:mm hrs": year at 6-9, hour at 12-13,
    // minute at 15-16.
    return {part(s, 0, 2), part(s, 3, 2), part(s, 6, 4), part(s, 12, 2), part(s, 15, 2)};
}

std::string joinDate(const DateParts& p) {
    // All three empty gives "" rather than "  /  /". An empty day or month is padded to two
    // blanks, so day "5", month "" and year "1998" give "05/  /1998".
    if (p.day.empty() && p.month.empty() && p.year.empty()) return {};
    return padRight(twoDigits(p.day), 2) + "/" + padRight(twoDigits(p.month), 2) + "/" + p.year;
}

std::string joinDateTime(const DateTimeParts& p) {
    const bool noTime = p.hour.empty() && p.minute.empty();
    // Without a time the year is not padded, as joinDate writes it.
    if (noTime) return joinDate({p.day, p.month, p.year});
    // The year is padded to its four places so the time stays at characters 13-17.
    return padRight(twoDigits(p.day), 2) + "/" + padRight(twoDigits(p.month), 2) + "/" + padRight(p.year, 4) +
           "  " + padRight(twoDigits(p.hour), 2) + ":" + padRight(twoDigits(p.minute), 2) + " hrs";
}

namespace {

int wrapStep(int v, int lo, int hi, bool up) {
    // Going up, a value at hi or out of range restarts at lo; going down, a value at lo or out of
    // range restarts at hi. Month 12 up gives 1, month 1 down gives 12, and -1 gives lo up and hi
    // down.
    if (up) return (v < lo || v >= hi) ? lo : v + 1;
    return (v <= lo || v > hi) ? hi : v - 1;
}

} // namespace

int spinStep(SpinKind kind, int v, bool up) {
    switch (kind) {
    case SpinKind::Day:
        return wrapStep(v, 1, 31, up);
    case SpinKind::Month:
        return wrapStep(v, 1, 12, up);
    case SpinKind::Hour:
        return wrapStep(v, 0, 23, up);
    case SpinKind::Minute:
        return wrapStep(v, 0, 59, up);
    case SpinKind::Year:
        // Up: 1989 gives 1990, 2024 gives 2025, and 2025 or anything out of range gives 1990.
        // Down: 2026 gives 2025, and 1990 or below gives 2025.
        if (up) return (v < 1989 || v > 2024) ? 1990 : v + 1;
        return (v <= 1990 || v > 2026) ? 2025 : v - 1;
    }
    // Reached only for a kind outside the five cases.
    return v;
}

std::string spinText(SpinKind kind, std::string_view boxText, bool up) {
    const double read = readLeadingNumber(boxText);
    // Huge typed numbers are simply out of range; keep them from overflowing.
    const int v = std::fabs(read) > 1e6 ? -1 : int(std::trunc(read));
    // Day 31 up gives "01"; years are not padded.
    const std::string t = std::to_string(spinStep(kind, v, up));
    return kind == SpinKind::Year ? t : twoDigits(t);
}

bool numericBoxAccepts(char32_t c) {
    // Accepts digits, '.' and backspace (8); a minus sign is refused.
    return (c >= U'0' && c <= U'9') || c == U'.' || c == 8;
}

std::string sizeUnitsCaption(std::string_view depthUnits) {
    // Only the exact word "METER", after trimming and uppercasing, picks millimetres; any other
    // unit gives "inch".
    return toUpperAscii(trimBlanks(depthUnits)) == "METER" ? "mm" : "inch";
}

std::string pressureUnitsCaption(std::string_view depthUnits) {
    return toUpperAscii(trimBlanks(depthUnits)) == "METER" ? "kPa" : "Lbs";
}

CoreCommentLines coreCommentLines(int n) {
    const bool odd = n % 2 == 1;
    return {coreCommentBlock(n), odd ? 0 : 2, odd ? 1 : 3};
}

std::string companyLogFileName(std::string_view company) {
    const std::string c = toUpperAscii(trimBlanks(company));
    if (c == "BAKER ATLAS") return "baker.txt";
    if (c == "COMPUTALOG") return "computalog.txt";
    if (c == "REEVES WIRELINE") return "reeves.txt";
    if (c == "SCHLUMBERGER") return "schlumberger.txt";
    if (c == "TUCKER WIRELINE") return "tucker.txt";
    // An unknown company gives an empty name.
    return {};
}

namespace {

// Reads the delimited fields of one line: a quoted field runs to its closing
// quote (a doubled quote stands for one), a bare field to the next comma and
// is trimmed.
std::vector<std::string> delimitedFields(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t i = 0;
    // The <= lets a final comma yield a trailing empty field: "a," gives "a" and "". An empty line
    // yields one empty field.
    while (i <= line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        std::string f;
        if (i < line.size() && line[i] == '"') {
            ++i;
            while (i < line.size()) {
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        f += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                f += line[i++];
            }
            // Anything between a closing quote and the next comma is skipped. An unclosed quote
            // runs to the end of the line.
            while (i < line.size() && line[i] != ',')
                ++i;
        } else {
            const std::size_t end = std::min(line.find(',', i), line.size());
            f = trimBlanks(line.substr(i, end - i));
            i = end;
        }
        fields.push_back(std::move(f));
        if (i >= line.size()) break;
        ++i; // the comma
    }
    return fields;
}

// Doubles each quote, so a"b becomes "a""b", which delimitedFields reads back as a"b.
std::string quotedField(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

} // namespace

std::optional<std::vector<WirelineLog>> readCompanyLogs(const fs::path& file) {
    const fs::path p = resolveNoCase(file);
    // nullopt means only that the file is missing; an empty file gives an empty list.
    if (!fileExists(p)) return std::nullopt;
    const std::vector<std::uint8_t> bytes = readAll(p);
    const std::string text =
        cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    std::vector<WirelineLog> logs;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t eol = text.find('\n', pos);
        if (eol == std::string::npos) eol = text.size();
        std::string line = text.substr(pos, eol - pos);
        pos = eol + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (trimBlanks(line).empty()) continue;
        auto f = delimitedFields(line);
        // A line with a single field gets an empty longhand.
        logs.push_back({f.empty() ? std::string() : f[0], f.size() > 1 ? f[1] : std::string()});
    }
    return logs;
}

std::string companyLogLine(const WirelineLog& log) {
    return quotedField(log.shorthand) + "," + quotedField(log.longhand);
}

void appendCompanyLog(const fs::path& file, const WirelineLog& log) {
    const fs::path p = resolveNoCase(file);
    std::string text;
    if (fileExists(p)) {
        const auto bytes = readAll(p);
        // Existing bytes are kept as they are, and only the new line is converted to CP1252. A
        // missing final newline is added first so the entry starts its own line.
        text.assign(bytes.begin(), bytes.end());
        if (!text.empty() && text.back() != '\n') text += "\r\n";
    }
    // Line breaks cannot be typed into the questions, but a pasted one would
    // split the entry in two.
    WirelineLog clean = log;
    for (std::string* s : {&clean.shorthand, &clean.longhand})
        for (char& c : *s)
            if (c == '\r' || c == '\n') c = ' ';
    text += utf8ToCp1252(companyLogLine(clean)) + "\r\n";
    writeWholeFile(p, text);
}

std::string wirelineListText(const WirelineLog& log) {
    return log.shorthand + "  " + log.longhand;
}

bool logSuiteHas(std::string_view suite, std::string_view shorthand) {
    const std::string want = toUpperAscii(trimBlanks(shorthand));
    if (want.empty()) return false;
    std::size_t pos = 0;
    while (pos <= suite.size()) {
        std::size_t dash = suite.find('-', pos);
        if (dash == std::string_view::npos) dash = suite.size();
        // Each dash-separated piece is trimmed and uppercased before comparing, so "GR-dil - CNL"
        // holds "DIL".
        if (toUpperAscii(trimBlanks(suite.substr(pos, dash - pos))) == want) return true;
        pos = dash + 1;
    }
    return false;
}

// Joins the ticked shorthands with '-', the separator logSuiteHas splits on.
std::string logSuiteOf(const std::vector<std::string>& ticked) {
    std::string s;
    for (const auto& t : ticked) {
        if (!s.empty()) s += "-";
        s += t;
    }
    return s;
}

std::string customLogConfirmText(const WirelineLog& log) {
    return "Is this description\n'" + log.shorthand + "'  '" + log.longhand + "'\n correct?";
}

std::optional<WirelineLog> askCustomLog(const CustomLogQuestions& q, MessageSink& sink) {
    for (;;) {
        auto a = q.askText("Please, enter your custom wirelinelog abbreviation", "shorthand");
        if (!a) return std::nullopt;
        auto b = q.askText("Enter your custom wirelinelog expanded description", "longhand");
        if (!b) return std::nullopt;
        // Both answers are trimmed and uppercased before confirming; a No answer asks both
        // questions again.
        WirelineLog log{toUpperAscii(trimBlanks(*a)), toUpperAscii(trimBlanks(*b))};
        // A log without an abbreviation could never be ticked; there is nothing to add.
        if (log.shorthand.empty()) return std::nullopt;
        const Answer answer = sink.askYesNoCancel(customLogConfirmText(log));
        if (answer == Answer::Cancel) return std::nullopt;
        if (answer == Answer::Yes) return log;
    }
}

} // namespace vt::header
