#include "KorvantCore/comm/HttpCommandServer.h"

#include "KorvantCore/comm/HttpAccessRule.h"
#include "KorvantCore/comm/HttpCommands.h"
#include "KorvantCore/comm/HttpRequest.h"
#include "KorvantCore/util/Console.h"
#include "platform/sockets/SocketAddress.h"
#include "platform/sockets/SocketCall.h"
#include "platform/sockets/SocketNotifier.h"
#include "platform/ui/UiMailbox.h"
#include "platform/ui/UiTimer.h"

#include <algorithm>
#include <chrono>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Files go out in pieces of this size.
constexpr std::size_t filePiece = 1 << 20;
// What a peer sent beyond its request is read away before the close, up to this much, so that
// the close does not reset the connection under the reply.
constexpr std::size_t drainLimit = 1 << 20;
// A whole reply ends after this time even while its peer takes bytes.
constexpr auto replyLimit = std::chrono::seconds(60);

struct Connection {
    int socket = SocketCall::invalid;
    std::string peer;
    std::unique_ptr<SocketNotifier> notifier;
    std::unique_ptr<UiTimer> idle;
};

struct Server {
    int socket = SocketCall::invalid;
    std::uint16_t port = 0;
    std::optional<std::string> rule;
    std::unique_ptr<SocketNotifier> notifier;
    std::unique_ptr<UiTimer> acceptPause;
    std::list<std::unique_ptr<Connection>> connections;
};

// Never destroyed: its notifiers and timers are the application's children, which may go
// first at the exit.
Server& server() {
    static Server* running = new Server;
    return *running;
}

// The connection leaves the list: it is the caller's from now on.
std::unique_ptr<Connection> takeConnection(Connection* connection) {
    auto& list = server().connections;
    const auto found = std::find_if(list.begin(), list.end(), [connection](const auto& held) {
        return held.get() == connection;
    });
    if (found == list.end())
        return nullptr;
    std::unique_ptr<Connection> taken = std::move(*found);
    list.erase(found);
    return taken;
}

void closeConnection(std::unique_ptr<Connection> connection) {
    connection->notifier.reset();
    connection->idle.reset();
    SocketCall::close(connection->socket);
}

// The connection's own timer runs this: the connection, and the timer with it, go once the
// timer's work has ended.
void closeIdle(std::unique_ptr<Connection> connection) {
    connection->notifier.reset();
    SocketCall::close(connection->socket);
    connection->socket = SocketCall::invalid;
    std::shared_ptr<Connection> closed(std::move(connection));
    UiMailbox::post([closed] {});
}

// False once the peer failed, stopped taking bytes or the reply ran out of time.
bool sendAll(int socket, const char* bytes, std::size_t length,
             std::chrono::steady_clock::time_point deadline) {
    while (length > 0) {
        const long sent = SocketCall::send(socket, bytes, length);
        if (sent > 0) {
            bytes += sent;
            length -= static_cast<std::size_t>(sent);
            continue;
        }
        if (sent < 0 && !SocketCall::wouldBlock(SocketCall::lastError()))
            return false;
        if (std::chrono::steady_clock::now() >= deadline ||
            !SocketCall::waitWritable(socket, HttpCommandServer::stallLimitMilliseconds))
            return false;
    }
    return true;
}

void sendReply(int socket, const HttpReply& reply) {
    if (!reply.sends())
        return;
    const auto deadline = std::chrono::steady_clock::now() + replyLimit;
    if (!sendAll(socket, reply.bytes().data(), reply.bytes().size(), deadline))
        return;
    std::ifstream* file = reply.fileBody();
    if (!file)
        return;
    std::vector<char> piece(filePiece);
    while (file->read(piece.data(), static_cast<std::streamsize>(piece.size())) ||
           file->gcount() > 0) {
        if (!sendAll(socket, piece.data(), static_cast<std::size_t>(file->gcount()), deadline))
            return;
    }
}

void drainRequest(int socket) {
    char away[4096];
    std::size_t total = 0;
    while (total < drainLimit) {
        const long read = SocketCall::receive(socket, away, sizeof away);
        if (read <= 0)
            return;
        total += static_cast<std::size_t>(read);
    }
}

HttpReply replyTo(const HttpRequest& request) {
    switch (request.kind) {
    case HttpRequest::Kind::notGet:
        return HttpReply::status(501);
    case HttpRequest::Kind::tooLong:
        return HttpReply::status(414);
    case HttpRequest::Kind::get:
        return HttpCommands::handleRequest(request.path);
    case HttpRequest::Kind::nothing:
        break;
    }
    return HttpReply::none();
}

bool admitted(const Connection& connection) {
    std::string local;
    int localPort = 0;
    if (!SocketCall::localAddress(connection.socket, local, localPort))
        return false;
    return HttpAccessRule::admits(server().rule.value_or(""), connection.peer, local);
}

