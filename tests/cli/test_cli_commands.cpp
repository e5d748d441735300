// The create, info and wells commands as a user runs them: exit codes, what
// they print and what they leave on disk.

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli_run.h"
#include "support/test_files.h"

using namespace vt::cli;
using vt::test::TempDir;

namespace {

// Runs a command the way main() does, catching usage errors into exit code 2.
auto run = vt::test::runCli;

} // namespace

// The test expects the printed range to start at 1000 and end at 1095 rather than the given 1002
// and 1097; with step 1 that is 1095 - 1000 + 1 = 96 depth steps, the same count info reports.
TEST(CliCommands, CreateThenInfo) {
    TempDir tmp;
    // Each test points home at a folder inside the temporary one; later tests expect backup and
    // saveas output to land under it (home/send, home/B-7).
    vt::test::ScopedHome home(tmp / "home");
    const std::string dir = (tmp / "W" / "TEST").string();
    auto c = run(runCreate, {dir, "--from", "1002", "--to", "1097", "--units", "meter", "--scale", "240"});
    ASSERT_EQ(c.code, 0) << c.err;
    EXPECT_EQ(c.out, "Created " + dir + "/TEST.well from 1000 to 1095 meter, step 1, 96 depth steps\n");

    // Each key is looked for as a substring, so the order of the other JSON fields does not
    // matter. The ROP entry is one long substring, so its own field order and spacing are checked.
    auto i = run(runInfo, {dir, "--json"});
    ASSERT_EQ(i.code, 0) << i.err;
    for (const char* key :
         {"\"well\": \"TEST\"", "\"uwi\": \"\"", "\"start\": 1000", "\"stop\": 1095", "\"step\": 1",
          "\"scale\": 240", "\"units\": \"meter\"", "\"steps\": 96", "\"deepestData\": 0",
          "{\"ext\": \".ROP\", \"track\": 1, \"label\": \"ROP\", \"units\": \"min/m\", "
          "\"log\": false, \"displayed\": true"})
        EXPECT_NE(i.out.find(key), std::string::npos) << key << "\n" << i.out;

    // Existing log: kept unless --replace.
    auto again = run(runCreate, {dir, "--from", "1000", "--to", "1200"});
    // Without --replace the prompt is answered No in err and the job exits 1, not 2, because it is
    // a refusal and not a usage error.
    EXPECT_EQ(again.code, 1);
    EXPECT_NE(again.err.find("Do you want to replace the file that exists? No"), std::string::npos);
    auto replaced = run(runCreate, {dir, "--from", "1000", "--to", "1200", "--replace"});
    EXPECT_EQ(replaced.code, 0) << replaced.err;

    // The well name is expected padded to 20 columns ("TEST" plus 16 spaces) before the " unknown"
    // field.
    auto w = run(runWells, {(tmp / "W").string()});
    EXPECT_EQ(w.code, 0);
    EXPECT_EQ(w.out, "TEST" + std::string(16, ' ') + " unknown\n");
}

