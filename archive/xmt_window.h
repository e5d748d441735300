#pragma once
// The dialog "XMT Transmission" (XmtWindow): sends a depth interval of
// the open log as an XMT archive, or receives one into it.
//
//   Options:  "Create(Send) .XMT" (Option1) / "Receive .XMT" (Option2)
//   "From:" (Text1) and "to:" (Text2), each with its unit, for sending
//   "Includes HUB report only": MM, DD, YYYY with spinners, AM / PM, "Add";
//     the hub reports come from the reports of a later version: until a
//     report maker is set, the frame says they are not available
//   "OK" (Command1), "Cancel" (Command2)
//
// A send or receive that fails says why and leaves the dialog open; one that
// succeeds ends with "XMT Finished.".

#include <QDialog>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "archive/xmt.h"
#include "wellfile/messages.h"
#include "wellfile/wellfile.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace vt::archive {

namespace fs = std::filesystem;

class XmtWindow : public QDialog {
    Q_OBJECT
public:
    XmtWindow(const WellModel& m, const fs::path& programFolder, MessageSink& sink,
              QWidget* parent = nullptr);
    ~XmtWindow() override;

    // Where the archive is written (save = true) or read from; empty: cancelled.
    // The default shows the file dialogs.
    using FileChooser = std::function<fs::path(bool save)>;
    void setFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }
    // Makes the hub report of that name in the wellfile's Records folder;
    // true when it is there afterwards. Setting one offers the hub reports.
    using HubReportMaker = std::function<bool(const std::string& reportName)>;
    void setHubReportMaker(HubReportMaker maker);
    // The printer received reports go to (the default printer otherwise).
    void setPrinter(QPrinter* printer) { printer_ = printer; }

    // The log changed: a receive was made.
    bool received() const { return received_; }
    const std::vector<XmtAttachment>& attachments() const { return attachments_; }

    QRadioButton* option1() const { return send_; }
    QRadioButton* option2() const { return receive_; }
    QLineEdit* text1() const { return from_; }
    QLineEdit* text2() const { return to_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* add() const { return add_; }

private:
    void modeChanged();
    void addClicked();
    void okClicked();
    bool doSend();
    bool doReceive();
    void printReports(const XmtReceived& got);

    const WellModel& m_;
    fs::path program_;
    MessageSink& sink_;
    FileChooser chooseFile_;
    HubReportMaker makeReport_;
    QPrinter* printer_ = nullptr;
    bool received_ = false;
    std::vector<XmtAttachment> attachments_;

    QRadioButton* send_;
    QRadioButton* receive_;
    QLineEdit* from_;
    QLineEdit* to_;
    QGroupBox* hub_;
    QCheckBox* hubReports_;
    QSpinBox* month_;
    QSpinBox* day_;
    QSpinBox* year_;
    QRadioButton* am_;
    QRadioButton* pm_;
    QPushButton* add_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

// File, "XMT File": the dialog, modal. True when a receive changed the log
// (the caller reloads the log window). `makeHubReport`, once the hub reports
// exist, offers them in the dialog (see setHubReportMaker).
bool runXmtDialog(QWidget* parent, const WellModel& m, const fs::path& programFolder, MessageSink& sink,
                  XmtWindow::HubReportMaker makeHubReport = {});

} // namespace vt::archive

namespace vt {
using namespace vt::archive;
} // namespace vt
