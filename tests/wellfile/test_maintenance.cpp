// Save As, saveViewerCopy, Extend Depth and Expand Samples on real wellfiles: the
// worked examples, the refusals, and failures that must leave nothing behind.

#include <gtest/gtest.h>

#include "support/foreign_lock.h"
#include "support/make_well.h"
#include "support/test_files.h"
#include "support/tree_snapshot.h"
#include "wellfile/curve_catalogue.h"
#include "wellfile/curve_set.h"
#include "wellfile/file_copy.h"
#include "wellfile/maintenance.h"
#include "wellfile/text_records.h"
#include "wellfile/well_lock.h"
#include "wellfile/wellfile.h"

namespace vt {
namespace {

using test::TempDir;

using test::makeWell;

// Adds a lithology text to an existing well: the text goes in as a new record one past the current
// count of the .ltxt file, and the depth record at the given depth is then pointed at it. The
// depth record is read, changed and written back, so its other fields keep their values; the
// record number is narrowed to 16 bits.
void putLithoText(const WellModel& m, double depth, float top, float bottom, const std::string& text) {
    const fs::path ltxt = m.file(".ltxt");
    const std::int64_t r = recordCount(ltxt, 528) + 1;
    TextRecord t(TextKind::Lithology);
    t.setInterval(top, bottom);
    t.storeText(text);
    writeTextRecord(ltxt, r, t);
    DepthRecord rec = readDepthRecords(m.paths.depthRecord, recordIndexOf(depth, m.start(), m.step), 1)[0];
    rec.setLithoText(std::int16_t(r));
    writeDepthRecord(m.paths.depthRecord, recordIndexOf(depth, m.start(), m.step), rec);
}

// Lists the relative paths that the snapshot finds under dir; the tests use an empty list to show
// that a failed copy left nothing in the program folder.
std::vector<std::string> names(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& [rel, bytes] : test::snapshot(dir))
        out.push_back(rel);
    return out;
}

// ---- Save As ---------------------------------------------------------------

// The worked example: A-12 copied as b-7 becomes B-7 with every name that holds
// A-12 renamed, the records folder along, ann left out, contents unchanged.
TEST(saveViewerCopy, CopiesTheWellUnderTheNewNameAndLeavesTheOpenOneAlone) {
    TempDir tmp;
    const fs::path program = tmp / "PROGRAM";
    fs::create_directories(program);
    WellModel m = makeWell(tmp / "WELLS" / "A-12", "1000", "1100");
    const fs::path w = tmp / "WELLS" / "A-12";
    test::writeText(w / "records" / "A-12_Wellfile.doc", "doc");
    test::writeText(w / "records" / "Expenses.xls", "xls");
    test::writeText(w / "ann" / "Annot.txt", "note");
    test::writeText(w / "Bitmaps" / "core1.bmp", "BM");
    test::writeText(w / ".hidden", "x");
    // A symbolic link and a dot-file in the source well must both stay out of the copy, as checked
    // below.
    fs::create_symlink("/etc/passwd", w / "link.txt");
    // A lithology text gives the .ltxt file real content, so the byte comparison of the copied
    // .ltxt below is not between two empty files.
    putLithoText(m, 1010, 1010, 1012, "Sh gy");
    // The snapshot is taken after every source file is in place, so the final difference shows the
    // source well was not touched at all.
    const auto before = test::snapshot(w);

    RecordingSink sink;
    // The answer is given in lower case; the folder and the renamed files come out in upper case,
    // as asserted next.
    const SaveAsResult r = saveWellfileAs(m, program, "b-7", sink);
    ASSERT_EQ(r.outcome, SaveAsOutcome::Copied) << (sink.messages.empty() ? "" : sink.messages[0]);
    EXPECT_EQ(r.folder, program / "B-7");
    const fs::path b = program / "B-7";
    for (const char* f :
         {"B-7.well", "B-7.hdr", "B-7.hdrV2", "B-7.well.ltxt", "B-7.well.ROP", "B-7.well.DBProp",
          "records/B-7_Wellfile.doc", "records/Expenses.xls", "Bitmaps/core1.bmp"})
        EXPECT_TRUE(fs::is_regular_file(b / f)) << f;
    EXPECT_FALSE(fs::exists(b / "ann"));
    EXPECT_FALSE(fs::exists(b / ".hidden"));
    EXPECT_FALSE(fs::exists(b / "link.txt"));
    EXPECT_EQ(test::fileBytes(b / "B-7.hdr"), test::fileBytes(w / "A-12.hdr")); // keeps its well name inside
    EXPECT_EQ(test::fileBytes(b / "B-7.well.ltxt"), test::fileBytes(w / "A-12.well.ltxt"));
    // The open model still points at its own files after the copy.
    EXPECT_EQ(m.paths.depthRecord, w / "A-12.well");
    EXPECT_EQ(test::difference(before, test::snapshot(w)), "");
    // No staging folder left behind.
    for (const auto& e : fs::directory_iterator(program))
        EXPECT_EQ(e.path().filename(), "B-7");
}

// Onto an existing well only after Yes, and then the whole well is replaced:
// two wells are never mixed. Either well held by another program's lock
// stops the copy before anything changes.
TEST(saveViewerCopy, ReplacesAnExistingWellWholeOnlyAfterTheQuestion) {
    TempDir tmp;
    const fs::path program = tmp / "PROGRAM";
    WellModel m = makeWell(tmp / "WELLS" / "A-12", "1000", "1100");
    const fs::path w = tmp / "WELLS" / "A-12";
    test::writeText(w / "records" / "Expenses.xls", "newer");
    makeWell(program / "B-7", "2000", "2200");
    const fs::path b = program / "B-7";
    test::writeText(b / "mine.txt", "of the old B-7");
    test::writeText(b / "B-7.well.ltxt", "texts of the old B-7");
    // The snapshot covers both wells and the program folder, so each refusal below is checked
    // against both at once.
    const auto before = test::snapshot(tmp.path());
    const std::string question = saveAsReplaceQuestion("B-7");

    RecordingSink no;
    no.answers = {false};
    // Answering No refuses, and the question is asked exactly once, in the wording from
    // saveAsReplaceQuestion.
    EXPECT_EQ(saveWellfileAs(m, program, "b-7", no).outcome, SaveAsOutcome::Refused);
    EXPECT_EQ(no.questions, std::vector<std::string>{question});
    EXPECT_EQ(test::difference(before, test::snapshot(tmp.path())), "");

    // Each well in turn is held by a lock from outside; even with Yes ready as the answer, the
    // result must be Failed with only the busy message and no file changed.
    for (const fs::path& held : {b, w}) {
        test::ForeignLock other(held);
        RecordingSink yes;
        yes.answers = {true};
        EXPECT_EQ(saveWellfileAs(m, program, "B-7", yes).outcome, SaveAsOutcome::Failed) << held;
        EXPECT_EQ(yes.messages, std::vector<std::string>{kWellBusyMessage}) << held;
        EXPECT_EQ(test::difference(before, test::snapshot(tmp.path())), "") << held;
    }

    RecordingSink yes;
    yes.answers = {true};
    ASSERT_EQ(saveWellfileAs(m, program, "B-7", yes).outcome, SaveAsOutcome::Copied);
    EXPECT_EQ(yes.questions, std::vector<std::string>{question});
    // The old well's own file is gone, which shows the folder was replaced whole rather than
    // merged.
    EXPECT_FALSE(fs::exists(b / "mine.txt"));
    EXPECT_EQ(test::fileBytes(b / "B-7.well.ltxt"), test::fileBytes(w / "A-12.well.ltxt"));
    EXPECT_EQ(test::fileBytes(b / "B-7.hdr"), test::fileBytes(w / "A-12.hdr"));
    // The copy carries the source's newer content of a file whose name holds no well name.
    EXPECT_EQ(test::fileText(b / "records" / "Expenses.xls"), "newer");
    for (const auto& e : fs::directory_iterator(program))
        EXPECT_EQ(e.path().filename(), "B-7");
}

TEST(saveViewerCopy, CopiedNamesReplaceTheFirstOccurrenceOfTheOldName) {
    struct Case {
        const char* file;
        const char* expected;
    } cases[] = {
        {"A-12.well.GAMMA", "B-7.well.GAMMA"},
        {"a-12.hdr", "B-7.hdr"},          // compared in upper case
        {"Expenses.xls", "Expenses.xls"}, // no old name: kept
        {"x_A-12_A-12.doc", "x_B-7_A-12.doc"},
    };
    // By the cases above, only the first match is renamed, the match ignores case, and a name
    // without the old well name passes through unchanged.
    for (const auto& c : cases)
        EXPECT_EQ(copiedFileName(c.file, "A-12", "B-7"), c.expected) << c.file;
    // At most 100 characters follow the new name.
    EXPECT_EQ(copiedFileName("A-12" + std::string(150, 'x'), "A-12", "B").size(), 101u);
}

// Names that are no single folder, program folder entries and the wellfile
// itself are refused before anything is written.
TEST(saveViewerCopy, RefusesNamesThatAreNotOneFreshFolder) {
    TempDir tmp;
    const fs::path program = tmp / "P";
    WellModel m = makeWell(program / "C-1", "1000", "1050");
    const auto before = test::snapshot(program);
    struct Case {
        const char* answer;
        const char* says;
    } cases[] = {
        // The name rule of Create: no period, one folder name.
        {"a/b", "one folder name"},
        {"..", "No periods"},
        {".", "No periods"},
        {"B.7", "No periods in the well directory"},
        {"x\\y", "one folder name"},
        {"send", "folder of the program"},
        {"clientlogos", "folder of the program"},
        {"c-1", "onto itself"},
    };
    // Each bad answer gives Refused with exactly one message containing the quoted phrase; "c-1"
    // names the open well's own folder C-1, so the comparison ignores case.
    for (const auto& c : cases) {
        RecordingSink sink;
        EXPECT_EQ(saveWellfileAs(m, program, c.answer, sink).outcome, SaveAsOutcome::Refused) << c.answer;
        ASSERT_EQ(sink.messages.size(), 1u) << c.answer;
        EXPECT_NE(sink.messages[0].find(c.says), std::string::npos) << sink.messages[0];
    }
    RecordingSink sink;
    // An answer of blanks only is refused without any message.
    EXPECT_EQ(saveWellfileAs(m, program, "   ", sink).outcome, SaveAsOutcome::Refused);
    EXPECT_TRUE(sink.messages.empty()); // an empty answer is no command
    // A default-built model has no open well and is refused with the request to start or open one.
    WellModel none;
    EXPECT_EQ(saveWellfileAs(none, program, "X", sink).outcome, SaveAsOutcome::Refused);
    EXPECT_EQ(sink.messages.back(), "Please, start a new well first or open an old one.");
    // After all refusals the program folder, including the well C-1, is byte for byte as before.
    EXPECT_EQ(test::difference(before, test::snapshot(program)), "");
}

// A disk that fills during the copy: the copy is removed and reported.
TEST(saveViewerCopy, ACopyThatFailsPartWayIsRemoved) {
    TempDir tmp;
    const fs::path program = tmp / "P";
    fs::create_directories(program);
    WellModel m = makeWell(tmp / "A-12", "1000", "3000"); // curve files of 80 KB
    RecordingSink sink;
    {
        // The 20000-byte limit is below the size of the curve files, so both calls made under it
        // must fail part way.
        test::FileSizeLimit limit(20000);
        EXPECT_EQ(saveWellfileAs(m, program, "B-7", sink).outcome, SaveAsOutcome::Failed);
        EXPECT_EQ(saveViewerCopy(m, program, "Loc_vw", sink), "");
    }
    // One message per failed call, in call order; the empty name list shows that neither call left
    // a folder or staging entry.
    ASSERT_EQ(sink.messages.size(), 2u);
    EXPECT_NE(sink.messages[0].find("could not be copied"), std::string::npos);
    EXPECT_NE(sink.messages[1].find("could not be made"), std::string::npos);
    EXPECT_TRUE(names(program).empty());
}

// saveViewerCopy tries its candidates in order: the proposed name with '/' turned into
// '-', then the UWI (empty here), then the well name; names Windows would not
// take are passed over.
TEST(saveViewerCopy, TriesTheCandidatesInOrder) {
    TempDir tmp;
    const fs::path program = tmp / "P";
    WellModel m = makeWell(tmp / "A-12", "1000", "1050");
    m.header.setText(hdr::WellName, "Wildcat 7");
    // The folder for the first candidate already exists, so with no UWI the next candidate is the
    // well name.
    fs::create_directories(program / "12-04_vw");

    RecordingSink sink;
    // The number source is fixed at 0.5 so the generic name is predictable; it appears as
    // Generic_Viewer_No0500 in the candidate list.
    auto half = [] { return 0.5; };
    EXPECT_EQ(saveViewerCopy(m, program, "12/04_vw", sink, half), "Wildcat 7");
    EXPECT_TRUE(fs::is_regular_file(program / "Wildcat 7" / "Wildcat 7.well"));
    EXPECT_TRUE(sink.messages.empty());

    // The list has 13 entries when the UWI is empty; only the first three are checked.
    const auto c = viewerCopyCandidates(m, "49\" N_vw", half);
    ASSERT_EQ(c.size(), 13u); // no UWI
    EXPECT_EQ(c[0], "49\" N_vw");
    EXPECT_EQ(c[1], "Wildcat 7");
    EXPECT_EQ(c[2], "Generic_Viewer_No0500");
    // The quote makes the first unusable on Windows: the next free one is taken.
    fs::remove_all(program / "Wildcat 7");
    // The first candidate holds a double quote, which isPortableFolderName rejects, so Wildcat 7
    // is taken again now that its folder was removed.
    EXPECT_EQ(saveViewerCopy(m, program, "49\" N_vw", sink, half), "Wildcat 7");
}

TEST(saveViewerCopy, GivesUpWithTheHeaderMessageWhenEveryCandidateIsTaken) {
    TempDir tmp;
    const fs::path program = tmp / "P";
    WellModel m = makeWell(tmp / "A-12", "1000", "1050");
    // The slashes of this UWI become dashes in its candidate, which is why the folder
    // 100-01-02-003-04W5-00 counts as taken.
    m.header.setText(hdr::Uwi, "100/01-02-003-04W5/00");
    for (const char* taken : {"L_vw", "100-01-02-003-04W5-00", "Generic_Viewer_No0250"})
        fs::create_directories(program / taken);
    RecordingSink sink;
    // With 0.25 the generic candidate is Generic_Viewer_No0250, created above; the result is the
    // empty name and exactly one header message.
    EXPECT_EQ(saveViewerCopy(m, program, "L_vw", sink, [] { return 0.25; }), "");
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0],
              "Complete Wellname,Location and UWI\nOperation could not be completed, header "
              "information incomplete or conflicting.");
}

