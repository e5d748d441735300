// The depth column through LAS 3.0: the demo well exported, imported with
// --items into an empty well of the same range, lists the same items.

#include <gtest/gtest.h>

#include "cli/commands.h"
#include "cli_run.h"
#include "support/test_files.h"

using namespace vt::cli;
using vt::test::runCli;
using vt::test::TempDir;
namespace fs = std::filesystem;

// The demo well is exported to LAS 3.0 and imported with --items into empty wells. A well covering
// 1000 to 2500 gets every item back; one covering 1000 to 1500 gets only those within its depths.
TEST(LasItemsCommand, DemoWellRoundTripsItsDepthColumn) {
    TempDir tmp;
    vt::test::ScopedHome home(tmp / "home");
    const std::string demo = (tmp / "DEMO").string(), copy = (tmp / "COPY").string(),
                      out = (tmp / "out").string();
    ASSERT_EQ(runCli(runDemo, {demo}).code, 0);
    fs::create_directories(out);
    const auto exported =
        runCli(runExport, {demo, "--to", out, "--las", "3.0", "--curves", "all", "--name", "d.las"});
    ASSERT_EQ(exported.code, 0) << exported.err;
    const std::string las = (tmp / "out" / "d.las").string();

    const auto original = runCli(runItems, {demo, "--json"});
    ASSERT_EQ(original.code, 0) << original.err;
    // Spot checks of the demo's items in JSON, one or more of each kind: top, core, dst, slide,
    // casing and normal fault.
    for (const char* item :
         {"{\"kind\": \"top\", \"depth\": 1178, \"name\": \"LEAPK\"}",
          "{\"kind\": \"core\", \"top\": 1602, \"base\": 1620, \"recovered\": 17.4}",
          "{\"kind\": \"dst\", \"top\": 1952, \"base\": 1972}",
          "{\"kind\": \"slide\", \"top\": 1410, \"base\": 1413.5}", "{\"kind\": \"casing\", \"depth\": 2255}",
          "{\"kind\": \"normal fault\", \"depth\": 1405}"})
        EXPECT_NE(original.out.find(item), std::string::npos) << item << "\n" << original.out;

    ASSERT_EQ(runCli(runCreate, {copy, "--from", "1000", "--to", "2500"}).code, 0);
    // A freshly created well lists no items, so every item seen afterwards came from the import.
    EXPECT_EQ(runCli(runItems, {copy, "--json"}).out, "[]\n");
    const auto imported = runCli(runImport, {"las", copy, las, "--auto", "--items"});
    ASSERT_EQ(imported.code, 0) << imported.err;
    EXPECT_NE(imported.out.find("items: 29 items entered\n"), std::string::npos) << imported.out;
    // The JSON listing after the import must equal the demo's listing exactly.
    EXPECT_EQ(runCli(runItems, {copy, "--json"}).out, original.out);

    // Into a shorter well the items below its stop depth are counted and left out.
    const std::string shallow = (tmp / "SHALLOW").string();
    ASSERT_EQ(runCli(runCreate, {shallow, "--from", "1000", "--to", "1500"}).code, 0);
    const auto part = runCli(runImport, {"las", shallow, las, "--auto", "--items"});
    ASSERT_EQ(part.code, 0) << part.err;
    // 9 entered plus 20 left out equals the 29 of the full import.
    EXPECT_NE(part.out.find("items: 9 items entered; 20 items outside the log's depths left out\n"),
              std::string::npos)
        << part.out;
    const auto listed = runCli(runItems, {shallow});
    // The plain listing is in depth order, so its first line is the top at 1178; the slide at 1410
    // to 1413.5 also falls within 1500.
    EXPECT_EQ(listed.out.substr(0, listed.out.find('\n')), "top                 1178  LEAPK");
    EXPECT_NE(listed.out.find("slide               1410 - 1413.5\n"), std::string::npos) << listed.out;

    // A file of tops alone: no curve to import, the tops still come.
    const fs::path tops = tmp / "tops.las";
    // A LAS 3.0 file holding only a tops section, comma-delimited, with depth in metres and a
    // name. Importing it with --auto succeeds even though it has no curve.
    vt::test::writeText(tops, "~Version\nVERS. 3.0 :\nDLM. COMMA :\n~Tops_Definition\nTOPT.M :\nTOPN. :\n"
                              "~Tops_Data | Tops_Definition\n1100,Belly River\n");
    const auto only = runCli(runImport, {"las", shallow, tops.string(), "--auto", "--items"});
    EXPECT_EQ(only.code, 0) << only.err;
    EXPECT_NE(only.out.find("items: 1 item entered\n"), std::string::npos) << only.out;
    EXPECT_NE(runCli(runItems, {shallow}).out.find("top                 1100  Belly\n"), std::string::npos);
}
