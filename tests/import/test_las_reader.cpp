// The LAS reader on hand-written files: the header by the LAS rule, the data
// rows of 2.0 and 3.0, and the rows it refuses, each naming its line.

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "import/las_reader.h"

using namespace vt;

namespace {

struct Parsed {
    las::Header header;
    std::vector<std::vector<double>> rows; // rounded values of every column
    std::string error;
    std::int64_t errorLine = 0;
    las::DataStats stats;
};

// Reads text whole, with every chunk size given, and checks they agree: the
// seams between chunks (a CR LF split, a value split) must not show.
Parsed parse(const std::string& text, std::size_t chunk = TextStream::kDefaultChunk) {
    Parsed out;
    TextStream in(TextStream::Memory{}, text, chunk);
    LineReader lines(in);
    out.header = las::readHeader(lines);
    if (!out.header.hasData) return out;
    std::vector<int> cols;
    for (std::size_t k = 0; k < out.header.curves.size(); ++k)
        cols.push_back(int(k));
    try {
        out.stats =
            las::readData(lines, out.header, cols, [&](std::span<const las::DataValue> v, std::int64_t) {
                std::vector<double> row;
                for (const auto& x : v)
                    row.push_back(x.rounded());
                out.rows.push_back(row);
            });
    } catch (const las::DataError& e) {
        out.error = e.what();
        out.errorLine = e.line();
    }
    return out;
}

Parsed parseAllChunks(const std::string& text) {
    Parsed whole = parse(text);
    for (std::size_t chunk : {1u, 2u, 3u, 7u}) {
        Parsed p = parse(text, chunk);
        EXPECT_EQ(p.rows, whole.rows) << "chunk " << chunk;
        EXPECT_EQ(p.errorLine, whole.errorLine) << "chunk " << chunk;
        EXPECT_EQ(p.stats.textNulls, whole.stats.textNulls) << "chunk " << chunk;
        EXPECT_EQ(p.stats.decimalComma, whole.stats.decimalComma) << "chunk " << chunk;
    }
    return whole;
}

const std::string kV2 = "~V\nVERS. 2.0 :\nWRAP. NO :\n";
const std::string kV2Wrap = "~V\nVERS. 2.0 :\nWRAP. YES :\n";
const std::string kCurves3 = "~C\nDEPT.M : depth\nGR .GAPI : gamma\nSP .MV : sp\n";
using Rows = std::vector<std::vector<double>>;

} // namespace

TEST(LasHeader, ReadByTheLasRuleNotByKeywordsAnywhere) {
    // Each case: a header and what must be read from it. A keyword in a
    // description, a mnemonic that merely contains one, and a version in the
    // description must not count.
    struct Case {
        const char* name;
        std::string text;
        bool las20, las30;
        char delimiter;
        bool hasNull;
        std::string nullText;
        std::size_t curves;
    };
    const Case cases[] = {
        {"2.0 plain",
         "~V\n VERS.  2.0 : CWLS\n~W\nNULL.  -999.25 : NULL VALUE\n~C\nDEPT.M :\nGR.GAPI :\n~A\n", true,
         false, 0, true, "-999.25", 2},
        {"description names every delimiter",
         "~V\nVERS. 3.0 :\nDLM . COMMA : DELIMITER (SPACE TAB OR COMMA)\n~C\nD.M :\n~A\n", false, true, ',',
         false, "", 1},
        {"UNIVERSAL is not VERS",
         "~V\nUNIVERSAL. 2.0 : x\nVERS. 3 : CWLS LOG ASCII STANDARD - VERSION 2.0\nDLM. TAB :\n~C\nD.M "
         ":\n~A\n",
         false, true, '\t', false, "", 1},
        // No 2.x but 2.0 exists: a 2.1 file is laid out as 2.0.
        {"2.1 reads as 2.0", "~V\nVERS. 2.1 : CWLS LOG ASCII STANDARD -VERSION 2.1\n~C\nD.M :\n~A\n", true,
         false, 0, false, "", 1},
        {"NULLPL is not NULL", "~V\nVERS. 2.00 :\n~W\nNULLPL. -1 :\n~C\nD.M :\n~A\n", true, false, 0, false,
         "", 1},
        // Curve lines with '#' in the description, no mnemonic, or a value with colons all stay columns.
        {"every definition line is a column",
         "~V\nVERS. 2.0:\n~Curve\nDEPT.M : 1 depth #ft\n .OHMM : 2\nTIME.S 12:00:00 : 3\n# a comment\n~A\n",
         true, false, 0, false, "", 3},
        // 3.0: ~Core_Definition begins with C but is not the log's curve section.
        {"3.0 sections by full name",
         "~V\nVERS. 3.0:\nDLM. SPACE:\n~Core_Definition\nCORET.M :\n~Log_Definition\nDEPT.M :\nGR.GAPI "
         ":\n~Core_Data | Core_Definition\n1 2\n~Log_Data | Log_Definition\n",
         false, true, ' ', false, "", 2},
    };
    for (const auto& c : cases) {
        Parsed p = parse(c.text);
        EXPECT_EQ(p.header.las20, c.las20) << c.name;
        EXPECT_EQ(p.header.las30, c.las30) << c.name;
        EXPECT_EQ(p.header.delimiter, c.delimiter) << c.name;
        EXPECT_EQ(p.header.hasNull, c.hasNull) << c.name;
        EXPECT_EQ(p.header.nullText, c.nullText) << c.name;
        EXPECT_EQ(p.header.curves.size(), c.curves) << c.name;
        EXPECT_TRUE(p.header.hasData) << c.name;
    }
    Parsed p = parse(cases[5].text);
    EXPECT_EQ(p.header.curves[1].mnemonic, "");
    EXPECT_EQ(p.header.curves[1].unit, "OHMM");
    EXPECT_EQ(p.header.curves[0].text, "DEPT.M : 1 depth #ft");
    EXPECT_EQ(parse(cases[6].text).header.curves[1].mnemonic, "GR");
}

