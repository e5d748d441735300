// What the dialog "Edit a New or Old File" does, driven without its window and
// answered from a script: creating in a project directory, the refusals, the
// replace question, the project directory names and the options.
#include <gtest/gtest.h>

#include "mainscreen/open_file.h"
#include "support/test_files.h"
#include "wellfile/curve_catalogue.h"
#include "wellfile/file_io.h"

using namespace vt;
namespace fs = std::filesystem;
using vt::test::fileBytes;
using vt::test::TempDir;
using Outcome = OpenNewOrOldFileLogic::ApplyOutcome;

namespace {

// The log type selection as the user would fill it: GAS1, ROP and C2.
OpenNewOrOldFileLogic::LogTypeChooser choose(int* calls = nullptr) {
    // The chooser counts its calls through the optional pointer, so a test can check that it runs
    // once for each creation and never on a refusal or a reopen. It also fails the test if the
    // curve set it is handed already holds curves.
    return [calls](const LogPaths&, CurveSet& set) -> std::optional<LogTypeChecks> {
        if (calls) ++*calls;
        EXPECT_TRUE(set.logList.curves().empty()) << "a new log starts with no curves";
        LogTypeChecks c{};
        // Three entries are ticked. The first test expects the record list written as .ROP, .GAS,
        // .C2, so the order in the file need not follow the order of the indices.
        c[0] = c[1] = c[19] = true;
        return c;
    };
}

// Each Fixture makes a fresh temp directory holding its own home, program and projects folders, so
// no test sees another test's folders.
struct Fixture {
    TempDir tmp;
    test::ScopedHome home{tmp / "home"};
    fs::path program = tmp / "program";
    fs::path projects = tmp / "projects";
    Fixture() {
        fs::create_directories(program);
        fs::create_directories(projects);
    }
    // The mode is set before activate, and activation gets a closed WellModel. Every test starts
    // the dialog from this state.
    OpenNewOrOldFileLogic logic(OpenDialogMode mode) {
        OpenNewOrOldFileLogic l(program, projects);
        l.setMode(mode);
        l.activate(WellModel{});
        return l;
    }
};

} // namespace

TEST(OpenDialogLogic, CreatesALogInAProjectDirectory) {
    Fixture f;
    auto l = f.logic(OpenDialogMode::Create);
    EXPECT_STREQ(l.title(), "Create a new file");
    EXPECT_EQ(l.fromText(), "0");
    EXPECT_FALSE(l.applyEnabled()) << "Apply starts disabled";

    RecordingSink sink;
    // The lower-case answer "wella" yields the folder WELLA. It becomes the current directory, and
    // that is what enables Apply.
    l.createProjectDirectory("wella", sink);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_TRUE(fs::is_directory(f.projects / "WELLA")) << "the name is made in upper case";
    EXPECT_EQ(l.directory(), f.projects / "WELLA");
    EXPECT_TRUE(l.applyEnabled());

    // The typed range 1002 to 1097 comes back as 1000 to 1095. Both ends are expected to move down
    // to a multiple of the well depth step, 5.
    l.setFromText("1002");
    l.setToText("1097");
    WellModel m;
    int calls = 0;
    // Creating calls the chooser exactly once and reports Created.
    EXPECT_EQ(l.apply(m, sink, choose(&calls)), Outcome::Created);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(sink.messages.empty()) << (sink.messages.empty() ? "" : sink.messages[0]);
    ASSERT_TRUE(m.isOpen());
    // The depth record is named after the project folder: WELLA/WELLA.well.
    EXPECT_EQ(m.paths.depthRecord, f.projects / "WELLA" / "WELLA.well");
    EXPECT_EQ(m.wellName, "WELLA");
    EXPECT_DOUBLE_EQ(m.start(), 1000);
    EXPECT_DOUBLE_EQ(m.stop(), 1095);
    // The .dbases file lists one ticked log type per line, each ending in CR LF.
    EXPECT_EQ(vt::test::fileText(f.projects / "WELLA" / "WELLA.well.dbases"), ".ROP\r\n.GAS\r\n.C2\r\n");
    EXPECT_FALSE(l.applyEnabled()) << "Apply is disabled again";
    // After creation the From box shows the adjusted start, 1000, not the typed 1002.
    EXPECT_EQ(l.fromText(), "1000");

    // The new well is listed from its parent folder.
    l.chooseDirectory(f.projects);
    // From the parent folder the well shows as one padded line: its name, then "unknown". Choosing
    // that line enters the well's folder.
    ASSERT_EQ(l.wellList().size(), 1u);
    EXPECT_EQ(l.wellList()[0].text, "WELLA                unknown");
    l.chooseWellLine(0);
    EXPECT_EQ(l.directory(), f.projects / "WELLA");
}

