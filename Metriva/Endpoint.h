#pragma once

#include <string>
#include <vector>

namespace Metriva {

class PersistentStorage;

// The anonymous identifier of this machine and user, kept in the storage and shared by every
// product: a SHA-1 digest of a network adapter's hardware address and the user name, or a
// random one where no physical adapter is found.
class Endpoint {
public:
    Endpoint() = default;
    virtual ~Endpoint() = default;

    virtual void compute();
    virtual void save(PersistentStorage& storage) const;
    virtual std::string id() const { return identifier_; }
    // True when the storage holds none, so one is needed.
    virtual bool load(PersistentStorage& storage);

    // The identifier for the hardware-address texts given (the first in sort order is taken)
    // and the user name; the random form without addresses.
    static std::string identifierFor(std::vector<std::string> addresses, const std::string& user);

private:
    std::string identifier_;
};

} // namespace Metriva
