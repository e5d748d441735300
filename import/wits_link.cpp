/*
 * WitsEndpoint turns "HOST:PORT" or "[HOST:]PORT" text into a connect or listen target, and
 * WitsLink drives one Qt device for it. start either calls openConnection, which opens a TCP
 * client or a serial port, or opens a QTcpServer whose takeClient accepts one peer at a time.
 * Every device's readyRead goes to readAvailable, which emits bytesArrived. Errors of a client
 * socket or serial port go to lost, which either emits failed or arms the single-shot retryTimer_
 * so that openConnection runs again. stopped_, set by stop, makes openConnection and lost do
 * nothing, and device_ names the current device or is null.
 */
#include "import/wits_link.h"

#include <QHostAddress>
#include <QSerialPort>
#include <QTcpServer>
#include <QTcpSocket>

#include "wellfile/numbers.h"
#include "widgets/qt_text.h"

namespace vt::import {
namespace {

// Accepts only 1..65535: "0", "65536" and text that is no number give nothing.
std::optional<int> portOf(std::string_view text) {
    const auto n = parseInteger(text);
    if (!n || *n < 1 || *n > 65535) return std::nullopt;
    return int(*n);
}

} // namespace

// The last colon splits host from port, so "::1:5000" gives host "::1". No colon, or an empty host
// as in ":5000", gives nothing; the host itself is not checked here.
std::optional<WitsEndpoint> WitsEndpoint::connectTo(std::string_view text) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    const auto port = portOf(text.substr(colon + 1));
    if (!port) return std::nullopt;
    WitsEndpoint e;
    e.kind = Kind::Connect;
    e.host = std::string(text.substr(0, colon));
    e.port = *port;
    return e;
}

// Without a colon the whole text is the port. ":5000" keeps an empty host, which start takes as
// every address.
std::optional<WitsEndpoint> WitsEndpoint::listenOn(std::string_view text) {
    const std::size_t colon = text.rfind(':');
    const auto port = portOf(colon == std::string_view::npos ? text : text.substr(colon + 1));
    if (!port) return std::nullopt;
    WitsEndpoint e;
    e.kind = Kind::Listen;
    if (colon != std::string_view::npos) e.host = std::string(text.substr(0, colon));
    e.port = *port;
    return e;
}

std::string WitsEndpoint::describe() const {
    switch (kind) {
    case Kind::Connect:
        return host + ":" + integerText(port);
    case Kind::Listen:
        return (host.empty() ? std::string("port ") : host + ":") + integerText(port);
    case Kind::Serial:
        return device + " at " + integerText(baud) + " baud";
    }
    // Reached only for a value outside the three kinds.
    return {};
}

WitsLink::WitsLink(WitsEndpoint endpoint, int retries, int retryMs, QObject* parent)
    : QObject(parent), endpoint_(std::move(endpoint)), retries_(retries), retryMs_(retryMs),
      retriesLeft_(retries) {
    // Single-shot, so each timeout makes exactly one new attempt; lost arms it again if that
    // attempt fails too.
    retryTimer_.setSingleShot(true);
    connect(&retryTimer_, &QTimer::timeout, this, &WitsLink::openConnection);
}

WitsLink::~WitsLink() {
    stop();
}

// The retry budget and everConnected_ are reset, so a restarted link that fails at once is given
// up rather than retried.
void WitsLink::start() {
    stopped_ = false;
    retriesLeft_ = retries_;
    everConnected_ = false;
    if (endpoint_.kind != WitsEndpoint::Kind::Listen) {
        openConnection();
        return;
    }
    server_ = new QTcpServer(this);
    const QHostAddress address =
        endpoint_.host.empty() ? QHostAddress(QHostAddress::Any) : QHostAddress(qt::fromUtf8(endpoint_.host));
    // An unparsable host gives a null address and is reported without trying to listen. A failure
    // here emits failed and is never retried.
    if (address.isNull() || !server_->listen(address, quint16(endpoint_.port))) {
        const QString why = address.isNull() ? QStringLiteral("not an address") : server_->errorString();
        emit failed(QStringLiteral("cannot listen on %1: %2").arg(qt::fromUtf8(endpoint_.describe()), why));
        return;
    }
    connect(server_, &QTcpServer::newConnection, this, &WitsLink::takeClient);
    emit waiting(QStringLiteral("listening on %1").arg(qt::fromUtf8(endpoint_.describe())));
}

void WitsLink::stop() {
    // Set first so that any queued lost or openConnection does nothing. Disconnecting the device
    // from this object keeps its error and disconnected handlers from running while it closes.
    stopped_ = true;
    retryTimer_.stop();
    if (device_) {
        device_->disconnect(this);
        device_->close();
        device_->deleteLater();
    }
    device_ = nullptr;
    if (server_) {
        server_->close();
        server_->deleteLater();
        server_ = nullptr;
    }
}

bool WitsLink::isConnected() const {
    return device_ && device_->isOpen();
}

void WitsLink::write(const QByteArray& bytes) {
    if (isConnected()) device_->write(bytes);
}

