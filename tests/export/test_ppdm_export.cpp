// The PPDM export of a small hand-built well and core log against the seven
// files written out by hand.

#include "export/ppdm_export.h"
#include "export_fixture.h"
#include "wellfile/atomic_file.h"
#include "wellfile/file_io.h"

namespace vt::test {

TEST(PpdmTables, ConversionCodes) {
    EXPECT_EQ(ppdm::rockType(3), "J");
    EXPECT_EQ(ppdm::rockType(0), "");
    EXPECT_EQ(ppdm::rockType(34), " ");
    EXPECT_EQ(ppdm::rockType(42), "C");
    EXPECT_EQ(ppdm::componentEntry(4), "BY2");
    EXPECT_EQ(ppdm::componentEntry(109), "21");
    EXPECT_EQ(ppdm::componentEntry(122), "");
}

class PpdmFixture : public ExportFixture {
protected:
    std::string dir() const { return (tmp / "out").string(); }
    std::string file(const char* name) { return fileText(tmp / "out" / name); }

    void build() {
        model.header.setStopDepth(1002);
        writeWholeFile(model.paths.header, model.header.raw);
        DepthRecord r0; // 1000: two Pyr and one Bent above, nothing below
        r0.setLithology(Half::Upper, 3);
        r0.setLithology(Half::Lower, 5);
        r0.setSymbol(Half::Upper, 1, 23);
        r0.setSymbol(Half::Upper, 2, 23);
        r0.setSymbol(Half::Upper, 3, 4);
        r0.setRounding(3);
        r0.setSorting(1);
        r0.setOilStain(2);
        r0.setPorosity(Half::Upper, 16);
        r0.setPorosityType(3);
        r0.setGrainSize(Half::Upper, 4);
        DepthRecord r1; // 1001: Pyr and a brachiopod; Bent ends
        r1.setLithology(Half::Upper, 17);
        r1.setLithology(Half::Lower, 17);
        r1.setSymbol(Half::Upper, 1, 23);
        r1.setSymbol(Half::Upper, 2, 104);
        writeDepthRecord(model.paths.depthRecord, 0, r0);
        writeDepthRecord(model.paths.depthRecord, 1, r1);
        DepthRecord r2; // 1002, the stop depth: no half step, no symbols
        r2.setLithology(Half::Upper, 17);
        r2.setLithology(Half::Lower, 17);
        writeDepthRecord(model.paths.depthRecord, 2, r2);
        DepthRecord c0; // the core: an amphipora in a coal
        c0.setLithology(Half::Upper, 26);
        c0.setLithology(Half::Lower, 26);
        c0.setSymbol(Half::Upper, 1, 101);
        writeDepthRecord(core.depthRecord, 0, c0);
    }
    bool run(bool low, const std::string& uwi = "100/06-12-048-08W5/00") {
        PpdmExport p(low);
        p.UWI = uwi;
        p.Drive = tmp / "out";
        return p.exportWell(model.paths.depthRecord);
    }
};

// The well log and its core log (one step at 1002 m, so no half steps) land in
// the same files; intervals run over halves without symbols, take the rock
// type of their last half, and those still open at the stop depth are written.
TEST_F(PpdmFixture, WritesTheFilesWrittenByHand) {
    build();
    ASSERT_TRUE(run(false));
    const std::string U = "100/06-12-048-08W5/00         ";
    const std::string none(15, ' ');
    EXPECT_EQ(file("interval.txt"), "UWI-----------------          -----TOP ----BASE\r\n" + U +
                                        "1000.00 1002.00\r\n" + U + "1002.00 1002.00\r\n");
    EXPECT_EQ(file("major_ro.txt"), "UWI------------------       -----TOP RT RN ST OS PO PT\r\n" + U +
                                        "1000.00 J  3  W  Q  8  V  \r\n" + U +
                                        "1000.50 S  3  W  Q     V  \r\n" + U + "1001.00 L  " + none + "\r\n" +
                                        U + "1001.50 L  " + none + "\r\n");
    EXPECT_EQ(file("sub_inte.txt"), "UWI------------------       -----TOP ----BASE\r\n" + U +
                                        "1000.00   1000.50\r\n" + U + "1000.50   1001.00\r\n" + U +
                                        "1001.00   1001.50\r\n" + U + "1001.50   1002.00\r\n");
    EXPECT_EQ(file("grain_si.txt"),
              "UWI------------------       -----TOP RT GS\r\n" + U + "1000.00 J  6\r\n");
    EXPECT_EQ(file("rock_com.txt"), "UWI------------------       -----TOP RT CO PCT\r\n" + U +
                                        "1000.00 S  BY 25.00\r\n" + U + "1000.00 L  PR 12.50\r\n" + U +
                                        "1002.00 Q  %A 12.50\r\n");
    EXPECT_EQ(file("fossil.txt"),
              "UWI------------------        -----TOP RT FO PCT\r\n" + U + "1001.00 L  B  12.50\r\n");
    EXPECT_EQ(file("rock_com_convert.txt"), "1000.00 1000.00  S\r\n1000.00 1002.00  L\r\n");
}

TEST_F(PpdmFixture, LowPorosityAndRefusals) {
    build();
    ASSERT_TRUE(run(true));
    // Bits 16 on the low-porosity scale give 7.
    EXPECT_NE(file("major_ro.txt").find("1000.00 J  3  W  Q  7  V  \r\n"), std::string::npos);
    fs::remove_all(tmp / "out");
    fs::create_directories(tmp / "out");
    EXPECT_FALSE(run(false, std::string("  \0 ", 4)));
    EXPECT_TRUE(fs::is_empty(tmp / "out"));
}

} // namespace vt::test
