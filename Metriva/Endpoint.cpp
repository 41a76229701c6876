/*
 * Derives the identifier from the network adapters and the effective user's name, and passes it
 * through the storage's client view. A caller loads first, then computes and saves when load
 * returns true; compute leaves an identifier that is already set, so a loaded one survives. The
 * same lowest address and user give the same identifier again, while the random form differs at
 * each computation and lasts beyond the object only through save.
 */
#include "Endpoint.h"

#include "MetrivaLog.h"
#include "PersistentStorage.h"
#include "StorageFolder.h"
#include "TextUtilities.h"

#include <algorithm>
#include <cstdio>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <openssl/sha.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Metriva {
namespace {

constexpr const char* excludedAdapterNames[] = {"Bluetooth", "VirtualBox", "VMware", "Infrared",
                                                "IrDA",      "Virtual",    "VPN"};
constexpr std::size_t hardwareAddressBytes = 6;
constexpr std::size_t userNameBytes = 256;

// The name test is a case-sensitive substring match, and a name that passes it must still have a
// device entry in sysfs.
bool isExcluded(const std::string& name) {
    for (const char* excluded : excludedAdapterNames)
        if (name.find(excluded) != std::string::npos)
            return true;
    // Adapters without a device behind them (bridges, tunnels, containers) are virtual.
    return !fileExists("/sys/class/net/" + name + "/device");
}

std::vector<std::string> adapterAddresses() {
    std::vector<std::string> addresses;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) {
        logError("$EP: Cannot get adapter info");
        return addresses;
    }
    for (const ifaddrs* adapter = list; adapter != nullptr; adapter = adapter->ifa_next) {
        // An adapter is listed once per address it has, and ifa_addr may be null; the AF_PACKET
        // entry is the one that carries the hardware address.
        if (adapter->ifa_addr == nullptr || adapter->ifa_addr->sa_family != AF_PACKET)
            continue;
        logTrace("Checking adapter %s", adapter->ifa_name);
        const auto* link = reinterpret_cast<const sockaddr_ll*>(adapter->ifa_addr);
        // The length check comes before the formatting below, which reads exactly six address
        // bytes.
        if (link->sll_halen != hardwareAddressBytes || isExcluded(adapter->ifa_name))
            continue;
        char text[16];
        std::snprintf(text, sizeof text, "%02X%02X%02X%02X%02X%02X", link->sll_addr[0],
                      link->sll_addr[1], link->sll_addr[2], link->sll_addr[3], link->sll_addr[4],
                      link->sll_addr[5]);
        if (std::string(text) != "000000000000")
            addresses.emplace_back(text);
    }
    ::freeifaddrs(list);
    return addresses;
}

std::string userName() {
    // The entry lives in storage owned by the C library, so the name is copied and nothing is
    // freed.
    const passwd* entry = ::getpwuid(::geteuid());
    if (entry == nullptr || entry->pw_name == nullptr)
        return std::string();
    return std::string(entry->pw_name).substr(0, userNameBytes);
}

} // namespace

std::string Endpoint::identifierFor(std::vector<std::string> addresses, const std::string& user) {
    if (addresses.empty())
        return "XXXX" + newUuidText();
    // The system promises no order of adapters; sorting makes the choice repeatable, so "0A..."
    // and "02..." give "02..." whichever is listed first.
    std::sort(addresses.begin(), addresses.end());
    const std::string data = addresses.front() + user;
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest);
    char hex[2 * SHA_DIGEST_LENGTH + 1];
    // Each pass writes two digits and a terminator that the next pass overwrites; the last
    // terminator fills the extra byte of the array.
    for (std::size_t i = 0; i < SHA_DIGEST_LENGTH; ++i)
        std::snprintf(hex + 2 * i, 3, "%02x", digest[i]);
    // The prefix replaces the first three of 40 digits, so the length stays 40: "abcdef..."
    // becomes "02Xdef...".
    return "02X" + std::string(hex + 3);
}

void Endpoint::compute() {
    if (!identifier_.empty())
        return;
    identifier_ = identifierFor(adapterAddresses(), userName());
}

void Endpoint::save(PersistentStorage& storage) const {
    PersistentStorage::ClientView(storage).SetValue("Endpoint", identifier_);
}

bool Endpoint::load(PersistentStorage& storage) {
    const TypedValue stored = PersistentStorage::ClientView(storage).ReadValue("Endpoint");
    // A value of another type or an empty text counts as absent and leaves identifier_ as it was.
    if (stored.type == TypedValue::text && !stored.textValue.empty()) {
        identifier_ = stored.textValue;
        return false;
    }
    return true;
}

} // namespace Metriva