TEST(saveViewerCopy, PortableFolderNames) {
    // Accepted are COM10, a dotted name that does not end in a period, a name with a space inside
    // and a non-ASCII letter.
    for (const char* ok : {"A-12", "12-04_vw", "Wildcat 7", "Konsole.x", "COM10", "Ölfeld"})
        EXPECT_TRUE(isPortableFolderName(ok)) << ok;
    // Rejected are the empty and dot names, separators, the characters : * ? " < > |, a trailing
    // period or space, a tab, and reserved device names in any case, also with an extension.
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "a:b", "a*", "x?", "q\"", "<x>", "p|q", "end.",
                            "end ", "CON", "con.txt", "Nul", "COM1", "lpt9.doc", "tab\there"})
        EXPECT_FALSE(isPortableFolderName(bad)) << bad;
}

// ---- Extend Depth ----------------------------------------------------------

TEST(extendDepth, WorkedExamples) {
    struct Case {
        double answer, step, expected;
    } cases[] = {{1123, 1, 1120},   {1109, 2, 1110},   {1124.4, 1, 1120},
                 {1124.5, 1, 1120}, {1125.5, 1, 1125}, {1127, 5, 1125}};
    // Every expected stop is a multiple of five steps: 1123 at step 1 gives 1120, and 1109 at step
    // 2 gives 1110 on the grid of ten.
    for (const auto& c : cases)
        EXPECT_EQ(extendedStop(c.answer, c.step), c.expected) << c.answer;
}