void WitsLink::openConnection() {
    if (stopped_) return;
    if (endpoint_.kind == WitsEndpoint::Kind::Serial) {
        auto* port = new QSerialPort(qt::fromUtf8(endpoint_.device), this);
        port->setBaudRate(endpoint_.baud);
        // A port that cannot be opened goes through lost, so it is retried only after the link has
        // worked once.
        if (!port->open(QIODevice::ReadWrite)) {
            const QString why = port->errorString();
            port->deleteLater();
            lost(QStringLiteral("cannot open %1: %2").arg(qt::fromUtf8(endpoint_.device), why));
            return;
        }
        device_ = port;
        connect(port, &QSerialPort::readyRead, this, &WitsLink::readAvailable);
        connect(port, &QSerialPort::errorOccurred, this, [this, port](QSerialPort::SerialPortError e) {
            // A cable pulled or a device gone reads as a resource error.
            if (e == QSerialPort::ResourceError && device_ == port) {
                // Cleared before closing, so this handler and readAvailable treat the port as
                // gone.
                device_ = nullptr;
                port->close();
                port->deleteLater();
                lost(QStringLiteral("%1 is gone").arg(qt::fromUtf8(endpoint_.device)));
            }
        });
        everConnected_ = true;
        // Each successful connection restores the full retry budget, so the limit counts failures
        // since the last success.
        retriesLeft_ = retries_;
        emit connected(qt::fromUtf8(endpoint_.describe()));
        return;
    }
    auto* socket = new QTcpSocket(this);
    // Set before connecting, so the handlers below can tell this socket from a stale one.
    device_ = socket;
    connect(socket, &QTcpSocket::connected, this, [this, socket] {
        everConnected_ = true;
        retriesLeft_ = retries_;
        emit connected(socket->peerAddress().toString() + ":" + QString::number(socket->peerPort()));
    });
    connect(socket, &QTcpSocket::readyRead, this, &WitsLink::readAvailable);
    connect(socket, &QTcpSocket::errorOccurred, this, [this, socket](QAbstractSocket::SocketError) {
        if (device_ != socket) return;
        // Drains bytes still buffered before the socket is dropped. A peer closing the connection
        // also arrives here as an error, so it takes the retry path.
        readAvailable();
        device_ = nullptr;
        socket->disconnect(this);
        socket->deleteLater();
        // The message depends on whether the link ever worked, which also decides in lost whether
        // it is retried.
        lost(everConnected_
                 ? "connection lost: " + socket->errorString()
                 : "cannot connect to " + qt::fromUtf8(endpoint_.describe()) + ": " + socket->errorString());
    });
    socket->connectToHost(qt::fromUtf8(endpoint_.host), quint16(endpoint_.port));
}

void WitsLink::takeClient() {
    // Takes every pending connection; server_ may already be null after stop.
    while (QTcpSocket* client = server_ ? server_->nextPendingConnection() : nullptr) {
        if (isConnected()) {
            // One feed at a time; a second sender is turned away.
            client->close();
            client->deleteLater();
            continue;
        }
        device_ = client;
        everConnected_ = true;
        connect(client, &QTcpSocket::readyRead, this, &WitsLink::readAvailable);
        connect(client, &QTcpSocket::disconnected, this, [this, client] {
            if (device_ != client) return;
            readAvailable();
            device_ = nullptr;
            client->deleteLater();
            // A closed client only returns the link to waiting and the server keeps listening, so
            // lost and the retries play no part for a listening link.
            if (!stopped_)
                emit waiting(QStringLiteral("connection closed; listening on %1")
                                 .arg(qt::fromUtf8(endpoint_.describe())));
        });
        emit connected(client->peerAddress().toString() + ":" + QString::number(client->peerPort()));
        // Bytes that came before readyRead was connected would otherwise wait for the next
        // arrival.
        if (client->bytesAvailable() > 0) readAvailable();
    }
}

void WitsLink::readAvailable() {
    if (!device_) return;
    const QByteArray bytes = device_->readAll();
    if (!bytes.isEmpty()) emit bytesArrived(bytes);
}

void WitsLink::lost(const QString& why) {
    if (stopped_) return;
    // A link that never worked is not retried: the address or the device is wrong.
    if (!everConnected_ || retriesLeft_ <= 0) {
        emit failed(everConnected_ ? QStringLiteral("%1; given up after %2 retries").arg(why).arg(retries_)
                                   : why);
        return;
    }
    // With 5 retries, the first loss shows "(1 of 5)" and leaves 4; once retriesLeft_ reaches 0,
    // the next loss emits "given up after 5 retries". A retryMs_ of 3000 shows as "3 s".
    const int attempt = retries_ - retriesLeft_ + 1;
    --retriesLeft_;
    emit waiting(QStringLiteral("%1; retrying in %2 s (%3 of %4)")
                     .arg(why)
                     .arg(double(retryMs_) / 1000.0)
                     .arg(attempt)
                     .arg(retries_));
    retryTimer_.start(retryMs_);
}

} // namespace vt::import
