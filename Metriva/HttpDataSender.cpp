/*
 * Sends records and fetches settings over HTTP/1.1, written directly on a socket with OpenSSL on
 * top for https. The address must first be split by connect, which also opens a channel; each
 * request uses one channel and closes it, and the next opens its own. The TLS context outlives
 * channels and is freed by disconnect. A reply body passes through reply_, which send discards and
 * fetchSettings hands out. Objects share the extra authority file, guarded by a mutex; their other
 * state has no lock here.
 */
#include "HttpDataSender.h"

#include "MetrivaLog.h"
#include "MetrivaStatistics.h"
#include "QuietSocketBio.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <netdb.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <string_view>
#include <sys/socket.h>
#include <unistd.h>

namespace Metriva {
namespace {

constexpr const char* sdkVersion = "2.0.1.275";
constexpr std::size_t longestAddress = 127;
constexpr int connectMilliseconds = 3000;
constexpr int transferSeconds = 30;
constexpr std::size_t largestHeader = 64u << 10;
constexpr std::size_t readPieceBytes = 256;

std::mutex authorityMutex;
std::string extraAuthorityFile;

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A chunk's size line: one to eight hexadecimal digits, no sign, maybe followed by extensions.
bool chunkSize(std::string_view line, std::size_t& size) {
    const std::string_view digits = line.substr(0, line.find(';'));
    // Eight digits reach at most FFFFFFFF, which bounds the size before it is parsed.
    if (digits.empty() || digits.size() > 8)
        return false;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), size, 16);
    // Parsing must use up the digits: "1a;x" gives 26, while "1g" stops at the "g" and is refused.
    return error == std::errc() && end == digits.data() + digits.size();
}

bool attachSocket(SSL* tls, int socket) {
    BIO* bio = newQuietSocketBio(socket);
    if (bio == nullptr)
        return false;
    // The TLS object takes ownership of the BIO and uses it for both directions, so it is not
    // freed separately.
    SSL_set_bio(tls, bio, bio);
    return true;
}

