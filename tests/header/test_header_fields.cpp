// The well header's rules without a window: the region names, dates and
// times, spinners, the character filter, wireline log lists and the storing
// of header edits.

#include <gtest/gtest.h>

#include "header/header_fields.h"
#include "header/header_store.h"
#include "support/test_files.h"
#include "wellfile/file_io.h"
#include "wellfile/wellfile.h"

using namespace vt;
using vt::test::fileBytes;
using vt::test::fileText;
using vt::test::pokeText;
using vt::test::TempDir;
using vt::test::writeText;

// Codes are matched after trimming and regardless of case (" ab " gives Alberta). A Canadian code
// names its province and Canada whatever the stored pair is. "USA" keeps the stored province but
// names the United States. Any other code, and the empty one, gives back the stored province and
// country unchanged.
TEST(RegionNames, CanadianCodesNameTheirProvinceWhateverIsStored) {
    struct Case {
        const char* code;
        RegionNames expected;
    };
    const std::vector<Case> cases = {
        {"AB", {"Alberta", "Canada"}},
        {" ab ", {"Alberta", "Canada"}},
        {"NWT", {"Northwest Territory", "Canada"}},
        {"PEI", {"Prince Edward Island", "Canada"}},
        {"YU", {"Yukon", "Canada"}},
        {"USA", {"Texas", "United States of America"}},
        {"OFFSHORE", {"Texas", "Norway"}},
        {"", {"Texas", "Norway"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(regionNames(c.code, "Texas", "Norway"), c.expected) << c.code;
    // The code list must keep 15 entries and end with "OTHER"; adding or reordering codes breaks
    // this check.
    EXPECT_EQ(kRegionCodes.size(), 15u);
    EXPECT_EQ(kRegionCodes.back(), "OTHER");
}

// Dates are read by character position; a short, blank or zero-filled text must
// give empty boxes rather than fail or shift.
TEST(HeaderDates, SplitByPosition) {
    // Fields are taken at fixed places: day 0–1, month 3–4, year 6–9, hour 12–13 and minute 15–16.
    // Trailing NULs give empty time boxes, not garbage. A cut text such as "07/0" keeps the part
    // of the month that is there and leaves the rest empty.
    EXPECT_EQ(splitDateTime("07/03/2004  14:30 hrs"), (DateTimeParts{"07", "03", "2004", "14", "30"}));
    EXPECT_EQ(splitDateTime(std::string("07/03/2004\0\0\0\0\0\0\0\0", 18)),
              (DateTimeParts{"07", "03", "2004", "", ""}));
    EXPECT_EQ(splitDateTime(std::string(25, '\0')), DateTimeParts{});
    EXPECT_EQ(splitDateTime("   "), DateTimeParts{});
    EXPECT_EQ(splitDateTime("07/0"), (DateTimeParts{"07", "0", "", "", ""}));
    // The date alone uses the same places as the date part of splitDateTime; a single character
    // fills only the day.
    EXPECT_EQ(splitDate("21/11/1999"), (DateParts{"21", "11", "1999"}));
    EXPECT_EQ(splitDate("5"), (DateParts{"5", "", ""}));
    EXPECT_EQ(splitDate(""), DateParts{});
}

TEST(HeaderDates, JoinedFormsReadBackToTheSameParts) {
    // Day, month, hour and minute are zero-padded to two digits ("7" becomes "07", "9" becomes
    // "09"). The "  hh:mm hrs" tail is added only when a time is given, and all-empty parts join
    // to an empty text.
    EXPECT_EQ(joinDateTime({"07", "03", "2004", "14", "30"}), "07/03/2004  14:30 hrs");
    EXPECT_EQ(joinDateTime({"7", "3", "2004", "9", "5"}), "07/03/2004  09:05 hrs");
    EXPECT_EQ(joinDateTime({"07", "03", "2004", "", ""}), "07/03/2004");
    EXPECT_EQ(joinDateTime({}), "");
    EXPECT_EQ(joinDate({"1", "12", "2001"}), "01/12/2001");
    EXPECT_EQ(joinDate({}), "");
    // A short year keeps the time in its places.
    const DateTimeParts odd{"", "", "04", "14", "30"};
    // With a two-character year, the round trip holds only if the joined text still puts the hour
    // and minute where splitDateTime reads them.
    EXPECT_EQ(splitDateTime(joinDateTime(odd)), odd);
}

// Ranges are day 1–31, month 1–12, year 1990–2025, hour 0–23 and minute 0–59. Stepping past either
// end wraps to the other end. An out-of-range start goes to the bound in the direction of travel:
// 1988 up gives 1990, and 2027 or Day 40 down gives the top. Starts already past the far end wrap
// instead, as with Month 13 up giving 1 and Day 0 down giving 31.
TEST(Spinners, WrapRules) {
    struct Case {
        SpinKind kind;
        int value;
        bool up;
        int expected;
    };
    const std::vector<Case> cases = {
        {SpinKind::Day, 31, true, 1},        {SpinKind::Day, 1, false, 31},
        {SpinKind::Day, 15, true, 16},       {SpinKind::Day, 0, true, 1},
        {SpinKind::Day, 40, false, 31},      {SpinKind::Day, 0, false, 31},
        {SpinKind::Month, 12, true, 1},      {SpinKind::Month, 1, false, 12},
        {SpinKind::Month, 13, true, 1},      {SpinKind::Year, 2025, true, 1990},
        {SpinKind::Year, 1990, false, 2025}, {SpinKind::Year, 2004, true, 2005},
        {SpinKind::Year, 1988, true, 1990},  {SpinKind::Year, 1989, true, 1990},
        {SpinKind::Year, 2024, true, 2025},  {SpinKind::Year, 2026, false, 2025},
        {SpinKind::Year, 2027, false, 2025}, {SpinKind::Year, 1991, false, 1990},
        {SpinKind::Hour, 23, true, 0},       {SpinKind::Hour, 0, false, 23},
        {SpinKind::Hour, 24, true, 0},       {SpinKind::Minute, 59, true, 0},
        {SpinKind::Minute, 0, false, 59},    {SpinKind::Minute, 30, false, 29},
    };
    for (const auto& c : cases)
        EXPECT_EQ(spinStep(c.kind, c.value, c.up), c.expected)
            << int(c.kind) << " " << c.value << " " << c.up;
    // An empty box spins up to the lowest value and down to the highest. Results are zero-padded
    // to two digits. A number too long to be an hour still steps up to "00" instead of failing.
    EXPECT_EQ(spinText(SpinKind::Day, "", true), "01");
    EXPECT_EQ(spinText(SpinKind::Minute, "09", true), "10");
    EXPECT_EQ(spinText(SpinKind::Year, "", false), "2025");
    EXPECT_EQ(spinText(SpinKind::Hour, "99999999999", true), "00");
}

// Only digits, the point and backspace pass; minus, comma, letters, space, plus, 'e' and the
// degree sign are refused.
TEST(NumericBoxes, TakeDigitsPointAndBackspaceOnly) {
    for (char32_t c : std::u32string(U"0123456789.\b"))
        EXPECT_TRUE(numericBoxAccepts(c)) << int(c);
    for (char32_t c : std::u32string(U"-,a /+e\u00B0"))
        EXPECT_FALSE(numericBoxAccepts(c)) << int(c);
    // Unit captions ignore case: meter gives mm and kPa, feet gives inch and Lbs.
    EXPECT_EQ(sizeUnitsCaption("meter"), "mm");
    EXPECT_EQ(sizeUnitsCaption("METER"), "mm");
    EXPECT_EQ(sizeUnitsCaption("feet"), "inch");
    EXPECT_EQ(pressureUnitsCaption("meter"), "kPa");
    EXPECT_EQ(pressureUnitsCaption("feet"), "Lbs");
}

TEST(CoreComments, TwoCoresShareEachBlock) {
    EXPECT_EQ(coreCommentLines(3).block, 12);
    EXPECT_EQ(coreCommentLines(3).first, 0);
    EXPECT_EQ(coreCommentLines(3).second, 1);
    EXPECT_EQ(coreCommentLines(4).block, 12);
    EXPECT_EQ(coreCommentLines(4).first, 2);
    EXPECT_EQ(coreCommentLines(4).second, 3);
    EXPECT_EQ(coreCommentLines(1).block, 11);
    EXPECT_EQ(coreCommentLines(20).block, 20);
}

// A substring match ticked GR for a suite of SGR; ticks follow whole tokens.
TEST(WirelineLogs, SuiteTicksMatchWholeTokens) {
    // A suite is split at '-' into trimmed, case-blind tokens, and a name matches a whole token
    // only, so SGR and GRN do not tick GR. An empty suite or an empty name never matches.
    EXPECT_TRUE(logSuiteHas("GR-SP", "GR"));
    EXPECT_TRUE(logSuiteHas("DT-GR", "GR"));
    EXPECT_TRUE(logSuiteHas(" gr - sp ", "GR"));
    EXPECT_FALSE(logSuiteHas("SGR-DT", "GR"));
    EXPECT_FALSE(logSuiteHas("GRN", "GR"));
    EXPECT_FALSE(logSuiteHas("", "GR"));
    EXPECT_FALSE(logSuiteHas("GR--SP", ""));
    // Suites join with '-', list lines join short and long names with two spaces, and a company
    // with no file of its own gives an empty file name.
    EXPECT_EQ(logSuiteOf({"GR", "SP"}), "GR-SP");
    EXPECT_EQ(logSuiteOf({}), "");
    EXPECT_EQ(wirelineListText({"GR", "GAMMA RAY"}), "GR  GAMMA RAY");
    EXPECT_EQ(companyLogFileName("schlumberger"), "schlumberger.txt");
    EXPECT_EQ(companyLogFileName("Reeves Wireline"), "reeves.txt");
    EXPECT_EQ(companyLogFileName("Other"), "");
}

// The file is written as baker.txt but opened as BAKER.TXT, so the lookup must not depend on case.
// A quoted field may hold commas and doubled quotes, bare fields are trimmed, blank lines are
// skipped, and a lone field gets an empty long name.
TEST(WirelineLogs, CompanyFileReadsQuotedAndBareFields) {
    TempDir dir;
    writeText(dir / "baker.txt",
              "\"GR\",\"GAMMA RAY\"\r\nSP , SPONTANEOUS POTENTIAL\r\n\r\n\"DLL\",\"DUAL, LATEROLOG\"\r\n"
              "\"CAL\"\r\n\"R\"\"X\",\"QUOTED\"\"NAME\"");
    auto logs = readCompanyLogs(dir / "BAKER.TXT");
    ASSERT_TRUE(logs);
    const std::vector<WirelineLog> expected = {{"GR", "GAMMA RAY"},
                                               {"SP", "SPONTANEOUS POTENTIAL"},
                                               {"DLL", "DUAL, LATEROLOG"},
                                               {"CAL", ""},
                                               {"R\"X", "QUOTED\"NAME"}};
    EXPECT_EQ(*logs, expected);
    // A missing company file gives no list rather than an empty one.
    EXPECT_FALSE(readCompanyLogs(dir / "tucker.txt"));
}

// A double quote typed into a custom log once ended the field early and left a
// line that no longer read back as two fields.
TEST(WirelineLogs, CustomLogsAppendAsQuotedLinesThatReadBack) {
    // The existing last line has no line end, so the append must add CRLF first or the new entry
    // would join it.
    TempDir dir;
    writeText(dir / "tucker.txt", "\"GR\",\"GAMMA RAY\""); // no line end after the last line
    // Quotes in a field are doubled and each field is quoted, so embedded commas and quotes read
    // back as two fields.
    appendCompanyLog(dir / "tucker.txt", {"AB\"C", "SAY \"HI\", THEN, GO"});
    // A line break inside a field becomes a space, keeping one entry per line.
    appendCompanyLog(dir / "tucker.txt", {"X", "LINE\nBREAK"});
    EXPECT_EQ(fileText(dir / "tucker.txt"), "\"GR\",\"GAMMA RAY\"\r\n"
                                            "\"AB\"\"C\",\"SAY \"\"HI\"\", THEN, GO\"\r\n"
                                            "\"X\",\"LINE BREAK\"\r\n");
    auto logs = readCompanyLogs(dir / "tucker.txt");
    ASSERT_TRUE(logs);
    ASSERT_EQ(logs->size(), 3u);
    EXPECT_EQ((*logs)[1], (WirelineLog{"AB\"C", "SAY \"HI\", THEN, GO"}));

    // Appending to a missing file creates it with the single quoted line.
    appendCompanyLog(dir / "new.txt", {"NEU", "NEUTRON"});
    EXPECT_EQ(fileText(dir / "new.txt"), "\"NEU\",\"NEUTRON\"\r\n");
}

// Both answers are trimmed and uppercased before the confirmation is shown. A No asks both
// questions again and a Yes returns the pair, so two rounds make four prompts and two
// confirmations.
TEST(WirelineLogs, CustomLogQuestionsRepeatOnNoAndStopOnCancel) {
    std::vector<std::string> prompts;
    std::vector<std::optional<std::string>> typed = {" gr2 ", "gamma two", "gr3", " gamma three "};
    RecordingSink sink;
    sink.choices = {Answer::No, Answer::Yes};
    CustomLogQuestions q{[&](const std::string& p, const std::string& title) -> std::optional<std::string> {
        prompts.push_back(title + ": " + p);
        auto t = typed.front();
        typed.erase(typed.begin());
        return t;
    }};
    auto log = askCustomLog(q, sink);
    ASSERT_TRUE(log);
    EXPECT_EQ(*log, (WirelineLog{"GR3", "GAMMA THREE"}));
    ASSERT_EQ(prompts.size(), 4u);
    EXPECT_EQ(prompts[0], "shorthand: Please, enter your custom wirelinelog abbreviation");
    EXPECT_EQ(prompts[1], "longhand: Enter your custom wirelinelog expanded description");
    ASSERT_EQ(sink.questions.size(), 2u);
    EXPECT_EQ(sink.questions[0], "Is this description\n'GR2'  'GAMMA TWO'\n correct?");

    typed = {"gr", "gamma"};
    // Cancel at the confirmation, or a prompt that returns nothing, ends without a log.
    sink.choices = {Answer::Cancel};
    EXPECT_FALSE(askCustomLog(q, sink));
    typed = {std::nullopt};
    EXPECT_FALSE(askCustomLog(q, sink));
}

namespace {

// A wellfile with V2 but no V3 file, a header file one byte longer than its
// record, and a header whose fields are partly zero (never written).
struct StoreFixture {
    TempDir dir;
    WellModel model;
    std::vector<std::uint8_t> hdrBytes, v2Bytes;

    // The byte past the header record and the zero-filled fields test that a write keeps bytes it
    // did not edit; V3 is left absent.
    StoreFixture() {
        model.paths = LogPaths::forDirectory(dir.path() / "W1", LogKind::Well);
        fs::create_directories(dir.path() / "W1");
        hdrBytes.assign(HeaderRecord::kSize + 1, 0);
        pokeText(hdrBytes, 0, "Acme Oil" + std::string(52, ' '));
        hdrBytes.back() = 0x7E;
        v2Bytes.assign(HeaderV2Record::kSize, 0);
        pokeText(v2Bytes, 0, "AFE-1");
        vt::test::writeBytes(model.paths.header, hdrBytes);
        vt::test::writeBytes(model.paths.headerFile("V2"), v2Bytes);
        model.header.assign(hdrBytes);
        model.v2.assign(v2Bytes);
    }
};

} // namespace

// Only the fields that differ between shown and edited are written, and the count of changed
// records (1) is returned. The units change made directly on the model is not in the edit, so it
// stays out of the file. The well name at offset 60 is padded to 40 bytes and the model takes the
// new name.
TEST(HeaderStore, OnlyTheChangedFieldReachesTheFile) {
    StoreFixture f;
    const HeaderRecords shown = headerRecordsOf(f.model);
    HeaderRecords edited = shown;
    edited.header.setText(hdr::WellName, "Test 1");

    // The model holds a change the editor did not make (the units repair on
    // open): it must not reach the file.
    f.model.header.setDepthUnits("meter");

    EXPECT_EQ(writeHeaderEdits(f.model, shown, edited), 1);
    auto expected = f.hdrBytes;
    pokeText(expected, 60, "Test 1" + std::string(34, ' '));
    EXPECT_EQ(fileBytes(f.model.paths.header), expected);
    EXPECT_EQ(fileBytes(f.model.paths.headerFile("V2")), f.v2Bytes);
    EXPECT_FALSE(fs::exists(f.model.paths.headerFile("V3")));
    EXPECT_EQ(f.model.header.text(hdr::WellName), "Test 1");
}

// With no differences the header file is not rewritten at all; its modification time stays the
// same and no V3 file appears.
TEST(HeaderStore, NothingChangedWritesNothing) {
    StoreFixture f;
    const HeaderRecords shown = headerRecordsOf(f.model);
    const auto before = fs::last_write_time(f.model.paths.header);
    EXPECT_EQ(writeHeaderEdits(f.model, shown, shown), 0);
    EXPECT_EQ(fileBytes(f.model.paths.header), f.hdrBytes);
    EXPECT_EQ(fs::last_write_time(f.model.paths.header), before);
    EXPECT_FALSE(fs::exists(f.model.paths.headerFile("V3")));
}

// A changed field in the missing V3 supplement creates it as a zeroed record holding only that
// field (offset 540, 20 bytes), and leaves the main header untouched.
TEST(HeaderStore, AMissingSupplementIsWrittenWhenItChanges) {
    StoreFixture f;
    const HeaderRecords shown = headerRecordsOf(f.model);
    HeaderRecords edited = shown;
    edited.v3.setText(hdrv3::pressurePoint(1).formation, "Leduc");
    EXPECT_EQ(writeHeaderEdits(f.model, shown, edited), 1);
    std::vector<std::uint8_t> expected(HeaderV3Record::kSize, 0);
    pokeText(expected, 540, "Leduc" + std::string(15, ' '));
    EXPECT_EQ(fileBytes(f.model.paths.headerFile("V3")), expected);
    EXPECT_EQ(fileBytes(f.model.paths.header), f.hdrBytes);
}
