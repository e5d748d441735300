// The LAS writer against files written out by hand: both versions of the
// hand-built well, the row loop of every interval, and the small text helpers.

#include <clocale>
#include <cstdlib>

#include "editing/depth_item_entry.h"
#include "export/export_records.h"
#include "export/export_tables.h"
#include "export/export_text.h"
#include "export/las_item_sets.h"
#include "export/las_writer.h"
#include "export/xml_export.h"
#include "export_fixture.h"
#include "support/comma_locale.h"
#include "wellfile/atomic_file.h"
#include "wellfile/file_io.h"
#include "wellfile/numbers.h"
#include "wellfile/symbol_vocabulary.h"

namespace vt::test {
namespace {

// Writes the model to a LAS file with only the version and interval index set, reads the file back
// and deletes it before returning, so the next call starts with no file at that path. The default
// path is the same for every call.
std::string lasOf(const WellModel& m, const ExportCurveList& curves, LasVersion v, int interval = 0,
                  const fs::path& file = fs::temp_directory_path() / "vt-export-test.las") {
    // A default-constructed LasOptions supplies every setting other than the two below, so both
    // versions' expected files depend on those defaults.
    LasOptions o;
    o.version = v;
    o.intervalIndex = interval;
    writeLasFile(m, curves, o, file);
    // The text must be read before the remove below deletes the file.
    std::string text = fileText(file);
    fs::remove(file);
    return text;
}

// Producer comment block, with CR LF line ends. Version 2.0 writes it right after the ~WELL
// INFORMATION BLOCK line. Version 3.0 writes it before that line, after the delimiter note.
const char* const kProducer = "#-----------------------------------------------------------------\r\n"
                              "# Written by Veltrum, the well-log editor, viewer and plotter\r\n"
                              "# for well-site geologists and mud loggers.\r\n"
                              "# Depths are those of the wellfile; -999.25 marks no data.\r\n"
                              "# Curve values are the largest sample of each row's interval,\r\n"
                              "# rounded to two decimals.\r\n"
                              "# Questions about this file go to the geologist who wrote it;\r\n"
                              "# the program's README names where Veltrum is looked after.\r\n"
                              "#-----------------------------------------------------------------\r\n";

} // namespace

// Print zones of 14 columns, the curve without a label as ".NA", a label with
// a blank mapped to '_' in the mnemonic but kept in the description, a curve
// whose step is all null as -999.25, the unselected .GAS left out, and the
// last step's row (1010) present.
TEST_F(ExportFixture, Las20MatchesTheFileWrittenByHand) {
    // Interval 0 in version 2.0 gives a step of 1.00 and 11 rows from 1000.00 to 1010.00. Each ROP
    // value is the largest sample of its metre: the 1000.00 row shows 10.9, the top of the samples
    // 1000.0 to 1000.9. GAMMA is -999.25 in the first row only, and SP_MV in every row. Data rows
    // end in two blanks before CR LF.
    const std::string expected =
        std::string("~VERSION INFORMATION\r\n"
                    " VERS.                    2.0:      CWLS LOG ASCII STANDARD  - VERSION 2.0\r\n"
                    " WRAP.                     NO:      ONE LINE PER DEPTH STEP \r\n"
                    "~WELL INFORMATION BLOCK\r\n") +
        kProducer +
        std::string(
            "#MNEM.UNIT          DATA                DESCRIPTION OF MNEMONIC\r\n"
            "#---------      ------------            -----------------------\r\n"
            "STRT.M           1000.00                :START DEPTH\r\n"
            "STOP.M           1010.00                :STOP DEPTH  \r\n"
            "STEP.M           1.00                   :STEPVALUE\r\n"
            "NULL.             -999.25                :NULL VALUE\r\n"
            "COMP.    Kestrel Ridge Energy Ltd.                                        :COMPANY NAME\r\n"
            "WELL.    KESTREL 6-12                                                     :WELLNAME\r\n"
            "FLD.     Kestrel Lake                                                     :FIELDNAME\r\n"
            "LOC.     Lsd 6 Sec 12                                                     :LOCATION\r\n"
            "PROV.    Alberta                                                          :PROVINCE\r\n"
            "SRVC.    Aspen Wellsite Ltd.                                              :SERVICE COMPANY "
            "NAME\r\n"
            "DATE.    14/01/2024                                                       :DATE\r\n"
            "UWI.     100/06-12-048-08W5/00                                            :UNIQUE WELL "
            "IDENTIFIER\r\n"
            "~CURVE INFORMATION\r\n"
            "#MNEM.UNIT           APICODE             CURVE DESCRIPTION\r\n"
            "#---------         -----------           ------------------\r\n"
            "DEPT.M                                    : 1 DEPTH\r\n"
            "ROP.MIN/M                                 : 2 ROP\r\n"
            "GAMMA.NA                                  : 3 GAMMA\r\n"
            "SP_MV.MV                                  : 4 SP mv\r\n"
            "~A DEPTH      ROP           GAMMA         SP_MV \r\n"
            "1000.00        10.9         -999.25       -999.25  \r\n"
            "1001.00        11.9          57.13        -999.25  \r\n"
            "1002.00        12.9          59.13        -999.25  \r\n"
            "1003.00        13.9          61.13        -999.25  \r\n"
            "1004.00        14.9          63.13        -999.25  \r\n"
            "1005.00        15.9          65.13        -999.25  \r\n"
            "1006.00        16.9          67.13        -999.25  \r\n"
            "1007.00        17.9          69.13        -999.25  \r\n"
            "1008.00        18.9          71.13        -999.25  \r\n"
            "1009.00        19.9          73.13        -999.25  \r\n"
            "1010.00        20.9          75.13        -999.25  \r\n");
    // Compares the whole file byte for byte against the fixture's model and curve list. Any change
    // in padding or column width fails here.
    EXPECT_EQ(lasOf(model, curves, LasVersion::V20), expected);
}

// Half steps (max of samples 0-4, then 5-9), the fourteen text columns from
// the upper or lower half, the damaged record read through the load check
// (lithology 200 shows as no sample, the other codes and the missing text
// pointer as empty), flattened texts, Windows-1252 bytes (the degree sign is
// 0xB0) and the core's parameter, definition and data sections.
TEST_F(ExportFixture, Las30MatchesTheFileWrittenByHand) {
    // Version 3.0 at interval 0 steps by 0.50, not 1.00, so it writes 21 rows. The 1000.00 row
    // shows ROP 10.4, the largest of samples 0-4. The 1000.50 row shows 10.9, from samples 5-9.
    // Columns are tab-delimited. Text fields are quoted, and an empty one is a quoted single
    // blank. The unlabelled GAMMA curve gets unit NA and no format marker. From curve 10 on, the
    // two-digit number shifts the description one column right. The core sets repeat the curve
    // definitions and carry rows of their own depths.
    const std::string expected =
        std::string("~VERSION INFORMATION\r\n"
                    " VERS.                    3.0 :      CWLS LOG ASCII STANDARD  - VERSION 3.0\r\n"
                    " WRAP.                     NO :      ONE LINE PER DEPTH STEP \r\n"
                    " DLM .                    TAB :      DELIMITING CHARACTER BETWEEN DATA COLUMNS\r\n"
                    "# Acceptable delimiting characters: SPACE (default), TAB, OR COMMA\r\n") +
        kProducer +
        std::string(
            "~WELL INFORMATION BLOCK\r\n"
            "#MNEM.UNIT          DATA                DESCRIPTION OF MNEMONIC\r\n"
            "#---------      ------------            -----------------------\r\n"
            "STRT .M           1000.00                :START DEPTH\r\n"
            "STOP .M           1010.00                :STOP DEPTH  \r\n"
            "STEP .M           0.50                   :STEPVALUE\r\n"
            "NULL .             -999.25                :NULL VALUE\r\n"
            "COMP .   Kestrel Ridge Energy Ltd.                                        :COMPANY NAME\r\n"
            "WELL .   KESTREL 6-12                                                     :WELLNAME\r\n"
            "FLD  .   Kestrel Lake                                                     :FIELDNAME\r\n"
            "LOC  .   Lsd 6 Sec 12                                                     :LOCATION\r\n"
            "SRVC .   Aspen Wellsite Ltd.                                              :SERVICE COMPANY "
            "NAME\r\n"
            "CTRY .                                                                    :COUNTRY\r\n"
            "DATE .                                                                    :DATE   "
            "{DD/MM/YYYY}\r\n"
            "PROV .   Alberta                                                          :PROVINCE\r\n"
            "UWI  .   100/06-12-048-08W5/00                                            :UNIQUE WELL "
            "IDENTIFIER\r\n"
            "LIC  .   0512345                                                          :LICENSE NUMBER\r\n"
            "API  .                                                                    :API NUMBER\r\n"
            "LATI .DEG                                                                 :LATITUDE {F}\r\n"
            "LONG .DEG                                                                 :LONGITUDE {F}\r\n"
            "GDAT .                                                                    :GEODETIC DATUM\r\n"
            "~CURVE INFORMATION\r\n"
            "#MNEM.UNIT           APICODE             CURVE DESCRIPTION\r\n"
            "#---------         -----------           ------------------\r\n"
            "# Format of value in data section F=float, E=0.00E00, S=string\r\n"
            "DEPT          .M                                        :  1 DEPTH                    {F}\r\n"
            "ROP           .MIN/M                                    :  2 ROP                      {F}\r\n"
            "GAMMA         .NA                                       :  3 GAMMA\r\n"
            "SP_MV         .MV                                       :  4 SP mv                    {F}\r\n"
            "LITHO         .                                         :  5 LITHOLOGY                {S}\r\n"
            "AC1           .                                         :  6 ACCESSORY 1              {S}\r\n"
            "AC2           .                                         :  7 ACCESSORY 2              {S}\r\n"
            "AC3           .                                         :  8 ACCESSORY 3              {S}\r\n"
            "GRNSZ         .                                         :  9 GRAINSIZE                {S}\r\n"
            "RND           .                                         :  10 ROUNDNESS                {S}\r\n"
            "SRT           .                                         :  11 SORTING                  {S}\r\n"
            "OS            .                                         :  12 OIL STAIN                {S}\r\n"
            "PPOR          .                                         :  13 PERCENT POROSITY         {S}\r\n"
            "PORT          .                                         :  14 POROSITY TYPE            {S}\r\n"
            "SNDR          .                                         :  15 SNEIDER ROCK INDEX       {S}\r\n"
            "LTXT          .                                         :  16 LITHOLOGY DESCRIPTION    {S}\r\n"
            "ETXT          .                                         :  17 ENGINEERING TEXT         {S}\r\n"
            "XTXT          .                                         :  18 EXTRA TEXT               {S}\r\n"
            " \r\n"
            "~ASCII\r\n"
            "1000.00  \t 10.4  \t-999.25  \t-999.25  \t\"SS\"\t\"Mic\"\t\"Anhy str\"\t\" "
            "\"\t\"F\"\t\"R\"\t\"M\"\t\"QUEST\"\t\"2\"\t\"V\"\t\"IIA\"\t\"[1000 - 1002] SS: '' clean''  \\n "
            "SH below\"\t\"Bit 2 in MW 1120 \"\t\".Lcored 10\xB0\"  \r\n"
            "1000.50  \t 10.9  \t-999.25  \t-999.25  \t\"SH G\"\t\"Amph\"\t\" \"\t\" \"\t\"VC\"\t\" \"\t\" "
            "\"\t\" \"\t\"8\"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \" \r\n"
            "1001.00  \t 11.4  \t 57.13  \t-999.25  \t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" "
            "\"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \" \r\n"
            "1001.50  \t 11.9  \t 52.13  \t-999.25  \t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" "
            "\"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \" \r\n"
            "1002.00  \t 12.4  \t 59.13  \t-999.25  \t\"NS\"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" "
            "\"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \" \r\n"
            "1002.50  \t 12.9  \t 54.13  \t-999.25  \t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" "
            "\"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \" \r\n"
            "1003.00  \t 13.4  \t 61.13  \t-999.25  \t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" "
            "\"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \" \r\n"
            "1003.50  \t 13.9  \t 56.13  \t-999.25  \t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" "
            "\"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \" \r\n"
            "1004.00  \t 14.4  \t 63.13  \t-999.25  \t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" "
            "\"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \" \r\n"
            "1004.50  \t 14.9  \t 58.13  \t-999.25  \t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" "
            "\"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \" \r\n"
            "1005.00  \t 15.4  \t 65.13  \t-999.25  \t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" "
            "\"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \" \r\n"
            "1005.50  \t 15.9  \t 60.13  \t-999.25  \t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" "
            "\"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \" \r\n"
            "1006.00  \t 16.4  \t 67.13  \t-999.25  \t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" "
            "\"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \" \r\n"
            "1006.50  \t 16.9  \t 62.13  \t-999.25  \t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" "
            "\"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \" \r\n"
            "1007.00  \t 17.4  \t 69.13  \t-999.25  \t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" "
            "\"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \" \r\n"
            "1007.50  \t 17.9  \t 64.13  \t-999.25  \t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" "
            "\"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \" \r\n"
            "1008.00  \t 18.4  \t 71.13  \t-999.25  \t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" "
            "\"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \" \r\n"
            "1008.50  \t 18.9  \t 66.13  \t-999.25  \t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" "
            "\"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \" \r\n"
            "1009.00  \t 19.4  \t 73.13  \t-999.25  \t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" "
            "\"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \" \r\n"
            "1009.50  \t 19.9  \t 68.13  \t-999.25  \t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" "
            "\"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \" \r\n"
            "1010.00  \t 20.4  \t 75.13  \t-999.25  \t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" "
            "\"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \" \r\n"
            " \r\n"
            " \r\n"
            "~Core_Parameter[1]\r\n"
            "C_TY .   Conventional                                                     : CORE TYPE           "
            "      {S}\r\n"
            "C_TP .M  1002                                                             : TOP DEPTH           "
            "      {F}\r\n"
            "C_BS .M  1002.2                                                           : BASE DEPTH          "
            "      {F}\r\n"
            "C_RC .M  0.2                                                              : RECOVERED AMOUNT "
            "(LENGTH) {F}\r\n"
            "C_FM .   Cardium                                                          : FORMATION CORED     "
            "      {S}\r\n"
            " \r\n"
            " \r\n"
            "~Core_Definition[1]\r\n"
            "DEPT          .M                                        :  1 DEPTH                    {F}\r\n"
            "ROP           .MIN/M                                    :  2 ROP                      {F}\r\n"
            "GAMMA         .NA                                       :  3 GAMMA\r\n"
            "SP_MV         .MV                                       :  4 SP mv                    {F}\r\n"
            "LITHO         .                                         :  5 LITHOLOGY                {S}\r\n"
            "AC1           .                                         :  6 ACCESSORY 1              {S}\r\n"
            "AC2           .                                         :  7 ACCESSORY 2              {S}\r\n"
            "AC3           .                                         :  8 ACCESSORY 3              {S}\r\n"
            "GRNSZ         .                                         :  9 GRAINSIZE                {S}\r\n"
            "RND           .                                         :  10 ROUNDNESS                {S}\r\n"
            "SRT           .                                         :  11 SORTING                  {S}\r\n"
            "OS            .                                         :  12 OIL STAIN                {S}\r\n"
            "PPOR          .                                         :  13 PERCENT POROSITY         {S}\r\n"
            "PORT          .                                         :  14 POROSITY TYPE            {S}\r\n"
            "SNDR          .                                         :  15 SNEIDER ROCK INDEX       {S}\r\n"
            "LTXT          .                                         :  16 LITHOLOGY DESCRIPTION    {S}\r\n"
            "ETXT          .                                         :  17 ENGINEERING TEXT         {S}\r\n"
            "XTXT          .                                         :  18 EXTRA TEXT               {S}\r\n"
            "~Core_Data[1] | Core_Definition[1]\r\n"
            "1002.00  \t 777  \t-999.25  \t-999.25  \t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" "
            "\"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \" \r\n"
            "1002.10  \t 777  \t-999.25  \t-999.25  \t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" "
            "\"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \"\t\" \" \r\n");
    // The whole version 3.0 file must match, including the Windows-1252 byte 0xB0 in the last text
    // column of the first row.
    EXPECT_EQ(lasOf(model, curves, LasVersion::V30), expected);
}

// Rows are counted by integer index from the start to the stop depth, so no
// interval drops the last row to rounding; the row's values are the largest of
// its own samples.
TEST_F(ExportFixture, EveryIntervalWritesEveryRowUpToTheStopDepth) {
    // One interval index with the row count it must give and two row prefixes to check.
    struct Case {
        int interval;
        int rows;
        const char* secondRow; // depth and ROP of the second data row
        // Depth and ROP of the last data row, which must be the stop depth 1010.00.
        const char* lastRow;
    };
    // The row count is 10 m divided by the step, plus 1. Interval 2 steps by 0.2, so 10 / 0.2 = 50
    // and 50 + 1 = 51 rows. At interval 3 each row holds one sample, so the last row shows 20
    // rather than 20.9. The formatter drops the trailing zeros of 20.00.
    const Case cases[] = {
        {0, 11, "1001.00        11.9 ", "1010.00        20.9 "},
        {1, 21, "1000.50        10.9 ", "1010.00        20.4 "},
        {2, 51, "1000.20        10.3 ", "1010.00        20.1 "},
        {3, 101, "1000.10        10.1 ", "1010.00        20 "},
    };
    // With only ROP selected, each data row holds just the depth and one ROP value.
    const ExportCurveList rop = {{".ROP", true}};
    for (const auto& c : cases) {
        // Labels any failure inside the loop with the interval being tested.
        SCOPED_TRACE(c.interval);
        const std::string las = lasOf(model, rop, LasVersion::V20, c.interval);
        // If the data header is missing, find returns npos and substr throws std::out_of_range,
        // failing the test.
        const std::string data = las.substr(las.find("~A DEPTH"));
        std::vector<std::string> rows;
        // Starts after the first CR LF, so the header line is skipped. Each row excludes its CR
        // LF. Text after the last CR LF would be dropped, but the file ends with one.
        for (std::size_t p = data.find("\r\n") + 2, e; (e = data.find("\r\n", p)) != std::string::npos;
             p = e + 2)
            rows.push_back(data.substr(p, e - p));
        // ASSERT stops the case before rows[1] and rows.back() are read from a vector that is too
        // short.
        ASSERT_EQ(int(rows.size()), c.rows);
        // Data rows end in two blanks. The case strings hold one, so one more is appended here.
        EXPECT_EQ(rows[1], std::string(c.secondRow) + " ");
        EXPECT_EQ(rows.back(), std::string(c.lastRow) + " ");
    }
}

// The numbers of the file do not follow the user's locale (a window program
// runs in the user's locale, where the decimal point may be a comma).
TEST_F(ExportFixture, NumbersIgnoreTheLocale) {
    // Written under the process's starting locale, as the reference text.
    const std::string plain = lasOf(model, curves, LasVersion::V20);
    std::string local;
    {
        // CommaLocale is scoped to this block, so the earlier locale is back in force before the
        // comparison below. The test is skipped when no comma-decimal locale could be set up.
        CommaLocale comma;
        if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma could be made (localedef)";
        local = lasOf(model, curves, LasVersion::V20);
    }
    // Byte-for-byte equality shows that no number in the file picked up a decimal comma.
    EXPECT_EQ(local, plain);
}

TEST(LasText, HelpersKeepTheFieldsReadable) {
    // createOneLine: a line break becomes " \n ", a quote two apostrophes and
    // a blank, other controls vanish.
    EXPECT_EQ(createOneLine("two\r\nlines"), "two \\n lines");
    // At the end of the text, no blank follows the apostrophes of the closing quote.
    EXPECT_EQ(createOneLine("say \"hi\""), "say '' hi''");
    // The literal is split so that \x01 cannot absorb the following c as a hex digit. The length 8
    // counts a, tab, b, \x01, c, NUL, d and the literal's own closing NUL. All four controls are
    // removed, leaving abcd.
    EXPECT_EQ(createOneLine(std::string("a\tb\x01"
                                        "c\0d",
                                        8)),
              "abcd");
    // The escape byte is removed, but the printable [2J after it stays. The bytes \x0e, \x1f and
    // DEL (\x7f) are removed as well.
    EXPECT_EQ(createOneLine("sand\x1b[2Jstone\x0e\x1f\x7f"), "sand[2Jstone");
    // Mnemonics: blanks, points and colons would end the field early.
    EXPECT_EQ(lasMnemonic("C1 GAS"), "C1_GAS");
    // Points and colons are replaced by '_' just as blanks are.
    EXPECT_EQ(lasMnemonic("A.B:C"), "A_B_C");
    // A mnemonic with none of these characters comes back unchanged.
    EXPECT_EQ(lasMnemonic("GR"), "GR");
    // formatLAS pads to 65 in Windows-1252; a longer value is kept whole.
    EXPECT_EQ(formatLAS("10°"), "10\xB0" + std::string(62, ' '));
    // A 70-byte value is neither truncated nor padded.
    EXPECT_EQ(formatLAS(std::string(70, 'x')), std::string(70, 'x'));
    // The number field pads to 23: 4 characters plus 19 blanks.
    EXPECT_EQ(formatLASNumber("1.00"), "1.00" + std::string(19, ' '));
    // -0.004 rounds to zero hundredths and is written without a minus sign, with a blank in the
    // sign position.
    EXPECT_EQ(signedHundredths(-0.004, false), " 0");
    // The leading zero and the trailing zero are both dropped, so 0.5 reads as " .5".
    EXPECT_EQ(signedHundredths(0.5, false), " .5");
    // A negative value puts its minus in the sign position and also drops the leading zero.
    EXPECT_EQ(fixedNumber(-0.25, 2, false), "-.25");
    // As a double, 2.675 lies just below 2.675, which a plain two-decimal printf rounds to 2.67.
    // This function gives 2.68.
    EXPECT_EQ(fixedNumber(2.675, 2), "2.68");
}

// Output names keep their last component only; names that are no file are refused.
TEST(LasText, OutputNameStaysInsideTheChosenFolder) {
    // The output folder is /data/W. An empty name becomes the folder name followed by .well.las.
    const LogPaths log = LogPaths::forDirectory("/data/W", LogKind::Well);
    // A missing extension gets .las, and an existing .LAS keeps its case. Backslash paths, a drive
    // prefix and .. components are all stripped to the last component.
    const std::pair<const char*, const char*> cases[] = {
        {"", "W.well.las"},       {"well", "well.las"},    {"A.LAS", "A.LAS"}, {"C:\\logs\\a.las", "a.las"},
        {"../../etc/x", "x.las"}, {"/tmp/y.las", "y.las"}, {"d:z", "z.las"},
    };
    // value_or shows a refused name as "-" in the failure message, so a refusal cannot pass as an
    // empty name.
    for (const auto& [given, want] : cases)
        EXPECT_EQ(lasOutputName(given, log).value_or("-"), want) << given;
    // Each of these has a last component of ".", "..", or nothing after a trailing separator. The
    // backslash counts as a separator here as well.
    for (const char* bad : {".", "..", "dir/", "a/..", "x\\."})
        EXPECT_FALSE(lasOutputName(bad, log)) << bad;
}

// A writer that fails or is dropped leaves the earlier file as it was and no
// temporary file behind.
TEST(LasText, UnfinishedOutputLeavesTheOldFile) {
    // Each test gets its own directory, so the entry count below sees only this test's files.
    TempDir tmp;
    // The earlier file that the unfinished writer must leave alone.
    writeText(tmp / "a.las", "old");
    {
        // Destroyed at the end of this block without commit, so the new text must never replace
        // the old file.
        AtomicFile out(tmp / "a.las");
        out << "new and unfinished";
    }
    EXPECT_EQ(fileText(tmp / "a.las"), "old");
    // Exactly one entry means no temporary file of the abandoned writer remains.
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator()), 1);
    {
        AtomicFile out(tmp / "a.las");
        out << "new";
        // Only after commit does the new text replace a.las.
        out.commit();
    }
    EXPECT_EQ(fileText(tmp / "a.las"), "new");
}

