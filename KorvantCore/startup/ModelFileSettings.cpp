/*
 * Looks up fixed-size binary settings in the registry store and composes the console warning for a
 * setting without a usable value.
 */
#include "KorvantCore/startup/ModelFileSettings.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/util/Console.h"
#include "platform/registry/RegistryStore.h"

#include <string>

std::optional<std::vector<std::uint8_t>> ModelFileSettings::readBinary(std::u16string_view name,
                                                                       std::size_t size) {
    for (RegistryStore::Handle root : {RegistryStore::currentUser, RegistryStore::localMachine}) {
        RegistryStore::Handle handle;
        if (RegistryStore::openKey(root, key, RegistryStore::keyRead, handle) !=
            RegistryStore::success)
            continue;
        RegistryValue value;
        RegistryStore::Result result = RegistryStore::queryValue(handle, name, value);
        // Closed before the value is judged, so no outcome leaves the key open.
        RegistryStore::closeKey(handle);
        auto* bytes = std::get_if<std::vector<std::uint8_t>>(&value);
        // A failed query, another type or a wrong size moves on to the next root. With size 32, a
        // 16-byte value of the user is passed over and a 32-byte one of the machine is returned.
        if (result == RegistryStore::success && bytes && bytes->size() == size)
            return std::move(*bytes);
    }
    return std::nullopt;
}

void ModelFileSettings::warnOfDefaultKey(std::u16string_view name, const char* protects) {
    std::string line = "Warning: this installation sets no usable \"";
    line += BaseDLL::ConvertToUtf8(std::u16string(name).c_str());
    line += "\": ";
    line += protects;
    line += " are protected only by the program's default key, which every copy of the program "
            "holds.";
    consoleWriteLine(line.c_str(), consoleMessage);
}
