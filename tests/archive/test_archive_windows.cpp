// The archive windows offscreen, driven by real key presses and clicks: the
// progress notice and its Cancel, a backup through the copy dialog, a restore
// from the file dialog, the input boxes of Save As, Extend Depth and Expand
// Samples, and the XMT dialog sending and receiving.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCompleter>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <deque>
#include <thread>

#include "archive/backup.h"
#include "archive/backup_window.h"
#include "archive/copy_to_drive_dialog.h"
#include "archive/notify_user_window.h"
#include "archive/xmt_window.h"
#include "archive_fixture.h"
#include "header/maintenance_dialogs.h"
#include "widgets/qt_text.h"

namespace vt {
namespace {

using test::TempDir;

QApplication& app() {
    static int argc = 1;
    static char name[] = "test_archive_windows";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

// Acts on the modal windows as they come up, one step each, the way a user
// would; a step that does not recognise the window waits for the next.
class ModalDriver {
public:
    using Step = std::function<bool(QWidget*)>;
    ModalDriver() {
        timer_.setInterval(15);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || steps_.empty() || busy_) return;
            busy_ = true;
            if (steps_.front()(w)) steps_.pop_front();
            busy_ = false;
        });
        timer_.start();
    }
    void then(Step s) { steps_.push_back(std::move(s)); }
    bool done() const { return steps_.empty(); }

private:
    QTimer timer_;
    std::deque<Step> steps_;
    bool busy_ = false;
};

// Types into the input box and presses Enter (or Escape when `text` is null).
ModalDriver::Step answer(const char* text) {
    return [text](QWidget* w) {
        auto* box = qobject_cast<QInputDialog*>(w);
        if (!box) return false;
        auto* edit = box->findChild<QLineEdit*>();
        if (!text) {
            QTest::keyClick(edit, Qt::Key_Escape);
            return true;
        }
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        return true;
    };
}

ModalDriver::Step copyTo(fs::path folder, bool ok = true) {
    return [folder, ok](QWidget* w) {
        auto* d = qobject_cast<CopyToDrive*>(w);
        if (!d) return false;
        d->setPath(qt::fromPath(folder));
        QTest::mouseClick(d->findChild<QPushButton*>(ok ? "Command1" : "Command2"), Qt::LeftButton);
        return true;
    };
}

struct Fixture : test::DemoWellFixture {
    Fixture() { app(); }
};