// A damaged stop depth far past the log's files is refused before anything
// is written, in both writers.
TEST_F(ExportFixture, DamagedDepthRangeIsRefused) {
    // 1e30 is far past any real depth. Both writers must check the range before creating any
    // output.
    model.header.setStopDepth(1e30f);
    LasOptions o;
    // No options are set, so the default version is used. The throw must come before any file is
    // created in tmp/out.
    EXPECT_THROW(writeLasFile(model, curves, o, tmp / "out" / "a.las"), IoError);
    XmlExport x(model, curves, false);
    // The output path is set before createXML, which must throw before writing it.
    x.OutFile = tmp / "out" / "Well.XML";
    EXPECT_THROW(x.createXML(), IoError);
    // fs::is_empty throws if tmp/out does not exist, so this also requires the folder to be there.
    EXPECT_TRUE(fs::is_empty(tmp / "out"));
}

// Every code the export tables name is a code of the symbol vocabulary, and a
// code past a table reads as empty.
TEST(ExportTables, CodesAreThoseOfTheSymbols) {
    namespace tb = exporttables;
    // Code 43 is past the LAS lithology table, as the checks below show. Only codes with a
    // non-empty LAS name must exist as lithology symbols.
    for (int code = 1; code <= 42; ++code)
        if (!tb::lasLithology(code).empty()) {
            EXPECT_NE(findSymbol(SymbolFamily::Lithology, code), nullptr) << code;
        }
    // Code 0 is skipped. Every other listed accessory code must map to a symbol slot family.
    for (int code : tb::xmlAccessoryCodes()) {
        SymbolFamily f;
        if (code != 0) {
            EXPECT_TRUE(slotFamily(code, f)) << code;
        }
    }
    // Negative, just-past-the-end and byte-sized codes must all read as empty in every table
    // rather than index outside it.
    for (int code : {-1, 43, 200, 255}) {
        EXPECT_EQ(tb::lasLithology(code), "");
        EXPECT_EQ(tb::xmlLithology(code), "");
        EXPECT_EQ(tb::rockIndexText(code), "");
        EXPECT_EQ(tb::lasAccessory(code), "");
        EXPECT_EQ(tb::xmlPorosityType(code), "");
    }
    // Grain size 40 falls in class 6, and 0 gives class 0.
    EXPECT_EQ(tb::grainSizeClass(40), 6);
    EXPECT_EQ(tb::grainSizeClass(0), 0);
    EXPECT_EQ(tb::percentPorosity(16, true), 15);
    // 3 / 2.0 is 1.5, not integer division, so the value really is fractional.
    EXPECT_EQ(tb::lasPercentPorosity(3 / 2.0), ""); // fractional on the low-porosity scale
}

