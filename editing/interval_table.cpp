/*
 * Turns a delimited text table of intervals (top, base, lithology, optional percent, description)
 * into lithology half rows and description labels. readIntervalTable parses and checks each line
 * and throws IntervalTableError with the line number. Lithology names resolve to menu codes
 * through lithologyCodeOf, and an unknown name gets suggestions from closestLithologies.
 * planIntervals then merges rows with the same rounded interval, spreads each group's shares over
 * its half rows and places one label per described group. It only puts records into the EditBatch,
 * so any refused row leaves the batch uncommitted by this code.
 */
#include "editing/interval_table.h"

#include <cmath>
#include <map>

#include "editing/symbol_edits.h"
#include "editing/text_editor.h"
#include "editing/text_edits.h"
#include "wellfile/file_names.h"
#include "wellfile/numbers.h"
#include "wellfile/symbol_vocabulary.h"
#include "wellfile/text_fields.h"

namespace vt::editing {

IntervalTableError::IntervalTableError(int line, const std::string& what)
    : std::runtime_error("line " + std::to_string(line) + ": " + what), line_(line) {}

namespace {

constexpr int kHighestMenuLithology = 42;

// Only spaces and tabs count as blanks; a trailing carriage return is removed by the caller.
std::string trimmed(std::string_view s) {
    std::size_t a = 0, e = s.size();
    while (a < e && (s[a] == ' ' || s[a] == '\t'))
        ++a;
    while (e > a && (s[e - 1] == ' ' || s[e - 1] == '\t'))
        --e;
    return std::string(s.substr(a, e - a));
}

// Splits a line at the separator outside quotes. A field that begins with a
// quote (after blanks) is quoted and loses its quotes; a quote inside an
// unquoted field is an ordinary character.
std::vector<std::string> splitFields(std::string_view line, char sep, int lineNo) {
    // Starts with one empty field, so a line without a separator gives one field.
    std::vector<std::string> out(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                out.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                out.back() += c;
            }
        } else if (c == '"' && trimmed(out.back()).empty()) {
            out.back().clear();
            quoted = true;
        } else if (c == sep) {
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    if (quoted) throw IntervalTableError(lineNo, "a quote is not closed");
    return out;
}

std::optional<double> numberField(std::string_view field, char sep) {
    std::string t = trimmed(field);
    // A table written with semicolons comes from a desktop that writes decimal commas.
    if (sep == ';' && t.find('.') == std::string::npos)
        for (char& c : t)
            if (c == ',') c = '.';
    return parseNumber(t);
}

std::optional<double> percentField(std::string_view field, char sep) {
    std::string t = trimmed(field);
    // "40 %" gives 40.
    if (!t.empty() && t.back() == '%') t = trimmed(std::string_view(t).substr(0, t.size() - 1));
    return numberField(t, sep);
}

char separatorOf(std::string_view firstLine, int lineNo) {
    const auto bySemicolon = splitFields(firstLine, ';', lineNo);
    if (bySemicolon.size() >= 3) {
        const std::string first = trimmed(bySemicolon[0]);
        // Semicolons win only when they give at least three fields and the first field is a number
        // or holds no comma. "1200,5;1210;Sand" thus gives ';', while "1200,1210,Sand" splits into
        // one field and falls back to ','.
        if (numberField(first, ';') || first.find(',') == std::string::npos) return ';';
    }
    return ',';
}

std::string depthText(double d) {
    // Rounding to six decimals first keeps float noise out of messages, so a depth computed as
    // 1200.2499999999 prints as 1200.25.
    return shortestNumber(roundHalfAway(d, 6));
}

// Lines of a description at 8 points in the description column, and their height.
int estimatedHeightTwips(std::string_view text) {
    constexpr int kLineTwips = 210, kCharsPerLine = 34;
    int lines = 1, column = 0;
    for (char c : text) {
        // UTF-8 continuation bytes are skipped, so each character counts once.
        if ((std::uint8_t(c) & 0xC0) == 0x80) continue;
        // The 35th character of a line wraps and starts the next line at column 1. 70 plain
        // characters wrap at characters 35 and 69, which makes 3 lines, or 630 twips.
        if (c == '\n' || ++column > kCharsPerLine) {
            ++lines;
            column = c == '\n' ? 0 : 1;
        }
    }
    return lines * kLineTwips;
}

// The words of a tool's status text after its family ("Lithology:  Lime. Mud").
std::string_view statusWords(std::string_view description) {
    const std::size_t colon = description.find(':');
    return colon == std::string_view::npos ? description : description.substr(colon + 1);
}

std::size_t editDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // A single row is kept; diagonal holds the previous row's value at j-1. "SAND" against
        // "SAN" gives 1.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

} // namespace

std::optional<int> lithologyCodeOf(std::string_view field) {
    const std::string t = trimmed(field);
    if (t.empty()) return std::nullopt;
    // A number outside 1 to 42 is refused at once and is not tried as a name.
    if (auto n = parseInteger(t)) {
        if (*n >= 1 && *n <= kHighestMenuLithology) return int(*n);
        return std::nullopt;
    }
    for (int code = 1; code <= kHighestMenuLithology; ++code) {
        const SymbolEntry* e = findSymbol(SymbolFamily::Lithology, code);
        // Case is ignored. The first code whose caption, non-empty name or status words match
        // wins.
        if (e && (equalsNoCase(e->caption, t) || (!e->name.empty() && equalsNoCase(e->name, t)) ||
                  equalsNoCase(trimmed(statusWords(e->description)), t)))
            return code;
    }
    return std::nullopt;
}

std::vector<std::string> closestLithologies(std::string_view field, std::size_t count) {
    const std::string t = toUpperAscii(trimmed(field));
    struct Scored {
        std::size_t score;
        int code;
        std::string caption;
    };
    std::vector<Scored> all;
    for (int code = 1; code <= kHighestMenuLithology; ++code) {
        const SymbolEntry* e = findSymbol(SymbolFamily::Lithology, code);
        if (!e || e->name.empty()) continue; // the erase tool is no rock
        std::size_t best = std::string::npos;
        for (std::string_view n : {e->caption, e->name}) {
            const std::string low = toUpperAscii(n);
            // A name that holds the typed word whole ("limestone" in "limestone mud")
            // is nearer than any spelling slip.
            const std::size_t score = low.find(t) != std::string::npos ? 0 : 1 + editDistance(low, t);
            best = std::min(best, score);
        }
        all.push_back({best, code, std::string(e->caption)});
    }
    // The sort is stable, so names with equal scores keep their code order.
    std::stable_sort(all.begin(), all.end(),
                     [](const Scored& a, const Scored& b) { return a.score < b.score; });
    std::vector<std::string> out;
    for (std::size_t i = 0; i < all.size() && out.size() < count; ++i)
        out.push_back(all[i].caption);
    return out;
}

std::vector<IntervalRow> readIntervalTable(std::string_view text) {
    // A leading UTF-8 byte order mark is skipped.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<IntervalRow> rows;
    std::optional<char> sep;
    int lineNo = 0;
    bool firstLine = true;
    std::size_t pos = 0;
    // Using <= lets a last line without a newline be read. Blank lines are skipped but still
    // counted, so error line numbers match the file.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (trimmed(line).empty()) {
            if (end == text.size()) break;
            continue;
        }
        // The separator is chosen once, from the first non-blank line, and used for the whole
        // table.
        if (!sep) sep = separatorOf(line, lineNo);
        const auto f = splitFields(line, *sep, lineNo);
        // Only the first non-blank line can be a header, and only when its first field is not a
        // number.
        const bool header = firstLine && !numberField(f[0], *sep);
        firstLine = false;
        if (header) continue;
        if (f.size() < 3) throw IntervalTableError(lineNo, "give top, base and lithology");
        IntervalRow r;
        r.line = lineNo;
        const auto top = numberField(f[0], *sep), base = numberField(f[1], *sep);
        if (!top) throw IntervalTableError(lineNo, "the top \"" + trimmed(f[0]) + "\" is not a number");
        if (!base) throw IntervalTableError(lineNo, "the base \"" + trimmed(f[1]) + "\" is not a number");
        r.top = *top;
        r.base = *base;
        // The negated test also refuses a NaN base or top.
        if (!(r.base > r.top)) throw IntervalTableError(lineNo, "the base must lie below the top");
        const auto litho = lithologyCodeOf(f[2]);
        if (!litho) {
            std::string names;
            for (const std::string& n : closestLithologies(f[2], 3))
                names += (names.empty() ? "\"" : ", \"") + n + "\"";
            throw IntervalTableError(lineNo, "no lithology is called \"" + trimmed(f[2]) +
                                                 "\"; the closest are " + names);
        }
        r.lithology = *litho;
        std::size_t descFrom = 3;
        if (f.size() > 3) {
            // A fourth field that reads as a number is the percent. Otherwise that field starts
            // the description, unless it is blank and more fields follow.
            if (auto p = percentField(f[3], *sep)) {
                if (!(*p > 0 && *p <= 100)) throw IntervalTableError(lineNo, "the percent must be 1 to 100");
                r.percent = *p;
                descFrom = 4;
            } else if (trimmed(f[3]).empty() && f.size() > 4) {
                descFrom = 4; // an empty percent column
            }
        }
        std::string desc;
        for (std::size_t i = descFrom; i < f.size(); ++i) {
            // Unquoted separators inside a description are put back. "1200,1210,Sand,fine, grey"
            // gives the description "fine, grey".
            if (i > descFrom) desc += *sep;
            desc += f[i];
        }
        r.description = trimmed(desc);
        rows.push_back(std::move(r));
        if (end == text.size()) break;
    }
    if (rows.empty()) throw IntervalTableError(lineNo == 0 ? 1 : lineNo, "the table holds no intervals");
    return rows;
}