TEST(OpenDialogLogic, RefusesProgramAndDocumentFolders) {
    Fixture f;
    const std::string refusal =
        "Cannot create a well in this directory.\nPlease use the 'Create a project directory'\n"
        "button to create another subdirectory.";
    struct Case {
        const char* what;
        std::function<fs::path(Fixture&)> folder;
    };
    // Each case builds its folder and returns its path. The upper-case .PDF and the lower-case
    // .bmp are both expected to be refused.
    const Case cases[] = {
        {"a folder holding a PDF",
         [](Fixture& fx) {
             fs::create_directories(fx.projects / "DOCS");
             vt::test::writeText(fx.projects / "DOCS" / "Manual.PDF", "%PDF");
             return fx.projects / "DOCS";
         }},
        {"a folder holding a bitmap",
         [](Fixture& fx) {
             fs::create_directories(fx.projects / "PICS");
             vt::test::writeText(fx.projects / "PICS" / "a.bmp", "BM");
             return fx.projects / "PICS";
         }},
        {"the program folder", [](Fixture& fx) { return fx.program; }},
    };
    for (const auto& c : cases) {
        auto l = f.logic(OpenDialogMode::Create);
        l.chooseDirectory(c.folder(f));
        l.setFromText("1000");
        l.setToText("1100");
        RecordingSink sink;
        WellModel m;
        int calls = 0;
        // The refusal comes before the chooser runs (calls stays 0), and no records folder is
        // made.
        EXPECT_EQ(l.apply(m, sink, choose(&calls)), Outcome::Refused) << c.what;
        ASSERT_EQ(sink.messages.size(), 1u) << c.what;
        EXPECT_EQ(sink.messages[0], refusal) << c.what;
        EXPECT_EQ(calls, 0) << c.what;
        EXPECT_FALSE(m.isOpen());
        EXPECT_FALSE(fs::exists(c.folder(f) / "records")) << c.what;
    }
}

TEST(OpenDialogLogic, ReplaceAnsweredNoOpensTheExistingLogUnchanged) {
    Fixture f;
    fs::create_directories(f.projects / "W1");
    auto l = f.logic(OpenDialogMode::Create);
    l.chooseDirectory(f.projects / "W1");
    l.setFromText("2000");
    l.setToText("2200");
    RecordingSink quiet;
    WellModel m;
    // The first apply creates the log at 2000 to 2200. It is later reopened and then replaced.
    ASSERT_EQ(l.apply(m, quiet, choose()), Outcome::Created);

    // The bytes of every regular file under W1 are saved, so the No answer can be checked to leave
    // each file exactly as it was.
    std::map<fs::path, std::vector<std::uint8_t>> before;
    for (const auto& e : fs::recursive_directory_iterator(f.projects / "W1"))
        if (e.is_regular_file()) before[e.path()] = fileBytes(e.path());

    // The new range 5 to 10 differs from the existing log. The No answer must then open the old
    // log and ignore the typed range.
    l.setFromText("5");
    l.setToText("10");
    RecordingSink no;
    no.answers = {false};
    WellModel m2;
    int calls = 0;
    EXPECT_EQ(l.apply(m2, no, choose(&calls)), Outcome::OpenedExisting);
    ASSERT_EQ(no.questions.size(), 1u);
    EXPECT_EQ(no.questions[0], "Do you want to replace the file that exists?");
    EXPECT_EQ(calls, 0) << "no selection when nothing is created";
    ASSERT_TRUE(m2.isOpen());
    EXPECT_DOUBLE_EQ(m2.start(), 2000);
    // The From box is refilled from the opened log (2000), not left at the typed 5.
    EXPECT_EQ(l.fromText(), "2000") << "the depth boxes show the opened log";
    for (const auto& [file, bytes] : before)
        EXPECT_EQ(fileBytes(file), bytes) << file;

    // Yes creates it anew, asking once.
    l.setFromText("3000");
    l.setToText("3100");
    RecordingSink yes;
    yes.answers = {true};
    WellModel m3;
    EXPECT_EQ(l.apply(m3, yes, choose()), Outcome::Created);
    EXPECT_EQ(yes.questions.size(), 1u);
    EXPECT_DOUBLE_EQ(m3.start(), 3000);
}

