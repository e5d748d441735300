// The export dialog with scripted answers (offscreen): its controls, the 3.0
// rule, the settings kept for the run, and a run from "OK/Go/Create".

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "export/export_dialog.h"
#include "export_fixture.h"
#include "support/test_app.h"
#include "wellfile/dictionary.h"

namespace vt::test {
namespace {

void app() {
    vt::test::testApp();
}

class Answers : public ExportQuestions {
public:
    fs::path folder;
    std::optional<fs::path> destinationFolder() override { return folder; }
    bool chooseCurves(const std::vector<ExportCurveChoice>&, ExportCurveList& list) override {
        for (auto& e : list)
            e.selected = e.extension == ".ROP";
        return true;
    }
};

class DialogTest : public ExportFixture {
protected:
    void SetUp() override {
        app();
        exportMemory() = {};
        ExportFixture::SetUp();
    }
};

} // namespace

TEST_F(DialogTest, ControlsAndTheHalfStepRule) {
    ExportDialog dlg(model);
    EXPECT_EQ(dlg.windowTitle(), "Export Custom Database");
    ASSERT_EQ(dlg.Combo1->count(), 4);
    EXPECT_EQ(dlg.Combo1->itemText(0), "1.00  Meters");
    EXPECT_EQ(dlg.Combo1->itemText(3), "0.10  Meters");
    EXPECT_FALSE(dlg.OptionWellReport->isEnabled());
    EXPECT_TRUE(dlg.LAS20->isChecked());
    ASSERT_EQ(dlg.List1->count(), 6);
    EXPECT_EQ(dlg.List1->item(4)->text(), "XML");
    dlg.Combo1->setCurrentIndex(3);
    // Chosen without the mouse, 3.0 still forces half steps.
    dlg.LAS30->setChecked(true);
    EXPECT_EQ(dlg.Combo1->currentIndex(), 1);
    EXPECT_FALSE(dlg.Combo1->isEnabled());
    dlg.LAS20->setChecked(true);
    EXPECT_TRUE(dlg.Combo1->isEnabled());
}

TEST_F(DialogTest, SettingsAreKeptForTheRun) {
    {
        ExportDialog dlg(model);
        dlg.OptionLAS->setChecked(true);
        dlg.OptionSynopsis->setChecked(true);
        dlg.Combo1->setCurrentIndex(2);
        dlg.Filename->setText("mine");
        dlg.cancelExport();
    }
    ExportDialog again(model);
    EXPECT_TRUE(again.OptionLAS->isChecked());
    EXPECT_TRUE(again.OptionSynopsis->isChecked());
    EXPECT_EQ(again.Combo1->currentIndex(), 2);
    EXPECT_EQ(again.Filename->text(), "mine");
    EXPECT_EQ(again.List1->item(4)->checkState(), Qt::Unchecked);
}

TEST_F(DialogTest, OkRunsTheExportAndSaysWhatWasWritten) {
    ExportDialog dlg(model);
    Answers answers;
    answers.folder = tmp / "out";
    RecordingSink sink;
    dlg.setQuestions(&answers);
    dlg.setSink(&sink);
    dlg.OptionLAS->setChecked(true);
    dlg.Filename->setText("run");
    dlg.List1->item(4)->setCheckState(Qt::Checked);
    dlg.runExportFromDialog();
    EXPECT_EQ(dlg.windowTitle(), "Finished");
    EXPECT_TRUE(fs::exists(tmp / "out" / "run.las"));
    EXPECT_TRUE(fs::exists(tmp / "out" / "Well.XML"));
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_NE(sink.messages[0].find("LAS 2.0: written to " + (tmp / "out" / "run.las").string()),
              std::string::npos);
    EXPECT_NE(sink.messages[0].find("XML: written to"), std::string::npos);
}

TEST_F(DialogTest, CancelInTheDestinationStopsTheExport) {
    class Cancel : public Answers {
        std::optional<fs::path> destinationFolder() override { return std::nullopt; }
    } cancel;
    RecordingSink sink;
    ExportDialog dlg(model);
    dlg.setQuestions(&cancel);
    dlg.setSink(&sink);
    dlg.OptionLAS->setChecked(true);
    dlg.runExportFromDialog();
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_TRUE(fs::is_empty(tmp / "out"));
    EXPECT_NE(dlg.windowTitle(), "Finished");
}

// The sharing boxes, ticked with the mouse: both WITSML documents and the
// page (drawn by whoever the dialog was given; here a stand-in page).
TEST_F(DialogTest, SharingTheLogFromTheDialog) {
    ExportDialog dlg(model);
    dlg.show();
    EXPECT_TRUE(dlg.OptionWitsml->isEnabled());
    EXPECT_FALSE(dlg.OptionHtml->isEnabled()); // no page writer given
    dlg.setHtmlPage([](const WellModel&, const fs::path& folder) {
        writeText(folder / "W.html", "<!DOCTYPE html>");
        return folder / "W.html";
    });
    ASSERT_TRUE(dlg.OptionHtml->isEnabled());
    QTest::mouseClick(dlg.OptionWitsml, Qt::LeftButton, {}, QPoint(4, dlg.OptionWitsml->height() / 2));
    QTest::mouseClick(dlg.OptionHtml, Qt::LeftButton, {}, QPoint(4, dlg.OptionHtml->height() / 2));
    ASSERT_TRUE(dlg.OptionWitsml->isChecked());
    ASSERT_TRUE(dlg.OptionHtml->isChecked());
    Answers answers;
    answers.folder = tmp / "out";
    RecordingSink sink;
    dlg.setQuestions(&answers);
    dlg.setSink(&sink);
    QTest::mouseClick(dlg.OKbutton, Qt::LeftButton);
    EXPECT_TRUE(fs::exists(tmp / "out" / "W.log.xml"));
    EXPECT_TRUE(fs::exists(tmp / "out" / "W.mudlog.xml"));
    EXPECT_TRUE(fs::exists(tmp / "out" / "W.html"));
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_NE(sink.messages[0].find("WITSML: written to"), std::string::npos);
    EXPECT_NE(sink.messages[0].find("HTML: written to"), std::string::npos);
}

// The sharing boxes are remembered for the rest of the run like the dialog's
// other settings, whether the form was left by OK or by Cancel; the page's box
// waits, greyed out and off, where no page writer is handed over.
TEST_F(DialogTest, SharingBoxesAreKeptForTheRun) {
    auto page = [](const WellModel&, const fs::path& folder) { return folder / "W.html"; };
    auto click = [](QCheckBox* box) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    };
    {
        ExportDialog dlg(model);
        dlg.setHtmlPage(page);
        dlg.show();
        click(dlg.OptionWitsml);
        click(dlg.OptionHtml);
        QTest::mouseClick(dlg.CancelButton, Qt::LeftButton);
    }
    {
        ExportDialog dlg(model); // no page writer: the page's box off, its choice kept
        EXPECT_TRUE(dlg.OptionWitsml->isChecked());
        EXPECT_FALSE(dlg.OptionHtml->isChecked());
        dlg.cancelExport();
    }
    {
        ExportDialog dlg(model);
        dlg.setHtmlPage(page);
        dlg.show();
        EXPECT_TRUE(dlg.OptionWitsml->isChecked());
        EXPECT_TRUE(dlg.OptionHtml->isChecked());
        click(dlg.OptionWitsml); // off again, and taken by OK
        Answers answers;
        answers.folder = tmp / "out";
        RecordingSink sink;
        dlg.setQuestions(&answers);
        dlg.setSink(&sink);
        dlg.OptionLAS->setChecked(true);
        QTest::mouseClick(dlg.OKbutton, Qt::LeftButton);
        EXPECT_FALSE(fs::exists(tmp / "out" / "W.log.xml"));
    }
    ExportDialog again(model);
    again.setHtmlPage(page);
    EXPECT_FALSE(again.OptionWitsml->isChecked());
    EXPECT_TRUE(again.OptionHtml->isChecked());
}

