// A client of the viewer's command server on the loopback address, as the core's Gantt link
// connects: it sends bytes and collects what arrives within a time.
#pragma once

#include "platform/sockets/SocketAddress.h"
#include "platform/sockets/SocketCall.h"

#include <cerrno>
#include <chrono>
#include <string>
#include <string_view>
#include <thread>

namespace gantt {

class Client {
public:
    explicit Client(unsigned short port) {
        SocketAddress address;
        if (!address.resolve("127.0.0.1", port, {}) || !address.first())
            return;
        socket_ = SocketCall::open(*address.first());
        if (socket_ != SocketCall::invalid &&
            !SocketCall::connect(socket_, *address.first(), false)) {
            SocketCall::close(socket_);
            socket_ = SocketCall::invalid;
        }
    }
    ~Client() { close(); }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    bool connected() const { return socket_ != SocketCall::invalid; }
    void send(std::string_view bytes) { SocketCall::send(socket_, bytes.data(), bytes.size()); }
    void close() {
        if (socket_ != SocketCall::invalid)
            SocketCall::close(socket_);
        socket_ = SocketCall::invalid;
    }
    // What arrives within the time; `closed` tells whether the viewer ended the connection.
    std::string receive(int milliseconds, bool* closed = nullptr) {
        std::string bytes;
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (std::chrono::steady_clock::now() < until) {
            if (!SocketCall::readable(socket_)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            char buffer[4096];
            const long count = SocketCall::receive(socket_, buffer, sizeof buffer);
            if (count <= 0) {
                if (closed)
                    *closed = true;
                reset = count < 0 && SocketCall::lastError() == ECONNRESET;
                break;
            }
            bytes.append(buffer, static_cast<std::size_t>(count));
        }
        return bytes;
    }

    // Whether the viewer reset the connection rather than ending it in order.
    bool reset = false;

private:
    int socket_ = SocketCall::invalid;
};

} // namespace gantt
