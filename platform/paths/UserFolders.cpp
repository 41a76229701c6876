#include "platform/paths/UserFolders.h"

#include <cstdlib>
#include <system_error>

namespace {

const char* nonEmpty(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value ? value : nullptr;
}

// $<variable>/Quandrel, else ~/<underHome>/Quandrel.
std::filesystem::path productFolder(const char* variable, const char* underHome) {
    if (const char* base = nonEmpty(variable); base && *base == '/')
        return std::filesystem::path(base) / "Quandrel";
    if (const char* home = nonEmpty("HOME"))
        return std::filesystem::path(home) / underHome / "Quandrel";
    return {};
}

} // namespace

std::filesystem::path UserFolders::config() {
    if (const char* folder = nonEmpty("KORVANT_CONFIG_DIR"))
        return folder;
    return productFolder("XDG_CONFIG_HOME", ".config");
}

std::filesystem::path UserFolders::state() {
    std::filesystem::path folder = productFolder("XDG_STATE_HOME", ".local/state");
    std::error_code error;
    if (!folder.empty() && std::filesystem::create_directories(folder, error))
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace, error);
    return folder;
}
