/*
 * Reads the data sets of a LAS file in one pass and turns their rows into depth items in the log's
 * units. Each '~' line resets the reader's state and says which kind of set and which role
 * (parameter, definition, data) the lines after it have; definition lines collect columns,
 * parameter lines collect unit and value, and data lines go through the Plan made when the data
 * section opened. ~Version and ~Well lines set the delimiter, the null value and the STRT unit. A
 * set's definition must come before its data, because the Plan is built from the columns already
 * collected.
 */
#include "import/las_items.h"

#include <algorithm>
#include <map>
#include <optional>

#include "import/depth_units.h"
#include "import/las_reader.h"
#include "import/text_stream.h"
#include "wellfile/file_names.h"
#include "wellfile/numbers.h"

namespace vt::import {
namespace {

using depthitems::DepthItem;
using depthitems::ItemKind;

enum class SetKind { None, Tops, Core, Test, Markers };
enum class Role { Parameter, Definition, Data };

struct Column {
    std::string mnemonic; // upper case
    std::string unit;
};

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// "~Tops_Data[2] | Tops_Definition[2]": the section's name in upper case
// and the definition it names after '|'.
struct SectionLine {
    std::string name, association;
};
// The caller passes a line that holds '~'. The name is cut at its first blank, so "~Tops_Data[2] |
// Tops_Definition[2]" gives the name "TOPS_DATA[2]" and the association "TOPS_DEFINITION[2]".
SectionLine sectionLine(std::string_view t) {
    t.remove_prefix(t.find('~') + 1);
    const auto bar = t.find('|');
    SectionLine s;
    std::string_view name = trimmed(t.substr(0, bar));
    name = name.substr(0, name.find_first_of(" \t"));
    s.name = toUpperAscii(name);
    if (bar != std::string_view::npos) {
        std::string_view a = trimmed(t.substr(bar + 1));
        s.association = toUpperAscii(a.substr(0, a.find_first_of(" \t")));
    }
    return s;
}

// The data set a section belongs to, its role, and the key of its
// definition ("TOPS_DEFINITION", "CORE_DEFINITION[1]").
struct SectionOf {
    SetKind kind = SetKind::None;
    Role role = Role::Data;
    std::string definition;
};
// Example: "CORE_DATA[1]" with no association has the index "[1]" and the base "CORE_DATA", which
// becomes "CORE", so the kind is Core and the definition is "CORE_DEFINITION[1]". A definition
// section keys itself by its own full name, so that key matches the one its data section builds.
SectionOf sectionOf(const SectionLine& s) {
    std::string base = s.name, index;
    if (const auto b = base.find('['); b != std::string::npos) {
        index = base.substr(b);
        base.erase(b);
    }
    SectionOf r;
    auto ends = [&](std::string_view suffix) {
        if (base.size() < suffix.size() ||
            base.compare(base.size() - suffix.size(), suffix.size(), suffix) != 0)
            return false;
        base.erase(base.size() - suffix.size());
        return true;
    };
    if (ends("_PARAMETER"))
        r.role = Role::Parameter;
    else if (ends("_DEFINITION"))
        r.role = Role::Definition;
    else {
        // A name without a known suffix ("TOPS", "CORE[1]") counts as a data section.
        ends("_DATA");
        r.role = Role::Data;
    }
    if (base == "TOPS")
        r.kind = SetKind::Tops;
    else if (base == "CORE")
        r.kind = SetKind::Core;
    else if (base == "TEST")
        r.kind = SetKind::Test;
    else if (base == "MARKERS")
        r.kind = SetKind::Markers;
    r.definition =
        r.role == Role::Data && !s.association.empty() ? s.association : base + "_DEFINITION" + index;
    if (r.role == Role::Definition) r.definition = s.name;
    return r;
}

// Splits a data line by the file's delimiter; quotes keep delimiters and are
// dropped. A blank delimiter takes runs of blanks as one.
std::vector<std::string> splitValues(std::string_view line, char delimiter) {
    std::vector<std::string> out;
    std::string cur;
    bool quote = false, any = false;
    const bool blank = delimiter == ' ';
    for (char c : line) {
        if (c == '"') {
            quote = !quote;
            any = true;
            continue;
        }
        const bool isDelimiter = !quote && (blank ? (c == ' ' || c == '\t') : c == delimiter);
        if (isDelimiter) {
            if (blank && !any) continue;
            out.push_back(std::string(trimmed(cur)));
            cur.clear();
            any = false;
            continue;
        }
        cur += c;
        any = true;
    }
    if (any || !blank) out.push_back(std::string(trimmed(cur)));
    return out;
}

// The names are tried in order of preference, and the first name found wins, wherever its column
// stands. For tops with the columns TOP and TOPT, TOPT's index is returned.
int columnOf(const std::vector<Column>& cols, std::initializer_list<std::string_view> names) {
    for (std::string_view n : names)
        for (std::size_t i = 0; i < cols.size(); ++i)
            if (cols[i].mnemonic == n) return int(i);
    return -1;
}

// A missing column, a value without digits, or a value equal to the file's NULL (an exact compare)
// all read as no number.
std::optional<double> number(const std::vector<std::string>& values, int col, double nullValue,
                             bool hasNull) {
    if (col < 0 || std::size_t(col) >= values.size()) return std::nullopt;
    const LeadingNumber n = scanLeadingNumber(values[std::size_t(col)], true);
    if (!n.digits() || (hasNull && n.value == nullValue)) return std::nullopt;
    return n.value;
}

class ItemReader {
public:
    ItemReader(DepthUnits logUnits, bool convert, LasItems& out)
        : logUnits_(logUnits), convert_(convert), out_(out) {}