// The one reader of depth records clears what the load check clears, in
// every exporter, and leaves the file's bytes alone.
TEST_F(ExportFixture, RecordsAreReadThroughTheLoadCheck) {
    // Snapshot taken so the test can show that reading and clearing happen in memory only.
    const auto before = fileBytes(model.paths.depthRecord);
    ExportRecords records(model.paths);
    // Reads records 0 to 3. Record 2 is the damaged one.
    const auto recs = records.read(0, 4);
    // Lithology 34 is valid and kept, while symbol slot 1 and engineering-text pointer 1 are
    // cleared to 0.
    EXPECT_EQ(recs[2].lithology(Half::Upper), 34);
    EXPECT_EQ(recs[2].symbol(Half::Upper, 1), 0);
    EXPECT_EQ(recs[2].engText(1), 0);
    // A cleared text pointer reads as an empty string rather than text from elsewhere in the file.
    EXPECT_EQ(records.engText(recs[2], 1), "");
    // The reader returns the stored text with its leading .R. The version 3.0 ETXT column shows
    // Bit 2 in MW 1120 without it.
    EXPECT_EQ(records.engText(recs[0], 1), ".RBit 2 in");
    EXPECT_EQ(fileBytes(model.paths.depthRecord), before);
    // Reading at 5000 still returns the two requested records, all zero, rather than failing.
    EXPECT_TRUE(records.read(5000, 2)[1].isAllZero()); // past the end of the file
}

