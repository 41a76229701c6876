// A web server on 127.0.0.1 for the fetch's tests, on a thread of its own: it takes one
// connection, reads the request up to its empty line, and answers with the reply it was given
// and ends the connection, or, when told to stay silent, keeps the connection open without a
// word until it is destroyed.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

namespace meshvert::test {

class LoopbackHttpServer {
public:
    // The reply as it is sent, status line and header included.
    explicit LoopbackHttpServer(std::string reply, bool silent = false);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path) const;
    // What the client sent, once the connection is over (or the server is silent).
    std::string request();
    int connections() const { return connections_; }

    // A reply of status 200 with the body, as a web server sends a file.
    static std::string okReply(const std::string& body);

private:
    void serve();

    std::string reply_;
    bool silent_;
    int listener_ = -1;
    int port_ = 0;
    int wakeUp_[2] = {-1, -1};
    std::atomic<int> connections_{0};
    std::mutex mutex_;
    std::string request_;
    bool requestDone_ = false;
    std::thread thread_;
};

} // namespace meshvert::test
