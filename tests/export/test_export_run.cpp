// Whole export runs: the demo well read by an independent LAS reader, the
// LAS 3.0 structure, export then import, and the run's refusals and cancels.

#include <cstdio>
#include <map>
#include <sstream>
#include <stdexcept>

#include "demo/demo_well.h"
#include "export/export_run.h"
#include "export/las_writer.h"
#include "export_fixture.h"
#include "import/las_import.h"
#include "wellfile/atomic_file.h"
#include "wellfile/file_io.h"

namespace vt::test {
namespace {

class ScriptedQuestions : public ExportQuestions {
public:
    std::optional<fs::path> folder;
    bool acceptCurves = true;
    std::vector<std::string> tick; // extensions to tick; empty: keep the list's ticks
    std::vector<ExportCurveChoice> shown;
    ExportCurveList offered;
    int asked = 0;

    std::optional<fs::path> destinationFolder() override { return folder; }
    bool chooseCurves(const std::vector<ExportCurveChoice>& choices, ExportCurveList& list) override {
        ++asked;
        shown = choices;
        offered = list;
        for (auto& e : list)
            for (const auto& t : tick)
                if (equalsNoCase(e.extension, t)) e.selected = true;
        return acceptCurves;
    }
};

std::string run(const std::string& cmd) {
    std::string out;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        char buf[4096];
        while (std::size_t n = std::fread(buf, 1, sizeof buf, p))
            out.append(buf, n);
        if (::pclose(p) != 0) out += "\nEXIT FAILED";
    }
    return out;
}

std::map<std::string, std::string> keyValues(const std::string& text) {
    std::map<std::string, std::string> m;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (auto eq = line.find('='); eq != std::string::npos) m[line.substr(0, eq)] = line.substr(eq + 1);
    return m;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t p = 0;
    for (std::size_t e; (e = text.find("\r\n", p)) != std::string::npos; p = e + 2)
        out.push_back(text.substr(p, e - p));
    return out;
}

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

// Our own structural check of a LAS 3.0 file: the depth range against the
// first and last row, one column per definition line, every text column
// quoted, and every core data section paired with its definition.
void checkLas30(const std::string& text, std::int64_t expectRows) {
    const auto ls = lines(text);
    auto number = [&](const std::string& prefix) {
        for (const auto& l : ls)
            if (l.rfind(prefix, 0) == 0) return std::stod(l.substr(l.find('.') + 3, 23));
        ADD_FAILURE() << "no " << prefix;
        return 0.0;
    };
    const double strt = number("STRT ."), stop = number("STOP .");
    std::size_t i = 0;
    int section = 0; // 0 main, m core m
    while (i < ls.size()) {
        // Definition lines up to the data line.
        std::size_t defs = 0;
        std::size_t textDefs = 0;
        for (; i < ls.size(); ++i) {
            const auto& l = ls[i];
            if (l.rfind("~ASCII", 0) == 0 || l.rfind("~Core_Data[", 0) == 0) break;
            if (l.rfind("~Core_Definition[", 0) == 0) {
                ++section;
                EXPECT_EQ(l, "~Core_Definition[" + std::to_string(section) + "]");
                defs = textDefs = 0;
                continue;
            }
            if (l.rfind("~CURVE", 0) == 0) {
                defs = textDefs = 0;
                continue;
            }
            if (l.size() > 57 && l[14] == '.' && l[56] == ':') {
                ++defs;
                if (l.find("{S}") != std::string::npos) ++textDefs;
            }
        }
        ASSERT_LT(i, ls.size());
        if (section > 0) {
            EXPECT_EQ(ls[i], "~Core_Data[" + std::to_string(section) + "] | Core_Definition[" +
                                 std::to_string(section) + "]");
        }
        EXPECT_EQ(textDefs, 14u);
        ++i;
        std::int64_t rows = 0;
        std::string first, last;
        for (; i < ls.size() && !ls[i].empty() && ls[i] != " " && ls[i][0] != '~'; ++i, ++rows) {
            const auto fields = split(ls[i], '\t');
            ASSERT_EQ(fields.size(), defs) << ls[i];
            for (std::size_t f = defs - 14; f < defs; ++f) {
                std::string t = fields[f];
                while (!t.empty() && t.back() == ' ')
                    t.pop_back();
                ASSERT_GE(t.size(), 2u) << ls[i];
                EXPECT_EQ(t.front(), '"');
                EXPECT_EQ(t.back(), '"');
                EXPECT_EQ(std::count(t.begin(), t.end(), '"'), 2) << t;
            }
            if (rows == 0) first = fields[0];
            last = fields[0];
        }
        if (section == 0) {
            EXPECT_EQ(rows, expectRows);
            EXPECT_DOUBLE_EQ(std::stod(first), strt);
            EXPECT_DOUBLE_EQ(std::stod(last), stop);
        }
        while (i < ls.size() && ls[i].rfind("~Core_Parameter[", 0) != 0 &&
               ls[i].rfind("~Core_Definition[", 0) != 0)
            ++i;
    }
}

class DemoExport : public ::testing::Test {
protected:
    void SetUp() override {
        RecordingSink sink;
        ASSERT_EQ(demo::writeDemoWell(tmp / "DEMO", sink).outcome, demo::DemoOutcome::Written);
        ASSERT_TRUE(openWellfile(model, {tmp / "DEMO", LogKind::Well, 1}, sink));
        for (const auto& c : exportableCurves(model))
            all.push_back({c.extension, true});
    }
    TempDir tmp;
    WellModel model;
    ExportCurveList all;
};

// Pairs each LAS curve after the depth with the curve it was written from.
ImportResult importInto(const WellModel& target, const fs::path& las,
                        const std::vector<ExportColumn>& columns) {
    const las::Header h = readLasHeader(las);
    LasPairing pairing;
    pairing.setLogCurves(target.curves.logList);
    pairing.setLasCurves(h);
    pairing.pair(0, LasPairing::kDepth);
    for (std::size_t k = 0; k < columns.size(); ++k)
        pairing.pair(int(k + 1), pairing.entryOf(columns[k].extension));
    return importLas(target, las, pairing);
}

bool installLasJs() {
    return std::system((std::string(VT_LAS_JS_INSTALL) + " " + VT_EXPORT_NODE_DIR).c_str()) == 0;
}

// What las_js_check.js prints of a file, one "KEY=value" a line.
std::string readWithLasJs(const fs::path& file) {
    return run("NODE_PATH='" + std::string(VT_EXPORT_NODE_DIR) + "/node_modules' node '" + VT_LAS_JS_CHECK +
               "' '" + file.string() + "' 2>&1");
}

} // namespace