// Wrong usage exits 2, a refused or failed job 1, each with one line saying why.
TEST(CliCommands, FailuresSayWhy) {
    TempDir tmp;
    vt::test::ScopedHome home(tmp / "home");
    const std::string dir = (tmp / "W").string();
    // One row per call: the command, its arguments, the exit code wanted and a piece of text that
    // must appear somewhere in err.
    struct Case {
        int (*command)(const CommandArgs&);
        CommandArgs args;
        int code;
        const char* says;
    };
    // Code 2 rows are argument errors that runCli turns into 2 by catching UsageError; code 1 rows
    // get past the arguments and are refused by the job itself.
    const Case cases[] = {
        {runCreate, {dir, "--from", "1000"}, 2, "--from and --to are needed"},
        {runCreate, {dir, "--from", "1000", "--to", "1100", "--scale", "500"}, 2, "--scale must be"},
        {runCreate, {dir, "--from", "1000", "--to", "1100", "--curves", ".HFC"}, 2, "not a curve"},
        {runCreate, {dir, "--from", "1000", "--to", "1100", "--core", "16"}, 2, "--core must be 1 to 15"},
        {runCreate, {dir, "--from", "1000", "--to", "1100", "--bogus"}, 2, "unknown option --bogus"},
        {runCreate, {dir, "--from", "1100", "--to", "1000"}, 1, "Please enter a valid depth range first."},
        {runCreate, {dir, "--from", "1", "--to", "9e9"}, 1, "The depth range is too long"},
        {runCreate,
         {(tmp / "A.B").string(), "--from", "1000", "--to", "1100"},
         1,
         "No periods in the well directory please."},
        {runInfo, {(tmp / "NOWHERE").string()}, 1, "Please, create a blank new file first."},
        {runInfo, {}, 2, "give exactly one wellfile folder"},
        {runWells, {(tmp / "NOWHERE").string()}, 1, "No such folder"},
    };
    // Both the code and the message are checked for every row, so a row that exits right for the
    // wrong reason still fails.
    for (const auto& c : cases) {
        auto r = run(c.command, c.args);
        EXPECT_EQ(r.code, c.code) << c.says << ": " << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    // --help is not an error: it exits 0 even though no folder is given.
    EXPECT_EQ(run(runInfo, {"--help"}).code, 0);
}

// info shows the well location text and the main header fields of the demo well.
TEST(CliCommands, InfoShowsTheLocationAndHeaderFields) {
    TempDir tmp;
    vt::test::ScopedHome home(tmp / "home");
    const std::string dir = (tmp / "DEMO").string();
    // The demo well supplies the header texts checked below; its fields are expected in both the
    // JSON and the plain text form.
    ASSERT_EQ(run(runDemo, {dir}).code, 0);
    auto i = run(runInfo, {dir, "--json"});
    ASSERT_EQ(i.code, 0) << i.err;
    for (const char* key :
         {"\"location\": \"100/06-12-048-08 W5\"", "\"company\": \"Kestrel Ridge Energy Ltd.\"",
          "\"field\": \"Kestrel Lake\"", "\"province\": \"Alberta\"", "\"country\": \"Canada\"",
          "\"licence\": \"0512345\"", "\"kbElevation\": \"905.4\"", "\"groundElevation\": \"900.6\"",
          "\"spudDate\": \"14/01/2024  06:30 hrs\"", "\"tdDate\": \"02/02/2024  18:45 hrs\""})
        EXPECT_NE(i.out.find(key), std::string::npos) << key << "\n" << i.out;
    // Plain text pads each label to 15 columns, so "Location:" is followed by six spaces.
    auto t = run(runInfo, {dir});
    EXPECT_NE(t.out.find("Location:      100/06-12-048-08 W5\n"), std::string::npos) << t.out;
    EXPECT_NE(t.out.find("Elevations:    K.B. 905.4, G.L. 900.6\n"), std::string::npos) << t.out;
}

// backup, restore, xmt, saveas and extend as a user runs them on the demo well:
// each prints the path it made, and the options are the answers.
TEST(CliCommands, ArchiveAndMaintenanceCommands) {
    TempDir tmp;
    vt::test::ScopedHome home(tmp / "home");
    const std::string dir = (tmp / "wells" / "A-12").string();
    ASSERT_EQ(run(runDemo, {dir}).code, 0);

    // An editor backup needs no --to: it goes to home/send/<folder name>.zip and only that path is
    // printed.
    auto editor = run(runBackup, {dir, "--editor"});
    ASSERT_EQ(editor.code, 0) << editor.err;
    EXPECT_EQ(editor.out, (tmp / "home" / "send" / "A-12.zip").string() + "\n");
    std::filesystem::create_directories(tmp / "usb");
    auto viewer = run(runBackup, {dir, "--viewer", "--no-pictures", "--to", (tmp / "usb").string()});
    ASSERT_EQ(viewer.code, 0) << viewer.err;
    // The viewer file name comes from the location text with the slash made a dash:
    // "100/06-12-048-08 W5" gives "100-06-12-048-08 W5_vw.zip.Viewer".
    EXPECT_EQ(viewer.out, (tmp / "usb" / "100-06-12-048-08 W5_vw.zip.Viewer").string() + "\n");

    const std::string office = (tmp / "office").string();
    auto restored = run(runRestore, {(tmp / "home" / "send" / "A-12.zip").string(), "--into", office});
    ASSERT_EQ(restored.code, 0) << restored.err;
    // Restoring makes a folder named after the archive inside --into and prints the path of its
    // .well file.
    EXPECT_EQ(restored.out, (tmp / "office" / "A-12" / "A-12.well").string() + "\n");
    // Restoring onto an existing folder is refused with exit 1 until --replace is given, which the
    // next call shows.
    auto again = run(runRestore, {(tmp / "home" / "send" / "A-12.zip").string(), "--into", office});
    EXPECT_EQ(again.code, 1);
    EXPECT_NE(again.err.find("give --replace"), std::string::npos) << again.err;
    EXPECT_EQ(
        run(runRestore, {(tmp / "home" / "send" / "A-12.zip").string(), "--into", office, "--replace"}).code,
        0);
    // The printed viewer path ends in a newline, which substr drops before the path is used as an
    // argument.
    auto onViewer = run(runRestore, {viewer.out.substr(0, viewer.out.size() - 1)});
    EXPECT_EQ(onViewer.code, 0) << onViewer.err;

    const std::string xmt = (tmp / "a.xmt").string();
    auto sent = run(runXmt, {"send", dir, "--from", "1500", "--to", "1510", "--out", xmt});
    ASSERT_EQ(sent.code, 0) << sent.err;
    // The xmt file is received into the restored office copy, which has the same well name as the
    // sender.
    auto received = run(runXmt, {"receive", (tmp / "office" / "A-12").string(), xmt});
    EXPECT_EQ(received.code, 0) << received.err;

    auto copy = run(runSaveAs, {dir, "b-7"});
    ASSERT_EQ(copy.code, 0) << copy.err;
    // The name "b-7" is expected to come out as the folder home/B-7, upper case.
    EXPECT_EQ(copy.out, (tmp / "home" / "B-7").string() + "\n");
    auto onto = run(runSaveAs, {dir, "b-7"});
    EXPECT_EQ(onto.code, 1);
    EXPECT_NE(onto.err.find("give --replace"), std::string::npos) << onto.err;
    EXPECT_EQ(run(runSaveAs, {dir, "b-7", "--replace"}).code, 0);
    auto extended = run(runExtend, {(tmp / "home" / "B-7").string(), "--to", "2623"});
    ASSERT_EQ(extended.code, 0) << extended.err;
    // Asking for 2623 is expected to end at 2620; 2500 to 2620 inclusive is 121 records, one per
    // metre.
    EXPECT_NE(extended.out.find("from 2500 to 2620 (121 depth records appended)"), std::string::npos)
        << extended.out;

    struct Case {
        int (*command)(const CommandArgs&);
        CommandArgs args;
        int code;
        const char* says;
    };
    // Same split as above: 2 for bad arguments, 1 for refused jobs. "send" as a saveas name is
    // refused because it names a folder the program uses.
    const Case cases[] = {
        {runBackup, {dir}, 2, "give one of --editor and --viewer"},
        {runBackup, {dir, "--editor", "--no-pictures"}, 2, "--no-pictures is for --viewer"},
        {runRestore, {(tmp / "nothing.zip").string()}, 1, "File does not exist."},
        {runXmt,
         {"send", dir, "--from", "1510", "--to", "1500", "--out", xmt},
         1,
         "Please select a valid depth range."},
        {runXmt, {"receive", (tmp / "home" / "B-7").string(), xmt}, 1, "B-7.well.hdr.xmt file not found."},
        {runXmt, {"fetch"}, 2, "give send or receive"},
        {runSaveAs, {dir, "send"}, 1, "folder of the program"},
        {runExtend, {dir, "--to", "2400"}, 1, "New enddepth must be greater than oldenddepth."},
        {runExtend, {dir, "--to", "deep"}, 2, "--to needs a depth"},
    };
    for (const auto& c : cases) {
        auto r = run(c.command, c.args);
        EXPECT_EQ(r.code, c.code) << c.says << ": " << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    // Each of the five commands answers --help with exit 0.
    for (auto command : {runBackup, runRestore, runXmt, runSaveAs, runExtend})
        EXPECT_EQ(run(command, {"--help"}).code, 0);
}
