#include "install/InstallationFinder.h"

#include "install/InstallCommandLine.h"
#include "install/InstallTexts.h"
#include "platform/registry/RegistryStore.h"
#include "platform/ui/MessageBoxWindow.h"

#include <system_error>

namespace fs = std::filesystem;

std::optional<fs::path> InstallationFinder::find(const InstallCommandLine& commandLine) {
    std::optional<fs::path> folder;
    if (commandLine.hasFolder()) {
        folder = fs::path(commandLine.folder());
        if (holdsCoreLibrary(*folder))
            return folder;
    } else if ((folder = registeredFolder())) {
        return folder;
    }
    for (;;) {
        if (questions_.ask(InstallTexts::notFound,
                           MessageBoxWindow::yesNo | MessageBoxWindow::iconStop) !=
            MessageBoxWindow::idYes)
            return std::nullopt;
        folder = questions_.chooseFolder(InstallTexts::selectFolder);
        if (!folder)
            return std::nullopt;
        if (holdsCoreLibrary(*folder))
            return folder;
    }
}

bool InstallationFinder::holdsCoreLibrary(const fs::path& folder) {
    std::error_code error;
    return fs::exists(folder / coreLibraryName, error);
}

std::optional<fs::path> InstallationFinder::registeredFolder() {
    RegistryStore::Handle key = 0;
    if (RegistryStore::openKey(RegistryStore::localMachine, productKey, RegistryStore::keyRead,
                               key) != RegistryStore::success)
        return std::nullopt;
    RegistryValue value;
    const bool read = RegistryStore::queryValue(key, homeValue, value) == RegistryStore::success;
    RegistryStore::closeKey(key);
    const std::u16string* home = std::get_if<std::u16string>(&value);
    if (!read || !home)
        return std::nullopt;
    return fs::path(*home);
}
