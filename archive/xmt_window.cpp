/*
 * Shows a modal dialog that either sends a depth interval of the open well as an XMT archive or
 * receives one into it. The constructor builds the widgets and wires them up, and modeChanged
 * keeps their enabled states in line with the send/receive choice and whether a hub-report maker
 * is set. Add collects hub-report attachments into attachments_, which doSend hands to sendXmt. OK
 * dispatches to doSend or doReceive. Each gets a path from chooseFile_ and a password from
 * transferPassword, then runs the work under NotifyUser::runWith. A successful receive sets
 * received_, which runXmtDialog returns, and offers to print what arrived.
 */
#include "archive/xmt_window.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <memory>

#include "archive/archive_passwords.h"
#include "archive/notify_user_window.h"
#include "wellfile/cp1252.h"
#include "wellfile/error_log.h"
#include "wellfile/file_io.h"
#include "wellfile/file_names.h"
#include "wellfile/text_fields.h"
#include "widgets/qt_text.h"

namespace vt::archive {
namespace {

// Builds one hub-report date spinner with the object name given, the range low..high and a
// starting value.
QSpinBox* dateBox(QWidget* parent, const char* name, int low, int high, int value) {
    auto* s = new QSpinBox(parent);
    s->setObjectName(name);
    s->setRange(low, high);
    // Up from the last value gives the first and down from the first the last.
    s->setWrapping(true);
    s->setValue(value);
    return s;
}

} // namespace

XmtWindow::XmtWindow(const WellModel& m, const fs::path& programFolder, MessageSink& sink, QWidget* parent)
    : QDialog(parent), m_(m), program_(programFolder), sink_(sink) {
    setObjectName("XMTTransmission");
    setWindowTitle("XMT Transmission");
    setModal(true);

    auto* options = new QGroupBox("Options", this);
    send_ = new QRadioButton("Create(Send) .XMT", options);
    send_->setObjectName("Option1");
    receive_ = new QRadioButton("Receive .XMT", options);
    receive_->setObjectName("Option2");
    const QString unit = m.units == DepthUnits::Meter ? "m" : "ft";
    from_ = new QLineEdit(options);
    from_->setObjectName("Text1");
    to_ = new QLineEdit(options);
    to_->setObjectName("Text2");
    auto* grid = new QGridLayout(options);
    grid->addWidget(send_, 0, 0, 1, 3);
    grid->addWidget(receive_, 1, 0, 1, 3);
    grid->addWidget(new QLabel("From:", options), 2, 0);
    grid->addWidget(from_, 2, 1);
    grid->addWidget(new QLabel(unit, options), 2, 2);
    grid->addWidget(new QLabel("to:", options), 3, 0);
    grid->addWidget(to_, 3, 1);
    grid->addWidget(new QLabel(unit, options), 3, 2);

    hub_ = new QGroupBox("Includes HUB report only", this);
    hubReports_ = new QCheckBox("Hub reports are not available in this version", hub_);
    hubReports_->setObjectName("HubReports");
    const QDate today = QDate::currentDate();
    month_ = dateBox(hub_, "MM", 1, 12, today.month());
    day_ = dateBox(hub_, "DD", 1, 31, today.day());
    // Today's year is clamped into the spinner's range, so a clock reading 2101 starts the box at
    // 2099 rather than letting setValue clamp it silently.
    year_ = dateBox(hub_, "YYYY", 1990, 2099, std::clamp(today.year(), 1990, 2099));
    am_ = new QRadioButton("AM", hub_);
    am_->setObjectName("OptionAM");
    am_->setChecked(true);
    pm_ = new QRadioButton("PM", hub_);
    pm_->setObjectName("OptionPM");
    add_ = new QPushButton("Add", hub_);
    add_->setObjectName("Add");
    auto* hubGrid = new QGridLayout(hub_);
    hubGrid->addWidget(hubReports_, 0, 0, 1, 4);
    hubGrid->addWidget(new QLabel("MM", hub_), 1, 0);
    hubGrid->addWidget(new QLabel("DD", hub_), 1, 1);
    hubGrid->addWidget(new QLabel("YYYY", hub_), 1, 2);
    hubGrid->addWidget(month_, 2, 0);
    hubGrid->addWidget(day_, 2, 1);
    hubGrid->addWidget(year_, 2, 2);
    hubGrid->addWidget(am_, 3, 0);
    hubGrid->addWidget(pm_, 3, 1);
    hubGrid->addWidget(add_, 3, 2);

    ok_ = new QPushButton("OK", this);
    ok_->setObjectName("Command1");
    ok_->setDefault(true);
    cancel_ = new QPushButton("Cancel", this);
    cancel_->setObjectName("Command2");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(options);
    layout->addWidget(hub_);
    layout->addLayout(buttons);

    // Only send_ is connected: receive_ shares its group box, so the two are auto-exclusive and
    // send_ toggles whenever either is picked.
    connect(send_, &QRadioButton::toggled, this, &XmtWindow::modeChanged);
    connect(hubReports_, &QCheckBox::toggled, this, &XmtWindow::modeChanged);
    connect(add_, &QPushButton::clicked, this, &XmtWindow::addClicked);
    connect(ok_, &QPushButton::clicked, this, &XmtWindow::okClicked);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    // The default chooser. For saving, with depth record well1.dat, From 100 and To 200, it
    // proposes well1_100-200.xmt. For opening, it starts in the home folder with any file allowed.
    chooseFile_ = [this](bool save) {
        // A transfer is named after the well and its interval, in the program's send folder.
        std::error_code ec;
        // The send folder is looked up by name regardless of case. The home folder is used when it
        // is not a directory.
        const fs::path send = resolveNoCase(program_ / "send");
        const fs::path proposed =
            (fs::is_directory(send, ec) ? send : qt::toPath(QDir::homePath())) /
            (m_.paths.depthRecord.stem().string() + "_" + trimBlanks(qt::toUtf8(from_->text())) + "-" +
             trimBlanks(qt::toUtf8(to_->text())) + ".xmt");
        const QString f = save
                              ? QFileDialog::getSaveFileName(this, "Save", qt::fromPath(proposed),
                                                             "XMT transfers (*.xmt);;All Files (*)")
                              : QFileDialog::getOpenFileName(this, "Open", QDir::homePath(), "All Files (*)");
        // An empty path means the user cancelled, and doSend and doReceive treat it as no file
        // chosen.
        return f.isEmpty() ? fs::path() : qt::toPath(f);
    };
    send_->setChecked(true); // the dialog opens as for sending
    modeChanged();
}

XmtWindow::~XmtWindow() = default;

// Relabels the checkbox and reruns modeChanged. Passing an empty maker therefore disables and
// unchecks the hub-report controls again.
void XmtWindow::setHubReportMaker(HubReportMaker maker) {
    makeReport_ = std::move(maker);
    hubReports_->setText(makeReport_ ? "Include a hub report"
                                     : "Hub reports are not available in this version");
    modeChanged();
}

void XmtWindow::modeChanged() {
    const bool sending = send_->isChecked();
    from_->setEnabled(sending);
    to_->setEnabled(sending);
    // The checkbox can only be used while sending with a maker set. Without a maker it is also
    // forced unchecked, so the date controls below stay disabled.
    hubReports_->setEnabled(sending && bool(makeReport_));
    if (!makeReport_) hubReports_->setChecked(false);
    const bool hub = sending && hubReports_->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{month_, day_, year_, am_, pm_, add_})
        w->setEnabled(hub);
}

