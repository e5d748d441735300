// The well report's RTF documents: the title block, the escapes, the layout,
// which documents are made, and an outside reader (unrtf) reading them.

#include <gtest/gtest.h>

#include <cstdio>

#include "report_fixture.h"
#include "reports/well_report_rtf.h"
#include "wellfile/messages.h"

namespace vt::test {
namespace {

std::string run(const std::string& cmd) {
    std::string out;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        char buf[4096];
        while (std::size_t n = std::fread(buf, 1, sizeof buf, p))
            out.append(buf, n);
        ::pclose(p);
    }
    return out;
}

} // namespace

// '{', '}' and '\' are escaped, "é" is a Unicode escape, a tab is a tab; the
// title is bold, underlined and centred, the rest left; 11 points, the tab
// stops of the document, the chronology upright and the tables on their side.
TEST(wellReportRtf, EscapesAndLayout) {
    const UnitWords m = unitWordsFor("meter");
    const std::string rtf = wellReportRtf(2, m, {"Top {A}\\B\t1012", "Cr\xC3\xA9taceous"});
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi", 0), 0u);
    EXPECT_NE(rtf.find("\\landscape"), std::string::npos);
    EXPECT_NE(rtf.find("\\fs22\\tx3420\\tx5040\\tx6840\\tx8600\\tx10360\\tx12120\\qc \\b \\ul FORMATION TOPS "
                       "(m)\\b0 \\ulnone \\par\r\n\\ql "),
              std::string::npos)
        << rtf;
    EXPECT_NE(rtf.find("\\tab PROGNOSIS\\tab \\tab SAMPLES\\tab \\tab LOGS\\par"), std::string::npos);
    EXPECT_NE(rtf.find(std::string(99, '_') +
                       "\\par\r\n\\par\r\nTop \\{A\\}\\\\B\\tab 1012\\par\r\nCr\\u233?taceous\\par"),
              std::string::npos)
        << rtf;
    for (char c : rtf)
        EXPECT_LT(static_cast<unsigned char>(c), 0x80);

    const std::string chron = wellReportRtf(1, m, {});
    EXPECT_EQ(chron.find("\\landscape"), std::string::npos);
    EXPECT_NE(chron.find("\\paperw12240\\paperh15840\\margl620\\margr620"), std::string::npos);
}

// The title blocks: the unit words of the well in the headings.
TEST(wellReportRtf, TitleBlocks) {
    const UnitWords ft = unitWordsFor("feet");
    EXPECT_EQ(wellReportTitleBlock(1, ft), "DAILY DRILLING CHRONOLOGY\r\n\r\nDate      Depth  Progress    "
                                           "Drill                  Rig Activity\r\n"
                                           "          24:00  (24hrs)     (hrs)    0000 - 2400 \r\n" +
                                               std::string(74, '_') + "\r\n\r\n");
    EXPECT_EQ(wellReportTitleBlock(3, ft),
              "BIT RECORD\r\n\r\n#\tType\tSize\tIn\tOut\tTotal\tHrs\tFOB\tRPM\tCondition\r\n"
              "\t\t(inch)\t(ft)\t(ft)\t(ft)\tdrilled\t\t(lbs)\tI/O D/L- B/ G/ O/ R/\r\n" +
                  std::string(88, '_') + "\r\n\r\n");
    EXPECT_EQ(wellReportTitle(2, ft), "FORMATION TOPS (ft)");
    EXPECT_EQ(wellReportTitleBlock(4, unitWordsFor("meter")),
              "DEVIATION SURVEY RECORD (Teledrift and Wireline "
              "Data)\r\n\r\nMEASURED\tANGLE\tDIR\tVERTICAL\tLATITUDE\t"
              "DEPARTURE\tVERTICAL\tDOG\r\n  DEPTH\tDEG\tDEG\tDEPTH\tMETERS\tMETERS\tSECTION\tLEG\r\n" +
                  std::string(82, '_') + "\r\n\r\n");
}

