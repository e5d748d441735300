// The printed log and the screen as a client sees them: the description of
// the first printed row, and annotations over their curve's track (on screen,
// on paper and in the printed legend). PDF text and pages as poppler reads them.

#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>

#include "cli_run.h"
#include "logview/log_painter.h"
#include "logview/log_resources.h"
#include "support/test_app.h"
#include "support/test_files.h"
#include "wellfile/wellfile.h"

using namespace vt;
using namespace vt::cli;
using vt::test::runCli;
using vt::test::TempDir;
namespace fs = std::filesystem;

namespace {

bool havePoppler() {
    return std::system("command -v pdftotext >/dev/null && command -v pdftoppm >/dev/null") == 0;
}

class PrintedLog : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ASSERT_EQ(runCli(runDemo, {well().string()}).code, 0);
    }
    fs::path well() const { return tmp / "DEMO"; }
    fs::path pdf(const std::string& name) const { return tmp / (name + ".pdf"); }
    void print(const std::string& name, const char* from, const char* to) {
        const auto r =
            runCli(runPrint, {well().string(), "--pdf", pdf(name).string(), "--from", from, "--to", to});
        ASSERT_EQ(r.code, 0) << r.err;
    }
    std::string text(const std::string& name) {
        const fs::path out = tmp / (name + ".txt");
        const std::string cmd = "pdftotext -layout '" + pdf(name).string() + "' '" + out.string() + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        return test::fileText(out);
    }
    // Every page at 40 dots per inch, one after the other.
    std::vector<QImage> pages(const std::string& name) {
        const fs::path stem = tmp / (name + "-page");
        const std::string cmd = "pdftoppm -r 40 -png '" + pdf(name).string() + "' '" + stem.string() + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        std::vector<QImage> out;
        for (int n = 1; n < 100; ++n) {
            QImage img;
            bool found = false;
            for (const char* f : {"%d", "%02d"}) {
                char number[8];
                std::snprintf(number, sizeof number, f, n);
                if (img.load(QString::fromStdString(stem.string() + "-" + number + ".png"))) {
                    found = true;
                    break;
                }
            }
            if (!found) break;
            out.push_back(img.convertToFormat(QImage::Format_RGB32));
        }
        return out;
    }
    void writeAnnotations(const std::string& lines) {
        fs::create_directories(well() / "ann");
        test::writeText(well() / "ann" / "Annot.txt", lines);
    }

    TempDir tmp;
    test::ScopedHome home{tmp / "home"};
};

} // namespace

// A description anchored at the first printed row is printed: from 1000 the
// one of 1000 to 1021, from 1021 the one of 1021 to 1042 (and from 1020 both).
TEST_F(PrintedLog, TheFirstRowKeepsItsDescription) {
    if (!havePoppler()) GTEST_SKIP() << "pdftotext and pdftoppm (poppler-utils) are needed";
    const struct {
        const char* from;
        std::vector<const char*> shown;
    } cases[] = {{"1000", {"[1000 - 1021]", "[1021 - 1042]"}},
                 {"1021", {"[1021 - 1042]", "[1042 - 1063]"}},
                 {"1020", {"[1021 - 1042]"}}};
    for (const auto& c : cases) {
        print(std::string("from") + c.from, c.from, "1100");
        const std::string t = text(std::string("from") + c.from);
        for (const char* s : c.shown)
            EXPECT_NE(t.find(s), std::string::npos) << "from " << c.from << ": " << s;
    }
}

// Annotations on paper: drawn over the log and listed in the legend; one on a
// curve that is not shown changes no pixel and no word, so a well without
// annotations prints exactly as before.
TEST_F(PrintedLog, AnnotationsOnPaperAndInTheLegend) {
    if (!havePoppler()) GTEST_SKIP() << "pdftotext and pdftoppm (poppler-utils) are needed";
    print("plain", "1000", "1100");
    const std::vector<QImage> plain = pages("plain");
    ASSERT_FALSE(plain.empty());
    EXPECT_EQ(text("plain").find("ANNOTATIONS"), std::string::npos);

    writeAnnotations(" 1010 , 1060 , 20 , 80 , 1 ,.GAS2\r\n");
    print("hidden", "1000", "1100");
    EXPECT_EQ(pages("hidden"), plain) << ".GAS2 is not shown: nothing of it is drawn";

    writeAnnotations(" 1010 , 1060 , 20 , 80 , 1 ,.GAMMA\r\n 1065 , 1095 , 5 , -1 , 2 ,.ROP\r\n");
    print("marked", "1000", "1100");
    const std::string t = text("marked");
    EXPECT_NE(t.find("ANNOTATIONS: .GAMMA 1010.00-1060.00 20 to 80; .ROP 1065.00-1095.00 at 5"),
              std::string::npos)
        << t;
    const std::vector<QImage> marked = pages("marked");
    ASSERT_EQ(marked.size(), plain.size());
    int changedPages = 0;
    for (std::size_t i = 0; i < plain.size(); ++i)
        changedPages += marked[i] != plain[i];
    EXPECT_GE(changedPages, 2) << "the legend page and the log pages";
}

// Annotations on screen: a rectangular one is a box in the curve's colour from
// its base to its top value over its depths, drawn in the curve track only;
// without the file the picture is as before.
TEST_F(PrintedLog, AnnotationsOnScreen) {
    test::testApp();
    TempDir pictures;
    logview::LogResources res;
    res.load(QString::fromStdString(pictures.path().string()));
    auto render = [&] {
        WellModel m;
        RecordingSink sink;
        EXPECT_TRUE(openWellfile(m, OpenRequest{well(), LogKind::Well, 1}, sink));
        return logview::renderLogImage(m, 0, 30, res);
    };
    const QImage plain = render();
    // .GAMMA on 0 to 150 over the 200 pixels of track 1: 30 lands at 40, 120 at 160.
    writeAnnotations(" 1010 , 1020 , 30 , 120 , 1 ,.GAMMA\r\n");
    const QImage marked = render();
    fs::remove(well() / "ann" / "Annot.txt");
    EXPECT_EQ(render(), plain);
    ASSERT_EQ(marked.size(), plain.size());

    int outside = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (marked.pixel(x, y) != plain.pixel(x, y) &&
                !(x <= 200 && y >= 10 * 20 - 2 && y <= 20 * 20 + 2))
                ++outside;
    EXPECT_EQ(outside, 0) << "only the track over 1010 to 1020 changes";
    // The box's sides and ends, in the curve's colour, where no curve runs.
    auto changedAlong = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                n += marked.pixel(x, y) != plain.pixel(x, y);
        return n;
    };
    EXPECT_GT(changedAlong(39, 205, 41, 395), 100) << "the base side";
    EXPECT_GT(changedAlong(159, 205, 161, 395), 100) << "the top side";
    EXPECT_GT(changedAlong(50, 199, 150, 201), 50) << "the upper end";
    EXPECT_GT(changedAlong(50, 399, 150, 401), 50) << "the lower end";
}