bool isLoopback(const std::string& host) {
    if (lowerCase(host) == "localhost" || host == "::1")
        return true;
    in_addr address{};
    return inet_pton(AF_INET, host.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

// Connects within the time limit; -1 on failure.
int connectedSocket(const std::string& host, std::uint16_t port) {
    // Names under "invalid" exist nowhere: they are not even looked up.
    const std::string name = lowerCase(host);
    if (name.size() >= 8 && name.compare(name.size() - 8, 8, ".invalid") == 0)
        return -1;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        return -1;
    int connected = -1;
    // Candidates are tried in the resolver's order until one connects. The time limit applies to
    // each, so a host with several dead addresses takes several times as long.
    for (const addrinfo* candidate = found; candidate != nullptr && connected < 0;
         candidate = candidate->ai_next) {
        const int fd = ::socket(candidate->ai_family, candidate->ai_socktype | SOCK_CLOEXEC,
                                candidate->ai_protocol);
        if (fd < 0)
            continue;
        // A blocking connect could wait far longer than the limit; in non-blocking mode poll can
        // bound it.
        const int flags = ::fcntl(fd, F_GETFL);
        ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
        int result = ::connect(fd, candidate->ai_addr, candidate->ai_addrlen);
        if (result != 0 && errno == EINPROGRESS) {
            // POLLOUT says that the attempt has ended, not that it succeeded; SO_ERROR holds its
            // outcome.
            pollfd waiting{fd, POLLOUT, 0};
            int error = 0;
            socklen_t size = sizeof error;
            result = ::poll(&waiting, 1, connectMilliseconds) == 1 &&
                             ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 &&
                             error == 0
                         ? 0
                         : -1;
        }
        if (result == 0) {
            ::fcntl(fd, F_SETFL, flags);
            // The socket is blocking again by now, and these limits bound each single receive or
            // send, not the transfer as a whole.
            const timeval limit{transferSeconds, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
            ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
            connected = fd;
        } else {
            ::close(fd);
        }
    }
    freeaddrinfo(found);
    return connected;
}

// The certificate must name the host: its DNS name, or the address when the host is one.
bool checksHostName(SSL* tls, const std::string& host) {
    // The parsed bytes are not used; the calls just tell whether the host is an address. Server
    // name indication carries DNS names, so an address skips it.
    in6_addr address{};
    if (inet_pton(AF_INET, host.c_str(), &address) == 1 ||
        inet_pton(AF_INET6, host.c_str(), &address) == 1)
        return X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(tls), host.c_str()) == 1;
    // The first call tells the server which certificate to present, the second makes verification
    // compare the name. Both must precede the handshake.
    return SSL_set_tlsext_host_name(tls, host.c_str()) == 1 &&
           SSL_set1_host(tls, host.c_str()) == 1;
}

} // namespace

// Read when a TLS context is built, so a sender that already has one picks up the new path after
// disconnect.
void HttpDataSender::setExtraAuthorityFile(const std::string& path) {
    std::lock_guard<std::mutex> guard(authorityMutex);
    extraAuthorityFile = path;
}

HttpDataSender::HttpDataSender(std::string address) : address_(std::move(address)) {}

HttpDataSender::~HttpDataSender() {
    disconnect();
}

bool HttpDataSender::crack() {
    if (address_.size() > longestAddress) {
        logError("URL too long");
        return false;
    }
    const std::size_t schemeEnd = address_.find("://");
    const std::string scheme =
        schemeEnd == std::string::npos ? std::string() : lowerCase(address_.substr(0, schemeEnd));
    // Without "://" this sum wraps around, which is why the expressions below test schemeEnd
    // before using it.
    const std::size_t hostStart = schemeEnd + 3;
    const std::size_t pathStart = schemeEnd == std::string::npos
                                      ? std::string::npos
                                      : address_.find_first_of("/?", hostStart);
    const std::string authority = schemeEnd == std::string::npos
                                      ? std::string()
                                      : address_.substr(hostStart, pathStart - hostStart);
    const std::size_t colon = authority.rfind(':');
    host_ = authority.substr(0, colon);
    long port = scheme == "https" ? 443 : 80;
    bool portValid = true;
    if (colon != std::string::npos) {
        const std::string digits = authority.substr(colon + 1);
        char* end = nullptr;
        port = std::strtol(digits.c_str(), &end, 10);
        // The end pointer rejects trailing characters as in "80a", and the range check keeps the
        // later narrowing to 16 bits exact.
        portValid = !digits.empty() && *end == '\0' && port > 0 && port < 65536;
    }
    if ((scheme != "https" && scheme != "http") || host_.empty() || !portValid) {
        logError("Cannot crack URL");
        return false;
    }
    secure_ = scheme == "https";
    port_ = static_cast<std::uint16_t>(port);
    const std::string rest =
        pathStart == std::string::npos ? std::string() : address_.substr(pathStart);
    // A request target must begin with a slash: an empty rest becomes "/", and "?k=1" becomes
    // "/?k=1".
    object_ = rest.empty() || rest.front() == '?' ? "/" + rest : rest;
    // The parts are masked so that the host and the query stay out of the log.
    logTrace("Cracked url into '%s', '%s', and '%s'", "***", "***", "***");
    logTrace("Scheme is %d, port is %d", secure_ ? 2 : 1, static_cast<int>(port_));
    cracked_ = true;
    return true;
}

// Calling it again while a channel is open changes nothing and returns 0. sessionOpen_ stands for
// no resource here; it pairs the opening and closing log messages.
int HttpDataSender::connect() {
    if (!sessionOpen_) {
        logTrace("Creating HTTP session");
        sessionOpen_ = true;
    }
    if (!cracked_ && !crack())
        return 1;
    if (socket_ < 0 && !openChannel()) {
        logError("Cannot open HTTP connection");
        return 1;
    }
    return 0;
}

bool HttpDataSender::openChannel() {
    // Records leave this machine only encrypted.
    if (!secure_ && !isLoopback(host_)) {
        logError("Cannot send over plain HTTP to another machine");
        return false;
    }
    logTrace("Creating HTTP connection");
    socket_ = connectedSocket(host_, port_);
    if (socket_ < 0)
        return false;
    if (!secure_)
        return true;
    // Built once and reused by later channels, so the authority files are not loaded for each
    // request.
    if (context_ == nullptr) {
        context_ = SSL_CTX_new(TLS_client_method());
        if (context_ == nullptr)
            return false;
        SSL_CTX_set_min_proto_version(context_, TLS1_2_VERSION);
        SSL_CTX_set_default_verify_paths(context_);
        std::lock_guard<std::mutex> guard(authorityMutex);
        if (!extraAuthorityFile.empty())
            SSL_CTX_load_verify_locations(context_, extraAuthorityFile.c_str(), nullptr);
        // With SSL_VERIFY_PEER a client handshake fails when the certificate chain or name does
        // not verify.
        SSL_CTX_set_verify(context_, SSL_VERIFY_PEER, nullptr);
    }
    tls_ = SSL_new(context_);
    // The order matters: the socket and the expected name must be in place before SSL_connect, and
    // each step runs only if those before it succeeded.
    const bool verified = tls_ != nullptr && attachSocket(tls_, socket_) &&
                          checksHostName(tls_, host_) && SSL_connect(tls_) == 1 &&
                          SSL_get_verify_result(tls_) == X509_V_OK;
    if (!verified) {
        // The verify result is read before closeChannel frees the TLS object that holds it.
        logError("Server certificate not accepted: %s",
                 X509_verify_cert_error_string(tls_ == nullptr ? 0 : SSL_get_verify_result(tls_)));
        // OpenSSL's error queue belongs to the thread, and leftovers could be taken for the
        // failure of a later call.
        ERR_clear_error();
        closeChannel();
        return false;
    }
    return true;
}

// TLS goes first, because its closing message still needs the open socket. Resetting both members
// makes a second call harmless.
void HttpDataSender::closeChannel() {
    if (tls_ != nullptr) {
        // A connection that never finished its handshake has nothing to close politely.
        if (SSL_is_init_finished(tls_) == 1)
            SSL_shutdown(tls_);
        SSL_free(tls_);
        tls_ = nullptr;
    }
    if (socket_ >= 0) {
        ::close(socket_);
        socket_ = -1;
    }
}

// Can be called repeatedly, and the destructor relies on it. The split address is kept, so a later
// request can open a channel without connect.
void HttpDataSender::disconnect() {
    if (socket_ >= 0) {
        logTrace("Closing HTTP connection");
        closeChannel();
    }
    if (sessionOpen_) {
        logTrace("Closing HTTP session");
        sessionOpen_ = false;
    }
    if (context_ != nullptr) {
        SSL_CTX_free(context_);
        context_ = nullptr;
    }
}

// A plain send may accept part of the data: if 100 of 300 bytes go, the pointer moves by 100 and
// 200 remain. A count of 0 succeeds without touching the pointer, which may then be null.
bool HttpDataSender::writeAll(const char* bytes, std::size_t count) {
    while (count > 0) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE
        // that could end the process.
        const long put = tls_ != nullptr ? SSL_write(tls_, bytes, static_cast<int>(count))
                                         : ::send(socket_, bytes, count, MSG_NOSIGNAL);
        if (put <= 0) {
            if (tls_ == nullptr && put < 0 && errno == EINTR)
                continue;
            return false;
        }
        bytes += put;
        count -= static_cast<std::size_t>(put);
    }
    return true;
}

