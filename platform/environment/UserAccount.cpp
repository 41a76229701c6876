/*
 * Looks up the effective user's login name in the account database.
 */
#include "platform/environment/UserAccount.h"

#include <pwd.h>
#include <unistd.h>
#include <vector>

std::optional<std::string> UserAccount::loginName() {
    long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it has no size to suggest; 16384 bytes are used then.
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_name || !*found->pw_name)
        return std::nullopt;
    return std::string(found->pw_name);
}
