/*
 * Writes one MySQL script for a wellfile. createScript opens the well log and, only when that
 * exists, core logs 1..15 whose header exists, then writes the comment header, the database drop
 * and create, the five shared code tables with their rows, and then, through one Script, first the
 * four tables and foreign keys of every log and only after all of them each log's rows. Script
 * fixes the curve columns once in its constructor, so tables() and rows() agree on column order.
 * Everything goes to one AtomicFile that is committed at the end.
 */
#include "export/sql_script.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <ctime>
#include <set>

#include "export/export_records.h"
#include "export/export_tables.h"
#include "export/export_text.h"
#include "wellfile/atomic_file.h"
#include "wellfile/curve_file.h"
#include "wellfile/file_io.h"
#include "wellfile/messages.h"
#include "wellfile/numbers.h"
#include "wellfile/text_fields.h"
#include "wellfile/wellfile.h"

namespace vt::exports {

using namespace exporttext;
namespace tb = exporttables;

namespace sqltext {

std::string literal(std::string_view stored) {
    std::string t(stored);
    // A leading '.' and the character after it are dropped, e.g. ".RWell" becomes "Well"; a lone
    // "." becomes empty.
    if (!t.empty() && t[0] == '.') t.erase(0, std::min<std::size_t>(2, t.size()));
    const std::string utf8 = trimBlanks(exporttext::lineText(t));
    std::string out = "'";
    // Doubling is done after trimming, so "O'Neil" becomes 'O''Neil'.
    for (char ch : utf8) {
        // MySQL reads a backslash as an escape and an apostrophe as the end:
        // both are doubled so no text can end the literal or run a statement.
        if (ch == '\'' || ch == '\\') out += ch;
        out += ch;
    }
    return out + "'";
}

std::string databaseName(std::string_view uwi) {
    // For example "100/01-02" gives "VT_1000102"; an empty identifier gives just "VT_".
    std::string name = "VT_";
    for (char c : uwi)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_') name += c;
    return name;
}

} // namespace sqltext

namespace {

// Only the first 61 entries of the curve list can become columns.
constexpr std::size_t kCurveLimit = 61;
// Every code the load check lets through must have a row, or a step holding
// it would break its foreign key.
constexpr int kLithologyCodes = 46;

// Indexed by lithology code; codes from 43 up to kLithologyCodes have no entry and are written
// with an empty description.
constexpr std::array<std::string_view, 43> kLithology = {
    " ",      "BREC",    "CG",       "SS",     "SLT",    "SH GY",    "SH BL",   "SH LT",   "SH DK",
    "SH COL", "CLST GY", "CLST COL", "BENT",   "CH LT",  "CH DK",    "MRL CAL", "MRL DOL", "LS M",
    "LS G",   "DOL P",   "DOL S",    "SID",    "ANHY P", "ANHY S",   "GYP",     "SALT",    "COAL",
    "COAL I", "IGN B",   "IGN A",    "TUFF",   "W TUFF", "META",     "KARST",   "NS",      "N/I",
    "Q",      "NS",      "UN",       "SH COL", "SH BRN", "CLST COL", "CLST BRN"};
// Rows 0..5 of OilStain; a step stores the record's oil stain value plus one, so a stored 0 refers
// to row 1.
constexpr std::array<std::string_view, 6> kOilStain = {" ", "NO", "DEAD", "QUEST", "SPOTTY", "LIVE"};

std::string num(std::int64_t v) {
    return signedInteger(v);
}

// The day is zero-padded to two digits and the month is one of the three-letter names below, in
// the server's local time.
std::string today() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return zeroPadded(tm.tm_mday, 2) + " " + months[tm.tm_mon] + " " + zeroPadded(tm.tm_year + 1900, 4);
}

// A curve column name: the extension without its dot, letters, digits and '_' only.
std::string columnName(std::string_view ext) {
    // At most 20 characters after the dot are read, then trimmed, e.g. ".GR" gives "GR"; an
    // extension that keeps no character gets no column.
    std::string name;
    for (char c : trimBlanks(ext.substr(std::min<std::size_t>(1, ext.size()), 20)))
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_') name += c;
    return name;
}

// A curve value the way the numbers of a step are written, or NULL when the
// file holds no finite number there.
std::string curveValue(float v) {
    // NaN and infinity become NULL; other values keep the number's shortest text, with a leading
    // space unless negative, so 12.5 gives " 12.5" and -3 gives "-3".
    if (!std::isfinite(v)) return "NULL";
    const std::string s = shortestSingle(v);
    return v < 0 ? s : " " + s;
}

struct Log {
    // Also the prefix of the log's table names.
    std::string name; // "WELL", "CORE1", ...
    WellModel model;
};

class Script {
public:
    Script(AtomicFile& out, const ExportCurveList& curves, bool lowPorosity)
        : out_(out), lowPorosity_(lowPorosity) {
        // selected_ keeps curve-list order, and that order fixes both the curve columns of _DB and
        // the value order of every row.
        for (std::size_t i = 0; i < curves.size() && i < kCurveLimit; ++i)
            if (curves[i].selected && !columnName(curves[i].extension).empty())
                selected_.push_back(curves[i].extension);
    }