// 1100 -> 1120 at one metre: 21 zero records and 206 null samples appended, the
// stop depth written into the header, scale intervals ending at 1100 moved.
TEST(extendDepth, LengthensEveryFileAndMovesTheScaleIntervals) {
    TempDir tmp;
    WellModel m = makeWell(tmp / "W", "1000", "1100");
    const int gas = catalogueIndex(".GAS");
    // Two scale intervals for .GAS, one ending inside the log and one ending exactly at the old
    // stop 1100; saving puts them in .DBProp before extending.
    m.curves.property(gas).setScaleInterval(1, "1000", "1050", "0-100");
    m.curves.property(gas).setScaleInterval(2, "1050", "1100", "0-500");
    saveCurveSet(m.paths, m.curves);
    // File sizes before extending, for the growth checks below.
    const auto records = fs::file_size(m.paths.depthRecord);
    const auto rop = fs::file_size(m.file(".ROP"));

    RecordingSink sink;
    const ExtendResult r = extendDepth(m, "1123", sink);
    ASSERT_TRUE(r.extended) << (sink.messages.empty() ? "" : sink.messages[0]);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(r.newStop, 1120);
    EXPECT_EQ(r.recordsAppended, 21);
    EXPECT_EQ(fs::file_size(m.paths.depthRecord), records + 21 * 58);
    EXPECT_EQ(fs::file_size(m.file(".ROP")), rop + 206 * 4);
    // The header bytes checked next must hold the new stop; the in-memory stop must agree after
    // them.
    const auto hdr = test::fileBytes(m.paths.header);
    EXPECT_EQ(std::vector<std::uint8_t>(hdr.begin() + 1936, hdr.begin() + 1940),
              (std::vector<std::uint8_t>{0x00, 0x00, 0x8C, 0x44})); // 1120.0
    EXPECT_EQ(m.stop(), 1120);
    const auto props = test::fileBytes(m.file(".DBProp"));
    // Reads a 15-byte text field of the .GAS entry in .DBProp at the given offset.
    auto field = [&](std::size_t off) {
        return std::string(props.begin() + std::ptrdiff_t(gas * 1512 + off),
                           props.begin() + std::ptrdiff_t(gas * 1512 + off + 15));
    };
    EXPECT_EQ(field(182), "1050" + std::string(11, ' '));       // ended at 1050: unchanged
    // The moved end is written as " 1120" with a leading blank, unlike the untouched field, and
    // the in-memory curve set agrees.
    EXPECT_EQ(field(182 + 15), " 1120" + std::string(10, ' ')); // ended at 1100: moved
    EXPECT_EQ(m.curves.property(gas).scaleTo(2), "1120");
}

