// The window of "Edit a New or Old File": its controls in open and create
// mode, and its buttons driven with scripted answers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

#include "mainscreen/open_file_dialog.h"
#include "support/test_app.h"
#include "support/test_files.h"

using namespace vt;
namespace fs = std::filesystem;
using vt::test::TempDir;

namespace {

// The dialog is built over this model and sink, so tests read its results from them.
// followProcessDirectory is turned off before any prepare call. The chooser ticks only index 1, so
// creating runs without a selection window.
struct DialogSetup {
    TempDir tmp;
    test::ScopedHome home{tmp / "home"};
    WellModel model;
    RecordingSink sink;
    fs::path projects = tmp / "projects";
    std::unique_ptr<OpenNewOrOldFile> dlg;
    DialogSetup() {
        fs::create_directories(projects);
        fs::create_directories(tmp / "program");
        dlg = std::make_unique<OpenNewOrOldFile>(model, sink, tmp / "program", projects);
        dlg->logic().followProcessDirectory = false;
        dlg->setLogTypeChooser([](const LogPaths&, CurveSet&) -> std::optional<LogTypeChecks> {
            LogTypeChecks c{};
            c[1] = true;
            return c;
        });
    }
};

} // namespace

TEST(OpenNewOrOldFileWindow, OpenModeControls) {
    DialogSetup s;
    s.dlg->prepare(OpenDialogMode::Open);
    EXPECT_EQ(s.dlg->objectName(), "OpenNewOrOldFile");
    EXPECT_EQ(s.dlg->windowTitle(), "Open a new file");
    EXPECT_FALSE(s.dlg->CreateDirButton->isEnabled());
    EXPECT_EQ(s.dlg->CreateDirButton->text(), "Create a project directory");
    EXPECT_FALSE(s.dlg->MetersOption->isEnabled());
    EXPECT_FALSE(s.dlg->FromText->isEnabled());
    for (auto* o : s.dlg->ScaleOption)
        EXPECT_FALSE(o->isEnabled());
    // The UWI option is checked but cannot be changed, in open mode at least.
    EXPECT_TRUE(s.dlg->UwiOption->isChecked());
    EXPECT_FALSE(s.dlg->UwiOption->isEnabled());
    EXPECT_TRUE(s.dlg->WellOption->isChecked());
    EXPECT_TRUE(s.dlg->MetersOption->isChecked());
    EXPECT_TRUE(s.dlg->ScaleOption[1]->isChecked()) << "1:240 at start";
    EXPECT_EQ(s.dlg->ScaleOption[0]->text(), "1:48 Core-25\"");
    EXPECT_EQ(s.dlg->ScaleOption[3]->text(), "1:1200 - 1\"");
    // The core number list holds 15 entries.
    EXPECT_EQ(s.dlg->CoreNumber->count(), 15);
    EXPECT_FALSE(s.dlg->ApplyButton->isEnabled());
    // Well list lines are padded text columns, so they only line up in a fixed-pitch font.
    EXPECT_TRUE(QFontInfo(s.dlg->List1->font()).fixedPitch()) << "the well list is in a fixed-pitch font";
    // The drive list offers the home folder and the mounted volumes.
    ASSERT_GE(s.dlg->drive1->count(), 1);
    // The first drive entry holds the home path in its item data.
    EXPECT_EQ(s.dlg->drive1->itemData(0).toString(), QDir::homePath());
    // The directory list shows the path down to the current directory.
    ASSERT_GT(s.dlg->dir1->count(), 0);
    // Each directory list item keeps its full path under Qt::UserRole, and the current item is the
    // projects folder.
    EXPECT_EQ(s.dlg->dir1->currentItem()->data(Qt::UserRole).toString(),
              QString::fromStdString(s.projects.string()));
}

TEST(OpenNewOrOldFileWindow, CreateThenOpenThroughTheButtons) {
    DialogSetup s;
    s.dlg->prepare(OpenDialogMode::Create);
    EXPECT_EQ(s.dlg->windowTitle(), "Create a new file");
    EXPECT_TRUE(s.dlg->CreateDirButton->isEnabled());
    EXPECT_TRUE(s.dlg->FeetOption->isEnabled());
    EXPECT_FALSE(s.dlg->ScaleOption[0]->isEnabled());
    EXPECT_TRUE(s.dlg->ScaleOption[2]->isEnabled());

    // askDirectoryName answers "gamma" without any prompt, and pressCreateDirectory makes GAMMA.
    s.dlg->askDirectoryName = [] { return std::optional<std::string>("gamma"); };
    s.dlg->pressCreateDirectory();
    EXPECT_TRUE(fs::is_directory(s.projects / "GAMMA"));
    EXPECT_TRUE(s.dlg->ApplyButton->isEnabled());

    s.dlg->FromText->setText("1000");
    // The range is set on the logic directly, and apply reads it from there. Only From is also
    // typed into its box.
    s.dlg->logic().setFromText("1000");
    s.dlg->logic().setToText("1200");
    // The spy checks that one successful Create emits modelChanged exactly once.
    QSignalSpy changed(s.dlg.get(), &OpenNewOrOldFile::modelChanged);
    s.dlg->pressApply();
    EXPECT_EQ(s.dlg->lastOutcome(), OpenNewOrOldFileLogic::ApplyOutcome::Created);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(s.model.isOpen());
    EXPECT_FALSE(s.dlg->ApplyButton->isEnabled());

    // The new well shows in the list of its parent folder; a click goes into it.
    s.dlg->logic().chooseDirectory(s.projects);
    s.dlg->prepare(OpenDialogMode::Open);
    ASSERT_EQ(s.dlg->List1->count(), 1);
    EXPECT_TRUE(s.dlg->List1->item(0)->text().startsWith("GAMMA "));
    // A clicked list item enters that well's folder, as chooseWellLine does.
    emit s.dlg->List1->itemClicked(s.dlg->List1->item(0));
    EXPECT_EQ(s.dlg->logic().directory(), s.projects / "GAMMA");
    // The model is closed first, so the opened state seen afterwards can only come from OK.
    s.model.close();
    s.dlg->pressOk();
    EXPECT_EQ(s.dlg->lastOutcome(), OpenNewOrOldFileLogic::ApplyOutcome::Opened);
    EXPECT_TRUE(s.model.isOpen());
    EXPECT_FALSE(s.dlg->isVisible()) << "OK hides the dialog";
    EXPECT_EQ(s.dlg->result(), QDialog::Accepted) << "a log was opened";
    EXPECT_TRUE(s.sink.messages.empty());
}

TEST(OpenNewOrOldFileWindow, CoreOptionSelectsTheCoreScale) {
    DialogSetup s;
    s.dlg->prepare(OpenDialogMode::Create);
    // Clicking Core checks and enables 1:48 and disables 1:240. Clicking Well puts 1:240 back.
    s.dlg->CoreOption->click();
    EXPECT_TRUE(s.dlg->ScaleOption[0]->isChecked());
    EXPECT_TRUE(s.dlg->ScaleOption[0]->isEnabled());
    EXPECT_FALSE(s.dlg->ScaleOption[1]->isEnabled());
    EXPECT_EQ(s.dlg->logic().logWord(), " core ");
    s.dlg->WellOption->click();
    EXPECT_TRUE(s.dlg->ScaleOption[1]->isChecked());
    EXPECT_FALSE(s.dlg->ScaleOption[0]->isEnabled());
}
