// A blocking TCP connection for line protocols: connect, send a line, receive what one read
// gives, each bounded by a time-out so that a silent server cannot hold the caller for ever.
#pragma once

#include "platform/PlatformExport.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class KORVANT_PLATFORM_API LineSocket {
public:
    static constexpr int standardTimeoutMilliseconds = 30000;

    explicit LineSocket(int timeoutMilliseconds = standardTimeoutMilliseconds);
    ~LineSocket();
    LineSocket(const LineSocket&) = delete;
    LineSocket& operator=(const LineSocket&) = delete;

    // False when no connection came about; failure() then says why.
    bool connect(std::string_view host, int port);
    // The text followed by CR LF; false when it could not be sent whole.
    bool sendLine(std::string_view text);
    // What the peer sent next, at most `limit` bytes; none when nothing came in time.
    std::optional<std::string> receive(std::size_t limit);
    // The socket layer's text of its last error; empty when there was none.
    std::string failure() const;
    void close();

private:
    struct Connection;
    std::unique_ptr<Connection> connection;
};