TEST(LasHeader, VersionAndDelimiterChecks) {
    // 1.2, 2.0 and 3.0 are read; any other number, none, or two versions are not.
    for (const char* refused : {"~V\nVERS. 3.5:\n~C\n", "~V\nVERS. 4.0:\n~C\n", "~V\nVERS. 1.0:\n~C\n",
                                "~V\nWRAP. NO:\n~C\n", "~V\nVERS. 1.2:\nVERS. 2.0:\n~C\n"})
        EXPECT_EQ(parse(refused).header.versionProblem(), las::kNoVersion) << refused;
    EXPECT_EQ(parse("~V\nVERS. 2.0:\nVERS. 3.0:\nDLM. COMMA:\n~C\n").header.versionProblem(),
              las::kNoVersion);
    EXPECT_EQ(parse("~V\nVERS. 3.0:\n~C\n").header.versionProblem(), las::kNoDelimiter);
    EXPECT_EQ(parse("~V\nVERS. 3.0:\nDLM. COMMA:\n").header.caption(), "LAS import module, detected LAS3.0");
    EXPECT_EQ(parse("~V\nVERS. 2.0:\n").header.caption(), "LAS import module, detected LAS2.0");
    for (const char* v12 : {"~V\n VERS.  1.2: CWLS LOG ASCII STANDARD -VERSION 1.2\n", "~V\nVERS. 1.20:\n"}) {
        const las::Header h = parse(v12).header;
        EXPECT_TRUE(h.las12 && !h.las20 && !h.las30) << v12;
        EXPECT_EQ(h.versionProblem(), "") << v12;
        EXPECT_EQ(h.caption(), "LAS import module, detected LAS1.2");
    }
}

TEST(LasHeader, WellNameAndStartUnit) {
    // In 1.2 a well item's value follows the colon; in 2.0 and 3.0 it comes
    // before it. A 1.2 file written the 2.0 way still gives its name.
    struct Case {
        const char* version;
        const char* wellLine;
        const char* name;
    };
    const Case cases[] = {
        {"1.2", " WELL.                WELL:   ANY ET AL OIL WELL #12", "ANY ET AL OIL WELL #12"},
        {"1.2", "WELL. WELL NAME: A:12", "A:12"},
        {"1.20", "WELL.   A-12 :", "A-12"},
        {"2.0", "WELL.   A-12 : WELL NAME", "A-12"},
        {"2.0", "WELL.        : WELL", ""},
        {"3.0", "WELL .  DUMMY WELL   : Well Name", "DUMMY WELL"},
    };
    for (const auto& c : cases) {
        const std::string text = std::string("~V\nVERS. ") + c.version +
                                 ":\nDLM. SPACE:\n~W\nSTRT.FT 3281.0: start\n" + c.wellLine +
                                 "\n~C\nDEPT.M:\n~A\n";
        const las::Header h = parse(text).header;
        EXPECT_EQ(h.wellName(), c.name) << c.wellLine;
        EXPECT_EQ(h.startUnit, "FT");
    }
}

