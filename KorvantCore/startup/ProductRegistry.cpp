/*
 * Tries the product key under the current user and then under the local machine; a root whose key
 * can't be opened or lacks the name just passes the search on, and each opened key is closed
 * first.
 */
#include "KorvantCore/startup/ProductRegistry.h"

#include "KorvantCore/startup/Preferences.h"
#include "platform/registry/RegistryStore.h"

std::optional<RegistryValue> readProductRegistryValue(std::u16string_view name) {
    for (RegistryStore::Handle root : {RegistryStore::currentUser, RegistryStore::localMachine}) {
        RegistryStore::Handle key = 0;
        if (RegistryStore::openKey(root, Preferences::productKey, RegistryStore::keyRead, key) !=
            RegistryStore::success)
            continue;
        RegistryValue value;
        const bool found = RegistryStore::queryValue(key, name, value) == RegistryStore::success;
        RegistryStore::closeKey(key);
        if (found)
            return value;
    }
    return std::nullopt;
}
