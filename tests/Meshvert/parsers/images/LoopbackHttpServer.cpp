/*
 * Runs a one-connection HTTP server on a thread that the constructor starts and the destructor
 * ends. The thread blocks only in polls that, apart from one short wait with a time limit, also
 * watch a pipe, so a single byte written there ends it wherever it waits. The request text passes
 * to the test's thread under a mutex, and it is stored before the reply goes out.
 */
#include "tests/Meshvert/parsers/images/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace meshvert::test {

LoopbackHttpServer::LoopbackHttpServer(std::string reply, bool silent)
    : reply_(std::move(reply)), silent_(silent) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port in the address is still 0, so the system picks a free one; getsockname below reads
    // back which.
    EXPECT_EQ(::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(::listen(listener_, 4), 0);
    EXPECT_EQ(::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length), 0);
    port_ = ntohs(address.sin_port);
    EXPECT_EQ(::pipe(wakeUp_), 0);
    // Started last, because serve() uses the listener and the pipe at once.
    thread_ = std::thread([this] { serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    const char stop = 's';
    // The byte is never read, so the pipe stays readable and every later wait ends too. The
    // descriptors may be closed only after the join, as the thread polls them until then.
    EXPECT_EQ(::write(wakeUp_[1], &stop, 1), 1);
    thread_.join();
    ::close(wakeUp_[0]);
    ::close(wakeUp_[1]);
    ::close(listener_);
}

std::string LoopbackHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::string LoopbackHttpServer::request() {
    std::lock_guard<std::mutex> lock(mutex_);
    return request_;
}

std::string LoopbackHttpServer::okReply(const std::string& body) {
    return "HTTP/1.0 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

void LoopbackHttpServer::serve() {
    // Waits for the socket or for the end of the test; false at the end of the test.
    auto await = [this](int socket) {
        pollfd wanted[2] = {{socket, POLLIN, 0}, {wakeUp_[0], POLLIN, 0}};
        // A poll broken off by a signal returns -1 and is simply repeated.
        while (::poll(wanted, 2, -1) < 0) {
        }
        // A hang-up or error on the socket also gives true; the recv that follows then reports it.
        return (wanted[1].revents & POLLIN) == 0;
    };
    if (!await(listener_))
        return;
    const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0)
        return;
    ++connections_;
    std::string received;
    // The search covers all text received so far, so an empty line split between two reads is
    // still found.
    while (received.find("\r\n\r\n") == std::string::npos && await(connection)) {
        char buffer[512];
        const ssize_t count = ::recv(connection, buffer, sizeof buffer, 0);
        if (count <= 0)
            break;
        received.append(buffer, std::size_t(count));
    }
    // What the client sends right behind the empty line belongs to its request.
    pollfd more{connection, POLLIN, 0};
    char rest[64];
    ssize_t count = 0;
    if (::poll(&more, 1, 200) > 0 &&
        (count = ::recv(connection, rest, sizeof rest, MSG_DONTWAIT)) > 0)
        received.append(rest, std::size_t(count));
    {
        // A client that has its reply can rely on request() being complete.
        std::lock_guard<std::mutex> lock(mutex_);
        request_ = received;
    }
    if (silent_) {
        while (await(connection)) {
            char ignored[64];
            if (::recv(connection, ignored, sizeof ignored, 0) <= 0)
                break;
        }
        // Once the client has gone, this holds the connection open until the destructor writes its
        // byte.
        await(wakeUp_[0]);
    } else {
        std::size_t sent = 0;
        while (sent < reply_.size()) {
            // send may take only part of the reply, hence the loop. With MSG_NOSIGNAL a client
            // that has hung up gives an error instead of a SIGPIPE, which would end the test
            // process.
            const ssize_t count =
                ::send(connection, reply_.data() + sent, reply_.size() - sent, MSG_NOSIGNAL);
            if (count <= 0)
                break;
            sent += std::size_t(count);
        }
    }
    ::close(connection);
}

} // namespace meshvert::test
