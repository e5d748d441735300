#pragma once
// The line the rig's data feed comes over: a TCP connection made to the
// mud-logging unit, one it makes to us (listening), or a serial cable. The
// link hands on bytes as they arrive and never blocks; a connection lost
// after it had worked is made again every few seconds, a bounded number of
// times. Qt Network and Qt Serial Port only: no widgets.

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <optional>
#include <string>

class QTcpServer;
class QTcpSocket;
class QSerialPort;
class QIODevice;

namespace vt::import {

struct WitsEndpoint {
    enum class Kind { Connect, Listen, Serial };
    Kind kind = Kind::Connect;
    std::string host; // Connect: the peer; Listen: the address to listen on (empty: every address)
    int port = 0;
    std::string device; // Serial
    int baud = 9600;

    // "HOST:PORT" as connect takes it, "[HOST:]PORT" as listen takes it;
    // nothing when the text is not of that form or the port not 1..65535.
    static std::optional<WitsEndpoint> connectTo(std::string_view text);
    static std::optional<WitsEndpoint> listenOn(std::string_view text);
    // "127.0.0.1:5000", "port 5000", "/dev/ttyUSB0".
    std::string describe() const;
};

class WitsLink : public QObject {
    Q_OBJECT
public:
    // `retries`: how often a lost connection is made again, `retryMs` apart.
    explicit WitsLink(WitsEndpoint endpoint, int retries = 5, int retryMs = 3000, QObject* parent = nullptr);
    ~WitsLink() override;

    // Starts connecting, listening or opening the port.
    void start();
    // Closes everything; no signal follows.
    void stop();
    bool everConnected() const { return everConnected_; }
    bool isConnected() const;
    // Sends bytes to the peer while connected (replay over a listening link).
    void write(const QByteArray& bytes);
    const WitsEndpoint& endpoint() const { return endpoint_; }

signals:
    void bytesArrived(const QByteArray& bytes);
    void connected(const QString& peer);
    // Listening, or waiting to try again: the text says which.
    void waiting(const QString& what);
    // The link is given up: it never worked, or the retries are used up.
    void failed(const QString& why);

private:
    void openConnection();
    void lost(const QString& why);
    void readAvailable();
    void takeClient();

    WitsEndpoint endpoint_;
    int retries_;
    int retryMs_;
    int retriesLeft_;
    bool everConnected_ = false;
    bool stopped_ = false;
    QTcpServer* server_ = nullptr;
    QPointer<QIODevice> device_;
    QTimer retryTimer_;
};

} // namespace vt::import

namespace vt {
using namespace vt::import;
} // namespace vt