// "&Export" shows the form without blocking, and a second "&Export" brings
// the open form forward instead of opening another.
TEST_F(DialogTest, ExportMenuShowsOneForm) {
    QWidget main;
    showExportDataBase(&main, model);
    showExportDataBase(&main, model);
    const auto forms = main.findChildren<ExportDialog*>();
    ASSERT_EQ(forms.size(), 1);
    EXPECT_TRUE(forms[0]->isVisible());
    EXPECT_FALSE(forms[0]->isModal());
    forms[0]->cancelExport();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main.findChildren<ExportDialog*>().isEmpty());
}

} // namespace vt::test

namespace vt::test {

// The client litho file takes its long forms from the dictionary the window
// holds, so a word learned since start-up (and not yet in vt.dic) is used.
TEST_F(DialogTest, ClientLithoUsesTheWindowsDictionary) {
    TextRecord t(TextKind::Lithology);
    t.storeText("zq, gy");
    writeTextRecord(model.file(".ltxt"), 3, t);
    DepthRecord r;
    r.setLithoText(3);
    writeDepthRecord(model.paths.depthRecord, 6, r);
    Dictionary words;
    words.setCount(1);
    words.row(1) = DictionaryRow{"zq", "zanquite", "1"};
    words.sort();

    ExportDialog dlg(model);
    Answers answers;
    answers.folder = tmp / "out";
    RecordingSink sink;
    dlg.setQuestions(&answers);
    dlg.setSink(&sink);
    dlg.setDictionary(&words);
    dlg.List1->item(int(DataBaseFormat::BriscoLitho))->setCheckState(Qt::Checked);
    dlg.runExportFromDialog();
    EXPECT_NE(fileText(tmp / "out" / "Brisco.txt").find("zanquite"), std::string::npos)
        << fileText(tmp / "out" / "Brisco.txt");
}

} // namespace vt::test