// The LAS 2.0 export of the demo well read by las-js: the well section, the
// curve list and the row count agree with the wellfile.
TEST_F(DemoExport, Las20ParsesWithAnIndependentReader) {
    ASSERT_TRUE(installLasJs())
        << "could not install the npm package las-js (needs node and npm, see scripts/install-deps.sh)";
    const fs::path file = tmp / "demo.las";
    writeLasFile(model, all, {}, file);
    const std::string out = readWithLasJs(file);
    const auto v = keyValues(out);
    ASSERT_EQ(v.count("ROWS"), 1u) << out;
    EXPECT_EQ(v.at("STRT"), "1000.00");
    EXPECT_EQ(v.at("STOP"), "2500.00");
    EXPECT_EQ(v.at("STEP"), "1.00");
    EXPECT_EQ(v.at("NULL"), "-999.25");
    const auto columns = exportColumns(all, model.paths, 35);
    std::string curvesExpected = "DEPT";
    for (const auto& c : columns) {
        const std::string label = model.curves.property(c.catalogueIndex).label();
        curvesExpected.append(1, ',');
        curvesExpected.append(label.empty() ? toUpperAscii(c.extension.substr(1))
                                            : lasMnemonic(toUpperAscii(label)));
    }
    EXPECT_EQ(v.at("CURVES"), curvesExpected);
    EXPECT_EQ(v.at("ROWS"), std::to_string(model.steps()));
    EXPECT_EQ(v.at("FIRST").substr(0, 5), "1000,");
    EXPECT_EQ(v.at("LAST").substr(0, 5), "2500,");
}

