/*
 * Gives blocking, line-wise sending over a QTcpSocket: connect first, then sendLine and receive in
 * turn, then close. Every wait is bounded by the same timeout. A failure is remembered until the
 * next connect, and failure then gives the socket's error text.
 */
#include "platform/network/LineSocket.h"

#include <QTcpSocket>

struct LineSocket::Connection {
    QTcpSocket socket;
    int timeoutMilliseconds = standardTimeoutMilliseconds;
    bool failed = false;
};

LineSocket::LineSocket(int timeoutMilliseconds) : connection(std::make_unique<Connection>()) {
    connection->timeoutMilliseconds = timeoutMilliseconds;
}

LineSocket::~LineSocket() {
    close();
}

bool LineSocket::connect(std::string_view host, int port) {
    QTcpSocket& socket = connection->socket;
    socket.connectToHost(QString::fromUtf8(host.data(), static_cast<qsizetype>(host.size())),
                         static_cast<quint16>(port));
    connection->failed = !socket.waitForConnected(connection->timeoutMilliseconds);
    return !connection->failed;
}

// Adds the line end itself, so the text comes without one.
bool LineSocket::sendLine(std::string_view text) {
    QTcpSocket& socket = connection->socket;
    QByteArray line(text.data(), static_cast<qsizetype>(text.size()));
    line += "\r\n";
    bool sent = socket.write(line) == line.size();
    // write only queues the bytes, so this waits until the queue is empty. The timeout applies to
    // each wait, not to the whole line.
    while (sent && socket.bytesToWrite() > 0)
        sent = socket.waitForBytesWritten(connection->timeoutMilliseconds);
    connection->failed = connection->failed || !sent;
    return sent;
}

std::optional<std::string> LineSocket::receive(std::size_t limit) {
    QTcpSocket& socket = connection->socket;
    // Waits only when nothing is buffered, since waitForReadyRead waits for new data and would
    // ignore bytes already here. The result is whatever has arrived, up to the limit, and may be
    // part of a line or several.
    if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(connection->timeoutMilliseconds)) {
        connection->failed = true;
        return std::nullopt;
    }
    QByteArray bytes = socket.read(static_cast<qint64>(limit));
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::string LineSocket::failure() const {
    if (!connection->failed)
        return {};
    return connection->socket.errorString().toStdString();
}

void LineSocket::close() {
    QTcpSocket& socket = connection->socket;
    if (socket.state() == QAbstractSocket::ConnectedState) {
        socket.disconnectFromHost();
        // The disconnect may already have finished, and then there is nothing to wait for.
        if (socket.state() != QAbstractSocket::UnconnectedState)
            socket.waitForDisconnected(connection->timeoutMilliseconds);
    }
    // Drops whatever remains, such as a connection still being set up or one that did not close in
    // time.
    socket.abort();
}