    void read(LineReader& lines) {
        std::string line;
        SectionOf sec;
        std::vector<Column>* definition = nullptr;
        std::map<std::string, std::string>* parameters = nullptr;
        Plan plan;
        while (lines.next(line)) {
            const std::string_view t = trimmed(line);
            if (t.empty() || t[0] == '#') continue;
            if (t[0] == '~') {
                sec = sectionOf(sectionLine(t));
                plan = Plan{};
                definition = nullptr;
                parameters = nullptr;
                // Only the first letter after '~' is tested, so any section starting with V or W
                // feeds DLM, NULL and STRT, even when its set kind is None.
                const std::string upper = toUpperAscii(t.substr(1, 1));
                inVersionOrWell_ = upper == "V" || upper == "W";
                if (sec.kind == SetKind::None) continue;
                if (sec.role == Role::Definition)
                    definition = &definitions_[sec.definition];
                else if (sec.role == Role::Parameter)
                    parameters = &parameters_[sectionLine(t).name];
                else
                    plan = planFor(sec.kind, definitions_[sec.definition]);
                continue;
            }
            const las::HeaderLine hl = las::splitHeaderLine(t);
            if (inVersionOrWell_) {
                const std::string mnem = toUpperAscii(hl.mnemonic);
                if (mnem == "DLM") {
                    const std::string v = toUpperAscii(hl.value);
                    delimiter_ = v == "COMMA" ? ',' : v == "TAB" ? '\t' : ' ';
                } else if (mnem == "NULL") {
                    const LeadingNumber n = scanLeadingNumber(hl.value, true);
                    hasNull_ = n.digits();
                    nullValue_ = n.value;
                } else if (mnem == "STRT" && startUnit_.empty()) {
                    startUnit_ = std::string(hl.unit);
                }
                continue;
            }
            if (sec.kind == SetKind::None) continue;
            if (definition)
                definition->push_back({toUpperAscii(hl.mnemonic), std::string(hl.unit)});
            else if (parameters)
                (*parameters)[toUpperAscii(hl.mnemonic)] =
                    std::string(hl.unit) + "\n" + std::string(hl.value);
            else if (plan.usable)
                row(plan, splitValues(t, delimiter_));
        }
        // Tests known by their parameters alone: each ~Test_Parameter[n] with STRT and STOP.
        for (const auto& [name, params] : parameters_) {
            // Parameter-only tests are skipped as a whole once any test data set had both top and
            // base columns (testsByColumns_, set in planFor), so the same tests do not come in
            // twice.
            if (sectionOf({name, {}}).kind != SetKind::Test || testsByColumns_) continue;
            const auto strt = params.find("STRT"), stop = params.find("STOP");
            if (strt == params.end() || stop == params.end()) continue;
            const auto unitOf = [](const std::string& v) { return v.substr(0, v.find('\n')); };
            const auto valueOf = [](const std::string& v) { return v.substr(v.find('\n') + 1); };
            // The factor comes from STRT's unit and is also applied to STOP.
            const std::optional<double> f = factorFor(unitOf(strt->second), "Test");
            if (!f) continue;
            const LeadingNumber a = scanLeadingNumber(valueOf(strt->second), true);
            const LeadingNumber b = scanLeadingNumber(valueOf(stop->second), true);
            if (!a.digits() || !b.digits()) {
                ++out_.unreadable;
                continue;
            }
            DepthItem item;
            item.kind = ItemKind::Dst;
            item.top = a.value * *f;
            item.base = b.value * *f;
            out_.items.push_back(item);
        }
    }

private:
    struct Plan {
        bool usable = false;
        SetKind kind = SetKind::None;
        int top = -1, base = -1, recovered = -1, name = -1;
        double factor = 1;
    };