// The depth column's data sets, byte for byte: names in Windows-1252 and
// quoted, tab-delimited rows, CR LF line ends; a kind the log lacks gets no
// data set, and the sets stand before the log data.
TEST_F(ExportFixture, LasItemSetsMatchTheTextWrittenByHand) {
    using depthitems::DepthItem;
    using depthitems::ItemKind;
    // Before any items are entered, the depth column yields no data sets at all.
    EXPECT_EQ(las3ItemSets(model), "");
    editing::EditBatch b(model);
    // One item of each kind. The accented name is written as the single Windows-1252 byte 0xE9.
    // The Dst item's fourth field is 0, yet its set shows DST number 1.
    const auto r = editing::enterDepthItems(b, {DepthItem{ItemKind::FormationTop, 1001, 1001, 0, "Caf\u00e9"},
                                                DepthItem{ItemKind::Core, 1003, 1005.5, 2, ""},
                                                DepthItem{ItemKind::Dst, 1006.2, 1007, 0, ""},
                                                DepthItem{ItemKind::Casing, 1008, 1008, 0, ""}});
    // The entry summary is printed if fewer than four items went in.
    ASSERT_EQ(r.entered, 4) << editing::itemEntrySummary(r);
    // Commits the batch before las3ItemSets reads the model.
    b.commit();
    // Each set begins with a blank line, then parameters with a count of 1, its definitions and
    // tab-delimited data. Casing appears under Markers with kind "casing".
    const std::string expected =
        " \r\n"
        "~Tops_Parameter\r\n"
        "SRC   .     Wellfile depth column         : Source of the Tops data set {S}\r\n"
        "NTOPS .     1                             : Number of items {F}\r\n"
        "~Tops_Definition\r\n"
        "TOPT  .M                                  : Top Depth {F}\r\n"
        "TOPN  .                                   : Top Name {S}\r\n"
        "~Tops_Data | Tops_Definition\r\n"
        "1001.00\t\"Caf\xe9\"\r\n"
        " \r\n"
        "~Core_Parameter\r\n"
        "SRC   .     Wellfile depth column         : Source of the Core data set {S}\r\n"
        "NCORE .     1                             : Number of items {F}\r\n"
        "~Core_Definition\r\n"
        "CORET .M                                  : Core Top Depth {F}\r\n"
        "COREB .M                                  : Core Bottom Depth {F}\r\n"
        "CORER .M                                  : Core Recovered Length {F}\r\n"
        "~Core_Data | Core_Definition\r\n"
        "1003.00\t1005.50\t2.00\r\n"
        " \r\n"
        "~Test_Parameter\r\n"
        "SRC   .     Wellfile depth column         : Source of the Test data set {S}\r\n"
        "NTEST .     1                             : Number of items {F}\r\n"
        "~Test_Definition\r\n"
        "DST   .                                   : DST Number {F}\r\n"
        "DTOP  .M                                  : DST Top Depth {F}\r\n"
        "DBOT  .M                                  : DST Bottom Depth {F}\r\n"
        "~Test_Data | Test_Definition\r\n"
        "1\t1006.20\t1007.00\r\n"
        " \r\n"
        "~Markers_Parameter\r\n"
        "SRC   .     Wellfile depth column         : Source of the Markers data set {S}\r\n"
        "NMARK .     1                             : Number of items {F}\r\n"
        "~Markers_Definition\r\n"
        "MRKT  .M                                  : Marker Top Depth {F}\r\n"
        "MRKB  .M                                  : Marker Bottom Depth {F}\r\n"
        "MRKK  .                                   : Marker Kind {S}\r\n"
        "~Markers_Data | Markers_Definition\r\n"
        "1008.00\t1008.00\t\"casing\"\r\n";
    EXPECT_EQ(las3ItemSets(model), expected);

    LasOptions o;
    o.version = LasVersion::V30;
    // The fixture provides the out folder. The item sets must appear inside a full version 3.0
    // file as well.
    writeLasFile(model, curves, o, tmp / "out" / "items.las");
    const std::string text = fileText(tmp / "out" / "items.las");
    const auto sets = text.find(expected);
    ASSERT_NE(sets, std::string::npos);
    // 11 characters: the 3 of the blank line, the 6 of ~ASCII and its 2 of CR LF. So the log data
    // follows the last set directly.
    EXPECT_EQ(text.substr(sets + expected.size(), 11), " \r\n~ASCII\r\n");
    // The curve definitions come before the item sets.
    EXPECT_LT(text.find("~CURVE INFORMATION"), sets);
}

} // namespace vt::test
