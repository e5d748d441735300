/*
 * Runs the rig's WITS feed into the open log of the main window. LiveFeedDialog collects the line
 * and the null value and shows the reason for any refusal in its own label.
 * MainScreen::startLiveFeed turns the accepted settings into a LiveFeed owned by the window. Bytes
 * from WitsLink pass through WitsStream into packets, and WitsStore queues them and writes them in
 * batches. A batch is written when it falls due, checked on arrival and every 100 ms, and once
 * more, forced, on stop. After each write the view reloads and, while following_ holds, scrolls to
 * keep the bit near the bottom; a user scroll clears following_ and an unmodified End sets it
 * again.
 */
#include "mainscreen/live_feed_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSerialPortInfo>
#include <QSpinBox>
#include <QStatusBar>
#include <QVBoxLayout>

#include "logview/log_view.h"
#include "mainscreen/main_screen.h"
#include "wellfile/file_io.h"
#include "wellfile/numbers.h"
#include "widgets/qt_text.h"

namespace vt::mainscreen {

LiveFeedDialog::LiveFeedDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("LiveFeed");
    setWindowTitle("Live Feed");
    auto* layout = new QVBoxLayout(this);
    connect_ = new QRadioButton("Connect to the rig's data system (TCP)", this);
    connect_->setObjectName("ConnectButton");
    listen_ = new QRadioButton("Wait for the rig's data system to connect (TCP)", this);
    listen_->setObjectName("ListenButton");
    serial_ = new QRadioButton("Serial port", this);
    serial_->setObjectName("SerialButton");
    // Connect is the starting choice; the updateEnabled call at the end of the constructor enables
    // the fields to match it.
    connect_->setChecked(true);
    layout->addWidget(connect_);
    layout->addWidget(listen_);
    layout->addWidget(serial_);

    auto* form = new QFormLayout;
    host_ = new QLineEdit("127.0.0.1", this);
    host_->setObjectName("Host");
    port_ = new QSpinBox(this);
    port_->setObjectName("Port");
    // The spin box keeps the port within 1 to 65535, so settings needs no port check.
    port_->setRange(1, 65535);
    port_->setValue(5000);
    serialPort_ = new QComboBox(this);
    serialPort_->setObjectName("SerialPort");
    // The ports the system has; a device path may also be typed.
    serialPort_->setEditable(true);
    for (const QSerialPortInfo& p : QSerialPortInfo::availablePorts())
        serialPort_->addItem(p.systemLocation());
    baud_ = new QComboBox(this);
    baud_->setObjectName("Baud");
    baud_->setEditable(true);
    for (const char* b : {"9600", "19200", "38400", "57600", "115200"})
        baud_->addItem(b);
    // The null value starts as -999.25 and may be cleared; an empty box leaves
    // LiveFeedSettings::null unset.
    null_ = new QLineEdit("-999.25", this);
    null_->setObjectName("NullValue");
    form->addRow("Host:", host_);
    form->addRow("Port:", port_);
    form->addRow("Serial port:", serialPort_);
    form->addRow("Baud:", baud_);
    form->addRow("Null value:", null_);
    layout->addLayout(form);
    // This label is found again by its object name in accept, which shows refusals there.
    auto* error = new QLabel(this);
    error->setObjectName("Problem");
    error->setStyleSheet("color: #b00000");
    layout->addWidget(error);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText("Start");
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, this, &LiveFeedDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, this, &LiveFeedDialog::reject);
    // Each toggle runs updateEnabled, so only the fields of the chosen line take input; disabled
    // fields keep their text.
    for (QRadioButton* b : {connect_, listen_, serial_})
        QObject::connect(b, &QRadioButton::toggled, this, &LiveFeedDialog::updateEnabled);
    updateEnabled();
}

void LiveFeedDialog::updateEnabled() {
    // Connect and listen share the host and port fields; listen keeps the host enabled, though
    // settings requires a host only for connect.
    const bool tcp = !serial_->isChecked();
    host_->setEnabled(tcp);
    port_->setEnabled(tcp);
    serialPort_->setEnabled(!tcp);
    baud_->setEnabled(!tcp);
}

std::optional<LiveFeedSettings> LiveFeedDialog::settings(QString* why) const {
    // refuse writes the reason only when the caller asked for one and gives nothing back, so each
    // check below ends in a single return.
    auto refuse = [why](const char* text) -> std::optional<LiveFeedSettings> {
        if (why) *why = text;
        return std::nullopt;
    };
    LiveFeedSettings s;
    if (serial_->isChecked()) {
        s.endpoint.kind = WitsEndpoint::Kind::Serial;
        s.endpoint.device = qt::toUtf8(serialPort_->currentText().trimmed());
        if (s.endpoint.device.empty()) return refuse("Choose the serial port.");
        const auto baud = parseInteger(qt::toUtf8(baud_->currentText()));
        // Rates from 1 to 4000000 pass; text that parseInteger rejects, zero, negatives and larger
        // values are refused.
        if (!baud || *baud <= 0 || *baud > 4000000) return refuse("The baud rate must be a whole number.");
        s.endpoint.baud = int(*baud);
    } else {
        s.endpoint.kind = connect_->isChecked() ? WitsEndpoint::Kind::Connect : WitsEndpoint::Kind::Listen;
        s.endpoint.host = qt::toUtf8(host_->text().trimmed());
        // Listen needs no host; connect with an empty host is refused.
        if (s.endpoint.kind == WitsEndpoint::Kind::Connect && s.endpoint.host.empty())
            return refuse("Give the host of the rig's data system.");
        s.endpoint.port = port_->value();
    }
    const std::string nullText = qt::toUtf8(null_->text().trimmed());
    // An empty null box is allowed and leaves null unset; any other text must parse as a number.
    if (!nullText.empty()) {
        const auto n = parseNumber(nullText);
        if (!n) return refuse("The null value must be a number (or nothing).");
        s.null = *n;
    }
    return s;
}

