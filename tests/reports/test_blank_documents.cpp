// The blank documents: the ones in data/blanks are the ones the code makes,
// their XML and that of the filled reports keeps to the office schemas, and
// new wellfiles get their copies.

#include <gtest/gtest.h>

#include "report_fixture.h"
#include "reports/ampm_report.h"
#include "reports/office_reports.h"
#include "wellfile/messages.h"
#include "wellfile/wellfile.h"

namespace vt::test {
namespace {

// The schema each part of our documents keeps to.
std::string schemaOf(const std::string& part) {
    if (part == "[Content_Types].xml") return "content-types.xsd";
    if (part.ends_with(".rels")) return "opc.xsd";
    if (part.starts_with("xl/")) return "spreadsheet.xsd";
    if (part.starts_with("word/")) return "wordprocessing.xsd";
    return "";
}

void expectValid(const Package& pkg, const std::string& what) {
    for (const auto& p : pkg.parts) {
        const std::string schema = schemaOf(p.name);
        ASSERT_FALSE(schema.empty()) << what << ": " << p.name;
        EXPECT_EQ(schemaComplaint(p.bytes, schema), "") << what << ": " << p.name;
    }
}

} // namespace

// data/blanks (the seed of the program folder) holds what this code makes.
TEST(blankDocuments, SeedIsUpToDate) {
    for (const auto& b : blankDocuments()) {
        const Package seeded = Package::fromFile(fs::path(VT_SOURCE_BLANKS) / b.fileName);
        ASSERT_EQ(seeded.parts.size(), b.package.parts.size()) << b.fileName;
        for (std::size_t i = 0; i < seeded.parts.size(); ++i) {
            EXPECT_EQ(seeded.parts[i].name, b.package.parts[i].name);
            EXPECT_EQ(seeded.parts[i].bytes, b.package.parts[i].bytes)
                << b.fileName << " " << seeded.parts[i].name << ": run vt_make_blanks data/blanks";
        }
    }
}

// Every part of every blank, and of each report after its cells were written,
// keeps to the schema (element order, attribute types).
TEST(blankDocuments, PartsKeepToTheSchemas) {
    if (onPath("xmllint").empty()) GTEST_SKIP() << "xmllint is not installed";
    for (const auto& b : blankDocuments())
        expectValid(b.package, b.fileName);

    ReportFixture f;
    RecordingSink sink;
    const AmPmResult r =
        createAmPmReport({f.well, {"3", "15", "2002"}, ReportType::Hub, DayHalf::PM}, sink, nullptr);
    ASSERT_EQ(r.outcome, AmPmOutcome::Made);
    expectValid(Package::fromFile(r.report), r.report.filename().string());

    fs::create_directories(f.records());
    fs::copy_file(f.well.programFolder / "blanks" / "Expenses.xlsx", f.records() / "Expenses.xlsx");
    fillExpenseHeader(f.records() / "Expenses.xlsx", f.well);
    expectValid(Package::fromFile(f.records() / "Expenses.xlsx"), "Expenses.xlsx");

    // The check bites: a view after the cell table is out of order.
    Package wrong = blankDocuments()[2].package;
    std::string& sheet = wrong.find("xl/worksheets/sheet1.xml")->bytes;
    const std::size_t b = sheet.find("<sheetViews>"), e = sheet.find("</sheetViews>") + 13;
    const std::string views = sheet.substr(b, e - b);
    sheet.erase(b, e - b);
    sheet.insert(sheet.find("</sheetData>") + 12, views);
    EXPECT_NE(schemaComplaint(sheet, "spreadsheet.xsd"), "");
}

// A new well log gets {name}_Wellfile.docx and Expenses.xlsx from the blanks;
// an older .doc or .xls blank kept in their place is copied under its own
// extension; an existing copy is replaced only after the question.
TEST(blankDocuments, NewWellfileGetsItsCopies) {
    ReportFixture f;
    auto create = [&](const fs::path& dir, RecordingSink& sink) {
        WellModel m;
        CreateRequest req;
        req.directory = dir;
        req.fromText = "1000";
        req.toText = "1100";
        req.curves[0] = true;
        req.programFolder = f.well.programFolder;
        return createWellfile(m, req, sink);
    };
    RecordingSink sink;
    const fs::path dir = f.tmp / "W" / "B-7";
    fs::create_directories(dir);
    ASSERT_EQ(create(dir, sink), CreateOutcome::Created) << ::testing::PrintToString(sink.messages);
    EXPECT_EQ(fileText(dir / "records" / "B-7_Wellfile.docx"),
              fileText(f.well.programFolder / "blanks" / "Wellfile.docx"));
    EXPECT_EQ(fileText(dir / "records" / "Expenses.xlsx"),
              fileText(f.well.programFolder / "blanks" / "Expenses.xlsx"));

    fs::remove(f.well.programFolder / "blanks" / "Expenses.xlsx");
    writeText(f.well.programFolder / "blanks" / "Expenses.xls", "our company's sheet");
    const fs::path other = f.tmp / "W" / "C-9";
    fs::create_directories(other / "records");
    writeText(other / "records" / "C-9_Wellfile.docx", "kept");
    RecordingSink s2;
    s2.fallback = false;
    ASSERT_EQ(create(other, s2), CreateOutcome::Created);
    EXPECT_EQ(s2.questions.front(), "Do you want to overwrite theC-9_Wellfile.docx document?");
    EXPECT_EQ(fileText(other / "records" / "C-9_Wellfile.docx"), "kept");
    EXPECT_EQ(fileText(other / "records" / "Expenses.xls"), "our company's sheet");
}

} // namespace vt::test