TEST(LasData, Las20Rows) {
    constexpr double N = -999.25;
    // Values are runs of "+-.0123456789"; anything else separates them.
    struct Case {
        const char* name;
        std::string text;
        Rows rows;
        std::int64_t errorLine;
    };
    const Case cases[] = {
        {"blanks, tabs, rounding half away from zero",
         kV2 + kCurves3 + "~A\n1000.0\t12.345  -1.005\n1000.5 1.004 -0.004\n",
         {{1000, 12.35, -1.01}, {1000.5, 1.0, 0}},
         0},
        {"CR LF, lone CR, blank and comment lines",
         kV2 + kCurves3 + "~A\r\n1 2 3\r\n\r\n# 9 9 9\r4 5 6\r",
         {{1, 2, 3}, {4, 5, 6}},
         0},
        {"last line without a line end", kV2 + kCurves3 + "~A\n1 2 3\n4 5 6", {{1, 2, 3}, {4, 5, 6}}, 0},
        {"a line of text only is no row",
         kV2 + kCurves3 + "~A DEPTH GR SP\nDEPTH GR SP\n1 2 3\n",
         {{1, 2, 3}},
         0},
        {"exponent splits into two values", kV2 + kCurves3 + "~A\n1 1.5E+02 3\n", {}, 9},
        // Rows reach the sink before a refusal at the end of the data; the
        // import writes nothing then.
        {"WRAP NO: short lines of two lengths refuse",
         kV2 + kCurves3 + "~A\n1 2\n3\n",
         {{1, 2, N}, {3, N, N}},
         9},
        {"WRAP NO: a short line among full ones refuses",
         kV2 + kCurves3 + "~A\n1 2 3\n4 5\n",
         {{1, 2, 3}, {4, 5, N}},
         10},
        {"WRAP NO: lines that wrapping could explain refuse",
         kV2 + kCurves3 + "~A\n1\n2\n",
         {{1, N, N}, {2, N, N}},
         9},
        {"WRAP NO: every line short alike, the last curves are null",
         kV2 + kCurves3 + "~A\n1 2\n3 4\n",
         {{1, 2, N}, {3, 4, N}},
         0},
        {"asterisks: too wide for the column, null with the rest of the line",
         kV2 + kCurves3 + "~A\n1 2 3\n4 ****************\n5 *** 6\n",
         {{1, 2, 3}, {4, N, N}, {5, N, 6}},
         0},
        {"WRAP NO: one value too many", kV2 + kCurves3 + "~A\n1 2 3\n4 5 6 7\n", {{1, 2, 3}}, 10},
        {"wrapped rows", kV2Wrap + kCurves3 + "~A\n1\n 2 3\n4\n5\n6\n", {{1, 2, 3}, {4, 5, 6}}, 0},
        {"wrapped: a line running past the row", kV2Wrap + kCurves3 + "~A\n1\n 2 3 4\n", {}, 10},
        {"truncated last row", kV2Wrap + kCurves3 + "~A\n1 2 3\n4\n5\n", {{1, 2, 3}}, 10},
        {"data ends at the next section", kV2 + kCurves3 + "~A\n1 2 3\n~Other\n4 5 6\n", {{1, 2, 3}}, 0},
        {"a ^Z ends the file", kV2 + kCurves3 + "~A\n1 2 3\n\x1a", {{1, 2, 3}}, 0},
        {"run-on numbers read as one", kV2 + kCurves3 + "~A\n1 2-999.25\n", {{1, 2, N}}, 9},
    };
    for (const auto& c : cases) {
        Parsed p = parseAllChunks(c.text);
        EXPECT_EQ(p.rows, c.rows) << c.name;
        EXPECT_EQ(p.errorLine, c.errorLine) << c.name << ": " << p.error;
        if (c.errorLine) {
            EXPECT_EQ(p.error.rfind(las::kAlignment, 0), 0u) << c.name;
        }
    }
}