    void line(std::string_view s) { out_ << s << kEol; }
    // A blank line holds a single space, not nothing.
    void blank() { line(" "); }

    // The column order of _DB must match the value order that rows() builds, field by field.
    void tables(const std::string& n) {
        line("CREATE TABLE " + n + "_LithoText(");
        line("    Ltext_ID int not null,");
        line("    Ltext_Desc TEXT,");
        line("    CONSTRAINT pk_" + n + "_Ltext PRIMARY KEY(LText_ID)");
        line(");");
        blank();
        line("CREATE TABLE " + n + "_EngText(");
        line("    ENGText_ID int not null,");
        line("    ENGText_Desc VARCHAR(128),");
        line("    CONSTRAINT pk_" + n + "_EngText PRIMARY KEY(ENGText_ID)");
        line(");");
        blank();
        line("CREATE TABLE " + n + "_XtraText(");
        line("    XText_ID int not null,");
        // An extra text holds up to 256 characters.
        line("    XText_Desc VARCHAR(256),");
        line("    CONSTRAINT pk_" + n + "_XtraText PRIMARY KEY(XText_ID)");
        line(");");
        blank();
        line("CREATE TABLE " + n + "_DB(");
        for (const char* c : {"Well_ID int,",
                              "Depth NUMERIC(16,2),",
                              "LithUpper_ID int null,",
                              "LithLower_ID int null,",
                              "Acc1Upper_ID int null,",
                              "Acc2Upper_ID int null,",
                              "Acc3Upper_ID int null,",
                              "Acc1Lower_ID int null,",
                              "Acc2Lower_ID int null,",
                              "Acc3Lower_ID int null,",
                              "Ltext_ID int null,",
                              "EngText0_ID int null,",
                              "EngText1_ID int null,",
                              "EngText2_ID int null,",
                              "EngText3_ID int null,",
                              "OS_ID int null,",
                              "Percent_Por_Upper int,",
                              "Percent_Por_Lower int,",
                              "PorosityType_ID int null,",
                              "GrainSizeUpper_ID int null,",
                              "GrainSizeLower_ID int null,",
                              "Sorting VARCHAR(1),",
                              "Roundness VARCHAR(1),",
                              "Sneider VARCHAR(5),",
                              "FormationTop VARCHAR(10),",
                              "XtraText_ID int null,"})
            line(std::string("    ") + c);
        // The curve columns come last, matching the curve values appended last to each row.
        for (const auto& ext : selected_)
            line("    " + columnName(ext) + "  NUMERIC(16,2),");
        line("    CONSTRAINT pk_" + n + "_WellID PRIMARY KEY(Well_ID)");
        line(");");
        blank();
        struct Key {
            const char* link;
            const char* kind;
            const char* column;
            std::string table;
            const char* ref;
        };
        // A key is named link + log name + kind, e.g. "lnk1" + "WELL" + "Litho" gives
        // "lnk1WELLLitho"; the link part keeps names apart where one kind repeats within a log.
        const Key keys[] = {
            {"lnk1", "Litho", "LithUpper_ID", "Lithology", "Lith_ID"},
            {"lnk2", "Litho", "LithLower_ID", "Lithology", "Lith_ID"},
            {"lnk3", "Acc", "Acc1Upper_ID", "Accessories", "Acc_ID"},
            {"lnk4", "Acc", "Acc2Upper_ID", "Accessories", "Acc_ID"},
            {"lnk5", "Acc", "Acc3Upper_ID", "Accessories", "Acc_ID"},
            {"lnk6", "Acc", "Acc1Lower_ID", "Accessories", "Acc_ID"},
            {"lnk7", "Acc", "Acc2Lower_ID", "Accessories", "Acc_ID"},
            {"lnk8", "Acc", "Acc3Lower_ID", "Accessories", "Acc_ID"},
            {"LNK9", "LText", "Ltext_ID", n + "_LithoText", "Ltext_ID"},
            {"LNK10", "EngText", "EngText0_ID", n + "_EngText", "ENGText_ID"},
            {"LNK11", "EngText", "EngText1_ID", n + "_EngText", "ENGText_ID"},
            {"LNK12", "EngText", "EngText2_ID", n + "_EngText", "ENGText_ID"},
            {"LNK13", "EngText", "EngText3_ID", n + "_EngText", "ENGText_ID"},
            {"LNK14", "OilStain", "OS_ID", "OilStain", "OS_ID"},
            {"LNK15", "PorType", "PorosityType_ID", "PorType", "Por_ID"},
            {"LNK16", "GrnSz", "GrainSizeUpper_ID", "GrainSize", "GrnSz_ID"},
            {"LNK17", "GrnSz", "GrainSizeLower_ID", "GrainSize", "GrnSz_ID"},
            {"LNK18", "XText", "XtraText_ID", n + "_XtraText", "XText_ID"},
        };
        for (const auto& k : keys) {
            line("ALTER TABLE " + n + "_DB ADD CONSTRAINT " + k.link + n + k.kind + " FOREIGN KEY (");
            line(std::string("  ") + k.column);
            line(") REFERENCES " + k.table + " (");
            line(std::string("  ") + k.ref);
            line(");");
            blank();
        }
    }