// Returns 0 for a closed connection, a timeout and an error alike, so callers judge from what they
// have received whether the answer is complete.
std::size_t HttpDataSender::readSome(char* buffer, std::size_t count) {
    for (;;) {
        const long got = tls_ != nullptr ? SSL_read(tls_, buffer, static_cast<int>(count))
                                         : ::recv(socket_, buffer, count, 0);
        if (got < 0 && tls_ == nullptr && errno == EINTR)
            continue;
        return got > 0 ? static_cast<std::size_t>(got) : 0;
    }
}

// Failures are counted here and not in request, so a failed settings fetch does not add to
// failedSends.
int HttpDataSender::send(const std::uint8_t* data, std::size_t length, bool lastRequest) {
    const int result = request(data, length, lastRequest);
    reply_.clear();
    if (result != 0)
        ++statistics().failedSends;
    return result;
}

int HttpDataSender::request(const std::uint8_t* data, std::size_t length, bool lastRequest) {
    // One connection per request: the server may close it after answering.
    if (socket_ < 0 && (!cracked_ || !openChannel())) {
        logError("Cannot create HTTP request");
        return 1;
    }
    logTrace("Creating HTTP request");
    // The length alone selects the method: a body makes it a POST, and none makes it the GET used
    // for settings.
    std::string header = std::string(length != 0 ? "POST " : "GET ") + object_ + " HTTP/1.1\r\n";
    header += "Host: " + host_ + "\r\nUser-Agent: Analytics/" + sdkVersion +
              "\r\nAccept: text/*\r\nX-SDKVersion: " + sdkVersion + "\r\n";
    if (length != 0)
        header += "Content-Encoding: gzip\r\nX-Compressed: true\r\n"
                  "Content-Type: application/json; charset=utf-8\r\n";
    if (lastRequest)
        header += "Connection: close\r\n";
    header += "Content-Length: " + std::to_string(length) + "\r\n\r\n";
    logTrace("Sending HTTP request");
    if (!writeAll(header.data(), header.size()) ||
        !writeAll(reinterpret_cast<const char*>(data), length)) {
        logError("Error sending HTTP request");
        closeChannel();
        return 1;
    }
    logTrace("Getting HTTP response");
    int status = 0;
    const bool answered = readResponse(status);
    // Closed before the outcome is examined, so neither a bad status nor a broken answer leaves a
    // channel open.
    closeChannel();
    if (!answered) {
        // A broken answer yields no settings either.
        reply_.clear();
        logError("Error receiving HTTP response");
        return 1;
    }
    logTrace("Response is %d", status);
    if (!reply_.empty())
        logTrace("Read %d bytes from server", static_cast<int>(reply_.size()));
    if (status != 200) {
        logWarn("Response from HTTP is not OK. Got %d instead", status);
        return 1;
    }
    return 0;
}

