// A user's decimal-comma locale changes nothing the program draws or prints:
// the demo well shown at 1400 m in the main window and printed from 1300 to
// 1500 m, once under "C" and once under a comma locale set after the
// application object (as a library call slipping past the number module would
// meet it), gives the same pixels and the same PDF text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include <cstdlib>

#include "demo/demo_well.h"
#include "mainscreen/main_screen.h"
#include "plot/print_job.h"
#include "plot/printed_header.h"
#include "support/comma_locale.h"
#include "support/test_app.h"
#include "support/test_files.h"
#include "wellfile/program_folder.h"
#include "wellfile/text_fields.h"

using namespace vt;
namespace fs = std::filesystem;
using vt::test::TempDir;

namespace {

QImage drawDemo(const fs::path& dir) {
    MainScreen w;
    RecordingSink sink;
    w.setMessageSink(&sink);
    w.resize(994, 614);
    w.show();
    OpenRequest r;
    r.directory = dir;
    EXPECT_TRUE(w.openLog(r, sink));
    EXPECT_TRUE(w.scrollToDepth(1400));
    QApplication::processEvents();
    return w.grab().toImage();
}

// The plot dialog's "Go" and "Output" from 1300 to 1500 m on letter paper,
// as `veltrum print` runs them.
void printToPdf(const fs::path& dir, const fs::path& pdf) {
    RecordingSink sink;
    WellModel model;
    ASSERT_TRUE(openWellfile(model, OpenRequest{dir, LogKind::Well, 1}, sink));
    plot::PrintSettings settings;
    settings.scale = plot::defaultPrintScale(model.header.scale());
    settings.depthIndicator = plot::isMetric(model) ? 10 : 50;
    settings.fromText = "1300";
    settings.toText = "1500";
    plot::PdfDocument doc(pdf, 8.5, 11, 600, trimBlanks(model.wellName));
    ASSERT_EQ(doc.errorText(), "");
    plot::PlotJob job;
    plot::PrintHooks hooks;
    plot::installHeaderHooks(hooks, ensureProgramFolder(), sink);
    ASSERT_EQ(plot::runPrintJob(job, settings, model, doc, sink, hooks), plot::GoOutcome::Printed);
    ASSERT_TRUE(plot::finishPrintJob(job, doc)) << doc.errorText();
}

// The text of the pages, as pdftotext reads it.
std::string printDemo(const fs::path& dir, const fs::path& pdf) {
    printToPdf(dir, pdf);
    const fs::path text = pdf.string() + ".txt";
    const std::string cmd = "pdftotext -layout '" + pdf.string() + "' '" + text.string() + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "pdftotext (poppler-utils) is needed";
    return test::fileText(text);
}

} // namespace

TEST(CommaLocale, TheDemoLooksAndPrintsTheSame) {
    test::testApp();
    TempDir home;
    test::ScopedHome scoped(home.path());
    TempDir wells;
    RecordingSink sink;
    ASSERT_EQ(demo::writeDemoWell(wells / "DEMO", sink).outcome, demo::DemoOutcome::Written);

    const QImage plain = drawDemo(wells / "DEMO");
    const std::string plainText = printDemo(wells / "DEMO", wells / "c.pdf");
    ASSERT_NE(plainText.find("1400"), std::string::npos) << "the printed range holds its depth labels";

    test::CommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma could be made (localedef)";
    const QImage commaImage = drawDemo(wells / "DEMO");
    const std::string commaText = printDemo(wells / "DEMO", wells / "comma.pdf");

    ASSERT_EQ(plain.size(), commaImage.size());
    int differing = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (plain.pixel(x, y) != commaImage.pixel(x, y)) ++differing;
    EXPECT_EQ(differing, 0) << "pixels that differ under the comma locale";
    EXPECT_EQ(plainText, commaText);
}