// Only documents with a grid file are made, into the records folder, which is
// made when missing; one that cannot be written is reported and the others
// are still made.
TEST(wellReportRtf, DocumentsOfTheStoredGrids) {
    ReportFixture f;
    RecordingSink sink;
    EXPECT_TRUE(generateWellReport(f.well, sink).empty());
    EXPECT_FALSE(fs::exists(f.records() / "FormationTops.rtf"));

    writeText(f.well.directory / "Raw_Report.doc2.grd", "Belly River\t1012\t\t\t\t\t\r\n");
    writeText(f.well.directory / "Raw_Report.doc3.grd", "1\tPDC\r\n");
    writeText(f.well.directory / "Raw_Report.doc4.grd", "1000\t1.5\r\n");
    fs::create_directories(f.records() / "BitRecord.rtf"); // in the way
    const auto files = generateWellReport(f.well, sink);
    ASSERT_EQ(files.size(), 3u);
    EXPECT_TRUE(files[0].written);
    EXPECT_FALSE(files[1].written);
    EXPECT_TRUE(files[2].written);
    EXPECT_EQ(files[2].path, f.records() / "DeviationSurvey.rtf");
    EXPECT_FALSE(fs::exists(f.records() / "DrillingChronology.rtf"));
    EXPECT_NE(sink.messages.back().find("BitRecord.rtf: "), std::string::npos) << sink.messages.back();

    // A document open in a word processor is not replaced.
    writeText(f.records() / ".~lock.FormationTops.rtf#", "user");
    const std::string before = fileText(f.records() / "FormationTops.rtf");
    writeText(f.well.directory / "Raw_Report.doc2.grd", "Lea Park\r\n");
    EXPECT_FALSE(generateWellReport(f.well, sink)[0].written);
    EXPECT_EQ(fileText(f.records() / "FormationTops.rtf"), before);
}

// unrtf reads each document and finds its title and its rows.
TEST(wellReportRtf, UnrtfReadsEveryDocument) {
    if (onPath("unrtf").empty())
        GTEST_SKIP() << "unrtf is not installed (scripts/install-deps.sh installs it)";
    ReportFixture f;
    const char* rows[] = {"3/15/2002\t1250\t85\t18.5\t0600-0600\tDrilling ahead {slow} \xC3\xA9t\xC3\xA9",
                          "Belly River\t1012\t1010\t1011\t1009\t1012\t1010",
                          "1\tPDC\t222\t1000\t1450\t450\t30\t10\t120\t1/2/WT/A/X/I/NO/TD",
                          "1000\t1.5\t123\t999.9\t1.2\t-3.4\t1.0\t0.3"};
    for (int n = 1; n <= 4; ++n)
        writeText(f.well.directory / ("Raw_Report.doc" + std::to_string(n) + ".grd"),
                  std::string(rows[n - 1]) + "\r\n");
    const auto files = writeWellReportRtf(f.well.directory, f.records(), unitWordsFor("meter"));
    ASSERT_EQ(files.size(), 4u);
    const char* titles[] = {"DAILY DRILLING CHRONOLOGY", "FORMATION TOPS (m)", "BIT RECORD",
                            "DEVIATION SURVEY RECORD (Teledrift and Wireline Data)"};
    // (unrtf's plain-text output has no characters beyond ASCII: "é" is checked
    // as its escape above.)
    const char* cells[][3] = {{"Drilling ahead {slow}", "0600-0600", "18.5"},
                              {"Belly River", "1012", "PROGNOSIS"},
                              {"PDC", "1/2/WT/A/X/I/NO/TD", "(daN)"},
                              {"999.9", "-3.4", "METERS"}};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(files[std::size_t(i)].written) << files[std::size_t(i)].error;
        const std::string text = run("unrtf --text '" + files[std::size_t(i)].path.string() + "' 2>&1");
        EXPECT_NE(text.find(titles[i]), std::string::npos) << text;
        for (const char* c : cells[i])
            EXPECT_NE(text.find(c), std::string::npos) << c << "\n" << text;
    }
}

} // namespace vt::test
