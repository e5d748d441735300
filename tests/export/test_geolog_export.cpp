// The Geolog ASCII export of a small hand-built log against the loader file
// written out by hand.

#include "export/geolog_export.h"
#include "export_fixture.h"
#include "header/well_location.h"
#include "wellfile/file_io.h"

namespace vt::test {

// Texts inside '...': catches an apostrophe ending the text early and a line
// break splitting a data line.
TEST(GeologText, CleansTexts) {
    struct Case {
        std::string in, comment, description;
    };
    const Case cases[] = {
        {".RIt's \"x\"\rnext", ".RIt''s '' x''  \\n next", "RIt''s \"x\" \\n next"},
        {"1234.5-1240.0 SS, f gr", "1234.5-1240.0 SS, f gr", "SS, f gr"},
        {"[10 - 12]  \x01\x0c" "10\xc2\xb0 ", "[10 - 12]  10\xb0", "10\xb0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(geologtext::commentText(c.in), c.comment) << c.in;
        EXPECT_EQ(geologtext::descriptionText(c.in), c.description) << c.in;
    }
}

TEST_F(ExportFixture, GeologAsciiMatchesTheFileWrittenByHand) {
    model.header.setStopDepth(1001);
    writeWholeFile(model.paths.header, model.header.raw);
    DepthRecord r0; // two Pyr and a Bent above, nothing below
    r0.setLithology(Half::Upper, 3);
    r0.setLithology(Half::Lower, 5);
    r0.setSymbol(Half::Upper, 1, 23);
    r0.setSymbol(Half::Upper, 2, 23);
    r0.setSymbol(Half::Upper, 3, 4);
    r0.setGrainSize(Half::Upper, 4);
    r0.setRounding(3);
    r0.setSorting(1);
    r0.setOilStain(2);
    r0.setPorosity(Half::Upper, 16);
    r0.setPorosityType(3);
    r0.setLithoText(1);
    r0.setEngText(1, 1);
    r0.setEngText(2, 2);
    r0.setExtraText(1);
    DepthRecord r1; // Pyr goes on; Bent ends
    r1.setLithology(Half::Upper, 17);
    r1.setLithology(Half::Lower, 17);
    r1.setSymbol(Half::Upper, 1, 23);
    writeDepthRecord(model.paths.depthRecord, 0, r0);
    writeDepthRecord(model.paths.depthRecord, 1, r1);
    TextRecord eng(TextKind::Engineering);
    eng.storeText(".RBit's \"new\"\r\nline");
    writeTextRecord(model.file(".etxt"), 1, eng);
    fs::remove(model.file(".GAS")); // no MUD_LOG data set

    clsExportGeologASCII g(false);
    g.units = "Feet  ";
    g.UWI = "CORE UWI";
    g.Drive = tmp / "out";
    EXPECT_EQ(g.ExportWell(model.paths.depthRecord).size(), 2u);

    const std::string F = "Feet  ";
    const std::string expected =
        "*HEADER GEOLOG LOG GEOLOG DUMP FILE\r\n*CONSTANTS\r\nHOLE = " + WellLocationText(model.header) +
        "\r\nPROJECT = OPERATIONS\r\nUWI =100/06-12-048-08W5/00\r\n"
        // accessories: Bent ends where Pyr goes on alone; Pyr is closed at the stop depth
        "*CONSTANTS\r\nSET = LITH_ACCESSORY\r\n*NAMES\r\n"
        "DEPTH_FROM        Feet   Real\r\nDEPTH_TO          Feet   Real\r\n"
        "ACCESSORY         text   Alpha*12\r\nACCESSORY_PERCENT DECMAL Real\r\n*DATA\r\n"
        "1000.00 1001.00  'BY'  25.00\r\n"
        "1000.00 1001.00  'PR'  12.50\r\n"
        "*CONSTANTS\r\nSET = LITH\r\n*NAMES\r\n"
        "DEPTH_FROM      Feet    Real\r\nDEPTH_TO        Feet    Real\r\n"
        "ROCK_TYPE       Text    ALPHA*12\r\nGRAIN_SIZE      DECMAL  Real\r\n"
        "ROUNDNESS       Text    Alpha*5\r\nSORTING         Text    Alpha*5\r\n"
        "OILSTAIN        Text    Alpha*5\r\nPOROS_GRADE     DECMAL  Real\r\n"
        "POROS_TYPE      Text    Alpha*12\r\n*DATA\r\n"
        "1000.00  1000.50  'SS'  6  '3'  'W'  'Q'  8  'V'  \r\n"
        "1000.50  1001.00  'SH'  -  '3'  'W'  'Q'   - 'V'  \r\n"
        "1001.00  1001.50  'LS'  -   ''  ''  ''  -  '' \r\n"
        "1001.50  1002.00  'LS'  -   ''  ''  ''  -  '' \r\n"
        "*CONSTANTS\r\nSET = LITH_ROP\r\n*NAMES\r\nDEPTH                Feet     Real\r\n"
        "ROP                  Min      Real\r\n*DATA\r\n"
        "1000.00  10.90\r\n1001.00  11.90\r\n"
        "*CONSTANTS\r\nSET = DRILL_COMMENTS\r\n*NAMES\r\nDEPTH             Feet   Real\r\n"
        "DRILL_TEXT        text   Alpha*100\r\n*DATA\r\n"
        "1000.00  '.RBit''s '' new''  \\n line' \r\n"
        "1000.00  '.LMW 1120' \r\n"
        "*CONSTANTS\r\nSET = LITH_COMMENTS\r\n*NAMES\r\n"
        "DEPTH_FROM          Feet   Real\r\nDEPTH_TO            Feet   Real\r\n"
        "LITH_COMMENTS       text   Alpha*600\r\n*DATA\r\n"
        "1000.00  1002.00  'SS: \"clean\" \\n SH below'  \r\n"
        "*CONSTANTS\r\nSET = EXTRA_COMMENTS\r\n*NAMES\r\nDEPTH           Feet   Real\r\n"
        "EXTRA_COMMENTS  text   Alpha*300\r\n*DATA\r\n"
        "1000.00  '.Lcored 10\xb0' \r\n";
    EXPECT_EQ(fileText(tmp / "out" / (model.paths.depthRecord.filename().string() + ".GASC")), expected);
    const std::string coreFile = fileText(tmp / "out" / (core.depthRecord.filename().string() + ".GASC"));
    EXPECT_NE(coreFile.find("\r\nUWI =CORE UWI\r\n"), std::string::npos);
    for (const auto& e : fs::directory_iterator(tmp / "W"))
        EXPECT_EQ(e.path().extension().string().find("tmp"), std::string::npos) << "no temporary file in the wellfile";
}

} // namespace vt::test

namespace vt::test {

// The DAT file: lithology runs over half steps (a run open at the end is
// closed at the stop depth; one starting there has no length), a
// scale change written at its own depth only, point choices by code.
TEST_F(ExportFixture, GeologDatWritesRunsScalesAndChoices) {
    model.header.setStopDepth(1002);
    writeWholeFile(model.paths.header, model.header.raw);
    auto rec = [](int upper, int lower) {
        DepthRecord r;
        r.setLithology(Half::Upper, std::uint8_t(upper));
        r.setLithology(Half::Lower, std::uint8_t(lower));
        return r;
    };
    DepthRecord r0 = rec(3, 3); // sandstone, sandstone, shale, shale, sandstone ...
    r0.setSymbol(Half::Lower, 1, 23);
    r0.setSymbol(Half::Lower, 2, 104);
    r0.setOilStain(4);
    writeDepthRecord(model.paths.depthRecord, 0, r0);
    writeDepthRecord(model.paths.depthRecord, 1, rec(5, 5));
    writeDepthRecord(model.paths.depthRecord, 2, rec(3, 3));
    auto& rop = model.curves.property(catalogueIndex(".ROP"));
    rop.setScaleInterval(1, "1001", "1002", "-50-150");
    saveCurveSet(model.paths, model.curves, true); // stored with the log

    const ExportCurveList rops = {{".ROP", true}};
    clsExportGeologDAT dat(rops, false);
    dat.Well = model.paths.depthRecord;
    dat.OutFile = tmp / "out" / "WELL.DAT";
    dat.CreateDATFile();
    const std::string s = fileText(dat.OutFile);
    const std::string S = "   1000.00";
    EXPECT_EQ(s.find(S + "   SOURCE  VT windows "), 0u);
    EXPECT_NE(s.find(S + "   DEPTH_RANGE      1000.00     1002.00\r\n" + S + "   DEPTH_SCALE    240 \r\n" + S +
                     "   NULL_NUMBER   -999.25\r\n \r\n \r\n"),
              std::string::npos);
    EXPECT_NE(s.find("   1000.00   CURVE_DATUM   440100      1000.00             10.90\r\n"
                     "   1001.00   CURVE_SCALE   440100      1001.00   -50 150\r\n"
                     "   1001.00   CURVE_DATUM   440100      1001.00             11.90\r\n"
                     "   1002.00   CURVE_DATUM   440100      1002.00             12.90\r\n  \r\n  \r\n"),
              std::string::npos);
    EXPECT_EQ(s.find("CURVE_SCALE   440100      1000.00"), std::string::npos);
    EXPECT_NE(s.find("1223=KARST\r\n"
                     "   1000.00   CHOICE_DATUM   4408      1000.00   1001.00  1218\r\n"
                     "   1001.00   CHOICE_DATUM   4408      1001.00   1002.00  1216\r\n \r\n"),
              std::string::npos);
    EXPECT_NE(s.find("1427=PLSP\r\n   1000.50   CHOICE_DATUM   4410      1000.50   1404\r\n \r\n"), std::string::npos);
    EXPECT_NE(s.find("1633=MICA\r\n   1000.50   CHOICE_DATUM   4411      1000.50   1622\r\n \r\n"), std::string::npos);
    EXPECT_NE(s.find("2203=DEAD\r\n   1000.00   CHOICE_DATUM   4417      1000.00   2200\r\n \r\n"), std::string::npos);
}

} // namespace vt::test
