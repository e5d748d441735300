// The Geolog ASCII export of a small hand-built log against the loader file
// written out by hand.

#include "export/geolog_export.h"
#include "export_fixture.h"
#include "wellfile/atomic_file.h"
#include "wellfile/file_io.h"
#include "wellfile/version.h"
#include "wellfile/well_location.h"

namespace vt::test {

// Texts inside '...': catches an apostrophe ending the text early and a line
// break splitting a data line.
TEST(GeologText, CleansTexts) {
    // Each case gives one raw text with the two forms expected from it. In the first case an
    // apostrophe is doubled, each double quote becomes two apostrophes and a blank in the comment
    // form but stays in the description form, and the carriage return becomes a blank, backslash,
    // n and a blank. The description form also drops the leading dot, a leading depth range such
    // as "1234.5-1240.0 " and a bracketed interval such as "[10 - 12]  ".
    struct Case {
        std::string in, comment, description;
    };
    // In the third case the control bytes are dropped, the two-byte sequence comes out as the
    // single byte \xb0, and the trailing blank is cut.
    const Case cases[] = {
        {".RIt's \"x\"\rnext", ".RIt''s '' x''  \\n next", "RIt''s \"x\" \\n next"},
        {"1234.5-1240.0 SS, f gr", "1234.5-1240.0 SS, f gr", "SS, f gr"},
        {"[10 - 12]  \x01\x0c"
         "10\xc2\xb0 ",
         "[10 - 12]  10\xb0", "10\xb0"},
    };
    for (const auto& c : cases) {
        // commentText keeps the leading dot, the depth range and the bracketed interval that
        // descriptionText drops.
        EXPECT_EQ(geologtext::commentText(c.in), c.comment) << c.in;
        EXPECT_EQ(geologtext::descriptionText(c.in), c.description) << c.in;
    }
}

TEST_F(ExportFixture, GeologAsciiMatchesTheFileWrittenByHand) {
    // A stop depth of 1001 gives two steps, 1000 and 1001. The LITH set still writes four
    // half-step rows up to 1002, so the last step's halves reach one step past the stop depth.
    model.header.setStopDepth(1001);
    // The header is written back to disk because exportWell is given only the depth record's path
    // and reads the log from there.
    writeWholeFile(model.paths.header, model.header.raw);
    DepthRecord r0; // two Pyr and a Bent above, nothing below
    r0.setLithology(Half::Upper, 3);
    r0.setLithology(Half::Lower, 5);
    r0.setSymbol(Half::Upper, 1, 23);
    r0.setSymbol(Half::Upper, 2, 23);
    r0.setSymbol(Half::Upper, 3, 4);
    // Grain size and porosity are set for the upper half only, so the lower LITH row shows "-" for
    // them. Rounding, sorting, oil stain and porosity type repeat in both rows of the step.
    r0.setGrainSize(Half::Upper, 4);
    r0.setRounding(3);
    r0.setSorting(1);
    r0.setOilStain(2);
    r0.setPorosity(Half::Upper, 16);
    r0.setPorosityType(3);
    // These set the text record numbers the step points at. Engineering slot 2 points at record 2
    // and gives the '.LMW 1120' row, and the lithology and extra records are read as they stand in
    // the wellfile.
    r0.setLithoText(1);
    r0.setEngText(1, 1);
    r0.setEngText(2, 2);
    r0.setExtraText(1);
    // Lithology 17 in both halves gives the two 'LS' rows at 1001.00 to 1002.00. These rows have
    // no grain, rounding, sorting, stain or porosity values, so their text columns are empty ''.
    DepthRecord r1; // Pyr goes on; Bent ends
    r1.setLithology(Half::Upper, 17);
    r1.setLithology(Half::Lower, 17);
    r1.setSymbol(Half::Upper, 1, 23);
    // Record index 0 is step 1000 and index 1 is step 1001.
    writeDepthRecord(model.paths.depthRecord, 0, r0);
    writeDepthRecord(model.paths.depthRecord, 1, r1);
    TextRecord eng(TextKind::Engineering);
    // The CR LF pair becomes a single blank, backslash, n and blank in the DRILL_COMMENTS row, and
    // the apostrophe and quotes are escaped as in CleansTexts.
    eng.storeText(".RBit's \"new\"\r\nline");
    writeTextRecord(model.file(".etxt"), 1, eng);
    // Without the .GAS file no MUD_LOG set is written, so the expected text has none.
    fs::remove(model.file(".GAS")); // no MUD_LOG data set

    GeologAsciiExport g(false);
    // The units text is written verbatim, trailing blanks included, into the unit column of each
    // *NAMES line.
    g.units = "Feet  ";
    g.UWI = "CORE UWI";
    // Each file is written into Drive and named after its depth record's file name with ".GASC"
    // added.
    g.Drive = tmp / "out";
    // Two results come back, checked below as the well's file and the core log's file.
    EXPECT_EQ(g.exportWell(model.paths.depthRecord).size(), 2u);

    const std::string F = "Feet  ";
    // The sets come in a fixed order: constants, accessories, LITH, LITH_ROP, DRILL_COMMENTS,
    // LITH_COMMENTS and EXTRA_COMMENTS. Every line ends in CR LF, and the trailing blanks inside
    // rows are part of the expected layout.
    const std::string expected =
        "*HEADER GEOLOG LOG GEOLOG DUMP FILE\r\n*CONSTANTS\r\nHOLE = " + wellLocationText(model.header) +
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
    // The whole file is compared byte for byte, so a single moved blank fails the test.
    EXPECT_EQ(fileText(tmp / "out" / (model.paths.depthRecord.filename().string() + ".GASC")), expected);
    const std::string coreFile = fileText(tmp / "out" / (core.depthRecord.filename().string() + ".GASC"));
    EXPECT_NE(coreFile.find("\r\nUWI =CORE UWI\r\n"), std::string::npos);
    // The export writes into the output folder only and must leave no file whose extension
    // contains "tmp" in the wellfile folder.
    for (const auto& e : fs::directory_iterator(tmp / "W"))
        EXPECT_EQ(e.path().extension().string().find("tmp"), std::string::npos)
            << "no temporary file in the wellfile";
}

} // namespace vt::test