// The report name comes from the spinner texts and the PM choice. Without a maker the button does
// nothing.
void XmtWindow::addClicked() {
    if (!makeReport_) return;
    const std::string name = hubReportName(qt::toUtf8(month_->text()), qt::toUtf8(day_->text()),
                                           qt::toUtf8(year_->text()), pm_->isChecked());
    // The loop repeats while the report file is missing. It stops when the user declines or the
    // maker returns false. If the maker returns true but the file is still absent, the user is
    // asked again.
    while (!fileExists(hubReportFile(m_, name))) {
        if (!sink_.askYesNo("This report does not exist, do you want to create it?")) return;
        if (!makeReport_(name)) return;
    }
    const XmtAttachment a = hubReportAttachment(m_, name);
    // A report whose member name is already listed replaces that entry only after confirmation.
    // Otherwise it is appended, and entries are never removed here.
    for (auto& existing : attachments_)
        if (existing.member == a.member) {
            if (!sink_.askYesNo("This file already exists do you want to overwrite?")) return;
            existing = a;
            return;
        }
    attachments_.push_back(a);
}

void XmtWindow::okClicked() {
    // Only a successful send or receive closes the dialog. A failure leaves it open, with the
    // message already shown.
    if (send_->isChecked() ? doSend() : doReceive()) {
        sink_.message("XMT Finished.");
        accept();
    }
}

