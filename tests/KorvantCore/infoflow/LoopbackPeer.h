// The other end of a socket object in a test: a plain socket on the loopback address whose
// waits all end after a few seconds, so that a test fails instead of hanging. While it waits it
// turns the event loop, through which the socket object hears of its sockets.
#pragma once

#include <functional>
#include <string>

class LoopbackPeer {
public:
    LoopbackPeer() = default;
    ~LoopbackPeer();
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    // A TCP port of 127.0.0.1 that nobody listens on, as the system hands it out.
    static int freePort();
    // The same for datagrams: a port free for TCP may still be held by a datagram socket.
    static int freeDatagramPort();
    // Turns the event loop until the condition holds; false when it still fails at the end.
    static bool pumpUntil(const std::function<bool()>& condition);
    // One turn of the event loop, after a short wait for what is on its way.
    static void turn();

    bool connect(int port);
    // A datagram socket bound to a free port of 127.0.0.1; the port.
    int bindDatagram();
    bool send(const std::string& bytes);
    // One datagram to the port of 127.0.0.1.
    bool sendTo(int port, const std::string& bytes);
    // Exactly `count` bytes, or what came before the wait ended.
    std::string receive(std::size_t count);
    // Whether the other end closed the connection (no byte came before).
    bool closedByOtherEnd();
    void close();

private:
    int socket_ = -1;
};
