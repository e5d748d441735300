// The plot dialog driven offscreen: a job to a PDF file, two jobs in one
// document, and the page set-up record it keeps per printer.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPageLayout>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "plot/printer_output_form.h"
#include "print_fixture.h"
#include "support/test_app.h"

using namespace vt;
using namespace vt::plot;

namespace {
void app() {
    vt::test::testApp();
}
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
    const PrintSettings s = form->settings();
    EXPECT_EQ(s.fromText, "1000");
    EXPECT_EQ(s.toText, "1100"); // the curve holds data to the bottom
    EXPECT_EQ(s.scale, 240);
    EXPECT_EQ(s.depthIndicator, 10);
    form->startPrint();
    form->startPrint();
    ASSERT_EQ(sink.messages.size(), 2u);
    EXPECT_EQ(sink.messages[1], "Excellent, this printjob is completed, hit <output> to print.");
    EXPECT_TRUE(form->pageLabelText().startsWith("Working on Page:  "));
    EXPECT_FALSE(fs::exists(f.tmp / "out.pdf")); // the document stays open until "Output"
    form->finishPrint();
    EXPECT_TRUE(fs::exists(f.tmp / "out.pdf"));
    ASSERT_EQ(sink.messages.size(), 3u);
    EXPECT_NE(sink.messages[2].find("out.pdf"), std::string::npos)
        << "it says where the PDF went: " << sink.messages[2];
    delete form;
}

// A wide plot on upright letter paper is refused before any file is asked
// for (no file dialog opens), and the refusal says what to change.
TEST(PrinterOutputForm, PaperIsCheckedBeforeThePdfFileQuestion) {
    app();
    vt::test::PrintFixture f;
    vt::test::ScopedHome home(f.tmp / "home");
    writeDefaultPrinter(f.tmp / "home", PrinterOutputForm::kPdfTarget);
    auto* form = new PrinterOutputForm;
    RecordingSink sink;
    form->setMessageSink(&sink);
    form->load(f.model);
    QRadioButton* wide = nullptr;
    for (QRadioButton* b : form->findChildren<QRadioButton*>())
        if (b->text() == "Wide Plot") wide = b;
    ASSERT_NE(wide, nullptr);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    QTest::mouseClick(wide, Qt::LeftButton);
    ASSERT_TRUE(wide->isChecked());
    // A file question would be a modal dialog: it is noted and closed.
    QString asked;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QWidget* m = QApplication::activeModalWidget(); m && m != form) {
            asked = m->windowTitle();
            m->close();
        }
    });
    watch.start(20);
    form->startPrint();
    watch.stop();
    EXPECT_TRUE(asked.isEmpty()) << "a dialog was opened: " << asked.toStdString();
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_NE(sink.messages[0].find("Paper width should be greater than 11.5 inch wide."), std::string::npos);
    EXPECT_NE(sink.messages[0].find("Landscape"), std::string::npos) << sink.messages[0];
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
