/*
 * Plays the far side of a TCP or datagram exchange over one descriptor, socket_, where -1 stands
 * for no socket. connect and bindDatagram drop the descriptor held before and open a new one, so
 * one of them has to come before any sending or receiving. The waiting calls go in short turns
 * that run the event loop in the calling thread, which lets a socket object living in that thread
 * answer between two looks.
 */
#include "tests/KorvantCore/infoflow/LoopbackPeer.h"

#include <QCoreApplication>

#include <algorithm>
#include <arpa/inet.h>
#include <cstdint>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int peerTurns = 400;
// 400 turns of 10 ms make a wait of about 4 seconds when nothing arrives, plus the time the event
// handlers take.
constexpr int peerTurnMilliseconds = 10;

sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Whether the socket has something to read before the turn ends; the event loop turns first.
bool readableSoon(int socket) {
    QCoreApplication::processEvents();
    pollfd wanted{socket, POLLIN, 0};
    // A connection closed by the other end also counts as readable; the recv that follows then
    // returns 0.
    return ::poll(&wanted, 1, peerTurnMilliseconds) > 0;
}

int freePortOfType(int type) {
    const int probe = ::socket(AF_INET, type, 0);
    // Port 0 lets the system choose, and getsockname tells its choice. The probe is closed again
    // so that the caller can bind the port; a result of 0 means that the probe failed.
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(probe);
    return port;
}

} // namespace

LoopbackPeer::~LoopbackPeer() {
    close();
}

int LoopbackPeer::freePort() {
    return freePortOfType(SOCK_STREAM);
}

int LoopbackPeer::freeDatagramPort() {
    return freePortOfType(SOCK_DGRAM);
}

bool LoopbackPeer::pumpUntil(const std::function<bool()>& condition) {
    for (int turn = 0; turn < peerTurns; ++turn) {
        QCoreApplication::processEvents();
        if (condition())
            return true;
        ::poll(nullptr, 0, peerTurnMilliseconds);
    }
    // The condition may have come true during the last wait, so it is asked once more.
    return condition();
}

void LoopbackPeer::turn() {
    ::poll(nullptr, 0, peerTurnMilliseconds);
    QCoreApplication::processEvents();
}

bool LoopbackPeer::connect(int port) {
    close();
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = loopback(port);
    return ::connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

int LoopbackPeer::bindDatagram() {
    close();
    socket_ = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return 0;
    return ntohs(address.sin_port);
}

bool LoopbackPeer::send(const std::string& bytes) {
    // With MSG_NOSIGNAL a send on a broken connection returns an error instead of raising SIGPIPE,
    // which would end the test program. A partial send counts as failure.
    return ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
           static_cast<ssize_t>(bytes.size());
}

bool LoopbackPeer::sendTo(int port, const std::string& bytes) {
    const sockaddr_in address = loopback(port);
    return ::sendto(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL,
                    reinterpret_cast<const sockaddr*>(&address),
                    sizeof address) == static_cast<ssize_t>(bytes.size());
}

std::string LoopbackPeer::receive(std::size_t count) {
    std::string bytes;
    char buffer[4096];
    for (int turn = 0; turn < peerTurns && bytes.size() < count; ++turn) {
        if (!readableSoon(socket_))
            continue;
        // Bytes beyond count stay in the socket for the next call. For 5000 bytes the first read
        // takes at most 4096; if it gets them all, the next asks for 904.
        const ssize_t got =
            ::recv(socket_, buffer, std::min(sizeof buffer, count - bytes.size()), 0);
        if (got <= 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

bool LoopbackPeer::closedByOtherEnd() {
    for (int turn = 0; turn < peerTurns; ++turn) {
        if (!readableSoon(socket_))
            continue;
        char byte = 0;
        // The first readable moment decides: 0 is the orderly end, while a byte, which is consumed
        // here, or an error gives false.
        return ::recv(socket_, &byte, 1, 0) == 0;
    }
    return false;
}

void LoopbackPeer::close() {
    if (socket_ >= 0)
        ::close(socket_);
    // The reset to -1 lets close run again without effect, as it does in the destructor after an
    // explicit close.
    socket_ = -1;
}