// OK lands here, so a dialog with unusable entries stays open and shows why; only usable settings
// reach QDialog::accept and its accepted signal.
void LiveFeedDialog::accept() {
    QString why;
    if (!settings(&why)) {
        findChild<QLabel*>("Problem")->setText(why);
        return;
    }
    QDialog::accept();
}

// ---------------------------------------------------------------------------

LiveFeed::LiveFeed(MainScreen& w, const LiveFeedSettings& settings)
    : QObject(&w), w_(w), stream_(settings.null),
      store_(std::make_unique<WitsStore>(w.model(), defaultWitsMap(), 1.0, kWindowBatchTime)),
      link_(settings.endpoint, settings.retries, settings.retryMs) {
    // liveFeedOf finds the feed among the window's children by this object name.
    setObjectName("LiveFeedRunning");
    // The label's parent is the status bar, not the feed, so the destructor deletes it; status_ is
    // a QPointer, so setState skips the label once it is gone.
    status_ = new QLabel(w.statusBar());
    status_->setObjectName("LiveFeedStatus");
    status_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    w.statusBar()->addPermanentWidget(status_);
    // The 100 ms tick only asks whether a batch is due; the store was built with kWindowBatchTime
    // and answers that through due.
    tick_.setInterval(100);
    QObject::connect(&tick_, &QTimer::timeout, this, [this] { writeDue(false); });
    QObject::connect(&link_, &WitsLink::bytesArrived, this, &LiveFeed::arrived);
    QObject::connect(&link_, &WitsLink::connected, this,
                     [this](const QString& peer) { setState("connected to " + peer); });
    QObject::connect(&link_, &WitsLink::waiting, this, [this](const QString& what) { setState(what); });
    // A failed link names its reason, and stop keeps that state because it begins with "stopped".
    QObject::connect(&link_, &WitsLink::failed, this, [this](const QString& why) {
        setState("stopped: " + why);
        stop();
    });
    // scrolling_ is set around the feed's own reloads and scrolls, so only a scroll the user made
    // clears following_.
    QObject::connect(w.logView()->vScroll1(), &QScrollBar::valueChanged, this, [this] {
        if (scrolling_ || !following_) return;
        // The user scrolled away to look at something: leave the view there.
        following_ = false;
        setState(state_);
    });
    // An application-wide filter lets the feed see End keys meant for any widget of the window.
    qApp->installEventFilter(this);
}

LiveFeed::~LiveFeed() {
    // The label goes first, then the link is closed so no more bytes arrive, then the queued
    // packets are flushed; an IoError is caught so the destructor does not throw.
    delete status_;
    link_.stop();
    try {
        store_->flush();
    } catch (const IoError&) {
        // The window is going away; the error log has the failing write.
    }
}

void LiveFeed::start() {
    running_ = true;
    // The Stop action is enabled only while a feed runs; stop and a write failure disable it
    // again.
    if (QAction* a = w_.action(Command::stopLiveFeed)) a->setEnabled(true);
    setState("starting");
    tick_.start();
    link_.start();
}

void LiveFeed::stop() {
    // A second stop is ignored, so the failure handler and the Stop command can both call it.
    if (!running_) return;
    running_ = false;
    if (QAction* a = w_.action(Command::stopLiveFeed)) a->setEnabled(false);
    link_.stop();
    // Forced, the waiting packets are written even though no batch is due yet.
    writeDue(true);
    if (!state_.startsWith("stopped")) setState("stopped");
}

QString LiveFeed::statusText() const {
    // For example "Live feed: starting, 0 packets", then the bit depth at two decimals and the
    // count of depths outside the log once any arrive.
    QString t = "Live feed: " + state_ + ", " + QString::number(store_->counts().packets) + " packets";
    if (auto bit = store_->lastBitDepth()) t += ", bit " + qt::fromUtf8(fixedNumber(*bit, 2));
    if (store_->counts().depthsOutside > 0)
        t += ", " + QString::number(store_->counts().depthsOutside) + " outside the log (File, Extend Depth)";
    // The hint that End follows the bit appears only while the feed runs and has stopped
    // following.
    if (running_ && !following_) t += ", End follows the bit";
    return t;
}

