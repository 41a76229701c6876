#include "KorvantCore/comm/HttpAccessRule.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/startup/Preferences.h"
#include "platform/registry/RegistryStore.h"
#include "platform/registry/RegistryValue.h"

#include <variant>

std::optional<std::string> HttpAccessRule::read() {
    for (RegistryStore::Handle root : {RegistryStore::currentUser, RegistryStore::localMachine}) {
        RegistryStore::Handle key = 0;
        if (RegistryStore::openKey(root, Preferences::productKey, RegistryStore::keyRead, key) !=
            RegistryStore::success)
            continue;
        RegistryValue value;
        const bool found =
            RegistryStore::queryValue(key, valueName, value) == RegistryStore::success &&
            std::holds_alternative<std::u16string>(value);
        RegistryStore::closeKey(key);
        if (found)
            return BaseDLL::toUtf8String(std::get<std::u16string>(value));
    }
    return std::nullopt;
}

bool HttpAccessRule::admits(std::string_view rule, std::string_view peer, std::string_view local) {
    if (peer == local)
        return true;
    if (rule.empty())
        return false;
    return rule == "*" || peer.starts_with(rule);
}
