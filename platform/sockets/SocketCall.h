// The socket calls the core makes, on plain descriptors; -1 is the invalid handle. Failures
// leave the system's code in `lastError()`; a call that a signal interrupts is made again.
#pragma once

#include "platform/PlatformExport.h"

#include <cstddef>
#include <string>

struct addrinfo;

class KORVANT_PLATFORM_API SocketCall {
public:
    static constexpr int invalid = -1;

    // A socket of the address's family, type and protocol.
    static int open(const addrinfo& address);
    static bool bind(int socket, const addrinfo& address);
    static bool listen(int socket, int backlog);
    // Non-blocking: a connection still under way counts as success.
    static bool connect(int socket, const addrinfo& address, bool nonBlocking);
    static bool setNonBlocking(int socket);
    // The accepted socket, or invalid; the peer as its numeric address ("<unknown" when it
    // can't be converted) and its port.
    static int accept(int socket, std::string& peerHost, int& peerPort);
    // The address the socket is bound to, as accept gives the peer's; false when it has none.
    static bool localAddress(int socket, std::string& host, int& port);
    // The bytes sent, or -1.
    static long send(int socket, const void* bytes, std::size_t length);
    static long sendTo(int socket, const void* bytes, std::size_t length, const addrinfo& to);
    // The bytes received, 0 when the peer closed, -1 on a failure.
    static long receive(int socket, void* buffer, std::size_t size);
    static long receiveFrom(int socket, void* buffer, std::size_t size, std::string& fromHost,
                            int& fromPort);
    // Whether a read would not block now (a zero-time wait).
    static bool readable(int socket);
    // Waits up to the time until a read would not block, the peer closed or the socket failed,
    // so that the next read says so; false when the time ran out, with a time-out error.
    static bool waitReadable(int socket, int milliseconds);
    // Waits up to the time until a write would not block, or the socket failed or was closed,
    // so that the next write says so; false when the time ran out, with a time-out error.
    static bool waitWritable(int socket, int milliseconds);
    static void close(int socket);
    static bool setIntOption(int socket, int level, int option, int value);
    static bool getIntOption(int socket, int level, int option, int& value);
    // Closing the socket then resets the connection at once instead of lingering over unsent
    // bytes (linger on, time 0).
    static bool resetOnClose(int socket);
    static int lastError();
    static bool wouldBlock(int code);
    // The system has no descriptor or memory left for a new socket: trying again at once fails
    // again.
    static bool outOfResources(int code);
    static std::string errorText(int code);
    // The levels and options the core sets.
    static const int socketLevel, tcpLevel, sendBuffer, receiveBuffer, tcpNoDelay;
    // A listening socket may take a port whose closed connections still wait; two listening
    // sockets on one port stay refused.
    static const int reuseAddress;
};
