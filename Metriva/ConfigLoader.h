#pragma once

#include "Thread.h"

#include <string>

namespace Metriva {

// Fetches the product's settings text from the configuration server on a thread of its own;
// the reply is read once the thread has ended.
class ConfigLoader : public Thread {
public:
    explicit ConfigLoader(std::string address) : address_(std::move(address)) {}

    const std::string& address() const { return address_; }
    // Empty until the thread fetched something; read only after it ended.
    const std::string& reply() const { return reply_; }

protected:
    void run() override;

private:
    std::string address_;
    std::string reply_;
};

// The loader for this product at the configuration server's address, with the product's
// name, version and platform in the query.
ConfigLoader* createConfigLoader(const std::string& name, const std::string& version,
                                 const std::string& platform);

} // namespace Metriva