// The LAS 3.0 export with the depth column's data sets read by las-js: its
// well section, curve list and first log row are the log's, and no row of a
// data set is taken for log data.
TEST_F(DemoExport, Las30WithItemsParsesWithAnIndependentReader) {
    ASSERT_TRUE(installLasJs())
        << "could not install the npm package las-js (needs node and npm, see scripts/install-deps.sh)";
    const fs::path file = tmp / "demo3.las";
    LasOptions o;
    o.version = LasVersion::V30;
    writeLasFile(model, all, o, file);
    ASSERT_NE(fileText(file).find("~Tops_Data | Tops_Definition"), std::string::npos);
    const std::string out = readWithLasJs(file);
    const auto v = keyValues(out);
    ASSERT_EQ(v.count("ROWS"), 1u) << out;
    EXPECT_EQ(v.at("STRT"), "1000.00");
    EXPECT_EQ(v.at("STOP"), "2500.00");
    EXPECT_EQ(v.at("STEP"), "0.50");
    EXPECT_EQ(v.at("NULL"), "-999.25");
    EXPECT_EQ(v.at("CURVES").substr(0, 9), "DEPT,ROP,");
    EXPECT_EQ(v.at("FIRST").substr(0, 5), "1000,");
    // las-js splits the quoted text columns at their blanks, so it counts
    // more rows than the file has; none of them may come from a data set.
    EXPECT_GE(std::stoll(v.at("ROWS")), (model.steps() - 1) * 2 + 1);
    for (const char* word : {"LEAPK", "casing", "slide"})
        EXPECT_EQ(out.find(word), std::string::npos) << word;
}

TEST_F(DemoExport, Las30PassesTheStructuralCheck) {
    const fs::path file = tmp / "demo3.las";
    LasOptions o;
    o.version = LasVersion::V30;
    writeLasFile(model, all, o, file);
    checkLas30(fileText(file), (model.steps() - 1) * 2 + 1);
}

TEST_F(ExportFixture, Las30WithCorePassesTheStructuralCheck) {
    LasOptions o;
    o.version = LasVersion::V30;
    writeLasFile(model, curves, o, tmp / "out" / "w.las");
    const std::string text = fileText(tmp / "out" / "w.las");
    checkLas30(text, 21);
    EXPECT_NE(text.find("~Core_Data[1] | Core_Definition[1]\r\n"), std::string::npos);
}

// Every sample written at ten rows a step comes back from an import, to two
// decimals; the last step gives only its first row.
TEST_F(DemoExport, ExportThenImportGivesBackTheSamples) {
    LasOptions o;
    o.intervalIndex = 3;
    const fs::path file = tmp / "every.las";
    writeLasFile(model, all, o, file);

    CreateRequest r;
    r.directory = tmp / "COPY";
    r.fromText = "1000";
    r.toText = "2500";
    r.curves.fill(true);
    WellModel copy;
    RecordingSink sink;
    fs::create_directories(r.directory);
    ASSERT_EQ(createWellfile(copy, r, sink), CreateOutcome::Created);
    const auto columns = exportColumns(all, model.paths, 35);
    const ImportResult res = importInto(copy, file, columns);
    ASSERT_TRUE(res.ok) << res.message;
    EXPECT_EQ(res.rowsWritten, (model.steps() - 1) * 10 + 1);
    const std::size_t n = std::size_t(res.rowsWritten);
    for (const auto& c : columns) {
        const auto before = readSamples(model.file(c.extension), 0, n);
        const auto after = readSamples(copy.file(c.extension), 0, n);
        int bad = 0;
        for (std::size_t s = 0; s < n; ++s)
            if (std::fabs(std::round(double(before[s]) * 100) / 100 - double(after[s])) > 0.0051 && bad++ < 3)
                ADD_FAILURE() << c.extension << " sample " << s << ": " << before[s] << " came back as "
                              << after[s];
    }
}

// A LAS 3.0 file imported into a fresh log: each half step gives back the
// largest sample of its half, and the core section's rows, which lie inside
// the well's depth range, are not taken for the well's data.
TEST_F(ExportFixture, Las30ImportWritesNothingAtCoreDepths) {
    LasOptions o;
    o.version = LasVersion::V30;
    const fs::path file = tmp / "out" / "w.las";
    writeLasFile(model, curves, o, file);

    fs::create_directories(tmp / "FRESH");
    CreateRequest r;
    r.directory = tmp / "FRESH";
    r.fromText = "1000";
    r.toText = "1010";
    for (const char* e : {".ROP", ".GAMMA", ".SP"})
        r.curves[std::size_t(catalogueIndex(e))] = true;
    WellModel fresh;
    RecordingSink sink;
    ASSERT_EQ(createWellfile(fresh, r, sink), CreateOutcome::Created);
    const ImportResult res = importInto(fresh, file, exportColumns(curves, model.paths, 35));
    ASSERT_TRUE(res.ok) << res.message;
    EXPECT_EQ(res.rowsWritten, 21);
    const auto rop = readSamples(fresh.file(".ROP"), 0, 110);
    EXPECT_FLOAT_EQ(rop[0], 10.4f);        // 1000.0: largest of 10.0 .. 10.4
    EXPECT_FLOAT_EQ(rop[5], 10.9f);        // 1000.5
    EXPECT_FLOAT_EQ(rop[20], 12.4f);       // 1002.0, where the core's 777 rows lie
    EXPECT_FLOAT_EQ(rop[21], kNullSample); // 1002.1: a core row, not written
    EXPECT_FLOAT_EQ(rop[100], 20.4f);
    for (float v : rop)
        EXPECT_NE(v, 777.0f);
}

