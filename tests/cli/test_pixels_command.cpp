// veltrum pixels: the same figures as the viewer's count dialog on the same
// picture and range, one line a file, and clear refusals.

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <iostream>
#include <sstream>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "imageviewer/pcx_file.h"
#include "imageviewer/pixel_count_dialog.h"
#include "imageviewer/sample_viewer_window.h"
#include "imageviewer/viewer_fixture.h"

using namespace vt;
using namespace vt::imageviewer;
using namespace vt::test;

namespace {

// The exit code and the captured stdout and stderr of one run.
struct CommandRun {
    int code;
    std::string out, err;
};

CommandRun pixels(cli::CommandArgs args) {
    std::ostringstream out, err;
    // std::cout and std::cerr are pointed at local streams, so the command's printing can be
    // compared as strings. Their old buffers are put back before returning.
    auto* oldOut = std::cout.rdbuf(out.rdbuf());
    auto* oldErr = std::cerr.rdbuf(err.rdbuf());
    int code = 0;
    try {
        code = cli::runPixels(args);
    } catch (const cli::UsageError& e) {
        err << e.what();
        code = 2;
    }
    std::cout.rdbuf(oldOut);
    std::cerr.rdbuf(oldErr);
    return {code, out.str(), err.str()};
}

} // namespace

using PixelsCommand = ViewerTest;

TEST_F(PixelsCommand, AgreesWithTheDialog) {
    // A picture whose count is not a round figure: 3000 + 7 blue pixels of 60000.
    QImage img = samplePicture();
    // Seven pixels on row 150, at x = 100 to 106, are turned to kResin, on top of the picture's
    // 3000.
    for (int x = 0; x < 7; ++x)
        img.setPixelColor(100 + x, 150, kResin);
    const std::string file = write("stained.png", img);

    RecordingSink sink;
    SampleViewer viewer(sink);
    ASSERT_TRUE(viewer.openImage(file));
    PixelCount* dialog = viewer.showPixelCount();
    // One named preset and one explicit range, each compared between the dialog and the command.
    const std::pair<ColourRange, std::string> ranges[] = {
        {*presetRange(Preset::Blue), "--preset=Blue"},
        {ColourRange{0, 100, 0, 255, 0, 255}, "--range=0-100,0-255,0-255"},
    };
    for (const auto& [range, option] : ranges) {
        dialog->setRange(range);
        QTest::mouseClick(dialog->findChild<QPushButton*>("StartCount"), Qt::LeftButton);
        const CommandRun r = pixels({file, option});
        EXPECT_EQ(r.code, 0) << r.err;
        // The dialog's count text starts with a blank (" 3007"), so it is dropped before
        // comparing.
        const std::string count = dialog->countText().toStdString().substr(1);
        EXPECT_EQ(r.out,
                  file + ": " + count + " of 60000 pixels, " + dialog->percentText().toStdString() + "%\n");
    }
    EXPECT_EQ(dialog->countText(), " 3007");
    // The preset name is also accepted in lower case. 3007 of 60000 is 5.0117 %, printed as 5.01.
    EXPECT_EQ(pixels({file, "--preset", "blue"}).out, file + ": 3007 of 60000 pixels, 5.01%\n");
}

TEST_F(PixelsCommand, ManyFilesAndFailures) {
    const std::string png = write("a.png", samplePicture());
    RgbImage white(4, 5, rgb(255, 255, 255));
    white.at(0, 0) = rgb(30, 100, 200);
    const std::string pcx = (tmp / "b.pcx").string();
    writeBytes(pcx, encodePcx(white));
    const std::string broken = (tmp / "c.png").string();
    // Only the PNG signature and two zero bytes, with no image data after them.
    writeBytes(broken, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0});

    // In the PCX, only the one pixel (30, 100, 200) is inside the range; white fails the first
    // bound, 255 > 170. That gives 1 of 20 pixels, printed as "5%" with no decimals.
    CommandRun r = pixels({png, pcx, "--range", "0-170,50-255,120-255"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, png + ": 3000 of 60000 pixels, 5%\n" + pcx + ": 1 of 20 pixels, 5%\n");

    // A damaged file: its message on stderr, the others still counted, exit 1.
    r = pixels({png, broken, pcx, "--preset", "Blue"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find(broken), std::string::npos) << r.err;
    // The damaged file sits between the other two, and both of them are still counted, one line
    // each.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 2);

    // Wrong usage: exit code 2 with a reason.
    const cli::CommandArgs bad[] = {
        {"--preset", "Blue"},                                // no file
        {png},                                               // no range
        {png, "--preset", "Blue", "--range", "0-1,0-1,0-1"}, // both
        {png, "--preset", "Green"},                          // unknown preset
        {png, "--preset", "Pink"},                           // a preset without a range
        {png, "--range", "0-300,0-1,0-1"},                   // bound out of range
        {png, "--colour", "red"},                            // unknown option
    };
    for (const auto& args : bad) {
        const CommandRun u = pixels(args);
        // args.back() labels which case failed.
        EXPECT_EQ(u.code, 2) << args.back();
        EXPECT_FALSE(u.err.empty());
        EXPECT_TRUE(u.out.empty());
    }
    // --help alone is not a usage error and returns 0.
    EXPECT_EQ(pixels({"--help"}).code, 0);
}
