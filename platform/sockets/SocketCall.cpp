#include "platform/sockets/SocketCall.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

const int SocketCall::socketLevel = SOL_SOCKET;
const int SocketCall::tcpLevel = IPPROTO_TCP;
const int SocketCall::sendBuffer = SO_SNDBUF;
const int SocketCall::receiveBuffer = SO_RCVBUF;
const int SocketCall::tcpNoDelay = TCP_NODELAY;
const int SocketCall::reuseAddress = SO_REUSEADDR;

namespace {

void describePeer(const sockaddr_storage& address, std::string& host, int& port) {
    char text[INET6_ADDRSTRLEN] = "";
    const void* raw = nullptr;
    port = 0;
    if (address.ss_family == AF_INET) {
        const auto& inet = reinterpret_cast<const sockaddr_in&>(address);
        raw = &inet.sin_addr;
        port = ntohs(inet.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& inet6 = reinterpret_cast<const sockaddr_in6&>(address);
        raw = &inet6.sin6_addr;
        port = ntohs(inet6.sin6_port);
    }
    host = raw && inet_ntop(address.ss_family, raw, text, sizeof text) ? text : "<unknown";
}

// A call that a signal interrupted before it moved any byte is made again.
template <class Call> auto retriedOnSignal(Call call) {
    decltype(call()) result;
    do
        result = call();
    while (result < 0 && errno == EINTR);
    return result;
}

} // namespace

int SocketCall::open(const addrinfo& address) {
    const int socket =
        ::socket(address.ai_family, address.ai_socktype | SOCK_CLOEXEC, address.ai_protocol);
    return socket < 0 ? invalid : socket;
}

bool SocketCall::bind(int socket, const addrinfo& address) {
    return ::bind(socket, address.ai_addr, address.ai_addrlen) == 0;
}

bool SocketCall::listen(int socket, int backlog) {
    return ::listen(socket, backlog) == 0;
}

bool SocketCall::connect(int socket, const addrinfo& address, bool nonBlocking) {
    if (::connect(socket, address.ai_addr, address.ai_addrlen) == 0)
        return true;
    return nonBlocking && (errno == EINPROGRESS || wouldBlock(errno));
}

bool SocketCall::setNonBlocking(int socket) {
    const int flags = fcntl(socket, F_GETFL, 0);
    return flags >= 0 && fcntl(socket, F_SETFL, flags | O_NONBLOCK) == 0;
}

int SocketCall::accept(int socket, std::string& peerHost, int& peerPort) {
    sockaddr_storage peer{};
    socklen_t length = 0;
    const int accepted = retriedOnSignal([&] {
        length = sizeof peer;
        return ::accept4(socket, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC);
    });
    if (accepted < 0)
        return invalid;
    describePeer(peer, peerHost, peerPort);
    return accepted;
}

bool SocketCall::localAddress(int socket, std::string& host, int& port) {
    sockaddr_storage local{};
    socklen_t length = sizeof local;
    if (::getsockname(socket, reinterpret_cast<sockaddr*>(&local), &length) != 0)
        return false;
    describePeer(local, host, port);
    return true;
}

long SocketCall::send(int socket, const void* bytes, std::size_t length) {
    return retriedOnSignal([&] { return ::send(socket, bytes, length, MSG_NOSIGNAL); });
}

long SocketCall::sendTo(int socket, const void* bytes, std::size_t length, const addrinfo& to) {
    return retriedOnSignal(
        [&] { return ::sendto(socket, bytes, length, MSG_NOSIGNAL, to.ai_addr, to.ai_addrlen); });
}

long SocketCall::receive(int socket, void* buffer, std::size_t size) {
    return retriedOnSignal([&] { return ::recv(socket, buffer, size, 0); });
}

long SocketCall::receiveFrom(int socket, void* buffer, std::size_t size, std::string& fromHost,
                             int& fromPort) {
    sockaddr_storage from{};
    socklen_t length = 0;
    const long received = retriedOnSignal([&] {
        length = sizeof from;
        return ::recvfrom(socket, buffer, size, 0, reinterpret_cast<sockaddr*>(&from), &length);
    });
    if (received >= 0)
        describePeer(from, fromHost, fromPort);
    return received;
}

bool SocketCall::readable(int socket) {
    pollfd wanted{socket, POLLIN, 0};
    return ::poll(&wanted, 1, 0) > 0 && (wanted.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

namespace {

// A wait that a signal interrupts is made again.
bool waitFor(int socket, short events, int milliseconds) {
    pollfd wanted{socket, events, 0};
    int ready;
    do
        ready = ::poll(&wanted, 1, milliseconds);
    while (ready < 0 && errno == EINTR);
    if (ready == 0)
        errno = ETIMEDOUT;
    return ready > 0;
}

} // namespace

bool SocketCall::waitReadable(int socket, int milliseconds) {
    return waitFor(socket, POLLIN, milliseconds);
}

bool SocketCall::waitWritable(int socket, int milliseconds) {
    return waitFor(socket, POLLOUT, milliseconds);
}

void SocketCall::close(int socket) {
    if (socket != invalid)
        ::close(socket);
}

bool SocketCall::setIntOption(int socket, int level, int option, int value) {
    return ::setsockopt(socket, level, option, &value, sizeof value) == 0;
}

bool SocketCall::getIntOption(int socket, int level, int option, int& value) {
    socklen_t length = sizeof value;
    return ::getsockopt(socket, level, option, &value, &length) == 0;
}

bool SocketCall::resetOnClose(int socket) {
    const linger reset{1, 0};
    return ::setsockopt(socket, SOL_SOCKET, SO_LINGER, &reset, sizeof reset) == 0;
}

int SocketCall::lastError() {
    return errno;
}

bool SocketCall::wouldBlock(int code) {
    return code == EAGAIN || code == EWOULDBLOCK;
}

bool SocketCall::outOfResources(int code) {
    return code == EMFILE || code == ENFILE || code == ENOBUFS || code == ENOMEM;
}

std::string SocketCall::errorText(int code) {
    return std::strerror(code);
}
