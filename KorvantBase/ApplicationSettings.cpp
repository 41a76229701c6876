#include "KorvantBase/ApplicationSettings.h"

#include "platform/registry/RegistryStore.h"

#include <optional>
#include <string_view>

namespace {

std::u16string_view keyPath(bool versioned) {
    return versioned ? u"SOFTWARE\\Quandrel\\Quandrel Korvant 14.0"
                     : u"SOFTWARE\\Quandrel\\Quandrel Korvant";
}

std::optional<std::uint32_t> readDword(RegistryStore::Handle root, std::u16string_view path,
                                       std::u16string_view name) {
    RegistryStore::Handle key;
    if (RegistryStore::openKey(root, path, RegistryStore::keyRead, key) != RegistryStore::success)
        return std::nullopt;
    RegistryValue value;
    RegistryStore::Result result = RegistryStore::queryValue(key, name, value);
    RegistryStore::closeKey(key);
    if (result != RegistryStore::success || !std::holds_alternative<std::uint32_t>(value))
        return std::nullopt;
    return std::get<std::uint32_t>(value);
}

} // namespace

namespace BaseDLL {

std::int64_t QueryApplicationSettingDWORD(const char16_t* name, bool versioned) {
    std::u16string_view valueName = name ? name : u"";
    for (RegistryStore::Handle root : {RegistryStore::currentUser, RegistryStore::localMachine})
        if (auto value = readDword(root, keyPath(versioned), valueName))
            return *value;
    return -1;
}

void WriteApplicationSettingDWORD(const char16_t* name, std::uint32_t value, bool versioned) {
    RegistryStore::Handle key;
    if (RegistryStore::openKey(RegistryStore::currentUser, keyPath(versioned),
                               RegistryStore::keyWrite, key) != RegistryStore::success)
        return;
    RegistryStore::setValue(key, name ? name : u"", value);
    RegistryStore::closeKey(key);
}

} // namespace BaseDLL