// Refusals and cancels stop the run before anything is written.
TEST_F(ExportFixture, CancelAndRefusalsWriteNothing) {
    ExportRequest req;
    req.settings.las = true;
    req.formats[std::size_t(DataBaseFormat::Xml)] = true;
    struct Case {
        const char* name;
        std::optional<fs::path> folder;
        bool acceptCurves;
        std::string fileName;
        const char* message; // nullptr: nothing said
    };
    const Case cases[] = {
        {"destination cancelled", std::nullopt, true, "", nullptr},
        {"curves cancelled", tmp / "out", false, "", nullptr},
        {"no file name", tmp / "out", true, "dir/", kBadOutputName},
        {"dot dot", tmp / "out", true, "..", kBadOutputName},
        {"missing folder", tmp / "nowhere", true, "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedQuestions q;
        q.folder = c.folder;
        q.acceptCurves = c.acceptCurves;
        RecordingSink sink;
        req.settings.fileName = c.fileName;
        const ExportSummary s = runExportRequest(model, req, q, sink);
        EXPECT_FALSE(s.ran);
        EXPECT_TRUE(sink.questions.empty()); // the porosity question comes after the curves
        if (c.message) {
            ASSERT_EQ(sink.messages.size(), 1u);
            EXPECT_EQ(sink.messages[0], c.message);
        }
        EXPECT_TRUE(fs::is_empty(tmp / "out"));
    }
    // A core log is refused outright.
    WellModel coreModel;
    RecordingSink sink;
    ASSERT_TRUE(openWellfile(coreModel, {tmp / "W", LogKind::Core, 1}, sink));
    ScriptedQuestions q;
    q.folder = tmp / "out";
    const ExportSummary s = runExportRequest(coreModel, req, q, sink);
    EXPECT_FALSE(s.ran);
    EXPECT_EQ(sink.messages.back(), kOpenMainWell);
    EXPECT_EQ(q.asked, 0);
}

// A full run: the LAS name keeps its last component only and lands in the
// chosen folder; a format that fails is reported while the others are written;
// the low-porosity answer is kept for the run.
TEST_F(ExportFixture, RunWritesEachFormatAndSaysWhere) {
    fs::create_directories(tmp / "out" / "taken.las"); // a folder where the LAS file would go
    ExportRequest req;
    req.settings.las = true;
    req.settings.synopsis = true;
    req.settings.fileName = "../../escape/taken";
    req.formats[std::size_t(DataBaseFormat::Xml)] = true;
    req.formats[std::size_t(DataBaseFormat::PPDM)] = true;
    ScriptedQuestions q;
    q.folder = tmp / "out";
    RecordingSink sink;
    sink.answers = {true};
    const ExportSummary s = runExportRequest(model, req, q, sink);
    ASSERT_TRUE(s.ran);
    EXPECT_EQ(sink.questions, std::vector<std::string>{kLowPorosityQuestion});
    EXPECT_TRUE(exportMemory().lowPorosity);
    ASSERT_EQ(s.outcomes.size(), 4u);
    EXPECT_EQ(s.outcomes[0].format, "SYNOPSIS");
    EXPECT_TRUE(s.outcomes[0].written);
    EXPECT_EQ(s.outcomes[1].format, "LAS 2.0");
    EXPECT_FALSE(s.outcomes[1].written);
    EXPECT_FALSE(s.outcomes[1].reason.empty());
    EXPECT_EQ(s.outcomes[2].format, "PPDM");
    EXPECT_TRUE(s.outcomes[2].written);
    EXPECT_TRUE(fs::exists(tmp / "out" / "rock_com_convert.txt"));
    EXPECT_EQ(s.outcomes[3].format, "XML");
    EXPECT_TRUE(s.outcomes[3].written);
    EXPECT_TRUE(fs::exists(tmp / "out" / "Well.XML"));
    EXPECT_FALSE(fs::exists(tmp / "escape"));
    EXPECT_NE(s.text().find("LAS 2.0: not written: "), std::string::npos);
    EXPECT_NE(s.text().find("XML: written to " + (tmp / "out" / "Well.XML").string()), std::string::npos);
    // Only the chosen folder and the records folder hold files: no temporary files left.
    for (const auto& e : fs::directory_iterator(tmp / "out"))
        EXPECT_NE(e.path().filename().string()[0], '.') << e.path();
}

// The well report's part of a run: the documents it wrote are the outcome,
// what it said becomes the reason, a failure is told and the run goes on;
// without a report maker the option says it is not available here.
TEST_F(ExportFixture, WellReportIsOnePartOfTheRun) {
    struct Case {
        const char* name;
        int kind; // 0: none given, 1: writes a document, 2: writes nothing and says why, 3: throws
        bool written;
        const char* reason;
    };
    const Case cases[] = {
        {"no report maker", 0, false, "the well report is not available here"},
        {"one document", 1, true, ""},
        {"nothing kept", 2, false, "No record was kept."},
        {"a failure", 3, false, "disk full"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(tmp / "out");
        fs::create_directories(tmp / "out");
        ExportRequest req;
        req.settings.report = true;
        req.settings.synopsis = true;
        if (c.kind == 1)
            req.wellReport = [](const fs::path& folder, MessageSink&) {
                writeWholeFile(folder / "BitRecord.rtf", std::string_view("{\\rtf1}"));
                return std::vector<fs::path>{folder / "BitRecord.rtf"};
            };
        if (c.kind == 2)
            req.wellReport = [](const fs::path&, MessageSink& said) {
                said.message("No record was kept.");
                return std::vector<fs::path>{};
            };
        if (c.kind == 3)
            req.wellReport = [](const fs::path&, MessageSink&) -> std::vector<fs::path> {
                throw std::runtime_error("disk full");
            };
        ScriptedQuestions q;
        q.folder = tmp / "out";
        RecordingSink sink;
        const ExportSummary s = runExportRequest(model, req, q, sink);
        ASSERT_TRUE(s.ran);
        ASSERT_EQ(s.outcomes.size(), 2u);
        EXPECT_TRUE(s.outcomes[0].written) << "the synopsis is written either way";
        EXPECT_EQ(s.outcomes[1].format, "CREATE .RTF REPORTS");
        EXPECT_EQ(s.outcomes[1].written, c.written);
        EXPECT_EQ(s.outcomes[1].reason, c.reason);
        EXPECT_EQ(fs::exists(tmp / "out" / "BitRecord.rtf"), c.written);
        EXPECT_TRUE(sink.messages.empty()) << "the report speaks through the summary";
    }
}

// The curve list of a run is the list of this well: ticks carry over by
// curve, nothing of an earlier well's list remains, and a custom curve is
// shown with its label but stored as its bare extension.
TEST_F(ExportFixture, CurveListBelongsToThisRun) {
    writeSamples(model.file(".CUSTOM1"), 0, std::vector<float>(110, 1.5f));
    setLabel(".CUSTOM1", "Mud wt", "kg/m3");
    // An earlier well's list: .HFC is not in this well, .SP was unticked.
    exportMemory().curves = {{".HFC", true}, {".GAS", true},     {".DILD", true},
                             {".C1", true},  {".CUSTOM1", true}, {".SP", false}};
    ExportRequest req;
    req.settings.las = true;
    req.settings.fileName = "x";
    ScriptedQuestions q;
    q.folder = tmp / "out";
    RecordingSink sink;
    ASSERT_TRUE(runExportRequest(model, req, q, sink).ran);
    ASSERT_FALSE(q.shown.empty());
    EXPECT_EQ(q.shown.back().listText, ".CUSTOM1 Mud wt");
    const auto& list = exportMemory().curves;
    ASSERT_EQ(list.size(), q.shown.size());
    EXPECT_EQ(list.back().extension, ".CUSTOM1");
    std::vector<std::string> ticked;
    for (const auto& e : list)
        if (e.selected) ticked.push_back(e.extension);
    EXPECT_EQ(ticked, (std::vector<std::string>{".GAS", ".DILD", ".C1", ".CUSTOM1"}));
    const std::string las = fileText(tmp / "out" / "x.las");
    EXPECT_NE(las.find("MUD_WT \r\n1000.00"), std::string::npos);
}

} // namespace vt::test