TEST(LasData, Las30Rows) {
    const std::string comma = "~V\nVERS. 3.0:\nWRAP. NO:\nDLM. COMMA:\n" + kCurves3;
    const std::string tab = "~V\nVERS. 3.0:\nWRAP. NO:\nDLM. TAB:\n" + kCurves3;
    const std::string space = "~V\nVERS. 3.0:\nWRAP. NO:\nDLM. SPACE:\n" + kCurves3;
    struct Case {
        const char* name;
        std::string text;
        Rows rows;
        std::int64_t errorLine;
    };
    const Case cases[] = {
        {"two commas in a row: an empty value", comma + "~Log_Data\n1000.0,,25.3\n", {{1000, 0, 25.3}}, 0},
        {"comma at line start: an empty value", comma + "~A\n,5,6\n", {{0, 5, 6}}, 0},
        {"blanks belong to comma values; exponents read",
         comma + "~A\n 1000.5 , 1.45E+02,-2.5e-1\n",
         {{1000.5, 145, -0.25}},
         0},
        {"quotes hold the delimiter", comma + "~A\n1,\"a, b\",3\n", {{1, 0, 3}}, 0},
        {"a quoted value over two lines",
         comma + "~A\n1,\"first\nsecond\",3\n4,5,6\n",
         {{1, 0, 3}, {4, 5, 6}},
         0},
        {"tab: blanks inside values", tab + "~A\n1\t 2 \t3\n\t5\t6\n", {{1, 2, 3}, {0, 5, 6}}, 0},
        {"space: runs of blanks are one separator", space + "~A\n   1    2  3\n", {{1, 2, 3}}, 0},
        {"too many values", comma + "~A\n1,2,3,4\n", {}, 10},
        {"core data after the log data is not read",
         comma + "~A\n1,2,3\n~Core_Data\n5,6,7\n",
         {{1, 2, 3}},
         0},
    };
    for (const auto& c : cases) {
        Parsed p = parseAllChunks(c.text);
        EXPECT_EQ(p.rows, c.rows) << c.name;
        EXPECT_EQ(p.errorLine, c.errorLine) << c.name << ": " << p.error;
    }
}

TEST(LasData, HugeValuesAreRefusedNotStoredAsInfinity) {
    Parsed p = parse(kV2 + kCurves3 + "~A\n1 2 3\n1 " + std::string(60, '9') + " 3\n");
    EXPECT_EQ(p.errorLine, 10);
    EXPECT_NE(p.error.find("too large"), std::string::npos);
}

TEST(LasText, EncodingsAndByteOrderMarks) {
    const std::string body = kV2 + "~C\nD.M : d\nGR.API : \xC2\xBA gamma\n~A\n1 2\n";
    auto utf16 = [&](bool le, bool bom) {
        std::string out = bom ? (le ? "\xFF\xFE" : "\xFE\xFF") : "";
        for (char c : body) {
            // The text is ASCII apart from U+00BA.
            unsigned u = static_cast<unsigned char>(c);
            if (u == 0xC2) continue;
            out += le ? std::string{char(u), '\0'} : std::string{'\0', char(u)};
        }
        return out;
    };
    for (const std::string& text : {body, "\xEF\xBB\xBF" + body, utf16(true, true), utf16(false, true),
                                    utf16(true, false), utf16(false, false)}) {
        Parsed p = parseAllChunks(text);
        ASSERT_EQ(p.header.curves.size(), 2u);
        EXPECT_EQ(p.header.curves[1].description, "\xC2\xBA gamma");
        EXPECT_EQ(p.rows, (Rows{{1, 2}}));
    }
    // Windows-1252 text is shown as UTF-8.
    Parsed p = parse(kV2 + "~C\nD.M : d\xE9pth\n~A\n1\n");
    EXPECT_EQ(p.header.curves[0].description, "d\xC3\xA9pth");
}

