#include "tests/KorvantCore/startup/AccountNameDouble.h"

#include <dlfcn.h>
#include <optional>
#include <pwd.h>
#include <unistd.h>

namespace {

std::optional<std::string> givenName;

using LookUp = int (*)(uid_t, passwd*, char*, size_t, passwd**);

LookUp systemLookUp() {
    static const auto found = reinterpret_cast<LookUp>(dlsym(RTLD_NEXT, "getpwuid_r"));
    return found;
}

} // namespace

AccountNameDouble::AccountNameDouble(std::string name) {
    givenName = std::move(name);
}

AccountNameDouble::~AccountNameDouble() {
    givenName.reset();
}

extern "C" int getpwuid_r(uid_t uid, passwd* entry, char* buffer, size_t size, passwd** result) {
    const int status = systemLookUp()(uid, entry, buffer, size, result);
    if (status == 0 && *result && givenName && uid == geteuid()) {
        entry->pw_name = givenName->data();
    }
    return status;
}