IntervalImport planIntervals(EditBatch& b, const std::vector<IntervalRow>& rows) {
    const WellModel& m = b.model();
    const double S = m.start(), E = m.stop(), D = m.step;
    struct Share {
        int lithology;
        double percent;
    };
    struct Group {
        std::int64_t from, to; // half rows, to excluded
        int line;
        double top, base;
        std::vector<Share> shares;
        double total = 0;
        std::string description;
        int descriptionLine = 0;
    };
    std::vector<Group> groups;
    std::map<std::pair<std::int64_t, std::int64_t>, std::size_t> byInterval;

    for (const IntervalRow& r : rows) {
        if (!(r.top >= S && r.base <= E && r.base > r.top))
            throw IntervalTableError(r.line, "the interval " + depthText(r.top) + "-" + depthText(r.base) +
                                                 " lies outside the log (" + depthText(S) + " to " +
                                                 depthText(E) + ")");
        // Depths are rounded to the nearest half row. With start 1000 and step 0.5, a top of
        // 1200.3 gives half row 801 and a base of 1201 gives 804, so the group covers 1200.25 to
        // 1201.
        const auto from = std::int64_t(std::floor((r.top - S) * 2 / D + 0.5));
        const auto to = std::int64_t(std::floor((r.base - S) * 2 / D + 0.5));
        if (to <= from)
            throw IntervalTableError(r.line, "the interval " + depthText(r.top) + "-" + depthText(r.base) +
                                                 " is thinner than half a depth step");
        // Rows rounding to the same pair of half rows form one group, which is how several
        // lithologies share one interval.
        auto [it, fresh] = byInterval.emplace(std::make_pair(from, to), groups.size());
        if (fresh)
            groups.push_back(
                {from, to, r.line, S + double(from) * D / 2, S + double(to) * D / 2, {}, 0, {}, 0});
        Group& g = groups[it->second];
        const double p = r.percent.value_or(100);
        g.total += p;
        // The small tolerance lets shares such as 33.3, 33.3 and 33.4 pass despite float sums.
        if (g.total > 100 + 1e-9)
            throw IntervalTableError(r.line, "the lithologies of the interval " + depthText(g.top) + "-" +
                                                 depthText(g.base) + " add up to more than 100 percent");
        g.shares.push_back({r.lithology, p});
        if (!r.description.empty()) {
            if (!g.description.empty()) g.description += "; ";
            g.description += r.description;
            // Errors from placing the joined description point at the first row that gave a
            // description.
            if (!g.descriptionLine) g.descriptionLine = r.line;
        }
    }

    IntervalImport out;
    out.intervals = int(groups.size());
    for (const Group& g : groups) {
        // Each half row goes to the share that is most behind its due, so
        // the lithologies of an interval are mixed evenly and in proportion.
        std::vector<double> due(g.shares.size() + 1, 0);
        const double rest = 100 - g.total;
        for (std::int64_t h = g.from; h < g.to; ++h) {
            std::size_t pick = 0;
            for (std::size_t i = 0; i < due.size(); ++i) {
                due[i] += i < g.shares.size() ? g.shares[i].percent : rest;
                // Ties go to the earlier share. With 60 percent A and 40 percent B over 5 half
                // rows, the picks are A, B, A, B, A.
                if (due[i] > due[pick]) pick = i;
            }
            due[pick] -= 100;
            if (pick == g.shares.size()) continue; // the rest stays as it is
            // Even half rows are the upper half of row h/2; half row 801 is the lower half of row
            // 400.
            setLithologyAt(b, h / 2, h % 2 == 0 ? Half::Upper : Half::Lower, g.shares[pick].lithology);
            ++out.halfRows;
        }
        if (g.description.empty()) continue;
        TextLabel label;
        label.kind = TextKind::Lithology;
        label.text = g.description;
        label.fontSize = kTextSizes[0];
        label.leftTwips = int(kLithoTextLeft) * kTwipsPerPixel;
        label.widthTwips = int(kLithoTextWidth) * kTwipsPerPixel;
        // The height is estimated from the text as it will be shown, with the interval depths, not
        // from the description alone.
        label.heightTwips = estimatedHeightTwips(formatLithoText(float(g.top), float(g.base), g.description));
        const LithoInterval interval{float(g.top), float(g.base)};
        try {
            commitTextLabel(b, g.from / 2, 0, label,
                            [&](float, float) { return std::optional<LithoInterval>(interval); });
        } catch (const EditRefused& e) {
            // A refused label becomes a table error, so the caller handles a single kind of
            // failure for the whole import.
            throw IntervalTableError(g.descriptionLine, e.what());
        }
        ++out.descriptions;
    }
    return out;
}

} // namespace vt::editing