    void rows(const Log& log) {
        const WellModel& m = log.model;
        const std::string& n = log.name;
        const double start = m.header.startDepth();
        const double step = m.step;
        // A NaN step also fails !(step > 0), so it throws as well.
        if (!(step > 0) || !std::isfinite(step))
            throw IoError("The depth step of " + n + " cannot be determined");
        const std::int64_t steps = exportStepCount(m.paths, start, m.header.stopDepth(), step);

        // Row 0 of each text table: the steps without a text refer to it.
        line("INSERT INTO " + n + "_LithoText VALUES(0,'');");
        line("INSERT INTO " + n + "_EngText VALUES(0,'');");
        line("INSERT INTO " + n + "_XtraText VALUES(0,'');");
        blank();

        // One path per selected curve; a missing file leaves an empty path, so its column stays in
        // place and gets NULL in every row.
        std::vector<fs::path> files;
        for (const auto& ext : selected_) {
            const fs::path f = m.paths.file(ext);
            files.push_back(fileExists(f) ? f : fs::path());
        }
        // A text record that two steps point to is written once, or its key repeats.
        std::set<int> litho, eng, extra;
        // records supplies the texts that the step record's numbers refer to.
        ExportRecords records(m.paths);
        std::string s;
        forEachStep({start, step, 0, steps, &records, files}, [&](const ExportStep& st) {
            const DepthRecord& r = st.record;
            // Well_ID counts from 1 and is the primary key of _DB.
            const std::int64_t c = st.index + 1;
            s = "INSERT INTO " + n + "_DB VALUES(" + num(c) + "," + fixedNumber(st.depth, 2) + ",";
            for (Half h : {Half::Upper, Half::Lower})
                s += num(r.lithology(h)) + ",";
            for (Half h : {Half::Upper, Half::Lower})
                for (int slot = 1; slot <= 3; ++slot)
                    s += num(r.symbol(h, slot)) + ",";
            // A text row is written when first referred to, before the _DB row that refers to it,
            // so its foreign key finds a target.
            if (const int t = r.lithoText(); t > 0 && litho.insert(t).second)
                line("INSERT INTO " + n + "_LithoText VALUES(" + num(t) + "," +
                     sqltext::literal(records.lithoText(r)) + ");");
            s += num(r.lithoText()) + ",";
            // engText 1..4 fill the columns EngText0_ID..EngText3_ID.
            for (int e = 1; e <= 4; ++e) {
                if (const int t = r.engText(e); t > 0 && eng.insert(t).second)
                    line("INSERT INTO " + n + "_EngText VALUES(" + num(t) + "," +
                         sqltext::literal(records.engText(r, e)) + ");");
                s += num(r.engText(e)) + ",";
            }
            s += num(r.oilStain() + 1) + ",";
            for (Half h : {Half::Upper, Half::Lower})
                s += num(tb::percentPorosity(r.porosity(h), lowPorosity_)) + ",";
            s += num(r.porosityType()) + ",";
            for (Half h : {Half::Upper, Half::Lower})
                s += num(tb::grainSizeClass(r.grainSize(h))) + ",";
            // An empty sorting or roundness letter is written as ' '.
            auto letter = [](std::string_view l) { return "'" + std::string(l.empty() ? " " : l) + "',"; };
            s += letter(tb::lasSorting(r.sorting()));
            s += letter(tb::lasRoundness(r.rounding()));
            s += "'" + std::string(tb::rockIndexText(r.rockIndex())) + "',";
            const std::string top = sqltext::literal(r.formationTopText());
            // An empty formation top is written as ' ' rather than ''.
            s += (top == "''" ? std::string("' '") : top) + ",";
            if (const int t = r.extraText(); t > 0 && extra.insert(t).second)
                line("INSERT INTO " + n + "_XtraText VALUES(" + num(t) + "," +
                     sqltext::literal(records.extraText(r)) + ");");
            s += num(r.extraText()) + ",";
            for (std::size_t f = 0; f < files.size(); ++f) {
                if (files[f].empty()) {
                    s += "NULL,";
                    continue;
                }
                // The value forEachStep reports for curve f at this step.
                s += curveValue(st.largest(f)) + ",";
            }
            // Drops the comma after the last value.
            s.pop_back();
            s += ");";
            line(s);
            blank();
        });
    }

private:
    AtomicFile& out_;
    bool lowPorosity_;
    std::vector<std::string> selected_;
};

} // namespace

