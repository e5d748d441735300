// The SQL script export: the rows of a hand-built well and core log written
// out by hand, the quoting of hostile texts, and the database name.

#include "export/sql_script.h"
#include "export_fixture.h"
#include "wellfile/atomic_file.h"
#include "wellfile/file_io.h"

#include <algorithm>
#include <cstdlib>

namespace vt::test {
namespace {

// Writes the in-memory header to disk before exporting, since the exporter reads the well from its
// files; the fixed date makes the script's comment line predictable, and the whole written file is
// returned for comparison.
std::string scriptOf(const WellModel& m, const ExportCurveList& curves, const fs::path& file) {
    writeWholeFile(m.paths.header, m.header.raw);
    SqlScriptExport x(curves, false);
    x.Well = m.paths.depthRecord;
    x.OutFile = file;
    x.Date = "01 Feb 2026";
    x.createScript();
    return fileText(file);
}

// Returns the text from the first occurrence of from up to, but not including, the first
// occurrence of to found after it, or to the end when to is absent; for example between("xaby",
// "a", "y") gives "ab".
std::string between(const std::string& s, const std::string& from, const std::string& to) {
    const auto a = s.find(from);
    EXPECT_NE(a, std::string::npos) << from;
    const auto b = s.find(to, a);
    return s.substr(a, b == std::string::npos ? std::string::npos : b - a);
}

} // namespace

// The expected literals show the rules: single quotes doubled, backslashes doubled, double quotes
// kept, control characters and DEL removed, a leading ".R" dropped, outer blanks trimmed, UTF-8
// bytes kept, and an empty text still written as two quotes.
TEST(SqlText, QuotesEveryTextForMySql) {
    struct Case {
        std::string stored, literal;
    };
    // Catches texts that end the literal early, run a second statement, or
    // lose a character other than control characters.
    const Case cases[] = {
        {"O'Hara", "'O''Hara'"},
        {"a\\'; DROP DATABASE x; --", "'a\\\\''; DROP DATABASE x; --'"},
        {"say \"hi\"", "'say \"hi\"'"},
        {".Rline\r\nbreak\t\x01", "'linebreak'"},
        {"sand\x1b[2Jstone\x0e\x1f\x7f", "'sand[2Jstone'"}, // escapes and the other controls too
        {"  10\xc2\xb0 ", "'10\xc2\xb0'"},
        {"", "''"},
    };
    // Streaming the stored text names the failing case in the test output.
    for (const auto& c : cases)
        EXPECT_EQ(sqltext::literal(c.stored), c.literal) << c.stored;
    // The length argument keeps the embedded zero byte, which a plain literal would end at; only
    // letters and digits survive behind the VT_ prefix, so '/', '-', the blank, the zero byte, ';'
    // and '`' all vanish.
    EXPECT_EQ(sqltext::databaseName(std::string("100/06-12 048\0x;`W5", 19)), "VT_1000612048xW5");
}

// Removing the core's SP file makes the core rows carry NULL for SP while the well rows keep their
// values.
TEST_F(ExportFixture, SqlWritesTheRowsWrittenByHand) {
    // A curve the core log lacks is written as NULL there.
    fs::remove(core.file(".SP"));
    const std::string s = scriptOf(model, curves, tmp / "out" / "sql.ddl");
    // Every line of the script ends in CRLF, starting with a bare "#" line.
    EXPECT_EQ(s.substr(0, 3), "#\r\n");
    // The date comes from scriptOf, so this line is fixed.
    EXPECT_NE(s.find("# This script was created by VT windows on 01 Feb 2026\r\n"), std::string::npos);
    // The database name follows the identifier rule: "100/06-12-048-08W5/00" keeps
    // "100061204808W500".
    EXPECT_NE(s.find("SET NAMES utf8mb4;\r\nDROP DATABASE IF EXISTS VT_100061204808W500;\r\n"
                     "CREATE DATABASE VT_100061204808W500 CHARACTER SET utf8mb4;\r\n"
                     "USE VT_100061204808W500;\r\n \r\n \r\n"),
              std::string::npos);
    // Every lithology code the load check lets through has a row (43 to 45 too).
    EXPECT_NE(s.find("INSERT INTO Lithology VALUES( 0,'');\r\n"), std::string::npos);
    // Code 45 is the last lithology row, followed by the " \r\n" spacer line.
    EXPECT_NE(s.find("INSERT INTO Lithology VALUES( 45,'');\r\n \r\n"), std::string::npos);
    EXPECT_NE(s.find("INSERT INTO Accessories VALUES( 34,'Mica');\r\n"), std::string::npos);
    // OilStain code 0 is written unpadded with a blank text, and later codes are right-aligned to
    // width 2.
    EXPECT_NE(s.find("INSERT INTO OilStain VALUES(0,' ');\r\nINSERT INTO OilStain VALUES( 1,'NO');\r\n"),
              std::string::npos);
    // The curve columns follow XtraText_ID in curve-list order, each as NUMERIC(16,2), before the
    // primary key.
    EXPECT_NE(
        s.find("    XtraText_ID int null,\r\n    ROP  NUMERIC(16,2),\r\n    GAMMA  NUMERIC(16,2),\r\n"
               "    SP  NUMERIC(16,2),\r\n    CONSTRAINT pk_WELL_WellID PRIMARY KEY(Well_ID)\r\n);\r\n"),
        std::string::npos);
    // Core tables are prefixed CORE1, and their foreign keys point at the core's own text tables.
    EXPECT_NE(s.find("ALTER TABLE CORE1_DB ADD CONSTRAINT LNK18CORE1XText FOREIGN KEY (\r\n  XtraText_ID\r\n"
                     ") REFERENCES CORE1_XtraText (\r\n  XText_ID\r\n);\r\n \r\n"),
              std::string::npos);

    // The cut stops before the fourth WELL_DB row, so only the three empty text rows, the text
    // inserts and the first three depth rows are compared.
    const std::string well = between(s, "#  Main well data", "INSERT INTO WELL_DB VALUES( 4,");
    EXPECT_EQ(
        well,
        "#  Main well data starts here\r\n" + std::string(53, '#') +
            "\r\n \r\n"
            "INSERT INTO WELL_LithoText VALUES(0,'');\r\n"
            "INSERT INTO WELL_EngText VALUES(0,'');\r\n"
            "INSERT INTO WELL_XtraText VALUES(0,'');\r\n \r\n"
            "INSERT INTO WELL_LithoText VALUES( 1,'[1000 - 1002] SS: \"clean\"SH below');\r\n"
            "INSERT INTO WELL_EngText VALUES( 1,'Bit 2 in');\r\n"
            "INSERT INTO WELL_EngText VALUES( 2,'MW 1120');\r\n"
            "INSERT INTO WELL_XtraText VALUES( 1,'cored 10\xc2\xb0');\r\n"
            "INSERT INTO WELL_DB VALUES( 1,1000.00, 3, 5, 34, 51, 0, 101, 0, 0, 1, 1, 2, 0, 0, 3, 12, 30, 3,"
            " 3, 6,'M','R','IIA',' ', 1, 10.9,-999.25,-999.25);\r\n \r\n"
            "INSERT INTO WELL_DB VALUES( 2,1001.00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0,"
            " 0, 0,' ',' ',' ',' ', 0, 11.9, 57.125,-999.25);\r\n \r\n"
            "INSERT INTO WELL_DB VALUES( 3,1002.00, 34, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0,"
            " 0, 0,' ',' ',' ',' ', 0, 12.9, 59.125,-999.25);\r\n \r\n");
    // The core section has one depth row at 1002 whose last curve, SP, is NULL because its file
    // was removed above.
    EXPECT_EQ(between(s, "INSERT INTO CORE1_LithoText", "\r\nXX"),
              "INSERT INTO CORE1_LithoText VALUES(0,'');\r\n"
              "INSERT INTO CORE1_EngText VALUES(0,'');\r\n"
              "INSERT INTO CORE1_XtraText VALUES(0,'');\r\n \r\n"
              "INSERT INTO CORE1_DB VALUES( 1,1002.00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0,"
              " 0, 0,' ',' ',' ',' ', 0, 777,-999.25,NULL);\r\n \r\n");
}

} // namespace vt::test