void answerRequest(Connection* waiting) {
    std::vector<char> buffer(HttpRequest::readLimit);
    const long read = SocketCall::receive(waiting->socket, buffer.data(), buffer.size());
    // Told too early: the request is still on its way.
    if (read < 0 && SocketCall::wouldBlock(SocketCall::lastError()))
        return;
    std::unique_ptr<Connection> connection = takeConnection(waiting);
    if (!connection)
        return;
    // Nothing of this connection is heard again while its command runs, also not from the
    // loops of boxes the command shows.
    connection->notifier.reset();
    connection->idle.reset();
    if (read <= 0) {
        // The peer closed or failed before it sent anything: no reply.
    } else if (!admitted(*connection)) {
        sendReply(connection->socket, HttpReply::status(403));
    } else {
        const HttpRequest request =
            HttpRequest::parse(std::string_view(buffer.data(), static_cast<std::size_t>(read)));
        sendReply(connection->socket, replyTo(request));
    }
    drainRequest(connection->socket);
    closeConnection(std::move(connection));
}

void acceptPending();

void listenForConnections() {
    auto notifier = std::make_unique<SocketNotifier>();
    if (notifier->watch(server().socket, [] { acceptPending(); }))
        server().notifier = std::move(notifier);
}

void pauseAccepting() {
    Server& running = server();
    running.notifier.reset();
    if (!running.acceptPause)
        running.acceptPause = std::make_unique<UiTimer>("HttpCommandServerAcceptPause",
                                                        [] { listenForConnections(); });
    running.acceptPause->start(HttpCommandServer::acceptPauseMilliseconds);
}

void acceptPending() {
    for (;;) {
        auto connection = std::make_unique<Connection>();
        int peerPort = 0;
        connection->socket = SocketCall::accept(server().socket, connection->peer, peerPort);
        if (connection->socket == SocketCall::invalid) {
            if (SocketCall::outOfResources(SocketCall::lastError()))
                pauseAccepting();
            return;
        }
        if (server().connections.size() >= HttpCommandServer::heldConnectionLimit) {
            closeConnection(std::move(connection));
            continue;
        }
        Connection* held = connection.get();
        connection->notifier = std::make_unique<SocketNotifier>();
        connection->idle = std::make_unique<UiTimer>("HttpCommandServerIdle", [held] {
            if (std::unique_ptr<Connection> idle = takeConnection(held))
                closeIdle(std::move(idle));
        });
        if (!SocketCall::setNonBlocking(connection->socket) ||
            !connection->notifier->watch(connection->socket, [held] { answerRequest(held); }) ||
            !connection->idle->start(HttpCommandServer::idleLimitMilliseconds)) {
            closeConnection(std::move(connection));
            continue;
        }
        server().connections.push_back(std::move(connection));
    }
}

// A listening socket on the address and port, or invalid with the system's code kept.
int listenOn(const char* host, std::uint16_t port, int& error) {
    SocketAddress address;
    if (!address.resolve(host, port, {.tcp = true, .passive = true})) {
        error = SocketCall::lastError();
        return SocketCall::invalid;
    }
    const int socket = SocketCall::open(*address.first());
    if (socket == SocketCall::invalid) {
        error = SocketCall::lastError();
        return socket;
    }
    // A program started again right after its end gets its port again.
    SocketCall::setIntOption(socket, SocketCall::socketLevel, SocketCall::reuseAddress, 1);
    if (SocketCall::bind(socket, *address.first()) &&
        SocketCall::listen(socket, HttpCommandServer::backlog) &&
        SocketCall::setNonBlocking(socket))
        return socket;
    error = SocketCall::lastError();
    SocketCall::close(socket);
    return SocketCall::invalid;
}

} // namespace

std::uint16_t HttpCommandServer::startWebServer(std::uint32_t port) {
    if (port == 0)
        return start(firstPort, lastPort);
    if (port > 65535) {
        consoleWriteLine("Could not open port for Webserver:no such port", consolePrint);
        return 0;
    }
    return start(static_cast<std::uint16_t>(port), static_cast<std::uint16_t>(port));
}

std::uint16_t HttpCommandServer::start(std::uint16_t first, std::uint16_t last) {
    Server& running = server();
    if (running.socket != SocketCall::invalid)
        return running.port;
    running.rule = HttpAccessRule::read();
    const char* host = running.rule ? "0.0.0.0" : "127.0.0.1";
    int error = 0;
    for (std::uint32_t port = first; port <= last; ++port) {
        const int socket = listenOn(host, static_cast<std::uint16_t>(port), error);
        if (socket == SocketCall::invalid)
            continue;
        auto notifier = std::make_unique<SocketNotifier>();
        std::string bound;
        int boundPort = 0;
        if (!SocketCall::localAddress(socket, bound, boundPort) ||
            !notifier->watch(socket, [] { acceptPending(); })) {
            SocketCall::close(socket);
            break;
        }
        running.socket = socket;
        running.port = static_cast<std::uint16_t>(boundPort);
        running.notifier = std::move(notifier);
        return running.port;
    }
    const std::string line = "Could not open port for Webserver:" + SocketCall::errorText(error);
    consoleWriteLine(line.c_str(), consolePrint);
    return 0;
}

std::uint16_t HttpCommandServer::port() {
    return server().port;
}

void HttpCommandServer::stop() {
    Server& running = server();
    while (!running.connections.empty()) {
        std::unique_ptr<Connection> connection = std::move(running.connections.front());
        running.connections.pop_front();
        closeConnection(std::move(connection));
    }
    running.notifier.reset();
    running.acceptPause.reset();
    SocketCall::close(running.socket);
    running.socket = SocketCall::invalid;
    running.port = 0;
}
