/*
 * Runs HttpDataSender against a small server on the loopback interface that gives one fixed answer
 * or resets the connection at a chosen moment. The server works on its own thread, one connection
 * at a time, and keeps the complete requests for the tests to inspect. For TLS it uses a
 * certificate made on the spot, which becomes trusted once it is written out as the extra
 * authority file. Failures are read both from return values and from the global statistics, which
 * are reset before each test.
 */
#include "HttpDataSender.h"

#include "GzipReader.h"
#include "JsonData.h"
#include "LogCapture.h"
#include "MetrivaStatistics.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <mutex>
#include <netinet/in.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using Metriva::HttpDataSender;

// A certificate for "localhost" signed by its own key, made for the test.
struct SelfSignedCertificate {
    // Fills in the fields and extensions first and signs last, because the signature covers what
    // the certificate holds at that moment.
    SelfSignedCertificate() {
        key = EVP_EC_gen("P-256");
        certificate = X509_new();
        // The version field counts from zero, so 2 means X.509 version 3, the one that allows
        // extensions.
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        // Valid from a minute ago until an hour from now, so a slight clock difference does not
        // make it "not yet valid".
        X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
        // Issuer and subject are the same name, which together with signing by its own key makes
        // it self-signed.
        X509_set_issuer_name(certificate, name);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
        // The alternative name is what a client compares with the host it asked for. CA:TRUE lets
        // the same certificate act as the authority that vouches for it.
        for (const auto& [extension, value] :
             {std::pair{NID_subject_alt_name, "DNS:localhost"},
              std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* made = X509V3_EXT_conf_nid(nullptr, &context, extension, value);
            X509_add_ext(certificate, made, -1);
            // X509_add_ext stores a copy, so the extension made here is still ours to free.
            X509_EXTENSION_free(made);
        }
        X509_sign(certificate, key, EVP_sha256());
    }
    ~SelfSignedCertificate() {
        X509_free(certificate);
        EVP_PKEY_free(key);
    }
    // Writes the certificate alone, without its key, which is enough for a client that is to trust
    // it.
    void writePem(const std::string& path) const {
        FILE* file = std::fopen(path.c_str(), "w");
        PEM_write_X509(file, certificate);
        std::fclose(file);
    }

    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
};

// Answers every request on 127.0.0.1 with one status and body, keeping what it was sent.
class LocalServer {
public:
    enum class Manner {
        WholeBody,
        // The body as it is, already cut into chunks.
        Chunked,
        // Resets the connection once the request's header has come, before its body.
        HangUpMidRequest,
        // Resets the connection once the whole request has come, without answering.
        HangUpForAnswer,
    };

    // Returns only after listen(), so a client may connect at once, even before the thread reaches
    // accept.
    LocalServer(int status, std::string body, const SelfSignedCertificate* tlsIdentity = nullptr,
                Manner manner = Manner::WholeBody)
        : status_(status), body_(std::move(body)), manner_(manner) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zeroed, so the port is 0 and the system picks a free one. getsockname then reads back
        // the chosen number, which address() puts into the URL.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t size = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        ::listen(listener_, 4);
        // Without an identity context_ stays null, and that null is what makes serve() speak plain
        // HTTP.
        if (tlsIdentity != nullptr) {
            context_ = SSL_CTX_new(TLS_server_method());
            SSL_CTX_use_certificate(context_, tlsIdentity->certificate);
            SSL_CTX_use_PrivateKey(context_, tlsIdentity->key);
        }
        // Started last, because serve() uses the listener and the context at once.
        thread_ = std::thread([this] { serve(); });
    }
    // The flag is seen once the current poll, 50 ms at most, or the current connection ends. The
    // listener and the context are released after the join, as the thread uses them until then.
    // SSL_CTX_free accepts null.
    ~LocalServer() {
        stopping_ = true;
        thread_.join();
        ::close(listener_);
        SSL_CTX_free(context_);
    }

    // The host is the caller's choice, so a test can reach the same server by name or by number
    // and see which of them the certificate covers.
    std::string address(const char* scheme, const char* host, const char* path) const {
        return std::string(scheme) + "://" + host + ":" + std::to_string(port_) + path;
    }
    // Returns a copy taken under the lock. A request is stored before its answer is sent, so a
    // client that has its answer will find its request here.
    std::vector<std::string> requests() const {
        std::lock_guard<std::mutex> guard(mutex_);
        return requests_;
    }

private:
    void serve() {
        while (!stopping_) {
            pollfd waiting{listener_, POLLIN, 0};
            // No connection within 50 ms, or an interrupted wait: go round again and look at
            // stopping_.
            if (::poll(&waiting, 1, 50) != 1)
                continue;
            const int connection = ::accept(listener_, nullptr, nullptr);
            SSL* tls = nullptr;
            if (context_ != nullptr) {
                tls = SSL_new(context_);
                SSL_set_fd(tls, connection);
                // A client that rejects the certificate ends up here, so its attempt leaves no
                // entry in requests_.
                if (SSL_accept(tls) != 1) {
                    SSL_free(tls);
                    ::close(connection);
                    continue;
                }
            }
            answer(connection, tls);
            if (tls != nullptr) {
                // The closing TLS message belongs to an orderly end; the hang-up manners leave it
                // out so that the connection simply breaks.
                if (manner_ == Manner::WholeBody || manner_ == Manner::Chunked)
                    SSL_shutdown(tls);
                SSL_free(tls);
            }
            ::close(connection);
        }
    }

