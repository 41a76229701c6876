/*
 * Sends a GET for an address over a non-blocking socket and copies the body of the response into a
 * local file. fetchUrlToFile leads: serverOf splits the address, a Connection is opened, sends the
 * request and receives chunk after chunk, and one BodyWriter drops the header and writes the rest.
 * All socket waits draw on the one deadline the Connection keeps.
 */
#include "Meshvert/parsers/images/UrlFileFetch.h"

#include "Meshvert/parsers/images/ImageFile.h"
#include "platform/sockets/SocketAddress.h"
#include "platform/sockets/SocketCall.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace meshvert {

namespace {

constexpr std::string_view httpScheme = "http://";
constexpr int defaultHttpPort = 80;

struct HttpServer {
    std::string host;
    int port = defaultHttpPort;
};

// The host and port of an "http://" address; false when it names none.
bool serverOf(std::string_view url, HttpServer& server) {
    if (url.substr(0, httpScheme.size()) != httpScheme)
        return false;
    std::string_view rest = url.substr(httpScheme.size());
    // Cuts the path off: "maps:8080/wood.gif" leaves "maps:8080". Without a colon the whole rest
    // is the host, and the port stays 80.
    rest = rest.substr(0, rest.find_first_of("/?#"));
    const std::size_t colon = rest.rfind(':');
    server.host = std::string(rest.substr(0, colon));
    if (colon != std::string_view::npos) {
        const std::string_view digits = rest.substr(colon + 1);
        // Five digits at most keep std::stoi within int; 0 and 65536 to 99999 then fail the range
        // test below. A colon with no digits after it is refused here.
        if (digits.empty() || digits.size() > 5 ||
            digits.find_first_not_of("0123456789") != std::string_view::npos)
            return false;
        server.port = std::stoi(std::string(digits));
    }
    return !server.host.empty() && server.port > 0 && server.port <= 65535;
}

// Owns one socket and closes it at the end, hence no copies. The deadline runs from construction,
// so connecting, sending and receiving share it. The limits are held by reference and must outlive
// the connection.
class Connection {
public:
    explicit Connection(const FetchLimits& limits)
        : limits_(limits), deadline_(std::chrono::steady_clock::now() +
                                     std::chrono::milliseconds(limits.totalMilliseconds)) {}
    ~Connection() { SocketCall::close(socket_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool open(const HttpServer& server) {
        SocketAddress address;
        if (!address.resolve(server.host.c_str(), server.port, SocketAddress::Hints{}))
            return false;
        socket_ = SocketCall::open(*address.first());
        // Non-blocking mode has to come before connect, so that the wait for writability bounds
        // the connecting time.
        return socket_ != SocketCall::invalid && SocketCall::setNonBlocking(socket_) &&
               SocketCall::connect(socket_, *address.first(), true) &&
               SocketCall::waitWritable(socket_, waitMilliseconds());
    }

    bool sendAll(const std::string& bytes) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            // A send may take only part of the bytes; the next one goes on from there.
            const long count = SocketCall::send(socket_, bytes.data() + sent, bytes.size() - sent);
            if (count >= 0)
                sent += std::size_t(count);
            else if (!SocketCall::wouldBlock(SocketCall::lastError()) ||
                     !SocketCall::waitWritable(socket_, waitMilliseconds()))
                return false;
        }
        return true;
    }

    // The bytes received next, 0 at the end of the connection, -1 on silence past the limits.
    long receive(char* buffer, std::size_t size) {
        while (true) {
            if (!SocketCall::waitReadable(socket_, waitMilliseconds()))
                return -1;
            const long count = SocketCall::receive(socket_, buffer, size);
            if (count >= 0 || !SocketCall::wouldBlock(SocketCall::lastError()))
                return count < 0 ? 0 : count;
        }
    }

private:
    int waitMilliseconds() const {
        // With 50000 ms left and a silence limit of 10000 the wait is 10000, with 3000 left it is
        // 3000, and past the deadline it is 0, not negative.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline_ - std::chrono::steady_clock::now());
        return int(std::clamp<long long>(left.count(), 0, limits_.silenceMilliseconds));
    }

    const FetchLimits& limits_;
    std::chrono::steady_clock::time_point deadline_;
    int socket_ = SocketCall::invalid;
};

// Writes what follows the response header (up to the first CR LF CR LF) to the file.
class BodyWriter {
public:
    explicit BodyWriter(std::FILE* file) : file_(file) {}

    // The match count outlives the call, so a header end split over two chunks is still found. A
    // CR that breaks a match begins a new one: over CR LF CR CR LF CR LF the count goes 1, 2, 3,
    // 1, 2, 3, 4. A chunk that is all header writes nothing and succeeds.
    bool take(const char* bytes, std::size_t count) {
        std::size_t at = 0;
        for (; at < count && headerMatched_ < 4; ++at)
            headerMatched_ = bytes[at] == "\r\n\r\n"[headerMatched_] ? headerMatched_ + 1
                             : bytes[at] == '\r'                     ? 1
                                                                     : 0;
        return at == count || std::fwrite(bytes + at, 1, count - at, file_) == count - at;
    }
    bool inBody() const { return headerMatched_ == 4; }

private:
    std::FILE* file_;
    int headerMatched_ = 0;
};

} // namespace

int fetchUrlToFile(std::string_view url, std::string_view path, const FetchLimits& limits) {
    HttpServer server;
    if (!serverOf(url, server))
        return -1;
    Connection connection(limits);
    if (!connection.open(server) ||
        !connection.sendAll("GET " + std::string(url) + " HTTP/1.0\r\n\r\n\r\n"))
        return -1;
    const std::string localPath = localPathOf(path);
    // Comes after the request, so a server that can't be reached leaves an older file of this name
    // in place.
    std::remove(localPath.c_str());
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(localPath.c_str(), "wb"));
    if (!file)
        return -1;
    BodyWriter body(file.get());
    std::size_t received = 0;
    char buffer[4096];
    while (true) {
        const long count = connection.receive(buffer, sizeof buffer);
        if (count < 0)
            return -1;
        if (count == 0)
            break;
        received += std::size_t(count);
        if (received > limits.maximumBytes || !body.take(buffer, std::size_t(count)))
            return -1;
    }
    // A connection that ends inside the header has delivered no response.
    if (!body.inBody() || std::fclose(file.release()) != 0)
        return -1;
    // loadTextureImage gives up only at -1, so after a 0 it still tries to read the file.
    return openImageFile(path) ? 1 : 0;
}

} // namespace meshvert
