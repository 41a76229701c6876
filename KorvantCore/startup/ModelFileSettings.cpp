#include "KorvantCore/startup/ModelFileSettings.h"

#include "platform/registry/RegistryStore.h"

std::optional<std::vector<std::uint8_t>> ModelFileSettings::readBinary(std::u16string_view name,
                                                                       std::size_t size) {
    for (RegistryStore::Handle root : {RegistryStore::currentUser, RegistryStore::localMachine}) {
        RegistryStore::Handle handle;
        if (RegistryStore::openKey(root, key, RegistryStore::keyRead, handle) !=
            RegistryStore::success)
            continue;
        RegistryValue value;
        RegistryStore::Result result = RegistryStore::queryValue(handle, name, value);
        RegistryStore::closeKey(handle);
        auto* bytes = std::get_if<std::vector<std::uint8_t>>(&value);
        if (result == RegistryStore::success && bytes && bytes->size() == size)
            return std::move(*bytes);
    }
    return std::nullopt;
}
