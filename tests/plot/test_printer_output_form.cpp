// The plot dialog driven offscreen: a job to a PDF file, two jobs in one
// document, and the page set-up record it keeps per printer.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPageLayout>

#include "plot/printer_output_form.h"
#include "print_fixture.h"
#include "support/test_app.h"

using namespace vt;
using namespace vt::plot;

namespace {
void app() { vt::test::testApp(); }
} // namespace

TEST(PrinterOutputForm, TwoJobsThenOutputWriteOnePdf) {
    app();
    vt::test::PrintFixture f;
    vt::test::ScopedHome home(f.tmp / "home");
    f.fillGamma(60, 1010);
    const QString pdf = QString::fromStdString((f.tmp / "out.pdf").string());
    auto* form = new PrinterOutputForm;
    RecordingSink sink;
    form->setMessageSink(&sink);
    form->setPdfPath(pdf);
    writeDefaultPrinter(f.tmp / "home", PrinterOutputForm::kPdfTarget);
    form->load(f.model);
    EXPECT_EQ(form->currentPrinter(), PrinterOutputForm::kPdfTarget);
    const PlotSettings s = form->settings();
    EXPECT_EQ(s.fromText, "1000");
    EXPECT_EQ(s.toText, "1100"); // the curve holds data to the bottom
    EXPECT_EQ(s.scale, 240);
    EXPECT_EQ(s.depthIndicator, 10);
    form->Go_Click();
    form->Go_Click();
    ASSERT_EQ(sink.messages.size(), 2u);
    EXPECT_EQ(sink.messages[1], "Excellent, this printjob is completed, hit <output> to print.");
    EXPECT_TRUE(form->pageLabelText().startsWith("Working on Page:  "));
    EXPECT_FALSE(fs::exists(f.tmp / "out.pdf")); // the document stays open until "Output"
    form->Output_Click();
    EXPECT_TRUE(fs::exists(f.tmp / "out.pdf"));
    delete form;
}

TEST(PrinterOutputForm, DocSettingsRoundTripAndBadFilesAreIgnored) {
    DocSettings s;
    s.layout = QPageLayout(QPageSize(QPageSize::Tabloid), QPageLayout::Landscape, QMarginsF(10, 20, 30, 40),
                           QPageLayout::Point);
    const auto back = DocSettings::parse(s.serialise());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->layout.orientation(), QPageLayout::Landscape);
    EXPECT_NEAR(back->layout.pageSize().size(QPageSize::Inch).width(), 11, 1e-3);
    EXPECT_NEAR(back->layout.margins(QPageLayout::Point).bottom(), 40, 1e-9);
    for (const char* bad : {"", "\x01\x02 binary device mode", "Veltrum page set-up 1\nsize=0x0\n",
                            "Veltrum page set-up 1\norientation=sideways\nsize=612x792\n",
                            "Veltrum page set-up 1\nmargins=1,2\n"})
        EXPECT_FALSE(DocSettings::parse(QByteArray(bad))) << bad;
}