// What programs write where a number belongs: the null words read as the
// file's null value (-999.25 without a NULL line) and are counted by word; a
// decimal comma reads as a point where commas do not delimit; any other text
// among the values refuses the file, naming its line.
TEST(LasData, NullWordsDecimalCommasAndText) {
    const std::string null9999 = "~V\nVERS. 2.0 :\nWRAP. NO :\n~W\nNULL. -9999 :\n";
    struct Case {
        const char* name;
        std::string text;
        Rows rows;
        std::string note; // textNullNote, or decimalCommaNote when it has a comma
        std::int64_t errorLine;
    };
    const Case cases[] = {
        {"every word, any case",
         null9999 + kCurves3 + "~A\n1 (null) NULL\n2 nan -\n3 #n/a Err\n4 1.#INF -1.#IND\n5 inf INF\n",
         {{1, -9999, -9999}, {2, -9999, -9999}, {3, -9999, -9999}, {4, -9999, -9999}, {5, -9999, -9999}},
         "10 values read as null: (null) \u00d71, NULL \u00d71, NaN \u00d71, - \u00d71, #N/A \u00d71, ERR "
         "\u00d71, "
         "1.#INF \u00d71, -1.#IND \u00d71, INF \u00d72",
         0},
        {"#-forms with trailing digits and signs",
         null9999 + kCurves3 + "~A\n1 -1.#IND0000 1.#INF00\n2 -INF 1.#IND\n",
         {{1, -9999, -9999}, {2, -9999, -9999}},
         "4 values read as null: 1.#INF \u00d71, -1.#IND \u00d72, INF \u00d71",
         0},
        {"no NULL line: -999.25",
         kV2 + kCurves3 + "~A\n1 ERR 3\n",
         {{1, -999.25, 3}},
         "1 value read as null: ERR \u00d71",
         0},
        {"decimal comma, said once",
         kV2 + kCurves3 + "~A\n1 123,456 7,5\n2,5 1 2\n",
         {{1, 123.46, 7.5}, {2.5, 1, 2}},
         "Line 9 writes 123,456 with a decimal comma: read as 123.456.",
         0},
        {"commas between values stay separators", kV2 + kCurves3 + "~A\n1,2,3\n", {{1, 2, 3}}, "", 0},
        {"other text refuses the file", kV2 + kCurves3 + "~A\n1 2 3\n4 abc 6\n", {{1, 2, 3}}, "", 10},
        {"text run into a number", kV2 + kCurves3 + "~A\n1 2 3m\n", {}, "", 9},
        {"3.0: words in delimited values",
         "~V\nVERS. 3.0:\nDLM. COMMA:\n" + kCurves3 + "~A\n1,NaN,\"(null)\"\n",
         {{1, -999.25, -999.25}},
         "2 values read as null: (null) \u00d71, NaN \u00d71",
         0},
        {"3.0 blank-delimited decimal comma",
         "~V\nVERS. 3.0:\nDLM. SPACE:\n" + kCurves3 + "~A\n1 2,5 3\n",
         {{1, 2.5, 3}},
         "Line 9 writes 2,5 with a decimal comma: read as 2.5.",
         0},
    };
    for (const auto& c : cases) {
        Parsed p = parseAllChunks(c.text);
        EXPECT_EQ(p.rows, c.rows) << c.name;
        EXPECT_EQ(p.errorLine, c.errorLine) << c.name << ": " << p.error;
        if (c.errorLine) {
            EXPECT_EQ(p.error.rfind(las::kAlignment, 0), 0u) << c.name;
            EXPECT_NE(p.error.find("Line " + std::to_string(c.errorLine) + " holds the text"),
                      std::string::npos)
                << p.error;
            continue;
        }
        const std::string note =
            p.stats.decimalComma.empty() ? p.stats.textNullNote() : p.stats.decimalCommaNote();
        EXPECT_EQ(note, c.note) << c.name;
    }
    // Unselected columns count their null words too.
    EXPECT_EQ(las::nullWordOf("nAn"), 2);
    EXPECT_EQ(las::nullWordOf("NA"), -1);
    EXPECT_EQ(las::nullWordOf("1.#INFX"), -1);
}

