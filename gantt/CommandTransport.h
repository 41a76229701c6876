// The byte stream between the viewer and its clients on the loopback address: the listener,
// accepting, reading with a zero-time readiness test and sending. Messages in both directions
// are 8-bit texts, each ended by one NUL byte.
#pragma once

#include <cstddef>
#include <string_view>

namespace gantt {

class CommandTransport {
public:
    static constexpr int noSocket = -1;

    // A TCP listener on 127.0.0.1 and the port, backlog 5, whose closing resets its
    // connections; noSocket on any failure (port in use, no network). Port 0 takes a free port.
    static int openListener(unsigned short port);
    // The port a listener is bound to, 0 when it has none.
    static unsigned short localPort(int listener);
    // A client waiting on the listener, or noSocket when none is waiting.
    static int acceptClient(int listener);
    // Up to `size` bytes when the socket is readable now: the count read, 0 when nothing was
    // ready, negative when the peer closed or the connection failed.
    static long receiveText(int socket, char* buffer, std::size_t size);
    // As receiveText, but waits up to the time for the socket to become readable; 0 when it
    // did not.
    static long receiveWithin(int socket, char* buffer, std::size_t size, int milliseconds);
    // The text and its terminating NUL in one send; the result is not checked.
    // False when the text did not go out whole.
    static bool sendText(int socket, std::string_view text);
    // The bytes as they are, without a terminator.
    static void sendBytes(int socket, std::string_view bytes);
    static void close(int socket);
};

} // namespace gantt
