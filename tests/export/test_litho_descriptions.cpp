// The client litho file: descriptions in long hand after their depth
// intervals, against the bytes written out by hand.

#include "export/litho_descriptions.h"
#include "export_fixture.h"
#include "wellfile/atomic_file.h"
#include "wellfile/dictionary.h"
#include "wellfile/file_io.h"

namespace vt::test {
namespace {

Dictionary words() {
    Dictionary d;
    const std::pair<const char*, const char*> rows[] = {
        {"Sh", "Shale"}, {"gy", "grey"}, {"ss", "sandstone"}, {"f", "fine"}, {"gr", "grained"}};
    for (const auto& [a, l] : rows) {
        d.setCount(d.count() + 1);
        d.row(d.count()) = DictionaryRow{a, l, "1"};
    }
    d.sort();
    return d;
}

} // namespace

// Catches a depth range left in front, unknown words being dropped, lines
// not joined, and the depth part written for a text without interval.
TEST(ClientLitho, ReportTexts) {
    const Dictionary d = words();
    const LithoDescriptionExport b(d);
    struct Case {
        float top, bottom;
        std::string description, report;
    };
    const Case cases[] = {
        {1000, 1010, "1000-1010 Sh,gy", "1000 - 1010  Shale, grey"},
        {0, 0, "[12.5] ss f gr; xyz 3mm\rSh", "sandstone fine grained; xyz 3mm Shale"},
        {1000.125f, 1000.5f, "Sh:gy.  ss\r\r", "1000.13 - 1000.5  Shale: grey. sandstone "},
        {-2.5f, 0, "- -", "-2.5 - 0  "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(b.reportText(c.top, c.bottom, c.description), c.report) << c.description;
}

TEST_F(ExportFixture, ClientLithoFileMatchesTheBytesWrittenByHand) {
    writeWholeFile(model.paths.header, model.header.raw);
    TextRecord t(TextKind::Lithology);
    t.storeText("Sh, gy\r\n\xc3\xa9 ss");
    writeTextRecord(model.file(".ltxt"), 2, t); // no interval
    DepthRecord r4;
    r4.setLithoText(2);
    writeDepthRecord(model.paths.depthRecord, 4, r4);

    const Dictionary d = words();
    LithoDescriptionExport b(d);
    b.Well = model.paths.depthRecord;
    b.OutFile = tmp / "out" / "Brisco.txt";
    b.createBriscoFile(1000, 1010);
    EXPECT_EQ(fileText(b.OutFile), "1000 - 1002  SS: \"clean\" SH below\r\n\r\n"
                                   "Shale, grey \xe9 sandstone\r\n\r\n");
    // A range that starts further down leaves the first description out.
    b.createBriscoFile(1001, 1010);
    EXPECT_EQ(fileText(b.OutFile), "Shale, grey \xe9 sandstone\r\n\r\n");
}

} // namespace vt::test