    // The factor that brings a data set's depths to the log's, or none when
    // the set is passed over (unknown unit, or units to convert unasked).
    std::optional<double> factorFor(std::string unit, std::string_view set) {
        if (trimmed(unit).empty()) unit = startUnit_;
        const FileDepthUnit u = depthUnitOf(unit);
        // When depthUnitOf gives None, the depths are taken unscaled.
        if (u == FileDepthUnit::None) return 1.0;
        if (u != FileDepthUnit::Meter && u != FileDepthUnit::Feet) {
            out_.notes.push_back("The " + std::string(set) + " data set was passed over: its depths are in " +
                                 importedTextToUtf8(unit) + ", not metres or feet.");
            return std::nullopt;
        }
        const DepthConversion c{FileDepth{u, unit}, logUnits_};
        if (c.differs() && !convert_) {
            out_.depthMismatch = c.mismatch();
            out_.depthQuestion = c.question();
            return std::nullopt;
        }
        return c.factor();
    }

    // The Plan is usable only when the columns the kind needs are found and the top column's unit
    // gives a factor. Base and recovered are scaled by that same factor.
    Plan planFor(SetKind kind, const std::vector<Column>& cols) {
        Plan p;
        p.kind = kind;
        switch (kind) {
        case SetKind::Tops:
            p.top = columnOf(cols, {"TOPT", "TOP", "TOPS", "DEPT", "DEPTH", "MD"});
            p.name = columnOf(cols, {"TOPN", "NAME", "TOPNAME", "FORM", "FORMATION"});
            break;
        case SetKind::Core:
            p.top = columnOf(cols, {"CORET", "CTOP", "C_TOP", "TOP"});
            p.base = columnOf(cols, {"COREB", "CBOT", "C_BOT", "C_BASE", "BASE"});
            p.recovered = columnOf(cols, {"CORER", "CREC", "C_RC", "RECOV"});
            break;
        case SetKind::Test:
            p.top = columnOf(cols, {"DTOP", "TTOP", "T_TOP", "TOP"});
            p.base = columnOf(cols, {"DBOT", "TBOT", "T_BOT", "BASE"});
            // This flag is set as soon as both columns exist, even when the set is later passed
            // over for its unit.
            if (p.top >= 0 && p.base >= 0) testsByColumns_ = true;
            break;
        case SetKind::Markers:
            p.top = columnOf(cols, {"MRKT"});
            p.base = columnOf(cols, {"MRKB"});
            p.name = columnOf(cols, {"MRKK"});
            break;
        case SetKind::None:
            break;
        }
        // Tops need a depth and a name; cores, tests and markers need a top and a base. A marker's
        // kind column (MRKK) is checked only per row.
        const bool complete = p.top >= 0 && (kind == SetKind::Tops ? p.name >= 0 : p.base >= 0);
        if (!complete) return p;
        const char* setName = kind == SetKind::Tops   ? "Tops"
                              : kind == SetKind::Core ? "Core"
                              : kind == SetKind::Test ? "Test"
                                                      : "Markers";
        const std::optional<double> f = factorFor(cols[std::size_t(p.top)].unit, setName);
        if (!f) return p;
        p.factor = *f;
        p.usable = true;
        return p;
    }

