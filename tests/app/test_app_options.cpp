// The command line of VT_Viewer: options, archive paths and refusals.
#include <gtest/gtest.h>

#include "app/app_options.h"

using vt::app::parseAppOptions;

// One call with every valued option at once; a dotted depth such as 1250.5 is read as a double,
// and no archive is set when only options are given.
TEST(AppOptions, ReadsTheOptions) {
    auto o = parseAppOptions({"--editor", "--open", "/w/A", "--core", "3", "--scroll-depth", "1250.5",
                              "--screenshot", "/tmp/x.png", "--show-menu", "MnuSymbols/MnuLitho"});
    EXPECT_TRUE(o.error.empty()) << o.error;
    EXPECT_TRUE(o.editor);
    EXPECT_EQ(o.openDir, "/w/A");
    EXPECT_EQ(o.core, 3);
    ASSERT_TRUE(o.scrollDepth);
    EXPECT_DOUBLE_EQ(*o.scrollDepth, 1250.5);
    EXPECT_EQ(o.screenshot, "/tmp/x.png");
    EXPECT_EQ(o.showMenu, "MnuSymbols/MnuLitho");
    EXPECT_TRUE(o.archive.empty());
    EXPECT_FALSE(o.help);

    // A picture for the sample viewer, its name taken whole (it is not an archive).
    o = parseAppOptions({"--picture", "/w/A/bitmaps/core 12.jpg", "--screenshot", "v.png"});
    EXPECT_TRUE(o.error.empty()) << o.error;
    EXPECT_EQ(o.picture, "/w/A/bitmaps/core 12.jpg");
    EXPECT_EQ(o.screenshot, "v.png");
    EXPECT_TRUE(o.archive.empty());
}

// The rest of the command line is one archive path; blanks alone are none.
TEST(AppOptions, ArchivePaths) {
    struct Case {
        std::vector<std::string> args;
        std::string archive;
    };
    const Case cases[] = {
        {{"/tmp/well backup.zip"}, "/tmp/well backup.zip"},
        {{"/tmp/well", "backup.zip"}, "/tmp/well backup.zip"},
        {{"   "}, ""},
        {{}, ""},
        {{"--editor", "a; rm -rf /"}, "a; rm -rf /"},
        {{"--", "--odd-name.zip"}, "--odd-name.zip"},
    };
    // Remaining words are joined with single spaces, as the second case shows, and taken verbatim
    // even when they read like a shell command; after "--" a word starting with dashes is a path,
    // not an option.
    for (const auto& c : cases) {
        auto o = parseAppOptions(c.args);
        EXPECT_TRUE(o.error.empty()) << o.error;
        EXPECT_EQ(o.archive, c.archive);
    }
}

TEST(AppOptions, RefusesWhatItCannotUse) {
    // Each list is refused for one reason: an option missing its value, a core number of 0, 16 or
    // x, a depth written with a decimal comma, --core or --scroll-depth given without --open,
    // --show-menu with MnuFile alone, or an unknown option.
    const std::vector<std::vector<std::string>> bad = {
        {"--open"},
        {"--open", "/w", "--core", "0"},
        {"--open", "/w", "--core", "16"},
        {"--open", "/w", "--core", "x"},
        {"--open", "/w", "--scroll-depth", "12,5"},
        {"--scroll-depth", "100"},
        {"--core", "2"},
        {"--show-menu", "MnuFile"},
        {"--picture"},
        {"--bogus"},
    };
    for (const auto& args : bad)
        EXPECT_FALSE(parseAppOptions(args).error.empty()) << args[0];
    // -h sets help.
    EXPECT_TRUE(parseAppOptions({"-h"}).help);
    EXPECT_FALSE(vt::app::appUsage().empty());
}
