/*
 * Builds mail-style names from two sources: Qt for the host and its domain, and the system's
 * account database for the user. Each call looks its data up afresh, and a missing domain just
 * leaves the name unqualified.
 */
#include "platform/network/HostIdentity.h"

#include <QHostInfo>

#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace {

// The account's record; the texts point into the buffer.
struct Account {
    passwd record{};
    std::vector<char> buffer = std::vector<char>(16384);
    bool found = false;

    // The record's pointers lead into this object's buffer, so a copied Account would still point
    // into the original. The methods below copy what they need into strings.
    Account() {
        passwd* result = nullptr;
        // getpwuid_r also returns 0 when there is no such account; only a null result tells the
        // two apart.
        found = getpwuid_r(getuid(), &record, buffer.data(), buffer.size(), &result) == 0 &&
                result != nullptr;
    }
};

} // namespace

std::string HostIdentity::dnsDomain() {
    return QHostInfo::localDomainName().toStdString();
}

std::string HostIdentity::fullyQualifiedName() {
    std::string host = QHostInfo::localHostName().toStdString();
    std::string domain = dnsDomain();
    // A host name with a dot counts as qualified already: "pc" in domain "lan" gives "pc.lan", and
    // "pc.lan" stays as it is.
    if (domain.empty() || host.find('.') != std::string::npos)
        return host;
    return host + "." + domain;
}

std::optional<std::string> HostIdentity::userPrincipalName() {
    Account account;
    if (!account.found || !account.record.pw_name || !*account.record.pw_name)
        return std::nullopt;
    std::string name = account.record.pw_name;
    std::string domain = dnsDomain();
    return domain.empty() ? name : name + "@" + domain;
}

std::optional<std::string> HostIdentity::userDisplayName() {
    Account account;
    if (!account.found || !account.record.pw_gecos)
        return std::nullopt;
    // The full name is the first of the comma-separated fields.
    std::string gecos = account.record.pw_gecos;
    // "Full Name,Room 5" gives "Full Name". Without a comma, find returns npos and substr takes
    // the whole text.
    std::string name = gecos.substr(0, gecos.find(','));
    if (name.empty())
        return std::nullopt;
    return name;
}
