#include "install/ServicePackRecord.h"

#include "platform/registry/RegistryStore.h"

std::u16string ServicePackRecord::displayVersion(int servicePack) {
    std::u16string text = u"14.0.";
    for (char c : std::to_string(servicePack))
        text += static_cast<char16_t>(c);
    return text;
}

void ServicePackRecord::write(int servicePack) {
    RegistryStore::Handle key = 0;
    if (RegistryStore::openKey(RegistryStore::localMachine, uninstallKey,
                               RegistryStore::accessSetValue, key) != RegistryStore::success)
        return;
    RegistryStore::setValue(key, displayVersionValue, displayVersion(servicePack));
    RegistryStore::closeKey(key);
}