TEST(OpenDialogLogic, CreateChecksTheRangeFirstAndCanBeCancelled) {
    Fixture f;
    fs::create_directories(f.projects / "W2");
    auto l = f.logic(OpenDialogMode::Create);
    l.chooseDirectory(f.projects / "W2");
    // From above To is refused with the range message before the chooser is asked.
    l.setFromText("1100");
    l.setToText("1000");
    RecordingSink sink;
    WellModel m;
    int calls = 0;
    EXPECT_EQ(l.apply(m, sink, choose(&calls)), Outcome::Refused);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0], "Please enter a valid depth range first.");
    EXPECT_EQ(calls, 0);

    // With a valid range, a chooser that returns nullopt makes apply report Cancelled. No header
    // file is written and the model stays closed.
    l.setToText("1200");
    auto cancel = [](const LogPaths&, CurveSet&) -> std::optional<LogTypeChecks> { return std::nullopt; };
    EXPECT_EQ(l.apply(m, sink, cancel), Outcome::Cancelled);
    EXPECT_FALSE(m.isOpen());
    EXPECT_FALSE(fs::exists(f.projects / "W2" / "W2.hdr")) << "a cancelled selection creates nothing";
}

// Project directory names: what is refused, what is made.
TEST(OpenDialogLogic, ProjectDirectoryNames) {
    struct Case {
        std::string answer;
        std::string message; // "" when accepted or ignored
        std::string made;    // folder made, "" when none
    };
    // Names are trimmed and upper-cased: "  Mixed Case  " becomes "MIXED CASE", keeping the inner
    // space. Empty or blank answers are dropped without a message. Any period is refused, ".."
    // included. Slashes, backslashes, tabs and newlines get one shared message.
    const Case cases[] = {
        {"well7", "", "WELL7"},
        {"  Mixed Case  ", "", "MIXED CASE"},
        {"", "", ""},
        {"   ", "", ""},
        {"a.b", "No periods in the well directory please.", ""},
        {"..", "No periods in the well directory please.", ""},
        {"x/y", "Please enter one folder name, without '/', '\\' or control characters.", ""},
        {"x\\y", "Please enter one folder name, without '/', '\\' or control characters.", ""},
        {std::string("tab\there"), "Please enter one folder name, without '/', '\\' or control characters.",
         ""},
        {std::string("nl\nx"), "Please enter one folder name, without '/', '\\' or control characters.", ""},
    };
    // A new Fixture for each case keeps the projects folder empty, so the listing shows only what
    // this answer made.
    for (const auto& c : cases) {
        Fixture f;
        auto l = f.logic(OpenDialogMode::Create);
        RecordingSink sink;
        l.createProjectDirectory(c.answer, sink);
        if (c.message.empty()) {
            EXPECT_TRUE(sink.messages.empty()) << c.answer;
        } else {
            ASSERT_EQ(sink.messages.size(), 1u) << c.answer;
            EXPECT_EQ(sink.messages[0], c.message) << c.answer;
        }
        std::vector<std::string> made;
        for (const auto& e : fs::directory_iterator(f.projects))
            made.push_back(e.path().filename().string());
        // When nothing is made, the current directory stays at the projects folder.
        if (c.made.empty()) {
            EXPECT_TRUE(made.empty()) << c.answer;
            EXPECT_EQ(l.directory(), f.projects) << c.answer;
        } else {
            EXPECT_EQ(made, std::vector<std::string>{c.made}) << c.answer;
            EXPECT_EQ(l.directory(), f.projects / c.made) << c.answer;
        }
    }

    // An existing folder is simply entered; in open mode the button does nothing.
    Fixture f;
    // The existing OLD folder is found from the lower-case answer "old" and entered without a
    // message.
    fs::create_directories(f.projects / "OLD");
    auto l = f.logic(OpenDialogMode::Create);
    RecordingSink sink;
    l.createProjectDirectory("old", sink);
    EXPECT_EQ(l.directory(), f.projects / "OLD");
    // In open mode, createProjectDirectory makes nothing and reports nothing.
    auto o = f.logic(OpenDialogMode::Open);
    o.createProjectDirectory("new", sink);
    EXPECT_FALSE(fs::exists(f.projects / "NEW"));
    EXPECT_TRUE(sink.messages.empty());
}

