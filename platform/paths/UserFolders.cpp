#include "platform/paths/UserFolders.h"

#include "platform/environment/Environment.h"

#include <fstream>
#include <optional>
#include <string>
#include <system_error>

namespace {

// $<variable>, else ~/<underHome>.
std::filesystem::path baseFolder(const char* variable, const char* underHome) {
    if (std::optional<std::string> base = Environment::value(variable);
        base && base->front() == '/')
        return *base;
    if (std::optional<std::string> home = Environment::value("HOME"))
        return std::filesystem::path(*home) / underHome;
    return {};
}

// $<variable>/Quandrel, else ~/<underHome>/Quandrel.
std::filesystem::path productFolder(const char* variable, const char* underHome) {
    std::filesystem::path base = baseFolder(variable, underHome);
    return base.empty() ? base : base / "Quandrel";
}

} // namespace

std::filesystem::path UserFolders::config() {
    if (std::optional<std::string> folder = Environment::value("KORVANT_CONFIG_DIR"))
        return *folder;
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

std::filesystem::path UserFolders::dataHome() {
    return baseFolder("XDG_DATA_HOME", ".local/share");
}

std::filesystem::path UserFolders::configHome() {
    return baseFolder("XDG_CONFIG_HOME", ".config");
}

std::filesystem::path UserFolders::cacheHome() {
    return baseFolder("XDG_CACHE_HOME", ".cache");
}

std::filesystem::path UserFolders::userDirectory(const char* key, const char* fallback) {
    std::optional<std::string> home = Environment::value("HOME");
    std::filesystem::path settings = configHome();
    std::string prefix = std::string("XDG_") + key + "_DIR=\"";
    std::ifstream lines(settings.empty() ? std::filesystem::path() : settings / "user-dirs.dirs");
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with(prefix) || line.back() != '"')
            continue;
        std::string value = line.substr(prefix.size(), line.size() - prefix.size() - 1);
        if (value.starts_with("$HOME"))
            value = home ? *home + value.substr(5) : std::string();
        if (value.starts_with('/'))
            return value;
    }
    return home ? std::filesystem::path(*home) / fallback : std::filesystem::path();
}