    // Rows whose depth cannot be read are counted in `unreadable` and dropped, never stored with a
    // guessed depth. A top is a point, so its base equals its top.
    void row(const Plan& p, const std::vector<std::string>& values) {
        const auto top = number(values, p.top, nullValue_, hasNull_);
        if (!top) {
            ++out_.unreadable;
            return;
        }
        DepthItem item;
        item.top = *top * p.factor;
        item.base = item.top;
        if (p.kind == SetKind::Tops) {
            item.kind = ItemKind::FormationTop;
            // A row too short for the name column gets an empty name rather than being dropped.
            item.name =
                importedTextToUtf8(values.size() > std::size_t(p.name) ? values[std::size_t(p.name)] : "");
            out_.items.push_back(std::move(item));
            return;
        }
        const auto base = number(values, p.base, nullValue_, hasNull_);
        if (!base) {
            ++out_.unreadable;
            return;
        }
        item.base = *base * p.factor;
        if (p.kind == SetKind::Markers) {
            const std::string kind =
                p.name >= 0 && std::size_t(p.name) < values.size() ? values[std::size_t(p.name)] : "";
            bool known = false;
            // The match ignores case and the loop does not stop early, so if two kind names match,
            // the later kind wins. A row whose kind matches none is counted as unreadable.
            for (int k = int(ItemKind::Slide); k <= int(ItemKind::PriftedInterval); ++k)
                if (equalsNoCase(depthitems::kindName(ItemKind(k)), kind)) {
                    item.kind = ItemKind(k);
                    known = true;
                }
            if (!known) {
                ++out_.unreadable;
                return;
            }
            // For kinds that are not intervals the base is put back to the top, whatever the MRKB
            // column held.
            if (!depthitems::isInterval(item.kind)) item.base = item.top;
        } else if (p.kind == SetKind::Core) {
            item.kind = ItemKind::Core;
            const auto rec = number(values, p.recovered, nullValue_, hasNull_);
            // Without a readable recovered length the whole core counts as recovered. Example: top
            // 1000 and base 1009.5 give 9.5, rounded by roundHalfAway(…, 6).
            item.recovered = rec ? *rec * p.factor : roundHalfAway(item.base - item.top, 6);
        } else {
            item.kind = ItemKind::Dst;
        }
        out_.items.push_back(std::move(item));
    }

    DepthUnits logUnits_;
    bool convert_;
    LasItems& out_;
    // Starts blank until a DLM line names COMMA or TAB; any other DLM value also leaves it blank.
    char delimiter_ = ' ';
    bool hasNull_ = false;
    double nullValue_ = 0;
    std::string startUnit_;
    bool inVersionOrWell_ = false;
    // Set by planFor when a test data set has both top and base columns; it makes the
    // parameter-only tests be skipped after the reading.
    bool testsByColumns_ = false;
    // Column lists keyed by definition name ("TOPS_DEFINITION", "CORE_DEFINITION[1]"), filled by
    // definition sections and read when a data section opens.
    std::map<std::string, std::vector<Column>> definitions_;
    std::map<std::string, std::map<std::string, std::string>> parameters_;
};

} // namespace

// The reader fills `out` as it goes and is dropped after one pass; a file that cannot be read
// throws before any items are returned.
LasItems readLasItems(const std::filesystem::path& file, DepthUnits logUnits, bool convertDepth) {
    LasItems out;
    TextStream in(file);
    LineReader lines(in);
    ItemReader(logUnits, convertDepth, out).read(lines);
    return out;
}

} // namespace vt::import