// Reads to the blank line that ends the header, then collects the body until it is complete, the
// peer stops or the limit is passed. The result goes to reply_, with chunks joined.
bool HttpDataSender::readResponse(int& status) {
    std::string received;
    char piece[readPieceBytes];
    std::size_t headerEnd = std::string::npos;
    while ((headerEnd = received.find("\r\n\r\n")) == std::string::npos) {
        const std::size_t got = readSome(piece, sizeof piece);
        if (got == 0 || received.size() > largestHeader)
            return false;
        received.append(piece, got);
    }
    // Lower case makes header names match in any case. The two extra characters keep the last
    // line's break, which the search for the chunked header needs if that line comes last.
    const std::string header = lowerCase(received.substr(0, headerEnd + 2));
    if (std::sscanf(header.c_str(), "http/%*d.%*d %d", &status) != 1)
        return false;
    // Reads ignore the header's boundary, so the last piece may already hold the start of the
    // body.
    std::string body = received.substr(headerEnd + 4);
    const bool chunked = header.find("\r\ntransfer-encoding: chunked\r\n") != std::string::npos;
    const std::size_t lengthAt = header.find("\r\ncontent-length:");
    // 17 is the length of the line break plus "content-length:"; atoll skips the space that
    // follows. Without the header, -1 means that the body runs until the peer closes.
    const long long declared =
        lengthAt == std::string::npos ? -1 : std::atoll(header.c_str() + lengthAt + 17);
    // Decides just when to stop reading; the structure of a chunked body is checked while it is
    // decoded below. The second test covers a body that consists of the final chunk alone.
    const auto complete = [&] {
        if (chunked)
            return body.find("\r\n0\r\n\r\n") != std::string::npos ||
                   body.rfind("0\r\n\r\n", 0) == 0;
        return declared >= 0 && body.size() >= static_cast<std::size_t>(declared);
    };
    while (!complete() && body.size() <= largestReply) {
        const std::size_t got = readSome(piece, sizeof piece);
        if (got == 0)
            break;
        body.append(piece, got);
    }
    if (body.size() > largestReply)
        return false;
    if (!chunked) {
        // Bytes beyond the declared length are not part of this answer and are cut off.
        reply_ = declared >= 0 ? body.substr(0, static_cast<std::size_t>(declared)) : body;
        return true;
    }
    // Chunks: a hexadecimal size line, the bytes, a line break; size 0 ends.
    reply_.clear();
    std::size_t at = 0;
    // For "5", break, "hello", break, "0", break, break: the size line ends at 1, the data starts
    // at 3, and the next size line starts at 3 + 5 + 2 = 10, where size 0 ends the loop.
    for (;;) {
        const std::size_t lineEnd = body.find("\r\n", at);
        if (lineEnd == std::string::npos)
            return false;
        std::size_t size = 0;
        if (!chunkSize(std::string_view(body).substr(at, lineEnd - at), size))
            return false;
        if (size == 0)
            return true;
        const std::size_t dataAt = lineEnd + 2;
        // Compared without adding, so a hostile size cannot wrap around.
        if (size > body.size() - dataAt || body.size() - dataAt - size < 2 ||
            body.compare(dataAt + size, 2, "\r\n") != 0 || size > largestReply - reply_.size())
            return false;
        reply_.append(body, dataAt, size);
        at = dataAt + size + 2;
    }
}

// Connecting first is required, since request refuses an address that has not been split. The swap
// leaves reply_ empty for the next use.
std::string HttpDataSender::fetchSettings() {
    if (connect() != 0)
        return std::string();
    request(nullptr, 0, true);
    disconnect();
    std::string text;
    text.swap(reply_);
    return text;
}

} // namespace Metriva
