// The WITSML documents: checked against the published 1.4.1.1 schemas with
// xmllint (the schemas are test data outside the project), against the curve
// samples and records they were written from, and against the standard
// lithology names of the schemas' enumeration list.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "demo/demo_well.h"
#include "export/export_run.h"
#include "export/witsml_writer.h"
#include "export_fixture.h"
#include "support/tool_run.h"
#include "wellfile/atomic_file.h"
#include "wellfile/curve_file.h"
#include "wellfile/numbers.h"

namespace vt::test {
namespace {

// The schema folder: $VT_WITSML_SCHEMAS, else shared/witsml-1.4.1.1 beside
// the source tree (or beside the folder holding it, for a worktree).
fs::path schemaFolder() {
    if (const char* env = std::getenv("VT_WITSML_SCHEMAS"); env && *env) return fs::path(env);
    fs::path dir = fs::path(VT_SOURCE_DIR);
    for (int up = 0; up < 3; ++up) {
        dir = dir.parent_path();
        const fs::path f = dir / "shared" / "witsml-1.4.1.1";
        if (fs::exists(f)) return f;
    }
    return {};
}
fs::path schemaFile(const char* name) {
    return schemaFolder() / "witsml_v1.4.1.1_data" / "xsd_schemas" / name;
}
fs::path enumValuesFile() {
    return schemaFolder() / "witsml_v1.4.1.1_data" / "ancillary" / "enumValues.xml";
}

ToolRun run(const std::string& command) {
    return runTool(command + " 2>&1");
}
std::string quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}
ToolRun validate(const fs::path& doc, const char* schema) {
    return run("xmllint --noout --schema " + quoted(schemaFile(schema)) + " " + quoted(doc));
}

#define REQUIRE_SCHEMAS()                                                                                    \
    do {                                                                                                     \
        if (!haveTool("xmllint"))                                                                            \
            GTEST_SKIP() << "xmllint is not installed: the documents are not validated";                     \
        if (!fs::exists(schemaFile("obj_log.xsd")))                                                          \
            GTEST_SKIP() << "the WITSML 1.4.1.1 schemas are not at ../shared/witsml-1.4.1.1 nor in "         \
                            "$VT_WITSML_SCHEMAS: the documents are not validated";                           \
    } while (0)

std::vector<std::string> dataRows(const std::string& doc) {
    std::vector<std::string> rows;
    for (std::size_t p = 0; (p = doc.find("<data>", p)) != std::string::npos;) {
        const std::size_t e = doc.find("</data>", p);
        rows.push_back(doc.substr(p + 6, e - p - 6));
        p = e;
    }
    return rows;
}
std::vector<std::string> fields(const std::string& row) {
    std::vector<std::string> f;
    std::string cur;
    for (char c : row) {
        if (c == ',') {
            f.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    f.push_back(cur);
    return f;
}
std::string between(const std::string& doc, const std::string& open, const std::string& close) {
    const std::size_t p = doc.find(open);
    if (p == std::string::npos) return {};
    const std::size_t e = doc.find(close, p);
    return doc.substr(p + open.size(), e - p - open.size());
}

// The standard lithology names of the enumeration list.
std::set<std::string> standardLithologyNames() {
    const std::string all = fileText(enumValuesFile());
    const std::size_t p = all.find("<name>LithologyType</name>");
    const std::size_t e = all.find("</enumList>", p);
    std::set<std::string> names;
    const std::string list = all.substr(p, e - p);
    const std::regex value(R"(<value>\s*<name>([^<]*)</name>)");
    for (auto it = std::sregex_iterator(list.begin(), list.end(), value); it != std::sregex_iterator(); ++it)
        names.insert((*it)[1]);
    return names;
}

class DemoWitsml : public ::testing::Test {
protected:
    void SetUp() override {
        RecordingSink sink;
        ASSERT_EQ(demo::writeDemoWell(tmp / "DEMO", sink).outcome, demo::DemoOutcome::Written);
        ASSERT_TRUE(openWellfile(model, {tmp / "DEMO", LogKind::Well, 1}, sink));
        fs::create_directories(tmp / "out");
        files = writeWitsmlFiles(model, tmp / "out");
        log = fileText(files.log);
        mud = fileText(files.mudLog);
    }
    TempDir tmp;
    WellModel model;
    WitsmlFiles files;
    std::string log, mud;
};

TEST_F(DemoWitsml, BothDocumentsAreValidAgainstTheSchemas) {
    REQUIRE_SCHEMAS();
    EXPECT_EQ(files.log.filename(), "DEMO.log.xml");
    EXPECT_EQ(files.mudLog.filename(), "DEMO.mudlog.xml");
    const ToolRun l = validate(files.log, "obj_log.xsd");
    EXPECT_EQ(l.code, 0) << l.out;
    const ToolRun m = validate(files.mudLog, "obj_mudLog.xsd");
    EXPECT_EQ(m.code, 0) << m.out;
}

// Negative controls: the schema check must be able to fail, or the test above
// proves nothing. A log without its wellbore name and a chromatograph reading
// in a unit that is no volume ratio are refused.
TEST_F(DemoWitsml, TheSchemasRefuseAMissingWellboreNameAndAChromatographUnitOfUnits) {
    REQUIRE_SCHEMAS();
    std::string noBore = log;
    const std::size_t p = noBore.find("<nameWellbore>");
    ASSERT_NE(p, std::string::npos);
    noBore.erase(p, noBore.find("</nameWellbore>") + 15 - p);
    writeText(tmp / "out" / "nobore.xml", noBore);
    const ToolRun a = validate(tmp / "out" / "nobore.xml", "obj_log.xsd");
    EXPECT_NE(a.code, 0);
    EXPECT_NE(a.out.find("nameWellbore"), std::string::npos) << a.out;

    std::string units = mud;
    const std::size_t q = units.find("<methAv uom=\"ppm\">");
    ASSERT_NE(q, std::string::npos);
    units.replace(q, 18, "<methAv uom=\"units\">");
    writeText(tmp / "out" / "units.xml", units);
    const ToolRun b = validate(tmp / "out" / "units.xml", "obj_mudLog.xsd");
    EXPECT_NE(b.code, 0);
    EXPECT_NE(b.out.find("units"), std::string::npos) << b.out;
}

// Every row as long as the mnemonic list, one row per depth step, and three
// rows checked against the samples they come from: the largest sample of the
// step, and an empty field where the step holds no data (the wireline curves
// end above the bottom of the demo well).
TEST_F(DemoWitsml, DataRowsFollowTheCurveSamples) {
    const auto mnemonics = fields(between(log, "<mnemonicList>", "</mnemonicList>"));
    const auto units = fields(between(log, "<unitList>", "</unitList>"));
    ASSERT_EQ(mnemonics.size(), units.size());
    const auto curves = witsmlCurves(model);
    ASSERT_EQ(mnemonics.size(), curves.size() + 1);
    EXPECT_EQ(mnemonics[0], "DEPT");
    EXPECT_EQ(units[0], "m");
    const auto rows = dataRows(log);
    ASSERT_EQ(rows.size(), std::size_t(model.steps()));
    for (const auto& r : rows)
        ASSERT_EQ(fields(r).size(), mnemonics.size()) << r;

    std::size_t gamma = 0;
    for (std::size_t c = 0; c < curves.size(); ++c)
        if (curves[c].extension == ".GAMMA") gamma = c + 1;
    ASSERT_GT(gamma, 0u);
    bool sawNull = false;
    for (double depth : {1000.0, 1777.0, 2495.0}) {
        const auto k = std::size_t(std::lround((depth - model.start()) / model.step));
        const auto f = fields(rows[k]);
        EXPECT_EQ(parseNumber(f[0]).value_or(-1), depth);
        for (std::size_t c = 0; c < curves.size(); ++c) {
            const auto s = readSamples(model.file(curves[c].extension), std::int64_t(k) * 10, 10);
            float best = -999.25f;
            for (float v : s)
                best = std::max(best, v);
            if (best < -15) {
                EXPECT_EQ(f[c + 1], "") << depth << " " << curves[c].extension;
                sawNull = true;
            } else {
                EXPECT_EQ(float(parseNumber(f[c + 1]).value_or(-1)), best)
                    << depth << " " << curves[c].extension;
            }
        }
    }
    EXPECT_TRUE(sawNull) << "one of the three depths must hold a null";
    EXPECT_EQ(fields(rows[std::size_t(std::lround((2495.0 - 1000) / model.step))])[gamma], "");
}

TEST_F(DemoWitsml, EveryLithologyTypeIsAStandardName) {
    if (!fs::exists(enumValuesFile())) GTEST_SKIP() << "enumValues.xml of the WITSML schemas is not found";
    const auto standard = standardLithologyNames();
    ASSERT_GT(standard.size(), 100u);
    for (const auto& n : witsmlLithologyNames())
        EXPECT_TRUE(standard.count(std::string(n.witsml))) << n.witsml;
    const std::regex type("<type>([^<]*)</type>");
    int seen = 0;
    for (auto it = std::sregex_iterator(mud.begin(), mud.end(), type); it != std::sregex_iterator();
         ++it, ++seen)
        EXPECT_TRUE(standard.count((*it)[1])) << (*it)[1];
    EXPECT_GT(seen, 100);
}

// "unknown" only where no standard name fits: every rock of the vocabulary
// has its own name; the codes that name no rock, and codes without a name,
// are "unknown"; codes that hold no lithology give none.
TEST(WitsmlLithology, TheTableOfNames) {
    const std::map<int, std::string_view> cases = {{3, "sandstone"},      {5, "shale"},     {10, "claystone"},
                                                   {17, "lime mudstone"}, {19, "dolomite"}, {22, "anhydrite"},
                                                   {25, "salt"},          {26, "coal"},     {34, "no sample"},
                                                   {35, "unknown"},       {38, "unknown"},  {40, "shale"},
                                                   {43, "unknown"},       {0, ""},          {37, ""}};
    for (const auto& [code, name] : cases)
        EXPECT_EQ(witsmlLithologyType(code), name) << code;
    int unknown = 0;
    for (const auto& n : witsmlLithologyNames())
        unknown += n.witsml == "unknown";
    EXPECT_EQ(unknown, 4); // karst, not interpretable, questionable, unconformity
}

// A hand-built well: one row of sandstone over shale with a questionable
// stain, a description with a line break and a quote, and C1..C3 readings
// (C2 null in half the samples, which the average leaves out); the damaged
// row reads as "No Sample" through the load check and still lies under the
// description; the empty rows make no interval.
class WitsmlFixture : public ExportFixture {};

TEST_F(WitsmlFixture, TheMudLogOfAHandBuiltWell) {
    std::vector<float> c1(110, 0.0f), c2(110, kNullSample), c3(110, 7.0f);
    for (int s = 0; s < 10; ++s) {
        c1[std::size_t(s)] = 100.0f + float(s); // mean 104.5
        c2[std::size_t(s)] = s < 5 ? 10.0f : kNullSample;
    }
    writeSamples(model.file(".C1"), 0, c1);
    writeSamples(model.file(".C2"), 0, c2);
    writeSamples(model.file(".C3"), 0, c3);
    AtomicFile out(tmp / "out" / "m.xml");
    createWitsmlMudLog(model, out);
    out.commit();
    const std::string doc = fileText(tmp / "out" / "m.xml");
    const std::string expected = "\t\t<geologyInterval uid=\"GI1\">\r\n"
                                 "\t\t\t<typeLithology>cuttings</typeLithology>\r\n"
                                 "\t\t\t<mdTop uom=\"m\">1000</mdTop>\r\n"
                                 "\t\t\t<mdBottom uom=\"m\">1001</mdBottom>\r\n"
                                 "\t\t\t<lithology uid=\"GI1-L1\">\r\n"
                                 "\t\t\t\t<type>sandstone</type>\r\n"
                                 "\t\t\t\t<codeLith>3</codeLith>\r\n"
                                 "\t\t\t\t<lithPc uom=\"%\">50</lithPc>\r\n"
                                 "\t\t\t\t<description>Sandstone</description>\r\n"
                                 "\t\t\t</lithology>\r\n"
                                 "\t\t\t<lithology uid=\"GI1-L2\">\r\n"
                                 "\t\t\t\t<type>shale</type>\r\n"
                                 "\t\t\t\t<codeLith>5</codeLith>\r\n"
                                 "\t\t\t\t<lithPc uom=\"%\">50</lithPc>\r\n"
                                 "\t\t\t\t<description>Shale Gray</description>\r\n"
                                 "\t\t\t</lithology>\r\n"
                                 "\t\t\t<show>\r\n"
                                 "\t\t\t\t<showRat>very poor</showRat>\r\n"
                                 "\t\t\t\t<showDesc>Oil stain: Questionable</showDesc>\r\n"
                                 "\t\t\t</show>\r\n"
                                 "\t\t\t<chromatograph>\r\n"
                                 "\t\t\t\t<methAv uom=\"ppm\">104.5</methAv>\r\n"
                                 "\t\t\t\t<ethAv uom=\"ppm\">10</ethAv>\r\n"
                                 "\t\t\t\t<propAv uom=\"ppm\">7</propAv>\r\n"
                                 "\t\t\t</chromatograph>\r\n"
                                 "\t\t\t<description>[1000 - 1002] SS: \"clean\" SH below</description>\r\n"
                                 "\t\t</geologyInterval>\r\n"
                                 "\t\t<geologyInterval uid=\"GI2\">\r\n"
                                 "\t\t\t<typeLithology>cuttings</typeLithology>\r\n"
                                 "\t\t\t<mdTop uom=\"m\">1002</mdTop>\r\n"
                                 "\t\t\t<mdBottom uom=\"m\">1003</mdBottom>\r\n"
                                 "\t\t\t<lithology uid=\"GI2-L1\">\r\n"
                                 "\t\t\t\t<type>no sample</type>\r\n"
                                 "\t\t\t\t<codeLith>34</codeLith>\r\n"
                                 "\t\t\t\t<lithPc uom=\"%\">100</lithPc>\r\n"
                                 "\t\t\t\t<description>No Sample</description>\r\n"
                                 "\t\t\t</lithology>\r\n"
                                 "\t\t\t<chromatograph>\r\n"
                                 "\t\t\t\t<methAv uom=\"ppm\">0</methAv>\r\n"
                                 "\t\t\t\t<propAv uom=\"ppm\">7</propAv>\r\n"
                                 "\t\t\t</chromatograph>\r\n"
                                 "\t\t\t<description>[1000 - 1002] SS: \"clean\" SH below</description>\r\n"
                                 "\t\t</geologyInterval>\r\n"
                                 "\t</mudLog>\r\n"
                                 "</mudLogs>\r\n";
    ASSERT_GE(doc.size(), expected.size());
    EXPECT_EQ(doc.substr(doc.size() - expected.size()), expected);
    EXPECT_EQ(doc.find("<geologyInterval uid=\"GI3\""), std::string::npos);
}

// Rows of the same content are one interval whichever half holds which rock:
// sandstone in one half with the other empty is a row of sandstone, and
// sandstone over shale is the same content as shale over sandstone.
TEST_F(WitsmlFixture, RowsOfOneContentAreOneInterval) {
    const std::pair<int, int> rows[] = {{3, 0}, {3, 3}, {0, 3}, {3, 5}, {5, 3}, {3, 5}};
    for (int k = 0; k < 10; ++k)
        writeDepthRecord(model.paths.depthRecord, k, DepthRecord{});
    for (std::size_t k = 0; k < std::size(rows); ++k) {
        DepthRecord r;
        r.setLithology(Half::Upper, std::uint8_t(rows[k].first));
        r.setLithology(Half::Lower, std::uint8_t(rows[k].second));
        writeDepthRecord(model.paths.depthRecord, std::int64_t(k) + 2, r);
    }
    AtomicFile out(tmp / "out" / "m.xml");
    createWitsmlMudLog(model, out);
    out.commit();
    const std::string doc = fileText(tmp / "out" / "m.xml");
    std::vector<std::string> intervals;
    for (std::size_t p = 0; (p = doc.find("<geologyInterval ", p)) != std::string::npos; ++p)
        intervals.push_back(doc.substr(p, doc.find("</geologyInterval>", p) - p));
    ASSERT_EQ(intervals.size(), 2u) << doc;
    EXPECT_NE(intervals[0].find("<mdTop uom=\"m\">1002</mdTop>\r\n\t\t\t<mdBottom uom=\"m\">1005</mdBottom>"),
              std::string::npos)
        << intervals[0];
    EXPECT_NE(intervals[0].find("<codeLith>3</codeLith>\r\n\t\t\t\t<lithPc uom=\"%\">100</lithPc>"),
              std::string::npos);
    EXPECT_NE(intervals[1].find("<mdTop uom=\"m\">1005</mdTop>\r\n\t\t\t<mdBottom uom=\"m\">1008</mdBottom>"),
              std::string::npos)
        << intervals[1];
    EXPECT_NE(intervals[1].find("<codeLith>3</codeLith>\r\n\t\t\t\t<lithPc uom=\"%\">50</lithPc>"),
              std::string::npos);
    EXPECT_NE(intervals[1].find("<codeLith>5</codeLith>\r\n\t\t\t\t<lithPc uom=\"%\">50</lithPc>"),
              std::string::npos);
}

// The depths of the steps: counted in millionths where start and step allow,
// they are those of the rounding they stand in for, on grids in metres and
// feet, of a tenth, of odd steps and of starts that are no whole millionth.
TEST(WitsmlDepths, StepDepthsAreTheRoundedSums) {
    const std::pair<double, double> grids[] = {{10, 1},
                                               {0, 0.1},
                                               {1000, 0.2},
                                               {-50, 0.5},
                                               {1234.5678, 0.1524},
                                               {3.000000004, 0.3},
                                               {0.0000005, 0.25},
                                               {99999.99, 0.01},
                                               {5000, 0.333333}};
    for (const auto& [start, step] : grids) {
        const StepDepths depthOf(start, step);
        for (std::int64_t k = 0; k < 200000; k += 1 + k / 1000)
            ASSERT_EQ(depthOf(k), roundHalfAway(start + double(k) * step, 6))
                << start << " " << step << " " << k;
    }
    EXPECT_EQ(StepDepths(1000, 0.2)(3), 1000.6);
    EXPECT_EQ(StepDepths(0, 0.1)(3), 0.3);
}

// Texts are the user's: markup, blanks in the identifier (which a uid may not
// hold) and control characters still give valid documents.
TEST_F(WitsmlFixture, TextsWithMarkupStayValid) {
    REQUIRE_SCHEMAS();
    model.header.setText(hdr::WellName, "A&B <x> \x01 \"well\"");
    model.header.setText(hdr::Uwi, "100 / 06 <12>");
    TextRecord litho(TextKind::Lithology);
    litho.storeText("SS <b>&amp; \x02 ]]> clean");
    litho.setInterval(1000, 1002);
    writeTextRecord(model.file(".ltxt"), 1, litho);
    const WitsmlFiles f = writeWitsmlFiles(model, tmp / "out");
    const std::string log = fileText(f.log), mud = fileText(f.mudLog);
    EXPECT_NE(log.find("<nameWell>A&amp;B &lt;x&gt;  \"well\"</nameWell>"), std::string::npos)
        << log.substr(0, 600);
    EXPECT_NE(log.find("uidWell=\"100_/_06__12_\""), std::string::npos) << log.substr(0, 600);
    EXPECT_NE(mud.find("<description>SS &lt;b&gt;&amp;amp;  ]]&gt; clean</description>"), std::string::npos);
    EXPECT_EQ(validate(f.log, "obj_log.xsd").code, 0) << validate(f.log, "obj_log.xsd").out;
    EXPECT_EQ(validate(f.mudLog, "obj_mudLog.xsd").code, 0) << validate(f.mudLog, "obj_mudLog.xsd").out;
}

// Through the export run and the command line: both files, or neither.
TEST_F(WitsmlFixture, TheExportRunWritesBothDocuments) {
    class Answers : public ExportQuestions {
    public:
        explicit Answers(fs::path f) : f_(std::move(f)) {}
        std::optional<fs::path> destinationFolder() override { return f_; }
        bool chooseCurves(const std::vector<ExportCurveChoice>&, ExportCurveList&) override { return true; }

    private:
        fs::path f_;
    } answers(tmp / "out");
    ExportRequest request;
    request.witsml = true;
    request.html = true; // no page writer here: said so, the rest still written
    RecordingSink sink;
    const ExportSummary s = runExportRequest(model, request, answers, sink);
    ASSERT_TRUE(s.ran);
    ASSERT_EQ(s.outcomes.size(), 2u);
    EXPECT_TRUE(s.outcomes[0].written) << s.outcomes[0].reason;
    EXPECT_EQ(s.outcomes[0].files.size(), 2u);
    EXPECT_TRUE(fs::exists(tmp / "out" / "W.log.xml"));
    EXPECT_TRUE(fs::exists(tmp / "out" / "W.mudlog.xml"));
    EXPECT_FALSE(s.outcomes[1].written);
}

} // namespace
} // namespace vt::test
