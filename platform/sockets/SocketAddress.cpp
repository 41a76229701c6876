#include "platform/sockets/SocketAddress.h"

#include <netdb.h>
#include <sys/socket.h>

SocketAddress::~SocketAddress() {
    if (list_)
        freeaddrinfo(list_);
}

bool SocketAddress::resolve(const char* host, int port, Hints hints) {
    if (list_)
        freeaddrinfo(list_);
    list_ = nullptr;
    addrinfo wanted{};
    wanted.ai_family = hints.family;
    wanted.ai_socktype = hints.tcp ? SOCK_STREAM : SOCK_DGRAM;
    wanted.ai_protocol = hints.tcp ? IPPROTO_TCP : IPPROTO_UDP;
    wanted.ai_flags = (hints.passive ? AI_PASSIVE : 0) | (hints.canonicalName ? AI_CANONNAME : 0);
    const std::string service = std::to_string(port);
    error_ = getaddrinfo(host, service.c_str(), &wanted, &list_);
    if (error_ != 0)
        list_ = nullptr;
    return error_ == 0;
}

std::string SocketAddress::errorText(int code) {
    return gai_strerror(code);
}