// What the user is told: the end depth, with the rounding when there was one;
// where a copy went.
TEST(extendDepth, SaysTheNewEndDepth) {
    ExtendResult r;
    r.extended = true;
    r.newStop = 1120;
    // The rounding note appears only when the answer differs from the new stop; "1120.0" counts as
    // equal.
    EXPECT_EQ(extendedMessage("1123", r),
              "The log now ends at 1120 (1123 set on the grid of five depth steps).");
    EXPECT_EQ(extendedMessage("1120", r), "The log now ends at 1120.");
    EXPECT_EQ(extendedMessage("1120.0", r), "The log now ends at 1120.");
    SaveAsResult s;
    s.folder = "/wells/B-7";
    EXPECT_EQ(savedAsQuestion(s), "The copy is in /wells/B-7. Open it now?");
}

TEST(extendDepth, RefusalsChangeNothing) {
    TempDir tmp;
    WellModel m = makeWell(tmp / "W", "1000", "1100");
    const auto before = test::snapshot(tmp / "W");
    // 1100 equals the stop and 1102 lands back on 1100 on the grid of five steps, so neither is
    // greater; empty and non-numeric answers get the same message, while 5000000 is refused by the
    // 200000-step limit.
    for (const char* answer : {"1100", "1102", "", "abc", "5000000"}) {
        RecordingSink sink;
        EXPECT_FALSE(extendDepth(m, answer, sink).extended) << answer;
        ASSERT_EQ(sink.messages.size(), 1u);
        if (std::string(answer) != "5000000") {
            EXPECT_EQ(sink.messages[0], "New enddepth must be greater than oldenddepth.");
        } else {
            EXPECT_NE(sink.messages[0].find("longer than 200000 depth steps"), std::string::npos)
                << sink.messages[0];
        }
    }
    WellModel none;
    RecordingSink sink;
    EXPECT_FALSE(extendDepth(none, "1200", sink).extended);
    EXPECT_EQ(sink.messages[0], "Please open up an old well file.");
    // A snapshot over the whole well confirms that no refusal wrote anything.
    EXPECT_EQ(test::difference(before, test::snapshot(tmp / "W")), "");
}