namespace vt::test {
namespace {

// Turns each byte into two uppercase hex digits, high nibble first, matching what MariaDB's HEX()
// prints; "\\'" gives "5C27".
std::string hex(std::string_view s) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

} // namespace

// The script of a hostile wellfile loads into a real MariaDB server, twice
// (the second run must drop what the first made), and every text comes back
// byte for byte. The server runs on a private socket and is stopped by its id.
TEST_F(ExportFixture, SqlLoadsIntoMariaDbAndTextsComeBackWhole) {
    // Zero bytes inside the well identifier.
    const std::string uwi("100/06\0-12'x\0;W5", 16);
    // Blanks 30 bytes at that header offset and then copies the 16-byte identifier, zero bytes
    // included, over their start.
    std::fill(model.header.raw.begin() + 458, model.header.raw.begin() + 458 + 30, ' ');
    std::copy(uwi.begin(), uwi.end(), model.header.raw.begin() + 458);

    // Carries quotes, backslashes, a line break, a trailing backslash and a statement-ending
    // sequence, all of which must come back as stored apart from the line break.
    const std::string litho = "It's \"quoted\" C:\\path\\ and\r\nnew line; '); DROP TABLE WELL_DB; -- \\";
    // Repeats the 8-byte pattern past 256 bytes, cuts it to 255 and appends 'z', so a lost final
    // byte shows in the comparison.
    std::string extra;
    while (extra.size() < 256)
        extra += "a'b\"c\\d ";
    extra.resize(255);
    extra += 'z';
    TextRecord lt(TextKind::Lithology);
    lt.storeText(litho);
    writeTextRecord(model.file(".ltxt"), 1, lt);
    TextRecord xt(TextKind::Extra);
    xt.storeText(extra);
    writeTextRecord(model.file(".extxt"), 1, xt);
    TextRecord et(TextKind::Engineering);
    // Read back as "\\'" below: the leading ".R" is dropped, while the backslash and quote
    // survive.
    et.storeText(".R\\'");
    writeTextRecord(model.file(".etxt"), 1, et);
    // Only record 0 gets the quoted formation top; it is read, changed and written back in place.
    auto recs = readDepthRecords(model.paths.depthRecord, 0, 1);
    recs[0].setFormationTopBytes("O'Hara");
    writeDepthRecord(model.paths.depthRecord, 0, recs[0]);

    // Cores 1 and 3, not 2; core 1 lacks a curve.
    WellModel core3;
    {
        // A third core from 1005 to 1006 with three curves, leaving no core 2, so the script must
        // skip the missing number.
        CreateRequest r;
        r.directory = tmp / "W";
        r.kind = LogKind::Core;
        r.core = 3;
        r.fromText = "1005";
        r.toText = "1006";
        for (const char* e : {".ROP", ".GAMMA", ".SP"})
            r.curves[std::size_t(catalogueIndex(e))] = true;
        RecordingSink sink;
        ASSERT_EQ(createWellfile(core3, r, sink), CreateOutcome::Created);
    }
    // Core 1 loses its SP file, so its SP column must be NULL on every row.
    fs::remove(core.file(".SP"));
    const std::string script = scriptOf(model, curves, tmp / "out" / "sql.ddl");

    // The well and core 1 are reopened only to learn their step counts for the expected answers.
    WellModel well, core1;
    RecordingSink sink;
    ASSERT_TRUE(openWellfile(well, OpenRequest{tmp / "W", LogKind::Well, 1}, sink));
    ASSERT_TRUE(openWellfile(core1, OpenRequest{tmp / "W", LogKind::Core, 1}, sink));
    const std::string db = "VT_1000612xW5";
    // Each query yields one value per line in the answers file, in this order.
    writeText(tmp / "out" / "q.sql",
              "USE " + db +
                  ";\n"
                  "SELECT COUNT(*) FROM WELL_DB;\n"
                  "SELECT COUNT(*) FROM CORE1_DB;\n"
                  "SELECT COUNT(*) FROM CORE3_DB;\n"
                  "SELECT COUNT(*) FROM information_schema.tables WHERE table_schema='" +
                  db +
                  "' AND table_name LIKE 'CORE2%';\n"
                  "SELECT HEX(Ltext_Desc) FROM WELL_LithoText WHERE Ltext_ID=1;\n"
                  "SELECT HEX(XText_Desc) FROM WELL_XtraText WHERE XText_ID=1;\n"
                  "SELECT HEX(ENGText_Desc) FROM WELL_EngText WHERE ENGText_ID=1;\n"
                  "SELECT HEX(FormationTop) FROM WELL_DB WHERE Well_ID=1;\n"
                  "SELECT COUNT(*) FROM CORE1_DB WHERE SP IS NULL AND GAMMA IS NOT NULL;\n"
                  "SELECT COUNT(*) FROM WELL_DB WHERE Ltext_ID=0;\n");
    const fs::path answers = tmp / "out" / "answers.txt";
    // Runs the check script with the SQL script and the query file, sending its standard output to
    // the answers file.
    const std::string command = std::string("bash '") + VT_MARIADB_CHECK + "' '" +
                                (tmp / "out" / "sql.ddl").string() + "' '" +
                                (tmp / "out" / "q.sql").string() + "' > '" + answers.string() + "'";
    // A non-zero exit stops the test, since the answers would be missing.
    ASSERT_EQ(std::system(command.c_str()), 0) << "the MariaDB check failed; see its messages above";

    // The zero byte and line feed are gone from the stored text; the carriage return is then
    // stripped too, so the expected value has no line break at all.
    const std::string expectedLitho =
        "It's \"quoted\" C:\\path\\ and\rnew line; '); DROP TABLE WELL_DB; -- \\";
    std::string cleanLitho;
    for (char c : expectedLitho)
        if (c != '\r') cleanLitho += c;
    // Row counts match step counts, no CORE2 table exists, texts match byte for byte, every core 1
    // row has a NULL SP, and all well rows but the first keep lithology text 0.
    EXPECT_EQ(fileText(answers), std::to_string(well.steps()) + "\n" + std::to_string(core1.steps()) + "\n" +
                                     std::to_string(core3.steps()) + "\n0\n" + hex(cleanLitho) + "\n" +
                                     hex(extra) + "\n" + hex("\\'") + "\n" + hex("O'Hara") + "\n" +
                                     std::to_string(core1.steps()) + "\n" + std::to_string(well.steps() - 1) +
                                     "\n");
}

} // namespace vt::test