// A file without a VERS line is read as 2.0 and says so; without log data it
// is refused as before.
TEST(LasHeader, NoVersLine) {
    for (const std::string text :
         {"~W\nSTRT.M 1:\n~C\nDEPT.M:\n~A\n1\n", "~C\nDEPT.M:\n~A\n1\n", "~A DEPTH\n1\n"}) {
        Parsed p = parse(text);
        EXPECT_TRUE(p.header.las20) << text;
        EXPECT_EQ(p.header.versionProblem(), "") << text;
        EXPECT_EQ(p.header.versionNote.rfind(las::kNoVersLine, 0), 0u) << text;
    }
    EXPECT_EQ(parse("~W\nSTRT.M 1:\n~C\nDEPT.M:\n").header.versionProblem(), las::kNoVersion);
    EXPECT_EQ(parse("~V\nVERS. 2.0:\n~A\n1\n").header.versionNote, "");
    // No curve section either: the ~A line names the columns.
    Parsed named = parse("~A  DEPTH     DT\tRHOB \n1670.0 123.45 2550\n");
    ASSERT_EQ(named.header.curves.size(), 3u);
    EXPECT_EQ(named.header.curves[2].mnemonic, "RHOB");
    EXPECT_EQ(named.header.versionNote, std::string(las::kNoVersLine) + "\n" + las::kNamesOnDataLine);
    EXPECT_EQ(named.rows, (Rows{{1670, 123.45, 2550}}));
    EXPECT_EQ(parse("~V\nVERS. 2.0:\n~C\nDEPT.M:\n~A DEPTH GR\n1\n").header.curves.size(), 1u);
}

// What real files write beside their numbers: a date and a time of day are
// one value each, passed over when not imported and refused when they are;
// a 2.x version reads as 2.0 and says so; rulers and repeated names in the
// curve section are no curves.
TEST(LasData, DatesTimesAndHeaderOddities) {
    const std::string text = "~V\nVERS. 2.1:\nWRAP. NO:\n~C\nTIME.HHMMSS :\nDATE.D :\n-----------\n"
                             "  TIME   DATE   DEPT   GR\nDEPT.M :\nGR.GAPI : gamma\n"
                             "~A\n00:00:01 01-Jan-20 1500.2435 126.56\n12:30:05 2020/01/02 1500.5 -1.005\n";
    for (std::size_t chunk : {std::size_t(3), TextStream::kDefaultChunk}) {
        TextStream in(TextStream::Memory{}, text, chunk);
        LineReader lines(in);
        const las::Header h = las::readHeader(lines);
        EXPECT_TRUE(h.versionProblem().empty());
        EXPECT_EQ(h.versionNote, "VERS 2.1 is no LAS version: read as LAS 2.0");
        ASSERT_EQ(h.curves.size(), 4u);
        EXPECT_EQ(h.curves[2].mnemonic, "DEPT");
        std::vector<std::vector<double>> rows;
        const std::vector<int> cols{2, 3};
        las::readData(lines, h, cols, [&](std::span<const las::DataValue> v, std::int64_t) {
            rows.push_back({v[0].value(), v[1].rounded()});
        });
        EXPECT_EQ(rows, (std::vector<std::vector<double>>{{1500.2435, 126.56}, {1500.5, -1.01}})) << chunk;
    }
    // Imported, a time is text where a number belongs.
    TextStream in(TextStream::Memory{}, text);
    LineReader lines(in);
    const las::Header h = las::readHeader(lines);
    const std::vector<int> cols{0, 2};
    try {
        las::readData(lines, h, cols, [](std::span<const las::DataValue>, std::int64_t) {});
        ADD_FAILURE() << "a time was read as a number";
    } catch (const las::DataError& e) {
        EXPECT_EQ(e.line(), 12);
        EXPECT_NE(std::string(e.what()).find("\"00:00:01\""), std::string::npos) << e.what();
    }
}

// A 3.0 file without log data reads its first data set indexed by depth,
// never a core or a time-indexed one.
TEST(LasHeader, Las30DrillingDataSetStandsForTheLog) {
    const std::string v3 = "~V\nVERS. 3.0:\nDLM. SPACE:\n";
    Parsed p = parse(v3 + "~Core_Definition\nCORET.M :\n~Core_Data | Core_Definition\n1\n"
                          "~Phase_Definition\nTIME.S :\nDEPTH.FT :\n~Phase_Data | Phase_Definition\n0 1\n"
                          "~Drilling_Definition\nDepth .ft : Depth\nTVD .ft :\n"
                          "~Drilling_Data | Drilling_Definition\n100 99.5\n101 100.25\n");
    ASSERT_TRUE(p.header.hasData);
    ASSERT_EQ(p.header.curves.size(), 2u);
    EXPECT_EQ(p.header.curves[1].mnemonic, "TVD");
    EXPECT_EQ(p.header.versionNote, "No log data set: the data set Drilling_Data is read as the log");
    EXPECT_EQ(p.rows, (Rows{{100, 99.5}, {101, 100.25}}));
    // With log data the other sets stay out of it.
    p = parse(v3 + "~Log_Definition\nDEPT.M :\n~Drilling_Definition\nDepth.ft :\n~Drilling_Data\n5\n"
                   "~Log_Data\n7\n");
    EXPECT_EQ(p.rows, (Rows{{7}}));
    EXPECT_TRUE(p.header.versionNote.empty());
    EXPECT_FALSE(parse(v3 + "~Core_Definition\nCORET.M :\n~Core_Data\n1\n").header.hasData);
}

