/*
 * Loads the settings from the registry store into one cached copy and writes single values back
 * under the current user. The first call of current() fills the cache through readSettings(), and
 * later calls return the same object. Storing a value does not touch the cache, so the new value
 * shows in current() only after forget().
 */
#include "KorvantCore/links/DorhavenSettings.h"

#include "KorvantBase/TextConversion.h"
#include "platform/registry/RegistryStore.h"

#include <cstring>

namespace {

// A missing key and a missing value both come back as none, so callers cannot tell them apart.
std::optional<RegistryValue> readValue(RegistryStore::Handle root, const char16_t* name) {
    RegistryStore::Handle key;
    if (RegistryStore::openKey(root, DorhavenSettings::key, RegistryStore::keyRead, key) !=
        RegistryStore::success)
        return std::nullopt;
    RegistryValue value;
    const RegistryStore::Result result = RegistryStore::queryValue(key, name, value);
    RegistryStore::closeKey(key);
    return result == RegistryStore::success ? std::optional<RegistryValue>(value) : std::nullopt;
}

std::optional<std::string> readText(RegistryStore::Handle root, const char16_t* name) {
    const std::optional<RegistryValue> value = readValue(root, name);
    // A value of another type, such as a number where a text is expected, counts as missing.
    const std::u16string* text = value ? std::get_if<std::u16string>(&*value) : nullptr;
    return text ? std::optional<std::string>(BaseDLL::toUtf8String(*text)) : std::nullopt;
}

std::optional<std::string> storeValue(const char16_t* name, const RegistryValue& value) {
    RegistryStore::Handle key;
    RegistryStore::Result result = RegistryStore::createKey(
        RegistryStore::currentUser, DorhavenSettings::key, RegistryStore::keyWrite, key);
    if (result == RegistryStore::success) {
        result = RegistryStore::setValue(key, name, value);
        RegistryStore::closeKey(key);
    }
    if (result == RegistryStore::success)
        return std::nullopt;
    const std::string failure = RegistryStore::lastFailure();
    // The store's own message goes first; the system text for the result code stands in when that
    // message is empty.
    return failure.empty() ? std::string(std::strerror(static_cast<int>(result))) : failure;
}

std::optional<DorhavenSettings>& loaded() {
    static std::optional<DorhavenSettings> settings;
    return settings;
}

DorhavenSettings readSettings() {
    DorhavenSettings settings;
    const RegistryStore::Handle user = RegistryStore::currentUser;
    settings.user = readText(user, DorhavenSettings::userValue).value_or("");
    settings.server = readText(user, DorhavenSettings::serverValue).value_or("");
    settings.webClient = readText(user, DorhavenSettings::webClientValue).value_or("");
    settings.recentFolder = readText(user, DorhavenSettings::recentFolderValue).value_or("");
    settings.recentModel = readText(user, DorhavenSettings::recentModelValue).value_or("");
    // The user's folder wins over the machine's; with neither, the default folder from the
    // member's initializer stays.
    if (std::optional<std::string> folder = readText(user, DorhavenSettings::folderValue))
        settings.folder = *folder;
    else if ((folder = readText(RegistryStore::localMachine, DorhavenSettings::folderValue)))
        settings.folder = *folder;
    const std::optional<RegistryValue> own = readValue(user, DorhavenSettings::ownModelsValue);
    const std::uint32_t* bits = own ? std::get_if<std::uint32_t>(&*own) : nullptr;
    // Only the lowest bit counts: 3 turns the choice on and 2 leaves it off, as does a missing
    // value or one of another type.
    settings.ownModels = bits && (*bits & 1u);
    return settings;
}

} // namespace

DorhavenSettings& DorhavenSettings::current() {
    if (!loaded())
        loaded() = readSettings();
    return *loaded();
}

void DorhavenSettings::forget() {
    // References taken from an earlier current() must not be used after this.
    loaded().reset();
}

std::optional<std::string> DorhavenSettings::store(const char16_t* name, const std::string& value) {
    return storeValue(name, RegistryValue(BaseDLL::toUnicodeString(value.c_str())));
}

std::optional<std::string> DorhavenSettings::storeOwnModels(bool own) {
    return storeValue(ownModelsValue, RegistryValue(std::uint32_t(own ? 1 : 0)));
}