    // Closing with no lingering resets the connection.
    static void hangUp(int connection) {
        // Lingering on, with a time of zero: the close() in serve(), not this call, then sends the
        // reset.
        const linger reset{1, 0};
        ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    }

    void answer(int connection, SSL* tls) {
        // Gives plain and TLS connections one way to read; a result of 0 or less means the end or
        // an error in both.
        const auto readSome = [&](char* buffer, int count) {
            return tls != nullptr ? SSL_read(tls, buffer, count)
                                  : static_cast<int>(::recv(connection, buffer, count, 0));
        };
        std::string request;
        char piece[512];
        std::size_t headerEnd;
        // Searches the whole text after each piece, because the blank line that ends the header
        // may be split between two reads.
        while ((headerEnd = request.find("\r\n\r\n")) == std::string::npos) {
            const int got = readSome(piece, sizeof piece);
            if (got <= 0)
                return;
            request.append(piece, got);
        }
        // Checked before the body is read, so the client is still uploading when the reset
        // arrives.
        if (manner_ == Manner::HangUpMidRequest) {
            hangUp(connection);
            return;
        }
        // A request without the header, such as a GET, counts as having no body. The 16 is the
        // length of "Content-Length: ", and stoul stops at the line end after the digits.
        const std::size_t lengthAt = request.find("Content-Length: ");
        const std::size_t length =
            lengthAt == std::string::npos ? 0 : std::stoul(request.substr(lengthAt + 16));
        // Counts body bytes that came along with the header. With the blank line at 100 and a
        // length of 25, it reads until 129 bytes are there.
        while (request.size() < headerEnd + 4 + length) {
            const int got = readSome(piece, sizeof piece);
            if (got <= 0)
                break;
            request.append(piece, got);
        }
        if (manner_ == Manner::HangUpForAnswer) {
            hangUp(connection);
            return;
        }
        {
            std::lock_guard<std::mutex> guard(mutex_);
            requests_.push_back(request);
        }
        // A chunked body goes out exactly as the test wrote it, so malformed chunks reach the
        // sender unchanged.
        const std::string framing = manner_ == Manner::Chunked
                                        ? "Transfer-Encoding: chunked"
                                        : "Content-Length: " + std::to_string(body_.size());
        // Each connection serves one request and then closes, so a sender making a second request
        // needs a new connection.
        const std::string reply = "HTTP/1.1 " + std::to_string(status_) + " Answer\r\n" + framing +
                                  "\r\nConnection: close\r\n\r\n" + body_;
        if (tls != nullptr)
            SSL_write(tls, reply.data(), static_cast<int>(reply.size()));
        else
            ::send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
    }