// The stored single and the null test of each value, settled on its
// hundredths where it can be, against the division and the distance they
// stand for: values a hundredth either side of the null value, on it, just
// off it, far from it, with more decimals than kept, and targets large and
// small.
TEST(LasData, SinglesAndNullTestOfPlainValues) {
    const std::string text = "~V\n VERS. 2.0 :\n WRAP. NO :\n~C\n DEPT.M :\n V.U :\n~A\n"
                             "1 -999.24\n2 -999.26\n3 -999.25\n4 -999.2500001\n5 999.25\n6 0.005\n"
                             "7 -0.004\n8 123456.785\n9 21474836.47\n10 21474836.48\n11 -1000.\n12 .5\n";
    TextStream in(TextStream::Memory{}, text);
    LineReader lines(in);
    const las::Header h = las::readHeader(lines);
    std::vector<las::DataValue> values;
    const std::vector<int> cols{1};
    las::readData(lines, h, cols,
                  [&](std::span<const las::DataValue> v, std::int64_t) { values.push_back(v[0]); });
    ASSERT_EQ(values.size(), 12u);
    EXPECT_EQ(values[2].roundedSingle(), -999.25f);
    EXPECT_EQ(values[5].roundedSingle(), 0.01f);
    EXPECT_FALSE(std::signbit(values[6].roundedSingle()));
    for (const double target : {-999.25, 999.25, 0.0, -1000.0, 21474836.47, 1e20, -1e-9}) {
        const las::NearHundredths near = las::nearHundredthsOf(target);
        for (const auto& v : values) {
            SCOPED_TRACE(std::to_string(v.value()) + " against " + std::to_string(target));
            EXPECT_EQ(v.roundedSingle(), float(v.rounded()));
            EXPECT_EQ(v.withinHundredthOf(target, near), std::fabs(v.rounded() - target) <= 0.01);
        }
    }
    EXPECT_TRUE(values[0].withinHundredthOf(-999.25, las::nearHundredthsOf(-999.25)));
    EXPECT_FALSE(values[4].withinHundredthOf(-999.25, las::nearHundredthsOf(-999.25)));
}

// Reads `text` on two threads, chunks of `chunk` bytes split from `splitFrom`
// on, keeping the rows read ahead apart until they are taken. The helper's
// part is never taken back, however late it begins, so that its side is
// always tested.
struct SplitParsed {
    std::vector<std::pair<std::int64_t, std::vector<double>>> rows; // line, rounded values
    std::string error;
    std::int64_t errorLine = 0;
    las::DataStats stats;
    int taken = 0; // helper parts taken in
};

SplitParsed parseSplit(const std::string& text, std::size_t chunk, std::size_t splitFrom) {
    struct Rows final : las::SplitRowSink {
        SplitParsed& out;
        std::vector<std::pair<std::int64_t, std::vector<double>>> ahead;
        explicit Rows(SplitParsed& o) : out(o) {}
        static std::pair<std::int64_t, std::vector<double>> of(std::span<const las::DataValue> v,
                                                               std::int64_t line) {
            std::vector<double> row;
            for (const auto& x : v)
                row.push_back(x.rounded());
            return {line, row};
        }
        void row(std::span<const las::DataValue> v, std::int64_t line) override {
            out.rows.push_back(of(v, line));
        }
        void makeRoomAhead(std::size_t rows) override { ahead.reserve(rows); }
        void rowAhead(std::span<const las::DataValue> v, std::int64_t line) override {
            ahead.push_back(of(v, line));
        }
        void takeAhead() override {
            out.rows.insert(out.rows.end(), ahead.begin(), ahead.end());
            ahead.clear();
            ++out.taken;
        }
        void dropAhead() override { ahead.clear(); }
    };
    SplitParsed out;
    TextStream in(TextStream::Memory{}, text, chunk);
    LineReader lines(in);
    const las::Header h = las::readHeader(lines);
    std::vector<int> cols;
    for (std::size_t k = 0; k < h.curves.size(); ++k)
        cols.push_back(int(k));
    Rows rows(out);
    try {
        out.stats = las::readData(lines, h, cols, rows, {}, splitFrom, true);
    } catch (const las::DataError& e) {
        out.error = e.what();
        out.errorLine = e.line();
    }
    return out;
}