TEST(OpenDialogLogic, OpenModeOpensOrSaysWhatIsMissing) {
    Fixture f;
    fs::create_directories(f.projects / "W3");
    auto c = f.logic(OpenDialogMode::Create);
    c.chooseDirectory(f.projects / "W3");
    c.setFromText("1000");
    c.setToText("1500");
    // Feet and the 1:600 scale are saved with the created log, so the later open can be checked to
    // bring them back.
    c.chooseUnits(DepthUnits::Feet);
    c.chooseScale(600);
    RecordingSink sink;
    WellModel m;
    ASSERT_EQ(c.apply(m, sink, choose()), Outcome::Created);

    auto o = f.logic(OpenDialogMode::Open);
    EXPECT_STREQ(o.title(), "Open a new file");
    EXPECT_FALSE(o.createDirectoryEnabled());
    EXPECT_FALSE(o.unitsEnabled());
    EXPECT_FALSE(o.depthRangeEnabled());
    // Scale indices 0 to 3 are the four scale options, all disabled in open mode.
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(o.scaleEnabled(i));

    o.chooseDirectory(f.projects / "W3");
    WellModel opened;
    // Opening needs no log type selection, so a null chooser is passed.
    EXPECT_EQ(o.apply(opened, sink, nullptr), Outcome::Opened);
    ASSERT_TRUE(opened.isOpen());
    EXPECT_EQ(o.units(), DepthUnits::Feet) << "the options show the opened log";
    EXPECT_EQ(o.scale(), 600);
    // A well in feet is expected to report a depth step of 5.0.
    EXPECT_DOUBLE_EQ(o.depthStep(), 5.0);

    // A core that was never made.
    o.chooseLogKind(LogKind::Core);
    o.chooseCore(3);
    const fs::path before = opened.paths.depthRecord;
    EXPECT_EQ(o.apply(opened, sink, nullptr), Outcome::Failed);
    EXPECT_TRUE(opened.isOpen()) << "the log that was open stays open";
    EXPECT_EQ(opened.paths.depthRecord, before);
    EXPECT_EQ(opened.kind, LogKind::Well);
    ASSERT_FALSE(sink.messages.empty());
    EXPECT_EQ(sink.messages.back(), "Please, create a blank new file first.");
}

TEST(OpenDialogLogic, LogTypeOptions) {
    Fixture f;
    auto l = f.logic(OpenDialogMode::Create);
    // A well defaults to 1:240, and the core scale 1:48 (index 0) is disabled.
    EXPECT_EQ(l.scale(), 240);
    EXPECT_FALSE(l.scaleEnabled(0)) << "1:48 is disabled on activation";
    EXPECT_TRUE(l.scaleEnabled(1));
    EXPECT_EQ(l.logWord(), " well ");

    // Switching to Core selects 1:48, enables only index 0, uses a 0.2 step and changes the log
    // word. The log word carries spaces on both sides.
    l.chooseLogKind(LogKind::Core);
    EXPECT_EQ(l.scale(), 48);
    EXPECT_TRUE(l.scaleEnabled(0));
    EXPECT_FALSE(l.scaleEnabled(1));
    EXPECT_FALSE(l.scaleEnabled(3));
    EXPECT_EQ(l.logWord(), " core ");
    EXPECT_DOUBLE_EQ(l.depthStep(), 0.2);

    l.chooseScale(600); // a click on a disabled option cannot happen; the store still keeps 48 for cores
    l.chooseCore(7);
    EXPECT_EQ(l.scale(), 48) << "changing the core number selects 1:48";
    EXPECT_EQ(l.core(), 7);

    // Switching back to Well restores 1:240 and disables 1:48 again.
    l.chooseLogKind(LogKind::Well);
    EXPECT_EQ(l.scale(), 240);
    EXPECT_FALSE(l.scaleEnabled(0));
    EXPECT_TRUE(l.scaleEnabled(2));
    EXPECT_EQ(l.logWord(), " well ");
}

TEST(OpenDialogLogic, DriveErrorsAreShown) {
    Fixture f;
    auto l = f.logic(OpenDialogMode::Open);
    RecordingSink sink;
    // A missing volume returns false with one non-empty message. The directory stays at projects,
    // and Apply stays enabled.
    EXPECT_FALSE(l.chooseDrive(f.tmp / "no-such-volume", sink));
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_FALSE(sink.messages[0].empty());
    EXPECT_EQ(l.directory(), f.projects);
    EXPECT_TRUE(l.applyEnabled());
    // A volume that exists is entered, and it becomes the current directory.
    EXPECT_TRUE(l.chooseDrive(f.tmp.path(), sink));
    EXPECT_EQ(l.directory(), f.tmp.path());
}