    int status_;
    std::string body_;
    Manner manner_;
    int listener_ = -1;
    std::uint16_t port_ = 0;
    SSL_CTX* context_ = nullptr;
    // Set by the test's thread and read by the server's, hence atomic.
    std::atomic<bool> stopping_{false};
    // Mutable so that the const requests() can lock it.
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

// Gives a gzip record holding one "pn" field. The bytes are copied, since the record that finish()
// returns is gone at the end of that statement.
std::vector<std::uint8_t> compressedRecord(const char* product) {
    Metriva::JsonData json;
    json.begin();
    json.addText("pn", product);
    std::vector<std::uint8_t> bytes = json.finish()->data;
    json.end();
    return bytes;
}

// Needs the blank line to be present; stored requests have it, because answer() stores nothing
// before finding it.
std::string bodyOf(const std::string& request) {
    return request.substr(request.find("\r\n\r\n") + 4);
}

class HttpDataSenderTest : public ::testing::Test {
protected:
    // The counters are shared by the whole process, so failures from an earlier test would
    // otherwise be counted here.
    void SetUp() override { Metriva::statistics().reset(); }
};

TEST_F(HttpDataSenderTest, ARecordIsPostedAsGzipWithTheServiceHeaders) {
    LocalServer server(200, "thanks");
    HttpDataSender sender(server.address("http", "127.0.0.1", "/collect?k=v"));
    ASSERT_EQ(sender.connect(), 0);
    const std::vector<std::uint8_t> record = compressedRecord("Korvant");
    EXPECT_EQ(sender.send(record.data(), record.size(), false), 0);
    // The last argument marks the final send: with true the request carries "Connection: close",
    // with false it does not.
    EXPECT_EQ(sender.send(record.data(), record.size(), true), 0);
    sender.disconnect();
    const std::vector<std::string> requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    const std::string& first = requests[0];
    EXPECT_EQ(first.rfind("POST /collect?k=v HTTP/1.1\r\n", 0), 0u) << first;
    // Each header is searched with the line ends around it, so a longer name or value does not
    // pass as a match.
    for (const char* header :
         {"\r\nX-SDKVersion: 2.0.1.275\r\n", "\r\nContent-Encoding: gzip\r\n",
          "\r\nX-Compressed: true\r\n", "\r\nContent-Type: application/json; charset=utf-8\r\n"})
        EXPECT_NE(first.find(header), std::string::npos) << header;
    EXPECT_EQ(first.find("Connection: close"), std::string::npos);
    EXPECT_NE(requests[1].find("\r\nConnection: close\r\n"), std::string::npos);
    const std::string body = bodyOf(first);
    std::string text;
    Metriva::GzipReader reader;
    EXPECT_TRUE(
        reader.inflate(reinterpret_cast<const std::uint8_t*>(body.data()), body.size(), text));
    EXPECT_EQ(text, "{\"pn\":\"Korvant\"}");
}

TEST_F(HttpDataSenderTest, AnAnswerOtherThanOkIsAFailedSend) {
    // 204 is a success in HTTP terms but still fails here, as does 500. Each adds one failed send,
    // which makes the 2 checked after the loop.
    for (const int status : {204, 500}) {
        LocalServer server(status, status == 204 ? "" : "broken");
        HttpDataSender sender(server.address("http", "127.0.0.1", "/"));
        ASSERT_EQ(sender.connect(), 0);
        const std::vector<std::uint8_t> record = compressedRecord("Korvant");
        EXPECT_EQ(sender.send(record.data(), record.size(), true), 1) << status;
    }
    EXPECT_EQ(Metriva::statistics().failedSends, 2);
}

TEST_F(HttpDataSenderTest, AChunkedAnswerIsJoinedAndAMalformedOneIsAFailedSend) {
    // Empty settings mark a malformed body. In the second case the size is 2^64 - 20: its line
    // starts at position 6 and its data at 24, and 24 - 20 + 2 for the line end is 6 again. The
    // next two have a sign before the digits, then a size far beyond the data. In the last two the
    // stated size does not end at a line break.
    const struct {
        const char* body;
        const char* settings;
    } cases[] = {
        {"3\r\nabc\r\n2;x=1\r\nde\r\n0\r\n\r\n", "abcde"},
        // A size that wraps the position back to the start would repeat for ever.
        {"1\r\nA\r\nFFFFFFFFFFFFFFEC\r\nxyz\r\n0\r\n\r\n", ""},
        {"1\r\nA\r\n-1\r\nxyz\r\n0\r\n\r\n", ""},
        {"1\r\nA\r\n+1\r\nx\r\n0\r\n\r\n", ""},
        {"1\r\nA\r\n100000000\r\nx\r\n0\r\n\r\n", ""},
        {"2\r\nAxyz\r\n0\r\n\r\n", ""},
        {"5\r\nA\r\n0\r\n\r\n", ""},
    };
    for (const auto& [body, settings] : cases) {
        Metriva::statistics().reset();
        LocalServer server(200, body, nullptr, LocalServer::Manner::Chunked);
        HttpDataSender sender(server.address("http", "127.0.0.1", "/"));
        ASSERT_EQ(sender.connect(), 0);
        const std::vector<std::uint8_t> record = compressedRecord("Korvant");
        const int expected = *settings != 0 ? 0 : 1;
        EXPECT_EQ(sender.send(record.data(), record.size(), true), expected) << body;
        // Checked before the fetch below, so only the send can have been counted.
        EXPECT_EQ(Metriva::statistics().failedSends, expected) << body;
        HttpDataSender fetcher(server.address("http", "127.0.0.1", "/"));
        // fetchSettings() needs no connect() first. For a malformed answer it returns nothing, not
        // even the good first chunk "A".
        EXPECT_EQ(fetcher.fetchSettings(), settings) << body;
    }
}

TEST_F(HttpDataSenderTest, SettingsAreTheBodyWhateverTheStatus) {
    LocalServer server(404, "{\"disabled\": 1}");
    HttpDataSender sender(server.address("http", "localhost", "/configserver/?N=K"));
    // Unlike send(), which fails on a status other than 200, a fetch hands over the body of a 404
    // as well.
    EXPECT_EQ(sender.fetchSettings(), "{\"disabled\": 1}");
    const std::vector<std::string> requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].rfind("GET /configserver/?N=K HTTP/1.1\r\n", 0), 0u);
    EXPECT_EQ(requests[0].find("Content-Encoding"), std::string::npos);
    EXPECT_NE(requests[0].find("\r\nConnection: close\r\n"), std::string::npos);
}