// A long one-line-per-row file read on two threads gives the rows, the
// statistics or the refusal (message and line) of a reading on one, wherever
// the chunks are split: faults and notes late in the file fall in the parts
// the helper reads.
TEST(LasData, SplitReadingMatchesOneThread) {
    struct Case {
        const char* what;
        std::string eol = "\n";
        int faultAt = -1; // row replaced by `fault`
        std::string fault = {};
        bool allShort = false; // every row one value short
    };
    const Case cases[] = {
        {"clean"},
        {"CR LF", "\r\n"},
        {"CR alone", "\r"},
        {"text where a number belongs", "\n", 2900, "2900.0 1.5 abc"},
        {"too many values", "\r\n", 2500, "2500 1 2 3"},
        {"one short line", "\n", 2700, "2700 1"},
        {"a value too large", "\n", 2950, "2950 1 " + std::string(40, '9')},
        {"null words and a decimal comma", "\n", 2800, "2800 NaN 4,25"},
        {"asterisks", "\n", 2600, "2600 **** 2"},
        {"comment and blank", "\n", 2400, "# a comment\n\n2400 1 2"},
        {"a section ends the data", "\n", 2300, "~Other\nwhatever 1 2 3"},
        {"every line short", "\n", -1, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = "~V" + c.eol + "VERS. 2.0 :" + c.eol + "WRAP. NO :" + c.eol + "~C" + c.eol +
                           "DEPT.M :" + c.eol + "A.U :" + c.eol + "B.U :" + c.eol + "~A" + c.eol;
        for (int r = 0; r < 3000; ++r) {
            if (r == c.faultAt)
                text += c.fault;
            else
                text += std::to_string(r) + ".5 " + std::to_string(r % 97) + ".125" +
                        (c.allShort ? "" : " -" + std::to_string(r % 13) + ".0");
            text += c.eol;
        }
        const Parsed one = parse(text);
        std::vector<std::vector<double>> oneRows = one.rows;
        // Chunk sizes that put the seams at every place in a line, a CR LF split among them.
        int taken = 0;
        for (std::size_t chunk = 4096; chunk < 4096 + 23; ++chunk) {
            const SplitParsed two = parseSplit(text, chunk, 512);
            std::vector<std::vector<double>> twoRows;
            for (const auto& [line, row] : two.rows)
                twoRows.push_back(row);
            // A refused file's rows never count, and those read ahead of the refusal are dropped.
            if (one.error.empty()) {
                EXPECT_EQ(twoRows, oneRows);
            }
            EXPECT_EQ(two.error, one.error);
            EXPECT_EQ(two.errorLine, one.errorLine);
            EXPECT_EQ(two.stats.rows, one.stats.rows);
            EXPECT_EQ(two.stats.textNulls, one.stats.textNulls);
            EXPECT_EQ(two.stats.decimalComma, one.stats.decimalComma);
            EXPECT_EQ(two.stats.decimalCommaLine, one.stats.decimalCommaLine);
            EXPECT_EQ(two.stats.overflows, one.stats.overflows);
            EXPECT_EQ(two.stats.shortRows, one.stats.shortRows);
            // Rows name the line they end on: the header's 8 lines, then one per row.
            for (const auto& [line, row] : two.rows) {
                if (c.faultAt < 0) {
                    EXPECT_EQ(line, std::int64_t(row[0]) + 9);
                }
            }
            taken += two.taken;
        }
        if (std::thread::hardware_concurrency() >= 2 && c.eol != "\r") {
            EXPECT_GT(taken, 0) << "never read on two threads";
        }
    }
}
