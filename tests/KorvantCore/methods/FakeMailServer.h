// An SMTP server for one connection on 127.0.0.1, on a thread of its own, as the mail built-in
// blocks its caller: it answers by a script and keeps every line the client sent.
#pragma once

#include <future>
#include <string>
#include <thread>
#include <vector>

class FakeMailServer {
public:
    struct Script {
        std::string greeting = "220 fake.test ESMTP";
        std::string afterBody = "250 2.0.0 queued";
        bool silent = false; // accepts, then never answers
    };

    explicit FakeMailServer(Script script);
    ~FakeMailServer();
    FakeMailServer(const FakeMailServer&) = delete;
    FakeMailServer& operator=(const FakeMailServer&) = delete;

    int port() const { return listeningPort; }
    // The lines the client sent, without their CR LF, once it has gone.
    const std::vector<std::string>& received();

private:
    void serve(std::promise<int>& port);

    Script script;
    int listeningPort = 0;
    std::vector<std::string> lines;
    std::thread thread;
};