// A disk that fills while the files grow: every file back at its old length
// and the old stop depth kept.
TEST(extendDepth, AFailureTakesEveryFileBack) {
    TempDir tmp;
    WellModel m = makeWell(tmp / "W", "1000", "1100");
    const auto before = test::snapshot(tmp / "W");
    RecordingSink sink;
    {
        // The limit lets .ROP grow by only 100 bytes, so extending to 2000 must fail while the
        // files are growing.
        test::FileSizeLimit limit(fs::file_size(m.file(".ROP")) + 100);
        EXPECT_FALSE(extendDepth(m, "2000", sink).extended);
    }
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_NE(sink.messages[0].find("could not be extended"), std::string::npos);
    EXPECT_EQ(test::difference(before, test::snapshot(tmp / "W")), "");
    // The model in memory also keeps its old stop after the failure.
    EXPECT_EQ(m.stop(), 1100);
}

// ---- Expand Samples --------------------------------------------------------

TEST(expandSamples, AnswersAndRange) {
    WellModel m;
    m.header.setStartDepth(1000);
    m.header.setStopDepth(1100);
    m.step = 2;
    // Answers are rounded to the step: 1013.4 at step 2 gives 1012, 1013.6 gives 1014, text after
    // the number is ignored and an empty answer gives 0.
    EXPECT_EQ(expandAnswer("1013.4", 2), 1012);
    EXPECT_EQ(expandAnswer(" 1013.6 m", 2), 1014);
    EXPECT_EQ(expandAnswer("", 2), 0);
    struct Case {
        double start, end;
        bool ok;
    } cases[] = {{1000, 1100, true},
                 {1010, 1010, false},
                 {1020, 1010, false},
                 {990, 1010, false},
                 {1000, 1102, false}};
    // A range is valid only when start is below end and both lie within 1000 to 1100; equal,
    // reversed, early-start and late-end ranges are refused.
    for (const auto& c : cases)
        EXPECT_EQ(expandRangeValid(m, c.start, c.end), c.ok) << c.start << " " << c.end;
}

