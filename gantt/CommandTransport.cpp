#include "gantt/CommandTransport.h"

#include "platform/sockets/SocketAddress.h"
#include "platform/sockets/SocketCall.h"

#include <QThread>

#include <string>

namespace gantt {

int CommandTransport::openListener(unsigned short port) {
    SocketAddress address;
    SocketAddress::Hints hints;
    hints.passive = true;
    // The numeric loopback address only: the viewer never listens on any other interface.
    if (!address.resolve("127.0.0.1", port, hints) || !address.first())
        return noSocket;
    const int socket = SocketCall::open(*address.first());
    if (socket == SocketCall::invalid)
        return noSocket;
    if (!SocketCall::resetOnClose(socket) || !SocketCall::bind(socket, *address.first()) ||
        !SocketCall::listen(socket, 5)) {
        SocketCall::close(socket);
        return noSocket;
    }
    return socket;
}

unsigned short CommandTransport::localPort(int listener) {
    std::string host;
    int port = 0;
    return SocketCall::localAddress(listener, host, port) ? static_cast<unsigned short>(port) : 0;
}

int CommandTransport::acceptClient(int listener) {
    if (!SocketCall::readable(listener))
        return noSocket;
    std::string host;
    int port = 0;
    const int client = SocketCall::accept(listener, host, port);
    if (client == SocketCall::invalid)
        return noSocket;
    SocketCall::resetOnClose(client);
    return client;
}

long CommandTransport::receiveText(int socket, char* buffer, std::size_t size) {
    if (!SocketCall::readable(socket))
        return 0;
    const long count = SocketCall::receive(socket, buffer, size);
    return count == 0 ? -1 : count;
}

long CommandTransport::receiveWithin(int socket, char* buffer, std::size_t size, int milliseconds) {
    // Waiting in short steps keeps a stalled client from holding the thread past the time.
    for (int waited = 0; waited <= milliseconds; waited += 10) {
        const long count = receiveText(socket, buffer, size);
        if (count != 0)
            return count;
        QThread::msleep(10);
    }
    return 0;
}

bool CommandTransport::sendText(int socket, std::string_view text) {
    std::string message(text);
    message += '\0';
    return SocketCall::send(socket, message.data(), message.size()) ==
           static_cast<long>(message.size());
}

void CommandTransport::sendBytes(int socket, std::string_view bytes) {
    SocketCall::send(socket, bytes.data(), bytes.size());
}

void CommandTransport::close(int socket) {
    SocketCall::close(socket);
}

} // namespace gantt
