#pragma once

#include "DataSender.h"

#include <cstdint>
#include <string>

typedef struct ssl_ctx_st SSL_CTX;
typedef struct ssl_st SSL;

namespace Metriva {

// Sends records to the collection service over HTTPS (the server's certificate and host name
// verified) and fetches settings; plain HTTP only to this machine.
class HttpDataSender : public DataSender {
public:
    explicit HttpDataSender(std::string address);
    ~HttpDataSender() override;

    int send(const std::uint8_t* data, std::size_t length, bool lastRequest) override;
    int connect() override;
    void disconnect() override;
    std::string fetchSettings() override;

    // A reply body beyond this is not kept.
    static constexpr std::size_t largestReply = 1u << 20;
    // Certificates are checked against these authorities as well as the system's.
    static void setExtraAuthorityFile(const std::string& path);

private:
    bool crack();
    bool openChannel();
    void closeChannel();
    bool writeAll(const char* bytes, std::size_t count);
    // 0 at the end of the data or after a failure.
    std::size_t readSome(char* buffer, std::size_t count);
    int request(const std::uint8_t* data, std::size_t length, bool lastRequest);
    bool readResponse(int& status);

    std::string address_;
    bool cracked_ = false;
    bool secure_ = false;
    std::string host_;
    std::uint16_t port_ = 0;
    std::string object_;
    SSL_CTX* context_ = nullptr;
    SSL* tls_ = nullptr;
    int socket_ = -1;
    bool sessionOpen_ = false;
    std::string reply_;
};

} // namespace Metriva