TEST(expandSamples, WritesTheListAndAppendsToTheLog) {
    TempDir tmp;
    WellModel m = makeWell(tmp / "W", "1000", "1100");
    // The texts at 1010 and 1020 are inside 1000 to 1050 and the one at 1090 is not; the 1020 text
    // has a zero interval and is still listed, as [0-0].
    putLithoText(m, 1010, 1010, 1012, "Sh gy");
    putLithoText(m, 1020, 0, 0, "Ss wh");
    putLithoText(m, 1090, 1090, 1091, "out of range");
    test::writeText(m.file(".SPL2"), "older\r\n");
    std::vector<std::string> seen;
    // The formatter adds an é so the test can check how non-ASCII text is encoded on disk.
    auto format = [&](double top, double bottom, const std::string& text) -> std::optional<std::string> {
        seen.push_back(text);
        return "[" + std::to_string(int(top)) + "-" + std::to_string(int(bottom)) + "]\t" + text + " é";
    };
    RecordingSink sink;
    // .SPL1 is rewritten with only this run's list, while .SPL2 keeps its older line and gets the
    // list appended.
    EXPECT_EQ(expandSamples(m, 1000, 1050, format, sink), ExpandOutcome::Finished);
    EXPECT_EQ(sink.messages, std::vector<std::string>{"Finished expanding sample descriptions."});
    const std::string list = "[1010-1012]\tSh gy \xE9\r\n[0-0]\tSs wh \xE9\r\n"; // Windows-1252 on disk
    EXPECT_EQ(test::fileText(m.file(".SPL1")), list);
    EXPECT_EQ(test::fileText(m.file(".SPL2")), "older\r\n" + list);

    // Cancelled on the second text: both lists as they were.
    int calls = 0;
    // Returning no value stops the run; cancelling on the second text must also undo the writes
    // for the first, since both lists must match the snapshot.
    auto cancelSecond = [&](double, double, const std::string& t) -> std::optional<std::string> {
        if (++calls == 2) return std::nullopt;
        return t;
    };
    const auto before = test::snapshot(tmp / "W");
    EXPECT_EQ(expandSamples(m, 1000, 1050, cancelSecond, sink), ExpandOutcome::Cancelled);
    EXPECT_EQ(test::difference(before, test::snapshot(tmp / "W")), "");

    // No texts in the interval: .SPL1 emptied, .SPL2 kept.
    EXPECT_EQ(expandSamples(m, 1030, 1080, format, sink), ExpandOutcome::Finished);
    EXPECT_EQ(test::fileText(m.file(".SPL1")), "");
    EXPECT_EQ(test::fileText(m.file(".SPL2")), "older\r\n" + list);
}

} // namespace
} // namespace vt
