// Writes or checks one DWORD value under HKEY_CURRENT_USER\Software\KorvantTest, in a process of
// its own:
//     RegistryRestartHelper write <name> <value>
//     RegistryRestartHelper expect <name> <value>
// The exit status is 0 when the value was written, or found as expected.
#include "platform/registry/RegistryStore.h"

#include <cstdlib>
#include <string>
#include <string_view>

int main(int argc, char** argv) {
    if (argc != 4)
        return 2;
    std::string_view action = argv[1];
    std::string_view narrowName = argv[2];
    std::u16string name(narrowName.begin(), narrowName.end());
    auto expected = static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10));
    constexpr std::u16string_view path = u"Software\\KorvantTest";

    RegistryStore::Handle key;
    if (action == "write") {
        if (RegistryStore::createKey(RegistryStore::currentUser, path, RegistryStore::keyWrite,
                                     key) != RegistryStore::success)
            return 1;
        bool written = RegistryStore::setValue(key, name, expected) == RegistryStore::success;
        RegistryStore::closeKey(key);
        return written ? 0 : 1;
    }
    if (action == "expect") {
        if (RegistryStore::openKey(RegistryStore::currentUser, path, RegistryStore::keyRead, key) !=
            RegistryStore::success)
            return 1;
        RegistryValue value;
        bool found = RegistryStore::queryValue(key, name, value) == RegistryStore::success &&
                     value == RegistryValue(expected);
        RegistryStore::closeKey(key);
        return found ? 0 : 1;
    }
    return 2;
}