TEST_F(HttpDataSenderTest, AnUntrustedCertificateIsRefusedAndATrustedOneAccepted) {
    const SelfSignedCertificate identity;
    LocalServer server(200, "", &identity);
    const std::string address = server.address("https", "localhost", "/collect");
    HttpDataSender untrusting(address);
    // The handshake is part of connect(), so the refusal comes before any request is written and
    // the server has none stored.
    EXPECT_EQ(untrusting.connect(), 1);
    EXPECT_TRUE(server.requests().empty());

    TemporaryFolder folder;
    identity.writePem(folder.file("authority.pem"));
    // A static setting, so it applies to senders made afterwards too. It is put back at the end of
    // the test so that later tests do not inherit it.
    HttpDataSender::setExtraAuthorityFile(folder.file("authority.pem"));
    HttpDataSender trusting(address);
    EXPECT_EQ(trusting.connect(), 0);
    const std::vector<std::uint8_t> record = compressedRecord("Korvant");
    EXPECT_EQ(trusting.send(record.data(), record.size(), true), 0);
    trusting.disconnect();
    // The name checked is the host's: the same server under its address is refused.
    HttpDataSender wrongName(server.address("https", "127.0.0.1", "/collect"));
    // The authority is trusted by now, but the certificate names only "localhost", so the check of
    // the host fails.
    EXPECT_EQ(wrongName.connect(), 1);
    HttpDataSender::setExtraAuthorityFile(std::string());
    // Of the three senders only the trusted one got a request through.
    EXPECT_EQ(server.requests().size(), 1u);
}

// Writing to a connection the server has reset raises SIGPIPE unless the writer asks not to.
TEST_F(HttpDataSenderTest, AServerHangingUpIsAFailedSendAndTheProcessSurvives) {
    const SelfSignedCertificate identity;
    TemporaryFolder folder;
    identity.writePem(folder.file("authority.pem"));
    HttpDataSender::setExtraAuthorityFile(folder.file("authority.pem"));
    // Far more than the socket buffers hold, so writing goes on after a reset mid-upload.
    const std::vector<std::uint8_t> record(16u << 20, 'x');
    for (const auto manner :
         {LocalServer::Manner::HangUpMidRequest, LocalServer::Manner::HangUpForAnswer}) {
        Metriva::statistics().reset();
        LocalServer server(200, "", &identity, manner);
        HttpDataSender sender(server.address("https", "localhost", "/collect"));
        // Succeeds in both manners, since the server resets only after it has read a header. The
        // failure has to show in send(), once while writing and once while waiting for the answer.
        ASSERT_EQ(sender.connect(), 0);
        EXPECT_EQ(sender.send(record.data(), record.size(), true), 1);
        EXPECT_EQ(Metriva::statistics().failedSends, 1);
    }
    HttpDataSender::setExtraAuthorityFile(std::string());
}

TEST_F(HttpDataSenderTest, AddressesThatMustNotBeUsedFailBeforeAnyConnection) {
    // The prefix has 19 characters, so path gets 108 and the two make an address of 127. The extra
    // "a" in the last case brings it to 128, which is refused.
    const std::string path(127 - std::string("http://127.0.0.1:1/").size(), 'a');
    // In order: a missing slash, a scheme that is not supported, a port above 65535 and an address
    // that is too long.
    const struct {
        std::string address;
        int result;
    } cases[] = {
        {"http:/127.0.0.1/", 1},
        {"ftp://127.0.0.1/", 1},
        {"http://127.0.0.1:99999/", 1},
        {"http://127.0.0.1:1/" + path + "a", 1},
    };
    for (const auto& c : cases) {
        HttpDataSender sender(c.address);
        EXPECT_EQ(sender.connect(), c.result) << c.address;
    }
}

TEST_F(HttpDataSenderTest, PlainHttpToAnotherMachineIsRefusedBeforeConnecting) {
    const LogCapture log;
    // The address is from a block reserved for documentation, so no real machine is meant. Plain
    // HTTP to the loopback interface is accepted in the tests above.
    HttpDataSender sender("http://192.0.2.1/collect");
    EXPECT_EQ(sender.connect(), 1);
    // Two lines are expected, first the reason and then the general failure.
    EXPECT_EQ(LogCapture::lines(),
              (std::vector<std::string>{"error: Cannot send over plain HTTP to another machine",
                                        "error: Cannot open HTTP connection"}));
}

} // namespace
