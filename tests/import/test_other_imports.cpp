// ASCII column import and gas detector dump import into a log.

#include "import/ascii_import.h"
#include "import/qdump_import.h"
#include "import_fixture.h"

using namespace vt;
using namespace vt::test;

using AsciiImport = ImportFixture;

TEST_F(AsciiImport, ColumnsListAndImport) {
    AsciiAssignment cols;
    cols.setLog(model.curves);
    EXPECT_EQ(cols.entryText(0), "Depth           ");
    const int gamma = 4; // .ROP .GAS .GAS2 .GAMMA in catalogue order
    ASSERT_EQ(cols.extension(gamma), ".GAMMA");
    EXPECT_EQ(cols.assign(-1, 1), kSelectAnItem);
    EXPECT_EQ(cols.remove(-1), kSelectAnItem);
    cols.assign(0, 1);
    cols.assign(gamma, 3);
    cols.assign(5, 3); // taken: nothing happens
    EXPECT_EQ(cols.column(5), 0);
    EXPECT_EQ(cols.entryText(gamma), "GAMMA          From Col= 3");
    EXPECT_EQ(cols.freeColumns().front(), 2);
    cols.assign(5, 2); // .TVD
    EXPECT_EQ(cols.extension(5), ".TVD");

    // Comma-separated values, an exponent read as two values, a short line
    // storing 0, a depth outside the range, and blank or depth-less lines
    // that must not be read as depth 0.
    const auto file = write("in.txt", "DEPTH TVD GR\n1000.004, 999.0, 12.345\n\nno depth here\n1005 1004.5\n"
                                      "1010,1008,1.2E+03\n1100,-999,1\n999,1,1\n");
    auto r = importAscii(model, file, 1, cols);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.rowsWritten, 4);
    EXPECT_EQ(r.rowsSkipped, 3);
    EXPECT_EQ(at(".GAMMA", 1000), 12.35f);
    EXPECT_EQ(at(".GAMMA", 1005), 0.0f) << "a short line stores 0";
    EXPECT_EQ(at(".GAMMA", 1010), 1.2f) << "1.2E+03 is 1.2 and +03";
    EXPECT_EQ(at(".GAMMA", 1100), 1.0f) << "a row at the stop depth is kept, as the LAS import keeps it";
    EXPECT_NEAR(at(".TVD", 1003), 1002.3, 1e-3) << "999.0 + 3 x 1.1";

    // A second import starts its own fill.
    write("in2.txt", "1020 1018\n");
    ASSERT_TRUE(importAscii(model, tmp / "in2.txt", 0, cols).ok);
    EXPECT_EQ(at(".TVD", 1015), kNullSample);

    const auto preview = previewAscii(file, 2);
    EXPECT_EQ(preview, (std::vector<std::string>{"Line 1  DEPTH TVD GR", "Line 2  1000.004, 999.0, 12.345"}));
}

TEST_F(AsciiImport, HeaderDepthUnitAndTheFilesIntervalReplaced) {
    AsciiAssignment cols;
    cols.setLog(model.curves);
    cols.assign(0, 1);
    cols.assign(4, 2); // .GAMMA
    const std::int64_t n = sampleCount(model.file(".GAMMA"));
    writeSamples(model.file(".GAMMA"), 0, std::vector<float>(std::size_t(n), 50));
    const auto before = fileBytes(model.file(".GAMMA"));

    // The header names feet; the log is in metres.
    const auto file = write("ft.txt", "Well A-12\nDEPTH (ft)  GR\n3281.5 11\n3283.0 12\n3284.0 13\n");
    auto r = importAscii(model, file, 2, cols);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "The depths of this file are in feet (ft), the depths of the log in meter.");
    EXPECT_FALSE(r.depthQuestion.empty());
    EXPECT_EQ(fileBytes(model.file(".GAMMA")), before) << "a refused file writes nothing";

    // Converted: ft x 0.3048, rounded to two decimals, to the nearest sample:
    // 3281.5 -> 1000.20 (sample 2), 3283.0 -> 1000.66 (7), 3284.0 -> 1000.96 (10).
    r = importAscii(model, file, 2, cols, nullptr, true);
    ASSERT_TRUE(r.ok) << r.message;
    const float N = kNullSample;
    EXPECT_EQ(readSamples(model.file(".GAMMA"), 1, 11),
              (std::vector<float>{50, 11, N, N, N, N, 12, N, N, 13, 50}));

    // A header that names no depth unit (one line counted as header) is read as the log's units.
    write("plain.txt", "DEPTH GR\n1050 7\n");
    ASSERT_TRUE(importAscii(model, tmp / "plain.txt", 1, cols).ok);
    EXPECT_EQ(at(".GAMMA", 1050), 7.0f);
}

using QdumpImport = ImportFixture;

TEST_F(QdumpImport, SingleAndDualRecords) {
    // At the stop depth stored; just above the start skipped; the later of two
    // readings at one depth wins; values as read, unrounded.
    const auto file = write("q.txt", "1000,1.234,5\n1100 2 6\n999.9,3,7\n1000,4.125,8\n");
    auto r = importQdump(model, file, QdumpKind::Single);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.rowsWritten, 3);
    EXPECT_EQ(r.rowsSkipped, 1);
    EXPECT_EQ(at(".ROP", 1000), 4.125f);
    EXPECT_EQ(at(".GAS", 1100), 6.0f);
    EXPECT_EQ(qdumpDoneMessage(QdumpKind::Dual),
              "Second gas reading is put in the .GAS2 curve \nplease plot curve .GAS2.");

    ASSERT_TRUE(importQdump(model, write("q2.txt", "1001 1 2 3\n"), QdumpKind::Dual).ok);
    EXPECT_EQ(at(".GAS2", 1001), 3.0f);
}

TEST_F(QdumpImport, HeaderLineOrCutRecordWritesNothing) {
    const auto before = fileBytes(model.file(".ROP"));
    struct Case {
        std::string text;
        std::int64_t line;
    };
    const Case cases[] = {
        {"DEPTH ROP GAS\n1000 1 2\n", 1}, {"1000 1 2\n1001 1\n", 2}, {"1000 1 2\n1001 1e99 2\n", 2}};
    for (const auto& c : cases) {
        auto r = importQdump(model, write("q.txt", c.text), QdumpKind::Single);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.failedLine, c.line) << r.message;
        EXPECT_NE(r.message.find("nothing was imported"), std::string::npos) << r.message;
    }
    EXPECT_EQ(fileBytes(model.file(".ROP")), before);
    fs::remove(model.file(".GAS2"));
    EXPECT_EQ(importQdump(model, write("q.txt", "1000 1 2 3\n"), QdumpKind::Dual).message,
              ".ROP, .GAS and .GAS2 curves not available for storage.");
}