// The open lambda skips a log without a header file and throws with the last recorded message when
// opening fails; quiet collects messages instead of showing them.
std::uint64_t SqlScriptExport::createScript() {
    // The logs of the wellfile: the well log and the core logs whose header exists.
    const fs::path dir = Well.parent_path();
    std::vector<Log> logs;
    RecordingSink quiet;
    auto open = [&](LogKind kind, int core, std::string name) {
        const LogPaths p = LogPaths::forDirectory(dir, kind, core).resolved();
        if (!fileExists(p.header)) return;
        Log log{std::move(name), {}};
        if (!openWellfile(log.model, OpenRequest{dir, kind, core}, quiet))
            throw IoError("Cannot open the log " + log.name +
                          (quiet.messages.empty() ? "" : ": " + quiet.messages.back()));
        logs.push_back(std::move(log));
    };
    open(LogKind::Well, 1, "WELL");
    // Core logs are looked at only when the well log exists; without it the script holds only the
    // header, database and code tables, and the database is named "VT_".
    const bool haveWell = !logs.empty();
    if (haveWell)
        for (int c = 1; c <= 15; ++c)
            open(LogKind::Core, c, "CORE" + std::to_string(c));

    AtomicFile out(OutFile);
    Script sc(out, curves_, lowPorosity_);
    const std::string db =
        sqltext::databaseName(haveWell ? logs[0].model.header.text(hdr::Uwi) : std::string());
    for (const char* l :
         {"#", "# Script to create a MySQL(R) well database", "# MySQL is a registered trademark of MySql AB",
          "#", "# Downloads and documentation of the server are on its vendor's web site.",
          "# This script was tested on mysql4.0 and passed",
          "# This file is a BETA test version, all efforts have been made to ensure",
          "# its accuracy. It is up to the client to ensure correctness of the", "# final report.", "#"})
        sc.line(l);
    // Date replaces today's date when set.
    sc.line("# This script was created by VT windows on " + (Date.empty() ? today() : Date));
    for (const char* l : {"#", "# Produced by Veltrum, the well-log editor and viewer.",
                          "# Questions and reports of faults go to the Veltrum developers",
                          "# through the project's issue tracker.", "#",
                          "# The script loads into MySQL and MariaDB servers.", "#", "#"})
        sc.line(l);
    // utf8mb4 matches the UTF-8 text of the literals.
    sc.line("SET NAMES utf8mb4;");
    sc.line("DROP DATABASE IF EXISTS " + db + ";");
    sc.line("CREATE DATABASE " + db + " CHARACTER SET utf8mb4;");
    sc.line("USE " + db + ";");
    sc.blank();
    sc.blank();

    auto table = [&](const std::string& name, const std::string& id, const std::string& desc,
                     const std::string& width, const std::string& pk, const char* indent) {
        sc.line("CREATE TABLE " + name + "(");
        // A four-space indent has indent[3] == ' ' and gets one space before the type; the
        // three-space indent reads its terminator there and gets two.
        sc.line(std::string(indent) + id + (indent[3] == ' ' ? " " : "  ") + "int not null,");
        sc.line(std::string(indent) + desc + (indent[3] == ' ' ? " " : "  ") + "VARCHAR(" + width + "),");
        sc.line(std::string(indent) + "CONSTRAINT " + pk + " PRIMARY KEY(" + id + ")");
        sc.line(");");
        sc.blank();
    };
    table("Lithology", "Lith_ID", "Lith_Desc", "15", "pk_Lithology", "   ");
    table("Accessories", "Acc_ID", "Acc_Desc", "30", "pk_Accessories", "    ");
    table("OilStain", "OS_ID", "OS_Desc", "30", "pk_OilStain", "    ");
    table("PorType", "Por_ID", "Por_Desc", "30", "pk_Porosity", "    ");
    table("GrainSize", "GrnSz_ID", "GrnSz_Desc", "30", "pk_GrainSize", "    ");

    // 46 rows so every code the load check lets through has a row, even past the 43 names.
    for (int c = 0; c < kLithologyCodes; ++c) {
        const std::string_view e =
            c < int(kLithology.size()) ? kLithology[std::size_t(c)] : std::string_view();
        sc.line("INSERT INTO Lithology VALUES(" + num(c) + "," + sqltext::literal(e) + ");");
    }
    sc.blank();
    for (int c : tb::xmlAccessoryCodes()) {
        std::string e(tb::xmlAccessory(c));
        // The description is put between quotes as it is, without literal().
        sc.line("INSERT INTO Accessories VALUES(" + num(c) + ",'" + e + "');");
    }
    sc.blank();
    for (int c = 0; c <= 5; ++c)
        sc.line("INSERT INTO OilStain VALUES(" + (c == 0 ? std::string("0") : num(c)) + ",'" +
                std::string(kOilStain[std::size_t(c)]) + "');");
    sc.blank();
    for (const char* l : {"0,' '", "1,'intercrystalline'", "2,'oolitic'", "3,'vuggy'", "4,'pinpoint'",
                          "5,'moldic'", "6,'organic'", "7,'frac.'", "8,'earthy'", "9,'fenestral'"})
        sc.line(std::string("INSERT INTO PorType VALUES(") + l + ");");
    sc.blank();
    for (const char* l : {"0,' '", "1,'SLT'", "2,'VF'", "3,'F'", "4,'M'", "5,'C'", "6,'VC'"})
        sc.line(std::string("INSERT INTO GrainSize VALUES(") + l + ");");
    sc.blank();

    // All tables of every log come before any row, and the code tables were filled above, so each
    // insert finds its key targets.
    if (haveWell) {
        const std::string h61(61, '#'), h53(53, '#');
        for (std::size_t i = 0; i < logs.size(); ++i) {
            sc.line(h61);
            sc.line(i == 0 ? "#  Main WELL Table definitions start here."
                           : "#  " + logs[i].name + " Table definitions start here.");
            sc.line(h61);
            sc.blank();
            sc.tables(logs[i].name);
            if (i > 0) {
                sc.blank();
                sc.blank();
            }
        }
        for (std::size_t i = 0; i < logs.size(); ++i) {
            sc.line(h53);
            sc.line(i == 0 ? "#  Main well data starts here"
                           : "#  " + logs[i].name + " well data starts here");
            sc.line(h53);
            sc.blank();
            sc.rows(logs[i]);
        }
    }
    // The count is taken before commit.
    const std::uint64_t bytes = out.bytesWritten();
    out.commit();
    return bytes;
}

} // namespace vt::exports
