#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Metriva {

// The library's only way out: delivers records to the collection service and fetches the
// settings text.
class DataSender {
public:
    virtual ~DataSender() = default;
    // 0 success, 1 failure.
    virtual int send(const std::uint8_t* data, std::size_t length, bool lastRequest) = 0;
    virtual int connect() { return 0; }
    virtual void disconnect() {}
    virtual std::string fetchSettings() { return std::string(); }
};

// By the address's scheme: "file://", "null://", "test://" (any case), else the HTTP sender.
std::unique_ptr<DataSender> createDataSender(const std::string& address);

} // namespace Metriva
