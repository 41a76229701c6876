// The addresses a host name and a port resolve to, for a stream or a datagram socket; released
// with the object. The first result is the one to use.
#pragma once

#include "platform/PlatformExport.h"

#include <string>

struct addrinfo;

class KORVANT_PLATFORM_API SocketAddress {
public:
    struct Hints {
        bool tcp = true;
        bool passive = false;
        bool canonicalName = false;
        int family = 0; // any
    };

    SocketAddress() = default;
    ~SocketAddress();
    SocketAddress(const SocketAddress&) = delete;
    SocketAddress& operator=(const SocketAddress&) = delete;

    // `host` null: the any-address when passive, else the loopback. False with the resolver's
    // code in `error()`.
    bool resolve(const char* host, int port, Hints hints);
    const addrinfo* first() const { return list_; }
    int error() const { return error_; }
    // The resolver's text for its code.
    static std::string errorText(int code);

private:
    addrinfo* list_ = nullptr;
    int error_ = 0;
};