bool XmtWindow::doSend() {
    // An empty result means the From/To texts do not give a usable interval for this well.
    const auto interval = xmtSendInterval(m_, qt::toUtf8(from_->text()), qt::toUtf8(to_->text()));
    if (!interval) {
        sink_.message("Please select a valid depth range.");
        return false;
    }
    const fs::path archive = chooseFile_(true);
    if (archive.empty()) {
        sink_.message("No file was chosen, so nothing was sent. Press OK again to choose one, or Cancel.");
        return false;
    }
    std::string password;
    try {
        // The password depends on the program folder and the depth record's file name. A failure
        // is logged under XMT.Send with code 1 before the user is told.
        password = transferPassword(program_, m_.paths.depthRecord.filename().string());
    } catch (const std::exception& e) {
        writeErrorLog("XMT.Send", 1, e.what());
        sink_.message(std::string("Sorry, there was a problem creating XMT file. ") + e.what());
        return false;
    }
    const XmtResult r = NotifyUser::runWith<XmtResult>(this, [&](const WorkProgress& p) {
        return sendXmt(m_, program_, *interval, archive, password, attachments_, p);
    });
    // A cancelled run returns without a message, and the dialog stays open.
    if (r.cancelled) return false;
    if (!r.ok) {
        sink_.message(r.message);
        return false;
    }
    return true;
}

bool XmtWindow::doReceive() {
    const fs::path archive = chooseFile_(false);
    // Unlike sending, a receive whose file choice is cancelled returns quietly.
    if (archive.empty()) return false;
    std::string password;
    try {
        password = transferPassword(program_, m_.paths.depthRecord.filename().string());
    } catch (const std::exception& e) {
        writeErrorLog("XMT.Receive", 1, e.what());
        sink_.message(std::string("Sorry, there was a problem extracting the XMT file. ") + e.what());
        return false;
    }
    XmtReceived got;
    const XmtResult r = NotifyUser::runWith<XmtResult>(
        this, [&](const WorkProgress& p) { return receiveXmt(m_, program_, archive, password, &got, p); });
    if (r.cancelled) return false;
    if (!r.ok) {
        sink_.message(r.message);
        return false;
    }
    // received_ is set before printing, so runXmtDialog reports the changed log even if printing
    // then fails.
    received_ = true;
    printReports(got);
    return true;
}

void XmtWindow::printReports(const XmtReceived& got) {
    // Nothing is asked when the archive brought neither printable reports nor spreadsheets.
    if (got.printable.empty() && got.spreadsheets.empty()) return;
    if (!sink_.askYesNo("Do you want to print the reports?")) {
        // Declining discards the received spreadsheets. Accepting keeps them even when there is
        // nothing printable.
        discardHubReports(got.spreadsheets);
        return;
    }
    keepHubReports(m_, got.spreadsheets, sink_);
    if (got.printable.empty()) return;
    sink_.message("Please, turn on printer and align paper.");
    std::unique_ptr<QPrinter> own;
    // A printer set through setPrinter is used as is. Otherwise a high-resolution default printer
    // is made here and freed when the function returns.
    QPrinter* printer = printer_;
    if (!printer) {
        own = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer = own.get();
    }
    QPainter p;
    if (!p.begin(printer)) {
        sink_.message("The reports could not be printed: no printer is available.");
        return;
    }
    QFont font = p.font();
    font.setPointSize(12);
    p.setFont(font);
    // y is the baseline of the next line, starting one line down. A page break comes when y passes
    // height - line. With a 1000-pixel viewport and 50-pixel lines, text goes at 50 through 950,
    // and y = 1000 starts a new page.
    const int line = p.fontMetrics().lineSpacing();
    const int height = p.viewport().height();
    int y = line;
    for (std::size_t i = 0; i < got.printable.size(); ++i) {
        // Report text arrives in CP1252 and is converted to UTF-8 before becoming a QString.
        const QString text = qt::fromUtf8(cp1252ToUtf8(got.printable[i].text));
        for (QString l : text.split('\n')) {
            // Lines ending in CR LF lose the CR left over after splitting on LF.
            if (l.endsWith('\r')) l.chop(1);
            if (y > height - line) {
                printer->newPage();
                y = line;
            }
            p.drawText(0, y, l);
            y += line;
        }
        // Every report ends its page; the sample list, printed last, ends the document.
        if (i + 1 < got.printable.size()) {
            printer->newPage();
            y = line;
        }
    }
    p.end();
}

bool runXmtDialog(QWidget* parent, const WellModel& m, const fs::path& programFolder, MessageSink& sink,
                  XmtWindow::HubReportMaker makeHubReport) {
    // Refuses without an open well. Otherwise it returns whether a receive completed while the
    // dialog was open.
    if (!m.isOpen()) {
        sink.message("Please, open up or create a well file first.");
        return false;
    }
    XmtWindow dialog(m, programFolder, sink, parent);
    if (makeHubReport) dialog.setHubReportMaker(std::move(makeHubReport));
    dialog.exec();
    return dialog.received();
}

} // namespace vt::archive
