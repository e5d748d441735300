#pragma once
// File > Live Feed... of the editor: the rig's data feed (WITS) appended to
// the open log while the well is drilled. The dialog asks for the line (TCP
// connect or listen, or a serial port the system has) and the null value;
// the feed then runs beside the window, never blocking it: a status-bar field
// says connected or waiting, the packets and the last bit depth, and the log
// follows the bit unless the user scrolled away (End brings it back).

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <optional>

#include "import/wits_link.h"
#include "import/wits_store.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace vt::mainscreen {

class MainScreen;

struct LiveFeedSettings {
    WitsEndpoint endpoint;
    std::optional<double> null;
    int retries = 5;
    int retryMs = 3000;
};

class LiveFeedDialog : public QDialog {
    Q_OBJECT
public:
    explicit LiveFeedDialog(QWidget* parent = nullptr);
    // What was entered; nothing (with the reason in `why`) when it is not usable.
    std::optional<LiveFeedSettings> settings(QString* why = nullptr) const;

    QRadioButton* connectButton() const { return connect_; }
    QRadioButton* listenButton() const { return listen_; }
    QRadioButton* serialButton() const { return serial_; }
    QLineEdit* hostBox() const { return host_; }
    QSpinBox* portBox() const { return port_; }
    QComboBox* serialPortBox() const { return serialPort_; }
    QLineEdit* nullBox() const { return null_; }

protected:
    void accept() override;

private:
    void updateEnabled();

    QRadioButton* connect_;
    QRadioButton* listen_;
    QRadioButton* serial_;
    QLineEdit* host_;
    QSpinBox* port_;
    QComboBox* serialPort_;
    QComboBox* baud_;
    QLineEdit* null_;
};

// A running feed into the open log of the main window.
class LiveFeed : public QObject {
    Q_OBJECT
public:
    // The window writes at least twice a second, so a reading shows within one.
    static constexpr std::chrono::milliseconds kWindowBatchTime{500};

    LiveFeed(MainScreen& w, const LiveFeedSettings& settings);
    ~LiveFeed() override;

    void start();
    // Writes what is waiting and closes the line.
    void stop();
    bool running() const { return running_; }
    bool following() const { return following_; }
    const WitsStore& store() const { return *store_; }
    QString statusText() const;

signals:
    // The status text changed, or samples were written and the log redrawn.
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void arrived(const QByteArray& bytes);
    void writeDue(bool force);
    void follow();
    bool showsFeedLog() const;
    void setState(const QString& state);

    MainScreen& w_;
    WitsStream stream_;
    std::unique_ptr<WitsStore> store_;
    WitsLink link_;
    QTimer tick_;
    QPointer<QLabel> status_;
    QString state_;
    bool running_ = false;
    bool following_ = true;
    bool scrolling_ = false;
};

// File > Stop Live Feed starts disabled: there is no feed to stop yet.
void wireLiveFeed(MainScreen& w);
// The feed running in the window, if any.
LiveFeed* liveFeedOf(MainScreen& w);

} // namespace vt::mainscreen

namespace vt {
using namespace vt::mainscreen;
} // namespace vt