void LiveFeed::setState(const QString& state) {
    state_ = state;
    if (status_) status_->setText(statusText());
    emit changed();
}

bool LiveFeed::showsFeedLog() const {
    // The store writes into its own folder; the view shows the feed's log only when the open depth
    // record lies in that folder.
    return w_.model().isOpen() && w_.model().paths.depthRecord.parent_path() == store_->folder();
}

void LiveFeed::arrived(const QByteArray& bytes) {
    // Extend Depth in the window moves the end of the log while the feed runs.
    if (showsFeedLog()) store_->setStopDepth(w_.model().stop());
    // Each packet the stream completes from these bytes goes straight to the store.
    stream_.feed(std::string_view(bytes.constData(), std::size_t(bytes.size())),
                 [this](const WitsPacket& p) { store_->add(p); });
    writeDue(false);
    setState(state_);
}

void LiveFeed::writeDue(bool force) {
    // With nothing queued a stopped feed also stops the tick here, which is how the tick ends
    // after stop's final flush.
    if (store_->pendingPackets() == 0) {
        if (!running_) tick_.stop();
        return;
    }
    // Unforced, writing waits until the store says a batch is due.
    if (!force && !store_->due(std::chrono::steady_clock::now())) return;
    // Comparing samplesWritten before and after the flush tells whether anything new needs a
    // redraw.
    const auto before = store_->counts().samplesWritten;
    try {
        // Another program holding the lock only delays the batch.
        if (!store_->flush()) return;
    } catch (const IoError& e) {
        // A write error ends the feed as stop does, but without the final flush, since that write
        // has just failed.
        running_ = false;
        if (QAction* a = w_.action(Command::stopLiveFeed)) a->setEnabled(false);
        link_.stop();
        tick_.stop();
        setState("stopped");
        w_.sink().message(std::string("The live feed stopped: the well cannot be written. ") + e.what());
        return;
    }
    // Another log may be shown now: the feed keeps writing to its own.
    if (store_->counts().samplesWritten != before && showsFeedLog()) {
        // The reload and follow are marked as the feed's own, so the scroll bar handler leaves
        // following_ alone.
        scrolling_ = true;
        w_.logView()->reloadWindow();
        scrolling_ = false;
        if (following_) follow();
    }
    setState(state_);
}

void LiveFeed::follow() {
    // The last bit depth comes first; without one the last depth of any reading is used.
    const auto depth = store_->lastBitDepth() ? store_->lastBitDepth() : store_->lastDepth();
    if (!depth || !showsFeedLog()) return;
    // The newest reading a few rows above the bottom of the window.
    const int rows = std::max(1, w_.logView()->visibleRows());
    scrolling_ = true;
    w_.scrollToDepth(*depth - double(std::max(0, rows - 3)) * w_.model().step);
    scrolling_ = false;
}

bool LiveFeed::eventFilter(QObject* watched, QEvent* event) {
    // Only an End with no modifier, while running, aimed at a widget inside this window counts,
    // and the event is never consumed.
    if (event->type() == QEvent::KeyPress && running_) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (key->key() == Qt::Key_End && key->modifiers() == Qt::NoModifier && widget &&
            widget->window() == &w_) {
            // After the log's own End (the deepest data) has scrolled.
            QTimer::singleShot(0, this, [this] {
                following_ = true;
                follow();
                setState(state_);
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

LiveFeed* liveFeedOf(MainScreen& w) {
    // findChild searches all descendants, so this finds the window's feed whether it is running or
    // stopped.
    return w.findChild<LiveFeed*>("LiveFeedRunning");
}

void wireLiveFeed(MainScreen& w) {
    // Stop has nothing to do until a feed runs.
    if (QAction* a = w.action(Command::stopLiveFeed)) a->setEnabled(false);
}

} // namespace vt::mainscreen

namespace vt::mainscreen {

// File, Live Feed...: the feed's settings, then the feed (the command table
// runs it only on an open log).
void MainScreen::startLiveFeed() {
    using mainscreen::LiveFeed;
    // Only one feed runs at a time; a stopped one may still exist and is replaced below.
    if (LiveFeed* f = mainscreen::liveFeedOf(*this); f && f->running()) {
        sink().message("A live feed is running already; stop it first (File, Stop Live Feed).");
        return;
    }
    auto* dialog = new mainscreen::LiveFeedDialog(this);
    // The dialog deletes itself when closed; open shows it without blocking, and the accepted slot
    // does the work.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        const auto settings = dialog->settings();
        if (!settings) return;
        // The stopped feed left from before is deleted before the new one exists, so liveFeedOf
        // finds the new one.
        if (LiveFeed* old = mainscreen::liveFeedOf(*this)) delete old;
        auto* feed = new LiveFeed(*this, *settings);
        feed->start();
    });
    dialog->open();
}

void MainScreen::stopLiveFeed() {
    // Stopping keeps the feed object, so its counts stay readable until the next feed replaces it.
    if (mainscreen::LiveFeed* f = mainscreen::liveFeedOf(*this)) f->stop();
}

} // namespace vt::mainscreen
