/*
 * Sorts the unit and index texts of imported files into depths, times or unknown units, and turns
 * the result into conversion factors and the texts of refusals. depthUnitOf does the core work: it
 * trims the text, strips one pair of brackets, upper-cases it and looks it up in fixed name
 * tables. isDepthIndex, isTimeIndex, lasDepthUnit and lasIndexedByTime all go through it.
 * depthUnitNamedIn instead scans free header text word by word, for column files whose header has
 * no unit field. None of the functions keeps any state between calls.
 */
#include "import/depth_units.h"

#include <algorithm>
#include <array>

#include "wellfile/file_names.h"

namespace vt::import {
namespace {

// Metres per foot. It is the factor from feet to metres, and its inverse takes metres to feet.
constexpr double kFoot = 0.3048;

bool isBlank(char c) {
    // Compared char by char, so no byte above 127 ever counts as blank.
    return c == ' ' || c == '\t' || c == '\f' || c == '\v' || c == '\r' || c == '\n';
}
bool isLetter(char c) {
    // ASCII letters only, so the bytes of any non-ASCII character end a word in depthUnitNamedIn.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// An exact match: the tables hold upper case only, so callers must upper-case the text first.
template <std::size_t N> bool oneOf(std::string_view upper, const std::array<std::string_view, N>& names) {
    return std::find(names.begin(), names.end(), upper) != names.end();
}

constexpr std::array<std::string_view, 5> kMeter = {"M", "METER", "METERS", "METRE", "METRES"};
constexpr std::array<std::string_view, 4> kFeet = {"F", "FT", "FEET", "FOOT"};
// Units of time an index may be written in.
constexpr std::array<std::string_view, 26> kTime = {
    "S",      "SEC",     "SECS",     "SECOND", "SECONDS", "MS",   "MSEC",     "MIN",   "MINS",
    "MINUTE", "MINUTES", "H",        "HR",     "HRS",     "HOUR", "HOURS",    "D",     "DAY",
    "DAYS",   "HHMMSS",  "HH:MM:SS", "HHMM",   "HH:MM",   "DATE", "DATETIME", "YYMMDD"};
constexpr std::array<std::string_view, 4> kDepthNames = {"DEPT", "DEPTH", "MD", "TDEP"};
constexpr std::array<std::string_view, 5> kTimeNames = {"TIME", "ETIM", "ETIME", "DATE", "DATETIME"};

// Any unit other than Feet and TenthInch gives the last text.
const char* fileUnitText(FileDepthUnit u) {
    return u == FileDepthUnit::Feet ? "feet" : u == FileDepthUnit::TenthInch ? "tenths of an inch" : "meter";
}

bool isDepth(FileDepthUnit u) {
    return u == FileDepthUnit::Meter || u == FileDepthUnit::Feet || u == FileDepthUnit::TenthInch;
}

} // namespace

// Only one pair of brackets is removed. " [ft] " becomes "FT" and so Feet, "(.1in)" gives
// TenthInch, "[]" ends up empty and gives None, and "[[M]]" leaves "[M]" and gives Other.
FileDepthUnit depthUnitOf(std::string_view unit) {
    std::string_view u = trim(unit);
    if (u.size() >= 2 && ((u.front() == '[' && u.back() == ']') || (u.front() == '(' && u.back() == ')')))
        u = trim(u.substr(1, u.size() - 2));
    if (u.empty()) return FileDepthUnit::None;
    const std::string upper = toUpperAscii(u);
    if (oneOf(upper, kMeter)) return FileDepthUnit::Meter;
    if (oneOf(upper, kFeet)) return FileDepthUnit::Feet;
    if (upper == ".1IN" || upper == "0.1IN") return FileDepthUnit::TenthInch;
    // Time is checked after the depth tables. "MIN" is Time, while a text found in no table, such
    // as "KM", is Other.
    if (oneOf(upper, kTime)) return FileDepthUnit::Time;
    return FileDepthUnit::Other;
}

// TenthInch counts as differing whatever the log's units, so it is always converted. None, Time
// and Other never differ, so they keep a factor of 1.
bool DepthConversion::differs() const {
    return (file.unit == FileDepthUnit::Meter && log == DepthUnits::Feet) ||
           (file.unit == FileDepthUnit::Feet && log == DepthUnits::Meter) ||
           file.unit == FileDepthUnit::TenthInch;
}

double DepthConversion::factor() const {
    if (!differs()) return 1;
    // Ten tenths of an inch make an inch of 0.0254 m, and 120 make a foot. So 1200 (.1IN) becomes
    // 3.048 m or 10 ft.
    if (file.unit == FileDepthUnit::TenthInch) return log == DepthUnits::Meter ? 0.00254 : 1.0 / 120;
    // Reached only when differs() holds, so Feet here means a log in metres. Going the other way,
    // 100 m becomes about 328.08 ft.
    return file.unit == FileDepthUnit::Feet ? kFoot : 1 / kFoot;
}

std::string DepthConversion::mismatch() const {
    return std::string("The depths of this file are in ") + fileUnitText(file.unit) + " (" + file.written +
           "), the depths of the log in " + unitsText(log) + ".";
}

std::string DepthConversion::question() const {
    const char* how = file.unit == FileDepthUnit::TenthInch
                          ? (log == DepthUnits::Meter ? "\xC3\x97 0.00254" : "\xC3\xB7 120")
                      : file.unit == FileDepthUnit::Feet ? "\xC3\x97 0.3048"
                                                         : "\xC3\xB7 0.3048";
    return mismatch() + "\nConvert the depths to " + unitsText(log) + " (" + how +
           ") and import? No cancels the import.";
}

// Index "TIME" with unit "s" gives "TIME (s)". An empty index gives "(s)", and an empty unit gives
// just "TIME".
std::string indexedByTimeMessage(std::string_view index, std::string_view unit) {
    std::string detail = std::string(trim(index));
    if (!trim(unit).empty()) detail += (detail.empty() ? "" : " ") + ("(" + std::string(trim(unit)) + ")");
    return std::string(kIndexedByTime) + "\nIts index " + detail +
           " holds times; only files indexed by depth can be imported.";
}

std::string unknownDepthUnitMessage(std::string_view unit) {
    return std::string(kUnknownDepthUnit) + "\nIts depth unit is " + std::string(trim(unit)) +
           "; depths in metres (M), feet (F, FT) or tenths of an inch (.1IN) can be imported.";
}

// A known depth name wins whatever its unit. "INDEX" needs a depth unit. A first curve such as "D"
// with unit M is a depth, but "TIME" with unit M is not.
bool isDepthIndex(std::string_view mnemonic, std::string_view unit, bool firstCurve) {
    const std::string m = toUpperAscii(trim(mnemonic));
    if (oneOf(m, kDepthNames)) return true;
    const FileDepthUnit u = depthUnitOf(unit);
    const bool depthUnit = isDepth(u);
    return depthUnit && (m == "INDEX" || (firstCurve && !oneOf(m, kTimeNames)));
}

// Either the name or the unit is enough. "DEPT" with unit S is therefore both a depth index and a
// time index.
bool isTimeIndex(std::string_view mnemonic, std::string_view unit) {
    return oneOf(toUpperAscii(trim(mnemonic)), kTimeNames) || depthUnitOf(unit) == FileDepthUnit::Time;
}

// The unit of STRT comes first. The column's unit is used only when STRT's is blank and depthCurve
// is in range; otherwise `written` stays empty and the unit is None.
FileDepth lasDepthUnit(const las::Header& h, int depthCurve) {
    std::string_view written = trim(h.startUnit);
    if (written.empty() && depthCurve >= 0 && std::size_t(depthCurve) < h.curves.size())
        written = trim(h.curves[std::size_t(depthCurve)].unit);
    return FileDepth{depthUnitOf(written), std::string(written)};
}

bool lasIndexedByTime(const las::Header& h) {
    // A time unit on STRT is enough by itself, whatever the first curve is named.
    if (depthUnitOf(h.startUnit) == FileDepthUnit::Time) return true;
    return !h.curves.empty() && isTimeIndex(h.curves[0].mnemonic, h.curves[0].unit);
}

std::string lasIndexedByTimeMessage(const las::Header& h) {
    // A header without curves names STRT as its index.
    if (h.curves.empty()) return indexedByTimeMessage("STRT", h.startUnit);
    const las::CurveLine& index = h.curves[0];
    // The first curve's unit, falling back to STRT's when the curve has none.
    return indexedByTimeMessage(index.mnemonic, index.unit.empty() ? h.startUnit : index.unit);
}

// "DEPTH (ft)" yields the words DEPTH and ft; the text between them is " (" and DEPTH is a depth
// name, so the result is Feet, written "ft". In "DEPT_FT" the underscore is no letter, so DEPT and
// FT are separate words.
FileDepth depthUnitNamedIn(std::string_view text) {
    FileDepth named, meters, feet;
    std::size_t lineStart = 0;
    // The loop stops at the end of the first line that holds a joined pair. The break inside it
    // only leaves that line.
    while (lineStart < text.size() && named.unit == FileDepthUnit::None) {
        std::size_t lineEnd = text.find_first_of("\r\n", lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = text.size();
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        // For "\r\n" this steps onto the '\n', which reads as an empty line and finds nothing.
        lineStart = lineEnd + 1;

        // The words of the line (runs of letters) and what lies between them.
        std::string_view prev;
        // This starts at 0, so the text before a line's first word becomes `between`; prev is
        // still empty there, so that word can never count as joined.
        std::size_t prevEnd = 0;
        for (std::size_t i = 0; i < line.size();) {
            if (!isLetter(line[i])) {
                ++i;
                continue;
            }
            std::size_t e = i;
            while (e < line.size() && isLetter(line[e]))
                ++e;
            const std::string_view word = line.substr(i, e - i);
            const std::string upper = toUpperAscii(word);
            const FileDepthUnit u = oneOf(upper, kMeter)  ? FileDepthUnit::Meter
                                    : oneOf(upper, kFeet) ? FileDepthUnit::Feet
                                                          : FileDepthUnit::None;
            if (u != FileDepthUnit::None) {
                const std::string_view between = line.substr(prevEnd, i - prevEnd);
                // Only separators may stand between the depth name and the unit. "DEPTH M" is
                // joined, but "DEPTH 1 M" is not, because of the digit.
                const bool joined = !prev.empty() && oneOf(toUpperAscii(prev), kDepthNames) &&
                                    std::all_of(between.begin(), between.end(), [](char c) {
                                        return isBlank(c) || c == '(' || c == '[' || c == '.' || c == '_' ||
                                               c == ':' || c == '=' || c == ',' || c == '-' || c == '/';
                                    });
                if (joined) {
                    named = FileDepth{u, std::string(word)};
                    break;
                }
                // Only the spelt-out names count on their own: a lone M or F
                // is too often something else.
                if (upper.size() > 2)
                    (u == FileDepthUnit::Meter ? meters : feet) = FileDepth{u, std::string(word)};
            }
            // prev moves on with every word. In "DEPTH IN FT" the prev of FT is IN, so FT is not
            // joined, and being two letters it does not count on its own either.
            prev = word;
            prevEnd = e;
            i = e;
        }
    }
    // A joined pair wins. Otherwise a lone unit word counts only when just one kind was seen, so
    // lone meters and feet together give an empty FileDepth.
    if (named.unit != FileDepthUnit::None) return named;
    if (meters.unit != FileDepthUnit::None && feet.unit == FileDepthUnit::None) return meters;
    if (feet.unit != FileDepthUnit::None && meters.unit == FileDepthUnit::None) return feet;
    return {};
}

} // namespace vt::import