namespace vt::test {

// The DAT file: lithology runs over half steps (a run open at the end is
// closed at the stop depth; one starting there has no length), a
// scale change written at its own depth only, point choices by code.
TEST_F(ExportFixture, GeologDatWritesRunsScalesAndChoices) {
    // A stop depth of 1002 gives three steps. DEPTH_RANGE therefore reads 1000.00 to 1002.00.
    model.header.setStopDepth(1002);
    writeWholeFile(model.paths.header, model.header.raw);
    // This helper sets only the two halves' lithologies and leaves every other field at its
    // default.
    auto rec = [](int upper, int lower) {
        DepthRecord r;
        r.setLithology(Half::Upper, std::uint8_t(upper));
        r.setLithology(Half::Lower, std::uint8_t(lower));
        return r;
    };
    DepthRecord r0 = rec(3, 3); // sandstone, sandstone, shale, shale, sandstone ...
    // The lower half's two symbols give single-depth choices at 1000.50 in tracks 4410 and 4411.
    // The 1000.00 oil stain choice checked below comes from setOilStain(4).
    r0.setSymbol(Half::Lower, 1, 23);
    r0.setSymbol(Half::Lower, 2, 104);
    r0.setOilStain(4);
    writeDepthRecord(model.paths.depthRecord, 0, r0);
    writeDepthRecord(model.paths.depthRecord, 1, rec(5, 5));
    // Step 2 is the stop depth. The sandstone run starting there would have no length, so track
    // 4408 ends after the 1216 run and has no third datum.
    writeDepthRecord(model.paths.depthRecord, 2, rec(3, 3));
    auto& rop = model.curves.property(catalogueIndex(".ROP"));
    rop.setScaleInterval(1, "1001", "1002", "-50-150");
    // The scale is saved with the log because the exporter reads the stored curve set, not this
    // in-memory model.
    saveCurveSet(model.paths, model.curves, true); // stored with the log

    const ExportCurveList rops = {{".ROP", true}};
    // Well and OutFile must be set before createDATFile. Only .ROP is ticked, so it is the only
    // curve track and gets number 440100.
    GeologDatExport dat(rops, false);
    dat.Well = model.paths.depthRecord;
    dat.OutFile = tmp / "out" / "WELL.DAT";
    dat.createDATFile();
    const std::string s = fileText(dat.OutFile);
    // Every data line starts with its depth right-aligned in a ten-character field.
    const std::string S = "   1000.00";
    EXPECT_EQ(s.find(S + "   SOURCE  VT windows "), 0u);
    EXPECT_NE(s.find(S + "   DEPTH_RANGE      1000.00     1002.00\r\n" + S + "   DEPTH_SCALE    240 \r\n" +
                     S + "   NULL_NUMBER   -999.25\r\n \r\n \r\n"),
              std::string::npos);
    // The ROP datums are 10.90, 11.90 and 12.90, one per step. The scale line goes before the
    // datum of the same depth.
    EXPECT_NE(s.find("   1000.00   CURVE_DATUM   440100      1000.00             10.90\r\n"
                     "   1001.00   CURVE_SCALE   440100      1001.00   -50 150\r\n"
                     "   1001.00   CURVE_DATUM   440100      1001.00             11.90\r\n"
                     "   1002.00   CURVE_DATUM   440100      1002.00             12.90\r\n  \r\n  \r\n"),
              std::string::npos);
    EXPECT_EQ(s.find("CURVE_SCALE   440100      1000.00"), std::string::npos);
    // The lithology track's head line ends with 1223=KARST and is followed by the runs 1000 to
    // 1001 and 1001 to 1002.
    EXPECT_NE(s.find("1223=KARST\r\n"
                     "   1000.00   CHOICE_DATUM   4408      1000.00   1001.00  1218\r\n"
                     "   1001.00   CHOICE_DATUM   4408      1001.00   1002.00  1216\r\n \r\n"),
              std::string::npos);
    EXPECT_NE(s.find("1427=PLSP\r\n   1000.50   CHOICE_DATUM   4410      1000.50   1404\r\n \r\n"),
              std::string::npos);
    EXPECT_NE(s.find("1633=MICA\r\n   1000.50   CHOICE_DATUM   4411      1000.50   1622\r\n \r\n"),
              std::string::npos);
    EXPECT_NE(s.find("2203=DEAD\r\n   1000.00   CHOICE_DATUM   4417      1000.00   2200\r\n \r\n"),
              std::string::npos);
}

// The whole WELL.DAT of a two-step log written out by hand: every track's
// head line, the order of the tracks, the two lines that close each track and
// each curve, and the column layout of every kind of datum. A loader reads
// the file by position, so a single shifted blank breaks the import.
TEST_F(ExportFixture, GeologDatMatchesTheFileWrittenByHand) {
    auto& h = model.header;
    // A stop depth of 1001 gives two steps. It makes DEPTH_RANGE read 1000.00 to 1001.00, and each
    // track has at most two step datums.
    h.setStopDepth(1001);
    h.setText(hdr::TdDate, "22/01/2024");
    // The blanks around this text are cut, and it is joined with no separator to the V2
    // coordinates, giving "575 m N of S bdy610 m E of W bdy".
    h.setText(hdr::SurfaceCoordinates, " 575 m N of S bdy ");
    h.setText(hdr::GroundElevation, "812.4");
    h.setText(hdr::KbElevation, "817.2");
    // The first of the TD sample texts is written as the "Total Depth" header datum.
    h.setText(hdr::TdSamples.at(0), "1010");
    // DST 1 gives the 2802 range at 1000.50 to 1001.00. It follows the 2801 core range at 1002.00,
    // so this track is not sorted by depth.
    h.setText(hdr::dst(1).from, "1000.5");
    h.setText(hdr::dst(1).to, "1001");
    // Sidewall 2 gives the 3001 event at 1000.70 in track 4429.
    h.setText(hdr::sidewall(2).depth, "1000.7");
    writeWholeFile(model.paths.header, h.raw);
    model.v2.setText(hdrv2::SurfaceCoordinates2.at(0), "610 m E of W bdy");
    writeWholeFile(model.paths.headerFile("V2"), model.v2.raw);
    // The label's blanks are cut, so the GAMMA track is headed "GR" with unit API.
    setLabel(".GAMMA", " GR ", "API");
    model.curves.property(catalogueIndex(".ROP")).setScaleInterval(1, "1001", "1002", "-50-150");
    saveCurveSet(model.paths, model.curves, true);
    // A description that fills its whole 512-character record, with a line
    // break inside that the loader must not see.
    const std::string description = "[1000 - 1002] SS: \"clean\"\r\nSH below " + std::string(476, '~');
    // The description is 36 characters of text plus 476 tildes, 512 in all. In WELL.DAT its CR LF
    // is dropped with nothing put in its place, unlike the " \n " of the ASCII export.
    TextRecord litho(TextKind::Lithology);
    litho.storeText(description);
    litho.setInterval(1000, 1002);
    writeTextRecord(model.file(".ltxt"), 1, litho);

    // .SP is not ticked and gets no track. ROP and GAMMA are numbered 440100 and 440101 in list
    // order.
    const ExportCurveList selected = {{".ROP", true}, {".SP", false}, {".GAMMA", true}};
    GeologDatExport dat(selected, false);
    dat.Well = model.paths.depthRecord;
    dat.OutFile = tmp / "out" / "WELL.DAT";
    dat.createDATFile();

    // Each text and choice track is closed by end, two " " lines, while curve tracks close with
    // two lines of two blanks each.
    const std::string S = "   1000.00", E = "\r\n", end = " \r\n \r\n",
                      hd = S + "   HEADER_DATUM       TEXT   ";
    // A choice track with no data, such as 4413, is still written with its head line. Porosity
    // 4407 gives one range per half, 12 above and 24 below. GAMMA is null at 1000 because all of
    // that step's samples are null.
    const std::string expected =
        S + "   SOURCE  VT windows  " + std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) +
        "." + std::to_string(kVersionRevision) + E + hd +
        "Well name   KESTREL 6-12                            " + E + hd + "Location    " +
        wellLocationText(h) + E + hd + "License Number   0512345             " + E + hd +
        "Spud Date   14/01/2024               " + E + hd + "Drilling Completed   22/01/2024               " +
        E + hd + "Surface Coordinates   575 m N of S bdy610 m E of W bdy" + E + hd +
        "Ground Elevation   812.4     " + E + hd + "K.B. Elevation   817.2     " + E + hd +
        "Total Depth   1010  " + E + S + "   DEPTH_UNIT   M" + E + S +
        "   DEPTH_RANGE      1000.00     1001.00" + E + S + "   DEPTH_SCALE    240 " + E + S +
        "   NULL_NUMBER   -999.25" + E + end +
        // curves: the largest of each step's samples, null where all are null
        S + "   CURVE_TRACK   440100   ROP   min/m   1.00" + E +
        "   1000.00   CURVE_DATUM   440100      1000.00             10.90" + E +
        "   1001.00   CURVE_SCALE   440100      1001.00   -50 150" + E +
        "   1001.00   CURVE_DATUM   440100      1001.00             11.90" + E + "  \r\n  \r\n" + S +
        "   CURVE_TRACK   440101   GR   API   1.00" + E +
        "   1000.00   CURVE_SCALE   440101      1000.00   0 150" + E + // the scale GAMMA is created with
        "   1000.00   CURVE_DATUM   440101      1000.00           -999.25" + E +
        "   1001.00   CURVE_DATUM   440101      1001.00             57.13" + E + "  \r\n  \r\n" + end + S +
        "   TEXT_TRACK   4404   Eng.  Data    DEPTH" + E +
        "   1000.00   TEXT_DATUM   4404      1000.00   Bit 2 in MW 1120 " + E + end + S +
        "   CHOICE_TRACK   4428   Intervals  RANGE  1   3   2800=NONE   2801=CORE  2802=DST" + E +
        "   1002.00   CHOICE_DATUM   4428        1002.00     1002.20  2801" + E +
        "   1000.50   CHOICE_DATUM   4428        1000.50     1001.00  2802" + E + end + S +
        "   CHOICE_TRACK   4429   Events  DEPTH  1   2    3000=RFT   3001=SIDEWALL" + E +
        "   1000.70   CHOICE_DATUM   4429      1000.70   3001" + E + end + S +
        "   CHOICE_TRACK   4406   Porosity Type  DEPTH 1   9   1000=EARTHY  1001=FENEST  1002=FRACTURE  "
        "1003=INTER  1004=MOLDIC  1005=ORGANIC  1006=PINPOINT  1007=VUGGY   1008=OOL" +
        E + "   1000.00   CHOICE_DATUM   4406      1000.00   1007" + E + end + S +
        "   CHOICE_TRACK   4407   Porosity RANGE 1   9   24=24%   21=21%   18=18%   15=15%   12=12%   9=9%   "
        "6=6%   3=3%   0=0%" +
        E + "   1000.00   CHOICE_DATUM   4407      1000.00   1000.50   12" + E +
        "   1000.50   CHOICE_DATUM   4407      1000.50   1001.00   24" + E + end + S +
        "   CHOICE_TRACK   4408   Lithology RANGE 1   24  1200=ANHY   1201=BENT   1202=BREC   1203=CHT   "
        "1204=CLYST   1205=COAL   1206=CONGL  1207=DOL   1208=GYP   1209=IGNE   1210=LMST   1211=META   "
        "1212=MRLST   1213=SALT   1214=SHALE   1215=SHCOL   1216=SHGY   1217=SLTST   1218=SS   1219=TILL   "
        "1220=BLANK   1221=SID   1222=TUFF   1223=KARST" +
        E + "   1000.00   CHOICE_DATUM   4408      1000.00   1000.50  1218" + E +
        "   1000.50   CHOICE_DATUM   4408      1000.50   1001.00  1216" + E + end + S +
        "   CHOICE_TRACK   4410   Fossil    DEPTH 1   28 1400=ALGEA   1401=AMPH   1402=BELM   1403=BIOCLST   "
        "1404=BRACH   1405=BRYOZOA   1406=CEPHAL   1407=CORAL   1408=CRIN   1409=ECHIN   1410=FISH   "
        "1411=FORAM   1412=FOSSIL  1413=GASTRO   1414=OOLITE   1415=OSTRA   1416=PELEC   1417=PELLET   "
        "1418=PISOLITE   1419=PLANT   1420=STROM   1421=INTRA   1422=OOT   1423=SCAPH   1424=SKEL   "
        "1425=NONDESC   1426=LAM   1427=PLSP" +
        E + "   1000.50   CHOICE_DATUM   4410      1000.50   1401" + E + end + S +
        "   CHOICE_TRACK   4411   Mineral  DEPTH  1   34  1600=ANHY   1601=ARGGRN   1602=ARG   1603=BENT   "
        "1604=BIT   1605=BRECFRAC  1606=CALC   1607=CARB  1608=CHTDK   1609=CHTLT   1610=DOL   1611=FELDSPAR "
        "  "
        "1612=FERRPEL   1613=FERR   1614=GLAU   1615=GYP   1616=HVYMIN   1617=KAOL   1618=MARL   1619=MINXL  "
        " "
        "1620=NODULE   1621=PHOS   1622=PYR   1623=SALT   1624=SANDY   1625=SILT   1626=SIL   1627=SULPHUR   "
        " "
        "1628=TUFF   1629=LAMSH   1630=PEBB   1631=COAL   1632=SID   1633=MICA" +
        E + "   1000.00   CHOICE_DATUM   4411      1000.00   1633" + E + end + S +
        "   CHOICE_TRACK   4412   Stringer   DEPTH  1    11   1800=ANHY   1801=ARG   1802=BENT   1803=COAL   "
        "1804=DOL   1805=GYP   1806=LS   1807=MRST   1808=SLTSTRG   1809=SSSTRG   1810=SIDSTRG" +
        E + "   1000.00   CHOICE_DATUM   4412      1000.00   1800" + E + end + S +
        "   CHOICE_TRACK   4413   Texture   DEPTH  1    11   2000=ROUNDST   2001=CHALKY   2002=CRYXLN   "
        "2003=EARTHY   2004=FINEXLN   2005=GRAINST   2006=LITHOGR   2007=MICROXLN   2008=MUDST   2009=PACKST "
        "  "
        "2010=WACKST" +
        E + end + S +
        "   CHOICE_TRACK   4414   GrainSize  RANGE  1   5   1=1mm   2=1/2mm   4=1/4mm   8=1/8mm   16=1/16mm" +
        E + "   1000.00   CHOICE_DATUM   4414      1000.00   1000.50    4" + E +
        "   1000.50   CHOICE_DATUM   4414      1000.50   1001.00    1" + E + end + S +
        "   CHOICE_TRACK   4416   Rounding   DEPTH  1   4   2600=ROUNDED   2601=SUBRND   2602=SUBANG   "
        "2603=ANGULAR" +
        E + "   1000.00   CHOICE_DATUM   4416      1000.00   2600" + E + end + S +
        "   CHOICE_TRACK   4415   Sorting DEPTH   1   3   2400=WELL   2401=MODERATE   2402=POOR" + E +
        "   1000.00   CHOICE_DATUM   4415      1000.00   2401" + E + end + S +
        "   CHOICE_TRACK   4417   Oil Shows   DEPTH  1   4  2200=EVEN   2201=SPOTTED   2202=QUES   "
        "2203=DEAD" +
        E + "   1000.00   CHOICE_DATUM   4417      1000.00   2202" + E + end + S +
        "   TEXT_TRACK   4418   Geol.  Descrs.     DEPTH" + E +
        "   1000.00   TEXT_DATUM   4418      1000.00  [1000 - 1002] SS: \"clean\"SH below " +
        std::string(476, '~') + E + end;
    // The file is compared whole, because a loader reads it by position.
    EXPECT_EQ(fileText(dat.OutFile), expected);
}

} // namespace vt::test