TEST(ArchiveWindows, NoticeShowsProgressAndCancelStopsTheWork) {
    app();
    NotifyUser notice;
    int shownAt = -1;
    bool stopped = false;
    QTimer::singleShot(200, [&] {
        shownAt = notice.progressBar()->value();
        EXPECT_EQ(notice.windowTitle(), "Notice");
        QTest::mouseClick(notice.cancelButton(), Qt::LeftButton);
    });
    notice.run([&](const WorkProgress& p) {
        for (int i = 0; i < 100000; ++i) {
            if (!p(std::min(0.5, i / 100.0))) {
                stopped = true;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    EXPECT_TRUE(stopped);
    EXPECT_GT(shownAt, 0);
    EXPECT_TRUE(notice.cancelled());
    EXPECT_THROW(notice.run([](const WorkProgress&) { throw std::runtime_error("inside"); }),
                 std::runtime_error);
}

// To VT: the archive in send, the copy dialog pointed at the send folder
// itself (refused, shown again), then at a folder of the user's.
TEST(ArchiveWindows, BackupToVTThroughTheCopyDialog) {
    Fixture f;
    fs::create_directories(f.tmp / "usb");
    ModalDriver driver;
    driver.then(copyTo(f.program / "send"));
    driver.then(copyTo(f.tmp / "usb"));
    backUpToVT(nullptr, f.model, f.program, f.sink);
    EXPECT_TRUE(driver.done());
    ASSERT_EQ(f.sink.messages.size(), 2u);
    EXPECT_EQ(
        f.sink.messages[0],
        "There already is a backup in the 'send' directory.\nPlease choose a different file destination.");
    EXPECT_EQ(f.sink.messages[1].substr(0, 18), "Your file copy on ");
    EXPECT_NE(f.sink.messages[1].find((f.tmp / "usb" / "A-12.zip").string()), std::string::npos)
        << "the copy is named: " << f.sink.messages[1];
    EXPECT_EQ(test::fileBytes(f.tmp / "usb" / "A-12.zip"), test::fileBytes(f.program / "send" / "A-12.zip"));
}

// To Viewer without pictures, the copy dialog cancelled: the archive stays in
// send as N.zip.Viewer and the temporary copy is gone.
TEST(ArchiveWindows, BackupToViewerCancelledCopyKeepsTheArchiveInSend) {
    Fixture f;
    f.sink.answers = {false}; // no bitmaps
    ModalDriver driver;
    driver.then(copyTo(f.tmp.path(), false));
    backUpToViewer(nullptr, f.model, f.program, "L-1", f.sink);
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(f.sink.questions,
              std::vector<std::string>{"Do you want to include bitmaps in your viewer file?"});
    EXPECT_TRUE(f.sink.messages.empty());
    EXPECT_TRUE(fs::exists(f.program / "send" / "L-1_vw.zip.Viewer"));
    EXPECT_FALSE(fs::exists(f.program / "L-1_vw"));
}

// Restore from the file dialog: the path typed into it, the existing well
// replaced after Yes, the restored well log returned for opening.
TEST(ArchiveWindows, RestoreFromTheFileDialog) {
    Fixture f;
    BackupResult b = makeBackupArchive(f.well, f.program, BackupKind::Editor, true, "unused");
    ASSERT_TRUE(b.status.ok());
    // Made with the editor key, as To VT does.
    b = makeBackupArchive(f.well, f.program, BackupKind::Editor, true,
                          restorePasswords(f.program, false).front());
    ModalDriver driver;
    driver.then([&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        if (!d) return false;
        EXPECT_EQ(d->windowTitle(), "Please Select a ZIP File");
        d->setDirectory(qt::fromPath(b.archive.parent_path()));
        auto* edit = d->findChild<QLineEdit*>("fileNameEdit");
        QTest::keyClicks(edit, "A-12.zip");
        // The name completer's list would take the Return key.
        if (QCompleter* c = edit->completer(); c && c->popup()->isVisible()) c->popup()->hide();
        QTest::keyClick(edit, Qt::Key_Return);
        return true;
    });
    const fs::path restored = runRestoreDialog(nullptr, f.program, f.sink);
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(restored, f.program / "A-12" / "A-12.well");
    EXPECT_EQ(test::fileBytes(restored), test::fileBytes(f.well / "A-12.well"));
}

TEST(ArchiveWindows, SaveAsExtendAndExpandAskThroughInputBoxes) {
    Fixture f;
    ModalDriver driver;
    driver.then(answer(nullptr)); // Save As cancelled
    driver.then(answer("b-7"));
    EXPECT_EQ(runSaveAsDialog(nullptr, f.model, f.program, f.sink).outcome, SaveAsOutcome::Refused);
    EXPECT_EQ(runSaveAsDialog(nullptr, f.model, f.program, f.sink).outcome, SaveAsOutcome::Copied);
    EXPECT_TRUE(fs::exists(f.program / "B-7" / "B-7.well"));
    // Onto the existing well: asked, and No keeps it.
    driver.then(answer("b-7"));
    f.sink.answers = {false};
    EXPECT_EQ(runSaveAsDialog(nullptr, f.model, f.program, f.sink).outcome, SaveAsOutcome::Refused);
    EXPECT_EQ(f.sink.questions.back(), saveAsReplaceQuestion("B-7"));

    driver.then(answer("2623"));
    EXPECT_TRUE(runExtendDepthDialog(nullptr, f.model, f.sink));
    EXPECT_EQ(f.model.stop(), 2620);
    EXPECT_EQ(f.sink.messages.back(), "The log now ends at 2620 (2623 set on the grid of five depth steps).");

    // A start below the end is asked again; then Cancel ends the command.
    f.sink.answers = {true, true};
    driver.then(answer("1900"));
    driver.then(answer("1800"));
    driver.then(answer(nullptr));
    int lines = 0;
    auto format = [&](double, double, const std::string& t) -> std::optional<std::string> {
        ++lines;
        return t;
    };
    EXPECT_EQ(runExpandSamplesDialog(nullptr, f.model, format, f.sink), ExpandOutcome::Cancelled);
    driver.then(answer("1800"));
    driver.then(answer("1900"));
    EXPECT_EQ(runExpandSamplesDialog(nullptr, f.model, format, f.sink), ExpandOutcome::Finished);
    EXPECT_TRUE(driver.done());
    EXPECT_GT(lines, 0);
    EXPECT_EQ(f.sink.messages.back(), "Finished expanding sample descriptions.");
}

// The XMT dialog: depths typed in, an interval refused, then sent; the
// receive into a copy of the well prints the sample list it carries.
TEST(ArchiveWindows, XmtDialogSendsAndReceives) {
    Fixture f;
    test::writeText(f.model.file(".SPL1"), "1500 - 1510\tShale, grey\r\n");
    const fs::path archive = f.tmp / "out.xmt";
    {
        XmtWindow dialog(f.model, f.program, f.sink);
        bool cancelOnce = true;
        dialog.setFileChooser([&](bool save) {
            EXPECT_TRUE(save);
            if (cancelOnce) {
                cancelOnce = false;
                return fs::path();
            }
            return archive;
        });
        EXPECT_TRUE(dialog.option1()->isChecked());
        EXPECT_FALSE(dialog.add()->isEnabled()); // hub reports: not available yet
        EXPECT_EQ(dialog.findChild<QCheckBox*>("HubReports")->text(),
                  "Hub reports are not available in this version");
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClicks(dialog.text1(), "1500");
        QTest::keyClicks(dialog.text2(), "1500");
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        EXPECT_EQ(f.sink.messages.back(), "Please select a valid depth range.");
        EXPECT_TRUE(dialog.isVisible());
        dialog.text2()->clear();
        QTest::keyClicks(dialog.text2(), "1510");
        // The file dialog cancelled: the dialog says so and stays for another try.
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        EXPECT_EQ(f.sink.messages.back(),
                  "No file was chosen, so nothing was sent. Press OK again to choose one, or Cancel.");
        EXPECT_TRUE(dialog.isVisible());
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        EXPECT_EQ(f.sink.messages.back(), "XMT Finished.");
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    ASSERT_TRUE(fs::exists(archive));

    fs::create_directories(f.tmp / "office");
    fs::copy(f.well, f.tmp / "office" / "A-12", fs::copy_options::recursive);
    WellModel office;
    ASSERT_TRUE(openWellfile(office, OpenRequest{f.tmp / "office" / "A-12", LogKind::Well, 1}, f.sink));
    XmtWindow dialog(office, f.program, f.sink);
    dialog.setFileChooser([&](bool save) { return save ? fs::path() : archive; });
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(qt::fromPath(f.tmp / "reports.pdf"));
    dialog.setPrinter(&pdf);
    f.sink.answers = {true};
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // On the button's circle: a radio button takes clicks on its circle and text only.
    QTest::mouseClick(dialog.option2(), Qt::LeftButton, {}, QPoint(8, dialog.option2()->height() / 2));
    EXPECT_FALSE(dialog.text1()->isEnabled());
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.received());
    EXPECT_EQ(f.sink.questions.back(), "Do you want to print the reports?");
    const auto n = f.sink.messages.size();
    EXPECT_EQ(f.sink.messages[n - 2], "Please, turn on printer and align paper.");
    EXPECT_EQ(f.sink.messages[n - 1], "XMT Finished.");
    EXPECT_GT(fs::file_size(f.tmp / "reports.pdf"), 500u);
}

// The hub report frame once a report maker is there: a missing report is
// offered for creation, then attached under its transfer name.
TEST(ArchiveWindows, XmtHubReportsAttachOnceAMakerIsSet) {
    Fixture f;
    XmtWindow dialog(f.model, f.program, f.sink);
    std::vector<std::string> made;
    dialog.setHubReportMaker([&](const std::string& name) {
        made.push_back(name);
        test::writeText(f.well / "records" / name, "report");
        return true;
    });
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* box = dialog.findChild<QCheckBox*>("HubReports");
    ASSERT_TRUE(box->isEnabled());
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    ASSERT_TRUE(dialog.add()->isEnabled());
    auto* year = dialog.findChild<QSpinBox*>("YYYY");
    year->setValue(2099);
    QTest::keyClick(year, Qt::Key_Up); // the spinners wrap around
    EXPECT_EQ(year->value(), 1990);
    dialog.findChild<QSpinBox*>("MM")->setValue(3);
    dialog.findChild<QSpinBox*>("DD")->setValue(7);
    dialog.findChild<QSpinBox*>("YYYY")->setValue(2024);
    auto* pm = dialog.findChild<QRadioButton*>("OptionPM");
    QTest::mouseClick(pm, Qt::LeftButton, {}, QPoint(8, pm->height() / 2));
    f.sink.answers = {true};
    QTest::mouseClick(dialog.add(), Qt::LeftButton);
    EXPECT_EQ(made, std::vector<std::string>{"3-7-2024.hub.PM.xls"});
    ASSERT_EQ(dialog.attachments().size(), 1u);
    EXPECT_EQ(dialog.attachments()[0].member, "3-7-2024.hub.PM.xls.XMT");
}

} // namespace
} // namespace vt
